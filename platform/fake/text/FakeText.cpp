// The test backend's text: no font files, a fixed blocky rendering. Each
// character is a cell half the height wide (ASCII) or as wide as the height
// (anything else) holding a solid bar with a soft edge, so tests see full,
// partial and empty coverage at known places.
#include "platform/fake/FakeText.h"

#include <cstdlib>

#include "platform/pfTextRaster.h"

namespace {

int rasterized = 0;

int CellWidth(unsigned char lead, int32_t height) { return lead < 0x80 ? height / 2 : height; }

int CodePointLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 6) return 2;
    if ((lead >> 4) == 14) return 3;
    if ((lead >> 3) == 30) return 4;
    return 1;
}

}  // namespace

namespace fakeText {
int RasterizeCount() { return rasterized; }
void ResetCounts() { rasterized = 0; }
}  // namespace fakeText

// Nothing to open: the fake's text needs no font files.
void PfPreloadFont(const pfText::Style&, const char* const*, int32_t) {}

int PfRasterizeLine(const pfText::Style& style, const char* text, PfTextMask* mask) {
    ++rasterized;
    const int32_t h = style.height;
    int32_t width = 0;
    for (const char* p = text; *p != '\0';) {
        unsigned char lead = static_cast<unsigned char>(*p);
        width += CellWidth(lead, h);
        for (int n = CodePointLength(lead); n > 0 && *p != '\0'; --n) ++p;
    }
    uint8_t* coverage =
        static_cast<uint8_t*>(std::calloc(static_cast<size_t>(width > 0 ? width : 1) * h, 1));
    if (coverage == nullptr) return 0;
    int32_t x0 = 0;
    for (const char* p = text; *p != '\0';) {
        unsigned char lead = static_cast<unsigned char>(*p);
        int32_t w = CellWidth(lead, h);
        if (lead != ' ') {
            // A bar from row 2 to row h-3, one column in from each side, its
            // outermost columns half covered.
            for (int32_t row = 2; row < h - 2; ++row)
                for (int32_t col = 1; col < w - 1; ++col)
                    coverage[row * width + x0 + col] = (col == 1 || col == w - 2) ? 128 : 255;
        }
        x0 += w;
        for (int n = CodePointLength(lead); n > 0 && *p != '\0'; --n) ++p;
    }
    mask->width = width;
    mask->height = h;
    mask->coverage = coverage;
    return 1;
}

void PfCloseFonts() {}
