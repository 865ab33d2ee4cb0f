#include "platform/fake/FakeWindow.h"

#include <cstdio>

#include "platform/fake/FakeEvents.h"
#include "platform/pfEvent.h"
#include "platform/pfPages.h"
#include "platform/pfWindow.h"

namespace {

struct State {
    int screenWidth = 1920, screenHeight = 1080, desktopBits = 32;
    int failCreate = 0;
    int32_t cursorX = 0, cursorY = 0;
    int32_t window = 0;
    int createCount = 0, destroyCount = 0;
    int fullscreen = 0, clientWidth = 0, clientHeight = 0;
    char title[64] = "";
    int shown = 0, topmost = 0, minimised = 0, raiseCount = 0;
    int cursorVisible = 1, showCursorCalls = 0;
    int clipped = 0;
    int ime = 1;
    int32_t clip[4] = {0, 0, 0, 0};
};
State s;

// What a headless game takes beyond what it holds as it starts: the runner
// played the whole game with the data the game ships (its pictures, the
// fonts, the decoders' stacks and the frames it keeps, PNG files written)
// from 54 MiB more of each, with one heap; 10 more to spare.
constexpr uint64_t kDataToPlay = uint64_t{64} << 20;
constexpr uint64_t kSpaceToPlay = uint64_t{64} << 20;

}  // namespace

namespace fakeWindow {

void Reset() { s = State(); }
void SetScreenSize(int width, int height) {
    s.screenWidth = width;
    s.screenHeight = height;
}
void SetDesktopBits(int bits) { s.desktopBits = bits; }
void FailCreate(int fail) { s.failCreate = fail; }
void SetCursorPosition(int32_t x, int32_t y) {
    s.cursorX = x;
    s.cursorY = y;
}
int32_t Window() { return s.window; }
int CreateCount() { return s.createCount; }
int DestroyCount() { return s.destroyCount; }
int Fullscreen() { return s.fullscreen; }
int ClientWidth() { return s.clientWidth; }
int ClientHeight() { return s.clientHeight; }
const char* Title() { return s.title; }
int Shown() { return s.shown; }
int Topmost() { return s.topmost; }
int Minimised() { return s.minimised; }
int RaiseCount() { return s.raiseCount; }
int CursorVisible() { return s.cursorVisible; }
int ShowCursorCalls() { return s.showCursorCalls; }
int Clipped() { return s.clipped; }
int Ime() { return s.ime; }
void ClipRect(int32_t* left, int32_t* top, int32_t* right, int32_t* bottom) {
    *left = s.clip[0];
    *top = s.clip[1];
    *right = s.clip[2];
    *bottom = s.clip[3];
}

}  // namespace fakeWindow

namespace pfWindow {

int32_t Create(const char* title, int fullscreen, int clientWidth, int clientHeight) {
    ++s.createCount;
    if (s.failCreate) return 0;
    // As the real window does, for a headless game: it has no X libraries,
    // sound device or present to make room for.
    pfPages::UseOneHeap();
    if (!pfPages::RoomToPlay(title, "cannot start", kSpaceToPlay, kDataToPlay)) return 0;
    s.window = 1;
    s.fullscreen = fullscreen;
    s.clientWidth = fullscreen ? s.screenWidth : clientWidth;
    s.clientHeight = fullscreen ? s.screenHeight : clientHeight;
    std::snprintf(s.title, sizeof s.title, "%s", title);
    s.shown = 0;
    return s.window;
}

void Show(int32_t window) {
    if (window != s.window || s.window == 0) return;
    s.shown = 1;
    fakeEvents::Inject(kMsgActivateApp, 1, 0);
}

void SetTopmost(int32_t, int topmost) { s.topmost = topmost; }
void Minimise(int32_t) { s.minimised = 1; }

void RestoreAndRaise(int32_t) {
    s.minimised = 0;
    ++s.raiseCount;
}

void Destroy(int32_t window) {
    if (window != s.window || s.window == 0) return;
    s.window = 0;
    s.shown = 0;
    ++s.destroyCount;
}

int ScreenWidth() { return s.screenWidth; }
int ScreenHeight() { return s.screenHeight; }
int DesktopBitsPerPixel() { return s.desktopBits; }

void ShowCursor(int show) {
    ++s.showCursorCalls;
    s.cursorVisible = show ? 1 : 0;
}

void SetNoCursor() { s.cursorVisible = 0; }

int ClipCursor(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    s.clipped = 1;
    s.clip[0] = left;
    s.clip[1] = top;
    s.clip[2] = right;
    s.clip[3] = bottom;
    return 1;
}

void ReleaseCursorClip() { s.clipped = 0; }

void EnableIme(int flag) { s.ime = flag; }

int CursorPosition(int32_t* x, int32_t* y) {
    *x = s.cursorX;
    *y = s.cursorY;
    return 1;
}

}  // namespace pfWindow
