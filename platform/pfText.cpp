// The text layer's shared half: the cache of rendered lines and the drawing
// of a line's coverage onto a surface in any of its pixel formats.
#include "platform/pfText.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/pfSurface.h"
#include "platform/pfTextRaster.h"

namespace {

// Every lookup scans all slots, so this bounds both the memory kept and the cost of a miss.
constexpr int kCachedLines = 32;
// Kept text needs room for its terminator, so a 255-byte line copies 256 bytes.
constexpr int kMaxTextBytes = 256;  // longer lines are drawn but not kept
// DrawLine retries Lock this many times while it reports kPfStillDrawing, then gives up with 0.
constexpr int kLockTries = 1000;

// A used slot owns its coverage until it is evicted or freed by Shutdown.
struct CachedLine {
    int used;
    uint32_t lastUse;
    pfText::Style style;
    char text[kMaxTextBytes];
    PfTextMask mask;
};

struct TextCache {
    uint32_t clock;
    CachedLine lines[kCachedLines];
};
// Zero-initialised, so slots start unused with null coverage, and freeing a first victim's mask
// does nothing.
TextCache cache;

// The line's coverage, rendered once and then kept; `owned` is set when the
// caller must free the mask because it did not fit the cache.
bool Lookup(const pfText::Style& style, const char* text, PfTextMask* mask, bool* owned) {
    ++cache.clock;
    *owned = false;
    size_t length = std::strlen(text);
    CachedLine* victim = &cache.lines[0];
    for (CachedLine& line : cache.lines) {
        if (line.used && pfText::SameStyle(line.style, style) &&
            std::strcmp(line.text, text) == 0) {
            line.lastUse = cache.clock;
            *mask = line.mask;
            return true;
        }
        // On a miss, victim ends as the last unused slot, or, when all are used, the one least
        // recently used.
        if (!line.used || (victim->used && line.lastUse < victim->lastUse)) victim = &line;
    }
    PfTextMask fresh{0, 0, nullptr};
    if (!PfRasterizeLine(style, text, &fresh)) return false;
    if (length >= kMaxTextBytes) {
        *owned = true;
        *mask = fresh;
        return true;
    }
    std::free(victim->mask.coverage);
    victim->used = 1;
    victim->lastUse = cache.clock;
    victim->style = style;
    std::memcpy(victim->text, text, length + 1);
    victim->mask = fresh;
    *mask = fresh;
    return true;
}

// Blends a channel by coverage a in 0..255 with rounding: from 0 to 255 at a 128 gives (32640 +
// 127) / 255 = 128.
uint32_t Mix(uint32_t from, uint32_t to, uint32_t a) {
    return (from * (255 - a) + to * a + 127) / 255;
}

// Runs while the surface is locked; the clipped rectangle keeps every pixel
// inside it.
void Compose(PfSurface* s, int32_t x, int32_t y, const PfTextMask& mask, pfText::Rgb text,
             pfText::Rgb back, int transparent) {
    // Clipped in 64 bits: a far-off position must not overflow.
    const int64_t left = x < 0 ? -static_cast<int64_t>(x) : 0;
    const int64_t top = y < 0 ? -static_cast<int64_t>(y) : 0;
    // left/top skip what lies before the surface, and right/bottom stop at its far edge: with x
    // -3, mask width 10 and surface width 5, columns 3..7 land on pixels 0..4.
    const int64_t right = std::min<int64_t>(mask.width, static_cast<int64_t>(s->width) - x);
    const int64_t bottom = std::min<int64_t>(mask.height, static_cast<int64_t>(s->height) - y);
    const uint32_t full = pfSurface::FromRgb(s->format, text.r, text.g, text.b);
    const uint32_t box = pfSurface::FromRgb(s->format, back.r, back.g, back.b);
    for (int64_t row = top; row < bottom; ++row) {
        const uint8_t* cover = mask.coverage + static_cast<size_t>(row) * mask.width;
        const int32_t py = static_cast<int32_t>(y + row);
        for (int64_t col = left; col < right; ++col) {
            uint32_t a = cover[col];
            const int32_t px = static_cast<int32_t>(x + col);
            if (a == 0) {
                if (!transparent) pfSurface::SetPixel(s, px, py, box);
                continue;
            }
            if (a == 255) {
                pfSurface::SetPixel(s, px, py, full);
                continue;
            }
            // Partial coverage blends over the existing pixel when transparent, else over the back
            // colour, both packed with red in bits 16..23.
            uint32_t under = transparent
                                 ? pfSurface::ToXrgb(s->format, pfSurface::GetPixel(s, px, py))
                                 : (uint32_t(back.r) << 16) | (uint32_t(back.g) << 8) | back.b;
            uint32_t r = Mix((under >> 16) & 0xFF, text.r, a);
            uint32_t g = Mix((under >> 8) & 0xFF, text.g, a);
            uint32_t b = Mix(under & 0xFF, text.b, a);
            pfSurface::SetPixel(s, px, py, pfSurface::FromRgb(s->format, r, g, b));
        }
    }
}

}  // namespace

namespace pfText {

// Order: look the mask up (rendering it on a miss), lock the surface with retries, compose,
// unlock, then free a mask the cache did not keep.
int DrawLine(PfSurface* surface, int32_t x, int32_t y, const Style& style, const char* text,
             Rgb textColor, Rgb back, int transparent) {
    if (surface == nullptr || text == nullptr || style.height <= 0) return 0;
    // Empty text draws nothing and needs no lock, yet counts as drawn.
    if (text[0] == '\0') return 1;
    PfTextMask mask;
    bool owned = false;
    if (!Lookup(style, text, &mask, &owned)) return 0;
    void* pixels = nullptr;
    int32_t pitch = 0;
    int32_t result = kPfStillDrawing;
    for (int i = 0; i < kLockTries && result == kPfStillDrawing; ++i)
        result = pfSurface::Lock(surface, &pixels, &pitch);
    if (result == kPfOk) {
        Compose(surface, x, y, mask, textColor, back, transparent);
        pfSurface::Unlock(surface);
    }
    // An uncached mask is freed whether or not the lock succeeded.
    if (owned) std::free(mask.coverage);
    return result == kPfOk ? 1 : 0;
}

void Preload(const Style& style, const char* const* lines, int32_t count) {
    PfPreloadFont(style, lines, count);
}

void Shutdown() {
    for (CachedLine& line : cache.lines) std::free(line.mask.coverage);
    // Resetting after the frees leaves every slot unused with null coverage, so a later DrawLine
    // refills the cache from scratch.
    cache = TextCache{};
    PfCloseFonts();
}

}  // namespace pfText
