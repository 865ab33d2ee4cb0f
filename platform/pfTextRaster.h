// What a backend provides to pfText: a line rendered as coverage, one byte a
// pixel (0 = background, 255 = fully covered), rows `width` bytes apart.
#pragma once

#include <cstdint>

#include "platform/pfText.h"

struct PfTextMask {
    int32_t width, height;
    uint8_t* coverage;  // malloc'd by the backend, freed by pfText
};

// Renders the line; the mask is exactly style.height rows tall. 0 on failure.
int PfRasterizeLine(const pfText::Style& style, const char* text, PfTextMask* mask);
// Opens the font for that style, renders the glyphs lines are commonly
// written in and the `count` lines given, away from the calling thread; the
// next line rendered waits for it to finish, and takes a given line's
// rendering instead of rendering it again.
void PfPreloadFont(const pfText::Style& style, const char* const* lines, int32_t count);
// Closes the backend's fonts.
void PfCloseFonts();
