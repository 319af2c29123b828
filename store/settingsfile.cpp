#include "settingsfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringDecoder>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

// The slot is read and written as plain text, not through QSettings: QSettings
// keeps what it read in a per-process cache (a failed write then poisoned every
// later read), decodes "@Variant(...)" values with whatever sizes they declare,
// opens whatever sits at the path (a FIFO blocks for ever), and leaves its
// temporary behind when the program is killed. The file stays the one QSettings
// writes, so old saves still load and the other settings in it are kept.

namespace {

const QByteArray kSection = QByteArrayLiteral("Torvin");
const QByteArray kKey = QByteArrayLiteral("Save");
// The slot and whatever else lives beside it fit many times over; a larger
// file is not ours to read or rewrite.
constexpr qint64 kMaxFileSize = 1 << 20;
// A temporary this old is left from a run that was killed, whatever process
// now has the id in its name.
constexpr time_t kStaleAfterSeconds = 60 * 60;
// Our temporaries are "<file>.save-<pid>-<6 letters>".
const QByteArray kTempInfix = QByteArrayLiteral(".save-");

// $XDG_CONFIG_HOME/Quarmix/Quarmix.conf; the variable counts only when it is
// an absolute path, otherwise ~/.config is used. "" when there is no absolute
// home either: there is then no place for the slot at all.
QString perUserPath()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!QDir::isAbsolutePath(base)) {
        const QString home = qEnvironmentVariable("HOME");
        if (!QDir::isAbsolutePath(home))
            return QString();
        base = home + QLatin1String("/.config");
    }
    return QDir::cleanPath(base + QLatin1String("/Quarmix/Quarmix.conf"));
}

class Fd
{
public:
    explicit Fd(int fd) : m_fd(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { reset(); }
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    // close() reports write-back errors, so a writer calls it itself.
    bool reset()
    {
        const int fd = std::exchange(m_fd, -1);
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int m_fd;
};

struct FileText
{
    bool exists = false;
    QByteArray bytes;
    mode_t mode = 0;
};

// The file's whole text; no file reads as an empty text. Only a regular file
// is ever opened, and never in a way that can wait: a FIFO, a device or a
// folder in its place is an error (nullopt), as is a read that fails.
std::optional<FileText> readRegularFile(const QByteArray& path)
{
    FileText text;
    struct stat st;
    if (::stat(path.constData(), &st) != 0)
        return errno == ENOENT ? std::optional<FileText>(text) : std::nullopt;
    if (!S_ISREG(st.st_mode))
        return std::nullopt;
    // Non-blocking, and checked again once open: the path may have changed
    // in between.
    Fd fd(::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.valid())
        return errno == ENOENT ? std::optional<FileText>(text) : std::nullopt;
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxFileSize)
        return std::nullopt;
    text.exists = true;
    text.mode = st.st_mode & 07777;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        text.bytes.append(buffer, n);
        if (text.bytes.size() > kMaxFileSize)
            return std::nullopt;
    }
    return text;
}

bool isStale(int dirFd, const char* name, pid_t pid)
{
    struct stat st;
    if (::fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
        return false;
    if (std::time(nullptr) - st.st_mtime > kStaleAfterSeconds)
        return true;
    return pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH;
}

bool isAlnum(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The file the slot is in: `path`, or where it leads when it is a link (a
// shared set of settings stays a link, the file it points to is replaced,
// and the temporaries sit beside that file). nullopt when there is no path,
// or a link that leads nowhere.
std::optional<QByteArray> slotFile(const QByteArray& path)
{
    if (path.isEmpty())
        return std::nullopt;
    struct stat st;
    if (::lstat(path.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
        return path;
    char* real = ::realpath(path.constData(), nullptr);
    if (!real)
        return std::nullopt;
    const QByteArray target(real);
    std::free(real);
    return target;
}

// Removes the temporaries that a killed save left beside `fileName` in
// `dir`: once their process is gone, or once they are old. A save still
// running in another copy of the game keeps its own.
void removeStaleTemporaries(const QByteArray& dir, const QByteArray& fileName)
{
    DIR* d = ::opendir(dir.constData());
    if (!d)
        return;
    const QByteArray prefix = fileName + kTempInfix;
    while (const dirent* entry = ::readdir(d)) {
        const QByteArrayView name(entry->d_name);
        if (!name.startsWith(prefix))
            continue;
        const QByteArrayView tail = name.sliced(prefix.size());
        const qsizetype dash = tail.indexOf('-');
        bool ok = false;
        const pid_t pid = pid_t(tail.first(qMax<qsizetype>(dash, 0)).toLongLong(&ok));
        if (dash <= 0 || !ok || pid <= 0 || tail.size() - dash - 1 != 6)
            continue;
        if (isStale(::dirfd(d), entry->d_name, pid))
            ::unlinkat(::dirfd(d), entry->d_name, 0);
    }
    ::closedir(d);
}

// ---- the INI text, read the way QSettings reads it ------------------------
//
// Other programs read the same file with QSettings, and a save must mean the
// same to them and to us, so the rules below follow QSettings' reader, quirks
// included, rather than any INI grammar.

// The spaces that start a line; a key, a section name or a value is trimmed
// of more (isSpace).
bool isLineSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isSpace(char c)
{
    return isLineSpace(c) || c == '\f' || c == '\v';
}

// One logical line: [start, end) without its line break. A quoted part or a
// backslash carries a line over a break; ';' at the start makes a comment
// (not listed), later and outside quotes it ends the line.
struct IniLine
{
    qsizetype start;
    qsizetype end;
    qsizetype equals; // -1: no '=' outside quotes
};

std::vector<IniLine> iniLines(QByteArrayView data)
{
    std::vector<IniLine> lines;
    const qsizetype n = data.size();
    qsizetype pos = data.startsWith("\xef\xbb\xbf") ? 3 : 0;
    while (pos < n) {
        while (pos < n && isLineSpace(data[pos]))
            ++pos;
        if (pos == n)
            break;
        if (data[pos] == ';') {
            while (pos < n && data[pos] != '\n' && data[pos] != '\r')
                ++pos;
            continue;
        }
        IniLine line{pos, pos, -1};
        bool inQuotes = false;
        qsizetype i = pos;
        while (i < n) {
            const char c = data[i];
            if ((c == '\n' || c == '\r' || c == ';') && !inQuotes)
                break;
            ++i;
            if (c == '=' && !inQuotes && line.equals < 0) {
                line.equals = i - 1;
            } else if (c == '"') {
                inQuotes = !inQuotes;
            } else if (c == '\\' && i < n) {
                const char next = data[i++];
                if (i < n && ((next == '\n' && data[i] == '\r') || (next == '\r' && data[i] == '\n')))
                    ++i;
            }
        }
        line.end = i;
        lines.push_back(line);
        pos = i;
    }
    return lines;
}

int digitValue(char c, int base)
{
    int d = 99;
    if (c >= '0' && c <= '9')
        d = c - '0';
    else if (c >= 'a' && c <= 'f')
        d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        d = c - 'A' + 10;
    return d < base ? d : -1;
}

// A section name or key as written, already trimmed: UTF-8, in which "%XX"
// and "%UXXXX" (hex, as QString::toUShort reads it) give one UTF-16 unit and
// '\' stands for '/'. A '%' that starts no such escape is itself.
QString unescapedKey(QByteArrayView raw)
{
    const QString key = QString::fromUtf8(raw);
    QString out;
    qsizetype i = 0;
    while (i < key.size()) {
        const QChar c = key[i];
        if (c == u'%' && i + 1 < key.size()) {
            const bool wide = key[i + 1] == u'U';
            const qsizetype first = i + (wide ? 2 : 1);
            const qsizetype digits = wide ? 4 : 2;
            bool ok = false;
            const ushort code = first + digits <= key.size()
                ? QStringView(key).sliced(first, digits).toUShort(&ok, 16)
                : 0;
            if (ok) {
                out += QChar(code);
                i = first + digits;
                continue;
            }
        }
        out += c == u'\\' ? u'/' : c;
        ++i;
    }
    return out;
}

// The group a header line ("[...") opens, as QSettings names it: up to the
// first ']' or, with none, the whole line; "General" is the top level ("")
// and every other name ends in '/'.
QString sectionName(QByteArrayView line)
{
    const qsizetype close = line.indexOf(']');
    const QByteArrayView name = (close < 0 ? line.sliced(1) : line.sliced(1, close - 1)).trimmed();
    if (name.compare("general", Qt::CaseInsensitive) == 0)
        return QString();
    if (name.compare("%general", Qt::CaseInsensitive) == 0)
        return QString::fromLatin1(name.sliced(1)) + u'/';
    return unescapedKey(name) + u'/';
}

// A string's text as QSettings turns it into a value; nullopt for anything
// but a string: "@ByteArray(...)", a well-formed "@Rect(...)", "@Invalid()"
// and the like. "@Variant(...)" and "@DateTime(...)" are never decoded: they
// declare their own sizes, and no save is written that way.
std::optional<QString> stringValue(const QString& text)
{
    if (!text.startsWith(u'@'))
        return text;
    // "@Rect(1 2 3 4)": the arguments QSettings counts, one per space and
    // one for the closing bracket.
    auto arguments = [&](qsizetype open) {
        return text.sliced(open + 1).count(u' ') + text.sliced(open + 1).count(u')');
    };
    if (text.endsWith(u')')) {
        if (text.startsWith(QLatin1String("@ByteArray(")))
            return std::nullopt;
        if (text.startsWith(QLatin1String("@String(")))
            return text.sliced(8).chopped(1);
        if (text.startsWith(QLatin1String("@Variant(")) || text.startsWith(QLatin1String("@DateTime(")))
            return std::nullopt;
        if (text.startsWith(QLatin1String("@Rect("))) {
            if (arguments(5) == 4)
                return std::nullopt;
        } else if (text.startsWith(QLatin1String("@Size("))) {
            if (arguments(5) == 2)
                return std::nullopt;
        } else if (text.startsWith(QLatin1String("@Point("))) {
            if (arguments(6) == 2)
                return std::nullopt;
        } else if (text == QLatin1String("@Invalid()")) {
            return std::nullopt;
        }
    }
    return text.startsWith(QLatin1String("@@")) ? text.sliced(1) : text;
}

// The text of a value that is one string; nullopt for a list (a comma
// outside quotes) and for what stringValue() refuses. Escapes: the C ones,
// "\x" and octal with as many digits as follow (kept to 16 bits), a
// backslash before a line break carries the value on, and any other escaped
// character is dropped. Unquoted spaces at the end are cut, back to the
// last escape; with a quote anywhere, none are.
std::optional<QString> plainString(QByteArrayView raw)
{
    QString out;
    // Stateful: a UTF-8 sequence cut by an escape goes on after it.
    QStringDecoder utf8(QStringDecoder::Utf8);
    bool inQuotes = false;
    bool quoted = false;
    qsizetype keep = 0;
    qsizetype i = 0;
    auto skipSpaces = [&] {
        while (i < raw.size() && (raw[i] == ' ' || raw[i] == '\t'))
            ++i;
    };
    skipSpaces();
    while (i < raw.size()) {
        const char c = raw[i];
        if (c == '\\') {
            if (++i == raw.size())
                return stringValue(out); // a lone backslash at the end cuts nothing
            const char e = raw[i++];
            static const char simple[] = "a\ab\bf\fn\nr\rt\tv\v\"\"\?\?''\\\\";
            const char* found = nullptr;
            for (const char* s = simple; *s; s += 2)
                if (*s == e)
                    found = s;
            const int base = e == 'x' ? 16 : digitValue(e, 8) >= 0 ? 8 : 0;
            if (found) {
                out += QLatin1Char(found[1]);
            } else if (base != 0 && (base == 8 || (i < raw.size() && digitValue(raw[i], 16) >= 0))) {
                char16_t code = base == 8 ? char16_t(e - '0') : 0;
                while (i < raw.size() && digitValue(raw[i], base) >= 0)
                    code = char16_t(code * base + digitValue(raw[i++], base));
                out += QChar(code);
                if (i == raw.size())
                    return stringValue(out);
            } else if (e == 'x' && i == raw.size()) {
                return stringValue(out);
            } else if ((e == '\n' || e == '\r') && i < raw.size() && (raw[i] == '\n' || raw[i] == '\r')
                       && raw[i] != e) {
                ++i;
            }
            keep = out.size();
            continue;
        }
        if (c == '"') {
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes) {
                skipSpaces();
                keep = out.size();
            }
            continue;
        }
        if (c == ',' && !inQuotes)
            return std::nullopt;
        qsizetype j = i + 1;
        while (j < raw.size() && raw[j] != '\\' && raw[j] != '"' && raw[j] != ',')
            ++j;
        out += utf8(raw.sliced(i, j - i));
        i = j;
    }
    if (!quoted) {
        qsizetype end = out.size();
        while (end > keep && (out[end - 1] == u' ' || out[end - 1] == u'\t'))
            --end;
        out.truncate(end);
    }
    return stringValue(out);
}

const QString kSlotGroup = QString::fromLatin1(kSection) + u'/';
const QString kSlotKey = kSlotGroup + QString::fromLatin1(kKey);

// Where the key sits in the text: every "Save" line of every "Torvin"
// section, in order (the last one counts, as in QSettings), and the end of
// the last "Torvin" header. QSettings reads only the group whose name comes
// last, in its order, among those up to "Torvin/Save": a group such as
// "Torvin\A" hides the slot from it, and then from us.
struct SlotLines
{
    std::vector<IniLine> saves;
    qsizetype lastHeaderEnd = -1;
    bool hidden = false;
};

SlotLines findSlot(QByteArrayView data)
{
    SlotLines found;
    QString group; // lines above the first header are at the top level
    QString nearest = group;
    for (const IniLine& line : iniLines(data)) {
        const QByteArrayView text = data.sliced(line.start, line.end - line.start);
        if (text.startsWith('[')) {
            group = sectionName(text);
            if (group <= kSlotKey && nearest < group)
                nearest = group;
            if (group == kSlotGroup)
                found.lastHeaderEnd = line.end;
        } else if (group == kSlotGroup && line.equals >= 0
                   && unescapedKey(data.sliced(line.start, line.equals - line.start).trimmed())
                       == QLatin1String(kKey)) {
            found.saves.push_back(line);
        }
    }
    found.hidden = nearest != kSlotGroup;
    return found;
}

// The save a load finds in the file's text; nullopt when there is none: no
// key, a value that is not one string, or a file too large to be read.
std::optional<QString> loadedValue(QByteArrayView data)
{
    if (data.size() > kMaxFileSize)
        return std::nullopt;
    const SlotLines slot = findSlot(data);
    if (slot.saves.empty() || slot.hidden)
        return std::nullopt;
    const IniLine& line = slot.saves.back();
    return plainString(data.sliced(line.equals + 1, line.end - line.equals - 1));
}

// The value as QSettings writes a string, so that either can read it back;
// nullopt for control characters that have no short escape.
std::optional<QByteArray> encodedValue(const QString& value)
{
    const QByteArray utf8 = value.toUtf8();
    const bool plain = !utf8.isEmpty() && std::all_of(utf8.begin(), utf8.end(), [](char c) {
        return isAlnum(c) || c == '_' || c == '-' || c == '.';
    });
    if (plain)
        return utf8;
    QByteArray out = "\"";
    if (utf8.startsWith('@'))
        out += '@';
    for (const char c : utf8) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\a': out += "\\a"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\v': out += "\\v"; break;
        default:
            if (uchar(c) < 0x20 || c == 0x7f)
                return std::nullopt;
            out += c;
        }
    }
    return out + '"';
}

// The end of the physical line holding `pos`, past its line break.
qsizetype pastLineBreak(QByteArrayView data, qsizetype pos)
{
    while (pos < data.size() && data[pos] != '\n' && data[pos] != '\r')
        ++pos;
    if (pos < data.size() && data[pos] == '\r')
        ++pos;
    if (pos < data.size() && data[pos] == '\n')
        ++pos;
    return pos;
}

// The text with the slot set to `line` ("Save=..."): the last "Save" line of
// the section replaced, earlier duplicates dropped, every other byte kept.
QByteArray withSlot(const QByteArray& data, const QByteArray& line)
{
    const SlotLines slot = findSlot(data);
    if (slot.saves.empty() && slot.lastHeaderEnd < 0) {
        QByteArray out = data;
        if (!out.isEmpty() && !out.endsWith('\n') && !out.endsWith('\r'))
            out += '\n';
        if (!out.isEmpty())
            out += '\n';
        return out + '[' + kSection + "]\n" + line + '\n';
    }
    if (slot.saves.empty()) {
        QByteArray out = data;
        const qsizetype at = pastLineBreak(data, slot.lastHeaderEnd);
        const bool broken = at > slot.lastHeaderEnd && (data[at - 1] == '\n' || data[at - 1] == '\r');
        return out.insert(at, broken ? line + '\n' : '\n' + line + '\n');
    }
    QByteArray out;
    qsizetype from = 0;
    for (std::size_t k = 0; k + 1 < slot.saves.size(); ++k) {
        out += QByteArrayView(data).sliced(from, slot.saves[k].start - from);
        from = pastLineBreak(data, slot.saves[k].end);
    }
    const IniLine& last = slot.saves.back();
    qsizetype end = last.end; // spaces before a comment stay
    while (end > last.start && isSpace(data[end - 1]))
        --end;
    out += QByteArrayView(data).sliced(from, last.start - from);
    out += line;
    out += QByteArrayView(data).sliced(end);
    return out;
}

QByteArray folderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : path.left(slash);
}

QByteArray fileNameOf(const QByteArray& path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

bool writeAll(int fd, QByteArrayView bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, std::size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// Replaces the file at `path` with `bytes` through a temporary beside it, so
// that the file is always either the old or the new text.
bool replaceFile(const QByteArray& path, QByteArrayView bytes, const FileText& old)
{
    const QByteArray prefix = path + kTempInfix + QByteArray::number(qint64(::getpid())) + '-';
    QByteArray temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        temp = prefix;
        for (int k = 0; k < 6; ++k)
            temp += letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
        fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    Fd file(fd);
    if (!file.valid())
        return false;
    bool ok = (!old.exists || ::fchmod(file.get(), old.mode) == 0) && writeAll(file.get(), bytes)
        && ::fsync(file.get()) == 0;
    ok = file.reset() && ok;
    ok = ok && ::rename(temp.constData(), path.constData()) == 0;
    if (!ok) {
        ::unlink(temp.constData());
        return false;
    }
    // The rename itself reaches the disk with the folder.
    Fd folder(::open(folderOf(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.valid())
        ::fsync(folder.get());
    return true;
}

} // namespace

SettingsCheckpointStore::SettingsCheckpointStore(std::string path) : m_path(std::move(path)) {}

std::string SettingsCheckpointStore::filePath() const
{
    return (m_path.empty() ? perUserPath() : QFileInfo(QString::fromStdString(m_path)).absoluteFilePath()).toStdString();
}

std::string SettingsCheckpointStore::read()
{
    const std::optional<QByteArray> path = slotFile(QFile::encodeName(QString::fromStdString(filePath())));
    if (!path)
        return {};
    removeStaleTemporaries(folderOf(*path), fileNameOf(*path));
    // Read from the disk on every load: what another save wrote, or what a
    // failed one did not, is what counts.
    const std::optional<FileText> file = readRegularFile(*path);
    if (!file)
        return {};
    return loadedValue(file->bytes).value_or(QString()).toStdString();
}

bool SettingsCheckpointStore::write(const std::string& utf8)
{
    const QString value = QString::fromStdString(utf8);
    const std::optional<QByteArray> target = slotFile(QFile::encodeName(QString::fromStdString(filePath())));
    const std::optional<QByteArray> encoded = encodedValue(value);
    if (!target || !encoded)
        return false;
    const QByteArray& path = *target;
    const QByteArray dir = folderOf(path);
    if (!QDir().mkpath(QFile::decodeName(dir)))
        return false;
    // A folder its owner made read-only is kept as it is. Root could write
    // there all the same; the mode bit stops it too, as for the file below.
    struct stat folder;
    if (::stat(dir.constData(), &folder) != 0 || (folder.st_mode & S_IWUSR) == 0)
        return false;
    removeStaleTemporaries(dir, fileNameOf(path));
    // What cannot be read cannot be kept, so it is not overwritten either.
    const std::optional<FileText> old = readRegularFile(path);
    if (!old)
        return false;
    // A file its owner made read-only is not replaced behind their back. The
    // mode bits count even for root, whom access() lets write anything.
    if (old->exists
        && ((old->mode & S_IWUSR) == 0 || ::faccessat(AT_FDCWD, path.constData(), W_OK, AT_EACCESS) != 0))
        return false;
    const QByteArray text = withSlot(old->bytes, kKey + '=' + *encoded);
    // An unclosed quote above the slot hides the rest of the file from every
    // reader, our new line included, and a group such as "Torvin\A" hides
    // the slot from QSettings and us: such a save would look done and never
    // load, and the file would grow by a section on every try.
    if (loadedValue(text) != value)
        return false;
    if (old->exists && text == old->bytes)
        return true;
    if (!replaceFile(path, text, *old))
        return false;
    // What is on disk now is what the next load gets; it may differ if the
    // file was changed under us.
    const std::optional<FileText> now = readRegularFile(path);
    return now && loadedValue(now->bytes) == value;
}
