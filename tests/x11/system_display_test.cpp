// Without a display a person can see, the real program says what is missing
// in one line and ends with status 1; only a test that asks gets a driver
// that shows nothing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/sdl/SdlInternal.h"
#include "tests/x11/RealDesktop.h"

namespace {

// A display number no X server can take while we hold it: servers keep
// away from a number whose lock file names a live process, so DISPLAY=:N
// reaches nobody even while other tests start servers of their own.
class FreeDisplay {
public:
    FreeDisplay() {
        for (int n = 700 + getpid() % 200; n < 2000 && number_ < 0; ++n) {
            const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
            struct stat st;
            if (stat(socket.c_str(), &st) == 0) continue;
            const int fd = open(lock.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0444);
            if (fd < 0) continue;
            char pid[16];
            std::snprintf(pid, sizeof pid, "%10d\n", static_cast<int>(getpid()));
            const ssize_t written = write(fd, pid, 11);
            close(fd);
            if (written != 11) {
                unlink(lock.c_str());
                continue;
            }
            number_ = n;
            lock_ = lock;
        }
    }
    ~FreeDisplay() {
        if (!lock_.empty()) unlink(lock_.c_str());
    }
    std::string Name() const { return ":" + std::to_string(number_); }
    bool Held() const { return number_ >= 0; }

private:
    int number_ = -1;
    std::string lock_;
};

TEST(NoDisplay, TheGameSaysWhatIsMissingInOneLineAndEndsWithStatusOne) {
    FreeDisplay nobody;
    ASSERT_TRUE(nobody.Held());
    const std::string prefix = "ZEPHYRON: cannot open a window: ";
    struct Case {
        const char* what;
        std::vector<std::string> environment;
        std::string line;
    } cases[] = {
        {"DISPLAY unset",
         {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"},
         "no display (DISPLAY is not set)"},
        {"DISPLAY naming no server",
         {"DISPLAY=" + nobody.Name(), "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"},
         "no display server can be reached at DISPLAY=" + nobody.Name()},
        {"the offscreen driver named",
         {"DISPLAY=" + nobody.Name(), "SDL_VIDEODRIVER=offscreen"},
         "the offscreen video driver shows no window (SDL_VIDEODRIVER=offscreen)"},
        {"the dummy driver named",
         {"DISPLAY=" + nobody.Name(), "SDL_VIDEODRIVER=dummy"},
         "the dummy video driver shows no window (SDL_VIDEODRIVER=dummy)"},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.environment.push_back("ZEPHYRON_HIDDEN_VIDEO");
        c.environment.push_back("SDL_AUDIODRIVER=dummy");
        desktop::Program game({desktop::Deliverable("game-window-480")}, c.environment);
        EXPECT_EQ(game.Wait(), 1);
        EXPECT_EQ(game.Stderr(), prefix + c.line + "\n");
        std::printf("%s: ended after %.3f s\n", c.what, game.Elapsed());
    }
}

// Each check in a process of its own: the video subsystem starts once.
TEST(NoDisplay, ADriverThatShowsNothingOnlyWhenATestAsksForIt) {
    for (const char* driver : {"offscreen", "dummy"}) {
        SCOPED_TRACE(driver);
        setenv("SDL_VIDEODRIVER", driver, 1);
        unsetenv("ZEPHYRON_HIDDEN_VIDEO");
        EXPECT_EQ(desktop::InChild([] { return SdlInitVideo(); }), 0);
        setenv("ZEPHYRON_HIDDEN_VIDEO", "1", 1);
        EXPECT_EQ(desktop::InChild([driver] {
                      return SdlInitVideo() == 1 &&
                             std::string(SDL_GetCurrentVideoDriver()) == driver;
                  }),
                  1);
    }
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("ZEPHYRON_HIDDEN_VIDEO");
}

}  // namespace
