// Players who cannot see the pictures hear them described: every place the
// world can show, every fight, both endings and the menu need words, and a
// place's words must not be another place's. What is said aloud carries no
// colon, slash, middle dot or hyphen used as a dash, which a speech
// synthesizer reads out as words.
#include <support/strings.h>
#include <world/descriptions.h>
#include <world/words.h>

#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {
bool speaksWell(const QString& words)
{
    static const QRegularExpression badMarks(QStringLiteral("[:/·]| - "));
    return !words.contains(badMarks) && !words.contains(QRegularExpression(QStringLiteral("\\d")));
}
} // namespace

class TestDescriptions : public QObject
{
    Q_OBJECT

private slots:
    void everyPlaceIsDescribedInWordsOfItsOwn()
    {
        QSet<QString> seen;
        for (const Text* place : world::place::all) {
            const QString words = shownQ(descriptions::ofPlace(place));
            const QString name = shownQ(descriptions::spokenPlace(place));
            QVERIFY2(!words.isEmpty(), qPrintable(shownQ(place)));
            QVERIFY2(!seen.contains(words), qPrintable(words));
            seen.insert(words);
            QVERIFY2(speaksWell(words) && speaksWell(name), qPrintable(name + QLatin1String(". ") + words));
            // The words follow the place's name: they do not say it again.
            QVERIFY2(!words.startsWith(name, Qt::CaseInsensitive), qPrintable(words));
        }
        QVERIFY(!descriptions::ofPlace(nullptr));
        QCOMPARE(shownQ(descriptions::spokenPlace(&world::place::floor3)), QStringLiteral("третий этаж"));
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
        const QString words = shownQ(descriptions::ofPicture(utf8(control)));
        QVERIFY(!words.isEmpty());
        QVERIFY2(speaksWell(words), qPrintable(words));
    }
};

QTEST_GUILESS_MAIN(TestDescriptions)
#include "tst_descriptions.moc"
