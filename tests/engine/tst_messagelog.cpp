/*
 * Checks MessageLog, the reply log kept newest first. addEntry puts a reply and a 70-dash
 * separator above the old text, addTop stacks further paragraphs above that entry with no
 * separator of their own, and replace drops everything. text() joins the pieces into a cached
 * string, so tests read between writes to check the cache. Views follow through two signals:
 * prepended carries only the new top piece, replaced the whole new text.
 */
#include <support/strings.h>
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
        log.replace("пролог");
        log.addEntry("ответ");
        QCOMPARE(log.text(), QStringLiteral("ответ\r\n") + QString(70, '-') + QStringLiteral("\r\nпролог"));
        QCOMPARE(MessageLog::separator.size(), 70);
    }

    void topParagraphsShareTheSeparatorOfTheEntryBelow()
    {
        // A reply of three paragraphs: the first event is the entry, later
        // events stand above it with one separator under all three.
        MessageLog log;
        log.replace("старое");
        log.addEntry("первое");
        log.addTop("второе");
        log.addTop("третье");
        QCOMPARE(log.text(), QStringLiteral("третье\r\nвторое\r\nпервое\r\n") + QString(70, '-')
                     + QStringLiteral("\r\nстарое"));
    }

    void replaceDropsEverythingBefore()
    {
        MessageLog log;
        log.addEntry("a");
        log.addTop("b");
        log.replace("Игра загружена.");
        QCOMPARE(log.text(), QStringLiteral("Игра загружена."));
        // size() counts the same units as text(), here after a replace.
        QCOMPARE(log.size(), log.text().size());
    }

    void readingInBetweenWritesStaysConsistent()
    {
        // The joined text is cached; a write after a read must not be lost.
        MessageLog log;
        log.replace("x");
        log.addEntry("1");
        const std::string first = log.text();
        log.addEntry("2");
        QVERIFY(qstr(log.text()).endsWith(qstr(first)));
        QVERIFY(qstr(log.text()).startsWith(QStringLiteral("2\r\n")));
        QCOMPARE(log.size(), log.text().size());
    }

    void viewsAreToldExactlyWhatWasPutOnTop()
    {
        MessageLog log;
        QStringList prepended, replaced;
        // Each prepended piece is put in front, rebuilding the log as a view would.
        log.prepended.connect([&](std::string_view piece) { prepended.prepend(qstr(piece)); });
        log.replaced.connect([&](std::string_view text) { replaced.append(qstr(text)); });
        log.replace("p");
        log.addEntry("e");
        log.addTop("t");
        QCOMPARE(replaced.count(), 1);
        QCOMPARE(prepended.count(), 2);
        // The two prepended pieces plus the replaced text "p" must rebuild the full log.
        QCOMPARE(prepended.join(QString()) + QStringLiteral("p"), log.text());
    }
};

QTEST_GUILESS_MAIN(TestMessageLog)
#include "tst_messagelog.moc"
