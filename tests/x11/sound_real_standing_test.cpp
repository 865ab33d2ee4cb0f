// The music's renderer on a desktop, where the user may not raise a thread
// himself: SDL asks the system's helper, which raises the renderer from
// outside. Such a thread may lower itself but never rise again, so after a
// moment too costly to render the renderer must still render raised once
// its work is back within its share. Here a child runs as nobody, allowed no
// raise at all (RLIMIT_NICE 0), and this process, as root, raises its
// renderer from outside when it asks, as the helper does.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/elSound.h"
#include "platform/pfAudio.h"
#include "platform/sdl/SdlMusicInternal.h"
#include "tests/sound_files.h"
#include "tests/x11/disk_audio.h"
#include "tests/x11/render_standing.h"

using namespace soundfiles;
using namespace diskaudio;
using namespace standing;

namespace {

constexpr int kRaisedNice = -15;  // what the helper gives

// What the child saw, step by step.
struct Report {
    const char* failed;  // the first step that went wrong, null when none
    int frame;           // its frame thread's niceness
    int mayRise;         // a thread of it could raise itself
    Course course;       // its renderer's, raised from outside
    int renderer;        // the niceness of the raised thread and the level one at the end
    int level;
};

// The child's ends of the pipes to the parent: it asks to be raised on one
// ('R', answered with a byte on the other) and reports on it ('D', then the
// report).
int toParent = -1, fromParent = -1;

void AskToBeRaised() {
    char answer = 0;
    if (write(toParent, "R", 1) != 1 || read(fromParent, &answer, 1) != 1) return;
}

class RaisedFromOutside : public DiskAudioTest {
protected:
    void SetUp() override {}  // the child opens the device, not this process
    void TearDown() override {}

    // In the child, still root: drops to nobody with no raise allowed, opens
    // the device, plays a looping tune and judges its blocks.
    Report Child(uid_t uid, gid_t gid) {
        Report r{};
        const std::string own =
            std::string(ZEPHYRON_BIN_DIR) + "/audio-" + std::to_string(getpid());
        const rlimit noRaise{0, 0};
        if (mkdir(own.c_str(), 0755) != 0 || chown(own.c_str(), uid, gid) != 0) {
            r.failed = "its folder";
        } else if (setrlimit(RLIMIT_NICE, &noRaise) != 0 || setgroups(0, nullptr) != 0 ||
                   setgid(gid) != 0 || setuid(uid) != 0) {
            r.failed = "dropping to nobody";
        }
        if (r.failed != nullptr) return r;
        r.frame = NicenessOfThread(OwnThread());
        r.mayRise = MayRise(r.frame);
        musicTestHooks.raising = AskToBeRaised;
        musicTestHooks.rendering = NoteTheBlock;
        DiskAudioTest::SetUp();
        if (!pfAudio::IsOpen()) {
            r.failed = "opening the device";
            return r;
        }
        elSound::PlayMidi(Put("SHORT.MID", ShortTune()).c_str(), 1);
        if (!rendered.AwaitOne([](int) { return true; })) {
            r.failed = "rendering";
            return r;
        }
        r.course = RunTheCourse(kRaisedNice, r.frame);
        r.renderer = NicenessOf("music-render");
        r.level = NicenessOf("music-level");
        DiskAudioTest::TearDown();
        return r;
    }
};

bool ReadAll(int fd, void* to, size_t size) {
    auto* bytes = static_cast<char*>(to);
    while (size > 0) {
        const ssize_t got = read(fd, bytes, size);
        if (got <= 0) return false;
        bytes += got;
        size -= size_t(got);
    }
    return true;
}

TEST_F(RaisedFromOutside, ARendererRaisedFromOutsideStandsRaisedAgainOnceItsWorkIsCheap) {
    if (geteuid() != 0 || !MayRise(NicenessOfThread(OwnThread())))
        GTEST_SKIP() << "needs root, allowed to raise a thread: to run a child as nobody and "
                        "raise its renderer from outside";
    const passwd* nobody = getpwnam("nobody");
    if (nobody == nullptr) GTEST_SKIP() << "no user nobody to run the child as";
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    int up[2], down[2];
    ASSERT_EQ(pipe(up), 0);
    ASSERT_EQ(pipe(down), 0);
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(up[0]);
        close(down[1]);
        toParent = up[1];
        fromParent = down[0];
        const Report r = Child(uid, gid);
        const bool told = write(toParent, "D", 1) == 1 && write(toParent, &r, sizeof r) == sizeof r;
        std::fflush(nullptr);
        _exit(told ? 0 : 1);
    }
    close(up[1]);
    close(down[0]);
    // As the helper: raises the child's renderer, found by its name, when it
    // asks; then takes its report.
    int asked = 0, raisedTo = INT_MIN;
    Report r{};
    bool reported = false;
    const auto until = std::chrono::steady_clock::now() + 4 * kDeadline;
    for (;;) {
        pollfd p{up[0], POLLIN, 0};
        if (poll(&p, 1, 100) == 0) {
            if (std::chrono::steady_clock::now() < until) continue;
            kill(child, SIGKILL);
            break;
        }
        char tag = 0;
        if (read(up[0], &tag, 1) != 1) break;
        if (tag == 'R') {
            ++asked;
            const pid_t renderer = ThreadNamed("music-render", child);
            if (renderer != 0 && setpriority(PRIO_PROCESS, id_t(renderer), kRaisedNice) == 0)
                raisedTo = NicenessOfThread(renderer);
            if (write(down[1], "1", 1) != 1) break;
        } else if (tag == 'D') {
            reported = ReadAll(up[0], &r, sizeof r);
        }
    }
    int status = 0;
    waitpid(child, &status, 0);
    close(up[0]);
    close(down[1]);
    std::filesystem::remove_all(std::string(ZEPHYRON_BIN_DIR) + "/audio-" + std::to_string(child));
    ASSERT_TRUE(reported) << "the child reported nothing (wait status " << status << ")";
    ASSERT_EQ(r.failed, nullptr) << "the child failed at " << r.failed;
    ASSERT_FALSE(r.mayRise) << "the child may raise itself: nothing to show";
    ASSERT_EQ(asked, 1) << "the renderer asked to be raised " << asked << " times";
    ASSERT_EQ(raisedTo, kRaisedNice) << "the renderer was not raised from outside";
    RecordProperty("frame_thread", r.frame);
    ASSERT_LT(kRaisedNice, r.frame);
    ExpectTheCourse(r.course, kRaisedNice, r.frame);
    EXPECT_EQ(r.renderer, kRaisedNice);
    EXPECT_EQ(r.level, r.frame);
}

}  // namespace
