#include <engine/messagelog.h>

#include <QSignalSpy>
#include <QtTest>

class TestMessageLog : public QObject
{
    Q_OBJECT
private slots:
    void entryPutsReplyAndSeparatorAboveOldText()
    {
        MessageLog log;
        log.replace(QStringLiteral("пролог"));
        log.addEntry(QStringLiteral("ответ"));
        QCOMPARE(log.text(), QStringLiteral("ответ\r\n") + QString(70, '-') + QStringLiteral("\r\nпролог"));
        QCOMPARE(MessageLog::separator.size(), 70);
    }

    void topParagraphsShareTheSeparatorOfTheEntryBelow()
    {
        // A reply of three paragraphs: the first event is the entry, later
        // events stand above it with one separator under all three.
        MessageLog log;
        log.replace(QStringLiteral("старое"));
        log.addEntry(QStringLiteral("первое"));
        log.addTop(QStringLiteral("второе"));
        log.addTop(QStringLiteral("третье"));
        QCOMPARE(log.text(), QStringLiteral("третье\r\nвторое\r\nпервое\r\n") + QString(70, '-')
                     + QStringLiteral("\r\nстарое"));
    }

    void replaceDropsEverythingBefore()
    {
        MessageLog log;
        log.addEntry(QStringLiteral("a"));
        log.addTop(QStringLiteral("b"));
        log.replace(QStringLiteral("Игра загружена."));
        QCOMPARE(log.text(), QStringLiteral("Игра загружена."));
        QCOMPARE(log.size(), log.text().size());
    }

    void readingInBetweenWritesStaysConsistent()
    {
        // The joined text is cached; a write after a read must not be lost.
        MessageLog log;
        log.replace(QStringLiteral("x"));
        log.addEntry(QStringLiteral("1"));
        const QString first = log.text();
        log.addEntry(QStringLiteral("2"));
        QVERIFY(log.text().endsWith(first));
        QVERIFY(log.text().startsWith(QStringLiteral("2\r\n")));
        QCOMPARE(log.size(), log.text().size());
    }

    void viewsAreToldExactlyWhatWasPutOnTop()
    {
        MessageLog log;
        QSignalSpy prepended(&log, &MessageLog::prepended);
        QSignalSpy replaced(&log, &MessageLog::replaced);
        log.replace(QStringLiteral("p"));
        log.addEntry(QStringLiteral("e"));
        log.addTop(QStringLiteral("t"));
        QCOMPARE(replaced.count(), 1);
        QCOMPARE(prepended.count(), 2);
        QCOMPARE(prepended.at(1).at(0).toString() + prepended.at(0).at(0).toString() + QStringLiteral("p"), log.text());
    }
};

QTEST_GUILESS_MAIN(TestMessageLog)
#include "tst_messagelog.moc"
