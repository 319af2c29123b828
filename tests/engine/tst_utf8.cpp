// Reading UTF-8 a character at a time: bad bytes read as U+FFFD one byte at
// a time, so nothing is skipped or run together; capitals of every alphabet
// the game's languages may use; lengths as a front end counts them.
#include <engine/utf8.h>

#include <QtTest>

#include <string>
#include <vector>

class TestUtf8 : public QObject
{
    Q_OBJECT
private slots:
    // Each bad byte reads as its own U+FFFD: a cut-off three-byte sequence gives two, an overlong
    // form, a surrogate and a code point beyond U+10FFFF give one per byte.
    void charactersAreReadOneAtATime_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<uint>>("characters");
        QTest::newRow("ascii and cyrillic") << QByteArray("a\xD0\xAF") << QList<uint>{'a', 0x42F};
        QTest::newRow("astral") << QByteArray("\xF0\x9F\x98\x80") << QList<uint>{0x1F600};
        QTest::newRow("a lone continuation") << QByteArray("\x80z") << QList<uint>{0xFFFD, 'z'};
        QTest::newRow("cut short") << QByteArray("\xD0") << QList<uint>{0xFFFD};
        QTest::newRow("broken in the middle") << QByteArray("\xE2\x82z") << QList<uint>{0xFFFD, 0xFFFD, 'z'};
        QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << QList<uint>{0xFFFD, 0xFFFD};
        QTest::newRow("a surrogate") << QByteArray("\xED\xA0\x80") << QList<uint>{0xFFFD, 0xFFFD, 0xFFFD};
        QTest::newRow("beyond unicode") << QByteArray("\xF4\x90\x80\x80")
                                        << QList<uint>{0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD};
    }
    void charactersAreReadOneAtATime()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<uint>, characters);
        const std::string_view text(bytes.constData(), std::size_t(bytes.size()));
        QList<uint> read;
        // next advances `i` past what it read; the loop relies on it always moving on, even over a
        // bad byte.
        for (std::size_t i = 0; i < text.size();)
            read << uint(utf8::next(text, i));
        QCOMPARE(read, characters);
        // What is read of valid text writes back the same bytes.
        if (!characters.contains(0xFFFD)) {
            std::string again;
            for (uint c : characters)
                utf8::append(again, char32_t(c));
            QCOMPARE(QByteArray::fromStdString(again), bytes);
            QCOMPARE(utf8::previous(text, text.size()), char32_t(characters.last()));
        }
    }

    // Rows span Latin, Latin-1, Central European, Greek and Cyrillic letters. The division sign
    // sits among Latin-1 small letters but has no capital, final sigma takes the ordinary capital
    // sigma, and a CJK character is left as it is.
    void capitals_data()
    {
        QTest::addColumn<uint>("small");
        QTest::addColumn<uint>("capital");
        QTest::newRow("latin") << uint('g') << uint('G');
        QTest::newRow("capital stays") << uint('G') << uint('G');
        QTest::newRow("digit stays") << uint('7') << uint('7');
        QTest::newRow("german umlaut") << 0xFCu << 0xDCu;   // ü
        QTest::newRow("division sign stays") << 0xF7u << 0xF7u;
        QTest::newRow("polish") << 0x142u << 0x141u;        // ł
        QTest::newRow("czech") << 0x161u << 0x160u;         // š
        QTest::newRow("turkish dotted") << 0x15Fu << 0x15Eu; // ş
        QTest::newRow("greek") << 0x3B1u << 0x391u;          // α
        QTest::newRow("final sigma") << 0x3C2u << 0x3A3u;
        QTest::newRow("russian") << 0x44Fu << 0x42Fu;        // я
        QTest::newRow("yo") << 0x451u << 0x401u;             // ё
        QTest::newRow("ukrainian ye") << 0x454u << 0x404u;   // є
        QTest::newRow("ukrainian ghe") << 0x491u << 0x490u;  // ґ
        QTest::newRow("kazakh") << 0x4E9u << 0x4E8u;         // ө
        QTest::newRow("cjk stays") << 0x4E2Du << 0x4E2Du;
    }
    void capitals()
    {
        QFETCH(uint, small);
        QFETCH(uint, capital);
        QCOMPARE(uint(utf8::upper(char32_t(small))), capital);
    }

    // Cyrillic letters are one UTF-16 unit each; the character outside the basic plane is two, so
    // "a" plus it counts 3.
    void lengthsCountUtf16Units()
    {
        QCOMPARE(utf8::utf16Length("Гракс"), std::size_t(5));
        QCOMPARE(utf8::utf16Length("a\xF0\x9F\x98\x80"), std::size_t(3));
        QCOMPARE(utf8::utf16Length(""), std::size_t(0));
    }
};

QTEST_GUILESS_MAIN(TestUtf8)
#include "tst_utf8.moc"
