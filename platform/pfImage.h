// BMP pictures. The headers are checked here before anything is decoded, so a
// damaged or hostile file is refused instead of reaching the decoder.
#pragma once

#include <cstddef>
#include <cstdint>

struct PfImage {
    int32_t width, height;
    uint32_t* xrgb;  // width x height pixels, rows top to bottom; owned
};

namespace pfImage {

// 1 when the bytes are a BMP file this loader accepts: signature "BM", a
// known info header, planes 1, 1/4/8/16/24/32 bits, uncompressed, RLE or
// bitfields as the bit count allows, 1 <= width, |height| <= 4096, and the
// pixel data lying inside the file; compressed data must be long enough to
// cover every pixel at 255 pixels a two-byte run. Every decoder sits behind
// this one check.
int32_t CheckBmpHeader(const uint8_t* bytes, size_t size);

// Reads and decodes the file. 1 on success (release the image afterwards),
// 0 when the file is missing, refused by the checks or cannot be decoded.
int32_t LoadBmp(const char* path, PfImage* image);
// Decodes bytes already in memory, after the same checks.
int32_t DecodeBmp(const uint8_t* bytes, size_t size, PfImage* image);
void Release(PfImage* image);

}  // namespace pfImage
