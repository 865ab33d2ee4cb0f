// CPU pixel surfaces of our own: the back buffer, the pictures and the
// engine's internal objects. Pixels are 16-bit (5:6:5, or 5:5:5 in tests) or
// 32-bit XRGB, rows `pitch` bytes apart, and every surface starts black.
//
// Writing into a surface from outside the blitters (text drawing does this):
//   void* pixels; int32_t pitch;
//   if (pfSurface::Lock(s, &pixels, &pitch) == kPfOk) {
//       // s->format tells the layout: bitsPerPixel 16 or 32 and the channel
//       // masks; pfSurface::FromRgb turns an 8-bit colour into a pixel value.
//       ... write rows of s->width pixels, pitch bytes apart ...
//       pfSurface::Unlock(s);
//   }
// Lock may answer kPfStillDrawing (try again), kPfSurfaceLost or kPfFailed.
#pragma once

#include <cstdint>

// Results of surface and display calls; 0 is success, as the engine expects.
enum : int32_t {
    kPfOk = 0,
    kPfSurfaceLost = 1,
    kPfStillDrawing = 2,
    kPfInvalid = 3,  // a rectangle outside a surface, a size the surface cannot have
    kPfFailed = 4,
};

struct PfPixelFormat {
    int32_t bitsPerPixel;  // 16 or 32
    uint32_t redMask, greenMask, blueMask;
};

constexpr PfPixelFormat kPfFormat565 = {16, 0xF800u, 0x07E0u, 0x001Fu};
constexpr PfPixelFormat kPfFormat555 = {16, 0x7C00u, 0x03E0u, 0x001Fu};
constexpr PfPixelFormat kPfFormatXrgb = {32, 0x00FF0000u, 0x0000FF00u, 0x000000FFu};

// Largest side a surface may have.
constexpr int32_t kPfMaxSurfaceSide = 16384;
// The pixels of every live surface together stay within this. The game's
// own come to about 30 MiB (the screens, and 21 MiB for all its pictures at
// 32 bits a pixel); pictures a user replaced may each claim 64 MiB, and past
// the budget a picture fails to load rather than take the machine's memory.
// A surface destroyed gives its share back.
constexpr int64_t kPfPixelBudget = int64_t{256} << 20;

struct PfRect {
    int32_t left, top, right, bottom;  // right and bottom exclusive
};

struct PfSurface {
    int32_t width, height;
    int32_t pitch;  // bytes from one row to the next
    PfPixelFormat format;
    uint8_t* pixels;
    int32_t hasColorKey;
    uint32_t colorKey;  // source pixel value that keyed blits skip
    int32_t lost;       // contents gone until Restore; blits and locks answer kPfSurfaceLost
    int32_t locked;
    // Faults a test backend can inject; the real backend leaves them 0.
    int32_t busyLocks;  // Lock answers kPfStillDrawing this many more times
    int32_t failLocks;  // Lock fails while not 0
    PfSurface* next;    // every live surface, for marking them all lost
    void* pending;      // pixels still being decoded (pfImage::DecodeLater); null once there
};

namespace pfSurface {

// A black surface of the given size and format, or nullptr (also when its
// pixels would pass the budget).
PfSurface* Create(int32_t width, int32_t height, const PfPixelFormat& format);
// 1 while a surface of width x height pixels of 32 bits would fit in what
// the live surfaces leave of the budget: a picture is checked before its
// decoding takes any memory.
int32_t HasRoomFor(int32_t width, int32_t height);
void Destroy(PfSurface* surface);
// The first live surface; follow `next` for the others.
PfSurface* First();

int32_t Lock(PfSurface* surface, void** pixels, int32_t* pitch);
void Unlock(PfSurface* surface);
int32_t IsLost(const PfSurface* surface);
// Brings a lost surface back; what it held is gone.
int32_t Restore(PfSurface* surface);

void SetColorKey(PfSurface* surface, uint32_t key);

// Copies src's rectangle to (x, y) of dst, skipping key pixels when useKey is
// set. The rectangle must lie inside src and its destination inside dst,
// else nothing is drawn and kPfInvalid comes back. Both share one format.
int32_t BltFast(PfSurface* dst, int32_t x, int32_t y, PfSurface* src, const PfRect& srcRect,
                int32_t useKey);
// Copies a rectangle onto one of the same size elsewhere, with the same checks.
int32_t Blt(PfSurface* dst, const PfRect& dstRect, PfSurface* src, const PfRect& srcRect);
int32_t Fill(PfSurface* dst, const PfRect& rect, uint32_t value);

uint32_t GetPixel(const PfSurface* surface, int32_t x, int32_t y);
void SetPixel(PfSurface* surface, int32_t x, int32_t y, uint32_t value);

// An 8-bit colour as a pixel of the format: each channel keeps its top bits.
uint32_t FromRgb(const PfPixelFormat& format, uint32_t r, uint32_t g, uint32_t b);
// FromRgb worked out once for a format, for loops over many pixels: the same
// value as FromRgb for every colour.
struct RgbPacker {
    uint32_t mask[3];
    int32_t widen[3], narrow[3], place[3];  // (v << widen >> narrow) << place
    uint32_t operator()(uint32_t r, uint32_t g, uint32_t b) const {
        return ((((r << widen[0]) >> narrow[0]) << place[0]) & mask[0]) |
               ((((g << widen[1]) >> narrow[1]) << place[1]) & mask[1]) |
               ((((b << widen[2]) >> narrow[2]) << place[2]) & mask[2]);
    }
};
RgbPacker MakeRgbPacker(const PfPixelFormat& format);
// A pixel as 32-bit XRGB, short channels widened by repeating their top bits.
uint32_t ToXrgb(const PfPixelFormat& format, uint32_t pixel);
// Converts a rectangle (inside the surface) to XRGB rows `outPitch` pixels apart.
void ReadXrgb(const PfSurface* surface, const PfRect& rect, uint32_t* out, int32_t outPitch);
// Fills the whole surface from width x height XRGB pixels (a decoded picture
// of the surface's own size), converting to its format.
int32_t WriteXrgb(PfSurface* surface, const uint32_t* xrgb, int32_t width, int32_t height);

}  // namespace pfSurface
