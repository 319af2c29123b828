/*
 * Saves and restores one of three fixed checkpoints through a settings-backed store.
 * checkpointSave writes the code that belongs to the current place, and checkpointLoad reads the
 * slot. Only when the slot's text equals one of the three codes does checkpointLoad apply that
 * checkpoint's fixed scene and re-enable the command controls. The store opens a fresh QSettings
 * for every read and write: the platform's native per-user settings when the path is empty, an INI
 * file at the path otherwise.
 */
#include "checkpoint.h"

#include "game.h"

#include <QSettings>

namespace {

const QString kApplication = QStringLiteral("Quarmix");
const QString kKey = QStringLiteral("Torvin/Save");

// An empty path uses the application name for both organization and application.
std::unique_ptr<QSettings> openSettings(const QString& path)
{
    if (path.isEmpty())
        return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                           kApplication, kApplication);
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

} // namespace

SettingsCheckpointStore::SettingsCheckpointStore(QString path) : m_path(std::move(path)) {}

QString SettingsCheckpointStore::read()
{
    // No settings object outlives the call; an unreadable store and an absent key both give an
    // empty string.
    auto settings = openSettings(m_path);
    if (settings->status() != QSettings::NoError)
        return QString();
    const QVariant value = settings->value(kKey);
    // Anything but a plain string (a list, a group) is no save.
    if (value.typeId() != QMetaType::QString)
        return QString();
    return value.toString();
}

bool SettingsCheckpointStore::write(const QString& value)
{
    auto settings = openSettings(m_path);
    // A store that cannot be opened or is read-only reports false before the value is touched.
    if (settings->status() != QSettings::NoError || !settings->isWritable())
        return false;
    settings->setValue(kKey, value);
    // sync flushes to storage, so the status read after it also covers write errors.
    settings->sync();
    return settings->status() == QSettings::NoError;
}

namespace checkpoint {
const QString code1 = QStringLiteral("vigilarium");
const QString code2 = QStringLiteral("ascendonis");
const QString code3 = QStringLiteral("praetorium");
}

// The place is compared with each of the three names; in any other place nothing is written and
// the slot keeps its earlier code.
void checkpointSave(Game& g)
{
    if (g.place() == QStringLiteral("наблюдение"))
        g.store().write(checkpoint::code1);
    if (g.place() == QStringLiteral("3 этаж"))
        g.store().write(checkpoint::code2);
    if (g.place() == QStringLiteral("кабинет"))
        g.store().write(checkpoint::code3);
}

namespace {

// Showing the place picture also takes down any fight picture, so that a
// fight cannot go on in the loaded place.
void showPlacePicture(Game& g)
{
    g.picGame.visible = true;
    g.picGameOver.visible = false;
    g.picVictory.visible = false;
    g.picMutant.visible = false;
    g.picBoss.visible = false;
    g.picPirat.visible = false;
}

void setGauges(Game& g, int strength, int health)
{
    g.prgStrong.setValue(strength);
    g.prgHealth.setValue(health);
    // The maximum is set after the value, and setMax does not re-clamp, so health was clamped
    // against whatever maximum the gauge held before this call.
    g.prgHealth.setMax(100);
}

const QString kLoaded = QStringLiteral("Игра загружена.");

void applyCheckpoint1(Game& g)
{
    g.replaceLog(kLoaded);
    // Only this checkpoint hides the wound marks; the other two leave them as they were.
    for (Shown* mark : {&g.shpPuzo, &g.shpHead, &g.shpArmL, &g.shpArmR, &g.shpLegL, &g.shpLegR})
        mark->visible = false;
    g.setPlace(QStringLiteral("наблюдение"));
    g.setRank(QStringLiteral("серийный убийца"));
    g.setPicture(QStringLiteral("imgVideo"));
    showPlacePicture(g);
    setGauges(g, 18, 100);
    g.hasPistol = true;
    g.kills = 4;
    // The room is left only through the monitor; a stale flag would lock
    // the hero in it for good.
    g.monitorWatched = false;
    g.setObjects({QStringLiteral("видео-наблюдение"), QStringLiteral("главный монитор"), QStringLiteral("дверь")});
    g.setActions({QStringLiteral("выйти"), QStringLiteral("изменить"), QStringLiteral("осмотреть")});
    g.imgGem4.visible = true;
    g.hasBlueCrystal = true;
}

void applyCheckpoint2(Game& g)
{
    g.replaceLog(kLoaded);
    g.setPlace(QStringLiteral("3 этаж"));
    g.setRank(QStringLiteral("серийный убийца"));
    g.imgGem4.visible = true;
    g.hasBlueCrystal = true;
    setGauges(g, 18, 100);
    g.hasPistol = true;
    // None of the loaders clears flags it does not name, so camerasRaised and any other flag from
    // the running game stay as they were.
    g.camerasRaised = true;
    g.kills = 4;
    showPlacePicture(g);
    g.setPicture(QStringLiteral("imgLevel3"));
    g.setObjects({QStringLiteral("коридор")});
    g.setActions({QStringLiteral("идти")});
}

void applyCheckpoint3(Game& g)
{
    g.replaceLog(kLoaded);
    g.setPlace(QStringLiteral("кабинет"));
    g.setRank(QStringLiteral("уничтожитель"));
    g.setPicture(QStringLiteral("imgWindow"));
    showPlacePicture(g);
    // Strength 100 and health 10 are written before the health maximum is reset to 100.
    setGauges(g, 100, 10);
    g.hasPistol = true;
    g.hasOrangeCrystal = true;
    g.hasBlueCrystal = true;
    g.kills = 6;
    g.imgGem2.visible = true;
    g.imgGem3.visible = true;
    g.imgGem4.visible = true;
    g.setObjects({QStringLiteral("дверь"), QStringLiteral("сейф"), QStringLiteral("труп")});
    g.setActions({QStringLiteral("зайти"), QStringLiteral("осмотреть"), QStringLiteral("открыть")});
}

} // namespace

void checkpointLoad(Game& g)
{
    const QString code = g.store().read();
    // An empty or unknown code matches none of the three.
    const bool matched = code == checkpoint::code1 || code == checkpoint::code2 || code == checkpoint::code3;
    // A slot without a valid code loads nothing and gives back no controls:
    // a finished game must stay finished.
    if (!matched)
        return;
    // The three branches exclude each other because the codes differ, so exactly one applies.
    g.saveCode = code;
    if (g.saveCode == checkpoint::code1)
        applyCheckpoint1(g);
    if (g.saveCode == checkpoint::code2)
        applyCheckpoint2(g);
    if (g.saveCode == checkpoint::code3)
        applyCheckpoint3(g);
    // Only a matched load reaches this point, so only then are the execute button and both lists
    // enabled again.
    g.cmdExe.enabled = true;
    g.cmbObj.enabled = true;
    g.cmbExe.enabled = true;
}
