// SDL's video subsystem and the one window's handle, shared by the SDL modules.
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/sdl/SdlInternal.h"
#include "platform/sdl/SdlWindowState.h"
#include "platform/sdl/SdlX11.h"

SDL_Window* sdlMainWindow = nullptr;

namespace {

char videoFailure[256] = "";

// Drivers that draw where nobody can see. SDL falls back to one of them when
// no display answers, and a game nobody can see would run for ever.
bool ShowsNothing(const char* driver) {
    return driver != nullptr &&
           (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
            std::strcmp(driver, "evdev") == 0);
}

// Only a test that sets this asks for a driver that shows nothing.
bool HiddenVideoAsked() {
    const char* v = std::getenv("ZEPHYRON_HIDDEN_VIDEO");
    return v != nullptr && std::strcmp(v, "1") == 0;
}

bool Set(const char* variable) {
    const char* v = std::getenv(variable);
    return v != nullptr && v[0] != '\0';
}

// Whether a driver may serve the game. Wayland is passed over where its
// library could not look for a compositor at all: it would only print a
// complaint of its own.
bool Worth(const char* driver) {
    if (driver == nullptr) return false;
    if (ShowsNothing(driver)) return HiddenVideoAsked();
    if (std::strcmp(driver, "wayland") == 0) {
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        return Set("XDG_RUNTIME_DIR") || (wayland != nullptr && wayland[0] == '/');
    }
    return true;
}

// The game takes keys, never text: an input method opened for the user's
// locale would first read that locale's table of compose sequences, some
// thousands of lines for UTF-8, a tenth of the game's start-up. SDL opens it
// in the locale the environment names, so for that moment LC_ALL names the
// plain one; nothing else reads the environment while the game starts.
int InitVideoSubsystem() {
    const char* was = std::getenv("LC_ALL");
    char kept[128] = "";
    const bool had = was != nullptr;
    if (had && std::strlen(was) >= sizeof kept) return SDL_InitSubSystem(SDL_INIT_VIDEO);
    if (had) std::strcpy(kept, was);
    setenv("LC_ALL", "C", 1);
    const int result = SDL_InitSubSystem(SDL_INIT_VIDEO);
    if (had) {
        setenv("LC_ALL", kept, 1);
    } else {
        unsetenv("LC_ALL");
    }
    return result;
}

// The errno that says the process may open no more files (EMFILE, or
// ENFILE for the whole system), 0 while it still can. Reaching a display
// server takes a socket and a pipe at once: a table without room for two
// more ends the attempt before the server is even asked.
int NoFilesLeft() {
    int fds[2] = {-1, -1};
    int why = 0;
    for (int& fd : fds) {
        fd = open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (fd < 0 && (errno == EMFILE || errno == ENFILE)) why = errno;
    }
    for (int fd : fds) {
        if (fd >= 0) close(fd);
    }
    return why;
}

// Says, as a user can act on it, why no window can be shown: SDL's own
// words for a driver that was named and would not start.
void NoteFailure(const char* driver, const char* asked = nullptr) {
    const char* sdl = SDL_GetError();
    rlimit files{};
    if (driver != nullptr && ShowsNothing(driver)) {
        std::snprintf(videoFailure, sizeof videoFailure,
                      "the %s video driver shows no window (SDL_VIDEODRIVER=%s)", driver,
                      std::getenv("SDL_VIDEODRIVER"));
    } else if (const int why = NoFilesLeft()) {
        if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur != RLIM_INFINITY) {
            std::snprintf(videoFailure, sizeof videoFailure,
                          "too many files are open to reach the display server (ulimit -n %llu): "
                          "%s",
                          static_cast<unsigned long long>(files.rlim_cur), std::strerror(why));
        } else {
            std::snprintf(videoFailure, sizeof videoFailure,
                          "too many files are open to reach the display server: %s",
                          std::strerror(why));
        }
    } else if (asked != nullptr && std::strcmp(asked, "x11") != 0) {
        // Only the X driver's failure is the display server's: any other
        // driver named says its own reason.
        std::snprintf(videoFailure, sizeof videoFailure, "SDL_VIDEODRIVER=%s: %s", asked,
                      sdl != nullptr && sdl[0] != '\0' ? sdl : "it cannot start");
    } else if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) {
        std::snprintf(videoFailure, sizeof videoFailure, "no display (DISPLAY is not set)");
    } else if (Set("DISPLAY")) {
        std::snprintf(videoFailure, sizeof videoFailure,
                      "no display server can be reached at DISPLAY=%s", std::getenv("DISPLAY"));
    } else {
        std::snprintf(videoFailure, sizeof videoFailure,
                      "no display server can be reached at WAYLAND_DISPLAY=%s",
                      std::getenv("WAYLAND_DISPLAY"));
    }
}

// Starts the video subsystem on the driver asked for or the first that
// serves; whether one does.
bool StartVideo() {
    // The screen saver is ours to allow or block as the window gains and
    // loses activation; SDL would block it for the whole run.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // A double click counts within two pixels of the first click, the
    // desktop's 4 x 4 area, not SDL's 32 pixels.
    SDL_SetHint(SDL_HINT_MOUSE_DOUBLE_CLICK_RADIUS, "2");
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (asked != nullptr && asked[0] != '\0') {
        // Whoever named the driver gets it, as SDL takes it, unless it shows nothing.
        if (InitVideoSubsystem() != 0) {
            NoteFailure(nullptr, asked);
            return false;
        }
        const char* driver = SDL_GetCurrentVideoDriver();
        if (!Worth(driver)) {
            NoteFailure(driver);
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return false;
        }
        return true;
    }
    // SDL's own search would end on a driver that shows nothing; we walk its
    // list ourselves and leave those out.
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const char* driver = SDL_GetVideoDriver(i);
        if (!Worth(driver)) continue;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
        if (InitVideoSubsystem() == 0) return true;
    }
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    NoteFailure(nullptr);
    return false;
}

}  // namespace

SDL_Window* SdlMainWindow() { return sdlMainWindow; }

int SdlInitVideo() {
    static int state = 0;  // 0 not tried, 1 running, -1 failed
    if (state != 0) return state == 1;
    state = -1;
    if (!StartVideo()) return 0;
    state = 1;
    // Where SDL's X connection first exists, before any window of ours.
    SdlX11GuardWindow();
    return 1;
}

const char* SdlVideoFailure() { return videoFailure; }

// Leak reports of sanitizer builds leave out what the desktop bus, X and
// font libraries keep for the life of the process; the game cannot free it.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\nleak:libX11.so\nleak:libfontconfig.so\n";
}
