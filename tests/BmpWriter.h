// BMP files written on the fly for the display tests.
#pragma once

#include <cstdint>
#include <vector>

namespace drawtest {

inline void PutU16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
inline void PutU32(std::vector<uint8_t>& b, uint32_t v) {
    PutU16(b, v & 0xFFFFu);
    PutU16(b, v >> 16);
}

// A bottom-up 24-bit BMP of width x height XRGB pixels (rows top to bottom).
inline std::vector<uint8_t> Bmp24(int32_t width, int32_t height,
                                  const std::vector<uint32_t>& xrgb) {
    const uint32_t rowBytes = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
    std::vector<uint8_t> b;
    b.push_back('B');
    b.push_back('M');
    PutU32(b, 54 + rowBytes * height);
    PutU32(b, 0);
    PutU32(b, 54);
    PutU32(b, 40);
    PutU32(b, static_cast<uint32_t>(width));
    PutU32(b, static_cast<uint32_t>(height));
    PutU16(b, 1);
    PutU16(b, 24);
    PutU32(b, 0);
    PutU32(b, rowBytes * height);
    PutU32(b, 2835);
    PutU32(b, 2835);
    PutU32(b, 0);
    PutU32(b, 0);
    for (int32_t y = height - 1; y >= 0; --y) {
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t p = xrgb[static_cast<size_t>(y) * width + x];
            b.push_back(static_cast<uint8_t>(p));
            b.push_back(static_cast<uint8_t>(p >> 8));
            b.push_back(static_cast<uint8_t>(p >> 16));
        }
        for (uint32_t pad = static_cast<uint32_t>(width) * 3; pad < rowBytes; ++pad) b.push_back(0);
    }
    return b;
}

}  // namespace drawtest
