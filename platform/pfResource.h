// Resources built into the program: only the window icon "MAIN".
#pragma once

#include <cstdint>

namespace pfResource {

// An icon's pixels as 32-bit ARGB, row by row; nullptr when there is no
// icon of that name.
const uint32_t* FindIcon(const char* name, int* width, int* height);

}  // namespace pfResource
