// Small enemies (nose down, engines at the top), their plumes and the
// detachable arm pieces.
#include "assets/Catalogue.h"

namespace art {
namespace {

// Palette shared by every enemy painter here; the arm pieces scale kEnemyHull by a per-design tint
// rather than using it as is.
const Rgb kEnemyHull = Hex(120, 112, 108), kEnemyDark = Hex(58, 50, 52),
          kEnemyRed = Hex(200, 60, 40);

// Draws a dark rounded box centred 3 px below (x, y) with half sizes hw by 5, then a warm glow of
// radius hw + 3 at (x, y). The glow comes second so it lights the top of the box. With hw = 5 the
// box spans rows y − 2 to y + 8.
void Nozzle(Canvas& c, float x, float y, float hw) {
    FillLit(c, x - hw - 2, y - 4, x + hw + 2, y + 10,
            [&](float px, float py) { return SdBox(px, py, x, y + 3, hw, 5, 2); },
            {kEnemyDark, 2, 0.3f, 0.5f});
    Glow(c, x, y, hw + 3, Hex(255, 170, 80), 0.6f);
}

// A dark disc of radius r with a red orb of 0.8 r on top, so a dark rim 0.2 r wide shows around it
// (1 px when r = 5).
void Eye(Canvas& c, float x, float y, float r) {
    FillShape(
        c, x - r - 2, y - r - 2, x + r + 2, y + r + 2,
        [&](float px, float py) { return SdCircle(px, py, x, y, r); },
        [&](float, float, float) { return kEnemyDark; });
    Orb(c, x, y, r * 0.8f, Hex(255, 60, 40), 0.3f);
}

// The twin-engine fighters: engines at ex and w − ex on the top edge, three
// wing plans so the three looks read apart.
void SmallTwin(Canvas& c, float ex, float w, float h, uint32_t seed, int style) {
    // Each outline list gives only the points on the left of axis and is passed with axis to
    // Mirrored. tipX and tipY mark the outer wing tip where the warning stripe ends.
    float axis = w / 2;
    std::vector<float> wing, body;
    Rgb accent;
    float tipX, tipY;
    // Style 1 is look 4 and style 2 is look 5; any other style, including look 3's 0, takes the
    // default plan.
    switch (style) {
        case 1:  // swept back like an arrowhead
            wing =
                Mirrored({axis - 8, 30, ex - 6, 32, 6, 64, 12, 72, ex + 2, 60, axis - 8, 58}, axis);
            body = Mirrored({axis, 8, axis - 8, 12, axis - 10, 44, axis - 5, h - 8, axis, h - 2},
                            axis);
            accent = Hex(235, 130, 30), tipX = 8, tipY = 66;
            break;
        case 2:  // broad delta with a notched trailing edge
            wing = Mirrored(
                {axis - 8, 20, ex - 8, 22, 2, 40, 4, 50, ex - 2, 46, 16, 62, 22, 64, axis - 8, 60},
                axis);
            body = Mirrored({axis, 12, axis - 10, 14, axis - 12, 36, axis - 7, h - 14, axis, h - 4},
                            axis);
            accent = Hex(220, 40, 90), tipX = 3, tipY = 44;
            break;
        default:  // straight wings, wide-set engines
            wing = Mirrored({axis - 8, 26, ex - 9, 28, 3, 50, 5, 58, ex, 52, axis - 8, 54}, axis);
            body = Mirrored({axis, 10, axis - 9, 12, axis - 11, 40, axis - 6, h - 12, axis, h - 3},
                            axis);
            accent = kEnemyRed, tipX = 4, tipY = 54;
            break;
    }
    // Order matters: wing, engine pods, body, panels, stripe, nozzles, eye. Each later fill covers
    // the earlier ones, so the body hides the wing roots and the stripe and nozzles sit above the
    // panelling.
    FillLitPoly(c, 0, 0, w, h, wing, {kEnemyHull * 0.85f, 3, 0.4f, 0.45f});
    FillLit(c, 0, 0, w, h,
            [&](float x, float y) {
                // The pods are centred on row 24 with a half height of 16 (ellipses) or 17
                // (boxes). They reach up to about row 7, which puts the nozzles at row 6 on their
                // top ends.
                if (style == 1)
                    return Union(SdEllipse(x, y, ex, 24, 6.5f, 16),
                                 SdEllipse(x, y, w - ex, 24, 6.5f, 16));
                return Union(SdBox(x, y, ex, 24, 6.5f, 17, 3),
                             SdBox(x, y, w - ex, 24, 6.5f, 17, 3));
            },
            {kEnemyHull, 3, 0.5f, 0.45f});
    FillLitPoly(c, 0, 0, w, h, body, {kEnemyHull * 1.05f, 4, 0.6f, 0.45f});
    Panels(c, 0, 0, int(w), int(h), seed, 7, 0.7f);
    // Warning stripe along the wing's outer edge.
    FillShape(
        c, 0, 0, w, h,
        [&](float x, float y) {
            return Union(SdSegment(x, y, ex - 2, tipY - 8, tipX + 3, tipY, 1.8f),
                         SdSegment(x, y, w - ex + 2, tipY - 8, w - tipX - 3, tipY, 1.8f));
        },
        [&](float, float, float) { return accent; });
    Nozzle(c, ex, 6, 5), Nozzle(c, w - ex, 6, 5);
    Eye(c, axis, h - 22, 4.5f);
}

// The large gunships: two engines at ex and w − ex whose plume columns stay
// transparent down to row 65, a long hull, turrets and a glowing core.
void Gunship(Canvas& c, float ex, float hullTop, float len, uint32_t seed, Rgb accent) {
    // bottom is the hull's nose row. For looks 7 to 9, 60 + 235 gives 295; for the cruiser, 60 +
    // 372 gives 432. Every hull and wing point is a fraction of len, so the long cruiser stretches
    // the same plan.
    float w = float(c.w), axis = w / 2, bottom = hullTop + len;
    auto hull = Mirrored({axis, hullTop, axis - 22, hullTop + 6, axis - 30, hullTop + len * 0.3f,
                          axis - 26, hullTop + len * 0.75f, axis - 12, bottom - 8, axis, bottom},
                         axis);
    auto wings = Mirrored(
        {axis - 24, hullTop + len * 0.22f, 8, hullTop + len * 0.38f, 4, hullTop + len * 0.5f, 30,
         hullTop + len * 0.52f, axis - 26, hullTop + len * 0.62f},
        axis);
    // The wings go down first so the hull drawn later covers their roots.
    FillLitPoly(c, 0, 0, w, float(c.h), wings, {kEnemyHull * 0.8f, 5, 0.4f, 0.45f});
    // Engine nacelles below the plume columns.
    FillLit(c, 0, 0, w, float(c.h),
            [&](float x, float y) {
                // Nacelles span rows 62 to 118 around row 90. Their top rows fall inside the band
                // cleared for the plumes further down.
                return Union(SdBox(x, y, ex, 90, 13, 28, 5), SdBox(x, y, w - ex, 90, 13, 28, 5));
            },
            {kEnemyHull * 0.9f, 4, 0.5f, 0.45f});
    FillLitPoly(c, 0, 0, w, float(c.h), hull, {kEnemyHull, 6, 0.6f, 0.42f});
    // Panelling starts at hullTop, leaving the plume rows above it bare.
    Panels(c, 0, int(hullTop), int(w), c.h, seed, 12, 0.8f);
    // Red trim along the wing roots and a spine.
    FillShape(
        c, 0, 0, w, float(c.h),
        [&](float x, float y) {
            // The right trim segment is the left one reflected by hand: w − axis + 24 equals axis
            // + 24 because axis is w / 2.
            return Union(
                SdSegment(x, y, axis - 24, hullTop + len * 0.3f, 10, hullTop + len * 0.44f, 2.2f),
                SdSegment(x, y, w - axis + 24, hullTop + len * 0.3f, w - 10, hullTop + len * 0.44f,
                          2.2f));
        },
        [&](float, float, float) { return accent; });
    // Two turrets 50 px either side of the axis, at 45% of the hull length (row 165.75 for looks 7
    // to 9).
    for (float gx : {axis - 50, axis + 50}) {
        float gy = hullTop + len * 0.45f;
        FillLit(c, gx - 12, gy - 12, gx + 12, gy + 20,
                [&](float x, float y) {
                    return Union(SdCircle(x, y, gx, gy, 8), SdBox(x, y, gx, gy + 10, 2.5f, 9, 1));
                },
                {kEnemyDark * 1.4f, 3, 0.6f, 0.5f});
    }
    // The nozzles are painted before the clearing loop. Their glow, radius 12 around row 70,
    // reaches up to row 58, and the part inside 10 px of each engine column is then zeroed in all
    // four channels for rows 0 to 65.
    Nozzle(c, ex, 70, 9), Nozzle(c, w - ex, 70, 9);
    // The plumes are drawn under the body over rows −5…65 of these columns:
    // nothing of ours may cover them there.
    for (float px : {ex, w - ex})
        for (int y = 0; y < 66; ++y)
            for (int x = int(px) - 10; x < int(px) + 10; ++x)
                if (c.Inside(x, y)) std::fill(c.At(x, y), c.At(x, y) + 4, 0.0f);
    // The large eye sits at 42% of the hull length, just above the turret row. The small one sits
    // 30 px above the nose.
    Eye(c, axis, hullTop + len * 0.42f, 10);
    Eye(c, axis, bottom - 30, 5);
}

}  // namespace

// Looks 1, 2 and 6 use fixed coordinates centred on 30, 35 and 40. Looks 3 to 5 are twin fighters,
// and 7 to 9 are gunships that differ by seed and accent. Any other value, including 10, gets the
// long cruiser.
void PaintZaku(Canvas& c, int look) {
    float w = float(c.w), h = float(c.h);
    switch (look) {
        // Only this look has no Nozzle call.
        case 1: {  // dart fighter, no engine
            auto v =
                Mirrored({30, 4, 25, 7, 22, 18, 9, 11, 3, 15, 6, 27, 21, 38, 26, 48, 30, 58}, 30);
            FillLitPoly(c, 0, 0, w, h, v, {kEnemyHull, 4, 0.6f, 0.45f});
            Panels(c, 0, 0, 60, 60, 11, 6, 0.6f);
            // The red wing markings are a second mirrored polygon filled flat over the panelled
            // hull.
            auto s = Mirrored({19, 22, 8, 16, 6, 20, 18, 27}, 30);
            FillShape(
                c, 0, 0, w, h, [&](float x, float y) { return Poly(s, x, y); },
                [&](float, float, float) { return kEnemyRed; });
            Eye(c, 30, 36, 4);
            break;
        }
        case 2: {  // single engine at the top centre
            auto v =
                Mirrored({35, 6, 27, 9, 25, 24, 13, 32, 4, 46, 7, 54, 21, 52, 27, 66, 35, 77}, 35);
            FillLitPoly(c, 0, 0, w, h, v, {kEnemyHull, 4, 0.6f, 0.45f});
            Panels(c, 0, 0, 70, 80, 12, 7, 0.6f);
            auto s = Mirrored({14, 38, 6, 47, 8, 50, 17, 42}, 35);
            FillShape(
                c, 0, 0, w, h, [&](float x, float y) { return Poly(s, x, y); },
                [&](float, float, float) { return kEnemyRed; });
            Nozzle(c, 35, 6, 6);
            Eye(c, 35, 50, 5);
            break;
        }
        // The engine offsets 15, 27 and 22 set how far in from the edges each fighter's engines
        // sit; seeds 13 to 15 vary the panelling.
        case 3:
            SmallTwin(c, 15, w, h, 13, 0);
            break;
        case 4:
            SmallTwin(c, 27, w, h, 14, 1);
            break;
        case 5:
            SmallTwin(c, 22, w, h, 15, 2);
            break;
        // A body disc of radius 34 and a dark ring at radius 26, 3 px thick. Six lights sit 60°
        // apart at radius 30, between the ring and the rim. A core of radius 14 and the eye go on
        // top.
        case 6: {  // saucer for circling flight
            FillLit(c, 0, 0, w, h, [&](float x, float y) { return SdCircle(x, y, 40, 40, 34); },
                    {kEnemyHull, 6, 0.6f, 0.45f});
            Panels(c, 0, 0, 80, 80, 16, 8, 0.5f);
            FillShape(
                c, 0, 0, w, h,
                [&](float x, float y) { return std::fabs(SdCircle(x, y, 40, 40, 26)) - 1.5f; },
                [&](float, float, float) { return kEnemyDark; });
            for (int k = 0; k < 6; ++k) {
                float a = k * kPi / 3;
                Glow(c, 40 + std::cos(a) * 30, 40 + std::sin(a) * 30, 5, Hex(255, 120, 60), 0.7f);
            }
            FillLit(c, 0, 0, w, h, [&](float x, float y) { return SdCircle(x, y, 40, 40, 14); },
                    {kEnemyDark * 1.5f, 4, 0.8f, 0.5f});
            Eye(c, 40, 40, 7);
            break;
        }
        case 7:
            Gunship(c, 90, 60, 235, 17, kEnemyRed);
            break;
        case 8:
            Gunship(c, 90, 60, 235, 18, Hex(220, 150, 40));
            break;
        case 9: {
            // The prongs are added after Gunship returns, so they cover its hull. They start at
            // row 200, well below the cleared plume rows.
            Gunship(c, 90, 60, 235, 19, Hex(200, 90, 180));
            // Second design: broader forward prongs.
            auto prong = Mirrored({70, 200, 40, 250, 44, 290, 60, 280, 80, 230}, 120);
            FillLitPoly(c, 0, 0, w, h, prong, {kEnemyHull * 0.9f, 5, 0.5f, 0.45f});
            break;
        }
        default:
            Gunship(c, 80, 60, 372, 20, kEnemyRed);
            break;  // the long cruiser
    }
}

// Engine plumes pointing up: nozzle at the bottom, twenty flicker frames.
void PaintPlume(Canvas& c, int variant) {
    // Variant 0 is a fire plume and any other variant a blue one. Each runs hot → mid over the
    // first 30% of its length, then mid → cool.
    Rgb hot = variant == 0 ? Hex(255, 250, 210) : Hex(235, 248, 255);
    Rgb mid = variant == 0 ? Hex(255, 160, 40) : Hex(100, 170, 255);
    Rgb cool = variant == 0 ? Hex(210, 50, 20) : Hex(90, 70, 230);
    // One 20 px wide frame per column block. len = 46 + 10·sin(3·2πi/20) + 8·hash, roughly 36 to
    // 64 px. The sine runs three full cycles over twenty frames, so the flicker loops without a
    // jump.
    for (int i = 0; i < c.w / 20; ++i) {
        float cx = i * 20 + 10.0f;
        float len = 46.0f + 10.0f * std::sin(i * 2 * kPi / 20 * 3) + 8.0f * Hash01(77, uint32_t(i));
        AddLight(c, cx - 10, 0, cx + 10, 70, [&](float x, float y) {
            // t rises from 0 at row 70 to 1 at row 70 − len. Pixels beyond the tip or below the
            // nozzle add black.
            float t = (70.0f - y) / len;  // 0 at the nozzle
            if (t < 0.0f || t > 1.0f) return Rgb{0, 0, 0};
            // Round-shouldered flame: full width near the nozzle, a soft tip.
            float wobble = (ValueNoise(y * 0.18f + i * 5.0f, 0.5f, 5, 0, 0) - 0.5f) * 3.0f * t;
            // The half width is 8 at the nozzle, 5.6 at t = 0.5 and 0.5 at the tip. The 0.55 power
            // keeps the shoulders wide before the taper.
            float half = 7.5f * std::pow(1.0f - t, 0.55f) + 0.5f;
            float q = 1.0f - std::fabs(x - cx - wobble) / half;
            if (q <= 0.0f) return Rgb{0, 0, 0};
            float flick = 0.85f + 0.3f * ValueNoise(x * 0.3f, y * 0.25f + i * 3.0f, 5, 0, 0);
            Rgb col = t < 0.3f ? Mix(hot, mid, t / 0.3f) : Mix(mid, cool, (t - 0.3f) / 0.7f);
            // A white-hot core in the inner 35% of the half width, fading to nothing at the tip.
            float core = Clamp01(1.0f - std::fabs(x - cx - wobble) / (half * 0.35f)) * (1.0f - t);
            return col * (std::sqrt(q) * (1.0f - t * t) * 1.2f * flick) + hot * (core * 0.6f);
        });
    }
}

// Detachable arm pieces: a claw plate whose outline each design bends its
// own way (the mirrored pairs share one), with a joint socket and a sensor.
void PaintArmPiece(Canvas& c, int design) {
    float w = float(c.w), h = float(c.h);
    // Designs 12, 72, 75, 32 and 34 take the jitter and tint of design − 1 and flip x. Each
    // therefore matches its partner exactly, reflected.
    bool mirror = design == 12 || design == 72 || design == 75 || design == 32 || design == 34;
    uint32_t shape = uint32_t(mirror ? design - 1 : design);
    auto claw = std::vector<float>{0.2f, 0.0f,  0.8f, 0.05f, 0.95f, 0.45f, 0.7f,
                                   1.0f, 0.55f, 0.6f, 0.35f, 0.95f, 0.1f,  0.5f};
    // Jitter is up to ±0.08 in x and ±0.06 in y, seeded by shape. The result is clamped and
    // squeezed into 0.05 to 0.95 by 0.03 to 0.97 of the cell. For example, 0.95 + 0.08 clamps to 1
    // and lands at 0.95.
    for (size_t k = 0; k < claw.size(); k += 2) {
        float jx = (Hash01(shape, uint32_t(k), 1) - 0.5f) * 0.16f;
        float jy = (Hash01(shape, uint32_t(k), 2) - 0.5f) * 0.12f;
        float x = Clamp01(claw[k] + jx) * 0.9f + 0.05f,
              y = Clamp01(claw[k + 1] + jy) * 0.94f + 0.03f;
        claw[k] = (mirror ? 1.0f - x : x) * w;
        claw[k + 1] = y * h;
    }
    // The tint ranges from 0.85 to 1.15 times the hull colour, per shape.
    Rgb tone = kEnemyHull * (0.85f + 0.3f * Hash01(shape, 9));
    // Adding 2 to the distance pulls the filled edge 2 px inside the claw outline.
    FillLit(c, 0, 0, w, h, [&](float x, float y) { return Poly(claw, x, y) + 2; },
            {tone, 5, 0.6f, 0.45f});
    Panels(c, 0, 0, c.w, c.h, shape, 9, 0.7f);
    // The socket sits halfway along the first claw edge, on a fixed row at 10% of the height, with
    // a radius of 7% of the smaller side.
    float jx = claw[0] + (claw[2] - claw[0]) * 0.5f, jy = h * 0.1f;
    FillLit(c, jx - 12, jy - 12, jx + 12, jy + 12,
            [&](float x, float y) { return SdCircle(x, y, jx, jy, std::min(w, h) * 0.07f); },
            {kEnemyDark * 1.4f, 3, 0.8f, 0.5f});
    Eye(c, w * 0.5f, h * 0.4f, std::min(w, h) * 0.08f);
}

}  // namespace art
