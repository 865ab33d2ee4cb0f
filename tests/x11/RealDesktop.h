// What the real-window tests share: an X server of their own, the X tools
// they look through, and programs run as a user would start them.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "config/BuildConfig.h"
#include "engine/elDraw.h"
#include "engine/elDrawInternal.h"
#include "platform/pfWindow.h"
#include "tests/x11/OwnXvfb.h"

namespace desktop {

// An Xvfb of the test program's own for all its tests (see OwnXvfb.h).
class XServer : public ::testing::Environment {
public:
    XServer(int width, int height, std::vector<std::string> more = {})
        : width_(width), height_(height), more_(std::move(more)) {}
    void SetUp() override {
        pid_ = ownx::Start(std::to_string(width_) + "x" + std::to_string(height_), more_);
        if (pid_ != 0) display_ = std::getenv("DISPLAY");
    }
    void TearDown() override {
        if (pid_ != 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    static const std::string& Display() { return display_; }
    static bool Running() { return pid_ != 0 && !display_.empty(); }

private:
    int width_, height_;
    std::vector<std::string> more_;
    static inline pid_t pid_ = 0;
    static inline std::string display_;
};

inline double Seconds() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Checks every `pollSeconds` until `done` holds or the deadline passes;
// whether it held. The last check comes after the deadline has passed.
template <typename Done>
bool WaitUntil(double seconds, Done done, double pollSeconds = 0.02) {
    const useconds_t pause = static_cast<useconds_t>(pollSeconds * 1e6);
    for (const double end = Seconds() + seconds;; usleep(pause)) {
        if (done()) return true;
        if (Seconds() > end) return false;
    }
}

// The first line a shell command prints (on our display), without its end.
inline std::string FirstLine(const std::string& command) {
    FILE* p = popen(command.c_str(), "r");
    if (p == nullptr) return "";
    char line[512] = "";
    if (std::fgets(line, sizeof line, p) == nullptr) line[0] = '\0';
    pclose(p);
    line[std::strcspn(line, "\n")] = '\0';
    return line;
}

// The shown windows of a process, with the given name when one is given.
inline std::vector<std::string> WindowsOf(pid_t pid, const std::string& name = "") {
    std::vector<std::string> ids;
    FILE* p = popen(
        ("xdotool search --onlyvisible --pid " + std::to_string(pid) + " 2>/dev/null").c_str(),
        "r");
    if (p == nullptr) return ids;
    char line[64];
    while (std::fgets(line, sizeof line, p) != nullptr) {
        line[std::strcspn(line, "\n")] = '\0';
        if (name.empty() || FirstLine(std::string("xdotool getwindowname ") + line) == name)
            ids.push_back(line);
    }
    pclose(p);
    return ids;
}

// Waits for a shown window of the process; its id, or "" after the deadline.
inline std::string WaitForWindowOf(pid_t pid, const std::string& name = "",
                                   double deadlineSeconds = 60) {
    std::string id;
    WaitUntil(
        deadlineSeconds,
        [&] {
            const std::vector<std::string> ids = WindowsOf(pid, name);
            if (!ids.empty()) id = ids.front();
            return !ids.empty();
        },
        0.1);
    return id;
}

// The whole screen as the X server shows it, XRGB a pixel; empty on failure.
inline std::vector<uint32_t> ScreenShot(int width, int height) {
    char file[] = "/tmp/zephyron-shot-XXXXXX";
    const int fd = mkstemp(file);
    if (fd < 0) return {};
    close(fd);
    const std::string cmd = "/usr/bin/import -window root -depth 8 rgb:" + std::string(file);
    std::vector<uint32_t> out;
    if (std::system(cmd.c_str()) == 0) {
        std::vector<uint8_t> bytes(static_cast<size_t>(width) * height * 3);
        FILE* f = std::fopen(file, "rb");
        const size_t got = f != nullptr ? std::fread(bytes.data(), 1, bytes.size(), f) : 0;
        if (f != nullptr) std::fclose(f);
        if (got == bytes.size()) {
            out.resize(static_cast<size_t>(width) * height);
            for (size_t i = 0; i < out.size(); ++i)
                out[i] = (uint32_t{bytes[i * 3]} << 16) | (uint32_t{bytes[i * 3 + 1]} << 8) |
                         bytes[i * 3 + 2];
        }
    }
    unlink(file);
    return out;
}

// A program started as a user would: its own environment changes
// ("NAME=value" sets, "NAME" alone removes), stderr kept in a file. Or a
// piece of this test run in a process of its own, as a program would be.
class Program {
public:
    Program(const std::vector<std::string>& argv, const std::vector<std::string>& environment)
        : Program([&argv, &environment] {
              // Sanitizer builds keep their own summary out of what the program says.
              const char* lsan = std::getenv("LSAN_OPTIONS");
              const std::string quiet =
                  (lsan != nullptr ? std::string(lsan) + ":" : std::string()) +
                  "print_suppressions=0";
              setenv("LSAN_OPTIONS", quiet.c_str(), 1);
              for (const std::string& e : environment) {
                  const size_t eq = e.find('=');
                  if (eq == std::string::npos) {
                      unsetenv(e.c_str());
                  } else {
                      setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
                  }
              }
              std::vector<char*> args;
              for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
              args.push_back(nullptr);
              execv(args[0], args.data());
              return 127;
          }) {}
    explicit Program(const std::function<int()>& body) {
        char file[] = "/tmp/zephyron-stderr-XXXXXX";
        const int err = mkstemp(file);
        errFile_ = file;
        pid_ = fork();
        if (pid_ == 0) {
            if (err >= 0) dup2(err, STDERR_FILENO);
            _exit(body());
        }
        if (err >= 0) close(err);
        started_ = Seconds();
    }
    ~Program() {
        if (pid_ > 0 && !ended_) {
            kill(pid_, SIGCONT);
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        unlink(errFile_.c_str());
    }
    pid_t Pid() const { return pid_; }
    // Waits for the end; the exit status, or -1 when it had to be killed
    // at the deadline (counted from its start) or died of a signal.
    int Wait(double deadlineSeconds = 60) {
        while (!ended_) {
            if (Reaped(WNOHANG)) break;
            if (Seconds() > started_ + deadlineSeconds) {
                kill(pid_, SIGCONT);
                kill(pid_, SIGKILL);
                Reaped(0);
                status_ = -1;
                break;
            }
            usleep(5000);
        }
        return status_;
    }
    bool Running() { return !ended_ && !Reaped(WNOHANG); }
    // From start to end, once it has ended.
    double Elapsed() const { return seconds_; }
    std::string Stderr() const {
        std::string text;
        FILE* f = std::fopen(errFile_.c_str(), "rb");
        if (f == nullptr) return text;
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
        std::fclose(f);
        return text;
    }

private:
    bool Reaped(int options) {
        int status = 0;
        const pid_t done = waitpid(pid_, &status, options);
        if (done != pid_ && done >= 0) return false;
        ended_ = true;
        seconds_ = Seconds() - started_;
        status_ = done == pid_ && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return true;
    }

    pid_t pid_ = -1;
    bool ended_ = false;
    int status_ = -1;
    double started_ = 0, seconds_ = -1;
    std::string errFile_;
};

// Runs body in a child process and returns its exit status (100 when it
// died): for what happens once per process, such as starting SDL's video.
template <typename Body>
int InChild(Body body) {
    const pid_t pid = fork();
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

inline std::string Deliverable(const char* name) {
    return std::string(ZEPHYRON_BIN_DIR) + "/" + name;
}

// A shown window of the deliverable's layout with the engine's screen set up
// in it, as start-up makes them; the window's id, 0 when either fails.
inline int32_t OpenGameScreen(const char* config, const char* title) {
    activeConfig = FindBuildConfig(config);
    ScreenLayout = ScreenLayoutRecord{};
    ScreenLayout.fullscreen = activeConfig->fullscreen;
    if (!activeConfig->fullscreen) {
        ScreenLayout.screenWidth = activeConfig->width;
        ScreenLayout.screenHeight = activeConfig->height;
    }
    const int32_t window = pfWindow::Create(title, activeConfig->fullscreen, activeConfig->width,
                                            activeConfig->height);
    if (window == 0) return 0;
    pfWindow::Show(window);
    if (elDraw::Screen(activeConfig->width, activeConfig->height, activeConfig->paced ? 2 : 1) !=
        1) {
        pfWindow::Destroy(window);
        return 0;
    }
    return window;
}

// Closes what OpenGameScreen opened, as the game's shutdown does: the fonts
// (waiting for the face InitFonts began to open in the background, so that
// no thread outlives the screen), the surfaces, then the window, if any.
inline void CloseGameScreen(int32_t window) {
    elDraw::FreeFontBuffer();
    elDraw::Release();
    if (window != 0) pfWindow::Destroy(window);
}

}  // namespace desktop
