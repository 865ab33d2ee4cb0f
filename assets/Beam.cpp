// The powered-up ship's beam: an arc of light that sweeps out from the ship's
// side and closes on the point above the drone where it strikes. The left
// half of each picture holds the left sweep, the right half the right sweep.
#include "assets/Catalogue.h"

namespace art {
namespace {

// Cubic curve from (x0, y0) to (x1, y1).
struct Arc {
    float x0, y0, ax, ay, bx, by, x1, y1;
    void At(float t, float& x, float& y) const {
        float u = 1.0f - t;
        x = u * u * u * x0 + 3 * u * u * t * ax + 3 * u * t * t * bx + t * t * t * x1;
        y = u * u * u * y0 + 3 * u * u * t * ay + 3 * u * t * t * by + t * t * t * y1;
    }
};

void Sweep(Canvas& c, const Arc& arc, float head, float tail, float width, Rgb hue, float clipX0,
           float clipX1, float wobblePhase) {
    const int kSteps = 48;
    float px[kSteps + 1], py[kSteps + 1];
    for (int i = 0; i <= kSteps; ++i) {
        float t = tail + (head - tail) * i / kSteps;
        arc.At(t, px[i], py[i]);
        // A gentle ripple across the arc keeps it from looking drawn with a ruler.
        float w = std::sin(t * 19.0f + wobblePhase) * 2.0f * (1.0f - t);
        px[i] += w;
    }
    AddLight(c, clipX0, 0, clipX1, float(c.h), [&](float x, float y) {
        float best = 1e9f, along = 0.0f;
        for (int i = 0; i < kSteps; ++i) {
            float minx = std::min(px[i], px[i + 1]) - width * 3,
                  maxx = std::max(px[i], px[i + 1]) + width * 3;
            float miny = std::min(py[i], py[i + 1]) - width * 3,
                  maxy = std::max(py[i], py[i + 1]) + width * 3;
            if (x < minx || x > maxx || y < miny || y > maxy) continue;
            float d = SdSegment(x, y, px[i], py[i], px[i + 1], py[i + 1], 0.0f);
            if (d < best) best = d, along = (i + 0.5f) / kSteps;
        }
        if (best > width * 3) return Rgb{0, 0, 0};
        float taper = 0.35f + 0.65f * along;  // thin at the tail, full at the head
        float core = Clamp01(1.0f - best / (width * 0.6f * taper));
        float halo = std::pow(Clamp01(1.0f - best / (width * 2.8f * taper)), 2.0f);
        // Drawn over the enemy's bullets: a tinted centre rather than a white
        // one, so a bullet it passes still shows as the brighter thing.
        return (Mix(hue, Rgb{1, 1, 1}, 0.5f) * (core * 0.9f) + hue * halo) * (0.6f + 0.6f * along);
    });
    float hx, hy;
    arc.At(head, hx, hy);
    Glow(c, std::min(std::max(hx, clipX0 + 1), clipX1 - 1), hy, width * 4.0f, hue, 0.9f);
}

}  // namespace

void PaintBeam(Canvas& c, int arg) {
    int set = arg / 100, step = arg % 100;
    Rgb hue = set == 0 ? Hex(80, 220, 255) : set == 1 ? Hex(90, 255, 190) : Hex(170, 140, 255);
    float width = set == 2 ? 4.0f : 5.5f;
    int last = set == 2 ? 21 : 16;
    float head = std::min(1.0f, step / float(last - 2));
    float tail = std::max(0.0f, head - 0.75f);
    // Left sweep from the ship's left wing out and round to (119, 4); right
    // sweep from its right wing out, back and up to (239, 4): each half's
    // top-right corner. Both close on the corner from below and inside, so
    // the light never runs along an edge of the half.
    Arc left{93, 190, 0, 175, 60, 40, 118, 5};
    Arc right{147, 190, 236, 170, 175, 45, 237, 5};
    Sweep(c, left, head, tail, width, hue, 0, 120, step * 0.7f);
    Sweep(c, right, head, tail, width, hue, 120, 240, step * 0.7f + 1.3f);
    if (head >= 1.0f) {
        // Strike flash right at the corners the game tests.
        Glow(c, 116, 6, 9, Rgb{1, 1, 1}, 1.0f);
        Glow(c, 235, 6, 9, Rgb{1, 1, 1}, 1.0f);
    }
}

}  // namespace art
