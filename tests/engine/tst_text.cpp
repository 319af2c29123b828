// The one lookup from a word of the game to what the player sees: the
// Russian original by default, a built-in catalogue's words once its
// language is chosen, and the original for a text a catalogue lacks.

#include <engine/messagelog.h>
#include <engine/text.h>

#include <support/strings.h>

#include <QtTest>

namespace {
// Spelt alike, told apart by their contexts, as the catalogue tells them.
constexpr Text kCellPlace{"place", "камера"};
constexpr Text kCamera{"object", "камера"};
constexpr Text kReply{"", "Это действие недопустимо."};
constexpr Text kUnknown{"", "Такого текста в игре нет."};
constexpr Text kNoContext{nullptr, "камера"};

QStringList codes()
{
    QStringList out;
    for (std::string_view code : languages())
        out << qstr(code);
    return out;
}
} // namespace

Q_DECLARE_METATYPE(const Text*)

class TestText : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { setLanguage("ru"); }

    void theOriginalIsTheDefault()
    {
        QCOMPARE(qstr(language()), QStringLiteral("ru"));
        QCOMPARE(shown(kCellPlace), QStringLiteral("камера"));
        QCOMPARE(shown(kReply), QStringLiteral("Это действие недопустимо."));
        QVERIFY(shown(nullptr).empty());
    }

    void aCatalogueAnswersByContextAndSource_data()
    {
        QTest::addColumn<const Text*>("text");
        QTest::addColumn<QString>("english");
        QTest::newRow("the cell") << &kCellPlace << QStringLiteral("cell");
        QTest::newRow("the camera") << &kCamera << QStringLiteral("camera");
        QTest::newRow("a reply") << &kReply << QStringLiteral("That won’t work here.");
        QTest::newRow("no such text") << &kUnknown << QStringLiteral("Такого текста в игре нет.");
        QTest::newRow("no context") << &kNoContext << QStringLiteral("камера");
    }
    void aCatalogueAnswersByContextAndSource()
    {
        QFETCH(const Text*, text);
        QFETCH(QString, english);
        QVERIFY(setLanguage("en"));
        QCOMPARE(shown(text), english);
    }

    void onlyBuiltInLanguagesAreTaken()
    {
        QCOMPARE(codes().first(), QStringLiteral("ru"));
        QVERIFY(codes().contains(QStringLiteral("en")));
        const unsigned before = languageGeneration();
        for (const char* code : {"", "xx", "EN", "en ", "ru_RU"})
            QVERIFY2(!setLanguage(code), code);
        QCOMPARE(languageGeneration(), before);
        QCOMPARE(qstr(language()), QStringLiteral("ru"));
        // Choosing the language in use again is no change.
        QVERIFY(setLanguage("ru"));
        QCOMPARE(languageGeneration(), before);
        QVERIFY(setLanguage("en"));
        QCOMPARE(languageGeneration(), before + 1);
        QCOMPARE(qstr(language()), QStringLiteral("en"));
    }

    // One rule picks the starting language for the desktop's locales and
    // the browser's tags alike: the first the game speaks, else English.
    // "qaa" is a code reserved for local use, which no catalogue will take.
    void theStartingLanguageIsTheFirstTheGameSpeaks_data()
    {
        QTest::addColumn<QStringList>("preferred");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("nothing") << QStringList{} << "en";
        QTest::newRow("a browser's russian") << QStringList{"ru-RU", "ru", "en"} << "ru";
        QTest::newRow("a desktop's russian") << QStringList{"ru_RU.UTF-8"} << "ru";
        QTest::newRow("case and modifier") << QStringList{"RU_ua@petr1708"} << "ru";
        QTest::newRow("rue is not ru") << QStringList{"rue_UA"} << "en";
        QTest::newRow("the first spoken wins") << QStringList{"en-GB", "ru"} << "en";
        QTest::newRow("what is lacking is passed") << QStringList{"qaa-QA", "qaa", "ru"} << "ru";
        QTest::newRow("nothing spoken") << QStringList{"qaa"} << "en";
        QTest::newRow("the C locale") << QStringList{"C.UTF-8", "POSIX"} << "en";
        QTest::newRow("empty tags") << QStringList{"", "ru"} << "ru";
    }
    void theStartingLanguageIsTheFirstTheGameSpeaks()
    {
        QFETCH(QStringList, preferred);
        QFETCH(QString, chosen);
        std::vector<std::string> tags;
        for (const QString& tag : preferred)
            tags.push_back(tag.toStdString());
        const std::vector<std::string_view> views(tags.begin(), tags.end());
        QCOMPARE(QString::fromStdString(startingLanguage(views)), chosen);
    }

    // The log keeps what was said: read after a change of language, the
    // same pieces come in the new words, verbatim text as it was.
    void theLogReadsInTheLanguageOfTheMoment()
    {
        MessageLog log;
        log.addEntry(kReply);
        log.addTop(std::string("verbatim"));
        const QString russian = qstr(log.text());
        QCOMPARE(russian, QStringLiteral("verbatim\r\nЭто действие недопустимо.\r\n") + QString(70, QLatin1Char('-'))
                              + QStringLiteral("\r\n"));
        QVERIFY(setLanguage("en"));
        QCOMPARE(qstr(log.text()), QString(russian).replace(QStringLiteral("Это действие недопустимо."),
                                                            QStringLiteral("That won’t work here.")));
        QCOMPARE(qstr(log.pieceText(0)), QStringLiteral("That won’t work here."));
        QVERIFY(setLanguage("ru"));
        QCOMPARE(qstr(log.text()), russian);
    }
};

QTEST_GUILESS_MAIN(TestText)
#include "tst_text.moc"
