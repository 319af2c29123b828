// The world's words against each other: every picture it names is built in,
// and every object and action a table compares is an item of a list the
// world shows, so a misspelt word cannot hide in a table that never matches.

#include <world/words.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {

QSet<QString> listed(QStringList world::Scene::*list)
{
    QSet<QString> words;
    for (const world::Scene* scene : world::scene::all)
        for (const QString& word : scene->*list)
            words.insert(word);
    return words;
}

// The words the world's tables compare with objIs / actIs, by source file.
QMap<QString, QStringList> compared(const char* test)
{
    QMap<QString, QStringList> words;
    const QRegularExpression call(QStringLiteral("%1\\(QStringLiteral\\(\"([^\"]*)\"\\)\\)").arg(QLatin1String(test)));
    const QDir dir(QStringLiteral(GRAX_WORLD_DIR));
    for (const QString& name : dir.entryList({QStringLiteral("*.cpp")})) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (const QRegularExpressionMatch& m : call.globalMatch(text))
            words[name] << m.captured(1);
    }
    return words;
}

} // namespace

class TestWords : public QObject
{
    Q_OBJECT
private slots:
    void everyPictureTheWorldNamesIsBuiltIn()
    {
        QStringList names = world::picture::all;
        for (int frame = 1; frame <= 3; ++frame)
            names << QStringLiteral("imgNuke%1").arg(frame);
        for (const world::Scene* scene : world::scene::all)
            if (!scene->picture.isEmpty())
                QVERIFY2(world::picture::all.contains(scene->picture), qPrintable(scene->picture));
        for (const QString& name : names)
            QVERIFY2(QFile::exists(QStringLiteral(":/assets/%1.svg").arg(name)), qPrintable(name));
        // The check itself sees a missing picture.
        QVERIFY(!QFile::exists(QStringLiteral(":/assets/imgKamerra.svg")));
    }

    void everyComparedWordIsAListItem_data()
    {
        QTest::addColumn<QString>("test");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("objects") << "objIs" << listed(&world::Scene::objects).values();
        QTest::newRow("actions") << "actIs" << listed(&world::Scene::actions).values();
    }
    void everyComparedWordIsAListItem()
    {
        QFETCH(QString, test);
        QFETCH(QStringList, items);
        const QMap<QString, QStringList> words = compared(qPrintable(test));
        // The scan must find the tables at all.
        QVERIFY(words.size() >= 8);
        for (auto it = words.cbegin(); it != words.cend(); ++it)
            for (const QString& word : it.value())
                QVERIFY2(items.contains(word), qPrintable(QStringLiteral("%1: \"%2\"").arg(it.key(), word)));
    }

    void scenesNameOnlyKnownPlaces()
    {
        const QStringList places = {world::place::cell, world::place::floor1, world::place::floor2,
                                    world::place::surveillance, world::place::niche, world::place::floor3,
                                    world::place::battle, world::place::laboratory, world::place::floor4,
                                    world::place::office, world::place::hangar, world::place::space};
        QCOMPARE(QSet<QString>(places.cbegin(), places.cend()).size(), places.size());
        for (const world::Scene* scene : world::scene::all)
            QVERIFY2(scene->place.isEmpty() || places.contains(scene->place), qPrintable(scene->place));
    }
};

QTEST_GUILESS_MAIN(TestWords)
#include "tst_words.moc"
