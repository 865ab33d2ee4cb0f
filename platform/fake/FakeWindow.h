// Test control and view of the fake window, screen and cursor.
#pragma once

#include <cstdint>

namespace fakeWindow {

// No window; a 1920x1080 desktop at 32 bits; cursor at (0, 0), shown.
void Reset();
void SetScreenSize(int width, int height);
void SetDesktopBits(int bits);
void FailCreate(int fail);
void SetCursorPosition(int32_t x, int32_t y);

int32_t Window();  // the live window's handle, 0 when none
int CreateCount();
int DestroyCount();
int Fullscreen();  // of the last window created
int ClientWidth();
int ClientHeight();
const char* Title();
int Shown();
int Topmost();
int Minimised();
int RaiseCount();
int CursorVisible();  // as ShowCursor and SetNoCursor left it
int ShowCursorCalls();
int Clipped();  // 1 while a clip is in force
int Ime();      // as EnableIme left it (starts 1)
void ClipRect(int32_t* left, int32_t* top, int32_t* right, int32_t* bottom);

}  // namespace fakeWindow
