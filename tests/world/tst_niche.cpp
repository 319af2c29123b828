/*
 * Tests the niche reached from the surveillance room. They cover tricking the workers, which
 * returns Grax to the second floor, the two choices that get him shot, and the commands that
 * change nothing but the log. Long replies are compared paragraph by paragraph against `ours`
 * placeholders, and their structure is checked through fromBottom. Because the newest paragraph
 * sits on top, fromBottom(reply, 1) is the first line of the story and higher n read further on.
 * Lines of speech are recognised by a leading "- ".
 */
#include "worldfixture.h"

#include <support/strings.h>
#include <QtTest>

using namespace fixture;

namespace {

// Paragraph n of a reply counted from its bottom line, as the story runs.
QString fromBottom(const QStringList& reply, int n)
{
    // n = 1 is the last element; value() returns an empty string when n is 0 or larger than the
    // reply.
    return reply.value(reply.size() - n);
}

} // namespace

class TestNiche : public QObject
{
    Q_OBJECT
private slots:
    void trickingTheWorkersLeadsBackToTheSecondFloor()
    {
        World w;
        QVERIFY(w.reach(Niche));
        Game& g = w.g();
        // A corner of the surveillance room: its picture stays.
        QCOMPARE(shownQ(g.lblPlace), QStringLiteral("ниша"));
        QCOMPARE(g.picGamePicture, QStringLiteral("imgVideo"));
        QCOMPARE(shownItems(g.cmbObj), (QStringList{"дверь", "работники"}));
        QCOMPARE(shownItems(g.cmbExe), (QStringList{"выбежать", "обмануть", "убить"}));
        QVERIFY(w.press("работники", "обмануть"));

        const QStringList reply = w.reply();
        // The trick is told in 23 paragraphs.
        QCOMPARE(mismatch(reply, QStringList(23, ours)), QString());
        QCOMPARE(fromBottom(reply, 19), QStringLiteral("Подошёл второй:"));
        // The two lines that lead into speech end with a colon; the spoken
        // lines start with a dash and no narration does.
        QVERIFY(fromBottom(reply, 1).endsWith(QLatin1Char(':')));
        QVERIFY(fromBottom(reply, 13).endsWith(QLatin1Char(':')));
        const QList<int> spoken{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 17, 20};
        for (int n = 1; n <= 23; ++n)
            QVERIFY2(fromBottom(reply, n).startsWith(QLatin1String("- ")) == spoken.contains(n),
                     qPrintable(QString::number(n) + QLatin1String(": ") + fromBottom(reply, n)));

        QCOMPARE(sceneDiffers(g, world::scene::floor2WorkersFooled), QString());
        QCOMPARE(qstr(g.cmbObj.shownText()), QStringLiteral("объект"));
        QCOMPARE(qstr(g.cmbExe.shownText()), QStringLiteral("действие"));
        // The flag records the trick, and the fatal choices leave it unset.
        QVERIFY(g.workersFooled);
        QVERIFY(!g.cmdSave.enabled);
        QVERIFY(g.picGame.visible && !g.picGameOver.visible);
    }

    void theFatalChoicesGetTheHeroShot_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("action");
        QTest::newRow("running out of the door") << "дверь" << "выбежать";
        QTest::newRow("attacking the workers") << "работники" << "убить";
    }

    void theFatalChoicesGetTheHeroShot()
    {
        QFETCH(QString, object);
        QFETCH(QString, action);
        World w;
        QVERIFY(w.reach(Niche));
        Game& g = w.g();
        QVERIFY(w.press(object, action));

        const QStringList reply = w.reply();
        QCOMPARE(mismatch(reply, QStringList(11, ours)), QString());
        // Three lines of events at the bottom, eight lines of speech above.
        for (int n = 1; n <= 11; ++n)
            QVERIFY2(fromBottom(reply, n).startsWith(QLatin1String("- ")) == (n >= 4),
                     qPrintable(QString::number(n) + QLatin1String(": ") + fromBottom(reply, n)));

        QCOMPARE(shownQ(g.lblPlace), QStringLiteral("ниша"));
        QVERIFY(g.picGameOver.visible);
        QVERIFY(!g.picGame.visible);
        // Being shot ends the game and disables every control.
        QVERIFY(!g.cmdExe.enabled && !g.cmdSave.enabled && !g.cmbObj.enabled && !g.cmbExe.enabled);
        QVERIFY(!g.workersFooled);
    }

    void bothFatalChoicesTellTheSamePassage()
    {
        World door;
        World workers;
        QVERIFY(door.reach(Niche));
        QVERIFY(workers.reach(Niche));
        QVERIFY(door.press("дверь", "выбежать"));
        QVERIFY(workers.press("работники", "убить"));
        // The empty check keeps two empty logs from passing as equal.
        QVERIFY(!door.added().isEmpty());
        QCOMPARE(door.added(), workers.added());
    }

    // Every row: the reply (none for silence) and no change but the log.
    void commandsThatChangeOnlyTheLog_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("reply");
        // Wrong pairs get the single notAllowed paragraph, while incomplete picks get no reply.
        const QStringList refused{notAllowed};

        QTest::newRow("nothing picked") << "" << "" << QStringList();
        QTest::newRow("only the door picked") << "дверь" << "" << QStringList();
        QTest::newRow("door fooled") << "дверь" << "обмануть" << refused;
        QTest::newRow("door killed") << "дверь" << "убить" << refused;
        QTest::newRow("workers run out on") << "работники" << "выбежать" << refused;
    }

    void commandsThatChangeOnlyTheLog()
    {
        QFETCH(QString, object);
        QFETCH(QString, action);
        QFETCH(QStringList, reply);
        // An empty string means only the log changed, and it changed by exactly the expected
        // reply.
        QCOMPARE(onlyTheLogChanges(Niche, object, action, reply), QString());
    }
};

QTEST_GUILESS_MAIN(TestNiche)
#include "tst_niche.moc"
