// The program's built-in resources. The window icon is drawn here, in code:
// a night-blue disc with the ship, nose up, and its engine glow.
#include "platform/pfResource.h"

#include <cmath>
#include <cstring>

namespace {

constexpr int kIconSize = 32;
uint32_t icon[kIconSize * kIconSize];
int iconDrawn = 0;

uint32_t Argb(int a, int r, int g, int b) {
    return static_cast<uint32_t>(a) << 24 | static_cast<uint32_t>(r) << 16 |
           static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b);
}

void DrawIcon() {
    const float c = (kIconSize - 1) / 2.0f;
    for (int y = 0; y < kIconSize; ++y) {
        for (int x = 0; x < kIconSize; ++x) {
            float dx = x - c, dy = y - c;
            float r = std::sqrt(dx * dx + dy * dy);
            uint32_t p = 0;  // transparent outside the disc
            if (r <= 15.5f) {
                int shade = static_cast<int>(40 - r);
                p = Argb(255, 8, 12 + shade / 2, 40 + shade);
                if (r > 14.0f) p = Argb(255, 90, 140, 220);  // rim
            }
            // The ship: a wedge from the nose (row 5) widening to the wings (row 24).
            int row = y - 5;
            if (row >= 0 && row <= 19) {
                float half = 1.0f + row * 0.55f;
                if (std::fabs(dx) <= half) {
                    bool edge = std::fabs(dx) > half - 1.2f;
                    p = edge ? Argb(255, 200, 240, 255) : Argb(255, 70, 190, 240);
                    if (row > 6 && std::fabs(dx) < 1.6f) p = Argb(255, 250, 250, 255);  // canopy
                }
            }
            // Engine glow under the wings.
            if (y >= 25 && y <= 28 && std::fabs(dx) <= 29 - y)
                p = Argb(255, 255, 160 + (28 - y) * 25, 40);
            icon[y * kIconSize + x] = p;
        }
    }
}

}  // namespace

namespace pfResource {

const uint32_t* FindIcon(const char* name, int* width, int* height) {
    if (name == nullptr || std::strcmp(name, "MAIN") != 0) return nullptr;
    if (!iconDrawn) {
        DrawIcon();
        iconDrawn = 1;
    }
    *width = kIconSize;
    *height = kIconSize;
    return icon;
}

}  // namespace pfResource
