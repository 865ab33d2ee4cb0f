// Pack files through elDraw::SwapPack, the way a lost pack picture comes back:
// the entry walk, the pixel conversion and the copy between surfaces.
#include <cstring>

#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::OpenDisplay();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzzsupport::InputFile& input = fuzzsupport::Write(data, size);
    std::snprintf(packFileName, sizeof packFileName, "%s", input.path);
    // The seeds hold an entry of this name after others.
    elDraw::SwapPack("B", kFirstPictureObject, 2);
    fuzzsupport::EmptyPictureSlots();
    return 0;
}
