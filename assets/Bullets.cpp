// Enemy bullets: the brightest, most saturated things on screen, a white core
// in a warm or magenta rim, centred in their cells.
#include "assets/Catalogue.h"

namespace art {
namespace {

Rgb BulletHue(int hue) {
    switch (hue) {
        case 0:
            return Hex(255, 60, 200);  // hot pink / magenta
        case 1:
            return Hex(240, 50, 255);  // magenta (stage 2)
        case 2:
            return Hex(255, 150, 30);  // orange (stage 1)
        case 3:
            return Hex(120, 200, 255);  // white-blue
        case 4:
            return Hex(255, 90, 90);  // red
        case 5:
            return Hex(255, 230, 90);  // yellow
        case 6:
            return Hex(255, 235, 120);  // yellow-white
        case 7:
            return Hex(170, 90, 255);  // violet (stage 3)
        case 8:
            return Hex(255, 80, 30);  // red-orange, aimed at you
        default:
            return Hex(255, 120, 180);
    }
}

// One spinning cell: an orb with a rim that carries two bright arcs rotated
// by `phase`, so the strip reads as a smooth turn.
void SpinOrb(Canvas& c, float cx, float cy, float r, Rgb rim, float phase) {
    Orb(c, cx, cy, r, rim, 0.42f);
    AddLight(c, cx - r, cy - r, cx + r, cy + r, [&](float x, float y) {
        float d = std::hypot(x - cx, y - cy);
        float ring = std::exp(-std::pow((d - r * 0.72f) / (r * 0.14f), 2.0f));
        float a = std::atan2(y - cy, x - cx) - phase;
        float spot = std::pow(0.5f + 0.5f * std::cos(2.0f * a), 6.0f);
        return Mix(rim, Rgb{1, 1, 1}, 0.5f) * (ring * spot * 0.9f);
    });
}

}  // namespace

void PaintSpinSheet(Canvas& c, int hue) {
    const int hues[6] = {0, 4, 5, 3, 0, 7};
    int cells = c.w / c.h;
    float size = float(c.h);
    for (int i = 0; i < cells; ++i) {
        // Half a turn over the strip: the two spots make the loop seamless.
        float phase = kPi * i / cells;
        SpinOrb(c, i * size + size / 2, size / 2, size * 0.42f, BulletHue(hues[hue % 6]), phase);
        if (hue == 2) {
            // The 7-frame pulse: the core swells and shrinks.
            float k = 0.5f + 0.5f * std::sin(2 * kPi * i / cells);
            Glow(c, i * size + size / 2, size / 2, size * 0.3f, Rgb{1, 1, 1}, 0.5f * k);
        }
    }
}

void PaintRoundBullet(Canvas& c, int hue) {
    float s = float(std::min(c.w, c.h));
    Orb(c, c.w / 2.0f, c.h / 2.0f, s * 0.42f, BulletHue(hue), s >= 30 ? 0.5f : 0.42f);
}

// Arc sheets: matching bullets, the outer cells leaning outward.
void PaintArcSheet(Canvas& c, int hue) {
    int cells = c.w / c.h;
    float size = float(c.h);
    Rgb rim = BulletHue(hue);
    for (int i = 0; i < cells; ++i) {
        float lean = (i - (cells - 1) / 2.0f) / std::max(1.0f, (cells - 1) / 2.0f);  // −1 … 1
        float a = lean * 0.5f;
        float cx = i * size + size / 2, cy = size / 2;
        // An elongated drop pointing down and outward, with a round core.
        float dx = std::sin(a), dy = std::cos(a);
        Glow(c, cx, cy, size * 0.55f, rim, 0.45f);
        FillShape(
            c, cx - size / 2, 0, cx + size / 2, size,
            [&](float x, float y) {
                float u = (x - cx) * dy - (y - cy) * dx, v = (x - cx) * dx + (y - cy) * dy;
                return SdEllipse(u, v, 0, 1.5f, size * 0.24f, size * 0.36f);
            },
            [&](float x, float y, float d) {
                float t = std::hypot(x - cx, y - cy) / (size * 0.3f);
                return Mix(Rgb{1, 1, 0.97f}, rim,
                           Smooth(0.25f, 1.0f, std::max(t, 1.0f + d / 6.0f)));
            });
    }
}

// Twin drops: cell 3 upright, cell 2 streaking to the lower left, cell 4 its
// mirror; cells 0 and 1 are never shown but match.
void PaintDropSheet(Canvas& c, int) {
    const float leans[5] = {-0.2f, 0.2f, 0.45f, 0.0f, -0.45f};
    Rgb rim = Hex(90, 170, 255);
    for (int i = 0; i < c.w / 40; ++i) {
        float cx = i * 40 + 20.0f, cy = 20.0f, a = leans[i];
        float dx = std::sin(a), dy = std::cos(a);
        Glow(c, cx, cy + 2, 20, rim, 0.5f);
        // Tail streak behind the drop.
        AddLight(c, cx - 20, 0, cx + 20, 40, [&](float x, float y) {
            float d = SdSegment(x, y, cx - dx * 14, cy - dy * 14, cx, cy, 0.0f);
            return rim * (std::pow(Clamp01(1.0f - d / 4.0f), 2.0f) * 0.8f);
        });
        FillShape(
            c, cx - 20, 0, cx + 20, 40,
            [&](float x, float y) {
                float u = (x - cx) * dy - (y - cy) * dx, v = (x - cx) * dx + (y - cy) * dy;
                return SdEllipse(u, v, 0, 3, 6.5f, 9.5f);
            },
            [&](float x, float y, float) {
                float t = std::hypot(x - cx, y - cy - 3) / 9.0f;
                return Mix(Rgb{1, 1, 1}, rim, Smooth(0.3f, 1.0f, t));
            });
    }
}

// Whips: a white-hot pointed head heading down-left (or its mirror) and
// round body beads of the same hue.
void PaintWhip(Canvas& c, int arg) {
    Rgb rim = Hex(255, 70, 170);
    float cx = c.w / 2.0f, cy = c.h / 2.0f;
    if (arg >= 2) {
        Orb(c, cx, cy, c.w * 0.34f, rim * 0.9f, 0.4f);
        return;
    }
    // A teardrop, tip first, heading down-left (or down-right).
    float a = arg == 0 ? 0.6f : -0.6f;
    float dx = -std::sin(a), dy = std::cos(a);
    float pts[48];
    for (int k = 0; k < 24; ++k) {
        float t = k * 2 * kPi / 24;
        float u = 7.5f * std::sin(t) * std::pow(std::fabs(std::sin(t / 2)), 1.3f),
              v = 11.0f * std::cos(t) + 1.0f;
        pts[2 * k] = cx + u * dy + v * dx, pts[2 * k + 1] = cy - u * dx + v * dy;
    }
    Glow(c, cx, cy, c.w * 0.42f, rim, 0.5f);
    FillShape(
        c, 0, 0, float(c.w), float(c.h), [&](float x, float y) { return SdPolygon(x, y, pts, 24); },
        [&](float x, float y, float) {
            float t = std::hypot(x - cx - dx * 4, y - cy - dy * 4) / 9.0f;
            return Mix(Rgb{1, 1, 1}, rim, Smooth(0.25f, 1.0f, t));
        });
}

// Harmless stepped-stream shots: hollow, softer rings.
void PaintStream(Canvas& c, int) {
    float cx = c.w / 2.0f, cy = c.h / 2.0f, r = c.w * 0.34f;
    Rgb hue = Hex(255, 190, 130);
    AddLight(c, 0, 0, float(c.w), float(c.h), [&](float x, float y) {
        float d = std::hypot(x - cx, y - cy);
        // Only the ring: a dim filling would read as a dark hole.
        float ring = std::exp(-std::pow((d - r) / (c.w * 0.06f), 2.0f));
        return hue * (ring * 1.2f);
    });
}

}  // namespace art
