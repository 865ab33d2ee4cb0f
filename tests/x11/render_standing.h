// How the music's renderer stands against the frame thread, seen from a
// test: a hook for the renderer's blocks that makes each one costly while
// asked to and notes the niceness of the thread that rendered it, and the
// niceness of a thread found by its name. A block is judged by the thread
// that rendered it, whichever of the renderer's threads that was.
#pragma once

#include <dirent.h>
#include <gtest/gtest.h>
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
    int least;       // the least of them
    int outranking;  // blocks rendered above the frame thread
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
            counted_.outranking += niceness < frame_;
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
    // The next `n` blocks rendered (fewer at the deadline), with the frame
    // thread at niceness `frame`.
    Blocks Next(int n, int frame) {
        std::unique_lock<std::mutex> l(lock_);
        counted_ = Blocks{0, INT_MAX, 0};
        frame_ = frame;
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
    int frame_ = 0;
    Blocks counted_{};
};
inline RenderedBlocks rendered;

// The next `n` blocks rendered once a renderer made costly has fallen
// behind. Until then it may still catch up with the lead it had rendered
// ahead (16 blocks), and the level thread hands the rendering back; the
// raised thread then renders a block, as after every wake, before it hands
// it over again. 30 blocks of 10 ms spend that lead.
inline Blocks NextFallenBehind(int n, int frame) {
    rendered.Next(30, frame);
    return rendered.Next(n, frame);
}

// A renderer's course through cheap work, work too costly for its share
// (every block burning) and cheap work again, each step judged over kRun
// blocks by the niceness of the thread that rendered each.
constexpr int kRun = 60;
struct Course {
    bool rendersRaised;  // once the tune plays, a block was rendered raised
    Blocks cheap;        // the blocks from there
    bool lowered;        // once costly, a block was rendered as the frame thread stands
    Blocks costly;       // the blocks once it has fallen behind
    bool raisedAgain;    // once cheap again, a block was rendered raised
    Blocks cheapAgain;   // the blocks from there
};

// Runs the course of a tune that plays: `raised` is the raised thread's
// niceness, `frame` the frame thread's.
inline Course RunTheCourse(int raised, int frame) {
    Course c{};
    // The tune's start, the reset and its first notes, is its costliest
    // moment (0.6 ms of processor time in a release build): what is judged
    // cheap is the run of blocks once the tune plays and the raised thread
    // renders.
    rendered.Next(kRun, frame);
    c.rendersRaised = rendered.AwaitOne([raised](int nice) { return nice == raised; });
    c.cheap = rendered.Next(kRun, frame);
    burning = true;
    c.lowered = rendered.AwaitOne([frame](int nice) { return nice >= frame; });
    c.costly = NextFallenBehind(kRun, frame);
    burning = false;
    c.raisedAgain = rendered.AwaitOne([raised](int nice) { return nice == raised; });
    c.cheapAgain = rendered.Next(kRun, frame);
    return c;
}

// A cheap run is rendered raised but for moments. One block past its share
// is enough for the renderer to hand over until the level thread has caught
// up, as it should, and on a busy machine a block that costs 0.16 ms on
// average may cost 3.5 ms of the 2.9 allowed for its 5.8 ms of audio (seen
// in a release build, on the first block after a wake or a hand-back; under
// the sanitizers such blocks are common). A renderer that handed over at
// every wake would render raised one block in each wake's four or so.
constexpr int kRaisedWhileCheap = kRun * 3 / 4;

// The renderer outranks the frame thread only while its work costs less than
// the audio it renders: raised while cheap, as the frame thread stands for as
// long as it is costly, and raised again once it is cheap again.
inline void ExpectTheCourse(const Course& c, int raised, int frame) {
    EXPECT_TRUE(c.rendersRaised) << "never rendered raised once the tune played";
    EXPECT_EQ(c.cheap.count, kRun) << "the renderer stopped";
    EXPECT_EQ(c.cheap.least, raised) << "never rendered raised while its work was cheap";
    EXPECT_GE(c.cheap.outranking, kRaisedWhileCheap)
        << "rendered as the frame thread while its work was cheap: " << c.cheap.outranking << " of "
        << kRun << " blocks raised";
    EXPECT_TRUE(c.lowered) << "it still outranks the frame thread while costly";
    EXPECT_EQ(c.costly.count, kRun) << "the renderer stopped";
    EXPECT_GE(c.costly.least, frame) << "it outranked the frame thread while costly";
    EXPECT_TRUE(c.raisedAgain) << "never rendered raised again";
    EXPECT_EQ(c.cheapAgain.count, kRun) << "the renderer stopped";
    EXPECT_EQ(c.cheapAgain.least, raised) << "it fell back to the frame thread's standing";
    EXPECT_GE(c.cheapAgain.outranking, kRaisedWhileCheap)
        << "rendered as the frame thread once cheap again: " << c.cheapAgain.outranking << " of "
        << kRun << " blocks raised";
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
