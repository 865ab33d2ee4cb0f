/*
 * Implements the drawing toolkit declared in the header: signed distance functions for shapes,
 * hashed value noise and its octave sum, composed effects that paint through FillShape, AddLight
 * and Blend, whole-canvas passes (mirroring, panelling, darkening, stamping, shrinking,
 * resampling, fading), and the conversion to 8-bit RGB and a BMP file. Distance functions return
 * negative values inside, which Cover turns into coverage one pixel wide. Pixels hold straight
 * colour plus alpha, so every pass that averages colours weights them by alpha first and divides
 * it back out. ToRgb8 is where floats become bytes, and EncodeBmp goes through it.
 */
#include "assets/Canvas.h"

namespace art {

float SdCircle(float x, float y, float cx, float cy, float r) {
    // Exact distance: the distance from the centre minus the radius, so a point at (cx + r + 2,
    // cy) gives 2 and the centre gives -r.
    return std::hypot(x - cx, y - cy) - r;
}

float SdEllipse(float x, float y, float cx, float cy, float rx, float ry) {
    // Scaled-circle approximation, corrected by the gradient length so the
    // edge stays one pixel soft on both axes.
    float dx = (x - cx) / rx, dy = (y - cy) / ry;
    // k is the normalised radius, 1 on the outline; k - 1 divided by its gradient length gives
    // roughly pixel units. E.g. rx 10, ry 5 at (cx + 20, cy): dx 2, k 2, gx 0.1, g 0.1, result 10,
    // the true distance.
    float k = std::sqrt(dx * dx + dy * dy);
    // At the exact centre the gradient is undefined, so the smaller radius is returned as the
    // depth instead.
    if (k <= 0.0f) return -std::min(rx, ry);
    float gx = dx / (rx * k), gy = dy / (ry * k);
    float g = std::sqrt(gx * gx + gy * gy);
    return (k - 1.0f) / std::max(g, 1e-6f);
}

float SdSegment(float x, float y, float ax, float ay, float bx, float by, float r) {
    float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    float len2 = dx * dx + dy * dy;
    // t is the point's projection onto the segment, clamped to its ends; a zero-length segment
    // degenerates to a circle of radius r around a.
    float t = len2 > 0.0f ? Clamp01((px * dx + py * dy) / len2) : 0.0f;
    // Distance to the nearest point on the segment minus r gives a capsule of half-thickness r.
    return std::hypot(px - dx * t, py - dy * t) - r;
}

float SdBox(float x, float y, float cx, float cy, float hw, float hh, float round) {
    // fabs folds the point into one quadrant by symmetry; round shrinks the box before its corners
    // are rounded back out by the same amount, so the outer size stays hw by hh.
    float qx = std::fabs(x - cx) - hw + round, qy = std::fabs(y - cy) - hh + round;
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    // Outside, only the positive parts count; inside, the larger negative of qx and qy is the
    // distance to the nearer side. E.g. hw = hh = 10, round 0, point 3 right of centre: qx -7, qy
    // -10, result -7.
    return outside + std::min(std::max(qx, qy), 0.0f) - round;
}

float SdPolygon(float x, float y, const float* v, int n) {
    // Starts from the squared distance to the first vertex; each edge can only lower it, to the
    // squared distance to that edge's closest point.
    float d = (x - v[0]) * (x - v[0]) + (y - v[1]) * (y - v[1]);
    float s = 1.0f;
    // j trails i, so the pass also covers the closing edge from the last vertex back to the first.
    for (int i = 0, j = n - 1; i < n; j = i, ++i) {
        float ex = v[2 * j] - v[2 * i], ey = v[2 * j + 1] - v[2 * i + 1];
        float wx = x - v[2 * i], wy = y - v[2 * i + 1];
        float t = Clamp01((wx * ex + wy * ey) / (ex * ex + ey * ey));
        float bx = wx - ex * t, by = wy - ey * t;
        d = std::min(d, bx * bx + by * by);
        // Crossing test: s flips each time an edge straddles the point's row with the point on the
        // matching side, so an odd count leaves s negative, inside.
        bool c1 = y >= v[2 * i + 1], c2 = y<v[2 * j + 1], c3 = ex * wy> ey * wx;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// The half is kept as given, then its points are appended in reverse pair order with x reflected
// about axis. E.g. {4,0, 2,10} with axis 5 gives {4,0, 2,10, 8,10, 6,0}.
std::vector<float> Mirrored(std::initializer_list<float> half, float axis) {
    std::vector<float> v(half);
    for (int i = int(half.size()) - 2; i >= 0; i -= 2) {
        v.push_back(2.0f * axis - half.begin()[i]);
        v.push_back(half.begin()[i + 1]);
    }
    return v;
}

// Each input is folded in and mixed before the next, so neighbouring lattice
// points share no linear pattern (a plain XOR of the three showed as
// diagonal hatching in the noise).
uint32_t Hash(uint32_t a, uint32_t b, uint32_t c) {
    // Xor-shifts and odd multiplications are each invertible, so mix never maps two different
    // words to the same result while spreading every bit across the word.
    auto mix = [](uint32_t h) {
        h ^= h >> 16;
        h *= 0x7FEB352Du;
        h ^= h >> 15;
        h *= 0x846CA68Bu;
        h ^= h >> 16;
        return h;
    };
    uint32_t h = mix(a + 0x9E3779B9u);
    h = mix(h ^ (b + 0x85EBCA77u));
    h = mix(h ^ (c + 0xC2B2AE3Du));
    return h;
}

// Positive modulo: C++ % keeps the sign of v, so -1 with period 4 gives -1 and is moved to 3; a
// period of zero or less leaves v unwrapped.
static int Wrap(int v, int period) {
    if (period <= 0) return v;
    v %= period;
    return v < 0 ? v + period : v;
}

float ValueNoise(float x, float y, uint32_t seed, int px, int py) {
    float fx = std::floor(x), fy = std::floor(y);
    int ix = int(fx), iy = int(fy);
    float tx = x - fx, ty = y - fy;
    // The fade 3t² − 2t³ has zero slope at lattice points, hiding cell edges; 0.5 stays 0.5, 0.25
    // becomes 0.15625.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    auto v = [&](int cx, int cy) {
        // Corners are wrapped before hashing, so column px hashes like column 0 and the noise
        // repeats every px units.
        return Hash01(uint32_t(Wrap(cx, px)), uint32_t(Wrap(cy, py)), seed);
    };
    float a = v(ix, iy), b = v(ix + 1, iy), c = v(ix, iy + 1), d = v(ix + 1, iy + 1);
    // Bilinear blend: interpolate along x on the lower and upper rows, then between them along y;
    // the result stays in Hash01's 0..1 range.
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float Fbm(float x, float y, uint32_t seed, int octaves, int px, int py) {
    float sum = 0.0f, amp = 0.5f, norm = 0.0f;
    // Each octave halves the amplitude and doubles frequency and period, so a tiling base still
    // tiles; dividing by norm keeps the 0..1 range, e.g. norm is 0.875 for three octaves.
    for (int o = 0; o < octaves; ++o) {
        // A different seed per octave keeps the layers from being scaled copies of one another.
        sum += ValueNoise(x, y, seed + 101u * o, px, py) * amp;
        norm += amp;
        amp *= 0.5f;
        x *= 2.0f, y *= 2.0f;
        px *= 2, py *= 2;
    }
    return sum / norm;
}

void Glow(Canvas& c, float cx, float cy, float radius, Rgb col, float strength, float power) {
    AddLight(c, cx - radius, cy - radius, cx + radius, cy + radius, [&](float x, float y) {
        // Linear falloff from 1 at the centre to 0 at radius, shaped by power; halfway out with
        // power 2 and strength 1 adds col times 0.25, and black beyond the radius is skipped by
        // AddLight.
        float t = 1.0f - std::hypot(x - cx, y - cy) / radius;
        if (t <= 0.0f) return Rgb{0, 0, 0};
        return col * (std::pow(t, power) * strength);
    });
}

void Orb(Canvas& c, float cx, float cy, float r, Rgb rim, float coreFrac) {
    // Halo first, at 1.4 times the radius, so the body blended afterwards sits over it.
    Glow(c, cx, cy, r * 1.4f, rim, 0.6f, 2.2f);
    // Saturate the rim: the body of the orb carries the colour, its edge a
    // deeper shade of it so it reads over light hulls too.
    float top = std::max(rim.r, std::max(rim.g, rim.b));
    // Dividing by the largest channel raises it to 1, e.g. (0.2, 0.4, 0.8) becomes (0.25, 0.5, 1);
    // a black rim is kept to avoid dividing by zero.
    Rgb pure = top > 0.0f ? rim * (1.0f / top) : rim;
    Rgb deep = pure * 0.55f;
    FillShape(
        c, cx - r, cy - r, cx + r, cy + r,
        [&](float x, float y) { return SdCircle(x, y, cx, cy, r * 0.82f); },
        [&](float x, float y, float) {
            // t is 0 at the centre and 1 on the drawn edge, which sits at 0.82 r so the halo shows
            // beyond it.
            float t = std::hypot(x - cx, y - cy) / (r * 0.82f);
            Rgb white{1, 1, 0.97f};
            // Near-white up to 0.7·coreFrac, fully the pure hue from coreFrac + 0.3; with the
            // default 0.45 that is 0.315 and 0.75.
            Rgb body = Mix(white, pure, Smooth(coreFrac * 0.7f, coreFrac + 0.3f, t));
            return Mix(body, deep, Smooth(0.8f, 1.05f, t));
        });
}

void MirrorX(Canvas& c, float axis) {
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            float fx = x + 0.5f;
            if (fx <= axis) continue;
            // Each pixel right of the axis reads the pixel whose centre reflects onto its own;
            // with axis 30, x 30 (centre 30.5) reads 29.5, so column 29, copying alpha too.
            // Sources off the canvas leave the pixel unchanged.
            int sx = int(std::floor(2.0f * axis - fx));
            if (sx < 0 || sx >= c.w) continue;
            float* d = c.At(x, y);
            const float* s = c.At(sx, y);
            std::copy(s, s + 4, d);
        }
}

void Panels(Canvas& c, int x0, int y0, int x1, int y1, uint32_t seed, int cell, float k) {
    // The box is clipped first, so the mirror symmetry below is about the centre of the clipped
    // box.
    x0 = std::max(0, x0), y0 = std::max(0, y0), x1 = std::min(c.w, x1), y1 = std::min(c.h, y1);
    // Plate rows are one and a half cells tall.
    const int rowH = cell + cell / 2;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            float* p = c.At(x, y);
            // Only near-opaque pixels are detailed, leaving antialiased edges and transparency
            // untouched.
            if (p[3] < 0.99f) continue;
            // Mirror-symmetric about the box centre, like the hulls it decorates;
            // every other row of plates is offset by half a plate, like brickwork.
            int mx = std::min(x - x0, x1 - 1 - x);
            int gy = (y - y0) / rowH, ly = (y - y0) % rowH;
            int shifted = mx + ((gy & 1) ? cell / 2 : 0);
            // gx, gy pick the plate and lx, ly the pixel inside it; e.g. cell 8 (rowH 12), mx 5 on
            // an odd row: shifted 9, gx 1, lx 1, the lit lip.
            int gx = shifted / cell, lx = shifted % cell;
            float f = 1.0f;
            // seed + 2, seed and seed + 3 draw separate hashes for seams, tone and rivets from the
            // same plate coordinates; about 55% of plates get seams.
            if (Hash01(seed + 2, uint32_t(gx), uint32_t(gy)) < 0.55f) {
                // Joint lines: a dark seam with a lit lip below/right of it.
                if (ly == 0 || lx == 0)
                    f = 1.0f - 0.3f * k;
                else if (ly == 1 || lx == 1)
                    f = 1.0f + 0.1f * k;
            }
            float tone = Hash01(seed, uint32_t(gx), uint32_t(gy));
            // Tone moves brightness by up to ±6% when k is 1.
            f *= 1.0f + (tone - 0.5f) * 0.12f * k;
            // Rivets at plate corners.
            if (lx == 3 && ly == 3 && Hash01(seed + 3, uint32_t(gx), uint32_t(gy)) < 0.5f)
                f *= 1.0f + 0.25f * k;
            // Colour only is scaled and clamped; alpha is left as it was.
            p[0] = Clamp01(p[0] * f), p[1] = Clamp01(p[1] * f), p[2] = Clamp01(p[2] * f);
        }
}

void Darken(Canvas& c, float cx, float cy, float r, float k) {
    for (int y = std::max(0, int(cy - r)); y < std::min(c.h, int(cy + r) + 1); ++y)
        for (int x = std::max(0, int(cx - r)); x < std::min(c.w, int(cx + r) + 1); ++x) {
            float t = 1.0f - std::hypot(x + 0.5f - cx, y + 0.5f - cy) / r;
            if (t <= 0.0f) continue;
            // t runs from 0 at the rim to 1 at the centre, so the factor is k everywhere within
            // 0.4 r of the centre and eases back to 1 at the rim; k 0.5 halves colour there.
            float f = 1.0f - (1.0f - k) * Smooth(0.0f, 0.6f, t);
            float* p = c.At(x, y);
            p[0] *= f, p[1] *= f, p[2] *= f;
        }
}

void Stamp(Canvas& dst, const Canvas& src, int dx, int dy) {
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x) {
            const float* s = src.At(x, y);
            // Blend rejects pixels outside dst, so a stamp that hangs off the canvas needs no
            // clipping here.
            if (s[3] > 0.0f) Blend(dst, x + dx, y + dy, {s[0], s[1], s[2]}, s[3]);
        }
}

Canvas Shrink(const Canvas& src, int f) {
    // Sizes round down, so source rows and columns beyond a multiple of f are dropped.
    Canvas out(src.w / f, src.h / f);
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int j = 0; j < f; ++j)
                for (int i = 0; i < f; ++i) {
                    const float* s = src.At(x * f + i, y * f + j);
                    // Colour is weighted by alpha so clear pixels do not tint edges; one opaque
                    // red pixel among three clear ones with f 2 gives pure red at alpha 0.25.
                    r += s[0] * s[3], g += s[1] * s[3], b += s[2] * s[3], a += s[3];
                }
            float* d = out.At(x, y);
            // Fully clear blocks keep the new canvas's zero colour.
            if (a > 0.0f) d[0] = r / a, d[1] = g / a, d[2] = b / a;
            d[3] = a / float(f * f);
        }
    return out;
}

Canvas Resample(const Canvas& src, int outW, int outH, float scale, float ox, float oy) {
    Canvas out(outW, outH);
    for (int y = 0; y < outH; ++y)
        for (int x = 0; x < outW; ++x) {
            // The output pixel centre maps back through offset and scale, minus 0.5 to index
            // source centres; scale 2, offset 0: x 3 reads 1.25, mixing pixels 1 and 2 at 0.75 and
            // 0.25.
            float sx = (x + 0.5f - ox) / scale - 0.5f, sy = (y + 0.5f - oy) / scale - 0.5f;
            int ix = int(std::floor(sx)), iy = int(std::floor(sy));
            float tx = sx - ix, ty = sy - iy;
            float acc[4] = {0, 0, 0, 0};
            for (int j = 0; j < 2; ++j)
                for (int i = 0; i < 2; ++i) {
                    int px = ix + i, py = iy + j;
                    // Neighbours outside src add nothing, so borders fade to transparent instead
                    // of smearing edge colour.
                    if (!src.Inside(px, py)) continue;
                    float wgt = (i ? tx : 1 - tx) * (j ? ty : 1 - ty);
                    const float* s = src.At(px, py);
                    acc[0] += s[0] * s[3] * wgt, acc[1] += s[1] * s[3] * wgt,
                        acc[2] += s[2] * s[3] * wgt;
                    acc[3] += s[3] * wgt;
                }
            float* d = out.At(x, y);
            // Weighted colour is divided back to straight form, as in Shrink; alpha is the
            // weighted sum itself.
            if (acc[3] > 0.0f)
                d[0] = acc[0] / acc[3], d[1] = acc[1] / acc[3], d[2] = acc[2] / acc[3];
            d[3] = acc[3];
        }
    return out;
}

void Fade(Canvas& c, float k) {
    // Steps through alpha only, every fourth float from index 3.
    for (size_t i = 3; i < c.px.size(); i += 4) c.px[i] *= k;
}

void ToRgb8(const Canvas& c, std::vector<uint8_t>& rgb) {
    rgb.assign(size_t(c.w) * c.h * 3, 0);
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            const float* p = c.At(x, y);
            float a = Clamp01(p[3]);
            // Colour times alpha is the pixel composited over black, rounded to a byte.
            int r = int(Clamp01(p[0]) * a * 255.0f + 0.5f);
            int g = int(Clamp01(p[1]) * a * 255.0f + 0.5f);
            int b = int(Clamp01(p[2]) * a * 255.0f + 0.5f);
            // E.g. alpha 0.3 with colour 0.2 gives 15 per channel and is zeroed; the same colour
            // opaque gives 51 and is kept.
            if (a < 0.6f && std::max(r, std::max(g, b)) < 22) {
                // The faint fringe of a glow: over the dark scenery it adds
                // nothing, over anything lighter it would read as a dark rim.
                r = g = b = 0;
            } else if (r < 8 && g < 8 && b < 8) {
                // Below 8 in every channel the 16-bit display rounds to the
                // colour key; opaque dark pixels are lifted instead.
                r = std::max(r, 8), g = std::max(g, 8), b = std::max(b, 10);
            }
            uint8_t* d = &rgb[(size_t(y) * c.w + x) * 3];
            d[0] = uint8_t(r), d[1] = uint8_t(g), d[2] = uint8_t(b);
        }
}

static void Put16(std::vector<uint8_t>& o, uint32_t v) {
    // Low byte first, as BMP header fields are stored.
    o.push_back(uint8_t(v)), o.push_back(uint8_t(v >> 8));
}
static void Put32(std::vector<uint8_t>& o, uint32_t v) { Put16(o, v & 0xFFFF), Put16(o, v >> 16); }

std::vector<uint8_t> EncodeBmp(const Canvas& c) {
    std::vector<uint8_t> rgb;
    ToRgb8(c, rgb);
    // BMP rows are padded to a multiple of four bytes; width 5 gives 15 bytes, stored as 16.
    uint32_t stride = (uint32_t(c.w) * 3 + 3) & ~3u;
    uint32_t dataSize = stride * uint32_t(c.h);
    std::vector<uint8_t> o;
    o.reserve(54 + dataSize);
    o.push_back('B'), o.push_back('M');
    // 54 is the 14-byte file header plus the 40-byte info header written next; total size and
    // pixel offset both count it.
    Put32(o, 54 + dataSize), Put32(o, 0), Put32(o, 54);
    Put32(o, 40), Put32(o, uint32_t(c.w)), Put32(o, uint32_t(c.h));
    // One plane, 24 bits per pixel, no compression, then the padded data size.
    Put16(o, 1), Put16(o, 24), Put32(o, 0), Put32(o, dataSize);
    Put32(o, 2835), Put32(o, 2835), Put32(o, 0), Put32(o, 0);
    // Rows go out bottom-up, as a positive height in the header means, with each pixel written
    // blue, green, red.
    for (int y = c.h - 1; y >= 0; --y) {
        const uint8_t* row = &rgb[size_t(y) * c.w * 3];
        for (int x = 0; x < c.w; ++x) {
            o.push_back(row[x * 3 + 2]), o.push_back(row[x * 3 + 1]), o.push_back(row[x * 3]);
        }
        for (uint32_t p = uint32_t(c.w) * 3; p < stride; ++p) o.push_back(0);
    }
    return o;
}

}  // namespace art
