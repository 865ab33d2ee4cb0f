// The three bosses, nose down, with gun ports where their bullets start, and
// the progressively damaged pictures of bosses 2 and 3.
#include "assets/Catalogue.h"

namespace art {
namespace {

// Draws a gun port: a lit housing circle of radius r + 2, over which sits a glowing well of radius
// 0.7r. The 3-pixel padding on the bounds leaves room for the housing's soft edge.
void Port(Canvas& c, float x, float y, float r, Rgb glow) {
    FillLit(c, x - r - 3, y - r - 3, x + r + 3, y + r + 3,
            [&](float px, float py) { return SdCircle(px, py, x, y, r + 2); },
            {Hex(70, 66, 72), 2.5f, 0.7f, 0.5f});
    FillShape(
        c, x - r, y - r, x + r, y + r,
        [&](float px, float py) { return SdCircle(px, py, x, y, r * 0.7f); },
        [&](float px, float py, float) {
            // t runs from 0 at the port's centre to 1 at the well's edge. For example, with r = 7
            // the well has radius 4.9, so a pixel 2.45 away gets t = 0.5. Inside t = 0.1 the
            // colour is pure glow, and it darkens towards the rim.
            float t = std::hypot(px - x, py - y) / (r * 0.7f);
            return Mix(glow, Hex(40, 20, 24), Smooth(0.1f, 1.0f, t));
        });
}

// Draws a slot vent for the rectangle (x0, y0)–(x1, y1), grown by 2 pixels on each side with
// corners rounded by 2. Every call in this file passes y1 > y0, so the division below never meets
// zero.
void Vent(Canvas& c, float x0, float y0, float x1, float y1, Rgb glow) {
    FillShape(
        c, x0 - 3, y0 - 3, x1 + 3, y1 + 3,
        [&](float px, float py) {
            return SdBox(px, py, (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2 + 2, (y1 - y0) / 2 + 2,
                         2);
        },
        [&](float, float py, float) {
            // The shade runs by row, from dark at y0 to 0.8 × glow at y1. Rows in the 2-pixel
            // border above y0 clamp to dark, and rows below y1 clamp to full glow. For example,
            // Vent(84, 86, 96, 124) is half-lit at y = 105.
            return Mix(Hex(30, 24, 30), glow * 0.8f, Clamp01((py - y0) / (y1 - y0)));
        });
}

// Draws a lit socket of radius r + 5 with the Orb of radius r on top, so a 5-pixel ring of housing
// shows round the orb.
void Core(Canvas& c, float x, float y, float r, Rgb hue) {
    FillLit(c, x - r - 6, y - r - 6, x + r + 6, y + r + 6,
            [&](float px, float py) { return SdCircle(px, py, x, y, r + 5); },
            {Hex(60, 56, 66), 4, 0.8f, 0.5f});
    Orb(c, x, y, r, hue, 0.35f);
}

// Scorches, breaches, fires and glowing cracks, more of each per level.
void Damage(Canvas& c, int level, uint32_t seed) {
    // Level 0 or below adds nothing, so a damage argument of 0 gives the clean boss.
    if (level <= 0) return;
    // A point counts as hull only if it is on the canvas and its alpha is at least 0.99. Marks
    // therefore land on the painted boss, never on the see-through background.
    auto onHull = [&](float x, float y) {
        int ix = int(x), iy = int(y);
        return c.Inside(ix, iy) && c.At(ix, iy)[3] >= 0.99f;
    };
    // Called once per level up to the one wanted, so each picture keeps the
    // marks of the lighter ones.
    int scorches = 4 + level * 2, breaches = level + 1, fires = level * 2 - 1,
        cracks = (level - 1) * 4;
    // n is one counter shared by every pick of every kind of mark. Each try advances it, and the
    // values drawn after a pick use the accepted n. This keeps each mark's random values distinct
    // and the same from run to run for a given seed.
    uint32_t n = 0;
    // Tries up to 80 hash points in the top 80% of the canvas. It accepts a point only when that
    // point and the points 8 pixels to its left and right are all hull. On failure it returns
    // false and leaves x, y at the last rejected try, so callers skip the mark.
    auto pick = [&](float& x, float& y) {
        for (int tries = 0; tries < 80; ++tries) {
            ++n;
            x = Hash01(seed, n, 1) * c.w, y = Hash01(seed, n, 2) * c.h * 0.8f;
            if (onHull(x, y) && onHull(x - 8, y) && onHull(x + 8, y)) return true;
        }
        return false;
    };
    float x, y;
    // Counts per level: level 1 gives 6 scorches, 2 breaches, 1 fire and no cracks. Level 3 gives
    // 10 scorches, 4 breaches, 5 fires and 8 cracks.
    for (int i = 0; i < scorches; ++i)
        if (pick(x, y)) Darken(c, x, y, 12 + 12 * Hash01(seed, n, 3), 0.5f);
    for (int i = 0; i < cracks; ++i) {
        if (!pick(x, y)) continue;
        float a = Hash01(seed, n, 4) * 2 * kPi;
        // Walks up to eight 8-pixel steps and stops as soon as the next point leaves the hull.
        // Each step is thinner by 0.08 (from 1.1 down to 0.54) and redder, as green drops from 140
        // to 84. The heading turns by up to ±0.8 rad per step.
        for (int s = 0; s < 8; ++s) {
            float nx = x + std::cos(a) * 8, ny = y + std::sin(a) * 8;
            if (!onHull(nx, ny)) break;
            FillShape(
                c, std::min(x, nx) - 3, std::min(y, ny) - 3, std::max(x, nx) + 3,
                std::max(y, ny) + 3,
                [&](float px, float py) {
                    return SdSegment(px, py, x, y, nx, ny, 1.1f - s * 0.08f);
                },
                [&](float, float, float) { return Hex(255, 140 - s * 8, 40); });
            x = nx, y = ny, a += (Hash01(seed, n, 10 + s) - 0.5f) * 1.6f;
        }
        // The ember glow sits where the crack stopped, either after eight steps or at the hull
        // edge.
        Glow(c, x, y, 6, Hex(255, 120, 30), 0.4f);
    }
    for (int i = 0; i < breaches; ++i) {
        if (!pick(x, y)) continue;
        // The hole radius falls between 8 and 15. The scorch is darkened out to twice that radius.
        float r = 8 + 7 * Hash01(seed, n, 5);
        Darken(c, x, y, r * 2.0f, 0.55f);
        FillShape(
            c, x - r - 4, y - r - 4, x + r + 4, y + r + 4,
            [&](float px, float py) {
                // Noise offsets the circle's distance by 4 × (noise − 0.5), so the torn edge
                // wobbles instead of being a clean circle.
                return SdCircle(px, py, x, y, r) +
                       4.0f * (ValueNoise(px * 0.4f, py * 0.4f, seed, 0, 0) - 0.5f);
            },
            [&](float, float py, float d) {
                // Glowing torn rim round a dark hole showing the ribs inside.
                float rim = Smooth(-3.5f, -0.5f, d);
                // Ribs are 2-pixel bands every 6 rows, counted from the top of the hole (py = y −
                // r).
                bool rib = int(py - y + r) % 6 < 2;
                Rgb inside = rib ? Hex(60, 40, 36) : Hex(26, 14, 14);
                return Mix(inside, Hex(255, 150, 50), rim);
            });
    }
    // Each fire is four flame tongues, each shifted up to ±7 pixels sideways from the picked point
    // and 16 to 32 pixels long.
    for (int i = 0; i < fires; ++i) {
        if (!pick(x, y)) continue;
        // Flames licking back along the hull (upwards: the boss flies nose down).
        for (int t = 0; t < 4; ++t) {
            float fx = x + (Hash01(seed, n, 20 + t) - 0.5f) * 14,
                  len = 16 + 16 * Hash01(seed, n, 30 + t);
            AddLight(c, fx - 8, y - len - 4, fx + 8, y + 6, [&](float px, float py) {
                // v is 0 at the base row y and 1 at the flame's tip above it. A little light
                // spills to 0.3 × len below the base.
                float v = (y - py) / len;
                if (v < -0.3f || v > 1.0f) return Rgb{0, 0, 0};
                // The half-width narrows from 7 at the base to 0.5 at the tip. For example, with
                // len = 20, the row 10 above the base has v = 0.5 and half-width 3.75. The colour
                // reaches full red-orange by v ≈ 0.67.
                float half = 6.5f * (1.0f - std::max(v, 0.0f)) + 0.5f;
                float q = Clamp01(1.0f - std::fabs(px - fx) / half);
                return Mix(Hex(255, 200, 90), Hex(230, 60, 10), Clamp01(v * 1.5f)) *
                       (q * (1.0f - std::max(v, 0.0f)) * 0.9f);
            });
        }
        Glow(c, x, y, 14, Hex(255, 120, 30), 0.6f);
    }
}

// Small lit boxes scattered over the hull in mirrored pairs: vents, hatches,
// sensor blocks.
void Greebles(Canvas& c, float axis, int count, uint32_t seed, Rgb tone) {
    for (int i = 0; i < count; ++i) {
        // x falls between axis + 20 and 2 × axis − 10, and y falls between 20 and 20 + 0.6h. For
        // axis 205 that is x from 225 to 400, mirrored to 185 down to 10.
        float x = axis + 20 + Hash01(seed, uint32_t(i), 1) * (axis - 30),
              y = 20 + Hash01(seed, uint32_t(i), 2) * (c.h * 0.6f);
        float w = 4 + 8 * Hash01(seed, uint32_t(i), 3), h = 3 + 6 * Hash01(seed, uint32_t(i), 4);
        for (float gx : {x, 2 * axis - x}) {
            int ix = int(gx), iy = int(y);
            // Each side of a pair is drawn only if both its centre and its corner at (gx + w, y +
            // h) are already opaque. This is why Greebles runs after the hull plates, and why one
            // side of a pair can appear without the other.
            if (!c.Inside(ix, iy) || c.At(ix, iy)[3] < 0.99f) continue;
            if (!c.Inside(int(gx + w), int(y + h)) || c.At(int(gx + w), int(y + h))[3] < 0.99f)
                continue;
            FillLit(c, gx - w - 2, y - h - 2, gx + w + 2, y + h + 2,
                    [&](float px, float py) { return SdBox(px, py, gx, y, w, h, 1.5f); },
                    {tone, 2, 0.5f, 0.5f});
        }
    }
}

// Heavy engine housings at the back edge with their glowing exhausts.
void Engines(Canvas& c, std::initializer_list<float> xs, float y, float r, Rgb glow) {
    for (float x : xs) {
        // The housing is a rounded box centred r/2 below y, reaching 1.4r up and down from there.
        // The dark exhaust ellipse and its glow sit r/2 above y, which puts them at the top, back
        // edge.
        FillLit(c, x - r - 4, y - r - 6, x + r + 4, y + r * 2 + 6,
                [&](float px, float py) {
                    return SdBox(px, py, x, y + r * 0.5f, r, r * 1.4f, r * 0.5f);
                },
                {Hex(88, 88, 100), 6, 0.6f, 0.45f});
        FillShape(
            c, x - r, y - r, x + r, y + r,
            [&](float px, float py) {
                return SdEllipse(px, py, x, y - r * 0.5f, r * 0.7f, r * 0.45f);
            },
            [&](float, float, float) { return Hex(40, 36, 44); });
        Glow(c, x, y - r * 0.5f, r * 1.1f, glow, 0.9f);
    }
}

// A cannon barrel pointing down from a turret ring.
void Cannon(Canvas& c, float x, float y, float len, float r) {
    // Joins a turret ring of radius r at (x, y) with a barrel 0.7r wide running from y down to y +
    // len. For example, Cannon(60, 78, 24, 9) reaches y = 102.
    FillLit(c, x - r - 4, y - r - 4, x + r + 4, y + len + 4,
            [&](float px, float py) {
                return Union(SdCircle(px, py, x, y, r),
                             SdBox(px, py, x, y + len * 0.5f, r * 0.35f, len * 0.5f, 1));
            },
            {Hex(92, 90, 104), 3, 0.8f, 0.5f});
}

const Rgb kPortGlow = Hex(255, 150, 60);

void DrawBoss1(Canvas& c) {
    // For example, the ports at 85 and 325, and at 105 and 305, each add to 410 = 2 × 205.
    const float ax = 205;  // the gun ports sit symmetric about x = 205
    Engines(c, {150, 260}, 16, 17, Hex(255, 150, 60));
    auto hull = Mirrored({ax,  4,  160, 10,  110, 24,  52,  46,  26,  78, 34,
                          132, 66, 178, 118, 196, 156, 222, 184, 262, ax, 286},
                         ax);
    auto fins = Mirrored({80, 170, 40, 230, 46, 262, 98, 214}, ax);
    auto plate = Mirrored({ax, 36, 160, 44, 128, 70, 132, 150, 168, 200, ax, 232}, ax);
    // Order matters: each fill paints over the ones before it. Fins go under the hull, then the
    // hull, then the armour plate. Panels are laid between layers so that later plates cover part
    // of the earlier panel lines.
    FillLitPoly(c, 0, 0, 440, 360, fins, {Hex(96, 100, 112), 6, 0.4f, 0.45f});
    FillLitPoly(c, 0, 0, 440, 360, hull, {Hex(122, 128, 142), 10, 0.6f, 0.42f});
    Panels(c, 0, 0, 411, 360, 101, 22, 0.8f);
    FillLitPoly(c, 0, 0, 440, 360, plate, {Hex(138, 142, 156), 7, 0.7f, 0.45f});
    Panels(c, 100, 30, 311, 240, 104, 16, 0.6f);
    FillLit(c, 0, 0, 440, 360,
            [&](float x, float y) {
                return Union(SdCircle(x, y, 92, 110, 40), SdCircle(x, y, 318, 110, 40));
            },
            {Hex(112, 118, 134), 12, 0.7f, 0.42f});
    // Runs after the hull and side pods have made those pixels opaque, because Greebles places
    // boxes only on opaque pixels.
    Greebles(c, ax, 22, 105, Hex(100, 104, 118));
    // Dorsal armour ridge and the red warning trim.
    FillLit(c, 0, 0, 440, 360, [&](float x, float y) { return SdBox(x, y, ax, 100, 22, 70, 10); },
            {Hex(98, 102, 118), 8, 0.6f, 0.45f});
    FillShape(
        c, 0, 0, 440, 360,
        [&](float x, float y) {
            return Union(SdSegment(x, y, 60, 60, 150, 34, 2.5f),
                         SdSegment(x, y, 350, 60, 260, 34, 2.5f));
        },
        [&](float, float, float) { return Hex(190, 50, 40); });
    for (float px : {85.f, 105.f, 305.f, 325.f}) Port(c, px, 100, 7, kPortGlow);
    for (float px : {120.f, 290.f}) Port(c, px, 130, 8, kPortGlow);
    for (auto p : {std::pair<float, float>{75, 150}, {110, 170}, {310, 170}, {345, 150}})
        Port(c, p.first, p.second, 6, kPortGlow);
    Vent(c, 84, 86, 96, 124, kPortGlow), Vent(c, 324, 86, 336, 124, kPortGlow);
    Core(c, 205, 140, 16, Hex(255, 70, 50));
    Vent(c, 198, 160, 212, 204, kPortGlow);
}

void DrawBoss2(Canvas& c) {
    const float ax = 237;
    Engines(c, {237}, 14, 18, Hex(255, 90, 200));
    auto wing = Mirrored(
        {ax - 40, 40, 120, 30, 40, 52, 12, 96, 24, 150, 70, 200, 120, 210, ax - 50, 240}, ax);
    auto inner =
        Mirrored({ax - 44, 62, 140, 56, 70, 76, 52, 110, 80, 160, 130, 180, ax - 50, 196}, ax);
    auto body = Mirrored(
        {ax, 8, ax - 36, 14, ax - 58, 60, ax - 64, 180, ax - 44, 270, ax - 20, 330, ax, 350}, ax);
    FillLitPoly(c, 0, 0, 500, 400, wing, {Hex(100, 92, 120), 10, 0.5f, 0.42f});
    Panels(c, 0, 0, 475, 400, 202, 24, 0.8f);
    FillLitPoly(c, 0, 0, 500, 400, inner, {Hex(116, 108, 138), 6, 0.6f, 0.45f});
    Panels(c, 30, 50, 445, 200, 204, 18, 0.6f);
    FillLitPoly(c, 0, 0, 500, 400, body, {Hex(136, 128, 152), 12, 0.7f, 0.42f});
    Panels(c, int(ax - 64), 0, int(ax + 64), 400, 203, 14, 0.7f);
    Greebles(c, ax, 26, 205, Hex(110, 102, 130));
    FillShape(
        c, 0, 0, 500, 400,
        [&](float x, float y) {
            return Union(SdSegment(x, y, 30, 110, 150, 60, 3),
                         SdSegment(x, y, 444, 110, 324, 60, 3));
        },
        [&](float, float, float) { return Hex(210, 60, 170); });
    const Rgb glow = Hex(255, 90, 200);
    for (float px : {115.f, 355.f}) Port(c, px, 100, 8, glow);
    for (float px : {140.f, 340.f}) Port(c, px, 130, 9, glow);
    for (float px : {150.f, 310.f}) Port(c, px, 140, 6, glow);
    for (float px : {100.f, 180.f, 290.f, 370.f}) Port(c, px, 122, 5, glow);
    Vent(c, 76, 50, 164, 62, glow), Vent(c, 316, 50, 404, 62, glow);
    Port(c, 185, 30, 7, glow), Port(c, 285, 30, 7, glow);
    Core(c, ax, 180, 20, Hex(255, 80, 220));
}

void DrawBoss3(Canvas& c) {
    const float ax = 205;
    Engines(c, {120, 290}, 40, 16, Hex(200, 120, 255));
    auto crown = Mirrored(
        {ax, 2, 150, 4, 92, 24, 30, 70, 18, 130, 40, 196, 96, 222, 140, 260, 170, 330, ax, 370},
        ax);
    auto blades = Mirrored({60, 120, 6, 168, 2, 250, 30, 240, 74, 190}, ax);
    auto plate = Mirrored({ax, 40, 150, 50, 110, 90, 112, 180, 150, 240, ax, 290}, ax);
    // Long prongs reaching down past the blades: the final boss's silhouette
    // is the one with claws.
    auto prongs = Mirrored({84, 200, 44, 300, 52, 350, 64, 340, 104, 236}, ax);
    // The prongs and their red trim are drawn first so that the blades and crown cover their roots
    // and leave only the claws showing below.
    FillLitPoly(c, 0, 0, 440, 380, prongs, {Hex(84, 76, 100), 6, 0.8f, 0.42f});
    FillShape(
        c, 0, 0, 440, 380,
        [&](float x, float y) {
            return Union(SdSegment(x, y, 80, 230, 56, 318, 1.6f),
                         SdSegment(x, y, 330, 230, 354, 318, 1.6f));
        },
        [&](float, float, float) { return Hex(230, 60, 70); });
    FillLitPoly(c, 0, 0, 440, 380, blades, {Hex(92, 84, 110), 8, 0.5f, 0.42f});
    Panels(c, 0, 100, 411, 260, 301, 16, 0.7f);
    FillLitPoly(c, 0, 0, 440, 380, crown, {Hex(112, 104, 134), 12, 0.7f, 0.4f});
    Panels(c, 0, 0, 411, 380, 303, 22, 0.9f);
    FillLitPoly(c, 0, 0, 440, 380, plate, {Hex(132, 124, 152), 8, 0.7f, 0.45f});
    Panels(c, 100, 30, 311, 300, 304, 14, 0.6f);
    FillLit(c, 0, 0, 440, 380,
            [&](float x, float y) {
                return Union(SdCircle(x, y, 90, 130, 34), SdCircle(x, y, 320, 130, 34));
            },
            {Hex(110, 104, 132), 10, 0.8f, 0.42f});
    Greebles(c, ax, 26, 305, Hex(104, 96, 124));
    // The turret cannons are drawn after the greebles and before the ports, so the ports sit on
    // top wherever they overlap.
    Cannon(c, 60, 78, 24, 9), Cannon(c, 350, 78, 24, 9);
    FillShape(
        c, 0, 0, 440, 380,
        [&](float x, float y) {
            // Builds a 5-pixel ring of radius 96 round (205, 160). Taking the max with 120 − y
            // keeps only the part of the ring at y ≥ 120.
            float a = std::fabs(SdCircle(x, y, ax, 160, 96)) - 2.5f;
            return std::max(a, 120.0f - y);
        },
        [&](float, float, float) { return Hex(150, 80, 230); });
    const Rgb glow = Hex(200, 120, 255);
    for (float px : {75.f, 335.f}) Port(c, px, 140, 8, glow);
    for (float px : {85.f, 105.f, 305.f, 325.f}) Port(c, px, 100, 7, glow);
    for (float px : {60.f, 360.f}) Port(c, px, 100, 6, glow);
    for (float px : {165.f, 245.f}) Port(c, px, 20, 6, glow);
    Port(c, 205, 30, 7, glow);
    Vent(c, 125, 105, 135, 135, glow), Vent(c, 265, 105, 275, 135, glow);
    for (float px : {80.f, 160.f, 250.f, 320.f}) Port(c, px, 190, 5, glow);
    Core(c, ax, 160, 24, Hex(200, 90, 255));
    // A second, smaller red core sits lower on the axis, below the main violet one.
    Core(c, ax, 260, 10, Hex(255, 70, 90));
}

}  // namespace

// arg: damage 0–3; 10 the close-up approach view; 20 the spare design.
void PaintBoss1(Canvas& c, int arg) {
    // Draws the boss on its own full-size canvas, then enlarges it into c.
    if (arg == 10) {
        // Rushing past close up: the boss enlarged and in shadow, cut by the frame.
        Canvas full(440, 360);
        DrawBoss1(full);
        // The x offset is 240 − 205 × 1.45 = −57.25. This places the boss axis x = 205, scaled by
        // 1.45, at x = 240.
        Canvas big = Resample(full, c.w, c.h, 1.45f, 240 - 205 * 1.45f, -20);
        // Pixels are stored as RGBA, 4 floats each. Red and green are scaled by 0.7 and blue by
        // 0.75, so the shadow leans slightly blue.
        for (size_t i = 0; i < big.px.size(); i += 4)
            big.px[i] *= 0.7f, big.px[i + 1] *= 0.7f, big.px[i + 2] *= 0.75f;
        Stamp(c, big, 0, 0);
        return;
    }
    DrawBoss1(c);
    if (arg == 20) {
        // The spare design shifts the tint: red × 0.8, and blue × 1.1 clamped to 1.
        for (size_t i = 0; i < c.px.size(); i += 4)
            c.px[i] *= 0.8f, c.px[i + 2] = Clamp01(c.px[i + 2] * 1.1f);
        return;
    }
    // Damage levels 1 to arg are applied in turn, each with its own seed. For example, arg = 2
    // uses seeds 1101 then 1102. Negative args add nothing.
    for (int l = 1; l <= arg; ++l) Damage(c, l, 1100u + uint32_t(l));
}

void PaintBoss2(Canvas& c, int arg) {
    DrawBoss2(c);
    // Boss 2 has no special arguments: every arg goes through the same damage loop, with seeds
    // starting at 2101.
    for (int l = 1; l <= arg; ++l) Damage(c, l, 2100u + uint32_t(l));
}

void PaintBoss3(Canvas& c, int arg) {
    if (arg == 10) {
        Canvas full(440, 380);
        DrawBoss3(full);
        Canvas big = Resample(full, c.w, c.h, 1.45f, 240 - 205 * 1.45f, -20);
        // Unlike boss 1's per-channel darkening, the close-up here goes through Fade at 0.9.
        Fade(big, 0.9f);
        Stamp(c, big, 0, 0);
        return;
    }
    DrawBoss3(c);
    if (arg == 20) {
        // The spare design for boss 3 only scales green by 0.85.
        for (size_t i = 0; i < c.px.size(); i += 4) c.px[i + 1] *= 0.85f;
        return;
    }
    for (int l = 1; l <= arg; ++l) Damage(c, l, 3100u + uint32_t(l));
}

}  // namespace art
