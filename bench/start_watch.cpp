// Times a program's start as an X client sees it, from outside the program:
//   start_watch <program> [arguments...]
// starts the program and prints the ms from its start to its window mapped
// and to its first frame (the first drawing into that window, as the X
// server's damage extension reports it), then the moment it was started
// (CLOCK_REALTIME, seconds, to line a trace up with), and ends it. Watched
// from outside, the real program is timed as a player starts it, loading
// included, and a bare Qt window the same way.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <set>

extern char** environ;

namespace {

double msSince(const timespec& t0) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (now.tv_sec - t0.tv_sec) * 1e3 + (now.tv_nsec - t0.tv_nsec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: start_watch <program> [arguments...]\n", stderr);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fputs("start_watch: cannot open the display\n", stderr);
        return 1;
    }
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fputs("start_watch: the X server has no damage extension\n", stderr);
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    // A group of its own, so that a program started through another (a
    // tracer) ends with it.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    timespec t0{}, wall{};
    clock_gettime(CLOCK_MONOTONIC, &t0);
    clock_gettime(CLOCK_REALTIME, &wall);
    pid_t child = 0;
    if (posix_spawnp(&child, argv[1], nullptr, &attributes, argv + 1, environ) != 0) {
        std::perror("start_watch: cannot start the program");
        return 1;
    }

    // Every new top-level window is watched for drawing from its creation, so
    // that no drawing slips by between its mapping and the watch.
    std::set<Window> created;
    Window shown = 0;
    double mapped = -1, frame = -1;
    bool ended = false;
    const int fd = ConnectionNumber(display);
    while (frame < 0 && !ended && msSince(t0) < 20000) {
        if (!XPending(display)) {
            pollfd p{fd, POLLIN, 0};
            poll(&p, 1, 100);
            int status = 0;
            ended = waitpid(child, &status, WNOHANG) == child;
            continue;
        }
        XEvent e;
        XNextEvent(display, &e);
        if (e.type == CreateNotify && !e.xcreatewindow.override_redirect) {
            created.insert(e.xcreatewindow.window);
            XDamageCreate(display, e.xcreatewindow.window, XDamageReportNonEmpty);
        } else if (e.type == MapNotify && !shown && created.count(e.xmap.window)) {
            shown = e.xmap.window;
            mapped = msSince(t0);
        } else if (e.type == damageEvent + XDamageNotify) {
            const auto& d = reinterpret_cast<const XDamageNotifyEvent&>(e);
            if (shown && d.drawable == shown) frame = msSince(t0);
        }
    }
    if (!ended) {
        kill(-child, SIGTERM);
        int status = 0;
        waitpid(child, &status, 0);
    }
    if (frame < 0) {
        std::fputs(ended ? "start_watch: the program ended before its first frame\n"
                         : "start_watch: no first frame within 20 s\n",
                   stderr);
        return 1;
    }
    std::printf("%.2f %.2f %.6f\n", mapped, frame, wall.tv_sec + wall.tv_nsec / 1e9);
    return 0;
}
