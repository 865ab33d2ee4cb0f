// The one rule for which waves become sound buffers, shared by the real and
// the test backend so that a headless run refuses what a player's would.
#include "platform/pfAudio.h"

namespace pfAudio {

bool IsBufferFormat(const WaveFormat& f) {
    return f.formatTag == 1 && (f.bitsPerSample == 8 || f.bitsPerSample == 16) &&
           (f.channels == 1 || f.channels == 2) && f.samplesPerSecond >= kMinFrequency &&
           f.samplesPerSecond <= kMaxFrequency && f.blockAlign == f.channels * f.bitsPerSample / 8;
}

}  // namespace pfAudio
