// MIDI tracks through our own sequencer over the software synthesiser. The
// soundfont loads once, off the frame thread, as soon as the device opens;
// each track loads once on first use, also off the frame thread, and is
// kept. Playing, stopping and looping only hand the renderer a command, so
// no frame ever waits on the synthesiser.
//
// The soundfont loads once for the whole run: closing and opening the device
// again (tests do) keeps it.
//
// The natural end is the track's length as the file gives it, reached in
// the audio itself; it posts MidiNotify(successful) from there. A repeating
// track plays straight on into its start at that moment, and the seek and
// play the engine answers the end with take over that run.
#include <SDL.h>
#include <SDL_mixer.h>
#include <fluidsynth.h>
#include <dlfcn.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/pfFile.h"
#include "platform/pfMusic.h"
#include "platform/sdl/SdlAudioInternal.h"
#include "platform/sdl/SdlMusicInternal.h"

SdlMusicShared music{};

namespace {

// The soundfont the setup installs, then whatever Debian names its default
// General MIDI one; ZEPHYRON_SOUNDFONT names another instead of both.
const char* const kSoundfonts[] = {"/usr/share/sounds/sf2/TimGM6mb.sf2",
                                   "/usr/share/sounds/sf2/default-GM.sf2"};
const char kSoundfontSetting[] = "ZEPHYRON_SOUNDFONT";
// The synthesiser's output level: with the effects' level this leaves the
// loudest moment of a game below full scale.
constexpr double kSynthGain = 0.335;
constexpr int kDrumBank = 128;  // where the synthesiser keeps drum kits

struct Worker {
    SDL_Thread* thread;
    fluid_settings_t* settings;
    int soundfont;  // the synthesiser's id of the loaded soundfont
};
Worker worker;

struct Locked {
    Locked() { SDL_LockMutex(music.lock); }
    ~Locked() { SDL_UnlockMutex(music.lock); }
};

// The synthesiser's own messages would repeat ours or report what is no
// fault of the player's.
void Quiet(int, const char*, void*) {}

// The synthesiser spreads a soundfont's samples over a team of threads, one
// per core, that spin while they wait for work: the load takes longer that
// way than on this thread alone, and burns every core the game is starting
// on. The team's size is this thread's own setting.
void LoadOnThisThreadAlone() {
    using SetTeamSize = void (*)(int);
    if (auto set = reinterpret_cast<SetTeamSize>(dlsym(RTLD_DEFAULT, "omp_set_num_threads"))) set(1);
}

fluid_synth_t* LoadSynth() {
    if (worker.settings == nullptr) return nullptr;
    LoadOnThisThreadAlone();
    fluid_synth_t* synth = new_fluid_synth(worker.settings);
    if (synth == nullptr) return nullptr;

    const char* setting = std::getenv(kSoundfontSetting);
    const bool chosen = setting != nullptr && setting[0] != '\0';
    int id = FLUID_FAILED;
    if (chosen) {
        id = fluid_synth_sfload(synth, setting, 1);
    } else {
        for (const char* path : kSoundfonts)
            if (id == FLUID_FAILED) id = fluid_synth_sfload(synth, path, 1);
    }
    if (id != FLUID_FAILED) {
        worker.soundfont = id;
        // What every reset selects: a piano, and the drum kit on channel 10.
        fluid_synth_pin_preset(synth, id, 0, 0);
        fluid_synth_pin_preset(synth, id, kDrumBank, 0);
        return synth;
    }
    if (chosen) {
        std::fprintf(stderr, "ZEPHYRON: the soundfont %s=%s cannot be loaded: no music\n",
                     kSoundfontSetting, setting);
    } else {
        std::fprintf(stderr,
                     "ZEPHYRON: no soundfont found (%s, %s; set %s to choose one): no music\n",
                     kSoundfonts[0], kSoundfonts[1], kSoundfontSetting);
    }
    delete_fluid_synth(synth);
    return nullptr;
}

// With the lock held: a track that cannot play is as if it had never opened.
void Unplayable(SdlTrack* track) {
    if (track != nullptr && music.open != track) return;
    music.open = nullptr;
    music.mode = pfMusic::kModeNotOpen;
}

// Samples load with the instruments that use them, not with the soundfont:
// most of a General MIDI soundfont is instruments no track of ours plays. A
// track's instruments are pinned as it loads, here, so that choosing one on
// the renderer only counts a use and never reads the file. Channel 10
// plays drums; an instrument missing from its bank falls back to bank 0.
void PinInstrumentsOf(fluid_synth_t* synth, const pfMidi::Song& song) {
    constexpr int kDrumChannel = 9;
    int bank[16] = {};
    for (const pfMidi::Event& e : song.events) {
        const int channel = e.status & 0x0F;
        if ((e.status & 0xF0) == 0xB0 && e.data1 == 0) bank[channel] = e.data2;  // bank select
        if ((e.status & 0xF0) != 0xC0) continue;
        if (channel == kDrumChannel) {
            fluid_synth_pin_preset(synth, worker.soundfont, kDrumBank, e.data1);
        } else {
            fluid_synth_pin_preset(synth, worker.soundfont, bank[channel], e.data1);
            fluid_synth_pin_preset(synth, worker.soundfont, 0, e.data1);
        }
    }
}

void LoadTrack(fluid_synth_t* synth, SdlTrack* track, const char* path, uint32_t session) {
    pfMidi::Song song;
    const bool ok = pfMidi::ReadSongFile(path, &song) == pfMidi::kSongRead;
    if (ok && synth != nullptr) PinInstrumentsOf(synth, song);
    Locked hold;
    if (session != music.session) return;  // the device closed meanwhile: dropped here
    track->song = std::move(song);
    track->state = ok ? SdlTrack::kReady : SdlTrack::kFailed;
    if (!ok) Unplayable(track);
}

// The soundfont is the one large load, and nothing plays before the first
// stage: on a busy machine it gives way to the frame thread, which is still
// bringing up the title. A thread of its own takes the lower priority, so
// the tracks after it load at the usual one.
int LoadSynthGivingWay(void* out) {
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
    *static_cast<fluid_synth_t**>(out) = LoadSynth();
    return 0;
}

int Work(void*) {
    fluid_synth_t* synth = nullptr;
    if (SDL_Thread* loader = SDL_CreateThread(LoadSynthGivingWay, "soundfont", &synth)) {
        SDL_WaitThread(loader, nullptr);
    } else {
        synth = LoadSynth();
    }
    {
        Locked hold;
        music.synth = synth;
        music.synthFailed = synth == nullptr ? 1 : 0;
        if (synth == nullptr) Unplayable(nullptr);
    }
    static char path[kMusicPathSize];
    for (;;) {
        SdlTrack* track = nullptr;
        uint32_t session = 0;
        {
            Locked hold;
            while (!music.quit && music.loadCount == 0) SDL_CondWait(music.wake, music.lock);
            if (music.quit) return 0;
            track = &music.tracks[music.loadQueue[0]];
            --music.loadCount;
            std::memmove(&music.loadQueue[0], &music.loadQueue[1],
                         sizeof(int) * static_cast<size_t>(music.loadCount));
            std::memcpy(path, track->path, sizeof path);
            session = music.session;
        }
        LoadTrack(synth, track, path, session);
    }
}

// When the program ends: the worker finishes what it is loading and leaves,
// then the synthesiser goes (the device has closed before).
void Finish() {
    {
        Locked hold;
        music.quit = 1;
        SDL_CondSignal(music.wake);
    }
    SDL_WaitThread(worker.thread, nullptr);
    worker.thread = nullptr;
    if (music.synth != nullptr) delete_fluid_synth(music.synth);
    if (worker.settings != nullptr) delete_fluid_settings(worker.settings);
    music.synth = nullptr;
    worker.settings = nullptr;
}

// With the lock held: the kept track of that path, or a fresh slot the
// worker is asked to load it into; null when every slot is taken.
SdlTrack* FindTrack(const char* path) {
    for (SdlTrack& t : music.tracks)
        if (t.state != SdlTrack::kEmpty && std::strcmp(t.path, path) == 0) return &t;
    for (int i = 0; i < kMusicTracks; ++i) {
        SdlTrack& t = music.tracks[i];
        if (t.state != SdlTrack::kEmpty) continue;
        std::memcpy(t.path, path, std::strlen(path) + 1);
        t.state = SdlTrack::kLoading;
        music.loadQueue[music.loadCount++] = i;
        SDL_CondSignal(music.wake);
        return &t;
    }
    return nullptr;
}

// With the lock held: the audio thread stops what it plays at once, and the
// renderer starts on the new command.
void Command(SdlTrack* track, int repeat) {
    ++music.serial;
    music.runOn = 0;
    SdlMusicPlayerCommand(track, repeat);
}

void Halt() {
    Locked hold;
    if (music.open == nullptr) return;
    Command(nullptr, 0);
    music.mode = pfMusic::kModeStopped;
}

bool CreateLock() {
    if (music.lock == nullptr) music.lock = SDL_CreateMutex();
    if (music.wake == nullptr) music.wake = SDL_CreateCond();
    return music.lock != nullptr && music.wake != nullptr;
}

}  // namespace

void SdlMusicPrepare() {
    if (worker.settings != nullptr) return;
    for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
        fluid_set_log_function(level, Quiet, nullptr);
    worker.settings = new_fluid_settings();
    if (worker.settings == nullptr) return;
    fluid_settings_setnum(worker.settings, "synth.sample-rate", kMusicRate);
    fluid_settings_setnum(worker.settings, "synth.gain", kSynthGain);
    fluid_settings_setint(worker.settings, "synth.dynamic-sample-loading", 1);
}

void SdlMusicDeviceOpened() {
    if (!CreateLock()) return;
    if (worker.thread == nullptr) {
        worker.thread = SDL_CreateThread(Work, "music-load", nullptr);
        // Registered before the device's own closing at exit, so it runs after it.
        if (worker.thread != nullptr) std::atexit(Finish);
    }
    SdlMusicPlayerOpen();
}

void SdlMusicDeviceClosing() {
    if (music.lock == nullptr) return;
    // After this neither the renderer nor the audio thread plays: nothing but
    // the worker touches the tracks, and it drops what it finishes for this
    // session.
    SdlMusicPlayerClose();
    pfMidi::Song forgotten[kMusicTracks];
    {
        Locked hold;
        ++music.session;
        for (int i = 0; i < kMusicTracks; ++i) {
            forgotten[i] = std::move(music.tracks[i].song);
            music.tracks[i].state = SdlTrack::kEmpty;
        }
        music.loadCount = 0;
        Command(nullptr, 0);
        music.open = nullptr;
        music.mode = pfMusic::kModeNotOpen;
    }
}  // the songs are freed here, outside the lock

namespace pfMusic {

int Open(const char* path) {
    Close();
    if (path == nullptr || std::strlen(path) >= kMusicPathSize || !CreateLock()) return 0;
    if (!SdlAudioOpenDevice() || !pfFile::IsRegularFile(path)) return 0;  // no such file
    Locked hold;
    if (music.synthFailed) return 0;
    SdlTrack* track = FindTrack(path);
    if (track == nullptr || track->state == SdlTrack::kFailed) return 0;
    music.open = track;
    music.mode = kModeStopped;
    return 1;
}

// A halted track starts again from its first event. After the end of a
// repeating track the run from its start is already under way.
void SeekToStart() {
    if (music.lock == nullptr) return;
    {
        Locked hold;
        if (music.runOn) return;
    }
    Halt();
}

void Play(int repeat) {
    if (music.lock == nullptr) return;
    Locked hold;
    if (music.open == nullptr) return;
    if (!music.runOn) Command(music.open, repeat);
    music.runOn = 0;
    music.mode = kModePlaying;
}

void Stop() { Halt(); }

void Close() {
    if (music.lock == nullptr) return;
    Locked hold;
    if (music.open != nullptr) Command(nullptr, 0);
    music.open = nullptr;
    music.mode = kModeNotOpen;
}

Mode GetMode() {
    if (music.lock == nullptr) return kModeNotOpen;
    Locked hold;
    return music.mode;
}

void Shutdown() {
    Close();
    SdlAudioCloseDevice();
}

}  // namespace pfMusic
