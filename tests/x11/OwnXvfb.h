// An X server of a program's own: Xvfb picks a free display number itself and
// tells it (-displayfd), so parallel runs never meet; DISPLAY then names it.
#pragma once

#include <spawn.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace ownx {

// Starts Xvfb with one screen of the given size ("1920x1080") and any more
// arguments given ("-extension", "MIT-SCREEN-SAVER"); its pid, or 0 when it
// did not start.
inline pid_t Start(const std::string& size, const std::vector<std::string>& more = {}) {
    int fds[2];
    if (pipe(fds) != 0) return 0;
    const std::string fd = std::to_string(fds[1]);
    const std::string screen = size + "x24";
    // -noreset: by default the server resets whenever its last client
    // leaves, and turns away whoever connects meanwhile. Our tests connect
    // and leave all the time (each X tool, each program under test), so a
    // program would now and then find no display at all.
    std::vector<const char*> argv = {"Xvfb",         "-displayfd", fd.c_str(), "-screen", "0",
                                     screen.c_str(), "-nolisten",  "tcp",      "-noreset"};
    for (const std::string& m : more) argv.push_back(m.c_str());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 0, 0);
    pid_t pid = 0;
    const int spawned =
        posix_spawnp(&pid, "Xvfb", &actions, nullptr, const_cast<char**>(argv.data()), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    char number[16] = {};
    size_t got = 0;
    while (spawned == 0 && got < sizeof number - 1) {
        const ssize_t n = read(fds[0], number + got, sizeof number - 1 - got);
        if (n <= 0 || std::strchr(number, '\n') != nullptr) break;
        got += static_cast<size_t>(n);
    }
    close(fds[0]);
    if (spawned != 0 || number[0] < '0' || number[0] > '9') return 0;
    setenv("DISPLAY", (std::string(":") + std::to_string(std::atoi(number))).c_str(), 1);
    return pid;
}

}  // namespace ownx
