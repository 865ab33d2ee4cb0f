// The player's fighter, its exhaust and the beam drone.
#include "assets/Catalogue.h"

namespace art {
namespace {

const Rgb kHull = Hex(176, 190, 214), kWing = Hex(118, 138, 176), kAccent = Hex(40, 118, 236);
const Rgb kDark = Hex(52, 58, 76);

// Outline pieces in the 60×70 design cell, nose up.
const std::vector<float>& Fuselage() {
    static const std::vector<float> v =
        Mirrored({30, 2, 27.5f, 10, 25.5f, 22, 24.5f, 34, 23, 46, 23.5f, 58, 26, 66}, 30);
    return v;
}
const std::vector<float>& Wings() {
    static const std::vector<float> v =
        Mirrored({26, 27, 9, 45, 3.5f, 53, 5, 57, 14, 55, 25, 52}, 30);
    return v;
}
const std::vector<float>& Canards() {
    static const std::vector<float> v = Mirrored({26, 17, 17, 25, 17, 29, 26, 26}, 30);
    return v;
}
const std::vector<float>& Fins() {
    static const std::vector<float> v = Mirrored({24, 52, 14, 63, 15, 67, 26, 63}, 30);
    return v;
}

}  // namespace

void DrawPlayerShip(Canvas& c, float ox, float oy, float s, float bank) {
    float squeeze = 1.0f - 0.22f * std::fabs(bank);
    float shift = bank * 3.0f;
    // Design-space distance, scaled back to pixels.
    auto design = [&](const std::vector<float>& poly) {
        return [&, poly](float x, float y) {
            float X = 30 + ((x - ox) / s - 30 - shift) / squeeze, Y = (y - oy) / s;
            return SdPolygon(X, Y, poly.data(), int(poly.size() / 2)) * s * squeeze;
        };
    };
    auto toX = [&](float X) { return ox + (30 + (X - 30) * squeeze + shift) * s; };
    auto toY = [&](float Y) { return oy + Y * s; };
    float x0 = ox, y0 = oy, x1 = ox + 60 * s, y1 = oy + 70 * s;

    FillLit(c, x0, y0, x1, y1, design(Fins()), {kWing * 0.8f, 2.5f * s, 0.4f, 0.45f});
    FillLit(c, x0, y0, x1, y1, design(Wings()), {kWing, 3.0f * s, 0.5f, 0.45f});
    // Blue leading stripes on the wings.
    auto stripe = Mirrored({22, 33, 10, 46, 7, 51, 9, 52, 22, 38}, 30);
    FillShape(c, x0, y0, x1, y1, design(stripe), [&](float, float y, float) {
        return Mix(kAccent, kAccent * 0.6f, (y - oy) / (70 * s));
    });
    FillLit(c, x0, y0, x1, y1, design(Canards()), {kWing * 0.9f, 2.0f * s, 0.4f, 0.45f});
    FillLit(c, x0, y0, x1, y1, design(Fuselage()), {kHull, 4.0f * s, 0.7f, 0.42f});
    // Engine nozzle and the hot ring inside it.
    FillShape(
        c, toX(25), toY(62), toX(35), toY(70),
        [&](float x, float y) {
            return SdBox(x, y, toX(30), toY(66), 4.2f * s * squeeze, 3.6f * s, 1.2f * s);
        },
        [&](float, float y, float) { return Mix(kDark, kDark * 0.6f, (y - toY(62)) / (8 * s)); });
    Glow(c, toX(30), toY(69), 4.0f * s, Hex(120, 200, 255), 0.9f);
    // Cockpit canopy: dark glass with a cyan glint, over the hit core.
    FillShape(
        c, toX(26), toY(16), toX(34), toY(38),
        [&](float x, float y) {
            return SdEllipse(x, y, toX(30), toY(27), 3.4f * s * squeeze, 8.5f * s);
        },
        [&](float x, float y, float) {
            float t = std::hypot((x - toX(29)) / s, (y - toY(23)) / s);
            return Mix(Hex(190, 245, 255), Hex(20, 70, 120), Smooth(0.0f, 6.0f, t));
        });
    // Panel lines.
    auto line = [&](float ax, float ay, float bx, float by) {
        FillShape(
            c, std::min(toX(ax), toX(bx)) - 2, std::min(toY(ay), toY(by)) - 2,
            std::max(toX(ax), toX(bx)) + 2, std::max(toY(ay), toY(by)) + 2,
            [&](float x, float y) {
                return SdSegment(x, y, toX(ax), toY(ay), toX(bx), toY(by), 0.35f * s);
            },
            [&](float, float, float) { return kDark; });
    };
    line(26, 42, 34, 42);
    line(25, 50, 35, 50);
    line(30, 38, 30, 60);
    // Wing-tip lights.
    Glow(c, toX(5), toY(54), 3.0f * s, Hex(120, 220, 255), 0.8f);
    Glow(c, toX(55), toY(54), 3.0f * s, Hex(120, 220, 255), 0.8f);
}

// Cells 0–2 bank the ship (never shown in play, but a sheet reads better
// complete); cell 3 is the one the game draws.
void PaintShipSheet(Canvas& c, int variant) {
    const float banks[4] = {-1.0f, -0.5f, 0.5f, 0.0f};
    for (int i = 0; i < c.w / 60; ++i) DrawPlayerShip(c, i * 60.0f, 0.0f, 1.0f, banks[i % 4]);
    if (variant == 1) Fade(c, 0.85f);
}

void PaintShipCell(Canvas& c, int variant) {
    DrawPlayerShip(c, 0, 0, 1.0f, variant == 0 ? 0.0f : std::sin(variant * 0.6f) * 0.8f);
}

// Three flicker lengths of a white-blue plume under the nozzle (x 30, y 62+).
void PaintShipFlame(Canvas& c, int variant) {
    // The ship hides rows above 70, so the plume keeps its width down to
    // there and only the last ten rows taper; three lengths for the flicker.
    const float lengths[3] = {17.0f, 19.0f, 15.5f};
    for (int i = 0; i < c.w / 60; ++i) {
        float cx = i * 60 + 30.0f, top = 61.0f, len = lengths[i % 3];
        Rgb outer = variant == 0 ? Hex(110, 80, 255) : Hex(255, 120, 60);
        AddLight(c, cx - 12, top, cx + 12, 80, [&](float x, float y) {
            float t = (y - top) / len;
            if (t < 0.0f || t > 1.0f) return Rgb{0, 0, 0};
            float half = 6.5f * std::pow(1.0f - t, 0.6f) + 0.5f;
            float q = 1.0f - std::fabs(x - cx) / half;
            if (q <= 0.0f) return Rgb{0, 0, 0};
            Rgb col = Mix(Mix(Rgb{1, 1, 1}, Hex(120, 210, 255), Smooth(0.3f, 0.65f, t)), outer,
                          Smooth(0.6f, 1.0f, t));
            return col * (std::sqrt(q) * (1.0f - t * t * t) * 1.4f);
        });
        Glow(c, cx, 71.0f, 8.0f, Hex(160, 220, 255), 0.8f);
    }
}

// The hovering beam emitter: an armoured pod with a glowing lens.
void PaintBeamPanel(Canvas& c, int variant) {
    Rgb lens = variant == 0 ? Hex(90, 230, 255) : Hex(120, 255, 160);
    auto body = Mirrored({30, 4, 16, 8, 6, 20, 6, 32, 14, 44, 30, 47}, 30);
    FillLit(c, 0, 0, 60, 50,
            [&](float x, float y) { return SdPolygon(x, y, body.data(), int(body.size() / 2)); },
            {kWing, 3.5f, 0.6f, 0.45f});
    auto pods = [&](float x, float y) {
        return Union(SdBox(x, y, 5, 26, 4, 10, 2), SdBox(x, y, 55, 26, 4, 10, 2));
    };
    FillLit(c, 0, 0, 60, 50, pods, {kHull, 2.0f, 0.6f, 0.45f});
    FillShape(
        c, 18, 14, 42, 38, [&](float x, float y) { return SdCircle(x, y, 30, 25, 10); },
        [&](float, float, float) { return kDark; });
    Orb(c, 30, 25, 8, lens, 0.5f);
    Glow(c, 30, 6, 6, lens, 0.6f);
}

}  // namespace art
