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
#include <dlfcn.h>
#include <fluidsynth.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/pfFile.h"
#include "platform/pfMusic.h"
#include "platform/pfPages.h"
#include "platform/pfThreads.h"
#include "platform/sdl/SdlAudioInternal.h"
#include "platform/sdl/SdlMusicInternal.h"
#include "platform/sdl/SdlThreadStart.h"

namespace {
// Never destroyed, and not from the heap: a renderer or a loader left to
// itself at the program's end may go on touching the lock and the songs
// while the statics are destroyed, and after.
alignas(SdlMusicShared) unsigned char musicStorage[sizeof(SdlMusicShared)];
}  // namespace
SdlMusicShared& music = *new (musicStorage) SdlMusicShared{};

namespace {

// The soundfont the setup installs, then whatever Debian names its default
// General MIDI one; ZEPHYRON_SOUNDFONT names another instead of both.
const char* const kSoundfonts[] = {"/usr/share/sounds/sf2/TimGM6mb.sf2",
                                   "/usr/share/sounds/sf2/default-GM.sf2"};
const char kSoundfontSetting[] = "ZEPHYRON_SOUNDFONT";
// General MIDI soundfonts run from a few megabytes to a few hundred: one
// past this is no soundfont a player chose for a game.
constexpr int64_t kMaxSoundfontBytes = int64_t{1} << 30;
// A soundfont of up to this size (the one the setup installs has 6 MB) is
// read whole as it loads and kept in memory. A track's instruments load
// later, inside the synthesiser, and the audio waits for the synthesiser
// meanwhile: from memory no such load waits on a disk that stopped
// answering. A larger soundfont is read from its file as instruments load.
constexpr int64_t kHeldSoundfontBytes = int64_t{64} << 20;
// Room the synthesiser must find before each load, on top of the
// soundfont's own size (all its samples may come to be loaded): the library
// leaves some of its allocations unchecked, and the allocator it calls
// aborts the program when one fails, so under a limit on the process's
// memory a load that might not fit is declined instead of risked. In the
// address space (ulimit -v): the allocator places an arena for a loading
// thread on its first allocation (or for one that has filled its arena),
// taking 128 MiB of address space while it does; 64 are kept, and the
// library's small allocations, the unchecked ones, come from there. Without
// room for an arena every small allocation takes a page of its own, and the
// room is gone at once. In the data (ulimit -d), which counts only the part
// of an arena in use: what the synthesiser itself takes as it loads the
// soundfont that the setup installs, 12 MiB beyond the soundfont's own two
// copies, with as much again to spare.
constexpr int64_t kSynthSpaceHeadroom = int64_t{128} << 20;
constexpr int64_t kSynthDataHeadroom = int64_t{24} << 20;
// The synthesiser's output level: with the effects' level this leaves the
// loudest moment of a game below full scale.
constexpr double kSynthGain = 0.335;
constexpr int kDrumBank = 128;  // where the synthesiser keeps drum kits

// What shows that a file's bytes may have changed, as the system keeps it
// for an open file: its size and the time of its last write. Not the time of
// its last change of any kind: a soundfont renamed over, linked or given
// other permissions (a package upgrade, a backup, an editor saving by
// rename) still reads through our descriptor exactly as it was judged, and
// its music must not be lost for that. A write within the same tick of the
// system's clock as the file's last one can go unseen.
struct FileStamp {
    int64_t size;
    int64_t writtenNs;
};
bool SameStamp(const FileStamp& a, const FileStamp& b) {
    return a.size == b.size && a.writtenNs == b.writtenNs;
}
bool StampOf(FILE* file, FileStamp* stamp) {
    struct stat info;
    if (fstat(fileno(file), &info) != 0) return false;
    *stamp = FileStamp{int64_t{info.st_size},
                       int64_t{info.st_mtim.tv_sec} * 1000000000 + info.st_mtim.tv_nsec};
    return true;
}

struct Worker {
    SDL_Thread* thread;
    int asked;  // the worker was started (or failed to start) once for the run
    fluid_settings_t* settings;
    int soundfont;  // the synthesiser's id of the loaded soundfont
    // The soundfont as it was opened and judged, read by the synthesiser for
    // the whole run (it loads instruments as tracks need them).
    FILE* soundfontFile;
    const char* soundfontPath;
    int64_t soundfontSize;
    FileStamp soundfontStamp;  // as it was judged
    uint8_t* soundfontBytes;   // all of it when it is held in memory, else null
    // A read of the soundfont's file did not give what it held when it was
    // judged: the file was cut short, failed or was written under us (set by
    // whichever loader read it).
    std::atomic<int> soundfontChanged;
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
    if (auto set = reinterpret_cast<SetTeamSize>(dlsym(RTLD_DEFAULT, "omp_set_num_threads")))
        set(1);
}

// A soundfont held in memory counts twice: its samples are copied out of it.
bool RoomForSynth() {
    const int64_t size = worker.soundfontSize;
    const int64_t font = (size <= kHeldSoundfontBytes ? 2 : 1) * size;
    return pfPages::RoomFor(static_cast<uint64_t>(kSynthSpaceHeadroom + font),
                            static_cast<uint64_t>(kSynthDataHeadroom + font));
}

// The one report when the music cannot load for want of a thread or memory,
// whether the soundfont or a track is declined: once a run. One thread at a
// time can give it: the loaders run one after the other, and the frame
// thread gives it only when no loader could start.
void NoRoomForMusic() {
    static int told = 0;
    if (told) return;
    told = 1;
    std::fprintf(stderr, "ZEPHYRON: no thread or memory left to load the music: no music\n");
}

// A soundfont is a RIFF file of form "sfbk" holding all the bytes its header
// counts: a tune, a device's endless zeros or a file cut short is refused
// here, before the synthesiser sees it (its other readers would report it in
// words of their own).
FILE* OpenSoundfont(const char* path, int64_t* size, FileStamp* stamp) {
    FILE* file = pfFile::OpenData(path, kMaxSoundfontBytes, size);
    uint8_t h[12];
    if (file != nullptr && StampOf(file, stamp) && pfFile::ReadAt(file, 0, h, sizeof h) &&
        std::memcmp(h, "RIFF", 4) == 0 && std::memcmp(h + 8, "sfbk", 4) == 0) {
        const int64_t counted =
            int64_t{h[4]} | int64_t{h[5]} << 8 | int64_t{h[6]} << 16 | int64_t{h[7]} << 24;
        if (counted + 8 <= *size) return file;
    }
    if (file != nullptr) std::fclose(file);
    return nullptr;
}

// The synthesiser reads its soundfont only through these, from the file
// opened and judged above: it never opens it again by name, so nothing put
// in its place meanwhile is read. It opens the soundfont again for each
// instrument it loads; each opening keeps a position of its own.
struct SoundfontReader {
    int64_t position;
};
void* OpenReader(const char*) { return std::calloc(1, sizeof(SoundfontReader)); }
// A soundfont too large to hold is read as instruments load, and its file
// may be cut short, fail or be written under us meanwhile. A read is judged
// once it is made: the file must still be as it was judged (its stamp, one
// fstat), or what it gave may be part old, part new. A failed read would
// leave the synthesiser an instrument without its samples, which it plays
// all the same, and one of changed bytes an instrument of noise: what the
// file no longer gives as judged reads as silence instead, from the first
// such read on, and the loaders take the music away once they see it
// (SoundfontChanged).
bool ReadAsJudged(int64_t at, void* bytes, int64_t count) {
    FileStamp now;
    if (!worker.soundfontChanged && pfFile::ReadAt(worker.soundfontFile, at, bytes, count) &&
        StampOf(worker.soundfontFile, &now) && SameStamp(now, worker.soundfontStamp))
        return true;
    worker.soundfontChanged = 1;
    return false;
}
int ReadReader(void* bytes, fluid_long_long_t count, void* handle) {
    auto* r = static_cast<SoundfontReader*>(handle);
    if (count < 0 || count > worker.soundfontSize - r->position) return FLUID_FAILED;
    if (worker.soundfontBytes != nullptr) {
        std::memcpy(bytes, worker.soundfontBytes + r->position, static_cast<size_t>(count));
    } else if (!ReadAsJudged(r->position, bytes, count)) {
        std::memset(bytes, 0, static_cast<size_t>(count));
    }
    r->position += count;
    return FLUID_OK;
}
int SeekReader(void* handle, fluid_long_long_t offset, int origin) {
    auto* r = static_cast<SoundfontReader*>(handle);
    const int64_t from = origin == SEEK_SET   ? 0
                         : origin == SEEK_CUR ? r->position
                         : origin == SEEK_END ? worker.soundfontSize
                                              : -1;
    if (from < 0 || offset < -from || offset > worker.soundfontSize - from) return FLUID_FAILED;
    r->position = from + offset;
    return FLUID_OK;
}
fluid_long_long_t TellReader(void* handle) {
    return static_cast<SoundfontReader*>(handle)->position;
}
int CloseReader(void* handle) {
    std::free(handle);
    return FLUID_OK;
}

// Reads a soundfont small enough to be held whole into memory; false when
// it cannot be read, and `room` false too when there was no memory to hold
// it.
bool HoldSoundfont(bool* room) {
    const int64_t size = worker.soundfontSize;
    *room = true;
    if (size > kHeldSoundfontBytes) return true;
    worker.soundfontBytes = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(size)));
    *room = worker.soundfontBytes != nullptr;
    return *room && pfFile::ReadAt(worker.soundfontFile, 0, worker.soundfontBytes, size);
}

void ForgetSoundfont() {
    if (worker.soundfontFile != nullptr) std::fclose(worker.soundfontFile);
    std::free(worker.soundfontBytes);
    worker.soundfontFile = nullptr;
    worker.soundfontSize = 0;
    worker.soundfontBytes = nullptr;
}

// Loads the judged soundfont into the synthesiser through the readers above.
// The name the synthesiser is given is none: should our reader fail, the
// library's other readers find nothing there and stay quiet.
bool LoadSoundfont(fluid_synth_t* synth) {
    const int id = fluid_synth_sfload(synth, "", 1);
    if (id == FLUID_FAILED) return false;
    worker.soundfont = id;
    // What every reset selects: a piano, and the drum kit on channel 10.
    fluid_synth_pin_preset(synth, id, 0, 0);
    fluid_synth_pin_preset(synth, id, kDrumBank, 0);
    return true;
}

// The one report when the soundfont's file changed under us: once a run.
void SoundfontChanged() {
    static int told = 0;
    if (told) return;
    told = 1;
    std::fprintf(stderr, "ZEPHYRON: the soundfont %s changed while the game ran: no music\n",
                 worker.soundfontPath);
}

// The synthesiser with its soundfont, or null with one report of why.
fluid_synth_t* LoadSynth() {
    if (worker.settings == nullptr || !RoomForSynth()) {
        NoRoomForMusic();
        return nullptr;
    }
    LoadOnThisThreadAlone();
    fluid_synth_t* synth = new_fluid_synth(worker.settings);
    fluid_sfloader_t* reader = synth != nullptr ? new_fluid_defsfloader(worker.settings) : nullptr;
    if (reader == nullptr ||
        fluid_sfloader_set_callbacks(reader, OpenReader, ReadReader, SeekReader, TellReader,
                                     CloseReader) != FLUID_OK) {
        if (reader != nullptr) delete_fluid_sfloader(reader);
        if (synth != nullptr) delete_fluid_synth(synth);
        NoRoomForMusic();
        return nullptr;
    }
    fluid_synth_add_sfloader(synth, reader);  // tried first; the synthesiser owns it now

    const char* setting = std::getenv(kSoundfontSetting);
    const bool chosen = setting != nullptr && setting[0] != '\0';
    // The system's reason a soundfont could not be opened, when it gave one.
    const char* cause = nullptr;
    for (const char* path : kSoundfonts) {
        pfFile::ForgetFailure();
        worker.soundfontPath = chosen ? setting : path;
        worker.soundfontFile =
            OpenSoundfont(worker.soundfontPath, &worker.soundfontSize, &worker.soundfontStamp);
        if (cause == nullptr) cause = pfFile::FailureCause();
        if (worker.soundfontFile != nullptr) {
            bool room = RoomForSynth();
            const bool loaded = room && HoldSoundfont(&room) && LoadSoundfont(synth);
            if (!room) {
                ForgetSoundfont();
                delete_fluid_synth(synth);
                NoRoomForMusic();
                return nullptr;
            }
            if (loaded && !worker.soundfontChanged) return synth;
            if (worker.soundfontChanged) {
                delete_fluid_synth(synth);
                ForgetSoundfont();
                SoundfontChanged();
                return nullptr;
            }
        }
        ForgetSoundfont();
        if (chosen) break;
    }
    if (chosen) {
        std::fprintf(stderr, "ZEPHYRON: the soundfont %s=%s cannot be loaded%s%s: no music\n",
                     kSoundfontSetting, setting, cause != nullptr ? ": " : "",
                     cause != nullptr ? cause : "");
    } else if (cause != nullptr) {
        std::fprintf(stderr,
                     "ZEPHYRON: no soundfont can be opened (%s, %s: %s; set %s to choose one): "
                     "no music\n",
                     kSoundfonts[0], kSoundfonts[1], cause, kSoundfontSetting);
    } else {
        std::fprintf(stderr,
                     "ZEPHYRON: no soundfont found (%s, %s; set %s to choose one): no music\n",
                     kSoundfonts[0], kSoundfonts[1], kSoundfontSetting);
    }
    delete_fluid_synth(synth);
    return nullptr;
}

// With the lock held: the audio thread stops what it plays at once, and the
// renderer starts on the new command.
void Command(SdlTrack* track, int repeat) {
    ++music.serial;
    music.runOn = 0;
    SdlMusicPlayerCommand(track, repeat);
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

// A track whose instruments could not be loaded for want of memory stays
// silent, as a broken one does, and the player is told once why. Once the
// soundfont's file has changed under us there is no music: what plays stops,
// and nothing opens again.
void LoadTrack(fluid_synth_t* synth, SdlTrack* track, const char* path, uint32_t session) {
    pfMidi::Song song;
    bool ok = pfMidi::ReadSongFile(path, &song) == pfMidi::kSongRead;
    if (ok && synth != nullptr) {
        ok = RoomForSynth();
        if (ok) {
            PinInstrumentsOf(synth, song);
        } else {
            NoRoomForMusic();
        }
    }
    const bool changed = worker.soundfontChanged != 0;
    if (changed) SoundfontChanged();
    Locked hold;
    if (changed) {
        music.synthFailed = 1;
        if (music.open != nullptr) Command(nullptr, 0);
        Unplayable(nullptr);
    }
    // The device closed meanwhile, or the program is ending: dropped here.
    if (session != music.session || music.quit) return;
    track->song = std::move(song);
    track->state = ok && !changed ? SdlTrack::kReady : SdlTrack::kFailed;
    if (track->state == SdlTrack::kFailed) Unplayable(track);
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

// The worker is marked loading from the moment it is started until it waits
// for work, and again while it loads a track: the end of the program waits
// for it only when it is not.
int Work(void*) {
    fluid_synth_t* synth = nullptr;
    // The pictures first: what the limits leave is theirs while they load.
    pfPages::WaitForPictures();
    if (!SdlReadyForErrors()) {
        NoRoomForMusic();
    } else if (SDL_Thread* loader = SDL_CreateThreadWithStackSize(LoadSynthGivingWay, "soundfont",
                                                                  pfThreads::kStackBytes, &synth)) {
        SDL_WaitThread(loader, nullptr);
    } else {
        NoRoomForMusic();  // never loaded here instead: this thread would not give way
    }
    {
        Locked hold;
        music.synth = synth;  // kept even when the program is ending, for it to free
        music.synthFailed = synth == nullptr ? 1 : 0;
        if (synth == nullptr) Unplayable(nullptr);
    }
    static char path[kMusicPathSize];
    for (;;) {
        SdlTrack* track = nullptr;
        uint32_t session = 0;
        {
            Locked hold;
            music.loading = 0;
            while (!music.quit && music.loadCount == 0) SDL_CondWait(music.wake, music.lock);
            if (music.quit) return 0;
            music.loading = 1;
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

// When the program ends, after the device has closed. A worker waiting for
// work leaves and is waited for, and the synthesiser goes. A worker still in
// a load is left to it and not waited for: its file may lie on a disk that
// never answers. It drops what it loads, and the process ends around it.
void Finish() {
    bool loading;
    {
        Locked hold;
        music.quit = 1;
        loading = music.loading != 0;
        SDL_CondSignal(music.wake);
    }
    if (loading) {
        SDL_DetachThread(worker.thread);
        worker.thread = nullptr;
        return;
    }
    SDL_WaitThread(worker.thread, nullptr);
    worker.thread = nullptr;
    if (music.rendererLeft) return;  // the synthesiser may still be in its hands
    if (music.synth != nullptr) delete_fluid_synth(music.synth);
    if (worker.settings != nullptr) delete_fluid_settings(worker.settings);
    ForgetSoundfont();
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
    if (!worker.asked) {
        worker.asked = 1;
        {
            Locked hold;
            music.loading = 1;
        }
        worker.thread =
            SDL_CreateThreadWithStackSize(Work, "music-load", pfThreads::kStackBytes, nullptr);
        if (worker.thread != nullptr) {
            // Registered before the device's own closing at exit, so it runs after it.
            std::atexit(Finish);
        } else {
            Locked hold;
            music.loading = 0;
            music.synthFailed = 1;
            NoRoomForMusic();
        }
    }
    SdlMusicPlayerOpen();
}

void SdlMusicDeviceClosing() {
    if (music.lock == nullptr) return;
    // After this neither the renderer nor the audio thread plays: nothing but
    // the worker touches the tracks, and it drops what it finishes for this
    // session.
    if (!SdlMusicPlayerClose()) {
        music.rendererLeft = 1;  // it may still read the songs: they stay
        return;
    }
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
