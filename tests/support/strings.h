/*
 * Lets tests compare the core's UTF-8 strings with Qt strings: every std::string or
 * std::string_view is turned into a QString with qstr before Qt's own comparison or printing runs.
 */
#pragma once

// The game's core speaks UTF-8; the tests compare with Qt's strings, as the
// desktop shows them. QCOMPARE takes either on either side.

#include <shell/corestrings.h>

#include <engine/game.h>

#include <QTest>

#include <string>
#include <string_view>

// What a list shows, as the desktop's list does.
inline QStringList shownItems(const ComboBox& box)
{
    QStringList out;
    // Items come from the core as UTF-8 views; each is converted so the list compares directly
    // with a QStringList a test expects.
    for (std::string_view item : box.shownItems())
        out.append(qstr(item));
    return out;
}

namespace QTest {

// These toString specialisations make QCOMPARE's failure messages show core strings as their text.
template <>
inline char* toString(const std::string& text)
{
    return QTest::toString(qstr(text));
}

template <>
inline char* toString(const std::string_view& text)
{
    return QTest::toString(qstr(text));
}

// One overload for each mix of QString, std::string and std::string_view; each converts the core
// side and hands on to Qt's QString comparison, so the message and the reported file and line stay
// Qt's.
inline bool qCompare(std::string_view actual, const QString& expected, const char* actualExpr, const char* expectedExpr,
                     const char* file, int line)
{
    return qCompare(qstr(actual), expected, actualExpr, expectedExpr, file, line);
}

inline bool qCompare(const std::string& actual, const QString& expected, const char* actualExpr,
                     const char* expectedExpr, const char* file, int line)
{
    return qCompare(qstr(actual), expected, actualExpr, expectedExpr, file, line);
}

inline bool qCompare(const QString& actual, std::string_view expected, const char* actualExpr,
                     const char* expectedExpr, const char* file, int line)
{
    return qCompare(actual, qstr(expected), actualExpr, expectedExpr, file, line);
}

inline bool qCompare(const QString& actual, const std::string& expected, const char* actualExpr,
                     const char* expectedExpr, const char* file, int line)
{
    return qCompare(actual, qstr(expected), actualExpr, expectedExpr, file, line);
}

// Even with the core on both sides the comparison is made on QStrings, so a mismatch prints in the
// same form as the mixed cases.
inline bool qCompare(std::string_view actual, std::string_view expected, const char* actualExpr,
                     const char* expectedExpr, const char* file, int line)
{
    return qCompare(qstr(actual), qstr(expected), actualExpr, expectedExpr, file, line);
}

inline bool qCompare(const std::string& actual, const std::string& expected, const char* actualExpr,
                     const char* expectedExpr, const char* file, int line)
{
    return qCompare(qstr(actual), qstr(expected), actualExpr, expectedExpr, file, line);
}

} // namespace QTest
