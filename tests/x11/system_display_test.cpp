// Without a display a person can see, the real program says what is missing
// in one line and ends with status 1; only a test that asks gets a driver
// that shows nothing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>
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

// Our lines among what a program said on stderr (a library may say more).
std::vector<std::string> OurLines(const std::string& said) {
    std::vector<std::string> ours;
    std::istringstream lines(said);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("ZEPHYRON: ", 0) == 0) ours.push_back(line);
    }
    return ours;
}

// While a display server is up, a window that cannot be opened for another
// reason says that reason, never that no server can be reached: a driver
// named that will not start, in SDL's words; a table of open files too full
// to reach the server, in the system's.
TEST(NoDisplay, TheLineNamesTheRealCauseWhileTheServerIsUp) {
    ASSERT_TRUE(desktop::XServer::Running()) << "Xvfb did not start";
    const std::string prefix = "ZEPHYRON: cannot open a window: ";
    const std::string game = desktop::Deliverable("game-window-480");
    struct Case {
        const char* what;
        std::vector<std::string> environment;  // "NAME=value" sets, "NAME" alone removes
        int files;                             // the most files it may have open; 0 no limit
        std::string begins;                    // what our one line begins with, past the prefix
        bool whole;                            // and that is the whole line
    } cases[] = {
        {"a driver SDL does not have",
         {"SDL_VIDEODRIVER=nonsense"},
         0,
         "SDL_VIDEODRIVER=nonsense: ",
         false},
        {"the wayland driver without a compositor",
         {"SDL_VIDEODRIVER=wayland", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"},
         0,
         "SDL_VIDEODRIVER=wayland: ",
         false},
        {"four open files at most, the instance lock taking the last",
         {"SDL_VIDEODRIVER"},
         4,
         "too many files are open to reach the display server (ulimit -n 4): " +
             std::string(std::strerror(EMFILE)),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        desktop::Program program([&game, &c] {
            for (const std::string& e : c.environment) {
                const size_t eq = e.find('=');
                if (eq == std::string::npos) {
                    unsetenv(e.c_str());
                } else {
                    setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
                }
            }
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            if (c.files > 0) {
                // Nothing open beyond the three standard files.
                for (int fd = 3; fd < 1024; ++fd) close(fd);
                const rlimit files{static_cast<rlim_t>(c.files), static_cast<rlim_t>(c.files)};
                if (setrlimit(RLIMIT_NOFILE, &files) != 0) return 126;
            }
            execl(game.c_str(), game.c_str(), static_cast<char*>(nullptr));
            return 127;
        });
        EXPECT_EQ(program.Wait(), 1);
        const std::vector<std::string> ours = OurLines(program.Stderr());
        ASSERT_EQ(ours.size(), 1u) << program.Stderr();
        EXPECT_EQ(ours[0].rfind(prefix + c.begins, 0), 0u) << ours[0];
        if (c.whole) {
            EXPECT_EQ(ours[0], prefix + c.begins);
        } else {
            EXPECT_GT(ours[0].size(), (prefix + c.begins).size()) << "no reason given";
        }
        EXPECT_EQ(ours[0].find("display server can be reached"), std::string::npos);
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

::testing::Environment* const xServer =
    ::testing::AddGlobalTestEnvironment(new desktop::XServer(1024, 768));

}  // namespace
