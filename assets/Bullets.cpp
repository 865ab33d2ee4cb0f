// Enemy bullets: the brightest, highest-contrast things on screen. Every one
// is painted the same way: a white-hot core, a saturated band of its hue and a
// dark rim that cuts it out of whatever lies behind it (hull plates, fire, the
// player's own shots), so it reads on every background. No soft halo: a glow
// would blur the edge the rim is there to draw.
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

// The hue at full strength: the band must be as bright as its colour allows.
Rgb Pure(Rgb hue) {
    float top = std::max(hue.r, std::max(hue.g, hue.b));
    return top > 0.0f ? hue * (1.0f / top) : hue;
}

// The rim: a near-black shade of the hue, still above the colour key.
Rgb RimOf(Rgb hue) { return Pure(hue) * 0.16f + Hex(10, 8, 14); }

float RimWidth(float radius) { return std::max(1.5f, radius * 0.17f); }

// Fills the shape `sdf` (negative inside) as an enemy bullet: white out to
// `core` of the way from `coreAt(x, y)` = 0 (the centre) to 1 (the band's
// outer edge), the pure hue beyond, and the last `rim` pixels dark.
template <class Sdf, class CoreAt>
void PaintEnemyShape(Canvas& c, float x0, float y0, float x1, float y1, Sdf sdf, CoreAt coreAt,
                     Rgb hue, float rim, float core) {
    Rgb pure = Pure(hue), dark = RimOf(hue);
    FillShape(c, x0, y0, x1, y1, sdf, [&](float x, float y, float d) {
        Rgb body = Mix(Rgb{1, 1, 0.97f}, pure, Smooth(core * 0.6f, core + 0.35f, coreAt(x, y)));
        return Mix(body, dark, Smooth(-rim - 0.6f, -rim + 0.6f, d));
    });
}

// A round enemy bullet of outer radius r.
void EnemyOrb(Canvas& c, float cx, float cy, float r, Rgb hue, float core) {
    float rim = RimWidth(r);
    PaintEnemyShape(
        c, cx - r, cy - r, cx + r, cy + r,
        [&](float x, float y) { return SdCircle(x, y, cx, cy, r); },
        [&](float x, float y) { return std::hypot(x - cx, y - cy) / (r - rim); }, hue, rim, core);
}

// One spinning cell: a round bullet whose band carries two bright arcs
// rotated by `phase`, so the strip reads as a smooth turn.
void SpinOrb(Canvas& c, float cx, float cy, float r, Rgb hue, float phase) {
    EnemyOrb(c, cx, cy, r, hue, 0.42f);
    float band = (r - RimWidth(r)) * 0.78f;
    AddLight(c, cx - r, cy - r, cx + r, cy + r, [&](float x, float y) {
        float d = std::hypot(x - cx, y - cy);
        float ring = std::exp(-std::pow((d - band) / (r * 0.12f), 2.0f));
        float a = std::atan2(y - cy, x - cx) - phase;
        float spot = std::pow(0.5f + 0.5f * std::cos(2.0f * a), 6.0f);
        return Mix(Pure(hue), Rgb{1, 1, 1}, 0.6f) * (ring * spot * 0.8f);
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
    EnemyOrb(c, c.w / 2.0f, c.h / 2.0f, s * 0.42f, BulletHue(hue), s >= 30 ? 0.5f : 0.42f);
}

// Arc sheets: matching bullets, the outer cells leaning outward.
void PaintArcSheet(Canvas& c, int hue) {
    int cells = c.w / c.h;
    float size = float(c.h);
    Rgb tint = BulletHue(hue);
    for (int i = 0; i < cells; ++i) {
        float lean = (i - (cells - 1) / 2.0f) / std::max(1.0f, (cells - 1) / 2.0f);  // −1 … 1
        float a = lean * 0.5f;
        float cx = i * size + size / 2, cy = size / 2;
        float dx = std::sin(a), dy = std::cos(a);
        // An elongated drop pointing down and outward, with a round core.
        float rx = size * 0.26f, ry = size * 0.38f;
        PaintEnemyShape(
            c, cx - size / 2, 0, cx + size / 2, size,
            [&](float x, float y) {
                float u = (x - cx) * dy - (y - cy) * dx, v = (x - cx) * dx + (y - cy) * dy;
                return SdEllipse(u, v, 0, 1.5f, rx, ry);
            },
            [&](float x, float y) { return std::hypot(x - cx, y - cy) / (rx - 1.5f); }, tint,
            RimWidth(rx), 0.42f);
    }
}

// Twin drops: cell 3 upright, cell 2 streaking to the lower left, cell 4 its
// mirror; cells 0 and 1 are never shown but match.
void PaintDropSheet(Canvas& c, int) {
    const float leans[5] = {-0.2f, 0.2f, 0.45f, 0.0f, -0.45f};
    Rgb hue = Hex(90, 170, 255);
    for (int i = 0; i < c.w / 40; ++i) {
        float cx = i * 40 + 20.0f, cy = 20.0f, a = leans[i];
        float dx = std::sin(a), dy = std::cos(a);
        // A short streak behind the drop, under its rim.
        AddLight(c, cx - 20, 0, cx + 20, 40, [&](float x, float y) {
            float d = SdSegment(x, y, cx - dx * 14, cy - dy * 14, cx, cy, 0.0f);
            return hue * (std::pow(Clamp01(1.0f - d / 3.0f), 2.0f) * 0.7f);
        });
        PaintEnemyShape(
            c, cx - 20, 0, cx + 20, 40,
            [&](float x, float y) {
                float u = (x - cx) * dy - (y - cy) * dx, v = (x - cx) * dx + (y - cy) * dy;
                return SdEllipse(u, v, 0, 3, 7.5f, 10.5f);
            },
            [&](float x, float y) { return std::hypot(x - cx, y - cy - 3) / 8.5f; }, hue,
            RimWidth(7.5f), 0.45f);
    }
}

// Whips: a white-hot pointed head heading down-left (or its mirror) and
// round body beads of the same hue.
void PaintWhip(Canvas& c, int arg) {
    Rgb hue = Hex(255, 70, 170);
    float cx = c.w / 2.0f, cy = c.h / 2.0f;
    if (arg >= 2) {
        // Body beads: a smaller core than the head's.
        EnemyOrb(c, cx, cy, c.w * 0.34f, hue, 0.34f);
        return;
    }
    // A teardrop, tip first, heading down-left (or down-right).
    float a = arg == 0 ? 0.6f : -0.6f;
    float dx = -std::sin(a), dy = std::cos(a);
    float pts[48];
    for (int k = 0; k < 24; ++k) {
        float t = k * 2 * kPi / 24;
        float u = 8.5f * std::sin(t) * std::pow(std::fabs(std::sin(t / 2)), 1.3f),
              v = 12.0f * std::cos(t) + 1.0f;
        pts[2 * k] = cx + u * dy + v * dx, pts[2 * k + 1] = cy - u * dx + v * dy;
    }
    PaintEnemyShape(
        c, 0, 0, float(c.w), float(c.h), [&](float x, float y) { return SdPolygon(x, y, pts, 24); },
        [&](float x, float y) { return std::hypot(x - cx - dx * 4, y - cy - dy * 4) / 9.0f; }, hue,
        RimWidth(8.5f), 0.5f);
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
