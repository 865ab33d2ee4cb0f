// Static sound buffers over SDL2_mixer: each buffer keeps its wave as the file
// gave it and a chunk converted to the device's format, and plays on a
// channel of its own so that a play restarts only itself.
#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/pfAudio.h"
#include "platform/pfMusic.h"
#include "platform/sdl/SdlAudioInternal.h"
#include "platform/sdl/SdlMusicInternal.h"

struct pfAudio::Buffer {
    pfAudio::WaveFormat format;
    uint32_t size;
    uint8_t* bytes;  // the wave as written
    Mix_Chunk* chunk;
    int channel;
    uint32_t frequency;  // the chunk is converted as if recorded at this rate
    uint32_t chunkFrequency;
    int volume;  // the mixer's volume the buffer was set to (0..MIX_MAX_VOLUME)
};

namespace {

constexpr int kMaxChannels = 1024;

struct SdlAudioState {
    int open;
    int deviceRate;
    Uint16 deviceFormat;
    int deviceChannels;
    int channelsAllocated;
    pfAudio::Buffer* channelOwner[kMaxChannels];
    int background;  // the window has lost the focus: effects are silent
};
SdlAudioState audio;

// A buffer's volume as the mixer hears it: nothing while in the background,
// as sound buffers without global focus fall silent.
void ApplyVolume(const pfAudio::Buffer* b) {
    Mix_Volume(b->channel, audio.background ? 0 : b->volume);
}

// Runs on whichever thread pushes an event; only the window's own focus
// changes (the frame thread's) matter here.
int WatchFocus(void*, SDL_Event* e) {
    if (e->type != SDL_WINDOWEVENT || !audio.open) return 1;
    const int lost = e->window.event == SDL_WINDOWEVENT_FOCUS_LOST;
    if (!lost && e->window.event != SDL_WINDOWEVENT_FOCUS_GAINED) return 1;
    audio.background = lost;
    for (const pfAudio::Buffer* b : audio.channelOwner)
        if (b != nullptr) ApplyVolume(b);
    return 1;
}

// Without a sound card the ALSA library writes its failed search for one to
// stderr, line by line; a missing device is a normal case that the game
// handles without a word.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}
void SilenceAlsa() {
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (alsa == nullptr) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(QuietAlsa);
    dlclose(alsa);
}

int TakeChannel(pfAudio::Buffer* owner) {
    for (int c = 0; c < kMaxChannels; ++c) {
        if (audio.channelOwner[c] != nullptr) continue;
        if (c >= audio.channelsAllocated) {
            int want = c + 16 < kMaxChannels ? c + 16 : kMaxChannels;
            audio.channelsAllocated = Mix_AllocateChannels(want);
            if (c >= audio.channelsAllocated) return -1;
        }
        audio.channelOwner[c] = owner;
        return c;
    }
    return -1;
}

// The test backend judges buffers by the shared device format: the device
// must be opened in it.
static_assert(kMusicRate == pfAudio::kDeviceFormat.samplesPerSecond &&
                  pfAudio::kDeviceFormat.channels == 2 &&
                  pfAudio::kDeviceFormat.bitsPerSample == 16,
              "the device is opened at 44100 Hz, 16-bit stereo");

// The device as it was opened, for the shared size rule and the conversion.
pfAudio::DeviceFormat Device() {
    return pfAudio::DeviceFormat{static_cast<uint32_t>(audio.deviceRate),
                                 static_cast<uint16_t>(audio.deviceChannels),
                                 static_cast<uint16_t>(SDL_AUDIO_BITSIZE(audio.deviceFormat))};
}

void DropChunk(pfAudio::Buffer* b) {
    if (b->chunk == nullptr) return;
    Mix_HaltChannel(b->channel);
    Mix_FreeChunk(b->chunk);
    b->chunk = nullptr;
}

// Converts the buffer's bytes at its frequency into a fresh chunk in the
// device's format. A refused conversion leaves the chunk there was, so that a
// rate the buffer cannot sound at costs nothing and changes nothing.
bool BuildChunk(pfAudio::Buffer* b) {
    uint8_t* samples = nullptr;
    uint32_t length = 0;
    if (!pfAudio::ConvertForDevice(b->format, b->frequency, b->bytes, b->size, Device(), &samples,
                                   &length))
        return false;
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(samples, length);
    if (chunk == nullptr) {
        pfAudio::FreeSamples(samples);
        return false;
    }
    chunk->allocated = 1;  // Mix_FreeChunk frees the converted samples too
    DropChunk(b);
    b->chunk = chunk;
    b->chunkFrequency = b->frequency;
    return true;
}

// Hundredths of a decibel of attenuation as a linear factor 0..1.
double Attenuation(int32_t hundredths) {
    if (hundredths >= 0) return 1.0;
    if (hundredths <= -10000) return 0.0;
    return std::pow(10.0, hundredths / 2000.0);
}

}  // namespace

int SdlAudioOpenDevice() {
    if (audio.open) return 1;
    SdlMusicPrepare();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
    SilenceAlsa();
    // Exactly this format, whatever the card's own: SDL converts for it, and
    // the music is synthesised at this rate.
    if (Mix_OpenAudioDevice(kMusicRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return 0;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    audio.deviceRate = frequency;
    audio.deviceFormat = format;
    audio.deviceChannels = channels;
    audio.channelsAllocated = Mix_AllocateChannels(16);
    audio.open = 1;
    SDL_AddEventWatch(WatchFocus, nullptr);
    SdlMusicDeviceOpened();
    // The music plays on after the engine's shutdown; the track and the
    // device close once the loop has ended and the program leaves.
    static int closeRegistered = 0;
    if (!closeRegistered) {
        closeRegistered = std::atexit([] {
                              SdlMusicPlayerEnding();
                              pfMusic::Shutdown();
                          }) == 0;
    }
    return 1;
}

void SdlAudioCloseDevice() {
    if (!audio.open) return;
    SdlMusicDeviceClosing();
    SDL_DelEventWatch(WatchFocus, nullptr);
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audio = SdlAudioState{};
}

namespace pfAudio {

Result Open() { return SdlAudioOpenDevice() ? kOk : kFailed; }
void Close() { SdlAudioCloseDevice(); }
int IsOpen() { return audio.open; }

// The wave is converted once written (or at its first play), not here: the
// game writes it at once, and converting the empty bytes first would only
// double the cost of every load.
Buffer* CreateBuffer(const WaveFormat& format, uint32_t size) {
    if (!audio.open || !FitsDevice(format, size, format.samplesPerSecond, Device())) return nullptr;
    Buffer* b = static_cast<Buffer*>(std::calloc(1, sizeof(Buffer)));
    if (b == nullptr) return nullptr;
    b->bytes = static_cast<uint8_t*>(std::calloc(size > 0 ? size : 1, 1));
    b->format = format;
    b->size = size;
    b->frequency = format.samplesPerSecond;
    b->channel = TakeChannel(b);
    if (b->bytes == nullptr || b->channel < 0) {
        ReleaseBuffer(b);
        return nullptr;
    }
    b->volume = kEffectsVolume;
    ApplyVolume(b);
    return b;
}

void ReleaseBuffer(Buffer* b) {
    if (b == nullptr) return;
    if (b->channel >= 0) {
        Mix_HaltChannel(b->channel);
        Mix_SetPanning(b->channel, 255, 255);
        audio.channelOwner[b->channel] = nullptr;
    }
    if (b->chunk != nullptr) Mix_FreeChunk(b->chunk);
    std::free(b->bytes);
    std::free(b);
}

Result Write(Buffer* b, uint32_t offset, const void* bytes, uint32_t size) {
    if (b == nullptr || offset > b->size) return kFailed;
    uint32_t room = b->size - offset;
    if (size > 0) std::memcpy(b->bytes + offset, bytes, size < room ? size : room);
    // The old samples are out of date even if this conversion fails: the
    // next play tries again.
    DropChunk(b);
    return BuildChunk(b) ? kOk : kFailed;
}

void Play(Buffer* b, int looping) {
    if (b == nullptr) return;
    if ((b->chunk == nullptr || b->frequency != b->chunkFrequency) && !BuildChunk(b)) return;
    Mix_PlayChannel(b->channel, b->chunk, looping ? -1 : 0);  // halts and restarts the channel
}

void Stop(Buffer* b) {
    if (b != nullptr) Mix_HaltChannel(b->channel);
}

uint32_t GetFrequency(const Buffer* b) { return b ? b->frequency : 0; }

// A new rate takes effect at the next play, when the chunk is converted again
// (or, past what FitsDevice allows, the buffer stays silent at it).
void SetFrequency(Buffer* b, uint32_t hertz) {
    if (b != nullptr && hertz > 0) b->frequency = hertz;
}

void SetPan(Buffer* b, int32_t pan) {
    if (b == nullptr) return;
    double left = Attenuation(pan > 0 ? -pan : 0);
    double right = Attenuation(pan < 0 ? pan : 0);
    Mix_SetPanning(b->channel, static_cast<Uint8>(std::lround(255 * left)),
                   static_cast<Uint8>(std::lround(255 * right)));
}

void SetVolume(Buffer* b, int32_t volume) {
    if (b == nullptr) return;
    b->volume = static_cast<int>(std::lround(kEffectsVolume * Attenuation(volume)));
    ApplyVolume(b);
}

}  // namespace pfAudio
