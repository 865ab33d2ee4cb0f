#include "platform/pfScale.h"

#include <cstdlib>
#include <cstring>

#include "platform/pfCpu.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(ZEPHYRON_HAVE_AVX2_PATH)
#include <immintrin.h>
#endif

namespace {

// Work rows a band draws with: the two game rows a screen row reads, and
// room for what is mixed down from them (the plain and 256-bit paths'
// high and low rows, or the 128-bit path's pairs, four words a pixel).
constexpr size_t kWorkRows = 6;

// Pixels a work row holds: room for a load of eight past its last pixel,
// and a whole number of 16 bytes, so that every row (and a pair in it)
// starts 16-byte aligned: the 128-bit path reads its pairs so.
size_t RowPixels(int32_t gameWidth) {
    return (static_cast<size_t>(gameWidth) + 8 + 3) & ~size_t{3};
}

int32_t Clamp(int64_t v, int32_t high) {
    return v < 0 ? 0 : v > high ? high : static_cast<int32_t>(v);
}

// Floor division that also rounds negative positions down.
int64_t FloorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// The taps along one axis: n game pixels grown by `whole`, then sampled at
// the centres of `count` screen pixels. Positions step in 16.16 fixed point
// from half a step in (rounded), less half a pixel; a sample before the
// first pixel or past the last but one takes that pixel alone.
void Taps(int32_t n, int32_t whole, int32_t count, PfScaleTap* out) {
    const int64_t grown = int64_t{n} * whole;
    const int64_t step = (grown << 16) / count;
    const int64_t start = ((step + 1) >> 1) - 32768;
    for (int32_t i = 0; i < count; ++i) {
        const int64_t at = start + i * step;
        const int64_t g = at >> 16;
        if (at < 0) {
            out[i] = PfScaleTap{0, 0};
        } else if (g > grown - 2) {
            out[i] = PfScaleTap{n - 1, 0};
        } else {
            // Both samples in one block: that game pixel alone, unblended.
            const int32_t from = static_cast<int32_t>(g / whole);
            const bool across = (g + 1) / whole != from;
            out[i] = PfScaleTap{from, across ? static_cast<int32_t>((at >> 9) & 127) : 0};
        }
    }
}

// Which groups of eight columns the vector path can make from one load.
void Lanes(const PfScaleTap* columns, int32_t count, PfScaleLanes* out) {
    for (int32_t c = 0; c * 8 < count; ++c) {
        PfScaleLanes& l = out[c];
        l.base = c * 8 + 8 <= count ? columns[c * 8].from : -1;
        for (int32_t k = 0; k < 8 && l.base >= 0; ++k) {
            const PfScaleTap& t = columns[c * 8 + k];
            const int32_t lane = t.from - l.base;
            if (lane > 7 || (t.weight != 0 && lane + 1 > 7)) {
                l.base = -1;
            } else {
                l.lane[k] = static_cast<uint8_t>(lane);
                l.weight[k] = static_cast<uint8_t>(t.weight);
            }
        }
    }
}

// The first index in [0, count) for which `past` holds, count if none;
// `past` never goes back to false once true.
template <typename Past>
int32_t FirstPast(int32_t count, Past past) {
    int32_t low = 0, high = count;
    while (low < high) {
        const int32_t mid = low + (high - low) / 2;
        if (past(mid)) {
            high = mid;
        } else {
            low = mid + 1;
        }
    }
    return low;
}

// The screen pixels [first, end) along an axis whose samples touch any of
// the game pixels [from, to).
void Touching(const PfScaleTap* taps, int32_t count, int32_t from, int32_t to, int32_t* first,
              int32_t* end) {
    *first =
        FirstPast(count, [&](int32_t i) { return taps[i].from + (taps[i].weight != 0) >= from; });
    *end = FirstPast(count, [&](int32_t i) { return taps[i].from >= to; });
}

// ---- the rows -------------------------------------------------------------------
// A screen row between two game rows is first mixed down the column, at the
// game's width, kept at 15 bits a channel: the top 8 in `high`, the 7 below
// in `low` (each a pixel's four channels, as the pixels are). Across the row
// each screen pixel then mixes two of those and rounds down once.

// The plain path works on two channels at once: a pixel's blue and red, and
// its green and top byte, each pair 16 bits apart in one word, where a mix
// of two 8-bit values with weights adding up to 128 (at most 32640, plus
// 127 carried up from the low bits) never reaches into its neighbour.
constexpr uint32_t kPairs = 0x00FF00FFu;

// (128 - w) a + w b for both pairs of channels.
inline void MixPairs(uint32_t a, uint32_t b, uint32_t w, uint32_t* even, uint32_t* odd) {
    *even = (128 - w) * (a & kPairs) + w * (b & kPairs);
    *odd = (128 - w) * ((a >> 8) & kPairs) + w * ((b >> 8) & kPairs);
}

void MixDownPlain(const uint32_t* a, const uint32_t* b, int32_t weight, int32_t from, int32_t to,
                  uint32_t* high, uint32_t* low) {
    for (int32_t x = from; x < to; ++x) {
        uint32_t even, odd;
        MixPairs(a[x], b[x], static_cast<uint32_t>(weight), &even, &odd);
        high[x] = ((even >> 7) & kPairs) | (((odd >> 7) & kPairs) << 8);
        low[x] = (even & 0x007F007Fu) | ((odd & 0x007F007Fu) << 8);
    }
}

uint32_t MixAcross(const uint32_t* high, const uint32_t* low, const PfScaleTap& t) {
    if (t.weight == 0) return high[t.from];
    const uint32_t w = static_cast<uint32_t>(t.weight);
    uint32_t even, odd;
    MixPairs(high[t.from], high[t.from + 1], w, &even, &odd);
    if (low != nullptr) {
        // (128 high + low) mixed, over 2^14, is (high mixed + low mixed / 128) / 128.
        uint32_t lowEven, lowOdd;
        MixPairs(low[t.from], low[t.from + 1], w, &lowEven, &lowOdd);
        even += (lowEven >> 7) & kPairs;
        odd += (lowOdd >> 7) & kPairs;
    }
    return ((even >> 7) & kPairs) | (((odd >> 7) & kPairs) << 8);
}

#if defined(ZEPHYRON_HAVE_AVX2_PATH)
__attribute__((target("avx2"))) void MixDownAvx2(const uint32_t* a, const uint32_t* b,
                                                 int32_t weight, int32_t from, int32_t to,
                                                 uint32_t* high, uint32_t* low) {
    const __m256i zero = _mm256_setzero_si256(), w = _mm256_set1_epi16(static_cast<short>(weight));
    const __m256i lowBits = _mm256_set1_epi16(127);
    int32_t x = from;
    for (; x + 8 <= to; x += 8) {
        const __m256i pa = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + x));
        const __m256i pb = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + x));
        auto mix = [&](__m256i ca, __m256i cb) __attribute__((target("avx2"))) {
            return _mm256_add_epi16(_mm256_slli_epi16(ca, 7),
                                    _mm256_mullo_epi16(w, _mm256_sub_epi16(cb, ca)));
        };
        const __m256i lo = mix(_mm256_unpacklo_epi8(pa, zero), _mm256_unpacklo_epi8(pb, zero));
        const __m256i hi = mix(_mm256_unpackhi_epi8(pa, zero), _mm256_unpackhi_epi8(pb, zero));
        _mm256_storeu_si256(
            reinterpret_cast<__m256i*>(high + x),
            _mm256_packus_epi16(_mm256_srli_epi16(lo, 7), _mm256_srli_epi16(hi, 7)));
        _mm256_storeu_si256(
            reinterpret_cast<__m256i*>(low + x),
            _mm256_packus_epi16(_mm256_and_si256(lo, lowBits), _mm256_and_si256(hi, lowBits)));
    }
    MixDownPlain(a, b, weight, x, to, high, low);
}

// Eight screen pixels a step: the eight game pixels from the group's base
// are loaded once and each lane picks its two; the weights are spread over
// the channels of each pixel in the order unpacking leaves them.
__attribute__((target("avx2"))) void MixAcrossAvx2(const PfScaleLanes& l, const uint32_t* high,
                                                   const uint32_t* low, uint32_t* out) {
    const __m256i zero = _mm256_setzero_si256(), one = _mm256_set1_epi32(1);
    const __m256i spreadLo =
        _mm256_setr_epi8(0, -1, 0, -1, 0, -1, 0, -1, 1, -1, 1, -1, 1, -1, 1, -1, 4, -1, 4, -1, 4,
                         -1, 4, -1, 5, -1, 5, -1, 5, -1, 5, -1);
    const __m256i spreadHi =
        _mm256_setr_epi8(2, -1, 2, -1, 2, -1, 2, -1, 3, -1, 3, -1, 3, -1, 3, -1, 6, -1, 6, -1, 6,
                         -1, 6, -1, 7, -1, 7, -1, 7, -1, 7, -1);
    int64_t weights;
    std::memcpy(&weights, l.weight, sizeof weights);
    const __m256i w8 = _mm256_set1_epi64x(weights);
    const __m256i wLo = _mm256_shuffle_epi8(w8, spreadLo), wHi = _mm256_shuffle_epi8(w8, spreadHi);
    const __m256i first =
        _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(l.lane)));
    const __m256i second = _mm256_add_epi32(first, one);
    // 128 a + w (b - a) per channel, in 16 bits; wrapping on the way is harmless.
    auto mix = [&](const uint32_t* row, __m256i* lo, __m256i* hi) __attribute__((target("avx2"))) {
        const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + l.base));
        const __m256i a = _mm256_permutevar8x32_epi32(p, first);
        const __m256i b = _mm256_permutevar8x32_epi32(p, second);
        const __m256i aLo = _mm256_unpacklo_epi8(a, zero), aHi = _mm256_unpackhi_epi8(a, zero);
        *lo = _mm256_add_epi16(
            _mm256_slli_epi16(aLo, 7),
            _mm256_mullo_epi16(wLo, _mm256_sub_epi16(_mm256_unpacklo_epi8(b, zero), aLo)));
        *hi = _mm256_add_epi16(
            _mm256_slli_epi16(aHi, 7),
            _mm256_mullo_epi16(wHi, _mm256_sub_epi16(_mm256_unpackhi_epi8(b, zero), aHi)));
    };
    __m256i lo, hi;
    mix(high, &lo, &hi);
    if (low != nullptr) {
        // (128 high + low) mixed, over 2^14, is (high mixed + low mixed / 128) / 128.
        __m256i lowLo, lowHi;
        mix(low, &lowLo, &lowHi);
        lo = _mm256_add_epi16(lo, _mm256_srli_epi16(lowLo, 7));
        hi = _mm256_add_epi16(hi, _mm256_srli_epi16(lowHi, 7));
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out),
                        _mm256_packus_epi16(_mm256_srli_epi16(lo, 7), _mm256_srli_epi16(hi, 7)));
}
#endif

#if defined(__SSE2__)
// ---- the 128-bit path (SSE2, which every x86-64 has) ----------------------------
// It has no lane-picking load, so it keeps a row another way: each game
// pixel mixed down the column at full precision, (128 - w) a + w b (at most
// 32640) in 16 bits a channel, and laid beside its right-hand neighbour
// channel by channel (blue of x, blue of x + 1, green of x, ...): a pair.
// A screen pixel across is then one multiply-add of its pair by 128 - w
// and w, its four channels in 32 bits, rounded down once.

// Pairs of the game pixels [from, to), four a step (a few past `to`: the
// work rows have room for them).
void PairDownSse2(const uint32_t* a, const uint32_t* b, int32_t weight, int32_t from, int32_t to,
                  __m128i* pairs) {
    const __m128i zero = _mm_setzero_si128(), w = _mm_set1_epi16(static_cast<short>(weight));
    // 128 a + w (b - a) per channel, in 16 bits; wrapping on the way is harmless.
    auto mix = [&](__m128i ca, __m128i cb) {
        return _mm_add_epi16(_mm_slli_epi16(ca, 7), _mm_mullo_epi16(w, _mm_sub_epi16(cb, ca)));
    };
    auto load = [](const uint32_t* p) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    };
    for (int32_t x = from; x < to; x += 4) {
        // The loads from x and from x + 1 give each pixel and the one after it.
        const __m128i a0 = load(a + x), a1 = load(a + x + 1), b0 = load(b + x),
                      b1 = load(b + x + 1);
        const __m128i here01 = mix(_mm_unpacklo_epi8(a0, zero), _mm_unpacklo_epi8(b0, zero));
        const __m128i next01 = mix(_mm_unpacklo_epi8(a1, zero), _mm_unpacklo_epi8(b1, zero));
        const __m128i here23 = mix(_mm_unpackhi_epi8(a0, zero), _mm_unpackhi_epi8(b0, zero));
        const __m128i next23 = mix(_mm_unpackhi_epi8(a1, zero), _mm_unpackhi_epi8(b1, zero));
        pairs[x] = _mm_unpacklo_epi16(here01, next01);
        pairs[x + 1] = _mm_unpackhi_epi16(here01, next01);
        pairs[x + 2] = _mm_unpacklo_epi16(here23, next23);
        pairs[x + 3] = _mm_unpackhi_epi16(here23, next23);
    }
}

// Screen pixel x's four channels, in 32 bits each.
inline __m128i AcrossOneSse2(const PfScaler& s, const __m128i* pairs, int32_t x) {
    const __m128i weights =
        _mm_shuffle_epi32(_mm_cvtsi32_si128(static_cast<int32_t>(s.pairWeights[x])), 0);
    return _mm_srli_epi32(_mm_madd_epi16(pairs[s.columns[x].from], weights), 14);
}

void AcrossSse2(const PfScaler& s, const __m128i* pairs, int32_t from, int32_t to, uint32_t* out) {
    int32_t x = from;
    for (; x + 4 <= to; x += 4) {
        const __m128i p01 =
            _mm_packs_epi32(AcrossOneSse2(s, pairs, x), AcrossOneSse2(s, pairs, x + 1));
        const __m128i p23 =
            _mm_packs_epi32(AcrossOneSse2(s, pairs, x + 2), AcrossOneSse2(s, pairs, x + 3));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(p01, p23));
    }
    for (; x < to; ++x) {
        const __m128i p = _mm_packs_epi32(AcrossOneSse2(s, pairs, x), _mm_setzero_si128());
        out[x] = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(p, p)));
    }
}
#endif

// Screen pixels [from, to) of one row from the high and low rows.
void Across(const PfScaler& s, const uint32_t* high, const uint32_t* low, int32_t from, int32_t to,
            uint32_t* out) {
    int32_t x = from;
#if defined(ZEPHYRON_HAVE_AVX2_PATH)
    if (s.vectorBits == 256) {
        while (x < to) {
            const PfScaleLanes& l = s.lanes[x / 8];
            if (x % 8 == 0 && x + 8 <= to && l.base >= 0) {
                MixAcrossAvx2(l, high, low, out + x);
                x += 8;
                continue;
            }
            const int32_t end = x - x % 8 + 8 < to ? x - x % 8 + 8 : to;  // the rest of this group
            for (; x < end; ++x) out[x] = MixAcross(high, low, s.columns[x]);
        }
    }
#endif
    for (; x < to; ++x) out[x] = MixAcross(high, low, s.columns[x]);
}

// Screen pixels [left, right) of one row, from the game row `a` and, when
// the row's samples lie `weight` 128ths of the way to it, the row `b` below
// (null when the weight is 0), game pixels [from, to) of them; `mixed` is
// the band's room for what is mixed down.
void Row(const PfScaler& s, const uint32_t* a, const uint32_t* b, int32_t weight, int32_t from,
         int32_t to, uint32_t* mixed, int32_t left, int32_t right, uint32_t* out) {
#if defined(__SSE2__)
    if (s.vectorBits == 128) {
        __m128i* pairs = reinterpret_cast<__m128i*>(mixed);
        PairDownSse2(a, b != nullptr ? b : a, weight, from, to, pairs);
        return AcrossSse2(s, pairs, left, right, out);
    }
#endif
    if (b == nullptr) return Across(s, a, nullptr, left, right, out);
    uint32_t* high = mixed;
    uint32_t* low = mixed + RowPixels(s.plan.gameWidth);
#if defined(ZEPHYRON_HAVE_AVX2_PATH)
    if (s.vectorBits == 256) {
        MixDownAvx2(a, b, weight, from, to, high, low);
        return Across(s, high, low, left, right, out);
    }
#endif
    MixDownPlain(a, b, weight, from, to, high, low);
    Across(s, high, low, left, right, out);
}

}  // namespace

namespace pfScale {

PfScalePlan Plan(int32_t gameWidth, int32_t gameHeight, int32_t screenWidth, int32_t screenHeight) {
    PfScalePlan p{};
    p.gameWidth = gameWidth > 0 ? gameWidth : 1;
    p.gameHeight = gameHeight > 0 ? gameHeight : 1;
    if (screenWidth < 1) screenWidth = p.gameWidth;
    if (screenHeight < 1) screenHeight = p.gameHeight;
    const int32_t byWidth = screenWidth / p.gameWidth, byHeight = screenHeight / p.gameHeight;
    p.whole = byWidth < byHeight ? byWidth : byHeight;
    if (p.whole < 1) p.whole = 1;  // a screen smaller than the game: the smooth step shrinks it
    // The largest picture of the game's shape that fits, in whole screen pixels.
    if (int64_t{screenWidth} * p.gameHeight <= int64_t{screenHeight} * p.gameWidth) {
        p.w = screenWidth;
        p.h = static_cast<int32_t>((int64_t{screenWidth} * p.gameHeight + p.gameWidth / 2) /
                                   p.gameWidth);
    } else {
        p.h = screenHeight;
        p.w = static_cast<int32_t>((int64_t{screenHeight} * p.gameWidth + p.gameHeight / 2) /
                                   p.gameHeight);
    }
    p.linear = p.w != p.gameWidth * p.whole || p.h != p.gameHeight * p.whole;
    p.x = (screenWidth - p.w) / 2;
    p.y = (screenHeight - p.h) / 2;
    return p;
}

void ScreenToGame(const PfScalePlan& plan, int32_t* x, int32_t* y) {
    const int64_t gx = FloorDiv((int64_t{*x} - plan.x) * plan.gameWidth, plan.w > 0 ? plan.w : 1);
    const int64_t gy = FloorDiv((int64_t{*y} - plan.y) * plan.gameHeight, plan.h > 0 ? plan.h : 1);
    *x = Clamp(gx, plan.gameWidth - 1);
    *y = Clamp(gy, plan.gameHeight - 1);
}

bool Prepare(PfScaler* s, const PfScalePlan& plan, int32_t bands) {
    Release(s);
    if (plan.w < 1 || plan.h < 1 || bands < 1) return false;
    s->plan = plan;
    s->bands = bands;
    const size_t rowPixels = RowPixels(plan.gameWidth);
    s->columns = static_cast<PfScaleTap*>(std::malloc(sizeof(PfScaleTap) * plan.w));
    s->rows = static_cast<PfScaleTap*>(std::malloc(sizeof(PfScaleTap) * plan.h));
    s->lanes = static_cast<PfScaleLanes*>(std::malloc(sizeof(PfScaleLanes) * (plan.w / 8 + 1)));
    s->pairWeights = static_cast<uint32_t*>(std::malloc(sizeof(uint32_t) * plan.w));
    // Cleared once: a group's load may reach past the columns a row fills.
    const size_t workBytes = (rowPixels * kWorkRows * bands * sizeof(uint32_t) + 63) & ~size_t{63};
    s->work = static_cast<uint32_t*>(std::aligned_alloc(64, workBytes));
    if (s->work != nullptr) std::memset(s->work, 0, workBytes);
    if (s->columns == nullptr || s->rows == nullptr || s->lanes == nullptr ||
        s->pairWeights == nullptr || s->work == nullptr) {
        Release(s);
        return false;
    }
    Taps(plan.gameWidth, plan.whole, plan.w, s->columns);
    Taps(plan.gameHeight, plan.whole, plan.h, s->rows);
    Lanes(s->columns, plan.w, s->lanes);
    for (int32_t x = 0; x < plan.w; ++x) {
        const uint32_t w = static_cast<uint32_t>(s->columns[x].weight);
        s->pairWeights[x] = w << 16 | (128 - w);
    }
#if defined(__SSE2__)
    s->vectorBits = pfCpu::HasAvx2() ? 256 : 128;
#else
    s->vectorBits = pfCpu::HasAvx2() ? 256 : 0;
#endif
    return true;
}

void Release(PfScaler* s) {
    std::free(s->columns);
    std::free(s->rows);
    std::free(s->lanes);
    std::free(s->pairWeights);
    std::free(s->work);
    *s = PfScaler{};
}

PfRect Reach(const PfScaler& s, const PfRect& changed) {
    if (changed.right <= changed.left || changed.bottom <= changed.top) return PfRect{0, 0, 0, 0};
    PfRect r;
    Touching(s.columns, s.plan.w, changed.left, changed.right, &r.left, &r.right);
    Touching(s.rows, s.plan.h, changed.top, changed.bottom, &r.top, &r.bottom);
    r.left &= ~7;
    r.right = (r.right + 7) & ~7;
    if (r.right > s.plan.w) r.right = s.plan.w;
    return r;
}

void Draw(const PfScaler& s, const PfSurface* source, int32_t left, int32_t top, const PfRect& area,
          uint32_t* picture, int32_t pitch, int32_t band) {
    if (area.right <= area.left || area.bottom <= area.top || band < 0 || band >= s.bands) return;
    const int32_t n = s.plan.gameWidth;
    const size_t rowPixels = RowPixels(n);
    uint32_t* upper = s.work + rowPixels * kWorkRows * band;
    uint32_t* lower = upper + rowPixels;
    uint32_t* mixed = lower + rowPixels;
    // The game columns this area's samples read.
    const int32_t from = s.columns[area.left].from;
    const int32_t to =
        s.columns[area.right - 1].from + 2 < n ? s.columns[area.right - 1].from + 2 : n;
    auto read = [&](int32_t y, uint32_t* row) {
        pfSurface::ReadXrgb(source, PfRect{left + from, top + y, left + to, top + y + 1},
                            row + from, 0);
    };
    const size_t bytes = static_cast<size_t>(area.right - area.left) * 4;
    for (int32_t y = area.top; y < area.bottom; ++y) {
        uint32_t* out = picture + static_cast<size_t>(y) * pitch;
        const PfScaleTap t = s.rows[y];
        // Rows inside one block sample the same game row: the row above again.
        if (y > area.top && t.from == s.rows[y - 1].from && t.weight == s.rows[y - 1].weight) {
            std::memcpy(out + area.left, out - pitch + area.left, bytes);
            continue;
        }
        read(t.from, upper);
        if (t.weight != 0) read(t.from + 1, lower);
        Row(s, upper, t.weight != 0 ? lower : nullptr, t.weight, from, to, mixed, area.left,
            area.right, out);
    }
}

}  // namespace pfScale
