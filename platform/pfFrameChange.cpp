#include "platform/pfFrameChange.h"

#include <cstddef>
#include <cstring>

namespace {

// The first byte at which two runs differ, n when none does.
size_t FirstDiffering(const uint8_t* a, const uint8_t* b, size_t n) {
    size_t i = 0;
    while (i + 64 <= n && std::memcmp(a + i, b + i, 64) == 0) i += 64;
    while (i < n && a[i] == b[i]) ++i;
    return i;
}

// One past the last byte at which two runs differ, 0 when none does.
size_t LastDiffering(const uint8_t* a, const uint8_t* b, size_t n) {
    while (n >= 64 && std::memcmp(a + n - 64, b + n - 64, 64) == 0) n -= 64;
    while (n > 0 && a[n - 1] == b[n - 1]) --n;
    return n;
}

}  // namespace

namespace pfFrameChange {

PfRect Take(uint8_t* kept, const uint8_t* frame, int32_t pitch, int32_t width, int32_t height,
            int32_t pixelBytes) {
    const size_t rowBytes = static_cast<size_t>(width) * pixelBytes;
    auto source = [&](int32_t y) { return frame + static_cast<size_t>(y) * pitch; };
    auto copy = [&](int32_t y) { return kept + static_cast<size_t>(y) * rowBytes; };
    int32_t first = 0, last = height - 1;
    while (first < height && std::memcmp(copy(first), source(first), rowBytes) == 0) ++first;
    if (first == height) return PfRect{0, 0, 0, 0};
    while (last > first && std::memcmp(copy(last), source(last), rowBytes) == 0) --last;
    // Each row in between only needs looking at outside the columns already
    // known to differ.
    size_t left = rowBytes, right = 0;
    for (int32_t y = first; y <= last; ++y) {
        left = FirstDiffering(copy(y), source(y), left);
        right += LastDiffering(copy(y) + right, source(y) + right, rowBytes - right);
    }
    const PfRect changed{static_cast<int32_t>(left / pixelBytes), first,
                         static_cast<int32_t>((right + pixelBytes - 1) / pixelBytes), last + 1};
    const size_t from = static_cast<size_t>(changed.left) * pixelBytes;
    const size_t bytes = static_cast<size_t>(changed.right) * pixelBytes - from;
    for (int32_t y = changed.top; y < changed.bottom; ++y) {
        std::memcpy(copy(y) + from, source(y) + from, bytes);
    }
    return changed;
}

}  // namespace pfFrameChange
