// The one game window, the screen it lives on, and the mouse cursor.
#pragma once

#include <cstdint>

namespace pfWindow {

// Creates the window with the given caption and the "MAIN" icon: fullscreen
// covers the desktop (desktop fullscreen, no mode switch), windowed has a
// client area of clientWidth x clientHeight, centred. Not shown yet.
// Returns a handle above 0, or 0 when no window can be made.
int32_t Create(const char* title, int fullscreen, int clientWidth, int clientHeight);
// Shows the window; a window shown with focus also delivers the
// application's activation, so a build that waits for it never hangs.
void Show(int32_t window);
void SetTopmost(int32_t window, int topmost);
void Minimise(int32_t window);
// Brings a minimised or hidden window back and to the front, with the
// keyboard.
void RestoreAndRaise(int32_t window);
void Destroy(int32_t window);

int ScreenWidth();
int ScreenHeight();
int DesktopBitsPerPixel();

// Cursor over the game: ShowCursor follows our own shown/hidden bookkeeping;
// SetNoCursor removes it while it is over the window.
void ShowCursor(int show);
void SetNoCursor();
// Keeps the cursor inside a screen rectangle (right/bottom exclusive); 1 on
// success. ReleaseCursorClip lets it go anywhere again.
int ClipCursor(int32_t left, int32_t top, int32_t right, int32_t bottom);
void ReleaseCursorClip();
// The cursor's screen position; 0 when it cannot be read.
int CursorPosition(int32_t* x, int32_t* y);

// Text input through an input method on (1) or off (0), for the process.
void EnableIme(int flag);

}  // namespace pfWindow
