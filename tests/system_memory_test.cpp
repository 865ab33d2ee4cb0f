// A start that runs out of memory while its pictures load. This program
// holds this one test so that it always runs in a process of its own: the
// pictures' space is reserved once a process, and one reserved before the
// limit is set would hold the pictures whatever the limit.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "game/Resources.h"
#include "tests/DrawFixture.h"
#include "tests/ShellFixture.h"

namespace {

using StarvedStart = ShellTest;

// The sanitizers map terabytes of shadow: no limit on the address space or
// the data fits them.
#if !defined(ZEPHYRON_ADDRESS_SANITIZER) && !defined(ZEPHYRON_THREAD_SANITIZER)
// What this process maps now: all of it, or what counts as its data.
uint64_t MappedNow(int resource) {
    std::ifstream statm("/proc/self/statm");
    uint64_t size = 0, resident, shared, code, library, data = 0;
    statm >> size >> resident >> shared >> code >> library >> data;
    return (resource == RLIMIT_AS ? size : data) * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
}

// A data folder of tiny pictures but for the first three, each 4096 x 4096
// at 32 bits (64 MiB in a surface, a hole on disk): under a limit that
// leaves a start room to play and the first of them, the second finds no
// memory. Its load goes unreported, none after it is tried, and the start ends
// with one line, that the limits leave no room for the pictures: a game
// without them is no game. The child lives under the limit; it writes what
// it saw for the test to judge.
TEST_F(StarvedStart, APictureThatFindsNoMemoryEndsTheStartWithOneLine) {
    drawtest::FixtureDir data;
    for (const char* sub : {"IMAGE/BOSS", "IMAGE/ZAKU", "IMAGE/BACK", "SOUND"}) data.Make(sub);
    const std::vector<uint8_t> tiny = drawtest::Bmp24(2, 2, drawtest::ColumnPicture(2, 2));
    std::vector<uint8_t> huge = drawtest::BmpHeader(32, 40, 4096, 4096);
    for (int i = 0; i < kPictureLoadCount; ++i) {
        const std::string path = data.Path() + "/" + pictureLoads[i].path;
        if (i >= 3) {
            data.Write(pictureLoads[i].path, tiny);
            continue;
        }
        data.Write(pictureLoads[i].path, huge);
        ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(huge.size()) + (off_t{64} << 20)), 0);
    }
    for (const int resource : {RLIMIT_AS, RLIMIT_DATA}) {
        SCOPED_TRACE(resource == RLIMIT_AS ? "ulimit -v" : "ulimit -d");
        SetUp();
        data.UseAsExeDir();
        const std::string seen = data.Path() + "/seen", said = data.Path() + "/said";
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const int err = open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (err < 0 || dup2(err, 2) != 2) _exit(3);
            const rlim_t room = rlim_t{100} << 20;
            const rlimit limit{MappedNow(resource) + room, RLIM_INFINITY};
            if (setrlimit(resource, &limit) != 0) _exit(4);
            const int started = elSystem::StartUp();
            int after = 0;  // pictures loaded after the first
            for (int i = 1; i < kPictureLoadCount; ++i) after += *pictureLoads[i].handle != 0;
            FILE* out = std::fopen(seen.c_str(), "w");
            if (out == nullptr) _exit(5);
            std::fprintf(out, "%d %d %d %d\n", started, fakeDialog::ReportCount(), imgCOIN1 != 0,
                         after);
            std::fclose(out);
            _exit(0);
        }
        int status = -1;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        int started = 0, reports = -1, first = -1, after = -1;
        std::ifstream(seen) >> started >> reports >> first >> after;
        std::ifstream saidFile(said);
        const std::string lines((std::istreambuf_iterator<char>(saidFile)),
                                std::istreambuf_iterator<char>());
        EXPECT_EQ(started, -1) << "the start ends";
        EXPECT_EQ(reports, 0) << "a box for a picture that found no memory";
        EXPECT_EQ(first, 1) << "the first large picture fits";
        EXPECT_EQ(after, 0) << "pictures loaded from the second on";
        EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1) << lines;
        EXPECT_EQ(lines.rfind("ZEPHYRON: cannot play: the memory limits (ulimit -d ", 0), 0u)
            << lines;
        EXPECT_NE(lines.find(") leave no room for its pictures\n"), std::string::npos) << lines;
        TearDown();
    }
}
#endif

}  // namespace
