// The display: one window (or the whole screen) showing a W x H back buffer.
// The set-up calls come in the order the engine's screen set-up makes them,
// each answering kPfOk or a failure the engine reports; surfaces created
// through the display take its pixel format (16-bit 5:6:5 when the mode is
// 16 bits per pixel, 32-bit XRGB otherwise).
#pragma once

#include <cstdint>

#include "platform/pfSurface.h"

namespace pfDisplay {

// Opens the display; fails when there is none to draw on.
int32_t Open();
// Windowed (0) or exclusive fullscreen (1).
int32_t SetCooperativeLevel(int32_t fullscreen);
// Fullscreen only: the picture is W x H at that depth from now on.
int32_t SetDisplayMode(int32_t width, int32_t height, int32_t bitsPerPixel);
// Bits per pixel the screen shows now: the mode set, else the desktop's.
int32_t Depth();
// The screen-side surface that Present copies to.
int32_t CreatePrimary(int32_t systemMemory);
// The W x H back buffer that Present shows.
PfSurface* CreateBackBuffer(int32_t width, int32_t height, int32_t systemMemory);
// Any other surface in the display's format; nullptr when it cannot be made.
PfSurface* CreateSurface(int32_t width, int32_t height, int32_t systemMemory);
// Windowed layouts: the clipper that keeps the copy inside the window.
int32_t CreateClipper();
int32_t SetClipperWindow();
int32_t AttachClipper();
int32_t GetPixelFormat(const PfSurface* surface, PfPixelFormat* format);
// Blocks until the next vertical blank (or the display's refresh period).
int32_t WaitForVerticalBlank();
// Restores the primary after a loss.
int32_t RestorePrimary();
// Shows sourceRect of the back buffer; windowRect is where it lands on the
// screen in windowed layouts.
int32_t Present(PfSurface* backBuffer, const int32_t sourceRect[4], const int32_t windowRect[4]);
// Shutdown, in the engine's order.
void ReleaseClipper();
void ReleasePrimary();
void RestoreDisplayMode();
void Close();

}  // namespace pfDisplay
