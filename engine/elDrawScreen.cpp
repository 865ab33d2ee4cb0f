// Screen set-up and release: the display, the back buffer, the internal
// objects, the pixel-format analysis and the additive tables.
#include <cstring>

#include "config/BuildConfig.h"
#include "engine/elDrawInternal.h"
#include "engine/elSystem.h"
#include "engine/elSystemShell.h"
#include "platform/pfDisplay.h"
#include "platform/pfWindow.h"

// Fullscreen until windowed start-up says otherwise.
ScreenLayoutRecord ScreenLayout = {0, 0, 0, 0, 0, 0, 1, 0, {0, 0, 0, 0}, {0, 0, 0, 0}};
// Slots below kFirstPictureObject hold Screen's internal screen-sized surfaces; Screen empties the
// others.
ObjectSlot objectTable[kObjectCount];
PixelFormatRecord pixelFormat;
// The red, green and blue of each 16-bit pixel value, each 0..31 (a 6-bit channel halved); filled
// only at 16-bit depth.
uint8_t pixelToRgb[65536][3];
// addTable[c][s][d] is s + d capped at 31, already shifted to channel c's place in a pixel.
uint16_t addTable[3][32][32];
int32_t displayDepth = 16;  // the paced builds' fullscreen depth until set up
PfSurface* backBuffer = nullptr;
// Set to 1 only at the end of a successful Screen; Present does nothing while it is 0.
int32_t displayReady = 0;

namespace {

const char* const kScreen = "elDraw::Screen";
constexpr int32_t kPacedDepth = 16;
// True from a successful Open until Release, so a Screen that failed after opening is still torn
// down.
bool displayOpen = false;

struct InternalObject {
    const char* name;
    const char* failure;
};
// Indexed like the first objectTable slots: each internal object's name and the message reported
// when it cannot be made.
const InternalObject kInternalObjects[kFirstPictureObject] = {
    {"内部用１", "Bufferスプライトが生成できません"},
    {"内部用２", "Screenスプライトが生成できません"},
    {"内部用３", "Fontスプライトが生成できません"},
    {"内部用４", "Fontバッファスプライトが生成できません"},
};

// A screen that found no memory while the game loads ends the start with
// one line instead (elSystem::StarvedWhileLoading).
int Fail(const char* message, int32_t code) {
    // Always 0, so each failing step of Screen returns 0 through it.
    if (!elSystem::StarvedWhileLoading()) elSystem::ReportError(kScreen, message, code);
    return 0;
}

void ResetSlot(ObjectSlot* slot) {
    slot->surface = nullptr;
    slot->name[0] = '\0';
    slot->fromPack = 0;
    slot->memType = 2;
    slot->colorKey = 0;
    slot->width = 0;
    slot->height = 0;
}

// Shift and maximum of one channel mask; false for a zero mask, which a
// palettised desktop gives and no shift can describe.
bool AnalyseChannel(uint32_t mask, uint16_t* shift, uint32_t* max, uint16_t* packShift) {
    if (mask == 0) return false;
    uint16_t s = 0;
    while ((mask & 1u) == 0) {
        mask >>= 1;
        ++s;
    }
    *shift = s;
    *max = mask;
    *packShift = static_cast<uint16_t>(mask == 63 ? s + 1 : s);
    return true;
}

void BuildAddTables() {
    std::memset(pixelToRgb, 0, sizeof pixelToRgb);
    // A 6-bit channel walks 64 values, a 5-bit one 32.
    const uint32_t rCount = pixelFormat.redMax == 63 ? 64 : 32;
    const uint32_t gCount = pixelFormat.greenMax == 63 ? 64 : 32;
    const uint32_t bCount = pixelFormat.blueMax == 63 ? 64 : 32;
    for (uint32_t r = 0; r < rCount; ++r) {
        for (uint32_t g = 0; g < gCount; ++g) {
            for (uint32_t b = 0; b < bCount; ++b) {
                // Blue's shift is not applied, so the index assumes blue at bit 0; for 5-6-5, r
                // 31, g 63 and b 31 give 65535.
                const uint32_t index =
                    ((r << pixelFormat.redShift) + (g << pixelFormat.greenShift) + b) & 0xFFFFu;
                pixelToRgb[index][0] = static_cast<uint8_t>(pixelFormat.redMax == 63 ? r >> 1 : r);
                pixelToRgb[index][1] =
                    static_cast<uint8_t>(pixelFormat.greenMax == 63 ? g >> 1 : g);
                pixelToRgb[index][2] = static_cast<uint8_t>(pixelFormat.blueMax == 63 ? b >> 1 : b);
            }
        }
    }
    const uint16_t packShifts[3] = {pixelFormat.redPackShift, pixelFormat.greenPackShift,
                                    pixelFormat.bluePackShift};
    for (int c = 0; c < 3; ++c) {
        for (uint32_t s = 0; s < 32; ++s) {
            for (uint32_t d = 0; d < 32; ++d) {
                // Sums saturate, so 20 + 15 gives 31.
                const uint32_t sum = s + d < 31 ? s + d : 31;
                addTable[c][s][d] = static_cast<uint16_t>(sum << packShifts[c]);
            }
        }
    }
}

// The paced builds run a 16-bit display; the free ones take the desktop's.
bool FreeVariant() { return activeConfig != nullptr && !activeConfig->paced; }

}  // namespace

namespace elDraw {

// Returns 1 once every step below worked and the modules started, or 0 after the first failure,
// which Fail reports; what was made before that failure stays for Release.
int Screen(int32_t width, int32_t height, int32_t memType) {
    // 1. Nothing from an earlier attempt counts as set up.
    displayReady = 0;
    backBuffer = nullptr;
    // Width -1 takes both sizes from ScreenLayout and ignores the height passed.
    if (width == -1) {  // the window size that windowed start-up stored
        width = ScreenLayout.screenWidth;
        height = ScreenLayout.screenHeight;
    }
    ScreenLayout.screenWidth = width;
    ScreenLayout.screenHeight = height;
    SetClipRect(0, 0, width, height);
    const int32_t fullscreen = ScreenLayout.fullscreen;
    // memType 1 or 3 lets the display place its surfaces; anything else asks
    // for system memory.
    const int32_t systemMemory = (memType == 1 || memType == 3) ? 0 : 1;

    // 2-3. Our layer offers one display; it is the only driver there is.
    int32_t r = pfDisplay::Open();
    if (r != kPfOk) return Fail("DirectDrawが使用できません", r);
    displayOpen = true;

    // 4.
    r = pfDisplay::SetCooperativeLevel(fullscreen);
    if (r != kPfOk) return Fail("フルスクリーン化できません", r);

    // 5.
    if (fullscreen) {
        // Fullscreen switches mode, to the desktop's depth in free builds and 16 in paced ones;
        // windowed keeps the desktop's depth.
        displayDepth = FreeVariant() ? GetDisplayDepth() : kPacedDepth;
        r = pfDisplay::SetDisplayMode(width, height, displayDepth);
        if (r != kPfOk) return Fail("解像度が変更できません", r);
    } else {
        displayDepth = GetDisplayDepth();
    }

    // 6-7.
    r = pfDisplay::CreatePrimary(systemMemory);
    if (r != kPfOk) return Fail("表画面が生成できません", r);
    backBuffer = pfDisplay::CreateBackBuffer(width, height, systemMemory);
    if (backBuffer == nullptr) return Fail("裏画面が生成できません", kPfFailed);

    // 8.
    if (!fullscreen) {
        r = pfDisplay::CreateClipper();
        if (r != kPfOk) return Fail("クリップが生成できません", r);
        r = pfDisplay::SetClipperWindow();
        if (r != kPfOk) return Fail("クリップにウィンドウハンドルを設定できません", r);
        r = pfDisplay::AttachClipper();
        if (r != kPfOk) return Fail("表画面をクリップできません", r);
    }

    // 9. Objects 0 and 1 follow memType; 2 and 3 always live in system memory.
    for (int32_t i = 0; i < kFirstPictureObject; ++i) {
        // Unlike the primary and back buffer, memType 3 here still means system memory.
        const int32_t internalSystemMemory = i < 2 ? (memType != 1) : 1;
        ObjectSlot& slot = objectTable[i];
        // A repeated Screen replaces the surfaces it made before.
        if (slot.surface != nullptr) pfSurface::Destroy(slot.surface);
        slot.surface = pfDisplay::CreateSurface(width, height, internalSystemMemory);
        if (slot.surface == nullptr) return Fail(kInternalObjects[i].failure, kPfFailed);
        SetColorKey(slot.surface, 0);
        std::strncpy(slot.name, kInternalObjects[i].name, kObjectNameSize - 1);
        // strncpy leaves no terminator when the name fills the field.
        slot.name[kObjectNameSize - 1] = '\0';
        slot.fromPack = 0;
        slot.memType = 2;
        slot.colorKey = 0;
        slot.width = static_cast<uint16_t>(width);
        slot.height = static_cast<uint16_t>(height);
    }

    // 10.
    PfPixelFormat format;
    r = pfDisplay::GetPixelFormat(backBuffer, &format);
    if (r != kPfOk) return Fail("ピクセル情報が取得できません", r);
    // The first zero mask stops the checks, leaving later channels as they were.
    if (!AnalyseChannel(format.redMask, &pixelFormat.redShift, &pixelFormat.redMax,
                        &pixelFormat.redPackShift) ||
        !AnalyseChannel(format.greenMask, &pixelFormat.greenShift, &pixelFormat.greenMax,
                        &pixelFormat.greenPackShift) ||
        !AnalyseChannel(format.blueMask, &pixelFormat.blueShift, &pixelFormat.blueMax,
                        &pixelFormat.bluePackShift)) {
        return Fail("ピクセル情報が取得できません", kPfInvalid);
    }

    // 11.
    if (GetDisplayDepth() == 16) BuildAddTables();

    // 12.
    for (int32_t i = kFirstPictureObject; i < kObjectCount; ++i) ResetSlot(&objectTable[i]);

    // 13.
    ScreenLayout.windowRect[0] = clientX;
    ScreenLayout.windowRect[1] = clientY;
    ScreenLayout.windowRect[2] = clientX + width;
    ScreenLayout.windowRect[3] = clientY + height;
    ScreenLayout.sourceRect[0] = 0;
    ScreenLayout.sourceRect[1] = 0;
    ScreenLayout.sourceRect[2] = width;
    ScreenLayout.sourceRect[3] = height;
    // Set only once the rects are filled, since Present reads them.
    displayReady = 1;

    // 14.
    StartModules();
    return 1;
}

int32_t GetDisplayDepth() { return pfDisplay::Depth(); }

void SetClipRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    ScreenLayout.clipLeft = left;
    ScreenLayout.clipTop = top;
    ScreenLayout.clipRight = right;
    ScreenLayout.clipBottom = bottom;
}

// Frees objects, the clipper (windowed only), the primary and the back buffer, then in fullscreen
// restores the display mode before closing; with the display already closed, only the flag and
// minimising remain.
void Release() {
    if (displayOpen) {
        for (int32_t i = 0; i < kObjectCount; ++i) {
            if (objectTable[i].surface != nullptr) {
                pfSurface::Destroy(objectTable[i].surface);
                ResetSlot(&objectTable[i]);
            }
        }
        if (!ScreenLayout.fullscreen) pfDisplay::ReleaseClipper();
        pfDisplay::ReleasePrimary();
        if (backBuffer != nullptr) {
            pfSurface::Destroy(backBuffer);
            backBuffer = nullptr;
        }
        if (ScreenLayout.fullscreen) {
            pfDisplay::RestoreDisplayMode();
            pfDisplay::SetCooperativeLevel(0);
        }
        pfDisplay::Close();
        displayOpen = false;
    }
    displayReady = 0;
    // Fullscreen minimises the main window even when nothing was open.
    if (ScreenLayout.fullscreen) pfWindow::Minimise(mainWindow);
}

}  // namespace elDraw
