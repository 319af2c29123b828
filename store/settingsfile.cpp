#include "settingsfile.h"

#include "slottext.h"

#include <optional>
#include <random>
#include <utility>
#include <vector>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

// The slot is read and written as plain text, not through QSettings: QSettings
// keeps what it read in a per-process cache (a failed write then poisoned every
// later read), decodes "@Variant(...)" values with whatever sizes they declare,
// opens whatever sits at the path (a FIFO blocks for ever), and leaves its
// temporary behind when the program is killed. The file stays the one QSettings
// writes, so old saves still load and the other settings in it are kept; the
// rules of its text are in slottext.

namespace {

// A temporary this old is left from a run that was killed, whatever process
// now has the id in its name.
constexpr time_t kStaleAfterSeconds = 60 * 60;
// Our temporaries are "<file>.save-<pid>-<6 letters>".
const std::string kTempInfix = ".save-";
// How often a write waits kTurnWaitNs for another copy's turn to end before
// it gives up: about three seconds, many times the longest save.
constexpr int kTurnWaits = 3000;
constexpr long kTurnWaitNs = 1'000'000;
// How often a write starts again when the file changed under it.
constexpr int kWriteAttempts = 20;

#ifdef __EMSCRIPTEN__
// Under Node.js the process's own id and the host's answer to whether one
// has ended: emscripten's getpid() is the same for every run and its kill()
// never says "no such process", which would keep a dead run's temporary for
// an hour where the native tool removes it at once.
EM_JS(int, hostProcessId, (), { return process.pid; });
EM_JS(int, hostProcessEnded, (int pid), {
    try {
        process.kill(pid, 0);
        return 0;
    } catch (e) {
        return e.code === 'ESRCH' ? 1 : 0;
    }
});
#endif

long long processId()
{
#ifdef __EMSCRIPTEN__
    return hostProcessId();
#else
    return static_cast<long long>(::getpid());
#endif
}

bool processEnded(pid_t pid)
{
#ifdef __EMSCRIPTEN__
    return hostProcessEnded(int(pid)) != 0;
#else
    return ::kill(pid, 0) != 0 && errno == ESRCH;
#endif
}

bool startsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

// An absolute path without "." and empty parts, with ".." taken back where
// there is a part before it, and without a slash at the end.
std::string cleanPath(std::string_view path)
{
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty() || part == ".")
            continue;
        if (part == ".." && !parts.empty() && parts.back() != "..")
            parts.pop_back();
        else
            parts.push_back(part);
    }
    std::string out;
    for (const std::string_view part : parts)
        out.append("/").append(part);
    return out.empty() ? "/" : out;
}

// $XDG_CONFIG_HOME/Quarmix/Quarmix.conf; the variable counts only when it is
// an absolute path, otherwise ~/.config is used. "" when there is no absolute
// home either: there is then no place for the slot at all.
std::string perUserPath()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string base;
    if (config && config[0] == '/') {
        base = config;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || home[0] != '/')
            return std::string();
        base = std::string(home) + "/.config";
    }
    return cleanPath(base + "/Quarmix/Quarmix.conf");
}

// `path` made absolute against the working folder and cleaned; a slash at
// its end stays.
std::string absolutePath(const std::string& path)
{
    std::string full = path;
    if (!startsWith(path, "/")) {
        char* cwd = ::getcwd(nullptr, 0);
        if (!cwd)
            return path;
        full = std::string(cwd) + '/' + path;
        std::free(cwd);
    }
    std::string out = cleanPath(full);
    if (full.back() == '/' && out != "/")
        out += '/';
    return out;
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
    std::string bytes;
    mode_t mode = 0;
};

// The file's whole text; no file reads as an empty text. Only a regular file
// is ever opened, and never in a way that can wait: a FIFO, a device or a
// folder in its place is an error (nullopt), as is a read that fails, and a
// file over the size limit.
std::optional<FileText> readRegularFile(const std::string& path)
{
    FileText text;
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return errno == ENOENT ? std::optional<FileText>(text) : std::nullopt;
    if (!S_ISREG(st.st_mode))
        return std::nullopt;
    // Non-blocking, and checked again once open: the path may have changed
    // in between.
    Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.valid())
        return errno == ENOENT ? std::optional<FileText>(text) : std::nullopt;
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || std::size_t(st.st_size) > slottext::kMaxFileSize)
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
        text.bytes.append(buffer, std::size_t(n));
        if (text.bytes.size() > slottext::kMaxFileSize)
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
    return pid > 0 && processEnded(pid);
}

// The file the slot is in: `path`, or where it leads when it is a link (a
// shared set of settings stays a link, the file it points to is replaced,
// and the temporaries sit beside that file). nullopt when there is no path,
// or a link that leads nowhere.
std::optional<std::string> slotFile(const std::string& path)
{
    if (path.empty())
        return std::nullopt;
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return path;
    char* real = ::realpath(path.c_str(), nullptr);
    if (!real)
        return std::nullopt;
    std::string target(real);
    std::free(real);
    return target;
}

// The process id in a temporary's name after `prefix`: "<pid>-<6 letters>";
// 0 when the name is not one of ours.
pid_t temporaryOwner(std::string_view tail)
{
    const std::size_t dash = tail.find('-');
    if (dash == 0 || dash == std::string_view::npos || tail.size() - dash - 1 != 6)
        return 0;
    long long pid = 0;
    for (const char c : tail.substr(0, dash)) {
        if (c < '0' || c > '9' || pid > 999999999999LL)
            return 0;
        pid = pid * 10 + (c - '0');
    }
    return pid_t(pid) == pid ? pid_t(pid) : 0;
}

// Removes the temporaries that a killed save left beside `fileName` in
// `dir`: once their process is gone, or once they are old. A save still
// running in another copy of the game keeps its own.
void removeStaleTemporaries(const std::string& dir, const std::string& fileName)
{
    DIR* d = ::opendir(dir.c_str());
    if (!d)
        return;
    const std::string prefix = fileName + kTempInfix;
    while (const dirent* entry = ::readdir(d)) {
        const std::string_view name(entry->d_name);
        if (!startsWith(name, prefix))
            continue;
        const pid_t pid = temporaryOwner(name.substr(prefix.size()));
        if (pid <= 0)
            continue;
        if (isStale(::dirfd(d), entry->d_name, pid))
            ::unlinkat(::dirfd(d), entry->d_name, 0);
    }
    ::closedir(d);
}

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos || slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string fileNameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool isFolder(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The folder and the folders above it, made as needed ("mkdir -p"); true
// when it is there, as a folder or a link to one.
bool makeFolders(std::string path)
{
    if (path.empty() || path.find('\0') != std::string::npos)
        return false;
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    if (::mkdir(path.c_str(), 0777) == 0 || errno == EISDIR)
        return true;
    if (errno == EEXIST)
        return isFolder(path);
    if (errno != ENOENT)
        return false;
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash < 1 || !makeFolders(path.substr(0, slash)))
        return false;
    return ::mkdir(path.c_str(), 0777) == 0 || (errno == EEXIST && isFolder(path));
}

bool writeAll(int fd, std::string_view bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += std::size_t(n);
    }
    return true;
}

char randomLetter()
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // One per thread: two stores may save at once.
    thread_local std::mt19937 generator{std::random_device{}()};
    return letters[std::uniform_int_distribution<int>(0, int(sizeof letters) - 2)(generator)];
}

bool sameText(const FileText& a, const FileText& b)
{
    return a.exists == b.exists && a.bytes == b.bytes;
}

enum class Replaced { Done, Changed, Failed };

// Replaces the file at `path` with `bytes` through a temporary beside it, so
// that the file is always either the old or the new text. Changed, with the
// file left as it is, when its text is no longer `old` just before the
// rename: a writer that takes no turn (or a file system without locks) must
// not have its text undone either.
Replaced replaceFile(const std::string& path, std::string_view bytes, const FileText& old)
{
    const std::string prefix = path + kTempInfix + std::to_string(processId()) + '-';
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = prefix;
        for (int k = 0; k < 6; ++k)
            temp += randomLetter();
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return Replaced::Failed;
    }
    Fd file(fd);
    if (!file.valid())
        return Replaced::Failed;
    bool ok = (!old.exists || ::fchmod(file.get(), old.mode) == 0) && writeAll(file.get(), bytes)
        && ::fsync(file.get()) == 0;
    ok = file.reset() && ok;
    const std::optional<FileText> now = ok ? readRegularFile(path) : std::nullopt;
    const bool changed = now && !sameText(*now, old);
    ok = ok && now && !changed && ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return changed ? Replaced::Changed : Replaced::Failed;
    }
    // The rename itself reaches the disk with the folder.
    Fd folder(::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.valid())
        ::fsync(folder.get());
    return Replaced::Done;
}

// The turn to write the files in a folder. Each copy of the game (and the
// replay tool) reads the whole file, changes its own line and renames the
// whole new text into place; without turns, a copy that read before
// another's save would put back the text without it. The turn is an
// advisory lock (flock) on the folder itself, which is always there and
// which a writer needs anyway, so no lock file is made, left behind by a
// killed run or swapped under a waiting one.
class WriteTurn
{
public:
    enum State {
        Held,
        Busy,     // another copy kept its turn for seconds: the write fails
        Unlocked, // no locks here (some network file systems, Node.js): the
                  // write goes on, checking the file just before its rename
    };

    explicit WriteTurn(const std::string& dir) : m_folder(openFolder(dir)) { m_state = take(); }
    State state() const { return m_state; }

private:
    static int openFolder(const std::string& dir)
    {
#ifdef __EMSCRIPTEN__
        // Node.js has no file locks, and emscripten's flock() only pretends.
        (void)dir;
        return -1;
#else
        return ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
#endif
    }

    State take()
    {
        if (!m_folder.valid())
            return Unlocked;
        // Polled, so that a copy stopped in its turn cannot hang this one;
        // often, so that a copy saving again and again still leaves gaps.
        for (int waits = 0;; ++waits) {
            if (::flock(m_folder.get(), LOCK_EX | LOCK_NB) == 0)
                return Held;
            if (errno == EINTR)
                continue;
            if (errno != EWOULDBLOCK)
                return Unlocked;
            if (waits == kTurnWaits)
                return Busy;
            const timespec pause{0, kTurnWaitNs};
            ::nanosleep(&pause, nullptr);
        }
    }

    Fd m_folder; // closing it ends the turn
    State m_state = Unlocked;
};

} // namespace

SettingsCheckpointStore::SettingsCheckpointStore(std::string path, std::string_view key)
    : m_path(std::move(path)), m_key(key)
{
}

std::string SettingsCheckpointStore::filePath() const
{
    return m_path.empty() ? perUserPath() : absolutePath(m_path);
}

std::string SettingsCheckpointStore::read()
{
    const std::optional<std::string> path = slotFile(filePath());
    if (!path)
        return std::string();
    removeStaleTemporaries(folderOf(*path), fileNameOf(*path));
    // Read from the disk on every load: what another save wrote, or what a
    // failed one did not, is what counts.
    const std::optional<FileText> file = readRegularFile(*path);
    if (!file)
        return std::string();
    slottext::Slot slot = slottext::read(file->bytes, m_key);
    return slot.kind == slottext::Slot::Save ? std::move(slot.value) : std::string();
}

bool SettingsCheckpointStore::write(const std::string& value)
{
    const std::optional<std::string> target = slotFile(filePath());
    if (!target || !slottext::writable(value))
        return false;
    const std::string& path = *target;
    const std::string dir = folderOf(path);
    if (!makeFolders(dir))
        return false;
    // A folder its owner made read-only is kept as it is. Root could write
    // there all the same; the mode bit stops it too, as for the file below.
    struct stat folder;
    if (::stat(dir.c_str(), &folder) != 0 || (folder.st_mode & S_IWUSR) == 0)
        return false;
    // From here to the rename the file is read, changed and written back as
    // one step among the copies of the game.
    const WriteTurn turn(dir);
    if (turn.state() == WriteTurn::Busy)
        return false;
    removeStaleTemporaries(dir, fileNameOf(path));
    for (int attempt = 0; attempt < kWriteAttempts; ++attempt) {
        // What cannot be read cannot be kept, so it is not overwritten either.
        const std::optional<FileText> old = readRegularFile(path);
        if (!old)
            return false;
        // A file its owner made read-only is not replaced behind their back.
        // The mode bits count even for root, whom access() lets write
        // anything.
        if (old->exists
            && ((old->mode & S_IWUSR) == 0 || ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0))
            return false;
        const slottext::Rewrite rewrite = slottext::write(old->bytes, value, m_key);
        if (rewrite.kind != slottext::Rewrite::Written)
            return false;
        if (old->exists && rewrite.text == old->bytes)
            return true;
        const Replaced replaced = replaceFile(path, rewrite.text, *old);
        if (replaced == Replaced::Failed)
            return false;
        if (replaced == Replaced::Changed)
            continue;
        // What is on disk now is what the next load gets; it may differ if
        // a writer that takes no turn changed the file after the rename.
        const std::optional<FileText> now = readRegularFile(path);
        return now && slottext::holds(now->bytes, value, m_key);
    }
    return false;
}
