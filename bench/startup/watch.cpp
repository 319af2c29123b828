// Watches one start of a program in an X server from the outside, with no
// hook inside the program:
//
//   grax-startup-watch MENU_WxH CLICK_X,CLICK_Y GAME_WxH -- PROGRAM [ARGS...]
//
// It starts PROGRAM and notes, in milliseconds:
//   - when a top-level window of MENU_WxH is mapped (the MapNotify the server
//     sends the root window's watchers), and
//   - when that window first shows a pixel that is not black: the server
//     starts with a black root (Xvfb -br), a Qt window has no background of
//     its own, so until the program puts its first frame there the window
//     shows black. The check (a copy of the window's pixels, through shared
//     memory where the server offers it) runs at once and again whenever the
//     server reports drawing into the window (DAMAGE) or 50 ms pass quietly;
// then moves the pointer onto CLICK_X,CLICK_Y of that window, waits, clicks
// the left button through XTEST, and from the release notes the same two
// moments for a window of GAME_WxH (the menu it replaces has been unmapped
// by then, leaving black). Last, after a pause, the program's peak resident
// memory (VmHWM). Prints one line:
//   menuMapped menuFrame gameMapped gameFrame peakKiB
// and exits 0, or prints why it failed and exits 1.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/XTest.h>

#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <fstream>
#include <string>

namespace {

constexpr double kTimeoutMs = 15000;

double nowMs()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

struct Size
{
    int w = 0, h = 0;
};

bool parsePair(const char* text, char sep, int& a, int& b)
{
    char tail = 0;
    const char format[] = {'%', 'd', sep, '%', 'd', '%', 'c', 0};
    return std::sscanf(text, format, &a, &b, &tail) == 2;
}

[[noreturn]] void fail(pid_t child, const char* why)
{
    std::fprintf(stderr, "grax-startup-watch: %s\n", why);
    if (child > 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    std::exit(1);
}

class Watch
{
public:
    Watch(Display* d, pid_t child, double started) : m_d(d), m_child(child), m_started(started)
    {
        int base, error;
        int major = 1, minor = 1;
        // The server takes DAMAGE requests only after the version is agreed.
        if (!XDamageQueryExtension(d, &m_damageEvent, &error) || !XDamageQueryVersion(d, &major, &minor))
            fail(child, "the X server has no DAMAGE extension");
        (void)base;
    }

    // Waits for a top-level window of `size` to be mapped.
    Window mapped(Size size, double& at)
    {
        const double until = nowMs() + kTimeoutMs;
        for (;;) {
            while (XPending(m_d)) {
                XEvent e;
                XNextEvent(m_d, &e);
                if (e.type != MapNotify || e.xmap.override_redirect)
                    continue;
                const double t = nowMs();
                XWindowAttributes a;
                if (XGetWindowAttributes(m_d, e.xmap.window, &a) && a.width == size.w
                    && a.height == size.h) {
                    at = t;
                    if (std::getenv("GRAX_WATCH_DEBUG"))
                        std::fprintf(stderr, "  mapped at %.2f\n", t - m_started);
                    return e.xmap.window;
                }
            }
            waitForServer(until);
        }
    }

    // Waits until `w` shows a pixel that is not black. The moment is when
    // the server reported the drawing that showed it, not when the check
    // (a copy of the window's pixels) came back, so a slow check on a busy
    // machine does not count against the program.
    void firstFrame(Window w, double& at)
    {
        const double until = nowMs() + kTimeoutMs;
        XWindowAttributes a;
        if (!XGetWindowAttributes(m_d, w, &a))
            fail(m_child, "the window went away");
        // The first check's reply comes after the server has set this up.
        Damage damage = XDamageCreate(m_d, w, XDamageReportNonEmpty);
        double drawnAt = nowMs(); // anything drawn before the watch began
        for (;;) {
            if (showsSomething(w, a)) {
                at = drawnAt;
                XDamageDestroy(m_d, damage);
                XSync(m_d, False);
                return;
            }
            bool damaged = false;
            while (!damaged) {
                while (XPending(m_d)) {
                    XEvent e;
                    XNextEvent(m_d, &e);
                    if (e.type == m_damageEvent + XDamageNotify && !damaged) {
                        drawnAt = nowMs();
                        XDamageSubtract(m_d, damage, None, None);
                        damaged = true;
                    }
                }
                if (!damaged && !waitForServer(until, 50)) {
                    drawnAt = nowMs(); // a quiet spell: look anyway
                    break;
                }
            }
        }
    }

private:
    bool showsSomething(Window w, const XWindowAttributes& a)
    {
        XImage* image = copyOf(w, a);
        if (!image)
            return false;
        bool found = false;
        if (image->bits_per_pixel == 32) {
            // The usual 24-bit TrueColor layout: scan the rows directly.
            for (int y = 0; y < image->height && !found; ++y) {
                const auto* row = reinterpret_cast<const std::uint32_t*>(image->data + y * image->bytes_per_line);
                for (int x = 0; x < image->width; ++x)
                    if (row[x] & 0xFFFFFFu) {
                        found = true;
                        break;
                    }
            }
        } else {
            for (int y = 0; y < image->height && !found; ++y)
                for (int x = 0; x < image->width; ++x)
                    if (XGetPixel(image, x, y) != BlackPixel(m_d, DefaultScreen(m_d))) {
                        found = true;
                        break;
                    }
        }
        if (image->obdata) // shared: the segment is not the image's to free
            image->data = nullptr;
        XDestroyImage(image);
        if (std::getenv("GRAX_WATCH_DEBUG"))
            std::fprintf(stderr, "  check at %.2f: %s\n", nowMs() - m_started, found ? "frame" : "black");
        return found;
    }

    // The window's pixels. Through shared memory where the server offers it:
    // a copy through the socket keeps the single-threaded server busy for
    // milliseconds, during which it draws nothing for the program watched.
    XImage* copyOf(Window w, const XWindowAttributes& a)
    {
        if (m_shm.shmaddr && size_t(a.width) * size_t(a.height) * 4 <= m_shmBytes) {
            XImage* image = XShmCreateImage(m_d, a.visual, unsigned(a.depth), ZPixmap, m_shm.shmaddr, &m_shm,
                                            unsigned(a.width), unsigned(a.height));
            if (image && size_t(image->bytes_per_line) * size_t(image->height) <= m_shmBytes
                && XShmGetImage(m_d, w, image, 0, 0, AllPlanes))
                return image;
            if (image) {
                image->data = nullptr;
                XDestroyImage(image);
            }
        }
        return XGetImage(m_d, w, 0, 0, unsigned(a.width), unsigned(a.height), AllPlanes, ZPixmap);
    }

public:
    // Sets up, before the program starts, the shared memory that copies of
    // windows up to `bytes` large go through; without it they go through
    // the socket.
    void shareCopies(size_t bytes)
    {
        if (!XShmQueryExtension(m_d))
            return;
        m_shm.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
        if (m_shm.shmid < 0)
            return;
        void* at = shmat(m_shm.shmid, nullptr, 0);
        shmctl(m_shm.shmid, IPC_RMID, nullptr); // gone once both sides let go
        if (at == reinterpret_cast<void*>(-1))
            return;
        m_shm.shmaddr = static_cast<char*>(at);
        m_shm.readOnly = False;
        if (!XShmAttach(m_d, &m_shm)) {
            shmdt(at);
            m_shm.shmaddr = nullptr;
            return;
        }
        XSync(m_d, False);
        m_shmBytes = bytes;
    }

    // Lets go of the shared memory before the display closes.
    void finish()
    {
        if (!m_shm.shmaddr)
            return;
        XShmDetach(m_d, &m_shm);
        XSync(m_d, False);
        shmdt(m_shm.shmaddr);
        m_shm.shmaddr = nullptr;
    }

    void setChild(pid_t child) { m_child = child; }
    void setStart(double started) { m_started = started; }

private:
    // Waits for the server to say something; false after `sliceMs` of quiet.
    bool waitForServer(double until, int sliceMs = 50)
    {
        if (nowMs() > until)
            fail(m_child, "timed out waiting for the window");
        int status;
        if (waitpid(m_child, &status, WNOHANG) == m_child) {
            m_child = -1;
            fail(-1, "the program ended before its window showed");
        }
        XFlush(m_d);
        pollfd p{ConnectionNumber(m_d), POLLIN, 0};
        return poll(&p, 1, sliceMs) > 0;
    }

    Display* m_d;
    pid_t m_child;
    double m_started;
    int m_damageEvent = 0;
    XShmSegmentInfo m_shm{};
    size_t m_shmBytes = 0;
};

long peakKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

void pause(int ms)
{
    usleep(useconds_t(ms) * 1000);
}

} // namespace

int main(int argc, char** argv)
{
    Size menu, game;
    int clickX = 0, clickY = 0;
    if (argc < 6 || std::strcmp(argv[4], "--") != 0 || !parsePair(argv[1], 'x', menu.w, menu.h)
        || !parsePair(argv[2], ',', clickX, clickY) || !parsePair(argv[3], 'x', game.w, game.h)) {
        std::fprintf(stderr, "usage: grax-startup-watch MENU_WxH CLICK_X,CLICK_Y GAME_WxH -- PROGRAM [ARGS...]\n");
        return 2;
    }

    Display* d = XOpenDisplay(nullptr);
    if (!d)
        fail(-1, "cannot open the display");
    int ev, er, major, minor;
    if (!XTestQueryExtension(d, &ev, &er, &major, &minor))
        fail(-1, "the X server has no XTEST extension");
    const Window root = DefaultRootWindow(d);
    XSelectInput(d, root, SubstructureNotifyMask);
    XSync(d, False);

    Watch watch(d, -1, 0);
    watch.shareCopies(size_t(std::max(menu.w * menu.h, game.w * game.h)) * 4);

    const double start = nowMs();
    watch.setStart(start);
    const pid_t child = fork();
    if (child < 0)
        fail(-1, "cannot fork");
    if (child == 0) {
        execvp(argv[5], argv + 5);
        std::perror("grax-startup-watch: exec");
        _exit(127);
    }

    watch.setChild(child);
    double menuMapped = 0, menuFrame = 0, gameMapped = 0, gameFrame = 0;
    const Window menuWindow = watch.mapped(menu, menuMapped);
    watch.firstFrame(menuWindow, menuFrame);

    // Let start-up finish and the hover picture settle before the click.
    XWindowAttributes a;
    XGetWindowAttributes(d, menuWindow, &a);
    pause(300);
    XTestFakeMotionEvent(d, -1, a.x + clickX, a.y + clickY, 0);
    XFlush(d);
    pause(150);
    XTestFakeButtonEvent(d, 1, True, 0);
    XTestFakeButtonEvent(d, 1, False, 0);
    XFlush(d);
    const double click = nowMs();

    const Window gameWindow = watch.mapped(game, gameMapped);
    watch.firstFrame(gameWindow, gameFrame);

    pause(300);
    const long peak = peakKiB(child);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    watch.finish();
    XCloseDisplay(d);

    std::printf("%.2f %.2f %.2f %.2f %ld\n", menuMapped - start, menuFrame - start, gameMapped - click,
                gameFrame - click, peak);
    return 0;
}
