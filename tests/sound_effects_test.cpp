// Sound effects: the table, round robin, resets, refusals and the wave reader.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/elSound.h"
#include "engine/elSystemShell.h"
#include "platform/fake/FakeAudio.h"
#include "platform/fake/FakeDialog.h"
#include "platform/fake/FakeFile.h"
#include "platform/pfAudio.h"
#include "tests/sound_files.h"

using namespace soundfiles;

namespace {

// The two waves the fixture writes as SOUND/SHOT.WAV and SOUND/BOM.WAV. The load tests compare
// each loaded buffer byte for byte against these, and the rates passed with them, 22050 and 11025,
// are what the table must record as default frequencies.
const Bytes kShotSamples = SineSamples(22050, 880.0, 0.05, 0.5);
const Bytes kBomSamples = SineSamples(11025, 110.0, 0.1, 0.8);

// The full text a LoadObject refusal must show: the method's name, a colon and the message. Reads
// that fail also add the sound's name in brackets, built in RefusalsReportAndTakeNoId.
std::string Report(const char* message) { return std::string("elSound::LoadObject : ") + message; }

// Each test gets a fresh temporary folder that stands for the game's folder, with both waves under
// SOUND, an executable path inside it and a freshly initialised sound system; TearDown undoes
// these steps.
class SoundTest : public ::testing::Test {
protected:
    // The folder mkdtemp made for this test; every path the tests write or read is built from it.
    std::string dir;

    void SetUp() override {
        // mkdtemp replaces the trailing XXXXXX in place, so the template must be a writable array
        // and not a string literal.
        char tmpl[] = "/tmp/zephyron-sound-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        mkdir((dir + "/SOUND").c_str(), 0755);
        ASSERT_TRUE(WriteFile(dir + "/SOUND/SHOT.WAV", SimpleWave(kShotSamples, 22050)));
        ASSERT_TRUE(WriteFile(dir + "/SOUND/BOM.WAV", SimpleWave(kBomSamples, 11025)));
        // The relative names given to LoadObject are found under this executable's folder, so it
        // points into dir. ForgetExeDir drops any folder remembered from an earlier test, so this
        // new path takes effect.
        fakeFile::SetExecutablePath((dir + "/game").c_str());
        elSystem::ForgetExeDir();
        // Both fakes are reset before Init, so counts such as LiveBuffers and ReportCount start
        // from zero in every test.
        fakeAudio::Reset();
        fakeDialog::Reset();
        ASSERT_EQ(elSound::Init(), 1);
    }
    void TearDown() override {
        // Buffers go back first, while the device they came from is still open. The device is
        // closed here because Release leaves it open, as ReleaseGivesBackEveryBuffer checks.
        elSound::Release();
        pfAudio::Close();
        fakeFile::SetExecutablePath(nullptr);
        elSystem::ForgetExeDir();
        std::string cmd = "rm -rf '" + dir + "'";
        (void)std::system(cmd.c_str());
    }
    // Writes a file relative to the test folder. An ASSERT failure here only leaves this helper;
    // the calling test goes on, but it is still marked failed.
    void Put(const char* name, const Bytes& bytes) {
        ASSERT_TRUE(WriteFile(dir + "/" + name, bytes));
    }

    // Index within the sound of the buffer that the i-th logged play used.
    static int PlayedBuffer(int32_t sound, int i) {
        // Play(i) is the i-th entry in the fake's log of plays, counted from 0 since the last
        // Reset. Its buffer pointer is mapped back to a slot by searching this sound's buffers.
        const pfAudio::Buffer* b = fakeAudio::Play(i).buffer;
        for (int k = 0; k < SoundTable.bufferCount[sound]; ++k)
            if (SoundTable.buffers[sound][k] == b) return k;
        // The play used a buffer that belongs to no slot of this sound.
        return -1;
    }
};

// Ids are handed out from 0 in the order of loading. A mix of 1 gives one buffer holding exactly
// the wave's samples, leaves the second slot null, and does not enable resets.
TEST_F(SoundTest, GameSoundsLoadAsZeroAndOneWithOneBufferOfTheirData) {
    EXPECT_EQ(elSound::LoadObject("SOUND/SHOT.WAV", 1), 0);
    EXPECT_EQ(elSound::LoadObject("SOUND/BOM.WAV", 1), 1);
    const struct {
        int32_t sound;
        const Bytes* samples;
        int32_t rate;
        const char* name;
    } loaded[] = {{0, &kShotSamples, 22050, "SOUND/SHOT.WAV"},
                  {1, &kBomSamples, 11025, "SOUND/BOM.WAV"}};
    for (const auto& l : loaded) {
        EXPECT_EQ(SoundTable.bufferCount[l.sound], 1);
        EXPECT_EQ(SoundTable.resetEnabled[l.sound], 0);
        EXPECT_EQ(SoundTable.inUse[l.sound], 1);
        EXPECT_EQ(SoundTable.defaultFrequency[l.sound], l.rate);
        EXPECT_STREQ(SoundTable.name[l.sound], l.name);
        const pfAudio::Buffer* b = SoundTable.buffers[l.sound][0];
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(SoundTable.buffers[l.sound][1], nullptr);
        ASSERT_EQ(fakeAudio::Size(b), l.samples->size());
        EXPECT_EQ(std::memcmp(fakeAudio::Bytes(b), l.samples->data(), l.samples->size()), 0);
    }
    EXPECT_EQ(fakeDialog::ReportCount(), 0);
    // One buffer for each of the two sounds.
    EXPECT_EQ(fakeAudio::LiveBuffers(), 2);
}

// The buffer count is the mix's magnitude. Resets are enabled only for a positive mix above 1: 3
// gives three buffers with resets, -3 gives three without, and 1 or -1 gives one without.
TEST_F(SoundTest, NegativeIndexTakesBuffersInTurn) {
    const struct {
        int32_t mix;
        int32_t buffers;
        int32_t resetEnabled;
    } cases[] = {{3, 3, 1}, {-3, 3, 0}, {1, 1, 0}, {-1, 1, 0}, {10, 10, 1}, {2, 2, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mix);
        // Each case starts from an empty table, so its load takes id 0 again.
        elSound::Release();
        fakeAudio::Reset();
        ASSERT_EQ(elSound::Init(), 1);
        int32_t s = elSound::LoadObject("SOUND/SHOT.WAV", c.mix);
        ASSERT_EQ(s, 0);
        EXPECT_EQ(SoundTable.bufferCount[s], c.buffers);
        EXPECT_EQ(SoundTable.resetEnabled[s], c.resetEnabled);
        EXPECT_EQ(fakeAudio::LiveBuffers(), c.buffers);
        // One play more than there are buffers, so the turn must wrap back to slot 0.
        for (int i = 0; i <= c.buffers; ++i) elSound::Play(s, -1);
        ASSERT_EQ(fakeAudio::PlayCount(), c.buffers + 1);
        for (int i = 0; i <= c.buffers; ++i) EXPECT_EQ(PlayedBuffer(s, i), i % c.buffers) << i;
        // Example: with 3 buffers the four plays use slots 0, 1, 2, 0, leaving nextBuffer at 4 % 3
        // = 1. With one buffer, 1 % 1 gives 0.
        EXPECT_EQ(SoundTable.nextBuffer[s], 1 % c.buffers);
    }
}

// An explicit index plays that slot, restarting it if it is still sounding. An index past the last
// slot plays nothing.
TEST_F(SoundTest, PlayRestartsASoundingBufferAndKeepsToItsIndex) {
    int32_t s = elSound::LoadObject("SOUND/SHOT.WAV", 2);
    elSound::Play(s, -1);
    elSound::Play(s, 0);  // buffer 0 still sounding: cut off and started over
    elSound::Play(s, 1);
    elSound::Play(s, 2);  // past the last buffer: nothing
    ASSERT_EQ(fakeAudio::PlayCount(), 3);
    // The first play found buffer 0 idle, so it was not a restart; the second reached buffer 0
    // while it still sounded.
    EXPECT_EQ(fakeAudio::Play(0).restart, 0);
    EXPECT_EQ(PlayedBuffer(s, 1), 0);
    EXPECT_EQ(fakeAudio::Play(1).restart, 1);
    EXPECT_EQ(PlayedBuffer(s, 2), 1);
    // A sound without an active stream plays once, not looping.
    EXPECT_EQ(fakeAudio::Play(2).looping, 0);
    EXPECT_EQ(SoundTable.nextBuffer[s], 1) << "an explicit index leaves the turn alone";
}

// A mix of 0 takes an id but makes no buffers. Plays and resets on it, on ids never loaded, on
// negative ids and on the int32 extremes must all do nothing.
TEST_F(SoundTest, IdsThatHoldNoPlayableSoundPlayNothing) {
    int32_t silent = elSound::LoadObject("SOUND/SHOT.WAV", 0);
    EXPECT_EQ(silent, 0) << "a mix of 0 still takes its id";
    EXPECT_EQ(fakeAudio::LiveBuffers(), 0);
    for (int32_t id : {silent, -1, 1, 69, 70, INT32_MIN, INT32_MAX}) {
        elSound::Play(id, -1);
        elSound::Play(id, 0);
        elSound::ResetPan(id, -1);
    }
    EXPECT_EQ(fakeAudio::PlayCount(), 0);
}

// Index -2 puts pan and volume back to 0 and the frequency back to the wave's own 22050 on every
// buffer, but only when the load enabled resets (mix 3); with -3 the changed values stay. In both
// cases the call also plays buffer 0.
TEST_F(SoundTest, MinusTwoResetsEveryBufferOnlyWhenResetsAreEnabled) {
    for (int32_t mix : {3, -3}) {
        SCOPED_TRACE(mix);
        elSound::Release();
        fakeAudio::Reset();
        ASSERT_EQ(elSound::Init(), 1);
        int32_t s = elSound::LoadObject("SOUND/SHOT.WAV", mix);
        for (int i = 0; i < 3; ++i) {
            // Each buffer gets a different pan (500, 1000, 1500), so a reset that reached the
            // wrong buffer would show.
            pfAudio::SetPan(SoundTable.buffers[s][i], 500 * (i + 1));
            pfAudio::SetVolume(SoundTable.buffers[s][i], -300);
            pfAudio::SetFrequency(SoundTable.buffers[s][i], 44100);
        }
        elSound::Play(s, -2);
        for (int i = 0; i < 3; ++i) {
            const pfAudio::Buffer* b = SoundTable.buffers[s][i];
            EXPECT_EQ(fakeAudio::Pan(b), mix > 1 ? 0 : 500 * (i + 1)) << i;
            EXPECT_EQ(fakeAudio::Volume(b), mix > 1 ? 0 : -300) << i;
            EXPECT_EQ(pfAudio::GetFrequency(b), mix > 1 ? 22050u : 44100u) << i;
        }
        EXPECT_EQ(PlayedBuffer(s, 0), 0);
    }
}

// After one turned play, nextBuffer is 1. Indexes 0 and 2 reach only their own slot; -2 reaches
// the buffer next in turn, slot 1; -1 and other negatives such as -7 reach all three; 3 and
// INT32_MAX, past the last slot, reach none.
TEST_F(SoundTest, ResetCallsReachOnlyTheBuffersTheirIndexNames) {
    int32_t s = elSound::LoadObject("SOUND/SHOT.WAV", 3);
    elSound::Play(s, -1);  // next buffer is now 1
    const struct {
        int32_t index;
        int changed[3];
    } cases[] = {{0, {1, 0, 0}},  {2, {0, 0, 1}}, {-2, {0, 1, 0}},       {-1, {1, 1, 1}},
                 {-7, {1, 1, 1}}, {3, {0, 0, 0}}, {INT32_MAX, {0, 0, 0}}};
    for (const auto& c : cases) {
        // Every pan is set to 100 before each case, so only this case's reset decides which
        // buffers read 0.
        for (int i = 0; i < 3; ++i) pfAudio::SetPan(SoundTable.buffers[s][i], 100);
        elSound::ResetPan(s, c.index);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(fakeAudio::Pan(SoundTable.buffers[s][i]), c.changed[i] ? 0 : 100)
                << "index " << c.index << " buffer " << i;
    }
}

// A mix whose magnitude passes 10, including both int32 extremes, and a 31-character name are
// refused before any file is sought. Each refusal shows exactly one report and takes no id.
TEST_F(SoundTest, RefusalsReportAndTakeNoId) {
    std::string name31(31, 'a');
    // SOUND/ (6) plus 20 b's plus .WAV (4) is exactly 30 characters: it passes the length check
    // and then fails only because no such file exists.
    std::string name30 = "SOUND/" + std::string(20, 'b') + ".WAV";
    ASSERT_EQ(name30.size(), 30u);
    const struct {
        const char* name;
        int32_t mix;
        const char* message;
    } cases[] = {
        {"SOUND/SHOT.WAV", 11, "ミックス数が多過ぎます"},
        {"SOUND/SHOT.WAV", -11, "ミックス数が多過ぎます"},
        {"SOUND/SHOT.WAV", INT32_MIN, "ミックス数が多過ぎます"},
        {"SOUND/SHOT.WAV", INT32_MAX, "ミックス数が多過ぎます"},
        {name31.c_str(), 1, "ファイル名またはリソース名が長すぎます"},
        {name30.c_str(), 1, "WAVEリソースが見つかりません"},
        {"SOUND/NONE.WAV", 1, "WAVEリソースが見つかりません"},
        {"SOUND", 1, "WAVEリソースが見つかりません"},
    };
    for (const auto& c : cases) {
        fakeDialog::Reset();
        EXPECT_EQ(elSound::LoadObject(c.name, c.mix), -1) << c.name << " " << c.mix;
        EXPECT_EQ(fakeDialog::ReportCount(), 1);
        // A sound that cannot be read is named in the report.
        std::string expected = Report(c.message);
        // Only the message shared by missing and unreadable waves carries the name, e.g. "
        // (SOUND/NONE.WAV)"; the others stand alone.
        if (std::string(c.message) == "WAVEリソースが見つかりません")
            expected += std::string(" (") + c.name + ")";
        EXPECT_EQ(fakeDialog::LastReportText(), expected) << c.name << " " << c.mix;
    }
    EXPECT_EQ(fakeAudio::LiveBuffers(), 0);
    // Id 0 is still free, so no refusal left a mark in the table.
    EXPECT_EQ(elSound::LoadObject("SOUND/SHOT.WAV", 1), 0) << "no refusal took an id";
}

// Every load takes a new id, even for the same file, up to kSoundCount - 1. The next load is
// refused with its own message and gives back none of the buffers already loaded.
TEST_F(SoundTest, SeventyIdsThenNoMore) {
    for (int32_t i = 0; i < kSoundCount; ++i) ASSERT_EQ(elSound::LoadObject("SOUND/BOM.WAV", 1), i);
    EXPECT_EQ(elSound::LoadObject("SOUND/BOM.WAV", 1), -1);
    EXPECT_EQ(fakeDialog::LastReportText(), Report("オブジェクト数が多過ぎます"));
    EXPECT_EQ(fakeAudio::LiveBuffers(), kSoundCount);
}

// With buffer creation failing at the setting 1, 2 or 3, a mix-3 load must still return -1,
// report, give back every buffer it made and leave slot 0 empty and not in use.
TEST_F(SoundTest, AFailedBufferGivesBackWhatTheLoadMade) {
    for (int failing : {1, 2, 3}) {
        SCOPED_TRACE(failing);
        fakeDialog::Reset();
        fakeAudio::FailBufferCreation(failing);
        EXPECT_EQ(elSound::LoadObject("SOUND/SHOT.WAV", 3), -1);
        EXPECT_EQ(fakeDialog::LastReportText(), Report("サウンドバッファが生成できません"));
        EXPECT_EQ(fakeAudio::LiveBuffers(), 0);
        EXPECT_EQ(SoundTable.inUse[0], 0);
        for (int i = 0; i < kSoundBufferMax; ++i) EXPECT_EQ(SoundTable.buffers[0][i], nullptr);
    }
    // After the failures, a normal load takes id 0 and all three of its buffers.
    EXPECT_EQ(elSound::LoadObject("SOUND/SHOT.WAV", 3), 0) << "the failed loads left id 0 free";
    EXPECT_EQ(fakeAudio::LiveBuffers(), 3);
}

// Mix -10 gives ten buffers and the first sound one more, so 11 in all. Sound 1 is played first,
// so a sounding buffer must be given back as well.
TEST_F(SoundTest, ReleaseGivesBackEveryBuffer) {
    elSound::LoadObject("SOUND/SHOT.WAV", 1);
    elSound::LoadObject("SOUND/BOM.WAV", -10);
    elSound::Play(1, -1);
    ASSERT_EQ(fakeAudio::LiveBuffers(), 11);
    elSound::Release();
    EXPECT_EQ(fakeAudio::LiveBuffers(), 0);
    EXPECT_EQ(SoundTable.buffers[1][0], nullptr);
    EXPECT_EQ(pfAudio::IsOpen(), 1) << "the device stays open until the program's end";
}

// With no device, Init returns 0 and sound stays off. Every later call returns quietly, even for a
// mix that would otherwise be reported: loads give -1, ResetStream gives 0, and there is no
// dialog, beep or play.
TEST(SoundNoDevice, SilentWithoutABox) {
    fakeAudio::Reset();
    fakeDialog::Reset();
    fakeAudio::SetNoDevice(1);
    EXPECT_EQ(elSound::Init(), 0);
    EXPECT_EQ(soundOn, 0);
    EXPECT_EQ(elSound::LoadObject("SOUND/SHOT.WAV", 1), -1);
    EXPECT_EQ(elSound::LoadObject("SOUND/SHOT.WAV", 11), -1);
    elSound::Play(0, -1);
    elSound::Play(-1, -1);
    elSound::ResetVolume(0, -1);
    EXPECT_EQ(elSound::ResetStream(0), 0);
    elSound::Release();
    EXPECT_EQ(fakeDialog::ReportCount(), 0);
    EXPECT_EQ(fakeDialog::BeepCount(), 0);
    EXPECT_EQ(fakeAudio::PlayCount(), 0);
    // Leaves the fake with a device again, as the fixture's SetUp also needs for its Init to
    // return 1.
    fakeAudio::Reset();
}

// ---- the wave reader -----------------------------------------------------------

TEST_F(SoundTest, DamagedWavesFailCleanly) {
    const Bytes samples = SineSamples(8000, 440.0, 0.01, 0.5);
    const Bytes fmt = PcmFormat(1, 8000, 16);
    // 14 bytes: shorter than the 16 a PCM fmt needs.
    Bytes shortFmt(fmt.begin(), fmt.begin() + 14);
    // A format with tag 2, not PCM, so its fmt must go on with the size of its extra bytes; as
    // built here it stops at 16 bytes.
    Bytes adpcm = PcmFormat(1, 8000, 4, 2);
    Bytes adpcmExtraTooLong = adpcm;
    PutLe(adpcmExtraTooLong, 32, 2);  // 32 extra bytes announced, none there
    Bytes adpcmNoExtraSize = adpcm;   // non-PCM without its cbSize
    Bytes good = SimpleWave(samples, 8000);
    Bytes truncated(good.begin(), good.end() - 7);
    Bytes riffTooLong = good;
    riffTooLong[4] += 1;  // RIFF size one past the file
    // 10 bytes: cut inside the 12-byte RIFF header.
    Bytes headerOnly(good.begin(), good.begin() + 10);
    const struct {
        const char* what;
        Bytes file;
    } cases[] = {
        {"fmt shorter than 16 bytes", Riff({Chunk("fmt ", shortFmt), Chunk("data", samples)})},
        {"first chunk not RIFF",
         [&] {
             Bytes b = good;
             std::memcpy(b.data(), "LIST", 4);
             return b;
         }()},
        {"RIFF form not WAVE", Riff({Chunk("fmt ", fmt), Chunk("data", samples)}, "AVI ")},
        {"no data chunk", Riff({Chunk("fmt ", fmt)})},
        {"no fmt chunk", Riff({Chunk("data", samples)})},
        {"data chunk larger than the file",
         Riff({Chunk("fmt ", fmt), Chunk("data", samples, 0x7FFFFFF0)})},
        {"data chunk size near 4 GiB",
         Riff({Chunk("fmt ", fmt), Chunk("data", samples, 0xFFFFFFFF)})},
        {"fmt chunk larger than the RIFF",
         Riff({Chunk("fmt ", fmt, 4000), Chunk("data", samples)})},
        {"chunk before fmt runs past the RIFF",
         Riff({Chunk("LIST", Bytes(6, 1), 0xFFFFFFF0), Chunk("fmt ", fmt)})},
        {"file cut inside the data", truncated},
        {"RIFF size past the file", riffTooLong},
        {"header only", headerOnly},
        {"empty file", Bytes{}},
        {"non-PCM extra bytes past its chunk",
         Riff({Chunk("fmt ", adpcmExtraTooLong), Chunk("data", samples)})},
        {"non-PCM without extra size",
         Riff({Chunk("fmt ", adpcmNoExtraSize), Chunk("data", samples)})},
    };
    for (const auto& c : cases) {
        Put("SOUND/BAD.WAV", c.file);
        // Pointer 1 and size 7 are markers: an output the reader left untouched on failure would
        // still show them.
        uint8_t *format = reinterpret_cast<uint8_t*>(1), *data = reinterpret_cast<uint8_t*>(1);
        uint32_t formatSize = 7, dataSize = 7;
        EXPECT_EQ(elSound::ReadWaveFile((dir + "/SOUND/BAD.WAV").c_str(), &format, &formatSize,
                                        &data, &dataSize),
                  1)
            << c.what;
        EXPECT_EQ(format, nullptr) << c.what;
        EXPECT_EQ(data, nullptr) << c.what;
        EXPECT_EQ(formatSize, 0u) << c.what;
        EXPECT_EQ(dataSize, 0u) << c.what;
        fakeDialog::Reset();
        EXPECT_EQ(elSound::LoadObject("SOUND/BAD.WAV", 1), -1) << c.what;
        EXPECT_EQ(fakeDialog::LastReportText(),
                  Report("WAVEリソースが見つかりません (SOUND/BAD.WAV)"))
            << c.what;
    }
    EXPECT_EQ(fakeAudio::LiveBuffers(), 0);
}

// The reader takes chunks in any order, skips unknown ones together with the pad byte after an
// odd-sized body, and gives the fmt back as at least 18 bytes. A 16-byte PCM fmt is widened with
// an extra size of 0, while a non-PCM fmt keeps its extra bytes.
TEST_F(SoundTest, WaveReaderWalksChunksHonouringPadBytes) {
    const Bytes samples = {1, 2, 3, 4, 5, 6};
    Bytes adpcm = PcmFormat(2, 16000, 4, 0x11);
    // An extra size of 2 followed by two extra bytes makes this fmt 20 bytes long.
    PutLe(adpcm, 2, 2);
    adpcm.push_back(0xAB);
    adpcm.push_back(0xCD);
    // In the window case, the LIST body of 65513 bytes is odd, so its pad byte follows. The
    // 12-byte RIFF header, the 8-byte LIST header, the body and the pad put fmt's header at 65534,
    // two bytes before the edge and six after.
    const struct {
        const char* what;
        Bytes file;
        uint32_t formatSize;
        uint16_t tag;
    } cases[] = {
        {"odd chunk with its pad byte before fmt",
         Riff({Chunk("LIST", Bytes(5, 'x')), Chunk("fmt ", PcmFormat(1, 8000, 8)),
               Chunk("data", samples)}),
         18, 1},
        {"data before fmt, longer fmt of PCM",
         Riff({Chunk("data", samples), Chunk("fmt ",
                                             [] {
                                                 Bytes f = PcmFormat(1, 8000, 8);
                                                 // A PCM fmt already 18 bytes long, with an extra
                                                 // size of 0, so it comes back unchanged.
                                                 PutLe(f, 0, 2);
                                                 return f;
                                             }())}),
         18, 1},
        {"non-PCM keeps its extra bytes", Riff({Chunk("fmt ", adpcm), Chunk("data", samples)}), 20,
         0x11},
        // The chunk headers are read through a window of 64 KiB: these cross its edge.
        {"fmt's header across the first window's edge",
         Riff({Chunk("LIST", Bytes((64 << 10) - 12 - 8 - 3, 'x')),
               Chunk("fmt ", PcmFormat(1, 8000, 8)), Chunk("data", samples)}),
         18, 1},
        {"fmt and data past several windows",
         Riff({Chunk("LIST", Bytes(200000, 'x')), Chunk("JUNK", Bytes(70001, 'y')),
               Chunk("fmt ", adpcm), Chunk("data", samples)}),
         20, 0x11},
    };
    for (const auto& c : cases) {
        Put("SOUND/OK.WAV", c.file);
        uint8_t *format = nullptr, *data = nullptr;
        uint32_t formatSize = 0, dataSize = 0;
        ASSERT_EQ(elSound::ReadWaveFile((dir + "/SOUND/OK.WAV").c_str(), &format, &formatSize,
                                        &data, &dataSize),
                  0)
            << c.what;
        EXPECT_EQ(formatSize, c.formatSize) << c.what;
        // Bytes 0 and 1 hold the format tag, little-endian. Bytes 16 and 17 hold the extra size,
        // which must equal the fmt's length beyond 18.
        EXPECT_EQ(format[0] | (format[1] << 8), c.tag) << c.what;
        EXPECT_EQ(format[16] | (format[17] << 8), static_cast<int>(c.formatSize) - 18) << c.what;
        if (c.formatSize == 20) {
            EXPECT_EQ(format[18], 0xAB);
            EXPECT_EQ(format[19], 0xCD);
        }
        ASSERT_EQ(dataSize, samples.size()) << c.what;
        EXPECT_EQ(std::memcmp(data, samples.data(), samples.size()), 0) << c.what;
        // Both outputs are separate allocations that the caller frees with free.
        std::free(format);
        std::free(data);
    }
}

// The wave is parsed in place: format and data point into the given array at offsets 20 and 44,
// not into copies. Every size short of 54 (the header plus 10 data bytes) is refused, and so is a
// data size of 0xFFFFFFFF in bytes 40 to 43, even at 54.
TEST(SoundWaveResource, NeedsTheWholeHeaderAndItsData) {
    Bytes wave = SimpleWave(Bytes(10, 7), 8000);  // canonical 44-byte header
    ASSERT_EQ(wave.size(), 54u);
    const uint8_t *format, *data;
    uint32_t formatSize, dataSize;
    ASSERT_EQ(elSound::ParseWaveResource(wave.data(), 54, &format, &formatSize, &data, &dataSize),
              0);
    EXPECT_EQ(format, wave.data() + 20);
    EXPECT_EQ(formatSize, 18u);
    EXPECT_EQ(data, wave.data() + 44);
    EXPECT_EQ(dataSize, 10u);
    for (uint32_t size : {53u, 44u, 43u, 0u})
        EXPECT_EQ(
            elSound::ParseWaveResource(wave.data(), size, &format, &formatSize, &data, &dataSize),
            1)
            << size;
    // A refusal nulls the data pointer too.
    EXPECT_EQ(data, nullptr);
    wave[40] = 0xFF, wave[41] = 0xFF, wave[42] = 0xFF, wave[43] = 0xFF;
    EXPECT_EQ(elSound::ParseWaveResource(wave.data(), 54, &format, &formatSize, &data, &dataSize),
              1);
}

// ---- streams -------------------------------------------------------------------

TEST_F(SoundTest, StreamRefillKeepsToItsBufferAndPlaysLooping) {
    // A stream record filled in by hand makes Play load the buffer from the pack at the stream's
    // position and play it looping. The buffer takes only its own size, the first size bytes from
    // offset 5, though the stream is twice as long.
    int32_t s = elSound::LoadObject("SOUND/SHOT.WAV", 1);
    const uint32_t size = static_cast<uint32_t>(kShotSamples.size());
    Bytes pack(size * 3, 0x5A);
    // Each byte differs from its neighbours (i * 7), so a read from the wrong offset fails the
    // comparison.
    for (uint32_t i = 0; i < pack.size(); ++i) pack[i] = static_cast<uint8_t>(i * 7);
    Put("PACK.DAT", pack);
    StreamRecord& st = SoundTable.stream[s];
    st.active = 1;
    const std::string packPath = dir + "/PACK.DAT";
    std::snprintf(st.packName, sizeof st.packName, "%s", packPath.c_str());
    st.position = 5;
    st.size = static_cast<int32_t>(size * 2);  // twice what the buffer holds
    elSound::Play(s, -1);
    ASSERT_EQ(fakeAudio::PlayCount(), 1);
    EXPECT_EQ(fakeAudio::Play(0).looping, 1);
    EXPECT_EQ(std::memcmp(fakeAudio::Bytes(SoundTable.buffers[s][0]), pack.data() + 5, size), 0);

    // What is no pack, or far larger than any, is a pack that cannot be opened.
    const std::string pipe = dir + "/PIPE.DAT", folder = dir + "/FOLDER.DAT",
                      huge = dir + "/HUGE.DAT";
    // A fifo, a folder and a sparse file of 1 << 30 bytes each stand where a pack would be. Each
    // must be refused with the same message as an empty or missing name.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    ASSERT_TRUE(WriteSparse(huge, pack, off_t{1} << 30));
    const struct {
        const char* pack;
        int32_t position;
        const char* message;
    } failures[] = {{"", 0, "パックファイル名が指定されていません"},
                    {"/nonexistent/PACK.DAT", 0, "パックファイル名が指定されていません"},
                    {pipe.c_str(), 0, "パックファイル名が指定されていません"},
                    {folder.c_str(), 0, "パックファイル名が指定されていません"},
                    {huge.c_str(), 0, "パックファイル名が指定されていません"},
                    {packPath.c_str(), -4, "ストリーミング再生できません"}};
    // In the last case the pack opens, but position -4 is refused with the message for a stream
    // that cannot play.
    for (const auto& f : failures) {
        std::snprintf(st.packName, sizeof st.packName, "%s", f.pack);
        st.position = f.position;
        fakeDialog::Reset();
        EXPECT_EQ(elSound::ResetStream(s), 0);
        EXPECT_EQ(fakeDialog::LastReportText(), std::string("elSound::ResetStream : ") + f.message);
    }
}

}  // namespace
