// The generator's drawing toolkit: a floating-point RGBA canvas and the few
// primitives every picture is built from, so the whole set shares one look.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace art {

struct Rgb {
    float r, g, b;
};
inline Rgb operator*(Rgb c, float k) { return {c.r * k, c.g * k, c.b * k}; }
inline Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Rgb Mix(Rgb a, Rgb b, float t) { return a * (1.0f - t) + b * t; }
// 0..255 notation reads better in palettes.
inline Rgb Hex(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f}; }

inline float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
inline float Smooth(float e0, float e1, float x) {
    float t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3.0f - 2.0f * t);
}
constexpr float kPi = 3.14159265358979f;

// Straight (not premultiplied) colour plus coverage per pixel.
struct Canvas {
    int w = 0, h = 0;
    std::vector<float> px;  // r, g, b, a

    Canvas() = default;
    Canvas(int width, int height) : w(width), h(height), px(size_t(width) * height * 4, 0.0f) {}
    float* At(int x, int y) { return &px[(size_t(y) * w + x) * 4]; }
    const float* At(int x, int y) const { return &px[(size_t(y) * w + x) * 4]; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
};

// Source-over blend of one colour at a coverage.
inline void Blend(Canvas& c, int x, int y, Rgb col, float a) {
    if (!c.Inside(x, y) || a <= 0.0f) return;
    a = Clamp01(a);
    float* p = c.At(x, y);
    float outA = a + p[3] * (1.0f - a);
    if (outA <= 0.0f) return;
    float k = p[3] * (1.0f - a);
    p[0] = (col.r * a + p[0] * k) / outA;
    p[1] = (col.g * a + p[1] * k) / outA;
    p[2] = (col.b * a + p[2] * k) / outA;
    p[3] = outA;
}

// Light added on top: brightens what is there and makes itself visible over
// transparency, the way glows and flames should.
inline void Add(Canvas& c, int x, int y, Rgb col, float k) {
    if (!c.Inside(x, y) || k <= 0.0f) return;
    float* p = c.At(x, y);
    float pr = p[0] * p[3], pg = p[1] * p[3], pb = p[2] * p[3];
    pr += col.r * k;
    pg += col.g * k;
    pb += col.b * k;
    float lum = std::max(pr, std::max(pg, pb));
    float a = std::max(p[3], Clamp01(lum));
    p[3] = a;
    if (a > 0.0f) {
        p[0] = std::min(pr / a, 1.0f);
        p[1] = std::min(pg / a, 1.0f);
        p[2] = std::min(pb / a, 1.0f);
    }
}

// Coverage from a signed distance (negative inside), one pixel of smoothing.
inline float Cover(float d) { return Clamp01(0.5f - d); }

// Fills every pixel of the box whose centre lies inside the shape; `sdf`
// gives the distance, `paint` the colour there (it sees the distance too,
// for rims and bevels).
template <class Sdf, class Paint>
void FillShape(Canvas& c, float x0, float y0, float x1, float y1, Sdf sdf, Paint paint) {
    int ix0 = std::max(0, int(std::floor(x0)) - 1), iy0 = std::max(0, int(std::floor(y0)) - 1);
    int ix1 = std::min(c.w, int(std::ceil(x1)) + 1), iy1 = std::min(c.h, int(std::ceil(y1)) + 1);
    for (int y = iy0; y < iy1; ++y)
        for (int x = ix0; x < ix1; ++x) {
            float fx = x + 0.5f, fy = y + 0.5f;
            float d = sdf(fx, fy);
            float a = Cover(d);
            if (a > 0.0f) Blend(c, x, y, paint(fx, fy, d), a);
        }
}

// Additive light over a box: `light` returns the colour times intensity.
template <class Light>
void AddLight(Canvas& c, float x0, float y0, float x1, float y1, Light light) {
    int ix0 = std::max(0, int(std::floor(x0))), iy0 = std::max(0, int(std::floor(y0)));
    int ix1 = std::min(c.w, int(std::ceil(x1))), iy1 = std::min(c.h, int(std::ceil(y1)));
    for (int y = iy0; y < iy1; ++y)
        for (int x = ix0; x < ix1; ++x) {
            Rgb l = light(x + 0.5f, y + 0.5f);
            if (l.r > 0.0f || l.g > 0.0f || l.b > 0.0f) Add(c, x, y, l, 1.0f);
        }
}

// ---- distance functions ------------------------------------------------------
float SdCircle(float x, float y, float cx, float cy, float r);
float SdEllipse(float x, float y, float cx, float cy, float rx, float ry);
float SdSegment(float x, float y, float ax, float ay, float bx, float by, float r);
float SdBox(float x, float y, float cx, float cy, float hw, float hh, float round);
// Polygon given as x0, y0, x1, y1, ...; works for any simple polygon.
float SdPolygon(float x, float y, const float* pts, int count);
// Left half of a symmetric outline, top to bottom; returns the whole outline.
std::vector<float> Mirrored(std::initializer_list<float> leftHalf, float axis);
// Distance to a whole outline as Mirrored gives it.
inline float Poly(const std::vector<float>& v, float x, float y) {
    return SdPolygon(x, y, v.data(), int(v.size() / 2));
}
inline float Union(float a, float b) { return std::min(a, b); }
inline float Cut(float a, float b) { return std::max(a, -b); }

// ---- noise -------------------------------------------------------------------
// Value noise on an integer lattice, hashed from a seed, wrapping with the
// given periods (0 = no wrap) so backgrounds tile.
float ValueNoise(float x, float y, uint32_t seed, int periodX, int periodY);
float Fbm(float x, float y, uint32_t seed, int octaves, int periodX, int periodY);
uint32_t Hash(uint32_t a, uint32_t b = 0, uint32_t c = 0);
inline float Hash01(uint32_t a, uint32_t b = 0, uint32_t c = 0) {
    return (Hash(a, b, c) & 0xFFFFFF) / float(0x1000000);
}

// ---- composed helpers ----------------------------------------------------------
// Radial glow: bright core fading to `rim` and out to nothing.
void Glow(Canvas& c, float cx, float cy, float radius, Rgb col, float strength, float power = 2.0f);
// A glowing round bullet: white core, coloured rim, soft halo.
void Orb(Canvas& c, float cx, float cy, float r, Rgb rim, float coreFrac = 0.45f);

// A hull lit from the upper left: the distance field is turned into a bevelled
// height map, whose normal shades the base colour with diffuse and specular.
struct Metal {
    Rgb base;
    float bevel = 4.0f;
    float shine = 0.5f;
    float ambient = 0.45f;
};
template <class Sdf>
void FillLit(Canvas& c, float x0, float y0, float x1, float y1, Sdf sdf, Metal m);

// Copies the left half onto the right, mirrored about x = axis.
void MirrorX(Canvas& c, float axis);
// Hull detail on what is already opaque: panel seams and darker plates,
// hashed from `seed` on a grid of `cell` pixels.
void Panels(Canvas& c, int x0, int y0, int x1, int y1, uint32_t seed, int cell, float strength);
// Multiplies colour by a factor inside a soft disc (scorch marks, shading).
void Darken(Canvas& c, float cx, float cy, float r, float k);
// Draws a canvas onto another (source over), at an offset.
void Stamp(Canvas& dst, const Canvas& src, int dx, int dy);
// Box-filtered shrink by an integer factor (miniatures).
Canvas Shrink(const Canvas& src, int factor);
// Bilinear resample: output pixel (x, y) reads src at ((x − ox) / scale, (y − oy) / scale).
Canvas Resample(const Canvas& src, int outW, int outH, float scale, float ox, float oy);
// Scales alpha of everything.
void Fade(Canvas& c, float k);

// Text through the installed Gothic font; `size` in pixels. Draws a dark
// outline of `outline` pixels, then the fill coloured by `fill(y01)`.
struct TextStyle {
    int size = 20;
    Rgb top{1, 1, 1}, bottom{1, 1, 1};
    Rgb outlineColor{0.05f, 0.05f, 0.12f};
    int outline = 2;
    float glow = 0.0f;
    Rgb glowColor{0.3f, 0.6f, 1.0f};
    bool bold = true;
};
void DrawText(Canvas& c, const std::string& utf8, float cx, float y, const TextStyle& style);
bool TextReady();
void TextShutdown();

// ---- output --------------------------------------------------------------------
// 24-bit bottom-up BMP with black as the colour key: faint pixels become
// transparent, opaque dark pixels keep a channel at 8 or above.
std::vector<uint8_t> EncodeBmp(const Canvas& c);
void ToRgb8(const Canvas& c, std::vector<uint8_t>& rgb);

template <class Sdf>
void FillLit(Canvas& c, float x0, float y0, float x1, float y1, Sdf sdf, Metal m) {
    const float lx = -0.55f, ly = -0.65f, lz = 0.52f;  // light from the upper left
    auto height = [&](float x, float y) { return Smooth(0.0f, m.bevel, -sdf(x, y)); };
    FillShape(c, x0, y0, x1, y1, sdf, [&](float x, float y, float) {
        float hx = height(x + 0.7f, y) - height(x - 0.7f, y);
        float hy = height(x, y + 0.7f) - height(x, y - 0.7f);
        float nx = -hx * 1.6f, ny = -hy * 1.6f, nz = 1.0f;
        float len = std::sqrt(nx * nx + ny * ny + nz * nz);
        nx /= len, ny /= len, nz /= len;
        float diff = std::max(0.0f, nx * lx + ny * ly + nz * lz);
        float hz = nz + lz;  // half vector towards the viewer
        float glint = std::pow(std::max(0.0f, (nx * lx + ny * ly + hz * 0.5f) / 1.4f), 12.0f);
        float k = m.ambient + (1.0f - m.ambient) * diff * 1.25f;
        Rgb col = m.base * k + Rgb{1, 1, 1} * (glint * m.shine);
        return Rgb{Clamp01(col.r), Clamp01(col.g), Clamp01(col.b)};
    });
}

// The hull plates of ships and bosses: one lit outline over the box.
inline void FillLitPoly(Canvas& c, float x0, float y0, float x1, float y1,
                        const std::vector<float>& outline, Metal m) {
    FillLit(
        c, x0, y0, x1, y1, [&](float x, float y) { return Poly(outline, x, y); }, m);
}

}  // namespace art
