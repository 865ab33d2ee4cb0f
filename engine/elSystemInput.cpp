// Polled keys, the cursor's visibility and clip, waits reset, joysticks.
#include "engine/elDraw.h"
#include "engine/elSystem.h"
#include "engine/elSystemShell.h"
#include "platform/pfEvent.h"
#include "platform/pfJoystick.h"
#include "platform/pfWindow.h"

namespace {
int32_t joystickX[2], joystickY[2];
}  // namespace

namespace elSystem {

// Each poll moves one step: while the key is down, kKeyUp becomes kKeyPressed and any other state
// becomes kKeyHeld; once it is up, kKeyPressed or kKeyHeld becomes kKeyReleased and the rest
// become kKeyUp. So a tap over three polls (down, up, up) reads Pressed, Released, Up. During a
// screen transition the state is forced to kKeyUp.
void UpdateKey(int32_t vk, int32_t* state) {
    if (pfEvent::IsKeyDown(vk)) {
        *state = *state != kKeyUp ? kKeyHeld : kKeyPressed;
    } else {
        *state = *state == kKeyPressed || *state == kKeyHeld ? kKeyReleased : kKeyUp;
    }
    // Nothing moves or fires while the screen changes over.
    if (ScreenTransition.step != 0) *state = kKeyUp;
}

void ResetKeyInput() { InputState.lastKey = 0; }
void SetAltKeyMode(int32_t mode) { altKeyMode = mode; }

// The clip counts as ours even when the platform call reports failure, so a later
// ReleaseCursorClip still runs.
int ClipCursorRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    int result = pfWindow::ClipCursor(left, top, right, bottom);
    cursorClipped = 1;
    return result;
}

// Fullscreen clips to the screen from its origin; windowed clips to the client area at the
// position the last move message gave.
int ClipCursorToWindow() {
    if (ScreenLayout.fullscreen) {
        return ClipCursorRect(0, 0, ScreenLayout.screenWidth, ScreenLayout.screenHeight);
    }
    return ClipCursorRect(clientX, clientY, clientX + ScreenLayout.screenWidth,
                          clientY + ScreenLayout.screenHeight);
}

void ReleaseCursorClip() {
    pfWindow::ReleaseCursorClip();
    cursorClipped = 0;
}

int IsCursorClipped() { return cursorClipped; }

// ShowCursor is called only when the inside/outside state changes, tracked in cursorShown, so show
// and hide calls stay paired. An unknown cursor position changes nothing.
void UpdateCursorVisibility() {
    int32_t x = 0, y = 0;
    if (!pfWindow::CursorPosition(&x, &y)) return;
    bool inside = clientX <= x && x < clientX + ScreenLayout.screenWidth && clientY <= y &&
                  y < clientY + ScreenLayout.screenHeight;
    if (inside && cursorShown == 1) {
        pfWindow::ShowCursor(0);
        cursorShown = 0;
    } else if (!inside && cursorShown == 0) {
        pfWindow::ShowCursor(1);
        cursorShown = 1;
    }
}

// Clears every wait slot, the last key and the Alt mode, and clips the cursor again in fullscreen.
int ResetWaits() {
    ClearWaits();
    ResetKeyInput();
    SetAltKeyMode(0);
    if (ScreenLayout.fullscreen) ClipCursorToWindow();
    return 1;
}

void InitJoysticks() {
    pfJoystick::ConfigChanged();
    ReadJoysticks();
    for (int i = 0; i < 2; ++i) joystickX[i] = joystickY[i] = 0;
}

void ReadJoysticks() {
    for (int i = 0; i < 2; ++i) {
        int32_t x = 0, y = 0;
        if (!pfJoystick::Read(i, &x, &y)) x = y = 0;
        joystickX[i] = x;
        joystickY[i] = y;
    }
}

}  // namespace elSystem
