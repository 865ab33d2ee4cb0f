// Listening to the real mixer through SDL's disk driver: it writes the mixed
// output (stereo 16-bit frames at the device rate) to a file we read back.
// Tests wait for the event they are about (the track is heard, the end was
// posted, the loads are done) with a generous deadline, and take every
// millisecond they judge from the recorded output, never from the clock.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/elSound.h"
#include "platform/pfEvent.h"
#include "platform/pfMusic.h"
#include "platform/sdl/SdlAudioInternal.h"
#include "platform/sdl/SdlMusicInternal.h"
#include "tests/sound_files.h"

// Under the thread checker (cmake -DZEPHYRON_TSAN=ON): the synthesiser loads
// a soundfont's samples on OpenMP's threads, and libgomp is not built for the
// checker, so the hand-overs between its own threads are invisible to it and
// show as races inside libgomp. Nothing of ours runs there. Each program that
// listens includes this header once, so this is its one definition.
#if defined(ZEPHYRON_THREAD_SANITIZER)
extern "C" const char* __tsan_default_suppressions() { return "called_from_lib:libgomp.so.1\n"; }
#endif

namespace diskaudio {

constexpr int kRate = 44100;   // the rate the device is opened at
constexpr int kBuffer = 1024;  // frames the mixer renders at a time
// Far beyond any wait on a busy machine; a test that reaches it has failed.
constexpr auto kDeadline = std::chrono::seconds(90);

// Every sample of the output, both channels interleaved.
inline std::vector<int16_t> ReadSamples(const std::string& path) {
    std::vector<int16_t> s;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return s;
    int16_t block[4096];
    size_t got;
    while ((got = std::fread(block, sizeof block[0], 4096, f)) > 0)
        s.insert(s.end(), block, block + got);
    std::fclose(f);
    return s;
}

// The output as mono: the mean of both channels of each frame.
inline std::vector<int16_t> ReadMono(const std::string& path) {
    std::vector<int16_t> s;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return s;
    int16_t frame[2];
    while (std::fread(frame, sizeof frame, 1, f) == 1)
        s.push_back(static_cast<int16_t>((frame[0] + frame[1]) / 2));
    std::fclose(f);
    return s;
}

// RMS of each 1 ms window.
inline std::vector<double> LoudnessByMs(const std::vector<int16_t>& s) {
    std::vector<double> rms;
    const size_t w = kRate / 1000;
    for (size_t i = 0; i + w <= s.size(); i += w) {
        double sum = 0;
        for (size_t k = i; k < i + w; ++k) sum += double(s[k]) * s[k];
        rms.push_back(std::sqrt(sum / w));
    }
    return rms;
}

// The first window from `from` on at or above `level`; rms.size() when none.
inline size_t FirstAtLeast(const std::vector<double>& rms, double level, size_t from = 0) {
    while (from < rms.size() && rms[from] < level) ++from;
    return from;
}

// The longest run of windows below `level` in [from, to).
inline size_t LongestQuiet(const std::vector<double>& rms, double level, size_t from, size_t to) {
    size_t longest = 0, run = 0;
    for (size_t i = from; i < to && i < rms.size(); ++i) {
        run = rms[i] < level ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// The marker: full-strength samples of alternating sign, which nothing else
// we play has; it shows where in the output a wave started.
inline std::vector<int16_t> MarkerSamples() {
    return std::vector<int16_t>{30000, -30000, 30000, -30000};
}

// The marker as a wave file at the device's rate, so the mixer plays it as
// it stands.
inline soundfiles::Bytes MarkerWave() {
    soundfiles::Bytes samples;
    for (int16_t v : MarkerSamples()) soundfiles::PutLe(samples, static_cast<uint16_t>(v), 2);
    return soundfiles::SimpleWave(samples, kRate);
}

// The frame where the marker starts, or -1 when it is not in the output.
inline long FindMarker(const std::vector<int16_t>& s) {
    for (size_t i = 0; i + 2 < s.size(); ++i)
        if (s[i] - s[i + 1] > 12000 && s[i + 2] - s[i + 1] > 12000) return static_cast<long>(i);
    return -1;
}

inline bool WaitFor(const std::function<bool()>& done) {
    auto until = std::chrono::steady_clock::now() + kDeadline;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// A fresh device writing to its own file, the engine's sound and music
// started on it, and the message loop's part for music. The engine opens
// files by names relative to the program's folder, so the test's files lie
// in a folder of its own there (one per process: suites may run side by side).
class DiskAudioTest : public ::testing::Test {
protected:
    std::string folder;  // relative to the program's folder
    std::string dir, output;
    int ends = 0;  // successful ends handed to OnMidiEnd

    // Set before SetUp runs: 0 lets the disk driver run as fast as it can.
    const char* ioDelayMs = nullptr;

    void SetUp() override {
        folder = "audio-" + std::to_string(getpid());
        dir = std::string(ZEPHYRON_BIN_DIR) + "/" + folder;
        mkdir(dir.c_str(), 0755);
        output = dir + "/out.raw";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
        if (ioDelayMs != nullptr) setenv("SDL_DISKAUDIODELAY", ioDelayMs, 1);
        ASSERT_EQ(elSound::Init(), 1) << "the disk driver is always there";
        elSound::InitMidi();
    }
    void TearDown() override {
        Close();
        unlink(output.c_str());
        for (const std::string& f : written) unlink(f.c_str());
        rmdir(dir.c_str());
        unsetenv("SDL_DISKAUDIODELAY");
        unsetenv("SDL_DISKAUDIOFILE");
        unsetenv("SDL_AUDIODRIVER");
    }
    void Close() {
        elSound::StopMidi();
        elSound::Release();
        pfMusic::Shutdown();  // closes the device, flushing the file
    }

    std::vector<std::string> written;
    // Writes a file into the test's folder and gives the name the engine
    // opens it by.
    std::string Put(const char* name, const std::vector<uint8_t>& bytes) {
        written.push_back(dir + "/" + name);
        FILE* f = std::fopen(written.back().c_str(), "wb");
        EXPECT_NE(f, nullptr);
        if (f != nullptr) {
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
        return folder + "/" + name;
    }

    // The message loop's part for music, as the window procedure does it: a
    // successful end of an open, stopped track goes to OnMidiEnd.
    void Pump() {
        pfMessage m;
        while (pfEvent::Peek(&m)) {
            if (m.message != kMsgMidiNotify || m.wParam != kMidiNotifySuccessful) continue;
            if (elSound::IsMidiOpen() && elSound::IsMidiStopped()) {
                ++ends;
                elSound::OnMidiEnd();
            }
        }
    }
    // Pumps until `done`; false at the deadline.
    bool PumpUntil(const std::function<bool()>& done) {
        return WaitFor([&] {
            Pump();
            return done();
        });
    }
    // The output so far (the driver writes it as it plays).
    std::vector<int16_t> Heard() const { return ReadMono(output); }
    // Waits until the output holds `ms` milliseconds from where `start`
    // finds its mark (start gives -1 while there is none yet).
    bool HearUntil(const std::function<long(const std::vector<int16_t>&)>& start, long ms) {
        return PumpUntil([&] {
            std::vector<int16_t> s = Heard();
            long at = start(s);
            return at >= 0 && static_cast<long>(s.size()) >= at + ms * (kRate / 1000);
        });
    }
    // Everything the device played, once it is closed.
    std::vector<int16_t> Recording() {
        Close();
        return ReadMono(output);
    }
    // Nothing left for the music's loader: the soundfont and every track asked
    // for are in (or failed).
    static bool LoadsDone() {
        SDL_LockMutex(music.lock);
        bool done = music.synth != nullptr || music.synthFailed;
        for (const SdlTrack& t : music.tracks) done = done && t.state != SdlTrack::kLoading;
        SDL_UnlockMutex(music.lock);
        return done;
    }
};

}  // namespace diskaudio
