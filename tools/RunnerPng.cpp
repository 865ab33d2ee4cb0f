// The back buffer as the player sees it, saved with the asset kit's encoder.
#include <cstdio>
#include <vector>

#include "assets/ContactSheet.h"
#include "platform/fake/FakeDisplay.h"
#include "tools/Runner.h"

// Converts each XRGB pixel to three bytes and drops the top byte, so 0x00FF8040 becomes FF 80 40.
// Returns false on no frame, a zero size, a failed open, a short write or a failed close.
bool WriteBackBufferPng(const std::string& path) {
    fakeDisplay::Frame frame;
    if (!fakeDisplay::ReadBackBuffer(&frame) || frame.width <= 0 || frame.height <= 0) return false;
    std::vector<uint8_t> rgb;
    rgb.reserve(frame.xrgb.size() * 3);
    for (uint32_t p : frame.xrgb) {
        rgb.push_back(static_cast<uint8_t>(p >> 16));
        rgb.push_back(static_cast<uint8_t>(p >> 8));
        rgb.push_back(static_cast<uint8_t>(p));
    }
    std::vector<uint8_t> png = art::EncodePng(frame.width, frame.height, rgb);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    // fclose runs even after a short write, so the file is closed on every path.
    return std::fclose(f) == 0 && ok;
}
