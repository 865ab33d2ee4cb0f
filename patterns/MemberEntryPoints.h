// Stamps a member's named entry points onto its family routines: each one a
// single call over the member's constant row k<Family><id>. The declarations
// are written out in the stage headers, so every name can be found by search
// and a missing member is a link error.
#pragma once

#include <cstdint>

// clang-format off
// Fire arms every free record (no arguments), Update, Draw.
#define FILL_MEMBER(Family, id)                                \
    void Fire##Family##id() { Fire##Family(k##Family##id); }     \
    void Update##Family##id() { Update##Family(k##Family##id); } \
    void Draw##Family##id() { Draw##Family(k##Family##id); }
// Fire(slot, groupBase) for the member's emitter, Emit, Update, Draw.
#define SLOT_MEMBER(Family, id)                                                                      \
    void Fire##Family##id(int32_t slot, int32_t groupBase) { Fire##Family(k##Family##id, slot, groupBase); } \
    void Emit##Family##id() { Emit##Family(k##Family##id); }                                           \
    void Update##Family##id() { Update##Family(k##Family##id); }                                       \
    void Draw##Family##id() { Draw##Family(k##Family##id); }
// Rings and stepped streams: Fire(slot) alone, Emit, Update, Draw.
#define RING_MEMBER(Family, id)                                                      \
    void Fire##Family##id(int32_t slot) { Fire##Family(k##Family##id, slot); }         \
    void Emit##Family##id() { Emit##Family(k##Family##id); }                           \
    void Update##Family##id() { Update##Family(k##Family##id); }                       \
    void Draw##Family##id() { Draw##Family(k##Family##id); }
// Pools nothing arms: Update and Draw only.
#define INERT_MEMBER(Family, id)                                 \
    void Update##Family##id() { Update##Family(k##Family##id); } \
    void Draw##Family##id() { Draw##Family(k##Family##id); }

// clang-format on
