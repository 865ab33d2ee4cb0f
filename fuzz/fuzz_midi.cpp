// Tunes through pfMidi::FileLengthMs, the length both music players time a
// track's end by: the regular-file check and the walk of every track.
#include "fuzz/FuzzSupport.h"
#include "platform/pfMidiLength.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzzsupport::InputFile& input = fuzzsupport::Write(data, size);
    const int64_t ms = pfMidi::FileLengthMs(input.path);
    // The input is a regular file, so never missing; no length is negative.
    if (ms == pfMidi::kFileMissing || ms < pfMidi::kLengthUnknown) std::abort();
    return 0;
}
