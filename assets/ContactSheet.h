// A review sheet of every picture, and the small PNG encoder it is saved with.
#pragma once

#include <cstdint>
#include <vector>

namespace art {

std::vector<uint8_t> EncodePng(int w, int h, const std::vector<uint8_t>& rgb);
std::vector<uint8_t> MakeContactSheet();

}  // namespace art
