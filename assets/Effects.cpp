// Explosions, smoke, wreckage, sparks and the pickups.
#include "assets/Catalogue.h"

namespace art {
namespace {

// Fire cools from white through yellow, orange and red into grey smoke.
Rgb FireRamp(float t) {
    const Rgb stops[6] = {Hex(104, 96, 92),  Hex(150, 40, 20),   Hex(235, 90, 20),
                          Hex(255, 170, 40), Hex(255, 235, 140), Hex(255, 255, 245)};
    t = Clamp01(t) * 5.0f;
    int i = std::min(4, int(t));
    return Mix(stops[i], stops[i + 1], t - i);
}

// One explosion cell at (cx, cy) of radius R, `p` from 0 (flash) to 1 (gone).
// The late cells do not darken (a colour-keyed sprite cannot be half
// transparent): the smoke thins out into wisps instead.
void Fireball(Canvas& c, float cx, float cy, float R, float p, uint32_t seed, float smokiness) {
    float rad = R * (0.32f + 0.68f * (1.0f - (1.0f - p) * (1.0f - p)));
    float dissolve = Smooth(0.5f, 1.0f, p);
    FillShape(
        c, cx - R, cy - R, cx + R, cy + R,
        [&](float x, float y) {
            float n = Fbm((x - cx) * 5.0f / R, (y - cy) * 5.0f / R + p * 2.0f, seed, 3, 0, 0);
            float holes = Fbm((x - cx) * 9.0f / R, (y - cy) * 9.0f / R, seed + 3, 2, 0, 0);
            return std::hypot(x - cx, y - cy) - rad * (0.65f + 0.6f * n) +
                   dissolve * R * (1.6f - 0.6f * smokiness) * (0.75f - holes) +
                   dissolve * dissolve * R * 0.4f;
        },
        [&](float x, float y, float d) {
            float n = Fbm((x - cx) * 7.0f / R, (y - cy) * 7.0f / R, seed + 7, 2, 0, 0);
            float depth = Clamp01(-d / (rad * 0.9f));
            float heat = depth * (1.25f - p * (1.0f + smokiness)) + 0.25f * n - 0.1f;
            // Smoke is lit from the upper left so the puffs keep their shape.
            float lit = 0.85f + 0.3f * Clamp01(0.5f - ((x - cx) + (y - cy)) / (2.0f * R));
            return FireRamp(heat) * ((0.75f + 0.35f * n) * lit);
        });
    if (p < 0.5f) Glow(c, cx, cy, rad * 1.3f, Hex(255, 200, 110), (0.5f - p) * 1.6f);
}

void Debris(Canvas& c, float cx, float cy, float R, float p, uint32_t seed, int count) {
    for (int k = 0; k < count; ++k) {
        float a = Hash01(seed, k) * 2 * kPi, v = 0.45f + 0.55f * Hash01(seed, k, 1);
        float d = R * v * (0.2f + 0.85f * p), len = R * 0.16f * (1.0f - p);
        float x = cx + std::cos(a) * d, y = cy + std::sin(a) * d;
        float tx = x - std::cos(a) * len, ty = y - std::sin(a) * len;
        AddLight(c, std::min(x, tx) - 3, std::min(y, ty) - 3, std::max(x, tx) + 3,
                 std::max(y, ty) + 3, [&](float px, float py) {
                     float dd = SdSegment(px, py, tx, ty, x, y, 0.0f);
                     return Hex(255, 210, 120) * (Clamp01(1.0f - dd / 1.6f) * (1.0f - p * 0.8f));
                 });
    }
}

}  // namespace

// Styles: 1 small boss-defeat blast, 2 debris burst, 3 fire into smoke (also the
// boss smoke puffs), 4 and 5 spare sheets, 6 spark burst, 7 big boss burst.
void PaintExplosion(Canvas& c, int style) {
    int cells = c.w / c.h;
    float size = float(c.h);
    for (int i = 0; i < cells; ++i) {
        float p = cells > 1 ? i / float(cells - 1) : 0.0f;
        float cx = i * size + size / 2, cy = size / 2;
        uint32_t seed = 1000u + uint32_t(style) * 17u;
        switch (style) {
            case 2:
                Fireball(c, cx, cy, size * 0.42f, p, seed, 0.4f);
                Debris(c, cx, cy, size * 0.5f, p, seed, 10);
                break;
            case 3:
                Fireball(c, cx, cy, size * 0.46f, p, seed, 1.1f);
                break;
            case 6:
                Fireball(c, cx, cy, size * 0.3f, std::min(1.0f, p * 1.2f), seed, 0.2f);
                Debris(c, cx, cy, size * 0.5f, p, seed, 7);
                break;
            case 7: {
                // Four stages that each look good alone, since they jump every frame.
                float q = 0.1f + 0.18f * i;
                Fireball(c, cx, cy, size * 0.47f, q, seed + uint32_t(i) * 31u, 0.2f);
                Debris(c, cx, cy, size * 0.5f, 0.3f + 0.15f * i, seed + uint32_t(i), 14);
                break;
            }
            default:
                Fireball(c, cx, cy, size * 0.44f, p, seed, style == 1 ? 0.7f : 0.9f);
                break;
        }
    }
}

// Tumbling hot wreckage: one chunk turning through the cells, 60×60 each.
void PaintFragments(Canvas& c, int variant) {
    const float chunk[] = {-9, -6, -2, -11, 8, -7, 11, 2, 4, 10, -5, 8, -11, 2};
    for (int row = 0; row < c.h / 60; ++row)
        for (int col = 0; col < c.w / 60; ++col) {
            int f = row * 8 + col - (row > 0 ? 1 : 0);
            float a = 2 * kPi * f / 15.0f, cx = col * 60 + 30.0f, cy = row * 60 + 30.0f;
            float ca = std::cos(a), sa = std::sin(a);
            float pts[14];
            for (int k = 0; k < 7; ++k) {
                pts[2 * k] = cx + chunk[2 * k] * ca - chunk[2 * k + 1] * sa;
                pts[2 * k + 1] = cy + chunk[2 * k] * sa + chunk[2 * k + 1] * ca;
            }
            float heat = 1.0f - 0.25f * f / 15.0f;
            // A tight, bright halo: a wide dim one reads as a dark ring over
            // the scenery once the colour key has cut its faint edge.
            Glow(c, cx, cy, 17, variant == 0 ? Hex(255, 150, 50) : Hex(255, 110, 60), 1.0f * heat,
                 1.6f);
            FillShape(
                c, cx - 16, cy - 16, cx + 16, cy + 16,
                [&](float x, float y) { return SdPolygon(x, y, pts, 7); },
                [&](float x, float y, float d) {
                    float t = Clamp01(-d / 3.0f);
                    float n = ValueNoise(x * 0.4f, y * 0.4f, 99, 0, 0);
                    return Mix(Hex(220, 90, 24), FireRamp(0.86f + 0.14f * n), t) *
                           (0.85f + 0.15f * heat);
                });
            Debris(c, cx, cy, 26, 0.25f + 0.04f * (f % 5), 500u + uint32_t(f), 4);
        }
}

// Sparks are thrown in their hundreds wherever the volley passes through a
// boss: each is a tiny warm ember, dimmer than any bullet and without a
// white centre, so a shower of them never looks like a spray of shots.
void PaintSpark(Canvas& c, int variant) {
    float cx = c.w / 2.0f, cy = c.h / 2.0f;
    Rgb hue = variant == 0 ? Hex(255, 170, 70) : Hex(255, 130, 60);
    // Two by two pixels at full strength and nothing around them: a soft
    // edge would turn into a dark ring once the colour key cuts its faint end.
    AddLight(c, 0, 0, float(c.w), float(c.h), [&](float x, float y) {
        return std::hypot(x - cx, y - cy) < 1.2f ? hue * 0.85f : Rgb{0, 0, 0};
    });
}

void PaintCoin(Canvas& c, int variant) {
    Rgb base = variant == 0 ? Hex(240, 180, 40) : Hex(190, 200, 215);
    Rgb deep = variant == 0 ? Hex(150, 90, 10) : Hex(90, 100, 120);
    FillLit(c, 0, 0, 30, 30, [&](float x, float y) { return SdCircle(x, y, 15, 15, 13.5f); },
            {base, 3.0f, 0.9f, 0.55f});
    // Inset face with a raised star.
    FillShape(
        c, 4, 4, 26, 26, [&](float x, float y) { return SdCircle(x, y, 15, 15, 9.5f); },
        [&](float, float y, float) { return Mix(base, deep, (y - 5) / 20.0f); });
    float star[20];
    for (int k = 0; k < 10; ++k) {
        float a = -kPi / 2 + k * kPi / 5, r = (k % 2) ? 3.2f : 7.5f;
        star[2 * k] = 15 + std::cos(a) * r, star[2 * k + 1] = 15.5f + std::sin(a) * r;
    }
    FillLit(c, 5, 5, 25, 25, [&](float x, float y) { return SdPolygon(x, y, star, 10); },
            {base, 1.5f, 0.9f, 0.6f});
    Glow(c, 9, 8, 6, Rgb{1, 1, 1}, 0.9f);
}

void PaintCoinFlash(Canvas& c, int) {
    for (int i = 0; i < 10; ++i) {
        float p = i / 9.0f, cx = i * 80 + 40.0f, cy = 40.0f;
        float r = 8 + 28 * std::sqrt(p), width = 3.8f - 2.0f * p, k = 1.3f - 0.4f * p;
        AddLight(c, cx - 40, 0, cx + 40, 80, [&](float x, float y) {
            float d = std::hypot(x - cx, y - cy);
            float ring = Clamp01(1.0f - std::fabs(d - r) / width);
            // A four-pointed glint that shrinks as the ring spreads.
            float a = std::atan2(y - cy, x - cx) + p * 0.8f;
            // Short, bright spikes: long faint ones would show as dark lines.
            float star = std::pow(std::fabs(std::cos(2.0f * a)), 40.0f) *
                         Clamp01(1.0f - d / (16.0f * (1.0f - p) + 4.0f)) * 1.4f;
            return (Hex(255, 215, 90) * ring + Rgb{1, 1, 0.9f} * (star * 1.6f)) * k;
        });
        // Sparkles riding the ring.
        for (int s = 0; s < 6; ++s) {
            float a = s * kPi / 3 + p * 1.5f;
            Glow(c, cx + std::cos(a) * r * 1.1f, cy + std::sin(a) * r * 1.1f, 3.5f, Rgb{1, 1, 0.8f},
                 k);
        }
        Glow(c, cx, cy, 12 * (1.0f - p) + 2, Rgb{1, 1, 0.85f}, k);
    }
}

void PaintPowerUp(Canvas& c, int) {
    Glow(c, 30, 30, 30, Hex(90, 255, 120), 0.55f);
    FillLit(c, 0, 0, 60, 60, [&](float x, float y) { return SdCircle(x, y, 30, 30, 21); },
            {Hex(40, 200, 90), 5.0f, 0.8f, 0.55f});
    FillShape(
        c, 0, 0, 60, 60,
        [&](float x, float y) { return std::fabs(SdCircle(x, y, 30, 30, 21)) - 2.0f; },
        [&](float, float y, float) {
            return Mix(Hex(255, 240, 140), Hex(220, 150, 30), y / 60.0f);
        });
    TextStyle st;
    st.size = 30, st.top = Hex(255, 255, 220), st.bottom = Hex(255, 200, 60);
    st.outline = 2, st.outlineColor = Hex(20, 70, 30);
    DrawText(c, "P", 30, 14, st);
    Glow(c, 22, 20, 8, Rgb{1, 1, 1}, 0.5f);
}

}  // namespace art
