// Players who cannot see the pictures hear them described: every place the
// world can show, every fight, both endings and the menu need words, and a
// place's words must not be another place's. The words follow the moment:
// where they depend on what has happened, the game's state chooses them.
// None needs the ear's clean-up, in any language: they are written to be
// said.
#include <support/strings.h>
#include <engine/game.h>
#include <engine/random.h>
#include <world/descriptions.h>
#include <world/ear.h>
#include <world/words.h>

#include <tests/support/memorystore.h>

#include <QSet>
#include <QtTest>

#include <functional>

namespace {

struct Fixture
{
    ScriptedRandom random;
    MemoryStore store;
    Game game{random, store};
};

// Said as written: nothing a speech server would name, no digit to misread.
bool speaksWell(const QString& words)
{
    return qstr(world::spoken(utf8(words))) == words && !words.contains(QRegularExpression(QStringLiteral("\\d")));
}

struct Moment
{
    const char* name;
    const Text& place;
    std::function<void(Game&)> then;
    const char* words; // a piece of what is said then
    const char* notWords; // and of what is not
};

const Moment kMoments[] = {
    {"guards alive", world::place::floor1, [](Game&) {}, "В коридоре охрана", "мёртв"},
    {"one guard dead", world::place::floor1, [](Game& g) { g.guard1Dead = true; }, "Один охранник лежит мёртвый",
     "В коридоре охрана"},
    {"both guards dead", world::place::floor1, [](Game& g) { g.guard1Dead = g.guard2Dead = true; },
     "Оба охранника лежат мёртвые", "В коридоре охрана"},
    {"before the mutant", world::place::floor3, [](Game& g) { g.cmbObj.items = {&world::obj::corridor}; },
     "бронированная дверь", "проём"},
    {"after the mutant", world::place::floor3,
     [](Game& g) { g.cmbObj.items = {&world::obj::laboratory, &world::obj::corpse}; }, "мёртвый мутант",
     "бронированная"},
    {"crystal on the device", world::place::laboratory, [](Game&) {}, "светится оранжевый кристалл", "нет кристалла"},
    {"crystal taken", world::place::laboratory, [](Game& g) { g.hasOrangeCrystal = true; },
     "На приборе больше нет кристалла", "светится"},
    {"safe shut", world::place::office, [](Game&) {}, "сейф с кодовым замком", "распахнутый"},
    {"safe open", world::place::office, [](Game& g) { g.safeOpened = true; }, "распахнутый сейф", "кодовым"},
    {"the fourth floor is no top", world::place::floor4, [](Game&) {}, "целится в Гракса", "Верхний"},
};

} // namespace

class TestDescriptions : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { setLanguage("ru"); }

    void everyPlaceIsDescribedInWordsOfItsOwn_data()
    {
        QTest::addColumn<QString>("language");
        for (std::string_view code : languages())
            QTest::newRow(std::string(code).c_str()) << qstr(code);
    }
    void everyPlaceIsDescribedInWordsOfItsOwn()
    {
        QFETCH(QString, language);
        QVERIFY(setLanguage(utf8(language)));
        Fixture f;
        QSet<QString> seen;
        for (const Text* place : world::place::all) {
            f.game.lblPlace = place;
            const QString words = shownQ(descriptions::ofPlace(f.game));
            const QString name = shownQ(descriptions::spokenPlace(place));
            const QString where = shownQ(descriptions::whereIs(place));
            QVERIFY2(!words.isEmpty() && !where.isEmpty(), qPrintable(shownQ(place)));
            QVERIFY2(!seen.contains(words), qPrintable(words));
            seen.insert(words);
            QVERIFY2(speaksWell(words) && speaksWell(name) && speaksWell(where),
                     qPrintable(where + QLatin1Char(' ') + words));
            // The words follow where the hero is: they do not say it again.
            QVERIFY2(!words.startsWith(name, Qt::CaseInsensitive), qPrintable(words));
        }
        f.game.lblPlace = nullptr;
        QVERIFY(!descriptions::ofPlace(f.game));
        QVERIFY(!descriptions::whereIs(nullptr));
        setLanguage("ru");
        QCOMPARE(shownQ(descriptions::spokenPlace(&world::place::floor3)), QStringLiteral("третий этаж"));
        QCOMPARE(shownQ(descriptions::whereIs(&world::place::floor3)), QStringLiteral("Гракс на третьем этаже."));
    }

    void theWordsFollowTheGame_data()
    {
        QTest::addColumn<int>("moment");
        for (std::size_t i = 0; i < std::size(kMoments); ++i)
            QTest::newRow(kMoments[i].name) << int(i);
    }
    void theWordsFollowTheGame()
    {
        QFETCH(int, moment);
        const Moment& m = kMoments[moment];
        Fixture f;
        f.game.lblPlace = &m.place;
        m.then(f.game);
        const QString words = shownQ(descriptions::ofPlace(f.game));
        QVERIFY2(words.contains(QString::fromUtf8(m.words)), qPrintable(words));
        QVERIFY2(!words.contains(QString::fromUtf8(m.notWords)), qPrintable(words));
    }

    void everyPictureThatIsNoPlacesIsDescribed_data()
    {
        QTest::addColumn<QString>("control");
        for (const char* name : {"picMutant", "picBoss", "picPirat", "picVictory", "picGameOver", "menuTitle"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void everyPictureThatIsNoPlacesIsDescribed()
    {
        QFETCH(QString, control);
        for (std::string_view code : languages()) {
            QVERIFY(setLanguage(code));
            const QString words = shownQ(descriptions::ofPicture(utf8(control)));
            QVERIFY(!words.isEmpty());
            QVERIFY2(speaksWell(words), qPrintable(words));
        }
    }

    // The defeat's picture is the same everywhere; its words fit the way
    // the game was lost, and never say the verdict the ending adds.
    void theDefeatIsWordedForHowItCame()
    {
        Fixture f;
        f.game.lblPlace = &world::place::floor3;
        const QString onFoot = shownQ(descriptions::ofPicture("picGameOver", &f.game));
        f.game.lblPlace = &world::place::space;
        const QString inSpace = shownQ(descriptions::ofPicture("picGameOver", &f.game));
        QVERIFY(onFoot.contains(QStringLiteral("лежит поверженный")));
        QVERIFY2(!inSpace.contains(QStringLiteral("лежит")), qPrintable(inSpace));
        for (const QString& words : {onFoot, inSpace, shownQ(descriptions::ofPicture("picVictory"))})
            QVERIFY2(!words.contains(QStringLiteral("Поражение")) && !words.contains(QStringLiteral("Победа")),
                     qPrintable(words));
        QCOMPARE(shownQ(descriptions::verdict("picGameOver")), QStringLiteral("Поражение."));
        QVERIFY(!descriptions::verdict("picBoss"));
    }
};

QTEST_GUILESS_MAIN(TestDescriptions)
#include "tst_descriptions.moc"
