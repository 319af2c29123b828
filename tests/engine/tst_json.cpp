// The one JSON writer, for the page and the replay tool: always valid JSON,
// whatever the text, and numbers as the state has always printed them.
#include <engine/json.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

// Checks json::Writer byte for byte and checks that Qt's parser accepts what it writes.
class TestJson : public QObject
{
    Q_OBJECT
private slots:
    void stringsAreEscapedAndAlwaysValid_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("plain") << QByteArray("Гракс") << QByteArray("\"Гракс\"");
        QTest::newRow("quote and backslash") << QByteArray("a\"b\\c") << QByteArray("\"a\\\"b\\\\c\"");
        QTest::newRow("line ends") << QByteArray("a\r\nb\tc") << QByteArray("\"a\\r\\nb\\tc\"");
        QTest::newRow("short escapes") << QByteArray("\b\f") << QByteArray("\"\\b\\f\"");
        QTest::newRow("other controls") << QByteArray("\x01\x1f", 2) << QByteArray("\"\\u0001\\u001f\"");
        QTest::newRow("nul") << QByteArray("a\0b", 3) << QByteArray("\"a\\u0000b\"");
        QTest::newRow("no utf-8") << QByteArray("a\xFF" "b") << QByteArray("\"a\xEF\xBF\xBD" "b\"");
        QTest::newRow("cut short") << QByteArray("\xD0") << QByteArray("\"\xEF\xBF\xBD\"");
    }
    void stringsAreEscapedAndAlwaysValid()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, written);
        json::Writer w;
        // The explicit length lets the embedded NUL reach the writer.
        w.value(std::string_view(text.constData(), std::size_t(text.size())));
        const QByteArray out = QByteArray::fromStdString(w.take());
        QCOMPARE(out, written);
        QJsonParseError error;
        // The string is wrapped in brackets because Qt parses only an object or an array as a
        // whole document.
        QJsonDocument::fromJson("[" + out + "]", &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
    }

    // Whole doubles are written without a fraction. The float 0.1, widened to double, prints the
    // digits that read back as that exact double, 0.10000000149011612. key and beginArray return
    // the writer, so calls chain.
    void numbersAndNesting()
    {
        json::Writer w;
        w.beginObject();
        w.key("whole").value(2100.0);
        w.key("half").value(1.5);
        w.key("tenth").value(double(0.1f));
        w.key("small").value(-7);
        w.key("list").beginArray().value(true).null().beginObject().endObject().endArray();
        w.key("empty").beginArray().endArray();
        w.endObject();
        const std::string out = w.take();
        QCOMPARE(QByteArray::fromStdString(out),
                 QByteArray("{\"whole\":2100,\"half\":1.5,\"tenth\":0.10000000149011612,\"small\":-7,"
                            "\"list\":[true,null,{}],\"empty\":[]}"));
        // What is written reads back as the number it was.
        const QJsonObject read = QJsonDocument::fromJson(QByteArray::fromStdString(out)).object();
        QCOMPARE(read.value(QStringLiteral("tenth")).toDouble(), double(0.1f));
    }
};

QTEST_GUILESS_MAIN(TestJson)
#include "tst_json.moc"
