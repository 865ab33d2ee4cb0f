// Title, ending pictures, banners and the digit sheets.
#include "assets/Catalogue.h"

namespace art {
namespace {

TextStyle Logo(int size) {
    TextStyle st;
    st.size = size;
    st.top = Hex(255, 255, 255), st.bottom = Hex(90, 190, 255);
    st.outline = 3, st.outlineColor = Hex(14, 24, 60);
    st.glow = 0.9f, st.glowColor = Hex(60, 140, 255);
    return st;
}

TextStyle Plain(int size, Rgb top, Rgb bottom) {
    TextStyle st;
    st.size = size, st.top = top, st.bottom = bottom;
    st.outline = 2, st.outlineColor = Hex(16, 16, 36);
    return st;
}

void Planet(Canvas& c, float cx, float cy, float r, Rgb lit, Rgb dark, uint32_t seed) {
    FillShape(
        c, cx - r, cy - r, cx + r, cy + r,
        [&](float x, float y) { return SdCircle(x, y, cx, cy, r); },
        [&](float x, float y, float) {
            float nx = (x - cx) / r, ny = (y - cy) / r;
            float light = Clamp01(0.35f - nx * 0.5f - ny * 0.6f +
                                  0.3f * std::sqrt(Clamp01(1 - nx * nx - ny * ny)));
            float n = Fbm(x / 40.0f, y / 25.0f, seed, 4, 0, 0);
            Rgb surf = Mix(dark, lit, Smooth(0.35f, 0.65f, n));
            return surf * (0.25f + 0.9f * light);
        });
    // Thin atmosphere on the lit limb.
    AddLight(c, cx - r - 12, cy - r - 12, cx + r + 12, cy + r + 12, [&](float x, float y) {
        float d = std::hypot(x - cx, y - cy) - r;
        float side = Clamp01(0.3f - (x - cx + y - cy) / (2 * r));
        return lit * (std::exp(-std::pow(d / 5.0f, 2.0f)) * side * 0.9f);
    });
}

// 5×7 digits for the tiny HUD numbers: crisper than any font at that size.
const char* const kTinyDigits[10][7] = {
    {"01110", "10001", "10011", "10101", "11001", "10001", "01110"},
    {"00100", "01100", "00100", "00100", "00100", "00100", "01110"},
    {"01110", "10001", "00001", "00010", "00100", "01000", "11111"},
    {"11110", "00001", "00001", "01110", "00001", "00001", "11110"},
    {"00010", "00110", "01010", "10010", "11111", "00010", "00010"},
    {"11111", "10000", "11110", "00001", "00001", "10001", "01110"},
    {"00110", "01000", "10000", "11110", "10001", "10001", "01110"},
    {"11111", "00001", "00010", "00100", "01000", "01000", "01000"},
    {"01110", "10001", "10001", "01110", "10001", "10001", "01110"},
    {"01110", "10001", "10001", "01111", "00001", "00010", "01100"},
};

}  // namespace

void PaintTitle(Canvas& c, int) {
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            float n = Fbm(x / 90.0f, y / 90.0f, 7, 5, 0, 0);
            Rgb col =
                Mix(Hex(8, 8, 22),
                    Mix(Hex(40, 18, 70), Hex(14, 40, 80), Fbm(x / 50.0f, y / 50.0f, 8, 3, 0, 0)),
                    Smooth(0.45f, 0.85f, n) * 0.8f);
            Blend(c, x, y, col, 1.0f);
        }
    DrawStarField(c, 71, 160, 0.8f);
    Planet(c, 20, 250, 110, Hex(90, 150, 200), Hex(20, 40, 70), 72);
    // The fighter climbing out of the planet's glow, with its exhaust; small
    // enough to leave the lower third to the keys.
    Canvas hero(144, 200), flame(60, 80);
    PaintShipFlame(flame, 0);
    Stamp(hero, Resample(flame, 144, 200, 2.0f, 12, 4), 0, 0);
    DrawPlayerShip(hero, 12, 4, 2.0f, 0.0f);
    Stamp(c, hero, 108, 112);
    DrawText(c, "ZEPHYRON", 180, 46, Logo(52));
    // Every key a player needs, as the README's Keys paragraph lists them:
    // the title's choices first, then what works in play.
    DrawText(c, "ENTER  START", 180, 292, Plain(17, Hex(255, 255, 255), Hex(255, 220, 120)));
    TextStyle choice = Plain(13, Hex(255, 240, 200), Hex(255, 200, 120));
    choice.bold = false;
    DrawText(c, "K KEYBOARD    M MOUSE    O NO-HIT", 180, 318, choice);
    TextStyle heading = Plain(12, Hex(150, 220, 255), Hex(110, 180, 255));
    DrawText(c, "IN PLAY", 180, 344, heading);
    TextStyle play = Plain(13, Hex(235, 245, 255), Hex(190, 215, 255));
    play.bold = false;
    const char* const inPlay[] = {
        "ARROWS MOVE    SHIFT or C  FORWARD",
        "V SPREAD    CTRL or B  SIX-WAY",
        "N VOLLEY    M BOMB FAN",
        "S PAUSE    Y CONTINUE    T TITLE    ESC QUIT",
    };
    for (int i = 0; i < 4; ++i) DrawText(c, inPlay[i], 180, 364.0f + 19.0f * i, play);
    DrawText(c, "MOUSE: LEFT BUTTON FORWARD, RIGHT SIX-WAY", 180, 446, heading);
}

// A sun breaking over a planet's rim: a hot core, a flare line along the
// horizon and a few rays, all bright enough to survive the colour key.
void Sunrise(Canvas& c, float x, float y, float size) {
    AddLight(c, x - size * 4, y - size * 2, x + size * 4, y + size * 2, [&](float px, float py) {
        float dx = px - x, dy = py - y;
        float flare =
            std::exp(-std::fabs(dy) / (size * 0.12f)) * Clamp01(1.0f - std::fabs(dx) / (size * 4));
        float core = Clamp01(1.0f - std::hypot(dx, dy) / size);
        float halo = std::pow(Clamp01(1.0f - std::hypot(dx, dy * 1.6f) / (size * 2.0f)), 2.0f);
        return Hex(255, 225, 170) * (flare * 1.2f + halo * 0.8f) +
               Rgb{1, 1, 0.95f} * (core * core * 1.5f);
    });
}

void PaintEndArt(Canvas& c, int which) {
    if (which == 1) {
        // Home at last: the fighter drops towards a blue world at dawn, a
        // moon hanging over its shoulder.
        Planet(c, 180, 470, 200, Hex(80, 170, 230), Hex(20, 60, 60), 91);
        Planet(c, 70, 110, 26, Hex(200, 200, 190), Hex(90, 90, 96), 92);
        Sunrise(c, 70, 292, 16);
        Canvas hero(120, 190), fl(60, 80);
        PaintShipFlame(fl, 0);
        Stamp(hero, Resample(fl, 120, 190, 1.6f, 12, 6), 0, 0);
        DrawPlayerShip(hero, 12, 6, 1.6f, 0.3f);
        // Nose first towards the planet.
        for (int y = 0; y < hero.h / 2; ++y)
            for (int x = 0; x < hero.w; ++x)
                std::swap_ranges(hero.At(x, y), hero.At(x, y) + 4, hero.At(x, hero.h - 1 - y));
        Stamp(c, hero, 170, 120);
        // Contrail back the way it came.
        AddLight(c, 200, 0, 270, 185, [&](float x, float y) {
            float d = SdSegment(x, y, 230, 180, 262, 0, 0.0f);
            return Hex(140, 200, 255) * (Clamp01(1.0f - d / 3.0f) * (0.3f + 0.6f * y / 180.0f));
        });
        Glow(c, 230, 178, 12, Hex(150, 210, 255), 0.9f);
        DrawText(c, "RETURNING HOME", 180, 40, Plain(22, Hex(255, 245, 220), Hex(255, 190, 120)));
        return;
    }
    Planet(c, 180, 700, 420, Hex(90, 150, 220), Hex(20, 40, 80), 93);
    Sunrise(c, 180, 282, 26);
    // The squadron heading out again, small against the dawn.
    for (int k = 0; k < 3; ++k) {
        Canvas ship(60, 70);
        DrawPlayerShip(ship, 0, 0, 1.0f, 0.0f);
        Stamp(c, Resample(ship, 36, 42, 0.6f, 0, 0), 104 + k * 56, 318 + (k == 1 ? -16 : 0));
    }
    DrawText(c, "THE END", 180, 100, Logo(48));
    TextStyle st = Plain(14, Hex(220, 230, 255), Hex(160, 180, 230));
    DrawText(c, "THANK YOU FOR PLAYING", 180, 176, st);
    DrawText(c, "ZEPHYRON", 180, 206, Plain(18, Hex(255, 255, 255), Hex(120, 200, 255)));
}

// Banners: 0 ending message, 1 ranking header, 2 continue prompt, 3–5 spares.
void PaintBanner(Canvas& c, int which) {
    float cx = c.w / 2.0f;
    switch (which) {
        case 0:
            DrawText(c, "MISSION COMPLETE", cx, 22, Logo(30));
            DrawText(c, "CONGRATULATIONS", cx, 64,
                     Plain(18, Hex(255, 240, 160), Hex(255, 170, 60)));
            break;
        case 1:
            // Keep inside x 20–380: the outer 20 columns are clipped in play.
            DrawText(c, "RANKING", cx, 16, Logo(40));
            DrawText(c, "TOP SCORES", cx, 68, Plain(16, Hex(255, 240, 160), Hex(255, 170, 60)));
            break;
        case 2: {
            TextStyle big = Plain(30, Hex(255, 120, 100), Hex(200, 30, 40));
            big.outline = 3, big.glow = 0.6f, big.glowColor = Hex(255, 60, 40);
            DrawText(c, "GAME OVER", cx, 6, big);
            DrawText(c, "CONTINUE?", cx, 46, Plain(20, Hex(255, 255, 255), Hex(200, 220, 255)));
            DrawText(c, "PRESS Y", cx, 72, Plain(18, Hex(255, 240, 140), Hex(255, 190, 60)));
            break;
        }
        case 3:
            DrawText(c, "WARNING", cx, 30, Plain(34, Hex(255, 120, 100), Hex(220, 40, 40)));
            break;
        case 4:
            DrawText(c, "READY", cx, 30, Logo(34));
            break;
        default:
            DrawText(c, "STAGE CLEAR", cx, 34, Logo(26));
            break;
    }
}

// Ten 20×25 digit cells, bold, with a dark outline that is not pure black.
void PaintDigits(Canvas& c, int variant) {
    TextStyle st = variant == 0 ? Plain(24, Hex(255, 255, 255), Hex(255, 210, 80))
                                : Plain(24, Hex(220, 250, 255), Hex(80, 180, 255));
    st.outline = 2, st.outlineColor = Hex(24, 20, 48);
    for (int d = 0; d < 10; ++d) {
        Canvas cell(20, 25);
        DrawText(cell, std::string(1, char('0' + d)), 10, -3, st);
        Stamp(c, cell, d * 20, 0);
    }
}

// Only the strip at y 70–80 is read: tiny digits, star slivers, lives icon.
void PaintHudSheet(Canvas& c, int) {
    for (int d = 0; d < 10; ++d)
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 5; ++x) {
                if (kTinyDigits[d][y][x] != '1') continue;
                int px = 8 + 7 * d + 1 + x, py = 71 + y;
                // Dark rim first so the digit reads over any background.
                for (int j = -1; j <= 1; ++j)
                    for (int i = -1; i <= 1; ++i) {
                        float* p = c.At(px + i, py + j);
                        if (p[3] == 0.0f) Blend(c, px + i, py + j, Hex(16, 16, 30), 1.0f);
                    }
            }
    for (int d = 0; d < 10; ++d)
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 5; ++x)
                if (kTinyDigits[d][y][x] == '1')
                    Blend(c, 8 + 7 * d + 1 + x, 71 + y,
                          Mix(Hex(255, 255, 255), Hex(190, 200, 220), y / 6.0f), 1.0f);
    for (int f = 0; f < 7; ++f) {
        float b = 0.45f + 0.55f * ((f * 3) % 7) / 6.0f;
        for (int y = 0; y < 10; ++y) {
            float t = y / 9.0f;  // brighter at the bottom: the head of the falling streak
            Rgb col =
                Mix(Hex(120, 150, 255), Hex(255, 255, 255), t) * (b * (0.25f + 0.75f * t * t));
            Blend(c, 139 + 3 * f + 1, 70 + y, col, 1.0f);
            Blend(c, 139 + 3 * f, 70 + y, col * 0.4f, t > 0.6f ? 1.0f : 0.0f);
            Blend(c, 139 + 3 * f + 2, 70 + y, col * 0.4f, t > 0.6f ? 1.0f : 0.0f);
        }
    }
    // Lives icon: a miniature of the fighter and a small cross.
    Canvas big(60, 70);
    DrawPlayerShip(big, 0, 0, 1.0f, 0.0f);
    Canvas mini = Resample(big, 12, 10, 10.0f / 70.0f, 6 - 30 * 10.0f / 70.0f, 0);
    Stamp(c, mini, 200, 70);
    for (int k = 0; k < 5; ++k) {
        Blend(c, 214 + k, 72 + k, Hex(230, 230, 240), 1.0f);
        Blend(c, 218 - k, 72 + k, Hex(230, 230, 240), 1.0f);
    }
}

}  // namespace art
