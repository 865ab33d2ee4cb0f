// Wave files the sound buffers must refuse, and what stands at a wave's path
// without being a file: each load fails with the report a player sees.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/elSound.h"
#include "engine/elSystemShell.h"
#include "platform/fake/FakeAudio.h"
#include "platform/fake/FakeDialog.h"
#include "platform/fake/FakeFile.h"
#include "platform/pfAudio.h"
#include "tests/DrawFixture.h"
#include "tests/process_reads.h"
#include "tests/sound_files.h"

using namespace soundfiles;

namespace {

constexpr const char* kNoBuffer = "サウンドバッファが生成できません";
constexpr const char* kMissing = "WAVEリソースが見つかりません";

class WaveShapes : public testing::Test {
protected:
    void SetUp() override {
        files.Make("SOUND");
        files.UseAsExeDir();
        fakeAudio::Reset();
        ASSERT_EQ(elSound::Init(), 1);
    }
    void TearDown() override {
        elSound::Release();
        pfAudio::Close();
        fakeFile::SetExecutablePath(nullptr);
        elSystem::ForgetExeDir();
    }
    // Loads SOUND/X.WAV once: the sound id, and the one report it gave ("" for none).
    std::pair<int32_t, std::string> Load() {
        fakeDialog::Reset();
        const int32_t id = elSound::LoadObject("SOUND/X.WAV", 1);
        EXPECT_LE(fakeDialog::ReportCount(), 1);
        std::string report = fakeDialog::ReportCount() == 1 ? fakeDialog::LastReportText() : "";
        elSound::Release();
        elSound::ResetTable();
        return {id, report};
    }
    drawtest::FixtureDir files;
    const std::string dir = files.Path();
};

// The report begins with the function and message; more may follow it.
bool Begins(const std::string& report, const char* message) {
    return report.rfind(std::string("elSound::LoadObject : ") + message, 0) == 0;
}

TEST_F(WaveShapes, BuffersTakeOnlyPcmShapesAtRatesACardAccepts) {
    const struct {
        const char* what;
        Bytes fmt;
        bool loads;
    } cases[] = {
        {"1 Hz", PcmFormat(1, 1, 16), false},
        {"99 Hz", PcmFormat(1, 99, 16), false},
        {"100 Hz, the slowest a buffer takes", PcmFormat(1, 100, 16), true},
        {"22050 Hz stereo 8-bit", PcmFormat(2, 22050, 8), true},
        {"100000 Hz, the fastest a buffer takes", PcmFormat(1, 100000, 16), true},
        {"100001 Hz", PcmFormat(1, 100001, 16), false},
        {"4294967295 Hz", PcmFormat(1, 0xFFFFFFFF, 16), false},
        {"no channels", PcmFormat(0, 22050, 16), false},
        {"three channels", PcmFormat(3, 22050, 16), false},
        {"24 bits", PcmFormat(1, 22050, 24), false},
        {"block alignment that is no whole frame",
         [] {
             Bytes f = PcmFormat(2, 22050, 16);
             f[12] = 3;
             return f;
         }(),
         false},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(WriteFile(dir + "/SOUND/X.WAV",
                              Riff({Chunk("fmt ", c.fmt), Chunk("data", Bytes(400, 0x80))})));
        const auto [id, report] = Load();
        if (c.loads) {
            EXPECT_EQ(id, 0) << c.what;
            EXPECT_EQ(report, "") << c.what;
        } else {
            EXPECT_EQ(id, -1) << c.what;
            EXPECT_TRUE(Begins(report, kNoBuffer)) << c.what << ": " << report;
        }
    }
    EXPECT_EQ(fakeAudio::LiveBuffers(), 0);
}

// What a wave would become on the device is bounded: 100 Hz 8-bit mono grows
// 1764-fold, and the 300 KiB of a replaced shot crashed the start-up. The
// bound is judged on the format and the data's size, before the data is
// read: a wave refused costs the window its chunk headers are read through,
// however large its data; one that loads reads its data once.
TEST_F(WaveShapes, AWaveTooLargeForTheDeviceGetsNoBufferAndCostsOnlyItsHeaders) {
    constexpr int64_t kHeaderWindow = 64 << 10;
    const struct {
        uint32_t size;
        bool loads;
    } cases[] = {
        {307200, false},
        {786432, false},
        {16 * 1000 * 1000, false},  // near the file bound, the data a hole
        {9511, false},              // a frame past the bound
        {9510, true},               // the largest within it
    };
    for (const auto& c : cases) {
        const Bytes head = Riff({Chunk("fmt ", PcmFormat(1, 100, 8)), Chunk("data", {}, c.size)},
                                "WAVE", 4 + 24 + 8 + int64_t{c.size});
        ASSERT_TRUE(
            WriteSparse(dir + "/SOUND/X.WAV", head, static_cast<off_t>(head.size() + c.size)));
        const processreads::Reads before = processreads::SoFar();
        const auto [id, report] = Load();
        const processreads::Reads cost = processreads::Since(before);
        EXPECT_EQ(id, c.loads ? 0 : -1) << c.size;
        if (c.loads) {
            EXPECT_EQ(report, "") << c.size;
            EXPECT_GE(cost.bytes, int64_t{c.size});
        } else {
            EXPECT_TRUE(Begins(report, kNoBuffer)) << c.size << ": " << report;
            EXPECT_GE(cost.bytes, 0);
            EXPECT_LE(cost.bytes, kHeaderWindow + 4096) << c.size;
        }
    }
    EXPECT_EQ(fakeAudio::LiveBuffers(), 0);
}

// Thousands of chunks before the format and the data are walked through
// windows of the file, a read for each, never a read for each chunk: two
// million empty chunks, 16 MB of them, are a few hundred reads.
TEST_F(WaveShapes, ManyChunksAreWalkedInAReadAWindow) {
    constexpr uint32_t kChunks = 2000000;
    Bytes file;
    file.reserve(kChunks * 8 + 100);
    for (uint32_t i = 0; i < kChunks; ++i) {
        const Bytes empty = Chunk("JUNK", {});
        file.insert(file.end(), empty.begin(), empty.end());
    }
    const Bytes samples = SineSamples(22050, 440.0, 0.01, 0.5);
    file = Riff({file, Chunk("fmt ", PcmFormat(1, 22050, 16)), Chunk("data", samples)});
    ASSERT_LE(file.size(), 16u << 20);
    ASSERT_TRUE(WriteFile(dir + "/SOUND/X.WAV", file));
    const processreads::Reads before = processreads::SoFar();
    const auto [id, report] = Load();
    const processreads::Reads cost = processreads::Since(before);
    EXPECT_EQ(id, 0) << report;
    EXPECT_GE(cost.calls, 1);
    EXPECT_LE(cost.calls, static_cast<int64_t>(file.size() / (64 << 10)) + 8);
}

// A directory or a pipe where the wave should be is a missing wave; a pipe
// would otherwise hold the reader until someone writes into it. So is a file
// far larger than any wave, refused on its size before a byte of it is read.
TEST_F(WaveShapes, WhatIsNoRegularFileOrFarTooLargeIsAMissingWave) {
    const std::string path = dir + "/SOUND/X.WAV";
    const struct {
        const char* what;
        int (*make)(const char*);
    } cases[] = {
        {"directory", [](const char* p) { return mkdir(p, 0700); }},
        {"pipe", [](const char* p) { return mkfifo(p, 0600); }},
        {"nothing", [](const char*) { return 0; }},
        {"a whole header in a file of 1 GiB",
         [](const char* p) { return WriteHugeWave(p, 1u << 30) ? 0 : -1; }},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(c.make(path.c_str()), 0) << c.what;
        const auto [id, report] = Load();
        EXPECT_EQ(id, -1) << c.what;
        EXPECT_TRUE(Begins(report, kMissing)) << c.what << ": " << report;
        std::remove(path.c_str());
        rmdir(path.c_str());
    }
}

}  // namespace
