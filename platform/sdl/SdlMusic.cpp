// MIDI tracks over SDL2_mixer's synthesiser. The synthesiser's own finished
// hook comes seconds late (it waits out the reverb), also fires on halts and
// runs on the audio thread, so the natural end is timed from the track's
// length as the file itself gives it.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <cstdlib>

#include "platform/pfEvent.h"
#include "platform/pfMidiLength.h"
#include "platform/pfMusic.h"
#include "platform/sdl/SdlAudioInternal.h"

namespace {

// Checks for the end this often when the file's length cannot be read.
constexpr Uint32 kPollMs = 50;

struct SdlMusicState {
    SDL_mutex* lock;
    Mix_Music* music;
    pfMusic::Mode mode;
    int64_t lengthMs;     // -1 when unknown
    uint32_t generation;  // bumped by every command, so stale timers do nothing
    SDL_TimerID timer;
};
SdlMusicState state{nullptr, nullptr, pfMusic::kModeNotOpen, -1, 0, 0};

struct Locked {
    Locked() { SDL_LockMutex(state.lock); }
    ~Locked() { SDL_UnlockMutex(state.lock); }
};

int64_t FileLengthMs(const char* path) {
    FILE* f = std::fopen(path, "rb");
    if (f == nullptr) return -1;
    int64_t result = -1;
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

void HaltTrack() {
    if (state.lock == nullptr) return;
    Locked hold;
    if (state.music == nullptr) return;
    Invalidate();
    Mix_HaltMusic();
    state.mode = pfMusic::kModeStopped;
}

bool Ready() {
    if (state.lock == nullptr) {
        // Events too: the end is posted to the queue even before a window exists.
        if (SDL_InitSubSystem(SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) return false;
        state.lock = SDL_CreateMutex();
        if (state.lock == nullptr) return false;
    }
    return SdlAudioOpenDevice() == 1;
}

}  // namespace

namespace pfMusic {

int Open(const char* path) {
    Close();
    if (path == nullptr || !Ready()) return 0;
    Mix_Music* music = Mix_LoadMUS(path);
    if (music == nullptr) return 0;
    Locked hold;
    state.music = music;
    state.lengthMs = FileLengthMs(path);
    state.mode = kModeStopped;
    return 1;
}

// A halted track starts again from its first event.
void SeekToStart() { HaltTrack(); }

void Play() {
    if (state.lock == nullptr) return;
    Locked hold;
    if (state.music == nullptr) return;
    Invalidate();
    if (Mix_PlayMusic(state.music, 0) != 0) {
        state.mode = kModeStopped;
        return;
    }
    state.mode = kModePlaying;
    Uint32 wait = state.lengthMs >= 0 ? static_cast<Uint32>(state.lengthMs) : kPollMs;
    void* param = reinterpret_cast<void*>(static_cast<uintptr_t>(state.generation));
    state.timer = SDL_AddTimer(wait > 0 ? wait : 1, OnTimer, param);
}

void Stop() { HaltTrack(); }

void Close() {
    if (state.lock == nullptr) return;
    Locked hold;
    Invalidate();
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
    SdlAudioCloseDevice();
}

}  // namespace pfMusic
