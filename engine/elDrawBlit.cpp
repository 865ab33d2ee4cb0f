// The drawing calls of every frame: clipped sprites (keyed, opaque and
// additive), screen capture and clear.
#include "engine/elDrawInternal.h"

namespace {

PfSurface* ObjectSurface(int32_t object) {
    if (object < 0 || object >= kObjectCount) return nullptr;
    return objectTable[object].surface;
}

// Clips a sprite to the clip rectangle, moving its source edges. False when
// nothing is left. Sums run in 64 bits so that parked or wild positions
// cannot overflow.
bool ClipSprite(int32_t* x, int32_t* y, PfRect* src) {
    const int64_t clipLeft = ScreenLayout.clipLeft, clipTop = ScreenLayout.clipTop;
    const int64_t clipRight = ScreenLayout.clipRight, clipBottom = ScreenLayout.clipBottom;
    int64_t px = *x, py = *y;
    int64_t left = src->left, top = src->top, right = src->right, bottom = src->bottom;
    if (px + (right - left) > clipRight) right = clipRight - px + left;
    if (py + (bottom - top) > clipBottom) bottom = clipBottom - py + top;
    if (px < clipLeft) {
        left += clipLeft - px;
        px = clipLeft;
    }
    if (py < clipTop) {
        top += clipTop - py;
        py = clipTop;
    }
    if (right < left || bottom < top) return false;
    // Whatever no longer fits 32 bits lies outside every picture.
    if (left < 0 || top < 0 || right > INT32_MAX || bottom > INT32_MAX) return false;
    *x = static_cast<int32_t>(px);
    *y = static_cast<int32_t>(py);
    *src = PfRect{static_cast<int32_t>(left), static_cast<int32_t>(top),
                  static_cast<int32_t>(right), static_cast<int32_t>(bottom)};
    return true;
}

void DrawClipped(int32_t x, int32_t y, int32_t object, PfRect src, int32_t keyed) {
    if (!displayReady) return;
    PfSurface* surface = ObjectSurface(object);
    if (surface == nullptr || !ClipSprite(&x, &y, &src)) return;
    // A source outside the picture, or a clip rectangle reaching off the
    // screen, fails the blit: nothing is drawn.
    if (pfSurface::BltFast(backBuffer, x, y, surface, src, keyed) == kPfSurfaceLost) {
        elDraw::RestoreSurfaces();
    }
}

}  // namespace

namespace elDraw {

int32_t LockWaiting(PfSurface* surface, void** pixels, int32_t* pitch) {
    // A surface the blitter never lets go of counts as a failed lock.
    constexpr int32_t kLockTries = 1000;
    int32_t r = kPfStillDrawing;
    for (int32_t i = 0; i < kLockTries && r == kPfStillDrawing; ++i) {
        r = pfSurface::Lock(surface, pixels, pitch);
    }
    return r;
}

void DrawObjectClipped(int32_t x, int32_t y, int32_t object, int32_t srcLeft, int32_t srcTop,
                       int32_t srcRight, int32_t srcBottom, int32_t keyed) {
    DrawClipped(x, y, object, PfRect{srcLeft, srcTop, srcRight, srcBottom}, keyed);
}

int DrawObjectAdd(int32_t x, int32_t y, int32_t object, int32_t srcLeft, int32_t srcTop,
                  int32_t srcRight, int32_t srcBottom) {
    // The tables exist only at 16 bits per pixel.
    if (!displayReady || displayDepth != 16 || backBuffer->format.bitsPerPixel != 16) return 0;
    PfSurface* surface = ObjectSurface(object);
    if (surface == nullptr || surface->format.bitsPerPixel != 16) return 0;

    int64_t px = x, py = y, left = srcLeft, top = srcTop;
    int64_t w = int64_t{srcRight} - srcLeft, h = int64_t{srcBottom} - srcTop;
    if (px + w > ScreenLayout.clipRight) w = ScreenLayout.clipRight - px;
    if (py + h > ScreenLayout.clipBottom) h = ScreenLayout.clipBottom - py;
    if (px < ScreenLayout.clipLeft) {
        left += ScreenLayout.clipLeft - px;
        w -= ScreenLayout.clipLeft - px;
        px = ScreenLayout.clipLeft;
    }
    if (py < ScreenLayout.clipTop) {
        top += ScreenLayout.clipTop - py;
        h -= ScreenLayout.clipTop - py;
        py = ScreenLayout.clipTop;
    }
    if (w < 0 || h < 0) return 1;
    // The pixel loop trusts both rectangles: one reaching outside either
    // surface draws nothing.
    if (left < 0 || top < 0 || left + w > surface->width || top + h > surface->height || px < 0 ||
        py < 0 || px + w > backBuffer->width || py + h > backBuffer->height) {
        return 1;
    }

    void* srcPixels;
    void* dstPixels;
    int32_t srcPitch, dstPitch;
    if (LockWaiting(surface, &srcPixels, &srcPitch) != kPfOk) return 0;
    if (LockWaiting(backBuffer, &dstPixels, &dstPitch) != kPfOk) {
        pfSurface::Unlock(surface);
        return 0;
    }
    const uint8_t* srcRow = static_cast<const uint8_t*>(srcPixels) + top * srcPitch + left * 2;
    uint8_t* dstRow = static_cast<uint8_t*>(dstPixels) + py * dstPitch + px * 2;
    for (int64_t row = 0; row < h; ++row, srcRow += srcPitch, dstRow += dstPitch) {
        const uint16_t* s = reinterpret_cast<const uint16_t*>(srcRow);
        uint16_t* d = reinterpret_cast<uint16_t*>(dstRow);
        for (int64_t col = 0; col < w; ++col) {
            if (s[col] == 0) continue;
            const uint8_t* sc = pixelToRgb[s[col]];
            const uint8_t* dc = pixelToRgb[d[col]];
            d[col] = static_cast<uint16_t>(addTable[0][sc[0]][dc[0]] | addTable[1][sc[1]][dc[1]] |
                                           addTable[2][sc[2]][dc[2]]);
        }
    }
    pfSurface::Unlock(backBuffer);
    pfSurface::Unlock(surface);
    return 1;
}

int CaptureScreen(int32_t object, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    if (!displayReady) return kPfFailed;
    PfSurface* surface = ObjectSurface(object);
    if (surface == nullptr) return kPfInvalid;
    const int32_t r =
        pfSurface::BltFast(surface, 0, 0, backBuffer, PfRect{left, top, right, bottom}, 0);
    if (r == kPfSurfaceLost) RestoreSurfaces();
    return r;
}

void ClearScreen() {
    if (!displayReady) return;
    pfSurface::Fill(backBuffer, PfRect{0, 0, ScreenLayout.screenWidth, ScreenLayout.screenHeight},
                    0);
}

}  // namespace elDraw
