// Waves through elSound::LoadObject, as the game's start-up loads them: the
// regular-file check, the RIFF walk, the shared buffer-shape and size rule,
// and the buffer the wave is written into, which SDL's conversion turns into
// the device's format (44100 Hz 16-bit stereo) exactly as the game's does.
#include "engine/elSound.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::ProgramBesideInputs();
    if (elSound::Init() != 1) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzzsupport::InputFile& input = fuzzsupport::Write(data, size);
    elSound::LoadObject(input.name, 1);
    // Every id back, so the next input loads into sound 0 as the game's first does.
    elSound::Release();
    elSound::ResetTable();
    return 0;
}
