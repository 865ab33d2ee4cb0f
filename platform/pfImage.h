// BMP pictures. The headers are checked here before anything is decoded, so a
// damaged or hostile file is refused instead of reaching the decoder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "platform/pfSurface.h"

struct PfImage {
    int32_t width, height;
    uint32_t* xrgb;  // width x height pixels, rows top to bottom; owned
};

// A BMP file on its way into a surface of the display's format, in two
// steps: OpenBmpFile judges what the header promises and reads nothing else,
// so that a picture past a bound costs its header only; ReadBmpPixels then
// reads the rest. Uncompressed 24-bit pictures (every one the game ships)
// and uncompressed 32-bit ones are decoded straight into the surface; any
// other kind is decoded by SDL's decoder into `other` as it is read, so that
// a file the decoder refuses fails before a surface is filled from it.
struct PfBmpFile {
    const uint8_t* bytes;  // the whole file, for the pictures decoded straight
    size_t size;
    int32_t width, height;
    // Where the rows lie, as the checked header said; decoding reads nothing else.
    uint32_t dataOffset;
    int32_t topDown;
    int32_t directBits;  // 24 or 32 for a picture decoded straight into the surface, else 0
    PfImage other;       // every other kind, already decoded (bytes is then null)
    FILE* source;        // open between the two steps, and for rows decoded as they are read
    uint8_t* rows;       // for rows decoded as they are read: the block they pass through
};
namespace pfImage {

// Files waiting for a decoder take at most this much memory together; a
// picture decoded straight whose file is larger is never read whole, but
// decoded as it is read, by the thread that loads it.
constexpr size_t kQueuedFileBytes = 4u << 20;
// Bytes from one row of a picture decoded straight to the next in its file.
size_t RowBytes(const PfBmpFile& file);
// Rows of a picture decoded as it is read that pass through its block at once.
int32_t RowsPerBlock(const PfBmpFile& file);

// 1 when the bytes are a BMP file this loader accepts: signature "BM", a
// known info header, planes 1, 1/4/8/16/24/32 bits, uncompressed, RLE or
// bitfields as the bit count allows, 1 <= width, |height| <= 4096, and the
// pixel data lying inside the file; compressed data must be long enough to
// cover every pixel at 255 pixels a two-byte run. Every decoder sits behind
// this one check.
int32_t CheckBmpHeader(const uint8_t* bytes, size_t size);

// SDL's decoder, for bytes CheckBmpHeader accepts and nothing else: what
// ReadBmpPixels runs for every kind not decoded straight, and what the
// pictures decoded straight are held to. 1 on success (release the image
// afterwards), 0 when SDL refuses the picture or no memory is left for it.
int32_t DecodeCheckedBmp(const uint8_t* bytes, size_t size, PfImage* image);
void Release(PfImage* image);

// Gives back a file's bytes or a block of rows taken while reading it.
void FreeWholeFile(const uint8_t* bytes);

// Opens the file and judges its header against its size, the file bound and,
// for a picture SDL decodes, the surfaces' budget for its 32-bit copy; a
// picture going straight into a surface is judged by the surface's own
// creation. 1 with the size known and the file open, 0 when it is missing or
// refused; either way ReleaseBmpFile it afterwards.
int32_t OpenBmpFile(const char* path, PfBmpFile* file);
// Reads the rest of an opened file, which must still hold the picture judged
// (and, for a kind SDL decodes, decodes it). A picture decoded straight
// whose file is larger than kQueuedFileBytes is left in the open file: its
// header is checked again and the block its rows will pass through is taken,
// and its rows are read as DecodeBmpInto decodes them. 1 on success; 0 also
// when no memory is left for the file or the block, as for a file that
// cannot be read.
int32_t ReadBmpPixels(PfBmpFile* file);
// Both steps. 1 on success (release it afterwards), 0 when the file is
// missing, refused by the checks or cannot be decoded.
int32_t ReadBmpFile(const char* path, PfBmpFile* file);
// Fills a surface of the file's size, each pixel as pfSurface::FromRgb gives
// the picture's colour in the surface's format; of a file cut short since it
// was judged, the whole rows it still holds (the rest stay black). kPfOk, or
// kPfInvalid for a surface of another size or a file ReadBmpPixels did not
// read.
int32_t DecodeBmpInto(const PfBmpFile& file, PfSurface* surface);
void ReleaseBmpFile(PfBmpFile* file);

// Decodes the file into the surface on a worker thread and takes the file
// over (it is released when done). Until then the surface's `pending` holds
// the work, and every pfSurface call on it first waits for the pixels
// (decoding them on the spot if no worker has begun), so nothing ever sees
// a picture that is not all there. The surface must be of the file's size.
void DecodeLater(PfBmpFile* file, PfSurface* surface);
// The wait itself; nothing to do when the surface has its pixels.
void FinishDecode(PfSurface* surface);
// For a surface about to go: a picture no worker has begun is dropped
// undecoded; one being decoded is waited for.
void AbandonDecode(PfSurface* surface);

}  // namespace pfImage
