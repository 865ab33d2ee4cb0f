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

// The headers of an uncompressed picture of `bits` a pixel, its info header
// `infoSize` bytes (12, 40, 108 or 124) and `colours` grey palette entries:
// the rows, `BmpRowBytes` each, are the caller's to append. A negative
// height stores the rows top-down.
inline uint32_t BmpRowBytes(uint32_t bits, int32_t width) {
    return (static_cast<uint32_t>(width) * bits + 31) / 32 * 4;
}
inline std::vector<uint8_t> BmpHeader(uint32_t bits, uint32_t infoSize, int32_t width,
                                      int32_t height, uint32_t colours = 0) {
    const bool core = infoSize == 12;
    const uint32_t rows = static_cast<uint32_t>(height < 0 ? -height : height);
    const uint32_t offset = 14 + infoSize + colours * (core ? 3 : 4);
    const uint32_t data = BmpRowBytes(bits, width) * rows;
    std::vector<uint8_t> b = {'B', 'M'};
    PutU32(b, offset + data);
    PutU32(b, 0);
    PutU32(b, offset);
    PutU32(b, infoSize);
    if (core) {
        PutU16(b, static_cast<uint32_t>(width));
        PutU16(b, static_cast<uint32_t>(height));
        PutU16(b, 1);
        PutU16(b, bits);
    } else {
        PutU32(b, static_cast<uint32_t>(width));
        PutU32(b, static_cast<uint32_t>(height));
        PutU16(b, 1);
        PutU16(b, bits);
        PutU32(b, 0);  // uncompressed
        PutU32(b, data);
        PutU32(b, 2835);
        PutU32(b, 2835);
        PutU32(b, colours);
        PutU32(b, 0);
        // The later headers' masks, colour space and the rest: noise the
        // decoders must not take for anything in an uncompressed picture.
        for (uint32_t at = 40; at < infoSize; ++at) b.push_back(static_cast<uint8_t>(at * 37));
    }
    for (uint32_t i = 0; i < colours; ++i) {
        const uint8_t grey = static_cast<uint8_t>(i * 255 / (colours > 1 ? colours - 1 : 1));
        b.insert(b.end(), {grey, grey, grey});
        if (!core) b.push_back(0);
    }
    return b;
}

}  // namespace drawtest
