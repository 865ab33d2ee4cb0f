// The music's figures, measured the way a player hears them: through the real
// mixer and synthesiser with SDL's disk driver, whose output file is the
// record every millisecond below is read from. It uses only the engine's
// sound calls, so the same source builds against an older tree too
// (bench/music_figures.sh builds it for before and after and runs both).
//
//   music_figures levels    peak and loudness of each tune and each effect
//   music_figures timeline  a scripted run at 60 frames a second: the stage
//                           tune starts, plays through its loop, stops at the
//                           last boss, the ending's tune starts and its first
//                           credit line is drawn. Prints each track's start
//                           latency (its first note after the frame that asked,
//                           marked in the output by a click played on that
//                           frame), the loop seam, and the longest frame-thread
//                           time spent in music and text calls.
//   music_figures firing    the stage tune, and the stage tune made dense
//                           (tens of thousands of notes on its first tick, also
//                           at tempo 0, where the whole tune lasts no time),
//                           each played for eight seconds at 60 frames a second
//                           with a shot fired on every frame and the tune's
//                           ends answered as the window procedure does. Prints
//                           the longest frame-thread time in the shot's play
//                           and in each music call, the longest gap between
//                           frames and the frames a second.
#include <sys/resource.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "engine/elDraw.h"
#include "engine/elDrawInternal.h"
#include "engine/elSound.h"
#include "engine/elSystem.h"
#include "game/Ending.h"
#include "platform/pfEvent.h"
#include "platform/pfMidiLength.h"
#include "platform/pfMusic.h"
#include "platform/pfSurface.h"
#include "platform/pfText.h"

namespace {

constexpr int kRate = 44100;
constexpr int kPerMs = kRate / 1000;
constexpr double kFrameMs = 1000.0 / 60;

std::string exeDir, folder, output;

using Clock = std::chrono::steady_clock;
double Since(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}
double ThreadCpuMs() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

std::vector<int16_t> ReadSamples() {
    std::vector<int16_t> s;
    FILE* f = std::fopen(output.c_str(), "rb");
    if (f == nullptr) return s;
    int16_t block[4096];
    size_t got;
    while ((got = std::fread(block, 2, 4096, f)) > 0) s.insert(s.end(), block, block + got);
    std::fclose(f);
    return s;
}
std::vector<int16_t> Mono(const std::vector<int16_t>& s) {
    std::vector<int16_t> m(s.size() / 2);
    for (size_t i = 0; i < m.size(); ++i) m[i] = int16_t((s[2 * i] + s[2 * i + 1]) / 2);
    return m;
}
std::vector<double> RmsByMs(const std::vector<int16_t>& m) {
    std::vector<double> r;
    for (size_t i = 0; i + kPerMs <= m.size(); i += kPerMs) {
        double sum = 0;
        for (size_t k = i; k < i + kPerMs; ++k) sum += double(m[k]) * m[k];
        r.push_back(std::sqrt(sum / kPerMs));
    }
    return r;
}
size_t FirstAtLeast(const std::vector<double>& r, double level, size_t from) {
    while (from < r.size() && r[from] < level) ++from;
    return from;
}
// The click we mark a frame with: full-strength samples of alternating sign.
long FindMarker(const std::vector<int16_t>& m, size_t from) {
    for (size_t i = from; i + 2 < m.size(); ++i)
        if (m[i] - m[i + 1] > 12000 && m[i + 2] - m[i + 1] > 12000) return long(i);
    return -1;
}
double Db(double v) { return 20.0 * std::log10(std::max(v, 1e-9) / 32767.0); }

void Put(const std::string& name, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen((exeDir + folder + "/" + name).c_str(), "wb");
    if (f == nullptr) return;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}
std::vector<uint8_t> MarkerWave() {
    std::vector<uint8_t> w = {'R', 'I', 'F',  'F',  44,  0,   0,    0,    'W', 'A', 'V',
                              'E', 'f', 'm',  't',  ' ', 16,  0,    0,    0,   1,   0,
                              1,   0,   0x44, 0xAC, 0,   0,   0x88, 0x58, 1,   0,   2,
                              0,   16,  0,    'd',  'a', 't', 'a',  8,    0,   0,   0};
    for (int16_t v : {30000, -30000, 30000, -30000}) {
        w.push_back(uint8_t(v & 0xFF));
        w.push_back(uint8_t((v >> 8) & 0xFF));
    }
    return w;
}

void Start(const char* ioDelay) {
    char self[4096];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    self[n > 0 ? n : 0] = '\0';
    exeDir = self;
    exeDir.erase(exeDir.rfind('/') + 1);
    folder = "music-figures-" + std::to_string(getpid());
    mkdir((exeDir + folder).c_str(), 0755);
    output = exeDir + folder + "/out.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    if (ioDelay != nullptr) setenv("SDL_DISKAUDIODELAY", ioDelay, 1);
    Put("MARK.WAV", MarkerWave());
    if (elSound::Init() != 1) {
        std::fprintf(stderr, "no audio device\n");
        std::exit(1);
    }
    elSound::InitMidi();
}
void Finish() {
    elSound::StopMidi();
    elSound::Release();
    pfMusic::Shutdown();  // flushes the output file
}
void CleanUp() {
    unlink(output.c_str());
    unlink((exeDir + folder + "/MARK.WAV").c_str());
    rmdir((exeDir + folder).c_str());
}

// The message loop's part for music: the number of ends it answered.
int Pump() {
    int ends = 0;
    pfMessage m;
    while (pfEvent::Peek(&m)) {
        if (m.message != kMsgMidiNotify || m.wParam != kMidiNotifySuccessful) continue;
        if (elSound::IsMidiOpen() && elSound::IsMidiStopped()) {
            elSound::OnMidiEnd();
            ++ends;
        }
    }
    return ends;
}

int64_t TrackMs(const char* name) {
    FILE* f = std::fopen((exeDir + name).c_str(), "rb");
    std::vector<uint8_t> b;
    int c;
    while (f != nullptr && (c = std::fgetc(f)) != EOF) b.push_back(uint8_t(c));
    if (f != nullptr) std::fclose(f);
    return pfMidi::LengthMicroseconds(b.data(), b.size()) / 1000;
}

// ---- levels ----------------------------------------------------------------

void Level(const char* what, const std::vector<int16_t>& s, size_t from, size_t to) {
    int peak = 0;
    double sum = 0;
    to = std::min(to, s.size());
    for (size_t i = from; i < to; ++i) {
        peak = std::max(peak, std::abs(int(s[i])));
        sum += double(s[i]) * s[i];
    }
    const double rms = to > from ? std::sqrt(sum / double(to - from)) : 0;
    std::printf("level %-5s peak %6.2f dBFS  rms %6.2f dBFS\n", what, Db(peak), Db(rms));
}

int Levels() {
    for (const char* tune : {"MIDI/BGM1.MID", "MIDI/BEND.MID"}) {
        Start("2");
        elSound::PlayMidi(tune, 0);
        while (Pump() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Finish();
        std::vector<int16_t> s = ReadSamples();
        std::vector<double> r = RmsByMs(Mono(s));
        size_t onset = FirstAtLeast(r, 5.0, 0);
        Level(tune + 5, s, onset * kPerMs * 2, (onset + size_t(TrackMs(tune))) * kPerMs * 2);
        CleanUp();
    }
    const char* effects[] = {"SOUND/SHOT.WAV", "SOUND/BOM.WAV"};
    const int lengthMs[] = {65, 650};
    for (int e = 0; e < 2; ++e) {
        Start(nullptr);
        int32_t id = elSound::LoadObject(effects[e], 1);
        elSound::Play(id, -1);
        std::this_thread::sleep_for(std::chrono::milliseconds(lengthMs[e] + 1500));
        Finish();
        std::vector<int16_t> s = ReadSamples();
        std::vector<double> r = RmsByMs(Mono(s));
        size_t onset = FirstAtLeast(r, 5.0, 0);
        Level(effects[e] + 6, s, onset * kPerMs * 2, (onset + size_t(lengthMs[e])) * kPerMs * 2);
        CleanUp();
    }
    return 0;
}

// ---- the scripted run ------------------------------------------------------

// The worst wall and thread-CPU time of one kind of frame-thread work. On a
// busy machine wall time also holds the time the thread waited to run; the
// empty frames' worst shows how much of that there is.
struct Stall {
    const char* what;
    double wall = 0, cpu = 0;
};

struct Frames {
    Clock::time_point next = Clock::now();
    std::vector<Stall> worst;

    void Note(const char* what, double wall, double cpu) {
        for (Stall& s : worst)
            if (std::strcmp(s.what, what) == 0) {
                s.wall = std::max(s.wall, wall);
                s.cpu = std::max(s.cpu, cpu);
                return;
            }
        worst.push_back(Stall{what, wall, cpu});
    }
    // Runs the frame's calls, timed, then waits for the next frame.
    template <typename Work>
    void Frame(const char* what, Work work) {
        const double cpu = ThreadCpuMs();
        const auto t = Clock::now();
        work();
        Note(what, Since(t), ThreadCpuMs() - cpu);
        next += std::chrono::microseconds(int64_t(kFrameMs * 1000));
        std::this_thread::sleep_until(next);
    }
    // The message loop's part for music on an ordinary frame: the loop's
    // restart, when it comes, counts on its own.
    int Pump() {
        int ends = 0;
        Frame("an empty frame (the machine's own noise)", [&] {
            pfMessage m;
            while (pfEvent::Peek(&m)) {
                if (m.message != kMsgMidiNotify || m.wParam != kMidiNotifySuccessful) continue;
                if (!elSound::IsMidiOpen() || !elSound::IsMidiStopped()) continue;
                const double cpu = ThreadCpuMs();
                const auto t = Clock::now();
                elSound::OnMidiEnd();
                Note("OnMidiEnd (the stage tune's loop)", Since(t), ThreadCpuMs() - cpu);
                ++ends;
            }
        });
        return ends;
    }
    void Idle(int frames) {
        for (int i = 0; i < frames; ++i) Pump();
    }
};

// The first note after the click at or after `from` (frames of mono output).
void StartLatency(const char* what, const std::vector<int16_t>& m, size_t from, size_t* mark) {
    long click = FindMarker(m, from);
    if (click < 0) {
        std::printf("start %-5s  click not found\n", what);
        return;
    }
    std::vector<double> r = RmsByMs(m);
    size_t first = FirstAtLeast(r, 5.0, size_t(click / kPerMs) + 1);
    *mark = size_t(click);
    std::printf("start %-5s  first note %7.1f ms after the frame that asked\n", what,
                first < r.size() ? double(long(first) * kPerMs - click) / kPerMs : -1.0);
}

int Timeline() {
    Start(nullptr);
    const int32_t click = elSound::LoadObject((folder + "/MARK.WAV").c_str(), 1);
    PfSurface* screen = pfSurface::Create(640, 480, kPfFormat565);
    // Every frame of the game clears and draws the back buffer; one drawn on
    // for the first time at the credits would time its pages' first faults.
    pfSurface::Fill(screen, PfRect{0, 0, 640, 480}, 0);
    backBuffer = screen;
#ifdef ZEPHYRON_PREPARED_LINES
    elDraw::PrepareLines(kCreditLines, kCreditLineCount);  // as the game's set-up does
#endif
    elDraw::InitFonts();
    Frames f;
    f.Idle(120);  // two seconds on the title

    f.Frame("PlayMidi (stage 1's first frame)", [&] {
        elSound::Play(click, -1);
        elSound::PlayMidi("MIDI/BGM1.MID", 1);
    });
    while (f.Pump() == 0) {
    }
    f.Idle(180);
    for (int i = 0; i < 30; ++i)
        f.Frame("StopMidi (the last boss's defeat, 30 frames)", [] { elSound::StopMidi(); });
    f.Frame("PlayMidi (the ending's first frame)", [&] {
        elSound::Play(click, -1);
        elSound::PlayMidi("MIDI/BEND.MID", 1);
    });
    f.Idle(60);
    f.Frame("PrintLine x7 (the first credit frame)", [] {
        for (int i = 0; i < kCreditLineCount; ++i)
            elDraw::PrintLine(200, 180 + 20 * i, kCreditLines[i]);
    });
    f.Idle(120);
    f.Frame("StopMidi (Esc)", [] { elSound::StopMidi(); });
    Finish();
    elDraw::FreeFontBuffer();
    pfText::Shutdown();
    pfSurface::Destroy(screen);

    std::vector<int16_t> m = Mono(ReadSamples());
    size_t stage = 0, ending = 0;
    StartLatency("BGM1", m, 0, &stage);
    // The seam: the longest stretch quieter than a hundredth of the tune's
    // own loudness, from just before its loop point to two seconds after.
    std::vector<double> r = RmsByMs(m);
    size_t onset = FirstAtLeast(r, 5.0, stage / kPerMs + 1);
    const size_t loop = onset + size_t(TrackMs("MIDI/BGM1.MID"));
    double sum = 0;
    for (size_t i = onset; i < loop && i < r.size(); ++i) sum += r[i] * r[i];
    const double quiet = 0.01 * std::sqrt(sum / double(std::max<size_t>(1, loop - onset)));
    size_t longest = 0, run = 0;
    for (size_t i = loop - 50; i < loop + 2000 && i < r.size(); ++i) {
        run = r[i] < quiet ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    std::printf("seam  BGM1   %zu ms quieter than a hundredth of the tune at its loop\n", longest);
    StartLatency("BEND", m, loop * kPerMs, &ending);
    for (const Stall& w : f.worst)
        std::printf("stall %7.2f ms wall %6.2f ms cpu  %s\n", w.wall, w.cpu, w.what);
    CleanUp();
    return 0;
}

// ---- firing under dense tunes ----------------------------------------------

long VoluntarySwitches() {
    rusage r;
    getrusage(RUSAGE_THREAD, &r);
    return r.ru_nvcsw;
}

// The stage tune with `notes` more note-ons on its first tick, in a track of
// their own (all channels but the drums, all over the keyboard). At tempo 0
// every tempo of the file is 0: the whole tune lasts no time at all.
std::vector<uint8_t> DenseTune(uint32_t notes, bool tempoZero) {
    FILE* f = std::fopen((exeDir + "MIDI/BGM1.MID").c_str(), "rb");
    std::vector<uint8_t> b;
    int c;
    while (f != nullptr && (c = std::fgetc(f)) != EOF) b.push_back(uint8_t(c));
    if (f != nullptr) std::fclose(f);
    if (b.size() < 14) return b;
    const uint32_t tracks = (uint32_t(b[10]) << 8 | b[11]) + 1;
    b[10] = uint8_t(tracks >> 8);
    b[11] = uint8_t(tracks);
    if (tempoZero) {
        // The stage tune keeps its tempo map in its first track.
        const size_t first = 14, end = 22 + (size_t(b[18]) << 24 | size_t(b[19]) << 16 |
                                             size_t(b[20]) << 8 | size_t(b[21]));
        for (size_t i = first + 8; i + 5 < end && i + 5 < b.size(); ++i)
            if (b[i] == 0xFF && b[i + 1] == 0x51 && b[i + 2] == 0x03)
                b[i + 3] = b[i + 4] = b[i + 5] = 0;
    }
    std::vector<uint8_t> body;
    if (tempoZero) body.insert(body.end(), {0x00, 0xFF, 0x51, 0x03, 0x00, 0x00, 0x00});
    for (uint32_t i = 0; i < notes; ++i) {
        const uint32_t channel = i % 15 < 9 ? i % 15 : i % 15 + 1;
        body.insert(body.end(), {0x00, uint8_t(0x90 | channel), uint8_t(24 + i % 80), 100});
    }
    body.insert(body.end(), {0x00, 0xFF, 0x2F, 0x00});
    b.insert(b.end(), {'M', 'T', 'r', 'k', uint8_t(body.size() >> 24), uint8_t(body.size() >> 16),
                       uint8_t(body.size() >> 8), uint8_t(body.size())});
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

int Firing() {
    const struct {
        const char* what;
        uint32_t notes;
        bool tempoZero;
    } tunes[] = {
        {"BGM1", 0, false},
        {"BGM1 + 50 000 notes on tick 0", 50000, false},
        {"BGM1 + 200 000 notes on tick 0", 200000, false},
        {"BGM1 + 200 000 notes, tempo 0", 200000, true},
    };
    for (const auto& t : tunes) {
        Start(nullptr);
        Put("DENSE.MID", DenseTune(t.notes, t.tempoZero));
        const std::string tune = folder + "/DENSE.MID";
        const int32_t shot = elSound::LoadObject("SOUND/SHOT.WAV", 1);
        // Each kind of call: its longest time, and how many of its calls
        // blocked (the thread gave up the processor to wait, which on a busy
        // machine tells a wait on a lock from a thread kept from running).
        struct Worst {
            double ms = 0;
            int calls = 0, blocked = 0;
        } play, start, ends, stop;
        double gap = 0;
        auto timed = [](Worst* worst, auto work) {
            const long waits = VoluntarySwitches();
            const auto at = Clock::now();
            work();
            worst->ms = std::max(worst->ms, Since(at));
            ++worst->calls;
            if (VoluntarySwitches() != waits) ++worst->blocked;
        };
        constexpr int kFrames = 480;
        const auto first = Clock::now();
        auto next = first, last = first;
        for (int frame = 0; frame < kFrames; ++frame) {
            const auto now = Clock::now();
            if (frame > 0)
                gap = std::max(gap, std::chrono::duration<double, std::milli>(now - last).count());
            last = now;
            if (frame == 0) timed(&start, [&] { elSound::PlayMidi(tune.c_str(), 1); });
            timed(&play, [&] { elSound::Play(shot, -1); });
            pfMessage m;
            while (pfEvent::Peek(&m)) {
                if (m.message != kMsgMidiNotify || m.wParam != kMidiNotifySuccessful) continue;
                timed(&ends, [] {
                    if (elSound::IsMidiOpen() && elSound::IsMidiStopped()) elSound::OnMidiEnd();
                });
            }
            next += std::chrono::microseconds(int64_t(kFrameMs * 1000));
            std::this_thread::sleep_until(next);
        }
        timed(&stop, [] { elSound::StopMidi(); });
        const double seconds = std::chrono::duration<double>(Clock::now() - first).count();
        Finish();
        std::printf("firing %s: frame gap %.2f ms, %.1f frames/s\n", t.what, gap,
                    kFrames / seconds);
        const std::pair<const char*, const Worst*> kinds[] = {{"Play (the shot)", &play},
                                                              {"PlayMidi", &start},
                                                              {"OnMidiEnd", &ends},
                                                              {"StopMidi", &stop}};
        for (const auto& k : kinds)
            std::printf("    %-16s longest %7.2f ms, %3d of %3d calls blocked\n", k.first,
                        k.second->ms, k.second->blocked, k.second->calls);
        unlink((exeDir + folder + "/DENSE.MID").c_str());
        CleanUp();
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const char* mode = argc > 1 ? argv[1] : "";
    if (std::strcmp(mode, "levels") == 0) return Levels();
    if (std::strcmp(mode, "timeline") == 0) return Timeline();
    if (std::strcmp(mode, "firing") == 0) return Firing();
    std::fprintf(stderr, "usage: music_figures levels|timeline|firing\n");
    return 2;
}
