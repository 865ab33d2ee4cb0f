// Text lines drawn straight onto a surface: face 0 is a mincho face, face 1
// a gothic face; text is UTF-8. Fonts and rendered lines are kept, so
// drawing the same lines frame after frame allocates nothing.
#pragma once

#include <cstdint>

struct PfSurface;

namespace pfText {

constexpr int32_t kFaceMincho = 0;
constexpr int32_t kFaceGothic = 1;

struct Style {
    int32_t face;    // kFaceMincho or kFaceGothic
    int32_t height;  // cell height in pixels
    int32_t bold;    // 1 for a bold weight
    int32_t italic;
    int32_t underline;
};

inline bool SameStyle(const Style& a, const Style& b) {
    return a.face == b.face && a.height == b.height && a.bold == b.bold && a.italic == b.italic &&
           a.underline == b.underline;
}

struct Rgb {
    uint8_t r, g, b;
};

// Draws the line with its cell's top-left corner at (x, y). Opaque: a box of
// `back` exactly as tall as the cell and as wide as the text lies behind the
// glyphs; transparent: only the glyphs are drawn. Clipped to the surface.
// 1 when drawn (even if wholly clipped), 0 when the surface could not be
// locked or the text could not be rendered.
int DrawLine(PfSurface* surface, int32_t x, int32_t y, const Style& style, const char* text,
             Rgb textColor, Rgb back, int transparent);

// Starts opening the font of that style in the background, so that the first
// line drawn in it does not wait for the font file; the `count` lines given
// (texts that stay in place) are rendered there too, ready for their first
// drawing.
void Preload(const Style& style, const char* const* lines = nullptr, int32_t count = 0);

// Frees the kept lines and fonts.
void Shutdown();

}  // namespace pfText
