// The display's own records, shared by the elDraw modules and read by tests:
// the object table, the display surfaces, the pixel-format analysis and the
// tables additive drawing reads. Game code uses elDraw.h only.
#pragma once

#include <cstdint>

#include "engine/elDraw.h"
#include "platform/pfFile.h"
#include "platform/pfImage.h"
#include "platform/pfSurface.h"

constexpr int32_t kFirstPictureObject = 4;  // slots 0-3 are the internal objects
constexpr int32_t kObjectNameSize = 31;     // 30 characters and the NUL
// The pack file's path, as long as any path the system opens.
constexpr int32_t kPathSize = static_cast<int32_t>(pfFile::kPathSize);

struct ObjectSlot {
    PfSurface* surface;          // none when the slot holds no picture
    char name[kObjectNameSize];  // empty: free; "*": a blank object
    int32_t fromPack;
    int32_t memType;   // every writer stores 2
    int32_t colorKey;  // COLORREF of the key; -1: the top-left pixel's colour
    uint16_t width;
    uint16_t height;
};
extern ObjectSlot objectTable[kObjectCount];

struct PixelFormatRecord {
    uint16_t redShift, greenShift, blueShift;
    uint32_t redMax, greenMax, blueMax;
    uint16_t redPackShift, greenPackShift, bluePackShift;
};
extern PixelFormatRecord pixelFormat;

// Built only while the display runs at 16 bits per pixel.
extern uint8_t pixelToRgb[65536][3];
extern uint16_t addTable[3][32][32];

extern int32_t displayDepth;
extern PfSurface* backBuffer;
// 1 once elDraw::Screen has finished; every draw is a no-op before.
extern int32_t displayReady;
extern int32_t loadColorKey;
extern char packFileName[kPathSize];
// Object whose tiles transition pattern 0 draws; nothing sets it.
extern int32_t transitionTileObject;

namespace elDraw {

// The picture's surface, of its size, made after the file passed its checks;
// its pixels are left in `pixels` for DecodeBmpInto or DecodeLater.
PfSurface* LoadBitmapSurface(const char* path, uint16_t* width, uint16_t* height, int32_t memType,
                             PfBmpFile* pixels);
uint32_t MatchColor(PfSurface* surface, int32_t colorRef);
void SetColorKey(PfSurface* surface, int32_t colorRef);
// Lock, asking a busy surface again a bounded number of times.
int32_t LockWaiting(PfSurface* surface, void** pixels, int32_t* pitch);
// The last step of Screen: starts the sound, timing, text and joystick modules.
void StartModules();
// The load shared by LoadObject and SwapObject: the picture at the
// executable's directory + name into the slot's surface, keyed. Returns 1, or
// 0 after reporting "BMPファイルを読み込めません" under functionName.
int32_t LoadIntoSlot(int32_t slot, const char* name, int32_t memType, const char* functionName);

}  // namespace elDraw
