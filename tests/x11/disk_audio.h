// Reading back what the mixer's disk driver wrote: stereo 16-bit frames at
// the device rate, as loudness per millisecond.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace diskaudio {

// RMS of each 1 ms window, both channels mixed; empty when the file is missing.
inline std::vector<double> LoudnessByMs(const std::string& path, int rate) {
    std::vector<double> rms;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return rms;
    std::vector<int16_t> s;
    int16_t frame[2];
    while (std::fread(frame, sizeof frame, 1, f) == 1)
        s.push_back(static_cast<int16_t>((frame[0] + frame[1]) / 2));
    std::fclose(f);
    const size_t w = static_cast<size_t>(rate / 1000);
    for (size_t i = 0; i + w <= s.size(); i += w) {
        double sum = 0;
        for (size_t k = i; k < i + w; ++k) sum += double(s[k]) * s[k];
        rms.push_back(std::sqrt(sum / w));
    }
    return rms;
}

}  // namespace diskaudio
