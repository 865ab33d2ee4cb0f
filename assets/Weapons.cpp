// The player's shots, muzzle flashes, volley darts and bomb: all in cool
// colours and a step dimmer than any enemy bullet (no white-hot centre, no
// dark rim), so the eye finds the threats first and never takes ours for one.
#include "assets/Catalogue.h"

namespace art {
namespace {

Rgb ShotHue(int hue) {
    switch (hue) {
        case 1:
            return Hex(80, 255, 150);  // green
        case 2:
            return Hex(70, 220, 210);  // teal
        case 3:
            return Hex(150, 190, 255);  // ice blue
        case 4:
            return Hex(140, 165, 255);  // periwinkle (six-way gun), bluer than stage 3's violet
        default:
            return Hex(60, 200, 255);  // cyan
    }
}

// A capsule of light about (cx, cy), length `len`, top leaning right by
// `tiltDeg`.
void Bolt(Canvas& c, float cx, float cy, float len, float width, float tiltDeg, Rgb hue) {
    float a = tiltDeg * kPi / 180.0f;
    float dx = std::sin(a) * len * 0.5f, dy = -std::cos(a) * len * 0.5f;
    float ax = cx + dx, ay = cy + dy, bx = cx - dx, by = cy - dy;
    float r = len * 0.5f + width * 3;
    AddLight(c, cx - r, cy - r, cx + r, cy + r, [&](float x, float y) {
        float d = SdSegment(x, y, ax, ay, bx, by, 0.0f);
        // Brighter towards the head so the bolt reads as moving.
        float px = x - bx, py = y - by;
        float along = Clamp01((px * (ax - bx) + py * (ay - by)) / (len * len));
        float k = 0.55f + 0.45f * along;
        float core = Clamp01(1.0f - d / (width * 0.55f));
        float halo = std::pow(Clamp01(1.0f - d / (width * 2.0f)), 2.0f);
        // A pale tint of the hue at the centre, not white: the enemy's small
        // shots must stay visible against this column.
        return (Mix(hue, Rgb{1, 1, 1}, 0.45f) * (core * 0.8f) + hue * (halo * 0.5f)) * k;
    });
}

}  // namespace

void PaintBolt(Canvas& c, int arg) {
    // Alternative-set bolts are stored as tilt + 10000.
    int hue = arg >= 5000 ? 1 : 0;
    int tilt = hue ? arg - 10000 : arg;
    Bolt(c, c.w / 2.0f, c.h / 2.0f, 30.0f, 3.4f, tilt / 10.0f, ShotHue(hue));
}

// Cell 0 falls to the lower left (top leans right) … cell 4 to the lower right.
void PaintBoltSheet(Canvas& c, int) {
    const float tilts[5] = {11.0f, 6.0f, 0.0f, -6.0f, -11.0f};
    for (int i = 0; i < c.w / 60; ++i)
        Bolt(c, i * 60 + 30.0f, 30.0f, 26.0f, 3.2f, tilts[i % 5], ShotHue(4));
}

void PaintMuzzle(Canvas& c, int arg) {
    Rgb hue = ShotHue(arg >= 3 ? 1 : 0);
    float cx = c.w / 2.0f;
    if (arg == 2 || arg == 5) {
        // The wide flash: a thin bright ring so the ship stays visible under it.
        float cy = c.h / 2.0f;
        AddLight(c, 0, 0, float(c.w), float(c.h), [&](float x, float y) {
            float e = std::hypot((x - cx) / 58.0f, (y - cy) / 30.0f);
            float ring = std::exp(-std::pow((e - 0.8f) * 9.0f, 2.0f));
            float core =
                std::pow(Clamp01(1.0f - std::hypot((x - cx) / 40.0f, (y - cy) / 8.0f)), 2.0f);
            return hue * (ring * 0.75f) + Rgb{1, 1, 1} * (core * 0.6f + ring * 0.2f);
        });
        return;
    }
    float cy = arg == 1 || arg == 4 ? c.h * 0.5f : 20.0f;
    float sx = arg == 1 || arg == 4 ? 1.3f : 1.0f;
    AddLight(c, 0, 0, float(c.w), float(c.h), [&](float x, float y) {
        float dx = (x - cx) / sx, dy = y - cy;
        float r = std::hypot(dx, dy);
        float ang = std::atan2(dy, dx);
        // Six-pointed star, longest spike straight up.
        float spikes = std::pow(std::fabs(std::cos(3.0f * (ang + kPi / 2))), 18.0f);
        float reach = 9.0f + 16.0f * spikes + (std::fabs(dx) < 1.5f && dy < 0 ? 6.0f : 0.0f);
        float t = Clamp01(1.0f - r / reach);
        float core = Clamp01(1.0f - r / 6.0f);
        return hue * (t * t * 0.9f) + Rgb{1, 1, 1} * (core * 0.8f);
    });
}

// A crescent of energy bowing forward, brightest in its middle.
void PaintWave(Canvas& c, int arg) {
    Rgb hue = arg >= 500 ? Hex(120, 255, 120) : Hex(70, 255, 200);
    float tilt = (arg >= 500 ? arg - 1000 : arg) * kPi / 180.0f;
    float cx = c.w / 2.0f, cy = c.h / 2.0f;
    float radius = c.w >= 100 ? 56.0f : 26.0f, span = c.w >= 100 ? 0.9f : 0.8f;
    AddLight(c, 0, 0, float(c.w), float(c.h), [&](float x, float y) {
        // Rotate into the shot's frame, crescent centre below the arc.
        float dx = x - cx, dy = y - cy;
        float rx = dx * std::cos(-tilt) - dy * std::sin(-tilt);
        float ry = dx * std::sin(-tilt) + dy * std::cos(-tilt);
        float oy = ry - (radius * 0.75f);
        float r = std::hypot(rx, oy);
        float ang = std::atan2(rx, -oy);  // 0 straight ahead
        float along = 1.0f - Clamp01(std::fabs(ang) / span);
        if (along <= 0.0f) return Rgb{0, 0, 0};
        float thick = 1.0f + 4.5f * along;
        float d = std::fabs(r - radius);
        float core = Clamp01(1.0f - d / (thick * 0.5f));
        float halo = std::pow(Clamp01(1.0f - d / (thick * 2.2f)), 2.0f);
        return (Mix(hue, Rgb{1, 1, 1}, 0.4f) * (core * along * 0.8f) + hue * (halo * 0.7f)) *
               (0.4f + 0.7f * along);
    });
}

void PaintVolleyOrb(Canvas& c, int hue) {
    const Rgb hues[4] = {Hex(60, 255, 170), Hex(70, 160, 255), Hex(60, 230, 230),
                         Hex(170, 210, 255)};
    // The volley fills the screen in loops of a hundred, so its shots are
    // small pointed darts, not orbs: enemy bullets are round, and a green
    // diamond with a pale but never white centre reads as ours at a glance.
    float cx = c.w / 2.0f, cy = c.h / 2.0f;
    float hw = c.w * 0.16f, hh = c.w * 0.3f;
    float slope = hw * hh / std::hypot(hw, hh);  // turns the diamond's level into pixels
    Rgb edge = hues[hue & 3] * 0.62f, centre = Mix(hues[hue & 3], Rgb{1, 1, 1}, 0.35f) * 0.86f;
    FillShape(
        c, cx - hw, cy - hh, cx + hw, cy + hh,
        [&](float x, float y) {
            return (std::fabs(x - cx) / hw + std::fabs(y - cy) / hh - 1.0f) * slope;
        },
        [&](float x, float y, float) {
            return Mix(centre, edge,
                       Smooth(0.2f, 1.0f, std::fabs(x - cx) / hw + std::fabs(y - cy) / hh));
        });
}

void PaintBomb(Canvas& c, int) {
    float cx = 40, cy = 40;
    Glow(c, cx, cy, 40, Hex(60, 140, 255), 0.8f, 1.6f);
    AddLight(c, 0, 0, 80, 80, [&](float x, float y) {
        float r = std::hypot(x - cx, y - cy);
        float ang = std::atan2(y - cy, x - cx);
        float swirl = 0.5f + 0.5f * std::sin(ang * 5.0f + r * 0.35f);
        float ring = std::exp(-std::pow((r - 24.0f) / 3.0f, 2.0f));
        return Hex(120, 200, 255) * (ring * (0.5f + 0.6f * swirl));
    });
    FillShape(
        c, 16, 16, 64, 64, [&](float x, float y) { return SdCircle(x, y, cx, cy, 17); },
        [&](float x, float y, float) {
            float t = std::hypot(x - cx + 4, y - cy + 4) / 20.0f;
            return Mix(Rgb{1, 1, 0.92f}, Hex(255, 210, 90), Smooth(0.2f, 1.0f, t));
        });
    Glow(c, cx - 5, cy - 5, 8, Rgb{1, 1, 1}, 0.8f);
}

}  // namespace art
