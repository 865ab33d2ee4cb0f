// What a frame changed since the last one shown, found against a copy of
// that one: a scaled screen redraws and sends only that part.
#pragma once

#include <cstdint>

#include "platform/pfSurface.h"

namespace pfFrameChange {

// The part of `frame` (width x height pixels of `pixelBytes` bytes, rows
// `pitch` bytes apart) that differs from `kept` (the same pixels, rows
// packed): the rows from the first to the last that differ, and the columns
// from the first to the last that differ in any of them; empty (all zero)
// when none does. That part is then copied into `kept`, which holds the
// frame afterwards.
PfRect Take(uint8_t* kept, const uint8_t* frame, int32_t pitch, int32_t width, int32_t height,
            int32_t pixelBytes);

}  // namespace pfFrameChange
