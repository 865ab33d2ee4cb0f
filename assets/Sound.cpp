// The two sound effects, synthesised as 16-bit mono PCM at 22 050 Hz.
#include <cmath>

#include "assets/Catalogue.h"

namespace art {
namespace {

constexpr int kRate = 22050;
// Both effects are mastered 3 dB down from the shapes below: converted to the
// device's rate, a sharp edge overshoots its samples, and at full scale the
// conversion would clip the explosion before the mixer ever heard it.
constexpr float kMaster = 0.7f;

std::vector<uint8_t> Wav(const std::vector<float>& s) {
    std::vector<uint8_t> o;
    auto u32 = [&](uint32_t v) {
        for (int k = 0; k < 4; ++k) o.push_back(uint8_t(v >> (8 * k)));
    };
    auto u16 = [&](uint16_t v) { o.push_back(uint8_t(v)), o.push_back(uint8_t(v >> 8)); };
    uint32_t data = uint32_t(s.size() * 2);
    o.insert(o.end(), {'R', 'I', 'F', 'F'});
    u32(36 + data);
    o.insert(o.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    u32(16), u16(1), u16(1), u32(kRate), u32(kRate * 2), u16(2), u16(16);
    o.insert(o.end(), {'d', 'a', 't', 'a'});
    u32(data);
    for (float v : s) {
        long q = std::lround(Clamp01(v * kMaster * 0.5f + 0.5f) * 65535.0f) - 32768;
        u16(uint16_t(int16_t(std::max(-32768L, std::min(32767L, q)))));
    }
    return o;
}

// Deterministic white noise in −1…1.
float Noise(uint32_t i, uint32_t seed) { return Hash01(i, seed) * 2.0f - 1.0f; }

}  // namespace

// A dry, bright zap: a falling square-ish tone over a click, gone in 65 ms.
std::vector<uint8_t> MakeShotWav() {
    const int n = kRate * 65 / 1000;
    std::vector<float> s(n);
    float phase = 0.0f;
    for (int i = 0; i < n; ++i) {
        float t = i / float(kRate);
        float freq = 1900.0f * std::exp(-t * 28.0f) + 520.0f;
        phase += freq / kRate;
        float sq = std::tanh(std::sin(2 * kPi * phase) * 3.0f);
        float env = std::min(1.0f, i / 22.0f) * std::exp(-t * 55.0f);
        float click = Noise(uint32_t(i), 3) * std::exp(-t * 400.0f);
        // Fade the last few milliseconds so a restart never pops.
        float tail = std::min(1.0f, (n - i) / 60.0f);
        s[i] = (0.55f * sq * env + 0.35f * click) * tail;
    }
    return Wav(s);
}

// A punchy blast: the noise burst is at full strength from the first sample,
// since boss bursts restart it every frame and only its first ~17 ms is heard.
std::vector<uint8_t> MakeBombWav() {
    const int n = kRate * 650 / 1000;
    std::vector<float> s(n);
    float lp = 0.0f, lp2 = 0.0f, phase = 0.0f;
    for (int i = 0; i < n; ++i) {
        float t = i / float(kRate);
        // Low-pass whose cutoff falls as the blast rolls off into a rumble.
        float cutoff = 0.65f * std::exp(-t * 6.0f) + 0.04f;
        lp += (Noise(uint32_t(i), 11) - lp) * cutoff;
        lp2 += (lp - lp2) * cutoff;
        float freq = 95.0f * std::exp(-t * 5.0f) + 38.0f;
        phase += freq / kRate;
        float thump = std::sin(2 * kPi * phase) * std::exp(-t * 7.0f);
        float env =
            std::min(1.0f, i / 8.0f) * (0.35f + 0.65f * std::exp(-t * 9.0f)) * std::exp(-t * 3.0f);
        float crackle = Noise(uint32_t(i), 12) * std::exp(-t * 60.0f);
        float tail = std::min(1.0f, (n - i) / 400.0f);
        float v = (1.4f * lp2 + 0.55f * thump) * env + 0.45f * crackle;
        s[i] = std::tanh(v * 1.6f) * 0.9f * tail;
    }
    return Wav(s);
}

}  // namespace art
