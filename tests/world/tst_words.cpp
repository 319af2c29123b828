// The world's words against each other: every picture it names is built in,
// every scene names a known place, a list never offers one word twice, and
// no two words read alike in the same context, which a translation could
// not tell apart.

#include <support/strings.h>
#include <world/words.h>

#include <QFile>
#include <QSet>
#include <QtTest>

#include <algorithm>

class TestWords : public QObject
{
    Q_OBJECT
private slots:
    void everyPictureTheWorldNamesIsBuiltIn()
    {
        QStringList names;
        for (std::string_view name : world::picture::all)
            names << qstr(name);
        for (int frame = 1; frame <= 3; ++frame)
            names << QStringLiteral("imgNuke%1").arg(frame);
        for (const world::Scene* scene : world::scene::all)
            if (!scene->picture.empty())
                QVERIFY2(names.contains(qstr(scene->picture)), qPrintable(qstr(scene->picture)));
        for (const QString& name : names)
            QVERIFY2(QFile::exists(QStringLiteral(":/assets/%1.svg").arg(name)), qPrintable(name));
        // The check itself sees a missing picture.
        QVERIFY(!QFile::exists(QStringLiteral(":/assets/imgKamerra.svg")));
    }

    void scenesNameOnlyKnownPlacesAndListEachWordOnce()
    {
        const auto& places = world::place::all;
        for (const world::Scene* scene : world::scene::all) {
            if (scene->place)
                QVERIFY2(std::find(std::begin(places), std::end(places), scene->place) != std::end(places),
                         qPrintable(shownQ(scene->place)));
            for (const auto* list : {&scene->objects, &scene->actions}) {
                const QSet<const Text*> once(list->begin(), list->end());
                QCOMPARE(once.size(), qsizetype(list->size()));
            }
        }
    }

    void noTwoWordsReadAlikeInOneContext()
    {
        QSet<const Text*> words(std::begin(world::place::all), std::end(world::place::all));
        for (const world::Scene* scene : world::scene::all) {
            words.unite(QSet<const Text*>(scene->objects.begin(), scene->objects.end()));
            words.unite(QSet<const Text*>(scene->actions.begin(), scene->actions.end()));
        }
        for (const Text* word : {&world::list::object, &world::list::action, &world::list::fightObject,
                                 &world::list::fightAction, &world::list::whereToHit, &world::list::whatToHitWith,
                                 &world::list::whereToShoot, &world::list::whatToShootWith})
            words.insert(word);
        QHash<QString, const Text*> byKey;
        for (const Text* word : std::as_const(words)) {
            const QString key = QString::fromUtf8(word->context) + QLatin1Char('|') + shownQ(word);
            QVERIFY2(!byKey.contains(key), qPrintable(key));
            byKey.insert(key, word);
        }
        // The cell and the corridor's camera are spelt alike and stay apart.
        QVERIFY(shownQ(world::place::cell) == shownQ(world::obj::camera));
        QVERIFY(&world::place::cell != &world::obj::camera);
    }
};

QTEST_GUILESS_MAIN(TestWords)
#include "tst_words.moc"
