// A buffer's wave converted to the device's format through SDL's converter.
// It lives apart from the SDL backend so that the test backend, the runner
// and the wave fuzzer convert exactly as the game does, with no device open.
#include <SDL.h>

#include <climits>
#include <cstring>

#include "platform/pfAudio.h"

namespace pfAudio {

bool ConvertForDevice(const WaveFormat& format, uint32_t frequency, const uint8_t* bytes,
                      uint32_t size, const DeviceFormat& device, uint8_t** samples,
                      uint32_t* length) {
    *samples = nullptr;
    *length = 0;
    // Every size below is bounded by this check, made in 64 bits first.
    if (!FitsDevice(format, size, frequency, device)) return false;
    const uint64_t wanted = DeviceBytes(format, size, frequency, device);
    const uint32_t usable = size - size % format.blockAlign;  // whole frames only

    SDL_AudioCVT cvt;
    const SDL_AudioFormat source = format.bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
    const SDL_AudioFormat target = device.bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16SYS;
    if (SDL_BuildAudioCVT(&cvt, source, static_cast<Uint8>(format.channels),
                          static_cast<int>(frequency), target, static_cast<Uint8>(device.channels),
                          static_cast<int>(device.samplesPerSecond)) < 0)
        return false;
    // SDL converts in place in one buffer of len × len_mult bytes and keeps
    // that product, its resampler's input and output lengths and len_cvt in
    // ints, all within the product. For the rates a buffer takes (which also
    // bound the resampler's padding) it stays under ten times the converted
    // size, far below INT_MAX under kMaxDeviceBytes; the check holds that
    // bound whatever SDL's own growth factor.
    const uint64_t room = uint64_t{usable} * static_cast<uint64_t>(cvt.len_mult);
    if (cvt.len_mult < 1 || room > INT_MAX / 2) return false;
    const uint64_t allocated = room > wanted ? room : wanted;
    Uint8* buf = static_cast<Uint8*>(SDL_malloc(allocated > 0 ? allocated : 1));
    if (buf == nullptr) return false;
    if (usable > 0) std::memcpy(buf, bytes, usable);
    cvt.buf = buf;
    cvt.len = static_cast<int>(usable);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        SDL_free(buf);
        return false;
    }
    const uint64_t made = cvt.needed ? static_cast<uint64_t>(cvt.len_cvt) : usable;
    // The frame count is the shared rule's, which every backend keeps: should
    // SDL's resampler round to a frame fewer, the last one is silence.
    if (made < wanted) std::memset(buf + made, device.bitsPerSample == 8 ? 0x80 : 0, wanted - made);
    // The converter's scratch room is no longer needed.
    if (Uint8* kept = static_cast<Uint8*>(SDL_realloc(buf, wanted > 0 ? wanted : 1))) buf = kept;
    *samples = buf;
    *length = static_cast<uint32_t>(wanted);
    return true;
}

// The mixer frees a chunk's samples with SDL_free as well.
void FreeSamples(uint8_t* samples) { SDL_free(samples); }

}  // namespace pfAudio
