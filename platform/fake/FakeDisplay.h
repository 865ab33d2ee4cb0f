// The scripted display for tests and the headless runner: choose the pixel
// formats and the desktop depth, make any set-up step fail, lose surfaces,
// make Lock busy or fail, and read back the back buffer and the last frame
// presented as 32-bit XRGB.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/pfSurface.h"

namespace fakeDisplay {

// Set-up steps that can be made to fail, in the order they run.
enum Step : int32_t {
    kStepOpen,
    kStepCooperativeLevel,
    kStepDisplayMode,
    kStepPrimary,
    kStepBackBuffer,
    kStepClipper,
    kStepClipperWindow,
    kStepAttachClipper,
    kStepPixelFormat,
    kStepCount,
};

// Forgets every fault and choice: 5:6:5 at 16 bits, the display closed.
// Surfaces still alive stay alive. The desktop's depth is the fake window's.
void Reset();

// The format surfaces get when the display runs at 16 bits (5:6:5 or 5:5:5).
void SetSixteenBitFormat(const PfPixelFormat& format);
// What GetPixelFormat reports instead of the real format (a palettised
// desktop reports zero masks); pass nullptr to report the truth again.
void OverridePixelFormat(const PfPixelFormat* format);

void FailStep(Step step);
// The n-th surface created from now on (0 = the next one) cannot be made;
// -1 makes every one succeed again.
void FailSurfaceCreation(int32_t nth);
// Present answers "surface lost" for the next n calls, marking the back
// buffer lost as a real display switch would.
void LosePresents(int32_t n);

void MarkLost(PfSurface* surface);
void MarkAllLost();
// Lock answers "still drawing" the next n times.
void SetLockBusy(PfSurface* surface, int32_t n);
void SetLockFails(PfSurface* surface, int32_t fails);

struct Frame {
    int32_t width = 0, height = 0;
    std::vector<uint32_t> xrgb;  // width x height, rows top to bottom
    uint32_t At(int32_t x, int32_t y) const { return xrgb[static_cast<size_t>(y) * width + x]; }
};
// The back buffer as it is now; false before there is one.
bool ReadBackBuffer(Frame* frame);
// The last frame Present showed; false before the first.
bool ReadPresented(Frame* frame);
PfSurface* BackBuffer();

// What the engine asked of the display.
struct Record {
    int32_t open;
    int32_t fullscreen;                        // cooperative level asked for
    int32_t modeWidth, modeHeight, modeDepth;  // 0 until a mode is set
    int32_t primary;
    int32_t primarySystemMemory;
    int32_t backBufferSystemMemory;
    int32_t clipperCreated, clipperWindowSet, clipperAttached;
    int32_t presents, vblankWaits;
    int32_t modeRestored, closed;
    int32_t lastSourceRect[4], lastWindowRect[4];
};
const Record& State();

}  // namespace fakeDisplay
