// Pictures through elDraw::LoadObject, as the game's start-up loads them:
// the regular-file check, the header checks, the decoder and the surface.
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::ProgramBesideInputs();
    fuzzsupport::OpenDisplay();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzzsupport::InputFile& input = fuzzsupport::Write(data, size);
    elDraw::LoadObject(input.name, 1);
    fuzzsupport::EmptyPictureSlots();
    return 0;
}
