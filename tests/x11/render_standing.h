// How the music's renderer stands against the frame thread, seen from a
// test: a hook for the renderer's blocks that makes each one costly while
// asked to and notes the niceness of the thread that rendered it, and the
// niceness of a thread found by its name. A block is judged by the thread
// that rendered it, whichever of the renderer's threads that was.
#pragma once

#include <dirent.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "tests/x11/disk_audio.h"

namespace standing {

inline int64_t ThreadCpuNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return int64_t{t.tv_sec} * 1000000000 + t.tv_nsec;
}

inline pid_t OwnThread() { return static_cast<pid_t>(syscall(SYS_gettid)); }

// A thread's niceness, INT_MIN when there is no such thread.
inline int NicenessOfThread(pid_t thread) {
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(thread));
    return errno == 0 ? nice : INT_MIN;
}

// The thread of that name in process `pid` (this one when 0); 0 when none.
inline pid_t ThreadNamed(const char* name, pid_t pid = 0) {
    const std::string tasks =
        "/proc/" + (pid == 0 ? std::string("self") : std::to_string(pid)) + "/task";
    pid_t found = 0;
    if (DIR* dir = opendir(tasks.c_str())) {
        while (dirent* t = readdir(dir)) {
            std::string comm;
            std::getline(std::ifstream(tasks + "/" + t->d_name + "/comm"), comm);
            if (comm == name) found = static_cast<pid_t>(std::atoi(t->d_name));
        }
        closedir(dir);
    }
    return found;
}

inline int NicenessOf(const char* name, pid_t pid = 0) {
    const pid_t thread = ThreadNamed(name, pid);
    return thread != 0 ? NicenessOfThread(thread) : INT_MIN;
}

// Whether a thread of this process may raise itself above `niceness`.
inline bool MayRise(int niceness) {
    bool rose = false;
    std::thread([&] { rose = setpriority(PRIO_PROCESS, OwnThread(), niceness - 1) == 0; }).join();
    return rose;
}

// While set, every block costs the renderer 10 ms of its own processor time,
// more than the 5.8 ms of audio it holds, however busy the machine.
inline std::atomic<bool> burning{false};

// The nicenesses blocks were rendered at.
struct Blocks {
    int count;
    int least;
    int most;
};

class RenderedBlocks {
public:
    void Note(int niceness) {
        std::lock_guard<std::mutex> l(lock_);
        if (wanted_ && wanted_(niceness)) found_ = true;
        if (counting_ > 0) {
            --counting_;
            ++counted_.count;
            counted_.least = std::min(counted_.least, niceness);
            counted_.most = std::max(counted_.most, niceness);
        }
        changed_.notify_all();
    }
    // Waits for a block rendered at a niceness `ok` takes; false at the
    // deadline.
    bool AwaitOne(const std::function<bool(int)>& ok) {
        std::unique_lock<std::mutex> l(lock_);
        wanted_ = ok;
        found_ = false;
        const bool found = changed_.wait_for(l, diskaudio::kDeadline, [&] { return found_; });
        wanted_ = nullptr;
        return found;
    }
    // The next `n` blocks rendered (fewer at the deadline).
    Blocks Next(int n) {
        std::unique_lock<std::mutex> l(lock_);
        counted_ = Blocks{0, INT_MAX, INT_MIN};
        counting_ = n;
        changed_.wait_for(l, diskaudio::kDeadline, [&] { return counting_ == 0; });
        counting_ = 0;
        return counted_;
    }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    std::function<bool(int)> wanted_;
    bool found_ = false;
    int counting_ = 0;
    Blocks counted_{};
};
inline RenderedBlocks rendered;

// The next `n` blocks rendered once a renderer made costly has fallen
// behind. Until then it may still catch up with the lead it had rendered
// ahead (16 blocks), and the level thread hands the rendering back; the
// raised thread then renders a block, as after every wake, before it hands
// it over again. 30 blocks of 10 ms spend that lead.
inline Blocks NextFallenBehind(int n) {
    rendered.Next(30);
    return rendered.Next(n);
}

// The hook the renderer calls before each block.
inline void NoteTheBlock() {
    if (burning) {
        const int64_t until = ThreadCpuNs() + 10000000;
        while (ThreadCpuNs() < until) {
        }
    }
    rendered.Note(NicenessOfThread(OwnThread()));
}

}  // namespace standing
