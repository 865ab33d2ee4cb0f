// The real device's buffers under the bound on what a wave may become in the
// device's format: a replaced wave that would pass it gives the buffer report
// at load instead of a crash or a wait, one within it plays, and a new rate
// past it leaves the buffer silent until its own rate is back.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/elSound.h"
#include "platform/pfAudio.h"
#include "tests/sound_files.h"
#include "tests/x11/disk_audio.h"

using namespace soundfiles;
using namespace diskaudio;

namespace {

using RealBuffers = DiskAudioTest;

TEST_F(RealBuffers, AWaveTooLargeForTheDeviceGivesTheBufferReport) {
    const struct {
        const char* name;
        uint32_t size;  // bytes of 100 Hz 8-bit mono
        bool loads;
    } cases[] = {
        {"SHOT.WAV", 307200, false},  // 541 MB on the device
        {"WIDE.WAV", 786432, false},
        {"OVER.WAV", 9511, false},  // a frame past the bound
        {"EDGE.WAV", 9510, true},   // the largest within it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path =
            Put(c.name,
                Riff({Chunk("fmt ", PcmFormat(1, 100, 8)), Chunk("data", Bytes(c.size, 0x80))}));
        ::testing::internal::CaptureStderr();
        const int32_t id = elSound::LoadObject(path.c_str(), 1);
        const std::string said = ::testing::internal::GetCapturedStderr();
        if (c.loads) {
            EXPECT_GE(id, 0);
            EXPECT_EQ(said, "");
            elSound::Play(id, -1);
            EXPECT_EQ(Mix_Playing(-1), 1) << "it sounds";
            Mix_HaltChannel(-1);
        } else {
            EXPECT_EQ(id, -1);
            EXPECT_NE(said.find("elSound::LoadObject : サウンドバッファが生成できません"),
                      std::string::npos)
                << said;
        }
    }
}

// A buffer of 12 s at the device's own rate: at 100 Hz it would become
// 882 MiB, its conversion room more than SDL's int lengths hold.
TEST_F(RealBuffers, ANewRatePastTheBoundLeavesTheBufferSilent) {
    const uint32_t size = 2u << 20;
    const pfAudio::WaveFormat format{1, 2, 44100, 44100 * 4, 4, 16};
    pfAudio::Buffer* b = pfAudio::CreateBuffer(format, size);
    ASSERT_NE(b, nullptr);
    Bytes wave;
    for (uint32_t i = 0; i < size / 2; ++i) PutLe(wave, (i * 97) & 0x3FFF, 2);
    ASSERT_EQ(pfAudio::Write(b, 0, wave.data(), size), pfAudio::kOk);

    const struct {
        uint32_t hertz;
        int sounds;
    } plays[] = {{22050, 1}, {100, 0}, {44100, 1}};
    for (const auto& p : plays) {
        SCOPED_TRACE(p.hertz);
        pfAudio::SetFrequency(b, p.hertz);
        pfAudio::Play(b, 0);
        EXPECT_EQ(Mix_Playing(-1), p.sounds);
        pfAudio::Stop(b);
    }
    // A write converts at the rate set: past the bound it fails, and the next
    // play at a rate within it converts the new bytes.
    pfAudio::SetFrequency(b, 100);
    EXPECT_EQ(pfAudio::Write(b, 0, wave.data(), 4), pfAudio::kFailed);
    pfAudio::SetFrequency(b, 44100);
    pfAudio::Play(b, 0);
    EXPECT_EQ(Mix_Playing(-1), 1);
    pfAudio::ReleaseBuffer(b);
}

}  // namespace
