// Players who cannot see the pictures hear them described: every place the
// world can show, every fight, both endings and the menu need words, and a
// place's words must not be another place's.
#include <world/descriptions.h>
#include <world/words.h>

#include <QSet>
#include <QtTest>

class TestDescriptions : public QObject
{
    Q_OBJECT

private slots:
    void everyPlaceOfEveryScenesIsDescribedInWordsOfItsOwn()
    {
        QHash<QString, QString> seen; // description -> place
        for (const world::Scene* scene : world::scene::all) {
            if (scene->place.isEmpty())
                continue;
            const QString words = descriptions::ofPlace(scene->place);
            QVERIFY2(!words.isEmpty(), qPrintable(scene->place));
            QVERIFY2(!seen.contains(words) || seen.value(words) == scene->place, qPrintable(scene->place));
            seen.insert(words, scene->place);
        }
        QVERIFY(descriptions::ofPlace(QStringLiteral("нигде")).isEmpty());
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
        QVERIFY(!descriptions::ofPicture(control).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestDescriptions)
#include "tst_descriptions.moc"
