// An X server of a test case's own, optionally with a window manager on it,
// and the test's own connection to it; DISPLAY names it meanwhile.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>

#include "tests/x11/OwnXvfb.h"
#include "tests/x11/RealDesktop.h"

// X's headers define None and friends as macros: they come after the rest.
#include <X11/Xlib.h>

namespace ownx {

// Each has a server of its own: a window manager starts once per server.
class Desktop {
public:
    Desktop(const std::string& size, bool windowManager) {
        xvfb_ = ownx::Start(size);
        x_ = xvfb_ != 0 ? XOpenDisplay(nullptr) : nullptr;
        if (x_ == nullptr || !windowManager) return;
        // Openbox: it iconifies on request (WM_CHANGE_STATE) and keeps the
        // desktop conventions (fullscreen through _NET_WM_STATE), and it is
        // up within a fraction of a second.
        const char* argv[] = {"openbox", "--sm-disable", nullptr};
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&wm_, "openbox", &quiet, nullptr, const_cast<char**>(argv), environ) != 0)
            wm_ = 0;
        posix_spawn_file_actions_destroy(&quiet);
        if (wm_ != 0 && !FramesWindows()) {
            kill(wm_, SIGTERM);
            waitpid(wm_, nullptr, 0);
            wm_ = 0;
        }
    }
    ~Desktop() {
        if (x_ != nullptr) XCloseDisplay(x_);
        for (pid_t p : {wm_, xvfb_}) {
            if (p == 0) continue;
            kill(p, SIGTERM);
            waitpid(p, nullptr, 0);
        }
    }
    bool Up(bool windowManager) const { return x_ != nullptr && (wm_ != 0) == windowManager; }
    Display* X() const { return x_; }

private:
    // A window manager that has started may still miss a window mapped
    // meanwhile, and SDL waits for its window to be mapped without end: a
    // window of ours is mapped (again, until it is heard) until the manager
    // has framed it.
    bool FramesWindows() {
        const Window root = DefaultRootWindow(x_);
        const Window probe = XCreateSimpleWindow(x_, root, 0, 0, 10, 10, 0, 0, 0);
        const bool framed = desktop::WaitUntil(60, [&] {
            XMapWindow(x_, probe);
            XSync(x_, False);
            Window top = 0, parent = 0, *children = nullptr;
            unsigned count = 0;
            XQueryTree(x_, probe, &top, &parent, &children, &count);
            if (children != nullptr) XFree(children);
            return parent != root;
        });
        XDestroyWindow(x_, probe);
        XSync(x_, False);
        return framed;
    }
    pid_t xvfb_ = 0, wm_ = 0;
    Display* x_ = nullptr;
};

}  // namespace ownx
