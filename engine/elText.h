// The text module's own records, read by tests: the font description that
// BeginText fills and the state of the current text run.
#pragma once

#include <cstdint>

#include "engine/elDraw.h"

struct PfSurface;

constexpr int kFaceNameSize = 32;

// The font description, laid out like the system's logical-font record:
// fields BeginText does not set keep what earlier calls left.
struct FontRecord {
    int32_t height;
    int32_t width;
    int32_t escapement;  // tenths of a degree
    int32_t orientation;
    int32_t weight;  // 700 bold, 400 normal, 0 the font's own
    uint8_t italic, underline, strikeOut, charSet;
    uint8_t outPrecision, clipPrecision, quality, pitchAndFamily;
    char faceName[kFaceNameSize];  // UTF-8
};
extern FontRecord* fontBuffer;

struct TextRunRecord {
    PfSurface* surface;  // the back buffer between BeginText and EndText
    int32_t begun;       // 1 when BeginText chose a font
    ColorRef textColor, backColor;
    int32_t transparent;
};
extern TextRunRecord TextRun;
