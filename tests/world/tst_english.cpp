// The whole game in English: the replay tool's scripts played in the core,
// to the victory, each defeat and the checkpoints, with everything the
// screen shows and everything a listener hears checked after every command:
// not one Russian letter. The scripts name their words in Russian, the
// original every language keeps, as the replay tool allows.

#include <engine/game.h>
#include <engine/random.h>
#include <store/settingsfile.h>
#include <world/descriptions.h>
#include <world/telling.h>
#include <world/words.h>
#include <world/world.h>

#include <support/strings.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <optional>

namespace {

const QRegularExpression kCyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
// What a speech synthesizer would read out by name, as in Russian.
const QRegularExpression kNamedAloud(QStringLiteral("[/·:]|^- | - "));

// The item named by its words in either language, as a script names it.
const Text* itemNamed(const ComboBox& box, const QString& name)
{
    for (const Text* item : box.items)
        if (shownQ(item) == name || QString::fromUtf8(item->source) == name)
            return item;
    return nullptr;
}

// Every word of the screen and of its review by a screen reader, by name.
QList<std::pair<QString, QString>> screenWords(const Game& g)
{
    QList<std::pair<QString, QString>> out;
    auto add = [&](const char* name, std::string_view words) { out.append({QLatin1String(name), qstr(words)}); };
    add("place", shown(g.lblPlace));
    add("rank", shown(g.lblStatus));
    for (std::string_view item : g.cmbObj.shownItems())
        add("object item", item);
    for (std::string_view item : g.cmbExe.shownItems())
        add("action item", item);
    add("object list", g.cmbObj.shownText());
    add("action list", g.cmbExe.shownText());
    add("log", g.txtGame.text());
    add("object list's name", world::listName(g, true));
    add("action list's name", world::listName(g, false));
    add("health", world::healthName(g));
    add("strength", world::strengthName());
    add("enemy's health", world::enemyHealthName());
    add("wounds", world::woundsInWords(g));
    add("bomb", world::bombName(g));
    add("pirate's hits", world::pirateHitsName());
    add("picture", world::pictureWords(g));
    for (const char* mark : {"shpHead", "shpArmR", "shpArmL", "shpPuzo", "shpLegR", "shpLegL"})
        add("wound mark", world::woundMarkName(mark));
    const Shown* gems[] = {&g.imgGem1, &g.imgGem2, &g.imgGem3, &g.imgGem4, &g.imgGem5, &g.imgGem6};
    for (int i = 0; i < 6; ++i)
        add("crystal", world::crystalName(i + 1, gems[i]->visible));
    return out;
}

} // namespace

class TestEnglish : public QObject
{
    Q_OBJECT
private slots:
    void init() { QVERIFY(setLanguage("en")); }
    void cleanup() { setLanguage("ru"); }

    void theWholeGameHasNoRussianLeft_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("ending"); // the picture the script ends on
        QTest::newRow("victory") << "victory.txt" << "picVictory";
        QTest::newRow("the mutant wins") << "mutant-defeat.txt" << "picGameOver";
        QTest::newRow("the general wins") << "general-defeat.txt" << "picGameOver";
        QTest::newRow("the pirate wins") << "pirate-defeat.txt" << "picGameOver";
        QTest::newRow("checkpoints saved and loaded") << "checkpoint.txt" << QString();
    }
    void theWholeGameHasNoRussianLeft()
    {
        QFETCH(QString, script);
        QFETCH(QString, ending);
        QFile file(QDir(QStringLiteral(GRAX_SCRIPTS_DIR)).filePath(script));
        QVERIFY(file.open(QIODevice::ReadOnly));

        QTemporaryDir dir;
        SettingsCheckpointStore store(utf8(dir.filePath(QStringLiteral("slot.ini"))));
        ScriptedRandom random;
        std::unique_ptr<Game> game;
        std::optional<world::Teller> teller;
        int lineNumber = 0, heard = 0;
        for (const QString& raw : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
            ++lineNumber;
            const QString line = raw.trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            const QString command = line.section(QLatin1Char(' '), 0, 0);
            const QString rest = line.section(QLatin1Char(' '), 1);
            const QByteArray where = (script + QLatin1Char(':') + QString::number(lineNumber) + QLatin1String(": ") + line).toUtf8();
            if (command == QLatin1String("new")) {
                teller.reset();
                game = world::newGame(random, store);
                teller.emplace(*game);
            } else if (command == QLatin1String("roll")) {
                std::vector<double> rolls;
                for (const QString& r : rest.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    rolls.push_back(r.toDouble());
                QVERIFY2(random.queue(rolls), where.constData());
            } else if (command == QLatin1String("state")) {
                continue; // every command is checked
            } else {
                QVERIFY2(game, where.constData());
                Game& g = *game;
                if (command == QLatin1String("obj") || command == QLatin1String("act")) {
                    const bool objects = command == QLatin1String("obj");
                    const Text* item = itemNamed(objects ? g.cmbObj : g.cmbExe, rest);
                    QVERIFY2(item && (objects ? g.chooseObj(*item) : g.chooseAct(*item)), where.constData());
                } else if (command == QLatin1String("exe")) {
                    g.clickExe();
                } else if (command == QLatin1String("save")) {
                    g.clickSave();
                } else if (command == QLatin1String("load")) {
                    g.clickLoad();
                } else if (command == QLatin1String("tick")) {
                    for (int i = rest.toInt(); i > 0 && g.tmrNuke.enabled; --i)
                        g.tickNuke();
                } else if (command != QLatin1String("menu")) {
                    QFAIL(where.constData());
                }
            }
            if (!game)
                continue;
            for (const QString& spoken : qstrs(teller->update().lines())) {
                ++heard;
                QVERIFY2(!spoken.contains(kCyrillic) && !spoken.contains(kNamedAloud),
                         (where + " said " + spoken.toUtf8()).constData());
            }
            for (const auto& [name, words] : screenWords(*game))
                QVERIFY2(!words.contains(kCyrillic), (where + " shows as " + name.toUtf8() + ": " + words.toUtf8()).constData());
        }
        QVERIFY(game);
        QVERIFY(heard > 20);
        const std::pair<const char*, const Shown*> endings[] = {{"picVictory", &game->picVictory},
                                                                 {"picGameOver", &game->picGameOver}};
        for (const auto& [name, picture] : endings)
            QVERIFY2(picture->visible == (ending == QLatin1String(name)), name);
        // The ending's and every other picture's words.
        for (const char* control : {"picMutant", "picBoss", "picPirat", "picVictory", "picGameOver", "menuTitle"})
            QVERIFY2(!shownQ(descriptions::ofPicture(control)).contains(kCyrillic), control);
    }

    // Each list offers words a player tells apart, in every language: the
    // lists are picked from by their shown words, and by a typed letter.
    void everyListShowsDistinctWords_data()
    {
        QTest::addColumn<QString>("language");
        for (std::string_view code : languages())
            QTest::newRow(std::string(code).c_str()) << qstr(code);
    }
    void everyListShowsDistinctWords()
    {
        QFETCH(QString, language);
        QVERIFY(setLanguage(utf8(language)));
        for (const world::Scene* scene : world::scene::all) {
            for (const auto* list : {&scene->objects, &scene->actions}) {
                QStringList words;
                for (const Text* item : *list) {
                    const QString word = shownQ(item);
                    QVERIFY2(!word.isEmpty() && !words.contains(word), qPrintable(word));
                    words << word;
                }
            }
        }
    }

    // The language is chosen once for everything: a word already written in
    // the log reads in the new language, and Russian comes back whole.
    void aChangeOfLanguageRereadsWhatIsShown()
    {
        ScriptedRandom random;
        QTemporaryDir dir;
        SettingsCheckpointStore store(utf8(dir.filePath(QStringLiteral("slot.ini"))));
        QVERIFY(setLanguage("ru"));
        auto game = world::newGame(random, store);
        const QString russian = qstr(game->txtGame.text());
        QVERIFY(russian.contains(QStringLiteral("Эй, существо!")));
        QVERIFY(setLanguage("en"));
        const QString english = qstr(game->txtGame.text());
        QVERIFY2(english.contains(QStringLiteral("“Hey, creature! Here, eat up!”")), qPrintable(english));
        QVERIFY(!english.contains(kCyrillic));
        QCOMPARE(english.count(QStringLiteral("\r\n")), russian.count(QStringLiteral("\r\n")));
        QCOMPARE(shownQ(game->lblPlace), QStringLiteral("cell"));
        // The game picks by the words the player sees, which are English now.
        QVERIFY(!game->chooseObj(std::string_view("картофелина")));
        QVERIFY(game->chooseObj(std::string_view("potato")));
        QVERIFY(game->chooseAct(std::string_view("throw")));
        QCOMPARE(game->cmbObj.text, &world::obj::potato);
        QCOMPARE(game->cmbExe.text, &world::act::throw_);
        QVERIFY(!setLanguage("xx"));
        QCOMPARE(qstr(language()), QStringLiteral("en"));
        QVERIFY(setLanguage("ru"));
        QCOMPARE(qstr(game->txtGame.text()), russian);
    }

    // A change of language tells nothing by itself: no new place, rank or
    // wound, though all of them now read otherwise.
    void aChangeOfLanguageIsNoNews()
    {
        ScriptedRandom random;
        QTemporaryDir dir;
        SettingsCheckpointStore store(utf8(dir.filePath(QStringLiteral("slot.ini"))));
        QVERIFY(setLanguage("ru"));
        auto game = world::newGame(random, store);
        world::Teller teller(*game);
        teller.update();
        game->shpHead.visible = true;
        game->tickNuke();
        QCOMPARE(qstrs(teller.update().lines()), QStringList{QStringLiteral("Ранена голова.")});
        QVERIFY(setLanguage("en"));
        game->tickNuke();
        QCOMPARE(qstrs(teller.update().lines()), QStringList());
        game->shpPuzo.visible = true;
        game->tickNuke();
        QCOMPARE(qstrs(teller.update().lines()), QStringList{QStringLiteral("Head and chest wounded.")});
    }
};

QTEST_GUILESS_MAIN(TestEnglish)
#include "tst_english.moc"
