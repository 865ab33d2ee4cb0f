// The main window's messages and the three global keys.
#include "config/BuildConfig.h"
#include "engine/GameEntry.h"
#include "engine/elDraw.h"
#include "engine/elSound.h"
#include "engine/elSystem.h"
#include "engine/elSystemShell.h"
#include "platform/pfEvent.h"
#include "platform/pfWindow.h"

namespace {

// Set once by the game before start-up; InitGlobals leaves it alone.
GameKeyActions keyActions{};

// A 16-bit word of a position, signed as the window's position needs it:
// words above 32768 are negative, 32768 itself stays.
int32_t SignedWord(uint32_t word) {
    // Turns the word into a signed value, for example 65535 gives -1 and 65526 gives -10, while
    // 32768 stays 32768.
    return word > 32768u ? static_cast<int32_t>(word) - 65536 : static_cast<int32_t>(word);
}

int64_t Default(int32_t window, uint32_t message, uint64_t wParam, int64_t lParam) {
    return pfEvent::DefaultProc(pfMessage{window, message, wParam, lParam});
}

}  // namespace

namespace elSystem {

void SetGameKeyActions(const GameKeyActions& actions) { keyActions = actions; }

int64_t WndProc(int32_t window, uint32_t message, uint64_t wParam, int64_t lParam) {
    // Positions arrive packed in lParam: x in the low word, y in the high word.
    const uint32_t low = static_cast<uint32_t>(lParam) & 0xFFFFu;
    const uint32_t high = (static_cast<uint32_t>(lParam) >> 16) & 0xFFFFu;
    switch (message) {
        // clientX and clientY are what the cursor clip and visibility checks use; windowRect spans
        // one screen's width and height from that corner.
        case kMsgMove:
            clientX = SignedWord(low);
            clientY = SignedWord(high);
            ScreenLayout.windowRect[0] = clientX;
            ScreenLayout.windowRect[1] = clientY;
            ScreenLayout.windowRect[2] = clientX + ScreenLayout.screenWidth;
            ScreenLayout.windowRect[3] = clientY + ScreenLayout.screenHeight;
            break;
        case kMsgClose:
            // Shutdown runs only on the first close; closeState is set before the call so a close
            // arriving during it does not shut down again.
            if (closeState == 0) {
                closeState = 1;
                Shutdown();
            }
            pfWindow::Destroy(window);
            // Destroying a window delivers its destroy message at once.
            WndProc(window, kMsgDestroy, 0, 0);
            return 0;
        case kMsgDestroy:
            pfEvent::PostQuit(0);
            return 0;
        // On deactivation the cursor is shown again if this program had hidden it. On activation
        // the frame clock restarts, so the first frame's dt does not cover the inactive spell.
        case kMsgActivateApp:
            if (wParam == 0) {
                SetActive(0);
                if (cursorShown == 0) {
                    pfWindow::ShowCursor(1);
                    cursorShown = 1;
                }
            } else {
                SetActive(1);
                ResetFrameClock();
            }
            return 0;
        case kMsgSetCursor:
            // Returning 1 keeps the default handling from setting a cursor.
            if (ScreenLayout.fullscreen) {
                pfWindow::SetNoCursor();
                return 1;
            }
            break;
        case kMsgKeyDown:
            OnKeyDown(static_cast<int32_t>(wParam));
            break;
        case kMsgKeyUp:
            // Releasing some other key leaves lastKey as it is.
            if (static_cast<int64_t>(wParam) == InputState.lastKey) InputState.lastKey = 0;
            break;
        case kMsgSysKeyDown:
            // Mode 0 drops system key-downs, and mode 2 drops only the Alt key itself. Any other
            // key is handled as a plain key-down, and the default handling then sees it as a
            // key-down, not as a system key.
            if (altKeyMode == 0) return 0;
            if (altKeyMode == 2 && wParam == static_cast<uint64_t>(kVkMenu)) return 0;
            return WndProc(window, kMsgKeyDown, wParam, lParam);
        case kMsgSysCommand:
            // The screen saver request is dropped so it never starts while the game runs.
            if ((wParam & 0xFFF0u) == kSysCommandScreenSave) return 0;
            break;
        case kMsgMouseMove:
            InputState.mouseX = static_cast<int32_t>(low);
            InputState.mouseY = static_cast<int32_t>(high);
            break;
        case kMsgLButtonDown:
            InputState.leftButton = 1;
            break;
        case kMsgLButtonUp:
            InputState.leftButton = 0;
            break;
        case kMsgRButtonDown:
            InputState.rightButton = 1;
            break;
        case kMsgRButtonUp:
            InputState.rightButton = 0;
            break;
        // Double clicks get no default handling; the separate down and up messages still set the
        // buttons.
        case kMsgLButtonDblClk:
        case kMsgRButtonDblClk:
            return 0;
        case kMsgMidiNotify:
            // OnMidiEnd runs only for a successful notification while MIDI is open and has
            // stopped.
            if (wParam == kMidiNotifySuccessful && elSound::IsMidiOpen() &&
                elSound::IsMidiStopped()) {
                elSound::OnMidiEnd();
            }
            break;
        default:
            break;
    }
    return Default(window, message, wParam, lParam);
}

// Esc stops the music, sets wait 1 to one second and shuts down; only builds that are not paced
// post the quit here. T sends the game back to the title with previousState 0, so nothing counts
// as recorded.
void OnKeyDown(int32_t vk) {
    InputState.lastKey = vk;
    switch (vk) {
        case kVkEscape:
            elSound::StopMidi();
            SetWait(1, 1000);
            Shutdown();
            if (!activeConfig->paced) pfEvent::PostQuit(0);
            break;
        case kVkS:
            if (keyActions.togglePause != nullptr) keyActions.togglePause();
            break;
        case kVkT:
            elSound::StopMidi();
            if (keyActions.resetToTitle != nullptr) keyActions.resetToTitle();
            GameFlow.state = kStateTitle;
            GameFlow.previousState = 0;
            break;
        default:
            break;
    }
}

}  // namespace elSystem
