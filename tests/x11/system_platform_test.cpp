// The real backend's single-instance lock and error box, without a display.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/pfDialog.h"
#include "platform/pfInstance.h"
#include "platform/sdl/SdlInternal.h"
#include "tests/x11/RealDesktop.h"

namespace {

// The pid in the name keeps concurrent test runs from sharing one lock.
std::string UniqueName(const char* what) {
    return std::string("zephyron-test:") + what + ":" + std::to_string(getpid());
}

using desktop::InChild;

// Adding 10 to the child's Acquire result makes 10 mean turned away (0) and 11 mean acquired (1),
// distinct from other exit statuses.
TEST(InstanceLock, SecondCopyKnocksAndIsTurnedAway) {
    std::string name = UniqueName("knock");
    ASSERT_EQ(pfInstance::Acquire(name.c_str()), 1);
    EXPECT_EQ(SdlInstanceKnocked(), 0);
    EXPECT_EQ(InChild([&] { return pfInstance::Acquire(name.c_str()) + 10; }), 10);
    EXPECT_EQ(SdlInstanceKnocked(), 1);
    // A knock is reported once: the next call gives 0 again.
    EXPECT_EQ(SdlInstanceKnocked(), 0) << "one knock is answered once";
    pfInstance::Release();
    EXPECT_EQ(InChild([&] { return pfInstance::Acquire(name.c_str()) + 10; }), 11)
        << "a released lock is free again";
}

TEST(InstanceLock, CrashedHolderLeavesNoStaleLock) {
    std::string name = UniqueName("crash");
    // The child takes the lock and dies without releasing it.
    EXPECT_EQ(InChild([&] {
                  int got = pfInstance::Acquire(name.c_str());
                  std::abort();
                  return got;
              }),
              100);
    // The lock must be free after its holder dies without calling Release.
    EXPECT_EQ(pfInstance::Acquire(name.c_str()), 1);
    pfInstance::Release();
}

TEST(InstanceLock, OverlongNameRunsWithoutALock) {
    std::string name(300, 'z');
    // A 300-character name gives -1, meaning the program runs with no lock at all.
    EXPECT_EQ(pfInstance::Acquire(name.c_str()), -1);
}

TEST(ErrorBox, GoesToStderrAsOneLineWhenItCannotBeShownOrIsAskedTo) {
    // With DISPLAY unset, x11 cannot show a box. The loop tries both asking for stderr and the
    // empty setting, which falls back to stderr.
    setenv("SDL_VIDEODRIVER", "x11", 1);  // no other driver may stand in for X
    for (const char* dialogs : {"stderr", ""}) {
        SCOPED_TRACE(dialogs);
        setenv("ZEPHYRON_DIALOGS", dialogs, 1);
        unsetenv("DISPLAY");
        testing::internal::CaptureStderr();
        pfDialog::ShowWarning("エラー発生", "elSystem::SetWait : ウェイトNoが範囲外です");
        // The title and text are joined by ": " on one line, ending in a newline.
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "エラー発生: elSystem::SetWait : ウェイトNoが範囲外です\n");
    }
}

}  // namespace
