// Random play, a few hundred thousand commands: random picks, typed junk,
// saves, loads, bomb ticks and new games, part of the time following the
// way through so that every place and fight is reached. After every command
// the screen must still make sense.

#include "worldfixture.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace fixture;

namespace {

using Move = std::pair<QString, QString>;

// The sensible move where the hero stands, or none.
Move guidedMove(const Game& g)
{
    const QString& p = shown(g.lblPlace);
    auto has = [&g](const char* item) { return g.cmbObj.shownItems().contains(QString::fromUtf8(item)); };
    auto m = [](const char* o, const char* a) { return Move{QString::fromUtf8(o), QString::fromUtf8(a)}; };
    if (p == QStringLiteral("камера"))
        return m("картофелина", "бросить");
    if (p == QStringLiteral("1 этаж")) {
        if (!g.cellClosed)
            return m("переключатель", "нажать");
        if (!g.guard1Dead || !g.guard2Dead)
            return m("охранник", "убить");
        return g.hasCard ? m("портал", "зайти") : m("труп", "осмотреть");
    }
    if (p == QStringLiteral("2 этаж")) {
        if (!g.cameraFooled)
            return m("камера", "обмануть");
        if (!g.guard3Dead)
            return m("охранник", "убить");
        if (!g.hasBlueCrystal)
            return m("труп", "осмотреть");
        return g.workersFooled ? m("портал", "зайти") : m("комната", "зайти");
    }
    if (p == QStringLiteral("наблюдение"))
        return g.camerasRaised ? m("главный монитор", "осмотреть") : m("видео-наблюдение", "изменить");
    if (p == QStringLiteral("ниша"))
        return m("работники", "обмануть");
    if (p == QStringLiteral("3 этаж")) {
        if (has("коридор"))
            return m("коридор", "идти");
        if (has("лаборатория"))
            return g.hasPistol ? m("лаборатория", "зайти") : m("пистолет", "поднять");
        return m("портал", "спрятаться");
    }
    if (p == QStringLiteral("битва"))
        return m("горло", "когти");
    if (p == QStringLiteral("лаборатория")) {
        if (!g.professorSearched)
            return m("труп профессора", "осмотреть");
        return g.tmrNuke.enabled ? m("дверной проём", "выйти") : m("кристалл", "взять");
    }
    if (p == QStringLiteral("4 этаж"))
        return m("левая нога", "пистолет");
    if (p == QStringLiteral("кабинет")) {
        if (!g.generalSearched)
            return m("труп", "осмотреть");
        return g.safeOpened ? m("дверь", "зайти") : m("сейф", "открыть");
    }
    if (p == QStringLiteral("ангар"))
        return m("ангар", "улететь");
    if (p == QStringLiteral("космос"))
        return m("кабина", "импульсный заряд");
    return {};
}

QString junk(QRandomGenerator& rng)
{
    static const QString alphabet = QStringLiteral("абвгдеёжзийклмнопрстуфхцчшщъыьэюяABCxyz 0123-/\\\"'%\t\u00a0\u2014");
    QString s;
    const int n = rng.bounded(0, 12);
    for (int i = 0; i < n; ++i)
        s += alphabet.at(rng.bounded(alphabet.size()));
    if (rng.bounded(4) == 0) // now and then an item of the other list, or a placeholder
        s = rng.bounded(2) ? QStringLiteral("объект") : QStringLiteral("голова");
    return s;
}

// What must hold after any command; "" when it does.
QString broken(const Game& g)
{
    const std::pair<const char*, const GaugeValue*> gauges[] = {
        {"prgHealth", &g.prgHealth}, {"prgStrong", &g.prgStrong}, {"prgMHealth", &g.prgMHealth}, {"prgBoss", &g.prgBoss}};
    for (const auto& [name, gauge] : gauges)
        if (gauge->Value() < gauge->Min() || gauge->Value() > gauge->Max())
            return QStringLiteral("%1 = %2 outside %3..%4").arg(QLatin1String(name)).arg(gauge->Value()).arg(gauge->Min()).arg(gauge->Max());

    auto listOk = [&g](const ComboBox& box, const QString& normal, const QString& fight) {
        if (box.holds(box.text))
            return true;
        if (!box.enabled) // frozen by an ending as it stood
            return box.shownText() == normal || box.shownText() == fight;
        return box.shownText() == (g.fightShown() ? fight : normal);
    };
    if (!listOk(g.cmbObj, shown(world::list::object), shown(world::list::fightObject)))
        return QStringLiteral("object text \"%1\" in %2").arg(g.cmbObj.shownText(), shown(g.lblPlace));
    if (!listOk(g.cmbExe, shown(world::list::action), shown(world::list::fightAction)))
        return QStringLiteral("action text \"%1\" in %2").arg(g.cmbExe.shownText(), shown(g.lblPlace));

    const int pictures = g.picGame.visible + g.picMutant.visible + g.picBoss.visible + g.picPirat.visible
        + g.picVictory.visible + g.picGameOver.visible;
    if (pictures != 1)
        return QStringLiteral("%1 pictures shown in %2").arg(pictures).arg(shown(g.lblPlace));
    if (g.picGameOver.visible || g.picVictory.visible) {
        if (g.cmdExe.enabled || g.cmdSave.enabled || g.cmbObj.enabled || g.cmbExe.enabled)
            return QStringLiteral("an ending still offers play in %1").arg(shown(g.lblPlace));
    }
    if (!g.cmdLoad.enabled || !g.cmdMenu.enabled)
        return QStringLiteral("load or menu disabled");
    if (g.hitRoll < 0 || g.hitRoll > 10 || g.enemyMove < 0 || g.enemyMove > 30)
        return QStringLiteral("a roll out of range");
    if (g.mutantHealth < 0 || g.mutantHealth > 100 || g.kills < 0 || g.kills > 6 + 100000)
        return QStringLiteral("a counter out of range");
    if (g.lblPHealth.width > 2100.0f || g.lblPHealth.width < -300.0f)
        return QStringLiteral("the pirate's bar is %1").arg(double(g.lblPHealth.width));
    return QString();
}

} // namespace

class TestSoak : public QObject
{
    Q_OBJECT
private slots:
    void randomPlayKeepsTheScreenSound()
    {
        const int commands = qEnvironmentVariableIsSet("GRAX_SOAK_COMMANDS") ? qEnvironmentVariableIntValue("GRAX_SOAK_COMMANDS") : 300000;
        QRandomGenerator rng(4242);
        World w;
        w.random.reseed(777);
        double guidance = 0.9;
        QSet<QString> placesSeen;
        int victories = 0, defeats = 0, saves = 0, loads = 0;
        bool ended = false;

        for (int i = 0; i < commands; ++i) {
            Game& g = w.g();
            const int dice = rng.bounded(1000);
            QString what;
            if (dice < 2 || (ended && dice < 60)) {
                what = QStringLiteral("new");
                w.game = world::newGame(w.random, w.store);
                static const double levels[] = {0.0, 0.5, 0.9, 0.97, 1.0};
                guidance = levels[rng.bounded(5)];
            } else if (dice < 25 || (ended && dice < 120)) {
                what = QStringLiteral("load");
                g.clickLoad();
                ++loads;
            } else if (dice < 45) {
                what = QStringLiteral("save");
                g.clickSave();
                ++saves;
            } else if (dice < 90) {
                what = QStringLiteral("tick");
                g.tickNuke();
            } else if (dice < 110) {
                what = QStringLiteral("type");
                rng.bounded(2) ? g.typeObj(junk(rng)) : g.typeAct(junk(rng));
            } else if (rng.generateDouble() < guidance) {
                const Move move = guidedMove(g);
                what = QStringLiteral("guided ") + move.first + QLatin1Char('/') + move.second;
                if (!move.first.isEmpty()) {
                    g.chooseObj(move.first);
                    g.chooseAct(move.second);
                }
                g.clickExe();
            } else if (dice < 400 && !g.cmbObj.shownItems().isEmpty()) {
                what = QStringLiteral("pick object");
                g.chooseObj(g.cmbObj.shownItems().at(rng.bounded(int(g.cmbObj.shownItems().size()))));
            } else if (dice < 700 && !g.cmbExe.shownItems().isEmpty()) {
                what = QStringLiteral("pick action");
                g.chooseAct(g.cmbExe.shownItems().at(rng.bounded(int(g.cmbExe.shownItems().size()))));
            } else {
                what = QStringLiteral("exe");
                g.clickExe();
            }

            Game& now = w.g();
            const QString fault = broken(now);
            QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("command %1 (%2): %3").arg(i).arg(what, fault)));
            if (what == QLatin1String("save") || what == QLatin1String("load")) {
                const QString slot = QString::fromStdString(w.store.read());
                QVERIFY2(slot.isEmpty() || slot == world::checkpoint::code1 || slot == world::checkpoint::code2 || slot == world::checkpoint::code3,
                         qPrintable(slot));
            }
            const bool nowEnded = now.picGameOver.visible || now.picVictory.visible;
            if (nowEnded && !ended)
                (now.picVictory.visible ? victories : defeats)++;
            ended = nowEnded;
            placesSeen.insert(shown(now.lblPlace));
        }
        qInfo("%d commands: %d victories, %d defeats, %d saves, %d loads, %lld places", commands, victories, defeats,
              saves, loads, qlonglong(placesSeen.size()));
        // The run reached every place, and both endings.
        if (commands >= 100000) {
            QCOMPARE(placesSeen.size(), qsizetype(std::size(world::place::all))); // every place of the game
            QVERIFY(victories > 0 && defeats > 0);
        }
    }
};

QTEST_GUILESS_MAIN(TestSoak)
#include "tst_soak.moc"
