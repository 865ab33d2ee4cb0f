// MIDI tracks over SDL2_mixer's synthesiser. The synthesiser's own finished
// hook comes seconds late (it waits out the reverb), also fires on halts and
// runs on the audio thread, so the natural end is timed from the track's
// length as the file itself gives it.
//
// Loading a track loads the whole soundfont again, which takes a tenth of a
// second or more: it happens on a thread of its own so that the frame that
// starts the music does not stall; a play asked for meanwhile starts as soon
// as the track is ready.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/pfEvent.h"
#include "platform/pfMidiLength.h"
#include "platform/pfMusic.h"
#include "platform/sdl/SdlAudioInternal.h"

namespace {

// Checks for the end this often when the file's length cannot be read.
constexpr Uint32 kPollMs = 50;
constexpr size_t kPathSize = 4096;

struct SdlMusicState {
    SDL_mutex* lock;
    SDL_cond* loaded;     // signalled whenever a loader finishes
    SDL_mutex* loadLock;  // one load at a time: the mixer's loaders share its state
    Mix_Music* music;
    pfMusic::Mode mode;
    int64_t lengthMs;     // -1 when unknown
    uint32_t generation;  // bumped by every command, so stale timers do nothing
    uint32_t openCount;   // bumped by every open and close, so stale loads are dropped
    int loading;          // the open track is still being loaded
    int playWhenLoaded;   // a play was asked for while it loaded
    int loaders;          // loader threads still running
    SDL_TimerID timer;
};
SdlMusicState state{};

struct Locked {
    Locked() { SDL_LockMutex(state.lock); }
    ~Locked() { SDL_UnlockMutex(state.lock); }
};

struct LoadRequest {
    char path[kPathSize];
    uint32_t open;
};

// -1 when the file cannot be read at all, -2 when its length is unknown.
int64_t FileLengthMs(const char* path) {
    FILE* f = std::fopen(path, "rb");
    if (f == nullptr) return -1;
    int64_t result = -2;
    if (std::fseek(f, 0, SEEK_END) == 0) {
        long size = std::ftell(f);
        if (size > 0 && std::fseek(f, 0, SEEK_SET) == 0) {
            uint8_t* bytes = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(size)));
            if (bytes != nullptr &&
                std::fread(bytes, 1, static_cast<size_t>(size), f) == static_cast<size_t>(size)) {
                int64_t micros = pfMidi::LengthMicroseconds(bytes, static_cast<size_t>(size));
                if (micros >= 0) result = micros / 1000;
            }
            std::free(bytes);
        }
    }
    std::fclose(f);
    return result;
}

// Runs on SDL's timer thread.
Uint32 OnTimer(Uint32 interval, void* param) {
    uint32_t generation = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(param));
    bool ended = false;
    Uint32 again = 0;
    {
        Locked hold;
        if (generation != state.generation || state.mode != pfMusic::kModePlaying) return 0;
        if (state.lengthMs >= 0 || !Mix_PlayingMusic()) {
            state.mode = pfMusic::kModeStopped;
            state.timer = 0;
            ended = true;
        } else {
            again = interval;
        }
    }
    if (ended) pfEvent::PostMidiNotify(1);
    return again;
}

// Every command ends what the previous play was waiting for.
void Invalidate() {
    ++state.generation;
    if (state.timer != 0) SDL_RemoveTimer(state.timer);
    state.timer = 0;
}

// With the lock held and the track loaded: plays it from the top and times
// its natural end.
void StartLocked() {
    Invalidate();
    if (Mix_PlayMusic(state.music, 0) != 0) {
        state.mode = pfMusic::kModeStopped;
        return;
    }
    state.mode = pfMusic::kModePlaying;
    Uint32 wait = state.lengthMs >= 0 ? static_cast<Uint32>(state.lengthMs) : kPollMs;
    void* param = reinterpret_cast<void*>(static_cast<uintptr_t>(state.generation));
    state.timer = SDL_AddTimer(wait > 0 ? wait : 1, OnTimer, param);
}

int LoadTrack(void* data) {
    LoadRequest* request = static_cast<LoadRequest*>(data);
    SDL_LockMutex(state.loadLock);
    Mix_Music* music = Mix_LoadMUS(request->path);
    SDL_UnlockMutex(state.loadLock);
    Mix_Music* unwanted = nullptr;
    {
        Locked hold;
        if (request->open != state.openCount) {
            unwanted = music;  // closed, or another track opened, meanwhile
        } else {
            state.loading = 0;
            state.music = music;
            if (music == nullptr) {
                state.mode = pfMusic::kModeNotOpen;  // not a track the synthesiser can play
            } else if (state.playWhenLoaded) {
                StartLocked();
            }
            state.playWhenLoaded = 0;
        }
        --state.loaders;
        SDL_CondBroadcast(state.loaded);
    }
    if (unwanted != nullptr) Mix_FreeMusic(unwanted);
    std::free(request);
    return 0;
}

void HaltTrack() {
    if (state.lock == nullptr) return;
    Locked hold;
    state.playWhenLoaded = 0;
    if (state.music == nullptr && !state.loading) return;
    Invalidate();
    if (state.music != nullptr) Mix_HaltMusic();
    state.mode = pfMusic::kModeStopped;
}

bool Ready() {
    if (state.lock == nullptr) {
        // Events too: the end is posted to the queue even before a window exists.
        if (SDL_InitSubSystem(SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) return false;
        state.lock = SDL_CreateMutex();
        state.loaded = SDL_CreateCond();
        state.loadLock = SDL_CreateMutex();
        if (state.lock == nullptr || state.loaded == nullptr || state.loadLock == nullptr)
            return false;
    }
    return SdlAudioOpenDevice() == 1;
}

}  // namespace

namespace pfMusic {

int Open(const char* path) {
    Close();
    if (path == nullptr || std::strlen(path) >= kPathSize || !Ready()) return 0;
    const int64_t length = FileLengthMs(path);
    if (length == -1) return 0;  // no such file
    LoadRequest* request = static_cast<LoadRequest*>(std::malloc(sizeof(LoadRequest)));
    if (request == nullptr) return 0;
    std::memcpy(request->path, path, std::strlen(path) + 1);
    Locked hold;
    request->open = ++state.openCount;
    state.lengthMs = length >= 0 ? length : -1;
    state.loading = 1;
    state.mode = kModeStopped;
    SDL_Thread* loader = SDL_CreateThread(LoadTrack, "music-load", request);
    if (loader == nullptr) {
        std::free(request);
        state.loading = 0;
        state.mode = kModeNotOpen;
        return 0;
    }
    ++state.loaders;
    SDL_DetachThread(loader);
    return 1;
}

// A halted track starts again from its first event.
void SeekToStart() { HaltTrack(); }

void Play() {
    if (state.lock == nullptr) return;
    Locked hold;
    if (state.music != nullptr) {
        StartLocked();
    } else if (state.loading) {
        Invalidate();
        state.playWhenLoaded = 1;
        state.mode = kModePlaying;  // as far as anyone asking can tell
    }
}

void Stop() { HaltTrack(); }

void Close() {
    if (state.lock == nullptr) return;
    Locked hold;
    Invalidate();
    ++state.openCount;
    state.loading = 0;
    state.playWhenLoaded = 0;
    if (state.music != nullptr) {
        Mix_HaltMusic();
        Mix_FreeMusic(state.music);
    }
    state.music = nullptr;
    state.mode = kModeNotOpen;
}

Mode GetMode() {
    if (state.lock == nullptr) return kModeNotOpen;
    Locked hold;
    return state.mode;
}

void Shutdown() {
    Close();
    if (state.lock != nullptr) {
        // A loader still at work uses the device: let it finish first.
        Locked hold;
        while (state.loaders > 0) SDL_CondWait(state.loaded, state.lock);
    }
    SdlAudioCloseDevice();
}

}  // namespace pfMusic
