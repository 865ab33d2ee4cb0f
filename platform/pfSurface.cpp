/*
 * Manages CPU pixel surfaces: it creates them against a shared byte budget, keeps them on a linked
 * list, tracks the lost and restored state, and does blits with an optional colour key, fills,
 * single-pixel access and conversions between a surface's format and 32-bit XRGB. Every entry
 * point that touches pixels first calls Settle, so a picture still being decoded is finished
 * before it is read or written. Keyed copies and 5:6:5 widening use SSE2 or AVX2 vectors, with
 * AVX2 picked once through useAvx2, and scalar loops take the pixels the vectors leave. The list
 * head and liveBytes are plain globals that Create and Destroy update without a lock.
 */
#include "platform/pfSurface.h"

#include <cstdlib>
#include <cstring>

#include "platform/pfCpu.h"
#include "platform/pfImage.h"
#include "platform/pfPages.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(ZEPHYRON_HAVE_AVX2_PATH)
#include <immintrin.h>
#endif

namespace {

// Head of the singly linked list through PfSurface::next. Create pushes at the front, so First
// yields the newest surface.
PfSurface* liveSurfaces = nullptr;
// Their pixels, against kPfPixelBudget. Surfaces are made and destroyed on
// the loading thread only, as the list above is walked.
int64_t liveBytes = 0;

// Rows start 16-byte aligned so that whole-row loops stay on one cache line.
int32_t PitchOf(int32_t width, int32_t bitsPerPixel) {
    // Rounds the row's bytes up to a multiple of 16. A width of 100 at 16 bits is 200 bytes,
    // giving a pitch of 208; a width of 3 at 32 bits is 12 bytes, giving 16.
    return ((width * (bitsPerPixel / 8)) + 15) & ~15;
}
// Counts the padding at each row's end, in 64 bits. Create and Destroy both take the byte count
// from here, so the amount charged to and returned to the budget match.
int64_t PixelBytes(const PfSurface* s) { return int64_t{s->pitch} * s->height; }

// What a restored surface holds until someone redraws it: never black, so a
// picture that was not reloaded shows.
constexpr uint8_t kRestoredByte = 0xA5;

// Large surfaces (pictures, screens) take pages of their own, black as the
// system gives them: nothing clears them, and their pages are first touched
// by whoever draws or decodes into them, not by the thread that made them.
constexpr size_t kOwnPagesFrom = 64u << 10;

// Blocks under 64 KiB come from calloc and are zeroed; larger ones come from pfPages. A failed
// calloc is reported through NoteNoMemory before returning null.
uint8_t* AllocatePixels(size_t bytes) {
    if (bytes >= kOwnPagesFrom) return pfPages::TakeLasting(bytes);
    uint8_t* pixels = static_cast<uint8_t*>(std::calloc(bytes, 1));
    if (pixels == nullptr) pfPages::NoteNoMemory();
    return pixels;
}

// The size alone decides which release applies, so it must be the same size the pixels were
// allocated with.
void FreePixels(uint8_t* pixels, size_t bytes) {
    if (pixels == nullptr) return;
    if (bytes < kOwnPagesFrom) {
        std::free(pixels);
    } else {
        pfPages::ReleaseLasting(pixels, bytes);
    }
}

// A picture still being decoded is waited for before its pixels are touched.
inline void Settle(const PfSurface* s) {
    // const_cast because finishing a decode writes the pixels even when the caller holds only a
    // read-only handle.
    if (s != nullptr && s->pending != nullptr) pfImage::FinishDecode(const_cast<PfSurface*>(s));
}

// Does no bounds check; callers validate first. With a pitch of 208 at 16 bits, (3, 2) is 2*208 +
// 3*2 = 422 bytes in.
inline uint8_t* PixelAddress(const PfSurface* s, int32_t x, int32_t y) {
    return s->pixels + static_cast<size_t>(y) * static_cast<size_t>(s->pitch) +
           static_cast<size_t>(x) * static_cast<size_t>(s->format.bitsPerPixel / 8);
}

// Edges are exclusive, so right may equal width, and an empty rectangle (left == right) passes. On
// a 640x480 surface, {0, 0, 640, 480} is inside.
bool RectInside(const PfSurface* s, const PfRect& r) {
    return r.left >= 0 && r.top >= 0 && r.left <= r.right && r.top <= r.bottom &&
           r.right <= s->width && r.bottom <= s->height;
}

// One row of a keyed copy: key pixels leave the destination alone. Rows at
// least one vector wide end with a vector that overlaps the one before; the
// overlap gets the same pixels again, since each choice reads only the
// source and the destination as it was. The last vector is worked out before
// anything is stored, so its load never waits on a store it overlaps.
template <typename Pixel>
void KeyedRow(Pixel* d, const Pixel* s, int32_t n, Pixel key) {
#if defined(__SSE2__)
    // 8 lanes for 16-bit pixels, 4 for 32-bit.
    constexpr int32_t kLanes = 16 / sizeof(Pixel);
    if (n >= kLanes) {
        const __m128i k = sizeof(Pixel) == 2 ? _mm_set1_epi16(static_cast<short>(key))
                                             : _mm_set1_epi32(static_cast<int>(key));
        // A compare sets every bit of a lane whose source equals the key; and/andnot/or then takes
        // the destination there and the source elsewhere.
        auto blend = [&](int32_t at) {
            const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + at));
            const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + at));
            const __m128i isKey =
                sizeof(Pixel) == 2 ? _mm_cmpeq_epi16(sv, k) : _mm_cmpeq_epi32(sv, k);
            return _mm_or_si128(_mm_and_si128(isKey, dv), _mm_andnot_si128(isKey, sv));
        };
        // With n = 10 at 16 bits, the loop stores pixels 0..7 and the last vector covers 2..9,
        // rewriting 2..7 with the same values.
        const __m128i last = blend(n - kLanes);
        for (int32_t i = 0; i + kLanes <= n; i += kLanes) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), blend(i));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + n - kLanes), last);
        return;
    }
#endif
    // Used for rows narrower than one vector and for builds without SSE2.
    for (int32_t i = 0; i < n; ++i) {
        if (s[i] != key) d[i] = s[i];
    }
}

#if defined(ZEPHYRON_HAVE_AVX2_PATH)
// The same rows on CPUs with 256-bit vectors, chosen once at run time.
template <typename Pixel>
__attribute__((target("avx2"))) void KeyedRowAvx2(Pixel* d, const Pixel* s, int32_t n, Pixel key) {
    constexpr int32_t kLanes = 32 / sizeof(Pixel);
    // Rows shorter than 16 or 8 pixels go to the 128-bit or scalar routine.
    if (n < kLanes) return KeyedRow(d, s, n, key);
    const __m256i k = sizeof(Pixel) == 2 ? _mm256_set1_epi16(static_cast<short>(key))
                                         : _mm256_set1_epi32(static_cast<int>(key));
    auto blend = [&](int32_t at) __attribute__((target("avx2"))) {
        const __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + at));
        const __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + at));
        const __m256i isKey =
            sizeof(Pixel) == 2 ? _mm256_cmpeq_epi16(sv, k) : _mm256_cmpeq_epi32(sv, k);
        // cmpeq fills every byte of a matching lane, so the byte-wise blendv takes whole
        // destination pixels where the key matched.
        return _mm256_blendv_epi8(sv, dv, isKey);
    };
    const __m256i last = blend(n - kLanes);
    for (int32_t i = 0; i + kLanes <= n; i += kLanes) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), blend(i));
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + n - kLanes), last);
}

// Read during static initialisation, once per process.
const bool useAvx2 = pfCpu::HasAvx2();
#else
template <typename Pixel>
void KeyedRowAvx2(Pixel* d, const Pixel* s, int32_t n, Pixel key) {
    KeyedRow(d, s, n, key);
}
// Lets KeyedRows compile the same when AVX2 is absent.
const bool useAvx2 = false;
#endif

template <typename Pixel>
void KeyedRows(uint8_t* d, int32_t dPitch, const uint8_t* s, int32_t sPitch, int32_t w, int32_t h,
               uint32_t key) {
    // The routine is chosen once per call, not per row.
    auto row = useAvx2 ? KeyedRowAvx2<Pixel> : KeyedRow<Pixel>;
    for (int32_t y = 0; y < h; ++y, s += sPitch, d += dPitch) {
        // BltFast passes a 16-bit key only when it is at most 0xFFFF, so the narrowing loses no
        // bits.
        row(reinterpret_cast<Pixel*>(d), reinterpret_cast<const Pixel*>(s), w,
            static_cast<Pixel>(key));
    }
}

// 5:6:5 and 5:5:5 share a bit width but differ in masks, so BltFast refuses to copy between them.
bool SameFormat(const PfPixelFormat& a, const PfPixelFormat& b) {
    return a.bitsPerPixel == b.bitsPerPixel && a.redMask == b.redMask &&
           a.greenMask == b.greenMask && a.blueMask == b.blueMask;
}

// Returns the index of the lowest set bit, or 0 for an empty mask; 0x07E0 gives 5.
int32_t LowestBit(uint32_t mask) {
    if (mask == 0) return 0;
    int32_t shift = 0;
    while ((mask & 1u) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// Each round clears the lowest set bit; 0x07E0 takes six rounds.
int32_t BitCount(uint32_t mask) {
    int32_t n = 0;
    for (; mask != 0; mask &= mask - 1) ++n;
    return n;
}

// A channel of a pixel widened to 8 bits by repeating its top bits.
uint32_t UnpackChannel(uint32_t pixel, uint32_t mask) {
    const int32_t bits = BitCount(mask);
    if (bits == 0) return 0;
    // Channels of 8 bits or more keep their top 8. Shorter ones are laid down again and again from
    // the top: a 5-bit 22 (10110) gives 176 | 5 = 181 (10110101), and a 1-bit channel that is set
    // gives 255.
    uint32_t v = (pixel & mask) >> LowestBit(mask);
    if (bits >= 8) return v >> (bits - 8);
    uint32_t out = 0;
    int32_t filled = 0;
    while (filled < 8) {
        const int32_t shift = 8 - filled - bits;
        out |= shift >= 0 ? v << shift : v >> -shift;
        filled += bits;
    }
    return out & 0xFFu;
}

// The per-frame path of every 16-bit present: a row of 5:6:5 pixels widened
// to XRGB, each channel's top bits repeated into its low ones, eight pixels
// at a time.
#if defined(ZEPHYRON_HAVE_AVX2_PATH)
// Sixteen at a time where the CPU has 256-bit vectors; the pixels it leaves
// (fewer than sixteen) are for the loop below. The lanes are put in order
// first, since unpacking works within each 128-bit half.
__attribute__((target("avx2"))) int32_t Widen565Avx2(const uint16_t* s, uint32_t* out, int32_t n) {
    const __m256i low5 = _mm256_set1_epi16(0x1F), low6 = _mm256_set1_epi16(0x3F);
    int32_t i = 0;
    for (; i + 16 <= n; i += 16) {
        // Qwords are reordered 0,2,1,3: the low half holds pixels 0-3 and 8-11, the high half 4-7
        // and 12-15. The per-half unpacklo then yields pixels 0-7 in order, and unpackhi yields
        // 8-15.
        const __m256i p = _mm256_permute4x64_epi64(
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i)), 0xD8);
        const __m256i r = _mm256_srli_epi16(p, 11);
        const __m256i g = _mm256_and_si256(_mm256_srli_epi16(p, 5), low6);
        const __m256i b = _mm256_and_si256(p, low5);
        // 5 bits to 8: r = 31 gives 248 | 7 = 255 and 0 stays 0. For green, g = 32 gives 128 | 2 =
        // 130.
        const __m256i r8 = _mm256_or_si256(_mm256_slli_epi16(r, 3), _mm256_srli_epi16(r, 2));
        const __m256i g8 = _mm256_or_si256(_mm256_slli_epi16(g, 2), _mm256_srli_epi16(g, 4));
        const __m256i b8 = _mm256_or_si256(_mm256_slli_epi16(b, 3), _mm256_srli_epi16(b, 2));
        // Each word holds green in its high byte and blue in its low byte. Interleaving with the
        // red word makes each 32-bit lane r<<16 | g<<8 | b, and the top byte is 0 because r8 is at
        // most 255.
        const __m256i gb = _mm256_or_si256(_mm256_slli_epi16(g8, 8), b8);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_unpacklo_epi16(gb, r8));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i + 8), _mm256_unpackhi_epi16(gb, r8));
    }
    return i;
}
#endif

void Widen565Row(const uint16_t* s, uint32_t* out, int32_t n) {
    // i carries over: AVX2 reports how many pixels it did, SSE2 goes on from there, and the scalar
    // loop finishes.
    int32_t i = 0;
#if defined(ZEPHYRON_HAVE_AVX2_PATH)
    if (useAvx2) i = Widen565Avx2(s, out, n);
#endif
#if defined(__SSE2__)
    const __m128i low5 = _mm_set1_epi16(0x1F), low6 = _mm_set1_epi16(0x3F);
    for (; i + 8 <= n; i += 8) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i r = _mm_srli_epi16(p, 11);
        const __m128i g = _mm_and_si128(_mm_srli_epi16(p, 5), low6);
        const __m128i b = _mm_and_si128(p, low5);
        const __m128i r8 = _mm_or_si128(_mm_slli_epi16(r, 3), _mm_srli_epi16(r, 2));
        const __m128i g8 = _mm_or_si128(_mm_slli_epi16(g, 2), _mm_srli_epi16(g, 4));
        const __m128i b8 = _mm_or_si128(_mm_slli_epi16(b, 3), _mm_srli_epi16(b, 2));
        const __m128i gb = _mm_or_si128(_mm_slli_epi16(g8, 8), b8);
        // Per 128 bits, unpacklo gives pixels 0-3 and unpackhi gives 4-7.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi16(gb, r8));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 4), _mm_unpackhi_epi16(gb, r8));
    }
#endif
    for (; i < n; ++i) {
        // The same widening as the vectors, for fewer than 8 leftover pixels.
        const uint32_t r = s[i] >> 11, g = (s[i] >> 5) & 0x3Fu, b = s[i] & 0x1Fu;
        out[i] =
            (((r << 3) | (r >> 2)) << 16) | (((g << 2) | (g >> 4)) << 8) | ((b << 3) | (b >> 2));
    }
}

}  // namespace

namespace pfSurface {

// Size, format and budget are checked before any pixel memory is taken, and liveBytes grows only
// after the allocation succeeds. The header struct is calloc'd, so the key, lost, lock, fault and
// pending fields start at 0. A 16384x16384 surface at 32 bits needs 1 GiB and is refused.
PfSurface* Create(int32_t width, int32_t height, const PfPixelFormat& format) {
    if (width < 1 || height < 1 || width > kPfMaxSurfaceSide || height > kPfMaxSurfaceSide) {
        return nullptr;
    }
    if (format.bitsPerPixel != 16 && format.bitsPerPixel != 32) return nullptr;
    PfSurface* s = static_cast<PfSurface*>(std::calloc(1, sizeof(PfSurface)));
    if (s == nullptr) {
        pfPages::NoteNoMemory();
        return nullptr;
    }
    s->width = width;
    s->height = height;
    s->format = format;
    s->pitch = PitchOf(width, format.bitsPerPixel);
    // A refusal over the budget returns null without calling NoteNoMemory.
    if (liveBytes + PixelBytes(s) > kPfPixelBudget) {
        std::free(s);
        return nullptr;
    }
    s->pixels = AllocatePixels(static_cast<size_t>(PixelBytes(s)));
    if (s->pixels == nullptr) {
        std::free(s);
        return nullptr;
    }
    liveBytes += PixelBytes(s);
    s->next = liveSurfaces;
    liveSurfaces = s;
    return s;
}

// Any pending decode is abandoned before the pixels are freed, and the surface is unlinked from
// the list.
void Destroy(PfSurface* surface) {
    if (surface == nullptr) return;
    // Pixels nobody will see again are not worth decoding.
    if (surface->pending != nullptr) pfImage::AbandonDecode(surface);
    for (PfSurface** p = &liveSurfaces; *p != nullptr; p = &(*p)->next) {
        if (*p == surface) {
            *p = surface->next;
            break;
        }
    }
    // The pitch and height are unchanged since Create, so the same byte count is freed and
    // returned to the budget.
    FreePixels(surface->pixels, static_cast<size_t>(PixelBytes(surface)));
    liveBytes -= PixelBytes(surface);
    std::free(surface);
}

// Charges a 32-bit pitch whatever format the surface will get, which is never less than a 16-bit
// surface of that width needs.
int32_t HasRoomFor(int32_t width, int32_t height) {
    if (width < 1 || height < 1 || width > kPfMaxSurfaceSide || height > kPfMaxSurfaceSide) {
        return 0;
    }
    return liveBytes + int64_t{PitchOf(width, 32)} * height <= kPfPixelBudget ? 1 : 0;
}

PfSurface* First() { return liveSurfaces; }

// Checks run in order: settle, lost, failLocks, busyLocks. Each kPfStillDrawing uses up one
// busyLocks, so with busyLocks = 2 the third call succeeds.
int32_t Lock(PfSurface* surface, void** pixels, int32_t* pitch) {
    if (surface == nullptr) return kPfInvalid;
    Settle(surface);
    if (surface->lost) return kPfSurfaceLost;
    if (surface->failLocks) return kPfFailed;
    if (surface->busyLocks > 0) {
        --surface->busyLocks;
        return kPfStillDrawing;
    }
    surface->locked = 1;
    if (pixels != nullptr) *pixels = surface->pixels;
    if (pitch != nullptr) *pitch = surface->pitch;
    return kPfOk;
}

void Unlock(PfSurface* surface) {
    if (surface != nullptr) surface->locked = 0;
}

int32_t IsLost(const PfSurface* surface) {
    if (surface == nullptr) return kPfInvalid;
    return surface->lost ? kPfSurfaceLost : kPfOk;
}

// Fills with the 0xA5 byte, row padding included. A surface that isn't lost is left as it is and
// still answers kPfOk.
int32_t Restore(PfSurface* surface) {
    if (surface == nullptr) return kPfInvalid;
    Settle(surface);
    if (surface->lost) {
        std::memset(surface->pixels, kRestoredByte,
                    static_cast<size_t>(surface->pitch) * static_cast<size_t>(surface->height));
        surface->lost = 0;
    }
    return kPfOk;
}

// The key is stored as given; BltFast decides whether the format can hold it.
void SetColorKey(PfSurface* surface, uint32_t key) {
    if (surface == nullptr) return;
    surface->hasColorKey = 1;
    surface->colorKey = key;
}

// Validates in order: nulls, settle both, lost, matching format and source rectangle, then the
// destination written as x > width - w, which avoids adding x + w. With a destination 640 wide and
// w = 100, x can be at most 540. An empty rectangle returns kPfOk after all the checks.
int32_t BltFast(PfSurface* dst, int32_t x, int32_t y, PfSurface* src, const PfRect& srcRect,
                int32_t useKey) {
    if (dst == nullptr || src == nullptr) return kPfInvalid;
    Settle(dst);
    Settle(src);
    if (dst->lost || src->lost) return kPfSurfaceLost;
    if (!SameFormat(dst->format, src->format) || !RectInside(src, srcRect)) return kPfInvalid;
    const int32_t w = srcRect.right - srcRect.left;
    const int32_t h = srcRect.bottom - srcRect.top;
    if (x < 0 || y < 0 || x > dst->width - w || y > dst->height - h) return kPfInvalid;
    if (w == 0 || h == 0) return kPfOk;

    const uint8_t* s = PixelAddress(src, srcRect.left, srcRect.top);
    uint8_t* d = PixelAddress(dst, x, y);
    // A key no pixel of the format can hold keys nothing out.
    const uint32_t keyLimit = dst->format.bitsPerPixel == 16 ? 0xFFFFu : 0xFFFFFFFFu;
    const bool keyed = useKey && src->hasColorKey && src->colorKey <= keyLimit;
    const size_t rowBytes =
        static_cast<size_t>(w) * static_cast<size_t>(dst->format.bitsPerPixel / 8);
    if (!keyed) {
        // memmove gives the right bytes even when a row's source and destination overlap within
        // one surface.
        for (int32_t row = 0; row < h; ++row, s += src->pitch, d += dst->pitch)
            std::memmove(d, s, rowBytes);
    } else if (dst->format.bitsPerPixel == 16) {
        KeyedRows<uint16_t>(d, dst->pitch, s, src->pitch, w, h, src->colorKey);
    } else {
        KeyedRows<uint32_t>(d, dst->pitch, s, src->pitch, w, h, src->colorKey);
    }
    return kPfOk;
}

// Checks that the sizes match and dstRect is inside dst. BltFast then makes the remaining checks,
// including a null src, and copies without a key.
int32_t Blt(PfSurface* dst, const PfRect& dstRect, PfSurface* src, const PfRect& srcRect) {
    if (dst == nullptr) return kPfInvalid;
    if (dstRect.right - dstRect.left != srcRect.right - srcRect.left ||
        dstRect.bottom - dstRect.top != srcRect.bottom - srcRect.top || !RectInside(dst, dstRect)) {
        return kPfInvalid;
    }
    return BltFast(dst, dstRect.left, dstRect.top, src, srcRect, 0);
}

// For 16-bit surfaces the value is cut to its low 16 bits. A value of zero uses memset, and an
// empty rectangle writes nothing.
int32_t Fill(PfSurface* dst, const PfRect& rect, uint32_t value) {
    if (dst == nullptr) return kPfInvalid;
    Settle(dst);
    if (dst->lost) return kPfSurfaceLost;
    if (!RectInside(dst, rect)) return kPfInvalid;
    const int32_t w = rect.right - rect.left;
    for (int32_t y = rect.top; y < rect.bottom; ++y) {
        uint8_t* d = PixelAddress(dst, rect.left, y);
        if (dst->format.bitsPerPixel == 16) {
            uint16_t* p = reinterpret_cast<uint16_t*>(d);
            if (value == 0) {
                std::memset(p, 0, static_cast<size_t>(w) * 2);
            } else {
                for (int32_t i = 0; i < w; ++i) p[i] = static_cast<uint16_t>(value);
            }
        } else {
            uint32_t* p = reinterpret_cast<uint32_t*>(d);
            if (value == 0) {
                std::memset(p, 0, static_cast<size_t>(w) * 4);
            } else {
                for (int32_t i = 0; i < w; ++i) p[i] = value;
            }
        }
    }
    return kPfOk;
}

// Out-of-range coordinates return 0, the same value as a black pixel in these formats. memcpy
// reads without assuming alignment.
uint32_t GetPixel(const PfSurface* surface, int32_t x, int32_t y) {
    if (surface == nullptr || x < 0 || y < 0 || x >= surface->width || y >= surface->height) {
        return 0;
    }
    Settle(surface);
    const uint8_t* p = PixelAddress(surface, x, y);
    if (surface->format.bitsPerPixel == 16) {
        uint16_t v;
        std::memcpy(&v, p, 2);
        return v;
    }
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// Out-of-range coordinates are ignored without any result.
void SetPixel(PfSurface* surface, int32_t x, int32_t y, uint32_t value) {
    if (surface == nullptr || x < 0 || y < 0 || x >= surface->width || y >= surface->height) {
        return;
    }
    Settle(surface);
    uint8_t* p = PixelAddress(surface, x, y);
    if (surface->format.bitsPerPixel == 16) {
        const uint16_t v = static_cast<uint16_t>(value);
        std::memcpy(p, &v, 2);
    } else {
        std::memcpy(p, &value, 4);
    }
}

uint32_t FromRgb(const PfPixelFormat& format, uint32_t r, uint32_t g, uint32_t b) {
    // Each input is masked to 8 bits first, so larger values cannot spill into the neighbouring
    // channels.
    return MakeRgbPacker(format)(r & 0xFFu, g & 0xFFu, b & 0xFFu);
}

// For 5:6:5 green (mask 0x07E0, 6 bits), widen is 0, narrow is 2 and place is 5, so 0xFF becomes
// 63 << 5 = 0x07E0. An empty mask stays 0, so that channel adds nothing.
RgbPacker MakeRgbPacker(const PfPixelFormat& format) {
    RgbPacker p{};
    const uint32_t masks[3] = {format.redMask, format.greenMask, format.blueMask};
    for (int c = 0; c < 3; ++c) {
        const int32_t bits = BitCount(masks[c]);
        p.mask[c] = bits == 0 ? 0 : masks[c];
        p.widen[c] = bits > 8 ? bits - 8 : 0;
        p.narrow[c] = bits < 8 ? 8 - bits : 0;
        p.place[c] = LowestBit(masks[c]);
    }
    return p;
}

uint32_t ToXrgb(const PfPixelFormat& format, uint32_t pixel) {
    // Red goes to bits 16-23, green to 8-15 and blue to 0-7, with the top byte 0.
    return (UnpackChannel(pixel, format.redMask) << 16) |
           (UnpackChannel(pixel, format.greenMask) << 8) | UnpackChannel(pixel, format.blueMask);
}

void ReadXrgb(const PfSurface* surface, const PfRect& rect, uint32_t* out, int32_t outPitch) {
    if (surface == nullptr || out == nullptr || !RectInside(surface, rect)) return;
    Settle(surface);
    const int32_t w = rect.right - rect.left;
    // Exact XRGB rows are copied straight across.
    if (surface->format.bitsPerPixel == 32 && surface->format.redMask == kPfFormatXrgb.redMask &&
        surface->format.greenMask == kPfFormatXrgb.greenMask &&
        surface->format.blueMask == kPfFormatXrgb.blueMask) {
        for (int32_t y = rect.top; y < rect.bottom; ++y, out += outPitch) {
            std::memcpy(out, PixelAddress(surface, rect.left, y), static_cast<size_t>(w) * 4);
        }
        return;
    }
    if (surface->format.bitsPerPixel == 16 && surface->format.redMask == kPfFormat565.redMask &&
        surface->format.greenMask == kPfFormat565.greenMask) {
        for (int32_t y = rect.top; y < rect.bottom; ++y, out += outPitch) {
            Widen565Row(reinterpret_cast<const uint16_t*>(PixelAddress(surface, rect.left, y)), out,
                        w);
        }
        return;
    }
    // Any other format goes pixel by pixel through GetPixel, which repeats its bounds check and
    // settle for each pixel.
    for (int32_t y = rect.top; y < rect.bottom; ++y, out += outPitch) {
        for (int32_t i = 0; i < w; ++i) {
            out[i] = ToXrgb(surface->format, GetPixel(surface, rect.left + i, y));
        }
    }
}

// The input rows are packed exactly width pixels apart, and the size must equal the surface's own.
// The packer is built once, outside the loops.
int32_t WriteXrgb(PfSurface* surface, const uint32_t* xrgb, int32_t width, int32_t height) {
    if (surface == nullptr || xrgb == nullptr) return kPfInvalid;
    Settle(surface);
    if (surface->lost) return kPfSurfaceLost;
    if (width != surface->width || height != surface->height) return kPfInvalid;
    const RgbPacker pack = MakeRgbPacker(surface->format);
    for (int32_t y = 0; y < height; ++y) {
        const uint32_t* in = xrgb + static_cast<size_t>(y) * static_cast<size_t>(width);
        uint8_t* row = PixelAddress(surface, 0, y);
        for (int32_t x = 0; x < width; ++x) {
            // Each XRGB value is split into 8-bit channels. For 5:6:5, 0x00FF8040 packs to 0xFC08.
            const uint32_t v = pack((in[x] >> 16) & 0xFFu, (in[x] >> 8) & 0xFFu, in[x] & 0xFFu);
            if (surface->format.bitsPerPixel == 16) {
                reinterpret_cast<uint16_t*>(row)[x] = static_cast<uint16_t>(v);
            } else {
                reinterpret_cast<uint32_t*>(row)[x] = v;
            }
        }
    }
    return kPfOk;
}

}  // namespace pfSurface
