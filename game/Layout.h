// The deliverable's layout: screen width W, height H and the playfield
// column's x-offset OX = (W - 360) / 2. Layout-dependent positions are
// written from these so every layout places things the same way.
#pragma once

#include <cstdint>

#include "config/BuildConfig.h"

inline int32_t LayoutW() { return activeConfig->width; }
inline int32_t LayoutH() { return activeConfig->height; }
inline int32_t LayoutOX() { return (activeConfig->width - 360) / 2; }
