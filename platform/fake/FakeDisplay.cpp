/*
 * Plays the display for tests. Each set-up call answers from a per-step fault table and notes what
 * it was asked in a Record that State exposes. Surfaces come from pfSurface::Create in the format
 * CurrentFormat picks from the current depth, and the last back buffer made is remembered for
 * ReadBackBuffer. Present copies the chosen rectangle of the back buffer raw into presented, and
 * reading either frame widens it to XRGB through pfSurface::ReadXrgb. Reset and Close forget the
 * back buffer pointer without destroying the surface.
 */
#include "platform/fake/FakeDisplay.h"

#include <cstring>

#include "platform/pfDisplay.h"
#include "platform/pfWindow.h"

namespace {

struct Faults {
    PfPixelFormat sixteen = kPfFormat565;
    bool overrideFormat = false;
    PfPixelFormat reported = kPfFormatXrgb;
    // Indexed by Step; a step marked here fails on every later call until Reset.
    bool failing[fakeDisplay::kStepCount] = {};
    int32_t failSurfaceIn = -1;
    int32_t lostPresents = 0;
};

Faults faults;
fakeDisplay::Record record;
int32_t modeDepth = 0;  // 0: the desktop's
PfSurface* backBuffer = nullptr;
// The last frame shown, rows as the back buffer held them: widened to XRGB
// only when a test reads it, so a headless frame costs what drawing costs.
struct Shown {
    int32_t width = 0, height = 0, pitch = 0;
    PfPixelFormat format = kPfFormatXrgb;
    std::vector<uint8_t> rows;
};
Shown presented;
bool hasPresented = false;

int32_t Answer(fakeDisplay::Step step) { return faults.failing[step] ? kPfFailed : kPfOk; }

// Only a 16-bit depth uses the chosen 5:6:5 or 5:5:5 layout; any other depth, whether set by a
// mode or taken from the desktop, gives XRGB.
PfPixelFormat CurrentFormat() { return pfDisplay::Depth() == 16 ? faults.sixteen : kPfFormatXrgb; }

// Sizes the frame to width x height zeroed pixels before ReadXrgb converts the whole surface into
// it.
void ReadWhole(const PfSurface* s, fakeDisplay::Frame* frame) {
    frame->width = s->width;
    frame->height = s->height;
    frame->xrgb.assign(static_cast<size_t>(s->width) * s->height, 0);
    pfSurface::ReadXrgb(s, PfRect{0, 0, s->width, s->height}, frame->xrgb.data(), s->width);
}

}  // namespace

namespace fakeDisplay {

void Reset() {
    faults = Faults();
    record = Record();
    modeDepth = 0;
    backBuffer = nullptr;
    presented = Shown();
    hasPresented = false;
}

void SetSixteenBitFormat(const PfPixelFormat& format) { faults.sixteen = format; }
void OverridePixelFormat(const PfPixelFormat* format) {
    faults.overrideFormat = format != nullptr;
    if (format != nullptr) faults.reported = *format;
}
void FailStep(Step step) { faults.failing[step] = true; }
void FailSurfaceCreation(int32_t nth) { faults.failSurfaceIn = nth; }
void LosePresents(int32_t n) { faults.lostPresents = n; }

void MarkLost(PfSurface* surface) {
    if (surface != nullptr) surface->lost = 1;
}
void MarkAllLost() {
    for (PfSurface* s = pfSurface::First(); s != nullptr; s = s->next) s->lost = 1;
}
void SetLockBusy(PfSurface* surface, int32_t n) {
    if (surface != nullptr) surface->busyLocks = n;
}
void SetLockFails(PfSurface* surface, int32_t fails) {
    if (surface != nullptr) surface->failLocks = fails;
}

bool ReadBackBuffer(Frame* frame) {
    if (backBuffer == nullptr || frame == nullptr) return false;
    ReadWhole(backBuffer, frame);
    return true;
}

bool ReadPresented(Frame* frame) {
    if (!hasPresented || frame == nullptr) return false;
    // A temporary surface on the stack wraps the stored rows so ReadXrgb can widen them like any
    // surface; it points into presented.rows and lives only for this call.
    PfSurface shown{};
    shown.width = presented.width;
    shown.height = presented.height;
    shown.pitch = presented.pitch;
    shown.format = presented.format;
    shown.pixels = presented.rows.data();
    ReadWhole(&shown, frame);
    return true;
}

PfSurface* BackBuffer() { return backBuffer; }
const Record& State() { return record; }

}  // namespace fakeDisplay

namespace pfDisplay {

int32_t Open() {
    const int32_t r = Answer(fakeDisplay::kStepOpen);
    if (r == kPfOk) record.open = 1;
    return r;
}

int32_t SetCooperativeLevel(int32_t fullscreen) {
    // The level is recorded before the answer, so a failing call still shows what was asked.
    record.fullscreen = fullscreen;
    return Answer(fakeDisplay::kStepCooperativeLevel);
}

int32_t SetDisplayMode(int32_t width, int32_t height, int32_t bitsPerPixel) {
    const int32_t r = Answer(fakeDisplay::kStepDisplayMode);
    if (r == kPfOk) {
        record.modeWidth = width;
        record.modeHeight = height;
        record.modeDepth = bitsPerPixel;
        // Kept apart from the record so that RestoreDisplayMode can return Depth to the desktop's
        // while the record still shows the last mode set.
        modeDepth = bitsPerPixel;
    }
    return r;
}

int32_t Depth() { return modeDepth != 0 ? modeDepth : pfWindow::DesktopBitsPerPixel(); }

int32_t CreatePrimary(int32_t systemMemory) {
    const int32_t r = Answer(fakeDisplay::kStepPrimary);
    if (r == kPfOk) {
        record.primary = 1;
        record.primarySystemMemory = systemMemory;
    }
    return r;
}

PfSurface* CreateBackBuffer(int32_t width, int32_t height, int32_t systemMemory) {
    // Only the step flag can fail this; a back buffer made here replaces the remembered one.
    if (faults.failing[fakeDisplay::kStepBackBuffer]) return nullptr;
    backBuffer = pfSurface::Create(width, height, CurrentFormat());
    record.backBufferSystemMemory = systemMemory;
    return backBuffer;
}

PfSurface* CreateSurface(int32_t width, int32_t height, int32_t) {
    // With nth = 2 the first two calls count down to 0 and succeed, the third fails and re-arms to
    // -1, so only one creation fails.
    if (faults.failSurfaceIn == 0) {
        faults.failSurfaceIn = -1;
        return nullptr;
    }
    if (faults.failSurfaceIn > 0) --faults.failSurfaceIn;
    return pfSurface::Create(width, height, CurrentFormat());
}

int32_t CreateClipper() {
    const int32_t r = Answer(fakeDisplay::kStepClipper);
    if (r == kPfOk) record.clipperCreated = 1;
    return r;
}

int32_t SetClipperWindow() {
    const int32_t r = Answer(fakeDisplay::kStepClipperWindow);
    if (r == kPfOk) record.clipperWindowSet = 1;
    return r;
}

int32_t AttachClipper() {
    const int32_t r = Answer(fakeDisplay::kStepAttachClipper);
    if (r == kPfOk) record.clipperAttached = 1;
    return r;
}

int32_t GetPixelFormat(const PfSurface* surface, PfPixelFormat* format) {
    if (surface == nullptr || format == nullptr) return kPfInvalid;
    const int32_t r = Answer(fakeDisplay::kStepPixelFormat);
    // The override changes only what is reported, not the surface's own format.
    if (r == kPfOk) *format = faults.overrideFormat ? faults.reported : surface->format;
    return r;
}

int32_t WaitForVerticalBlank() {
    ++record.vblankWaits;
    return kPfOk;
}

int32_t RestorePrimary() { return kPfOk; }

int32_t Present(PfSurface* back, const int32_t sourceRect[4], const int32_t windowRect[4]) {
    // The rectangles are kept before any check, so even a refused present shows what it was given.
    std::memcpy(record.lastSourceRect, sourceRect, sizeof record.lastSourceRect);
    std::memcpy(record.lastWindowRect, windowRect, sizeof record.lastWindowRect);
    // Lost presents are spent before the null and bounds checks, so they fire even for a null back
    // buffer.
    if (faults.lostPresents > 0) {
        --faults.lostPresents;
        if (back != nullptr) back->lost = 1;
        return kPfSurfaceLost;
    }
    if (back == nullptr) return kPfInvalid;
    if (back->lost) return kPfSurfaceLost;
    const PfRect r{sourceRect[0], sourceRect[1], sourceRect[2], sourceRect[3]};
    // A rectangle with right equal to left or bottom equal to top passes and presents an empty
    // frame.
    if (r.left < 0 || r.top < 0 || r.right > back->width || r.bottom > back->height ||
        r.right < r.left || r.bottom < r.top) {
        return kPfInvalid;
    }
    presented.width = r.right - r.left;
    presented.height = r.bottom - r.top;
    presented.format = back->format;
    // Rows are stored packed: a 320-pixel-wide rectangle at 16 bits gives 640-byte rows, while the
    // source is stepped by the back buffer's own pitch.
    const size_t rowBytes = static_cast<size_t>(presented.width) * (back->format.bitsPerPixel / 8);
    presented.pitch = static_cast<int32_t>(rowBytes);
    presented.rows.resize(rowBytes * presented.height);
    for (int32_t y = 0; y < presented.height; ++y) {
        const uint8_t* from = back->pixels + static_cast<size_t>(r.top + y) * back->pitch +
                              static_cast<size_t>(r.left) * (back->format.bitsPerPixel / 8);
        std::memcpy(presented.rows.data() + rowBytes * y, from, rowBytes);
    }
    hasPresented = true;
    ++record.presents;
    return kPfOk;
}

void ReleaseClipper() { record.clipperAttached = 0; }
void ReleasePrimary() { record.primary = 0; }
void RestoreDisplayMode() {
    record.modeRestored = 1;
    modeDepth = 0;
}
void Close() {
    record.closed = 1;
    record.open = 0;
    backBuffer = nullptr;
}

}  // namespace pfDisplay
