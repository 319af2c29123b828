// The save slot over a real settings file when the file, its folder or the
// environment is broken: a failed save says so, nothing hangs, nothing stale
// is left, and the save on disk still loads in the same run. Two copies of
// the game writing the file at once undo nothing of each other's.

#include <tests/world/worldfixture.h>

#include <store/slottext.h>

#include <support/strings.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSettings>
#include <QtTest>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

using namespace fixture;

namespace {

const QString kSaveFailed = QStringLiteral("Сохранить игру не удалось.");
const QString kLoaded = QStringLiteral("Игра загружена.");

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The names in a folder, sorted.
QStringList entries(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Sets or unsets an environment variable for one scope.
class EnvVar
{
public:
    EnvVar(const char* name, std::optional<QByteArray> value)
        : m_name(name), m_old(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt)
    {
        set(value);
    }
    ~EnvVar() { set(m_old); }
    void set(const std::optional<QByteArray>& value)
    {
        if (value)
            qputenv(m_name, *value);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<QByteArray> m_old;
};

// File modes stop nobody when the tests run as root, so there the test
// becomes an ordinary user for one scope, owning the temporary folder.
class AsOrdinaryUser
{
public:
    explicit AsOrdinaryUser(const QString& tree)
    {
        if (::geteuid() != 0)
            return;
        const uid_t nobody = 65534;
        chownTree(tree, nobody);
        m_dropped = ::setegid(nobody) == 0 && ::seteuid(nobody) == 0;
    }
    ~AsOrdinaryUser()
    {
        if (m_dropped) {
            [[maybe_unused]] const int u = ::seteuid(0);
            [[maybe_unused]] const int g = ::setegid(0);
        }
    }
    bool ok() const { return ::geteuid() != 0; }

private:
    static void chownTree(const QString& path, uid_t id)
    {
        [[maybe_unused]] const int r = ::lchown(QFile::encodeName(path).constData(), id, id);
        if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink())
            for (const QString& name : entries(path))
                chownTree(path + QLatin1Char('/') + name, id);
    }
    bool m_dropped = false;
};

// The store under test with Qt strings, converted at its edge.
class FileSlot
{
public:
    explicit FileSlot(const QString& path) : m_store(path.toStdString()) {}
    QString read() { return QString::fromStdString(m_store.read()); }
    bool write(const QString& value) { return m_store.write(value.toStdString()); }

private:
    SettingsCheckpointStore m_store;
};

// One run of the game over a store: a file path, or "" for the per-user one.
struct Run
{
    ScriptedRandom random;
    SettingsCheckpointStore store;
    std::unique_ptr<Game> game;
    QString mark;

    explicit Run(const QString& path) : store(path.toStdString()), game(world::newGame(random, store)) {}

    bool reachSurveillance()
    {
        for (int i = 0; i < int(Surveillance); ++i) {
            const auto& [object, action] = wayThrough()[std::size_t(i)];
            if (!game->chooseObj(utf8(object)) || !game->chooseAct(utf8(action)))
                return false;
            game->clickExe();
        }
        return shownQ(game->lblPlace) == QStringLiteral("наблюдение") && game->cmdSave.enabled;
    }
    // What a press of the button wrote on top of the log.
    QString save()
    {
        mark = qstr(game->txtGame.text());
        game->clickSave();
        const QString now = qstr(game->txtGame.text());
        return now.endsWith(mark) ? now.left(now.size() - mark.size()) : QStringLiteral("<log rewritten>");
    }
    // The place a press of load put the hero in; "" when it loaded nothing.
    QString load()
    {
        game->txtGame.replace("before the load");
        game->clickLoad();
        return qstr(game->txtGame.text()) == kLoaded ? shownQ(game->lblPlace) : QString();
    }
};

const QByteArray kSettingsBefore = QByteArrayLiteral("[General]\nsound=true\n\n[Torvin]\nSave=ascendonis\n");
const QByteArray kSettingsAfter = QByteArrayLiteral("[General]\nsound=true\n\n[Torvin]\nSave=vigilarium\n");

enum Fault {
    ReadOnlyFolder,
    ReadOnlyFolderForRootToo,
    FolderInPlaceOfTheFile,
    UnreadableFile,
    FifoInPlaceOfTheFile,
    ConfigHomeUnderAPlainFile,
    NoHome,
    MalformedSectionLine,
    LineWithoutValue,
    SerializedValue,
    RelativeConfigHome,
    ReadOnlyFile,
    UnclosedQuoteAbove,
};

// A broken store and its repair. The slot file is <base>/config/Quarmix/Quarmix.conf;
// the per-user rows find it through the environment.
class Scene
{
public:
    explicit Scene(Fault fault) : m_fault(fault) {}
    ~Scene()
    {
        if (!m_oldCurrent.isEmpty())
            QDir::setCurrent(m_oldCurrent);
    }

    QString base() const { return m_dir.path(); }
    QString folder() const { return base() + QLatin1String("/config/Quarmix"); }
    QString file() const { return folder() + QLatin1String("/Quarmix.conf"); }
    QString aside() const { return base() + QLatin1String("/aside"); }
    bool needsOrdinaryUser() const { return m_fault == ReadOnlyFolder || m_fault == UnreadableFile; }
    // The store's path: "" for the rows that go through the environment.
    QString storePath() const
    {
        switch (m_fault) {
        case ConfigHomeUnderAPlainFile:
        case NoHome:
        case RelativeConfigHome:
            return QString();
        default:
            return file();
        }
    }

    // The file as a previous run saved it.
    QByteArray initialText() const
    {
        switch (m_fault) {
        case MalformedSectionLine:
            return "[Torvin]\nSave=ascendonis\n[broken\n";
        case LineWithoutValue:
            return "[Torvin]\nthis line is no key\nSave=ascendonis\n";
        case SerializedValue:
            // A string list declaring 0xffffffff items.
            return "[General]\nsound=true\n\n[Torvin]\nSave=@Variant(\\0\\0\\0\\v\\0\\xff\\xff\\xff\\xff)\n";
        case UnclosedQuoteAbove:
            // Everything after the quote is part of that value for any reader.
            return "[Other]\nname=\"unterminated\n";
        default:
            return kSettingsBefore;
        }
    }

    bool apply()
    {
        if (!m_dir.isValid() || !writeFile(file(), initialText()))
            return false;
        const QByteArray path = QFile::encodeName(file());
        switch (m_fault) {
        case ReadOnlyFolder:
            return QFile::setPermissions(folder(), QFile::ReadOwner | QFile::ExeOwner);
        case ReadOnlyFolderForRootToo:
            // 0555, for whoever runs the test: root could write there.
            return QFile::setPermissions(folder(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup
                                             | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        case FolderInPlaceOfTheFile:
            return QFile::rename(file(), aside()) && QDir().mkdir(file());
        case UnreadableFile:
            return QFile::setPermissions(file(), QFile::WriteOwner);
        case FifoInPlaceOfTheFile:
            return QFile::rename(file(), aside()) && ::mkfifo(path.constData(), 0644) == 0;
        case ConfigHomeUnderAPlainFile:
            m_env.emplace_back(std::make_unique<EnvVar>("XDG_CONFIG_HOME", QFile::encodeName(aside() + QLatin1String("/config"))));
            return writeFile(aside(), "a plain file");
        case NoHome:
            m_env.emplace_back(std::make_unique<EnvVar>("XDG_CONFIG_HOME", std::nullopt));
            m_env.emplace_back(std::make_unique<EnvVar>("HOME", std::nullopt));
            return true;
        case RelativeConfigHome: {
            // A decoy where a relative "config" would lead from the working
            // folder, and the real slot in $HOME/.config.
            m_env.emplace_back(std::make_unique<EnvVar>("XDG_CONFIG_HOME", QByteArray("config")));
            m_env.emplace_back(std::make_unique<EnvVar>("HOME", QFile::encodeName(aside())));
            m_oldCurrent = QDir::currentPath();
            return writeFile(aside() + QLatin1String("/.config/Quarmix/Quarmix.conf"), initialText())
                && writeFile(file(), "[Torvin]\nSave=praetorium\n") && QDir::setCurrent(base());
        }
        case ReadOnlyFile:
            // Mode bits, which hold for root as well.
            return QFile::setPermissions(file(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        case MalformedSectionLine:
        case LineWithoutValue:
        case SerializedValue:
        case UnclosedQuoteAbove:
            return true;
        }
        return false;
    }

    // Undoes the fault, checking first that the save left it as it was.
    bool repair()
    {
        const QByteArray path = QFile::encodeName(file());
        struct stat st;
        switch (m_fault) {
        case ReadOnlyFolder:
        case ReadOnlyFolderForRootToo:
            return QFile::setPermissions(folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        case FolderInPlaceOfTheFile:
            return entries(file()).isEmpty() && QDir().rmdir(file()) && QFile::rename(aside(), file());
        case UnreadableFile:
            return QFile::setPermissions(file(), QFile::ReadOwner | QFile::WriteOwner);
        case FifoInPlaceOfTheFile:
            return ::lstat(path.constData(), &st) == 0 && S_ISFIFO(st.st_mode) && QFile::remove(file())
                && QFile::rename(aside(), file());
        case ConfigHomeUnderAPlainFile:
            m_env.back()->set(QFile::encodeName(base() + QLatin1String("/config")));
            return readAll(aside()) == "a plain file";
        case NoHome:
            m_env.back()->set(QFile::encodeName(aside()));
            return writeFile(aside() + QLatin1String("/.config/Quarmix/Quarmix.conf"), initialText());
        case RelativeConfigHome:
            // Nothing was read from or written to the decoy.
            return QDir::setCurrent(std::exchange(m_oldCurrent, QString()))
                && readAll(file()) == "[Torvin]\nSave=praetorium\n";
        case ReadOnlyFile:
            return (QFile::permissions(file()) & ~(QFile::ReadUser | QFile::WriteUser))
                == (QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther)
                && QFile::setPermissions(file(), QFile::ReadOwner | QFile::WriteOwner);
        case UnclosedQuoteAbove:
            // Left byte for byte as it was, not grown by a hidden section;
            // then the quote is closed.
            return readAll(file()) == initialText() && writeFile(file(), kSettingsBefore);
        case MalformedSectionLine:
        case LineWithoutValue:
        case SerializedValue:
            return true;
        }
        return false;
    }

    // Where the slot file is once repaired.
    QString slotFile() const
    {
        return m_fault == NoHome || m_fault == RelativeConfigHome
            ? aside() + QLatin1String("/.config/Quarmix/Quarmix.conf")
            : file();
    }

private:
    Fault m_fault;
    QTemporaryDir m_dir;
    std::vector<std::unique_ptr<EnvVar>> m_env;
    QString m_oldCurrent;
};

// The slot as the QSettings versions of the game read it: a plain string or
// nothing. QSettings caches a file per process: the path must be new to it.
QString readByQSettings(const QString& path)
{
    const QSettings settings(path, QSettings::IniFormat);
    const QVariant value = settings.value(QStringLiteral("Torvin/Save"));
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

// The same, from a copy: QSettings may have read the file already.
QString readByQSettings(const QString& path, const QString& copyPath)
{
    QFile::remove(copyPath);
    if (!QFile::copy(path, copyPath))
        return QStringLiteral("<no copy>");
    return readByQSettings(copyPath);
}

// A process id that is certainly not running: a child that has ended.
pid_t endedProcess()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

bool setAge(const QString& path, int seconds)
{
    const timespec when[2] = {{::time(nullptr) - seconds, 0}, {::time(nullptr) - seconds, 0}};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), when, 0) == 0;
}

// A file's text for a failure message: every byte visible.
QString shownQ(const QByteArray& text)
{
    QString out;
    for (const char c : text) {
        if (c == '\n')
            out += QStringLiteral("\\n");
        else if (c == '\r')
            out += QStringLiteral("\\r");
        else if (c == '\t')
            out += QStringLiteral("\\t");
        else if (uchar(c) < 0x20 || uchar(c) >= 0x7f)
            out += QStringLiteral("\\x%1").arg(uint(uchar(c)), 2, 16, QLatin1Char('0'));
        else
            out += QLatin1Char(c);
    }
    return QLatin1Char('"') + out + QLatin1Char('"');
}

// A settings file from the pieces that go wrong in the wild: headers with
// escapes, no closing bracket or a backslash at the end, groups that sort
// near the slot's, keys written in escapes, quotes, commas, stray brackets
// and backslashes, and every mix of line breaks.
QByteArray malformedIni(QRandomGenerator& random)
{
    auto pick = [&](std::initializer_list<const char*> choices) {
        return QByteArray(choices.begin()[random.bounded(int(choices.size()))]);
    };
    auto chance = [&](int percent) { return int(random.bounded(100)) < percent; };
    const QByteArray stray = "[]\\\"%;=, \tSTUav5";
    QByteArray text = chance(5) ? QByteArray("\xef\xbb\xbf") : QByteArray();
    const int lines = 1 + random.bounded(6);
    for (int i = 0; i < lines; ++i) {
        QByteArray line = pick({"", "", "", "", " ", "\t", "\f"});
        const int kind = i == 0 && chance(60) ? 0 : random.bounded(100);
        if (kind < 40) {
            line += '[' + pick({"", " "})
                + (chance(40) ? QByteArray("Torvin") : pick({" Torvin ", "%54orvin", "Tor%76in", "%U0054orvin", "%u0054orvin", "Torvin\\",
                        "Torvin\\A", "Torvin\\Save", "Torvin\\Z", "Torvin/", "torvin", "General", "%General",
                        "Other", "T\"orvin", "%5", "%zz", "Tor\\vin", "%2Torvin", "%+54orvin", "Torvin%"}))
                + pick({"]", "]", "]", "", " ]", "] junk", "]]"});
        } else if (kind < 75) {
            line += (chance(50) ? QByteArray("Save") : pick({"%53ave", "S%61ve", "save", "Save\\x", "Torvin\\Save", "S%U0061ve",
                          "Sa\"ve\"", "Save ", "Other"}))
                + pick({"=", "=", " = ", "=="})
                + (chance(40) ? QByteArray("ascendonis") : pick({"vigilarium", "\"ascendonis\"", "asc\\\nendonis", "\"a,b\"", "a, b",
                        "@@x", "@String(x)", "@foo", "@Rect(1 2)", "@Rect(1 2 3 4)", "@ByteArray(x)", "@Invalid()",
                        "\\x41\\101", "  padded  ", "\"q\" tail ", "vigi\\qlarium", "\"open", "ends in \\",
                        "\xd0\xb2\xd1\x8b\xd1\x88\xd0\xba\xd0\xb0", "\xd0\\n\x9f", "", "a ; comment",
                        "x\\", "tab\t"}));
        } else {
            for (int k = random.bounded(6); k >= 0; --k)
                line += stray[random.bounded(int(stray.size()))];
        }
        // A stray character somewhere in one line of five.
        if (chance(20))
            line.insert(random.bounded(int(line.size()) + 1), stray[random.bounded(int(stray.size()))]);
        text += line + pick({"\n", "\n", "\n", "\n", "\n", "\n", "\r\n", "\r\n", "\r", "\n\r", "\\\n", ""});
    }
    return text;
}

} // namespace

Q_DECLARE_METATYPE(Fault)

class TestCheckpointStore : public QObject
{
    Q_OBJECT
private slots:
    // The player must never believe a failed save worked, and one failed
    // save must not stop the save on disk from loading later in the run.
    void aBrokenStoreSaysSoAndTheSaveOnDiskStillLoads_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<bool>("saveFails");
        QTest::addColumn<QString>("loadedBefore");
        QTest::addColumn<QByteArray>("fileAfterwards");
        const QString third = QStringLiteral("3 этаж");
        QTest::newRow("read-only folder") << ReadOnlyFolder << true << third << kSettingsBefore;
        QTest::newRow("read-only folder, whoever saves") << ReadOnlyFolderForRootToo << true << third
                                                         << kSettingsBefore;
        QTest::newRow("a folder in the file's place") << FolderInPlaceOfTheFile << true << QString() << kSettingsBefore;
        QTest::newRow("unreadable file") << UnreadableFile << true << QString() << kSettingsBefore;
        QTest::newRow("a FIFO in the file's place") << FifoInPlaceOfTheFile << true << QString() << kSettingsBefore;
        QTest::newRow("XDG_CONFIG_HOME under a plain file") << ConfigHomeUnderAPlainFile << true << QString()
                                                            << kSettingsBefore;
        QTest::newRow("no HOME, no XDG_CONFIG_HOME") << NoHome << true << QString() << kSettingsBefore;
        QTest::newRow("read-only file in a writable folder") << ReadOnlyFile << true << third << kSettingsBefore;
        // The save would be hidden too and never load.
        QTest::newRow("an unclosed quote above the slot") << UnclosedQuoteAbove << true << QString() << kSettingsBefore;
        // A line QSettings calls malformed costs nothing: the key loads on
        // every press and the save keeps the line.
        QTest::newRow("malformed section line") << MalformedSectionLine << false << third
                                                << QByteArray("[Torvin]\nSave=vigilarium\n[broken\n");
        QTest::newRow("line without a value") << LineWithoutValue << false << third
                                              << QByteArray("[Torvin]\nthis line is no key\nSave=vigilarium\n");
        // Never decoded: no save, and the save replaces it.
        QTest::newRow("serialized value") << SerializedValue << false << QString() << kSettingsAfter;
        // Ignored for $HOME/.config, as the base-directory rules say.
        QTest::newRow("relative XDG_CONFIG_HOME") << RelativeConfigHome << false << third << kSettingsAfter;
    }

    void aBrokenStoreSaysSoAndTheSaveOnDiskStillLoads()
    {
        QFETCH(Fault, fault);
        QFETCH(bool, saveFails);
        QFETCH(QString, loadedBefore);
        QFETCH(QByteArray, fileAfterwards);
        Scene scene(fault);
        std::optional<AsOrdinaryUser> user;
        if (scene.needsOrdinaryUser()) {
            user.emplace(scene.base());
            QVERIFY(user->ok());
        }
        QVERIFY(scene.apply());
        {
            // Every press gives the same answer.
            Run before(scene.storePath());
            QCOMPARE(before.load(), loadedBefore);
            QCOMPARE(before.load(), loadedBefore);
        }
        Run run(scene.storePath());
        QVERIFY(run.reachSurveillance());
        QCOMPARE(run.save(), saveFails ? kSaveFailed + crlf + separator + crlf : QString());
        const QString room = QStringLiteral("наблюдение");
        QCOMPARE(run.load(), saveFails ? loadedBefore : room);
        QCOMPARE(run.load(), saveFails ? loadedBefore : room);

        QVERIFY(scene.repair());
        user.reset();
        QCOMPARE(readAll(scene.slotFile()), fileAfterwards);
        // Nothing left beside the file.
        QCOMPARE(entries(QFileInfo(scene.slotFile()).path()), QStringList{QStringLiteral("Quarmix.conf")});

        // The same run, the same store: what is on disk loads, and saving
        // works again, silently.
        QCOMPARE(run.load(), saveFails ? QStringLiteral("3 этаж") : room);
        run.game->cmdSave.enabled = true;
        QCOMPARE(run.save(), QString());
        QCOMPARE(readAll(scene.slotFile()), saveFails ? kSettingsBefore : fileAfterwards);
    }

    // The file QSettings versions of the game wrote is read as they read it.
    void readingAgreesWithQSettings_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("value");
        QTest::newRow("plain") << QByteArray("[Torvin]\nSave=vigilarium\n") << QStringLiteral("vigilarium");
        QTest::newRow("no line break at the end") << QByteArray("[Torvin]\nSave=vigilarium") << QStringLiteral("vigilarium");
        QTest::newRow("CR LF") << QByteArray("[Torvin]\r\nSave=vigilarium\r\n") << QStringLiteral("vigilarium");
        QTest::newRow("byte order mark") << QByteArray("\xef\xbb\xbf[Torvin]\nSave=vigilarium\n")
                                         << QStringLiteral("vigilarium");
        QTest::newRow("spaces and comments")
            << QByteArray("; mine\n  [Torvin]  \n  Save = vigilarium ; the room\n") << QStringLiteral("vigilarium");
        QTest::newRow("quoted") << QByteArray("[Torvin]\nSave=\"praetorium\"\n") << QStringLiteral("praetorium");
        QTest::newRow("escaped section name") << QByteArray("[%54orvin]\nSave=vigilarium\n")
                                              << QStringLiteral("vigilarium");
        QTest::newRow("other sections around")
            << QByteArray("[A]\nSave=praetorium\n[Torvin]\nSave=ascendonis\n[B]\nSave=praetorium\n")
            << QStringLiteral("ascendonis");
        QTest::newRow("the last of two keys") << QByteArray("[Torvin]\nSave=praetorium\nSave=ascendonis\n")
                                              << QStringLiteral("ascendonis");
        QTest::newRow("the last of two sections")
            << QByteArray("[Torvin]\nSave=praetorium\n[X]\n[Torvin]\nSave=ascendonis\n") << QStringLiteral("ascendonis");
        QTest::newRow("a quoted value over two lines before")
            << QByteArray("[Torvin]\nNote=\"one\nSave=praetorium\"\nSave=vigilarium\n") << QStringLiteral("vigilarium");
        QTest::newRow("a value carried over a line break")
            << QByteArray("[Torvin]\nNote=one\\\nSave=praetorium\n") << QString();
        QTest::newRow("escapes") << QByteArray("[Torvin]\nSave=\"vigi\\x6c\\141rium\"\n") << QStringLiteral("vigilarium");
        QTest::newRow("a list") << QByteArray("[Torvin]\nSave=vigilarium, vigilarium\n") << QString();
        QTest::newRow("bytes") << QByteArray("[Torvin]\nSave=@ByteArray(vigilarium)\n") << QString();
        QTest::newRow("an escaped at sign") << QByteArray("[Torvin]\nSave=@@vigilarium\n") << QStringLiteral("@vigilarium");
        QTest::newRow("a key under the section") << QByteArray("[Torvin]\nSave\\Slot=vigilarium\n") << QString();
        QTest::newRow("the key in lower case") << QByteArray("[Torvin]\nsave=vigilarium\n") << QString();
        // A header without its bracket runs to the end of the line, and a
        // backslash there carries it over the line break: "[Torvin\" is the
        // group "Torvin/", which comes after "Torvin" and hides it.
        QTest::newRow("broken headers") << QByteArray("[%54orvin\nSave=ascendonis\n[Torvin\\\n") << QString();
        QTest::newRow("a header without its bracket") << QByteArray("[ Torvin \nSave=ascendonis\n")
                                                      << QStringLiteral("ascendonis");
        QTest::newRow("a header carried over a line break")
            << QByteArray("[Torvin\\\nSave=praetorium]\nSave=ascendonis\n") << QString();
        QTest::newRow("a group between Torvin and its key") << QByteArray("[Torvin]\nSave=ascendonis\n[Torvin\\A]\n")
                                                           << QString();
        QTest::newRow("a group after its key") << QByteArray("[Torvin]\nSave=ascendonis\n[Torvin\\Z]\n")
                                               << QStringLiteral("ascendonis");
        QTest::newRow("a form feed before the header") << QByteArray("\f[Torvin]\nSave=ascendonis\n") << QString();
        QTest::newRow("a key at the top level") << QByteArray("Torvin\\Save=ascendonis\n") << QString();
        QTest::newRow("an escaped name that is no escape")
            << QByteArray("[%zzTorvin]\nSave=praetorium\n[%U0054orvin]\nSave=ascendonis\n")
            << QStringLiteral("ascendonis");
        QTest::newRow("an unknown escape") << QByteArray("[Torvin]\nSave=vigi\\qlarium\n") << QStringLiteral("vigilarium");
        QTest::newRow("a string in its type's form") << QByteArray("[Torvin]\nSave=@String(vigilarium)\n")
                                                     << QStringLiteral("vigilarium");
        QTest::newRow("an unknown form") << QByteArray("[Torvin]\nSave=@vigilarium\n") << QStringLiteral("@vigilarium");
    }

    void readingAgreesWithQSettings()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, value);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Quarmix.conf"));
        QVERIFY(writeFile(path, text));
        FileSlot store(path);
        QCOMPARE(store.read(), value);
        QCOMPARE(readByQSettings(path, dir.filePath(QStringLiteral("copy.conf"))), value);
    }

    // A save changes the slot line and keeps every other byte, also what
    // QSettings would have dropped, and the file's mode.
    void savingKeepsTheRestOfTheFile_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("no file") << QByteArray() << QByteArray("[Torvin]\nSave=vigilarium\n");
        QTest::newRow("other settings only") << QByteArray("[General]\nsound=true")
                                             << QByteArray("[General]\nsound=true\n\n[Torvin]\nSave=vigilarium\n");
        QTest::newRow("the section without the key") << QByteArray("[Torvin]\nOther=1\n")
                                                     << QByteArray("[Torvin]\nSave=vigilarium\nOther=1\n");
        QTest::newRow("the section header last") << QByteArray("[Torvin]") << QByteArray("[Torvin]\nSave=vigilarium\n");
        QTest::newRow("CR LF") << QByteArray("[Torvin]\r\nSave=ascendonis\r\nOther=1\r\n")
                               << QByteArray("[Torvin]\r\nSave=vigilarium\r\nOther=1\r\n");
        QTest::newRow("a comment after the value") << QByteArray("[Torvin]\nSave=ascendonis ; mine\n")
                                                   << QByteArray("[Torvin]\nSave=vigilarium ; mine\n");
        QTest::newRow("a value over two lines") << QByteArray("[Torvin]\nSave=\"ascen\ndonis\"\nOther=1\n")
                                                << QByteArray("[Torvin]\nSave=vigilarium\nOther=1\n");
        QTest::newRow("two keys") << QByteArray("[Torvin]\nSave=a\n[X]\nk=1\n[Torvin]\nSave=b\nOther=1\n")
                                  << QByteArray("[Torvin]\n[X]\nk=1\n[Torvin]\nSave=vigilarium\nOther=1\n");
        QTest::newRow("malformed lines") << QByteArray("[broken\nno value\n[Torvin]\nSave=ascendonis\n")
                                         << QByteArray("[broken\nno value\n[Torvin]\nSave=vigilarium\n");
        QTest::newRow("a serialized value") << QByteArray("[Torvin]\nSave=@Variant(\\0\\0\\0\\v\\0\\xff\\xff\\xff\\xff)\n")
                                            << QByteArray("[Torvin]\nSave=vigilarium\n");
        QTest::newRow("an unclosed quote below the slot") << QByteArray("[Torvin]\nSave=ascendonis\n[Other]\nname=\"x\n")
                                                          << QByteArray("[Torvin]\nSave=vigilarium\n[Other]\nname=\"x\n");
    }

    void savingKeepsTheRestOfTheFile()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Quarmix/Quarmix.conf"));
        const auto mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther;
        if (!before.isNull())
            QVERIFY(writeFile(path, before) && QFile::setPermissions(path, mode));
        FileSlot store(path);
        QVERIFY(store.write(code1));
        QCOMPARE(readAll(path), after);
        if (!before.isNull())
            QCOMPARE(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser), mode);
        QCOMPARE(entries(dir.filePath(QStringLiteral("Quarmix"))), QStringList{QStringLiteral("Quarmix.conf")});
    }

    // A save that could not be kept, or would not load back, fails and
    // leaves the file exactly as it was, however often it is tried.
    void aSaveThatWouldNotHoldFailsAndLeavesTheFile_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QFile::Permissions>("permissions");
        QTest::addColumn<QString>("loads");
        const auto readWrite = QFile::ReadOwner | QFile::WriteOwner;
        const auto readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
        const QByteArray head = "[Torvin]\nSave=a\n[Other]\nfill=";
        const QByteArray full = head + QByteArray((1 << 20) - head.size() - 1, 'x') + '\n';
        QTest::newRow("an unclosed quote in another section")
            << QByteArray("[Other]\nname=\"unterminated\n") << readWrite << QString();
        QTest::newRow("an unclosed quote in a header") << QByteArray("[Oth\"er]\nk=1\n") << readWrite << QString();
        QTest::newRow("the slot itself behind the quote")
            << QByteArray("[Other]\nname=\"x\n[Torvin]\nSave=ascendonis\n") << readWrite << QString();
        QTest::newRow("a group that hides the slot") << QByteArray("[Torvin]\nSave=ascendonis\n[Torvin\\A]\nk=1\n")
                                                     << readWrite << QString();
        QTest::newRow("1 MiB that the save would make larger") << full << readWrite << QStringLiteral("a");
        QTest::newRow("over 1 MiB") << full + "k=1\n" << readWrite << QString();
        QTest::newRow("read-only") << QByteArray("[Torvin]\nSave=ascendonis\n") << readOnly << code2;
        QTest::newRow("read-only, the same save") << QByteArray("[Torvin]\nSave=vigilarium\n") << readOnly
                                                  << code1;
    }

    void aSaveThatWouldNotHoldFailsAndLeavesTheFile()
    {
        QFETCH(QByteArray, text);
        QFETCH(QFile::Permissions, permissions);
        QFETCH(QString, loads);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Quarmix.conf"));
        QVERIFY(writeFile(path, text) && QFile::setPermissions(path, permissions));
        const QFile::Permissions before = QFile::permissions(path);
        FileSlot store(path);
        QCOMPARE(store.read(), loads);
        QVERIFY(!store.write(code1));
        QVERIFY(!store.write(code1));
        QCOMPARE(store.read(), loads);
        QVERIFY(readAll(path) == text); // not QCOMPARE: a mismatch would print a megabyte
        QCOMPARE(QFile::permissions(path), before);
        QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("Quarmix.conf")});
    }

    // Any string written is read back the same by us and by QSettings, and
    // the other settings QSettings wrote survive a save.
    void writtenValuesReadBackTheSameEverywhere_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("a code") << code2;
        QTest::newRow("empty") << QString();
        QTest::newRow("comma") << QStringLiteral("a, b");
        QTest::newRow("spaces around") << QStringLiteral("  padded  ");
        QTest::newRow("at sign") << QStringLiteral("@Variant(x)");
        QTest::newRow("quote and backslash") << QStringLiteral("say \"\\\" now");
        QTest::newRow("semicolon and equals") << QStringLiteral("a;b=c");
        QTest::newRow("Cyrillic") << QStringLiteral("наблюдение");
        QTest::newRow("line break and tab") << QStringLiteral("one\ntwo\tthree");
    }

    void writtenValuesReadBackTheSameEverywhere()
    {
        QFETCH(QString, value);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Quarmix.conf"));
        {
            QSettings settings(path, QSettings::IniFormat);
            settings.setValue(QStringLiteral("General/volume"), 7);
            settings.setValue(QStringLiteral("General/names"), QStringList{QStringLiteral("a"), QStringLiteral("b c")});
            settings.setValue(QStringLiteral("Torvin/Save"), code1);
            settings.setValue(QStringLiteral("Torvin/Other"), QStringLiteral("x, y"));
            settings.setValue(QStringLiteral("Торвин/Ключ"), QByteArray("\0\1", 2));
        }
        FileSlot store(path);
        QCOMPARE(store.read(), code1);
        QVERIFY(store.write(value));
        QCOMPARE(store.read(), value);
        QCOMPARE(readByQSettings(path, dir.filePath(QStringLiteral("copy.conf"))), value);
        const QSettings copy(dir.filePath(QStringLiteral("copy.conf")), QSettings::IniFormat);
        QCOMPARE(copy.status(), QSettings::NoError);
        QCOMPARE(copy.value(QStringLiteral("General/volume")).toInt(), 7);
        QCOMPARE(copy.value(QStringLiteral("General/names")).toStringList(),
                 (QStringList{QStringLiteral("a"), QStringLiteral("b c")}));
        QCOMPARE(copy.value(QStringLiteral("Torvin/Other")).toString(), QStringLiteral("x, y"));
        QCOMPARE(copy.value(QStringLiteral("Торвин/Ключ")).toByteArray(), QByteArray("\0\1", 2));
    }

    // A save killed half-way leaves a temporary; the next load or save
    // removes it, but not one a save running elsewhere is writing. Through a
    // link the temporary sits beside the file the link leads to.
    void temporariesOfAKilledSaveAreRemoved_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("ageSeconds");
        QTest::addColumn<bool>("bySave");
        QTest::addColumn<bool>("throughLink");
        QTest::addColumn<bool>("removed");
        const QString ended = QStringLiteral("Quarmix.conf.save-%1-aB3dE9").arg(endedProcess());
        const QString running = QStringLiteral("Quarmix.conf.save-1-aB3dE9");
        QTest::newRow("ours, its process ended, by a load") << ended << 0 << false << false << true;
        QTest::newRow("ours, its process ended, by a save") << ended << 0 << true << false << true;
        QTest::newRow("ours, its process running") << running << 0 << false << false << false;
        QTest::newRow("ours, two hours old") << running << 7200 << false << false << true;
        QTest::newRow("a backup") << QStringLiteral("Quarmix.conf.backup") << 7200 << false << false << false;
        QTest::newRow("another file") << QStringLiteral("notes.txt") << 7200 << true << false << false;
        QTest::newRow("through a link, by a load") << ended << 0 << false << true << true;
        QTest::newRow("through a link, by a save") << ended << 0 << true << true << true;
        QTest::newRow("through a link, its process running") << running << 0 << false << true << false;
    }

    void temporariesOfAKilledSaveAreRemoved()
    {
        QFETCH(QString, name);
        QFETCH(int, ageSeconds);
        QFETCH(bool, bySave);
        QFETCH(bool, throughLink);
        QFETCH(bool, removed);
        QTemporaryDir dir;
        // The file itself; through a link it is in another folder.
        const QString folder = throughLink ? dir.filePath(QStringLiteral("shared")) : dir.path();
        const QString file = folder + QLatin1String("/Quarmix.conf");
        const QString path = dir.filePath(QStringLiteral("Quarmix.conf"));
        QVERIFY(writeFile(file, "[Torvin]\nSave=ascendonis\n"));
        if (throughLink)
            QVERIFY(QFile::link(QStringLiteral("shared/Quarmix.conf"), path));
        const QString temporary = folder + QLatin1Char('/') + name;
        QVERIFY(writeFile(temporary, "[Torvin]\nSave=vigil"));
        QVERIFY(setAge(temporary, ageSeconds));
        FileSlot store(path);
        if (bySave)
            QVERIFY(store.write(code1));
        else
            QCOMPARE(store.read(), code2);
        QCOMPARE(QFile::exists(temporary), !removed);
        QCOMPARE(QFileInfo(path).isSymLink(), throughLink);
    }

    // A save writes a new file and renames it over the old one, so that the
    // file is never half written. The README tells what that costs: a hard
    // link keeps the old text, and the new file is the saver's.
    void aSaveReplacesTheFileWithANewOne()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Quarmix.conf"));
        const QString hardLink = dir.filePath(QStringLiteral("hard-link.conf"));
        QVERIFY(writeFile(path, kSettingsBefore));
        QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(hardLink).constData()), 0);
        // Only root can give the file to someone else.
        const bool othersFile = ::geteuid() == 0;
        if (othersFile)
            QCOMPARE(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
        FileSlot store(path);
        QVERIFY(store.write(code1));
        QCOMPARE(readAll(path), kSettingsAfter);
        QCOMPARE(readAll(hardLink), kSettingsBefore);
        struct stat st;
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
        QCOMPARE(st.st_nlink, nlink_t(1));
        QCOMPARE(st.st_uid, ::geteuid());
        QVERIFY(!othersFile || st.st_uid != 65534);
    }

    // Two copies of the game write one file at once, many times: one its
    // saves, the other its language choices, as two games do, or a game and
    // the replay tool. Each copy reads the file, changes its own line and
    // renames the whole text into place, so a copy that read before the
    // other's save could put back the text without it. Here each looks for
    // its own last value before every write and at the end, and neither
    // ever misses it; the file ends with both last values and nothing else
    // changed or left beside it. Through a link from another folder too, as
    // a shared settings file is.
    void twoCopiesWritingAtOnceLoseNothing_data()
    {
        QTest::addColumn<bool>("throughLink");
        QTest::newRow("both at the file") << false;
        QTest::newRow("one through a link") << true;
    }

    void twoCopiesWritingAtOnceLoseNothing()
    {
        QFETCH(bool, throughLink);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("shared"));
        const QString file = folder + QLatin1String("/Quarmix.conf");
        QVERIFY(writeFile(file, kSettingsBefore));
        const QString link = dir.filePath(QStringLiteral("Quarmix.conf"));
        if (throughLink)
            QVERIFY(QFile::link(file, link));
        constexpr int kWrites = 200;
        // A copy in a process of its own; its exit status counts the times
        // its last value was gone (up to 99), or else 100 and the writes that
        // failed.
        auto copy = [&](const QString& path, std::string_view key, char mark) {
            const std::string where = path.toStdString();
            const pid_t child = ::fork();
            if (child != 0)
                return child;
            SettingsCheckpointStore store(where, key);
            std::string last = store.read();
            int lost = 0;
            int failed = 0;
            for (int i = 0; i < kWrites; ++i) {
                lost += store.read() != last;
                const std::string value = mark + std::to_string(i);
                if (store.write(value))
                    last = value;
                else
                    ++failed;
            }
            lost += store.read() != last;
            ::_exit(lost > 0 ? std::min(lost, 99) : failed > 0 ? 100 + std::min(failed, 99) : 0);
        };
        const pid_t saves = copy(file, slottext::kSaveKey, 's');
        const pid_t languages = copy(throughLink ? link : file, slottext::kLanguageKey, 'l');
        QVERIFY(saves > 0 && languages > 0);
        for (const auto& [pid, what] : {std::pair(saves, "saves"), std::pair(languages, "languages")}) {
            int status = 0;
            QCOMPARE(::waitpid(pid, &status, 0), pid);
            QVERIFY2(WIFEXITED(status), what);
            const int code = WEXITSTATUS(status);
            QVERIFY2(code == 0, qPrintable(code < 100 ? QStringLiteral("the copy writing %1 found its last one gone %2 times")
                                                               .arg(QLatin1String(what))
                                                               .arg(code)
                                                         : QStringLiteral("the copy writing %1 failed %2 writes")
                                                               .arg(QLatin1String(what))
                                                               .arg(code - 100)));
        }
        const QByteArray last = QByteArray::number(kWrites - 1);
        QCOMPARE(readAll(file),
                 "[General]\nsound=true\n\n[Torvin]\nLanguage=l" + last + "\nSave=s" + last + "\n");
        QCOMPARE(QFileInfo(link).isSymLink(), throughLink);
        QCOMPARE(entries(folder), QStringList{QStringLiteral("Quarmix.conf")});
    }

    // A copy of the game that never ends its turn (stopped half-way through
    // a save) costs the other a few seconds and a failed save, never a hang
    // or a lost line. The turn is a lock on the file's folder.
    void aTurnNeverEndedFailsTheSaveAndLeavesTheFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Quarmix.conf"));
        QVERIFY(writeFile(path, kSettingsBefore));
        const int held = ::open(QFile::encodeName(dir.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        QVERIFY(held >= 0);
        QCOMPARE(::flock(held, LOCK_EX), 0);
        FileSlot store(path);
        QVERIFY(!store.write(code1));
        QCOMPARE(readAll(path), kSettingsBefore);
        QCOMPARE(store.read(), code2);
        ::close(held);
        QVERIFY(store.write(code1));
        QCOMPARE(readAll(path), kSettingsAfter);
        QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("Quarmix.conf")});
    }

    // Other programs read the file with QSettings: on any file, however
    // broken, a load finds what QSettings finds, and a save that reports
    // success is found by both. Seeded, so a failure repeats.
    void malformedFilesReadAsQSettingsReadsThem()
    {
        QTemporaryDir dir;
        QRandomGenerator random(20261213);
        int saved = 0;
        int found = 0;
        for (int n = 0; n < 2000; ++n) {
            const QByteArray text = malformedIni(random);
            // A folder each, as a player has: the store looks through the
            // file's folder for stale temporaries on every read and write.
            const QString folder = dir.filePath(QString::number(n));
            const QString path = folder + QLatin1String("/Quarmix.conf");
            QVERIFY(writeFile(path, text));
            FileSlot store(path);
            const QString loaded = store.read();
            // Through UTF-8, as the store hands values on.
            const QString expected = QString::fromStdString(readByQSettings(path).toStdString());
            QVERIFY2(loaded == expected, qPrintable(QStringLiteral("file %1: we load \"%2\", QSettings \"%3\"")
                                                        .arg(shownQ(text), loaded, expected)));
            found += !loaded.isEmpty();

            if (store.write(code1)) {
                ++saved;
                const QByteArray after = readAll(path);
                QVERIFY2(readByQSettings(path, folder + QLatin1String("/saved.conf")) == code1,
                         qPrintable(QStringLiteral("saved %1 as %2").arg(shownQ(text), shownQ(after))));
                QCOMPARE(store.read(), code1);
            } else {
                QVERIFY2(readAll(path) == text, qPrintable(shownQ(text)));
            }
        }
        // The files are varied enough to hold a slot many times, and to take
        // a save and refuse one many times.
        QVERIFY2(found > 100 && saved > 100 && saved < 1900,
                 qPrintable(QStringLiteral("found %1, saved %2").arg(found).arg(saved)));
    }
};

QTEST_GUILESS_MAIN(TestCheckpointStore)
#include "tst_checkpointstore.moc"
