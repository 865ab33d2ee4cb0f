// Scrolling scenery: dark, muted tiles that repeat every 480 rows without a
// seam, and the stage-1 launch deck.
#include "assets/Catalogue.h"

namespace art {
namespace {

// Noise sampled so that it repeats every 480 rows (period in lattice cells);
// callers pass y unscaled and pick a scale that divides 480.
float TileNoise(float x, float y, float scale, uint32_t seed, int octaves) {
    return Fbm(x / scale, y / scale, seed, octaves, 0, int(480.0f / scale + 0.5f));
}

// Height of the stage-1 land: open sea on the left, the coast and its
// islands towards the right.
float CoastHeight(float x, float y, uint32_t seed) {
    return TileNoise(x, y, 120, seed, 5) + 0.45f * (x / 360.0f) - 0.2f;
}

void Opaque(Canvas& c, int x, int y, Rgb col) {
    float* p = c.At(x, y);
    p[0] = Clamp01(col.r), p[1] = Clamp01(col.g), p[2] = Clamp01(col.b), p[3] = 1.0f;
}

// Coast and sea seen from high above, lit from the upper left.
void Coast(Canvas& c, uint32_t seed, Rgb sea, Rgb land, Rgb high) {
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            float fx = x + 0.5f, fy = y + 0.5f;
            auto h = [&](float px, float py) { return CoastHeight(px, py, seed); };
            float v = h(fx, fy);
            float shade = (h(fx - 1.5f, fy - 1.5f) - h(fx + 1.5f, fy + 1.5f)) * 18.0f;
            Rgb col;
            if (v < 0.42f) {
                float depth = Smooth(0.42f, 0.25f, v);
                float wave = TileNoise(fx * 3.0f, fy, 24, seed + 9, 2);
                col = Mix(sea * 1.5f, sea, depth) * (0.85f + 0.3f * wave);
                if (v > 0.40f) col = col + Hex(30, 40, 44) * Smooth(0.40f, 0.42f, v);  // surf
            } else {
                float g = Smooth(0.42f, 0.7f, v);
                col = Mix(land, high, g) * (0.85f + shade) *
                      (0.9f + 0.2f * TileNoise(fx, fy, 8, seed + 4, 2));
            }
            Opaque(c, x, y, col);
        }
    // Installations on the flatter land: blocks with a light on the roof, on a
    // grid that divides 480 so the tile still repeats.
    for (int gy = 0; gy < 20; ++gy)
        for (int gx = 0; gx < 15; ++gx) {
            float bx = gx * 24 + 12.0f, by = gy * 24 + 12.0f;
            float v = CoastHeight(bx, by, seed);
            if (v < 0.47f || v > 0.62f || Hash01(seed, uint32_t(gx), uint32_t(gy)) < 0.6f) continue;
            float w = 2.5f + 3 * Hash01(seed + 1, uint32_t(gx), uint32_t(gy)),
                  h = 2 + 3 * Hash01(seed + 2, uint32_t(gx), uint32_t(gy));
            FillLit(c, bx - w - 2, by - h - 2, bx + w + 2, by + h + 2,
                    [&](float px, float py) { return SdBox(px, py, bx, by, w, h, 1); },
                    {Hex(56, 60, 58), 1.2f, 0.2f, 0.5f});
            if (Hash01(seed + 3, uint32_t(gx), uint32_t(gy)) < 0.5f)
                Glow(c, bx, by, 2.5f, Hex(255, 200, 120), 0.6f);
        }
}

void Clouds(Canvas& c, uint32_t seed, Rgb sky, Rgb cloud) {
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            float fx = x + 0.5f, fy = y + 0.5f;
            float a = TileNoise(fx, fy, 96, seed, 5), b = TileNoise(fx + 3, fy + 3, 96, seed, 5);
            float dens = Smooth(0.45f, 0.75f, a);
            float lit = Clamp01(0.6f + (a - b) * 12.0f);
            // Far below the cloud deck, the ground shows faintly through gaps.
            float ground = TileNoise(fx, fy, 60, seed + 11, 4);
            Rgb below =
                Mix(sky, Mix(Hex(18, 30, 40), Hex(30, 38, 30), Smooth(0.45f, 0.6f, ground)), 0.6f);
            Rgb col = Mix(below, cloud * (0.7f + 0.5f * lit), dens);
            col = col * (0.9f + 0.15f * TileNoise(fx, fy, 24, seed + 2, 2));
            Opaque(c, x, y, col);
        }
}

// Enemy fortress plating, read at speed: long trenches with running lights.
void Fortress(Canvas& c, uint32_t seed, Rgb metal, Rgb light) {
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            float n = TileNoise(x + 0.5f, y + 0.5f, 60, seed, 3);
            Opaque(c, x, y, metal * (0.8f + 0.4f * n));
        }
    Panels(c, 0, 0, c.w, c.h, seed, 20, 1.0f);
    for (float tx : {60.0f, 180.0f, 300.0f}) {
        FillShape(
            c, tx - 14, 0, tx + 14, float(c.h),
            [&](float x, float) { return std::fabs(x - tx) - 9; },
            [&](float x, float, float) {
                return metal * (0.35f + 0.15f * std::fabs(x - tx) / 9.0f);
            });
        for (int k = 0; k < 8; ++k) Glow(c, tx, k * 60.0f + 30, 6, light, 0.5f);
    }
}

void Nebula(Canvas& c, uint32_t seed, Rgb a, Rgb b) {
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            float n = TileNoise(x + 0.5f, y + 0.5f, 120, seed, 5),
                  m = TileNoise(x + 0.5f, y + 0.5f, 60, seed + 5, 4);
            Rgb col = Mix(Hex(10, 8, 20), Mix(a, b, m), Smooth(0.35f, 0.85f, n));
            Opaque(c, x, y, col);
        }
}

}  // namespace

// Stars scattered so that the field also repeats every 480 rows.
void DrawStarField(Canvas& c, uint32_t seed, int count, float brightness) {
    for (int i = 0; i < count; ++i) {
        float x = Hash01(seed, uint32_t(i), 1) * c.w, y = Hash01(seed, uint32_t(i), 2) * c.h;
        float b = brightness * (0.3f + 0.7f * std::pow(Hash01(seed, uint32_t(i), 3), 3.0f));
        Rgb col = Mix(Hex(170, 190, 255), Hex(255, 240, 210), Hash01(seed, uint32_t(i), 4));
        Glow(c, x, y, 1.5f + 2.0f * b, col, b);
    }
}

void PaintBackground(Canvas& c, int look) {
    switch (look) {
        case 1:
            Coast(c, 51, Hex(12, 34, 52), Hex(36, 48, 32), Hex(62, 58, 44));
            break;
        case 2:
            Clouds(c, 42, Hex(18, 24, 44), Hex(70, 80, 104));
            break;
        case 3:
            Fortress(c, 43, Hex(30, 32, 46), Hex(150, 90, 255));
            break;
        case 4:
            Coast(c, 44, Hex(40, 30, 20), Hex(72, 58, 38), Hex(96, 80, 56));
            break;
        case 5:
            Clouds(c, 45, Hex(30, 16, 30), Hex(90, 60, 80));
            break;
        case 6:
            Nebula(c, 46, Hex(50, 20, 70), Hex(20, 40, 80));
            DrawStarField(c, 46, 120, 0.5f);
            break;
        default:  // the foreground strip: thin drifting cloud over see-through black
            for (int y = 0; y < c.h; ++y)
                for (int x = 0; x < c.w; ++x) {
                    float n = Smooth(0.58f, 0.8f, TileNoise(x + 0.5f, y + 0.5f, 80, 48, 4));
                    if (n > 0.0f) Blend(c, x, y, Hex(110, 120, 140), n * 0.8f);
                }
            break;
    }
}

// Launch deck seen from above; the ship sits on the pad at (150–210, 280–350).
void PaintStartBase(Canvas& c, int) {
    auto deck = Mirrored({150, 0, 96, 0, 70, 60, 70, 250, 40, 290, 40, 360}, 180);
    FillLit(c, 0, 0, 360, 360,
            [&](float x, float y) { return SdPolygon(x, y, deck.data(), int(deck.size() / 2)); },
            {Hex(70, 74, 84), 6, 0.3f, 0.55f});
    Panels(c, 40, 0, 320, 360, 61, 20, 0.8f);
    // The launch lane: a darker strip with chevrons pointing the way out.
    FillShape(
        c, 120, 0, 240, 270, [&](float x, float y) { return SdBox(x, y, 180, 130, 46, 140, 0); },
        [&](float, float y, float) {
            return Hex(50, 54, 62) * (0.9f + 0.1f * std::sin(y * 0.05f));
        });
    for (int k = 0; k < 6; ++k) {
        float y = 30 + k * 40.0f;
        auto chevron = Mirrored({180, y, 152, y + 16, 152, y + 22, 180, y + 8}, 180);
        FillShape(
            c, 140, y - 2, 220, y + 26,
            [&](float x, float yy) {
                return SdPolygon(x, yy, chevron.data(), int(chevron.size() / 2));
            },
            [&](float, float, float) { return Hex(150, 140, 80); });
    }
    // Edge lights down both sides of the lane.
    for (int k = 0; k < 12; ++k) {
        float y = 10 + k * 22.0f;
        Glow(c, 130, y + 6, 4, Hex(90, 180, 255), 0.7f);
        Glow(c, 230, y + 6, 4, Hex(90, 180, 255), 0.7f);
    }
    // Hazard stripes across the deck in front of the pad.
    FillShape(
        c, 100, 252, 260, 266, [&](float x, float y) { return SdBox(x, y, 180, 259, 70, 5, 0); },
        [&](float x, float y, float) {
            return int((x - y) / 7) % 2 == 0 ? Hex(170, 150, 60) : Hex(36, 36, 40);
        });
    // The launch pad the fighter waits on.
    FillShape(
        c, 130, 265, 230, 365,
        [&](float x, float y) { return std::fabs(SdCircle(x, y, 180, 315, 42)) - 2.5f; },
        [&](float, float, float) { return Hex(170, 150, 70); });
    FillShape(
        c, 130, 265, 230, 365, [&](float x, float y) { return SdCircle(x, y, 180, 315, 36); },
        [&](float x, float y, float) {
            bool stripe = int((x + y) / 8) % 2 == 0;
            return stripe ? Hex(56, 60, 70) : Hex(46, 50, 58);
        });
    for (int k = 0; k < 8; ++k) {
        float a = k * kPi / 4;
        Glow(c, 180 + std::cos(a) * 42, 315 + std::sin(a) * 42, 4, Hex(255, 190, 80), 0.8f);
    }
    // Hangars on both flanks, doors lit from inside, and a control tower.
    for (float hx : {40.0f, 320.0f}) {
        FillLit(c, hx - 36, 40, hx + 36, 240,
                [&](float x, float y) { return SdBox(x, y, hx, 140, 28, 90, 6); },
                {Hex(84, 86, 96), 8, 0.5f, 0.5f});
        Panels(c, int(hx - 28), 50, int(hx + 28), 230, 62, 14, 0.7f);
        float door = hx < 180 ? hx + 26 : hx - 26;
        FillShape(
            c, door - 4, 70, door + 4, 210,
            [&](float x, float y) { return SdBox(x, y, door, 140, 2.5f, 60, 1); },
            [&](float, float y, float) {
                return Mix(Hex(255, 200, 120), Hex(180, 110, 60), std::fabs(y - 140) / 60);
            });
    }
    FillLit(c, 250, 280, 310, 350,
            [&](float x, float y) { return SdBox(x, y, 280, 315, 18, 22, 4); },
            {Hex(92, 96, 108), 6, 0.7f, 0.5f});
    FillShape(
        c, 262, 296, 298, 334, [&](float x, float y) { return SdBox(x, y, 280, 315, 11, 4, 2); },
        [&](float, float, float) { return Hex(90, 200, 255); });
    Glow(c, 280, 296, 5, Hex(255, 80, 60), 0.9f);
}

}  // namespace art
