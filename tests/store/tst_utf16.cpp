// The settings file's text converted as Qt converts it: whatever the bytes,
// the same characters as QString::fromUtf8(), and, fed piece by piece, as
// QStringDecoder, bad bytes, overlong forms, surrogates, cut sequences and
// byte order marks included. A value that differed would be read otherwise
// by QSettings than by the game.

#include <store/utf16.h>

#include <QRandomGenerator>
#include <QStringDecoder>
#include <QtTest>

#include <string>
#include <vector>

namespace {

std::u16string units(const QString& text)
{
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size()));
}

// Bytes from the places where UTF-8 goes wrong: ASCII, continuation bytes,
// the first bytes of every length (those that can only start an overlong
// form, a surrogate or a code point past U+10FFFF among them), bytes that
// start nothing, and a byte order mark.
QByteArray randomBytes(QRandomGenerator& random)
{
    static const std::vector<QByteArray> pieces = {
        "a", "\n", "\x80", "\xbf", "\xc0", "\xc1", "\xc2", "\xdf", "\xe0", "\xe0\xa0", "\xed", "\xed\xa0",
        "\xef\xbb\xbf", "\xef\xbf\xbd", "\xef\xbf\xbf", "\xf0", "\xf0\x90", "\xf4", "\xf4\x90", "\xf5", "\xf8",
        "\xff", "\xd0\x96", "\xe2\x82\xac", "\xf0\x9f\x98\x80"};
    QByteArray bytes;
    for (int k = random.bounded(8); k > 0; --k)
        bytes += pieces[std::size_t(random.bounded(int(pieces.size())))];
    return bytes;
}

} // namespace

class TestUtf16 : public QObject
{
    Q_OBJECT
private slots:
    void decodesAsQtDoes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("a bad byte") << QByteArray("a\xff" "b");
        QTest::newRow("a lone continuation byte") << QByteArray("\x80x");
        QTest::newRow("an overlong form") << QByteArray("\xc0\xaf\xe0\x80\xaf");
        QTest::newRow("a surrogate") << QByteArray("\xed\xa0\x80");
        QTest::newRow("past U+10FFFF") << QByteArray("\xf4\x90\x80\x80\xf5\x80\x80\x80");
        QTest::newRow("a sequence cut by the end") << QByteArray("a\xe2\x82");
        QTest::newRow("a sequence cut by another") << QByteArray("\xe2\x82\xd0\x96");
        QTest::newRow("noncharacters") << QByteArray("\xef\xbf\xbe\xef\xbf\xbf");
        QTest::newRow("a byte order mark") << QByteArray("\xef\xbb\xbfx\xef\xbb\xbf");
        QTest::newRow("four bytes") << QByteArray("\xf0\x9f\x98\x80");
    }

    void decodesAsQtDoes()
    {
        QFETCH(QByteArray, bytes);
        const std::string_view text(bytes.constData(), std::size_t(bytes.size()));
        QCOMPARE(utf16::fromUtf8(text, true), units(QString::fromUtf8(bytes)));
        // Valid exactly when Qt gives the same bytes back; a letter in front
        // keeps a byte order mark.
        const QByteArray behind = "a" + bytes;
        QCOMPARE(utf16::isUtf8(text), QString::fromUtf8(behind).toUtf8() == behind);
        QCOMPARE(utf16::toUtf8(utf16::fromUtf8(text, true)), QString::fromUtf8(bytes).toUtf8().toStdString());
    }

    // The same on many random texts, whole and cut into random pieces.
    // Seeded, so a failure repeats.
    void decodesPieceByPieceAsQtDoes()
    {
        QRandomGenerator random(20261214);
        for (int n = 0; n < 20000; ++n) {
            const QByteArray bytes = randomBytes(random);
            const std::string_view text(bytes.constData(), std::size_t(bytes.size()));
            QCOMPARE(utf16::fromUtf8(text, true), units(QString::fromUtf8(bytes)));
            const QByteArray behind = "a" + bytes;
            QVERIFY2(utf16::isUtf8(text) == (QString::fromUtf8(behind).toUtf8() == behind), bytes.toHex().constData());

            QStringDecoder qt(QStringDecoder::Utf8);
            QString expected;
            utf16::Utf8Decoder ours;
            std::u16string got;
            for (qsizetype at = 0; at < bytes.size();) {
                const qsizetype length = 1 + random.bounded(int(bytes.size() - at));
                expected += qt.decode(bytes.mid(at, length));
                ours.decode(text.substr(std::size_t(at), std::size_t(length)), got);
                at += length;
            }
            QVERIFY2(got == units(expected), bytes.toHex(' ').constData());
        }
    }

    // Half a surrogate pair has no UTF-8: Qt writes '?'.
    void unpairedSurrogatesBecomeQuestionMarks()
    {
        const std::u16string text = {u'a', char16_t(0xd800), u'b', char16_t(0xdc00), char16_t(0xd83d), char16_t(0xde00)};
        QCOMPARE(utf16::toUtf8(text), std::string("a?b?\xf0\x9f\x98\x80"));
        QCOMPARE(QString::fromUtf16(text.data(), qsizetype(text.size())).toUtf8().toStdString(), utf16::toUtf8(text));
    }
};

QTEST_GUILESS_MAIN(TestUtf16)
#include "tst_utf16.moc"
