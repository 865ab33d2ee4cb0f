// Display: screen set-up, the object table of pictures, sprite drawing,
// present with screen transitions, pack files and text.
#pragma once

#include <cstdint>

struct ScreenLayoutRecord {
    int32_t screenWidth;                               // W
    int32_t screenHeight;                              // H
    int32_t clipLeft, clipTop, clipRight, clipBottom;  // right/bottom exclusive
    int32_t fullscreen;
    int32_t windowOptions;
    int32_t windowRect[4];
    int32_t sourceRect[4];
};
extern ScreenLayoutRecord ScreenLayout;

struct ScreenTransitionRecord {
    int32_t pattern;    // the game always uses 3
    int32_t step;       // runs while not 0
    int32_t direction;  // added to step after every overlay
    int32_t length;     // frames
};
extern ScreenTransitionRecord ScreenTransition;

extern int32_t waitVBlank;

constexpr int kObjectCount = 500;
constexpr int kCaptureObject = 1;  // internal object holding the transition's capture

// A COLORREF-style colour: 0x00BBGGRR.
using ColorRef = uint32_t;
constexpr ColorRef MakeColorRef(int r, int g, int b) {
    return static_cast<ColorRef>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

namespace elDraw {

// ---- screen set-up -----------------------------------------------------------
int Screen(int32_t width, int32_t height, int32_t memType);
int32_t GetDisplayDepth();
void SetClipRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
void Release();

// ---- objects -----------------------------------------------------------------
int32_t LoadObject(const char* name, int32_t memType);
int32_t CreateObject(int32_t width, int32_t height, int32_t memType);
int SwapObject(const char* name, int32_t slot, int32_t memType);
void ReleaseObject(int32_t slot);
void SetLoadColorKey(ColorRef color);
void RestoreSurfaces();
int32_t SwapPack(const char* name, int32_t slot, int32_t memType);

// ---- drawing -----------------------------------------------------------------
// False when a sprite drawn at row y, `rows` tall, lies wholly above or below
// the clip rectangle: ClipSprite and DrawObjectAdd find it empty, in the same
// 64-bit sums.
inline bool RowsMayShow(int32_t y, int64_t rows) {
    const int64_t top = y;
    return !(top > ScreenLayout.clipBottom || top + rows < ScreenLayout.clipTop);
}
// The clipped draw itself: keyed (1) or opaque (0).
void DrawObjectClipped(int32_t x, int32_t y, int32_t object, int32_t srcLeft, int32_t srcTop,
                       int32_t srcRight, int32_t srcBottom, int32_t keyed);
// A sprite wholly above or below the clip rectangle is left out before the
// call: strips and particle pools hand over thousands of far-off positions
// every frame.
inline void DrawObject(int32_t x, int32_t y, int32_t object, int32_t srcLeft, int32_t srcTop,
                       int32_t srcRight, int32_t srcBottom) {
    if (RowsMayShow(y, int64_t{srcBottom} - srcTop))
        DrawObjectClipped(x, y, object, srcLeft, srcTop, srcRight, srcBottom, 1);
}
inline void DrawObjectOpaque(int32_t x, int32_t y, int32_t object, int32_t srcLeft, int32_t srcTop,
                             int32_t srcRight, int32_t srcBottom) {
    if (RowsMayShow(y, int64_t{srcBottom} - srcTop))
        DrawObjectClipped(x, y, object, srcLeft, srcTop, srcRight, srcBottom, 0);
}
int DrawObjectAdd(int32_t x, int32_t y, int32_t object, int32_t srcLeft, int32_t srcTop,
                  int32_t srcRight, int32_t srcBottom);
int CaptureScreen(int32_t object, int32_t left, int32_t top, int32_t right, int32_t bottom);
void ClearScreen();
void SetWaitVBlank(int32_t flag);
void Present();

// ---- text --------------------------------------------------------------------
void InitFonts();
// Lines PrintLine will draw (static texts that outlive the program's run):
// called before the screen is set up, they are rendered in the background
// with the credit face, so that no frame waits for the first drawing of one.
void PrepareLines(const char* const* lines, int32_t count);
// Closes the fonts, once the background rendering is over.
void FreeFontBuffer();
void BeginText(int32_t face, int32_t height, int32_t escapement, int32_t weight, int32_t italic,
               int32_t underline);
void SetTextColors(ColorRef textColor, ColorRef backColor, int32_t transparent);
void PrintText(int32_t x, int32_t y, const char* text);
void EndText();
void PrintLine(int32_t x, int32_t y, const char* text);

}  // namespace elDraw
