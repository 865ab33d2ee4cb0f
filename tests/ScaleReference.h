// The scaled fullscreen picture worked out the slow and obvious way, for
// the tests to hold the scaler and the real screen against.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/pfScale.h"

namespace scaleref {

// The picture the plan describes, worked out the slow and obvious way from
// the game's pixels (XRGB, gw x gh): the whole multiple is a function that
// repeats each pixel, the smooth step samples it at each screen pixel's
// centre between four neighbours, full precision until one rounding down.
inline std::vector<uint32_t> Reference(const std::vector<uint32_t>& game, const PfScalePlan& plan) {
    const int64_t k = plan.whole, gw = int64_t{plan.gameWidth} * k,
                  gh = int64_t{plan.gameHeight} * k;
    auto grown = [&](int64_t x, int64_t y) {
        return game[static_cast<size_t>((y / k) * plan.gameWidth + x / k)];
    };
    // Along one axis: the grown pixel left of the sample, and the 128ths of
    // the one after it.
    struct Sample {
        int64_t at;
        int64_t weight;
    };
    auto sample = [](int64_t i, int64_t grownSize, int64_t screenSize) {
        const int64_t step = (grownSize << 16) / screenSize;
        const int64_t centre = ((step + 1) >> 1) - 32768 + i * step;
        if (centre < 0) return Sample{0, 0};
        if ((centre >> 16) > grownSize - 2) return Sample{grownSize - 1, 0};
        return Sample{centre >> 16, (centre >> 9) & 127};
    };
    std::vector<uint32_t> out(static_cast<size_t>(plan.w) * plan.h);
    for (int32_t y = 0; y < plan.h; ++y) {
        const Sample sy = sample(y, gh, plan.h);
        const int64_t y1 = sy.weight != 0 ? sy.at + 1 : sy.at;
        for (int32_t x = 0; x < plan.w; ++x) {
            const Sample sx = sample(x, gw, plan.w);
            const int64_t x1 = sx.weight != 0 ? sx.at + 1 : sx.at;
            uint32_t pixel = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                auto c = [&](int64_t gx, int64_t gy) {
                    return int64_t{(grown(gx, gy) >> shift) & 255};
                };
                const int64_t left = (128 - sy.weight) * c(sx.at, sy.at) + sy.weight * c(sx.at, y1);
                const int64_t right = (128 - sy.weight) * c(x1, sy.at) + sy.weight * c(x1, y1);
                pixel |= static_cast<uint32_t>(((128 - sx.weight) * left + sx.weight * right) >> 14)
                         << shift;
            }
            out[static_cast<size_t>(y) * plan.w + x] = pixel;
        }
    }
    return out;
}

}  // namespace scaleref
