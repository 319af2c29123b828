// Words for the ear: what a speech server would name aloud («дефис»,
// «кавычка ёлочка», "em dash", "semi") reaches a listener as a pause, a
// space or a stop, by each language's table. For review by position the
// text keeps its length in UTF-16 units, so offsets into the written text
// hold; what is only said may also be worded another way and tidied.
#include <support/strings.h>
#include <world/ear.h>

#include <QtTest>

// Each test below switches language as its rows need; the table rows give the written text and
// exactly what the ear gets, character for character.
class TestEar : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls this after each test function and after each data row, so a row that chose
    // English does not leave English in force for the next row or test.
    void cleanup() { setLanguage("ru"); }

    // Every language the game speaks has its table, the original included.
    void everyLanguageHasItsTable()
    {
        for (std::string_view code : languages())
            QVERIFY2(world::hasEar(code), std::string(code).c_str());
        // A made-up code must be refused, so hasEar is not simply true for any input.
        QVERIFY(!world::hasEar("x-none"));
    }

    void theEarGetsPausesAndSpacesForSymbols_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("heard");
        // Each row holds the language to select, the written text, and the expected output of
        // forTheEar for it.
        auto row = [](const char* name, const char* language, const QString& text, const QString& heard) {
            QTest::newRow(name) << QString::fromLatin1(language) << text << heard;
        };
        // Worked example: the three units " - " become ",  ", a comma, a space and a space, so the
        // text keeps its length.
        row("spaced hyphen", "ru", QStringLiteral("семьи у него нет - он ведь солдат"),
            QStringLiteral("семьи у него нет,  он ведь солдат"));
        row("line start", "ru", QStringLiteral("- Эй, существо!\n- На-ка!"), QStringLiteral("  Эй, существо!\n  На ка!"));
        // After "!" the spaced hyphen becomes only spaces, with no comma, because the sentence has
        // already ended.
        row("after a sentence", "ru", QStringLiteral("Эй, существо! - На-ка!"), QStringLiteral("Эй, существо!   На ка!"));
        // A hyphen inside a word becomes one space, which splits the word for the listener.
        row("within a word", "ru", QStringLiteral("видео-наблюдение"), QStringLiteral("видео наблюдение"));
        row("em dash", "ru", QStringLiteral("Гракс — меню"), QStringLiteral("Гракс,  меню"));
        row("colon in a line", "ru", QStringLiteral("Гракс видит: обмануть такого ничего не стоит."),
            QStringLiteral("Гракс видит, обмануть такого ничего не стоит."));
        // A colon at the end of a line becomes a full stop, while inside a line it became a comma;
        // an em dash that opens the next line becomes a space.
        row("colon ends a line", "ru", QStringLiteral("двое курсантов:\n— Слышал?"),
            QStringLiteral("двое курсантов.\n  Слышал?"));
        // A CR LF after the colon also counts as the end of a line.
        row("colon before CR LF", "ru", QStringLiteral("по связи:\r\nМеня"), QStringLiteral("по связи.\r\nМеня"));
        row("guillemets", "ru", QStringLiteral("в «Фениксе»"), QStringLiteral("в  Фениксе "));
        row("straight quotes", "ru", QStringLiteral("кнопка \"тревога\""), QStringLiteral("кнопка  тревога "));
        row("semicolon", "ru", QStringLiteral("трупов; все"), QStringLiteral("трупов, все"));
        // The digits survive here: forTheEar swaps only symbols for spaces, and digits are
        // reworded only by spoken below.
        row("copyright and slash", "ru", QStringLiteral("© 2026 бить/стрелять"), QStringLiteral("  2026 бить стрелять"));
        row("english em dash", "en", QStringLiteral("Grax — game"), QStringLiteral("Grax,  game"));
        row("english unspaced dash", "en", QStringLiteral("one—two"), QStringLiteral("one,two"));
        row("english quotes", "en", QStringLiteral("“Hold it!” he said"), QStringLiteral(" Hold it!  he said"));
        // Apostrophes and quotes that open a word become spaces, but a closing one directly after
        // a word stays, so "Grax’s" is untouched.
        row("english apostrophes", "en", QStringLiteral("Grax’s ‘cell’. 'No'"), QStringLiteral("Grax’s  cell’.  No'"));
        row("english hyphen", "en", QStringLiteral("half-rotten"), QStringLiteral("half rotten"));
        row("english semicolon", "en", QStringLiteral("Night; the moon"), QStringLiteral("Night, the moon"));
    }
    void theEarGetsPausesAndSpacesForSymbols()
    {
        QFETCH(QString, language);
        QFETCH(QString, text);
        QFETCH(QString, heard);
        QVERIFY(setLanguage(utf8(language)));
        const QString said = qstr(world::forTheEar(utf8(text)));
        QCOMPARE(said, heard);
        // The length check is the invariant of forTheEar: each symbol is replaced by exactly one
        // UTF-16 unit, so an offset into the written text points at the same place in what is
        // heard.
        QCOMPARE(said.size(), text.size());
    }

    // Said aloud, the same, worded for the ear and tidied: no doubled
    // spaces, no space before a stop, no comma where a sentence ended.
    void whatIsSaidIsWordedForTheEar_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("said");
        auto row = [](const char* name, const char* language, const QString& text, const QString& said) {
            QTest::newRow(name) << QString::fromLatin1(language) << text << said;
        };
        // A leading dash disappears entirely, and the spaces left by other symbols collapse to
        // one; the length is no longer kept.
        row("pauses tidied", "ru", QStringLiteral("- Эй, существо! - На-ка, поешь!"),
            QStringLiteral("Эй, существо! На ка, поешь!"));
        row("quotes tidied", "ru", QStringLiteral("в «Фениксе». Кнопка \"тревога\""),
            QStringLiteral("в Фениксе. Кнопка тревога"));
        // The eleven-digit run is spelled out as single digits separated by spaces.
        row("digit by digit", "ru", QStringLiteral("получалось 31415523421. Таким"),
            QStringLiteral("получалось 3 1 4 1 5 5 2 3 4 2 1. Таким"));
        row("a year inflected", "ru", QStringLiteral("полей в 2018 году."),
            QStringLiteral("полей в две тысячи восемнадцатом году."));
        row("a typo said right", "ru", QStringLiteral("Придёться с ним сражаться"),
            QStringLiteral("Придётся с ним сражаться"));
        // The same digits with one more digit appended are left untouched, so the rewording
        // matches the whole word, not a prefix of it.
        row("only whole words", "ru", QStringLiteral("314155234210"), QStringLiteral("314155234210"));
        // The newline survives the tidying, while the em dash and the space after it at the line's
        // start are dropped.
        row("lines kept", "ru", QStringLiteral("двое курсантов:\n— Слышал?"), QStringLiteral("двое курсантов.\nСлышал?"));
        row("english code", "en", QStringLiteral("the code 31415523421."), QStringLiteral("the code 3 1 4 1 5 5 2 3 4 2 1."));
        row("english quotes", "en", QStringLiteral("“Hold it!” — he said."), QStringLiteral("Hold it! he said."));
    }
    void whatIsSaidIsWordedForTheEar()
    {
        QFETCH(QString, language);
        QFETCH(QString, text);
        QFETCH(QString, said);
        QVERIFY(setLanguage(utf8(language)));
        // Unlike the previous test, this one does not compare lengths, because spoken may reword
        // and shorten the text.
        QCOMPARE(qstr(world::spoken(utf8(text))), said);
    }
};

QTEST_GUILESS_MAIN(TestEar)
#include "tst_ear.moc"
