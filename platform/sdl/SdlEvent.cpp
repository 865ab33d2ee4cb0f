// SDL's events as the window messages the engine handles.
#include <SDL.h>

#include <mutex>

#include "platform/pfEvent.h"
#include "platform/pfEventQueue.h"
#include "platform/pfWindow.h"
#include "platform/sdl/SdlInternal.h"
#include "platform/sdl/SdlX11.h"

namespace {

constexpr int32_t kWindowHandle = 1;

// One SDL event can make two messages (the cursor check before a move).
pfMessage pending[2];
int pendingCount = 0;
int pendingHead = 0;

std::once_flag midiTypeOnce;
Uint32 midiEventType = static_cast<Uint32>(-1);

Uint32 MidiEventType() {
    std::call_once(midiTypeOnce, [] { midiEventType = SDL_RegisterEvents(1); });
    return midiEventType;
}

// The keypad's arrows are arrows while NumLock is off, as the desktop the
// game was made for gives them; any other key is itself.
SDL_Keycode KeypadAsArrow(SDL_Keycode key) {
    switch (key) {
        case SDLK_KP_4:
            return SDLK_LEFT;
        case SDLK_KP_8:
            return SDLK_UP;
        case SDLK_KP_6:
            return SDLK_RIGHT;
        case SDLK_KP_2:
            return SDLK_DOWN;
        default:
            return key;
    }
}

int32_t VirtualKey(SDL_Keycode key, Uint16 mod) {
    if ((mod & KMOD_NUM) == 0) key = KeypadAsArrow(key);
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return 112 + (key - SDLK_F1);
    switch (key) {
        case SDLK_BACKSPACE:
            return 8;
        case SDLK_TAB:
            return 9;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return 13;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return 16;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return 17;
        case SDLK_LALT:
        case SDLK_RALT:
            return kVkMenu;
        case SDLK_PAUSE:
            return 19;
        case SDLK_ESCAPE:
            return 27;
        case SDLK_SPACE:
            return 32;
        case SDLK_LEFT:
            return 37;
        case SDLK_UP:
            return 38;
        case SDLK_RIGHT:
            return 39;
        case SDLK_DOWN:
            return 40;
        case SDLK_DELETE:
            return 46;
        default:
            return 0;
    }
}

// Where the pointer is, in game pixels: a message never carries a position
// outside the picture, so none can wrap in its 16-bit words.
int64_t GamePoint(int32_t x, int32_t y) {
    SdlGamePoint(&x, &y);
    return PackPoint(x, y);
}

void Add(uint32_t message, uint64_t wParam, int64_t lParam) {
    pending[pendingCount++] = pfMessage{kWindowHandle, message, wParam, lParam};
}

// Both Shifts (Ctrls, Alts) make one key code; the message says which hand,
// so that the key counts as up only once both are.
int64_t KeyHand(SDL_Keycode key) {
    return key == SDLK_RSHIFT || key == SDLK_RCTRL || key == SDLK_RALT ? kKeyRightHand : 0;
}

// The screen saver may start whenever the window is not the active one.
void FollowActivation(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            SdlSetScreenSaverBlocked(1);
            break;
        case SDL_WINDOWEVENT_RESTORED: {
            SDL_Window* focus = SDL_GetKeyboardFocus();
            if (focus != nullptr && focus == SdlMainWindow()) SdlSetScreenSaverBlocked(1);
            break;
        }
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            SdlSetScreenSaverBlocked(0);
            break;
        default:
            break;
    }
}

// The message a key going down makes, its key code in `vk`: none (0) for a
// key without a code of ours.
uint32_t KeyDownMessage(const SDL_Keysym& key, int32_t* vk) {
    *vk = VirtualKey(key.sym, key.mod);
    if (*vk == 0) return kMsgNone;
    const bool system = *vk == kVkMenu || *vk == kVkF10 || (key.mod & KMOD_ALT);
    return system ? kMsgSysKeyDown : kMsgKeyDown;
}

void Translate(const SDL_Event& e) {
    pendingHead = 0;
    pendingCount = 0;
    switch (e.type) {
        case SDL_KEYDOWN: {
            int32_t vk = 0;
            const uint32_t message = KeyDownMessage(e.key.keysym, &vk);
            if (message != kMsgNone) {
                Add(message, static_cast<uint64_t>(vk), KeyHand(e.key.keysym.sym));
            }
            break;
        }
        case SDL_KEYUP: {
            int32_t vk = VirtualKey(e.key.keysym.sym, e.key.keysym.mod);
            if (vk != 0) Add(kMsgKeyUp, static_cast<uint64_t>(vk), KeyHand(e.key.keysym.sym));
            break;
        }
        case SDL_MOUSEMOTION:
            Add(kMsgSetCursor, 0, 0);
            Add(kMsgMouseMove, 0, GamePoint(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            bool left = e.button.button == SDL_BUTTON_LEFT;
            if (!left && e.button.button != SDL_BUTTON_RIGHT) break;
            int64_t at = GamePoint(e.button.x, e.button.y);
            if (e.type == SDL_MOUSEBUTTONUP) {
                Add(left ? kMsgLButtonUp : kMsgRButtonUp, 0, at);
            } else if (e.button.clicks >= 2 && e.button.clicks % 2 == 0) {
                Add(left ? kMsgLButtonDblClk : kMsgRButtonDblClk, 0, at);
            } else {
                Add(left ? kMsgLButtonDown : kMsgRButtonDown, 0, at);
            }
            break;
        }
        case SDL_WINDOWEVENT:
            FollowActivation(e.window);
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MOVED:
                    Add(kMsgMove, 0, PackPoint(e.window.data1, e.window.data2));
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    Add(kMsgActivateApp, 1, 0);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    Add(kMsgActivateApp, 0, 0);
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    Add(kMsgClose, 0, 0);
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                    SdlDisplayExposed();
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    SdlDisplayResized();
                    break;
                default:
                    break;
            }
            break;
        case SDL_QUIT:  // a signal or the session asking us to end
            Add(kMsgClose, 0, 0);
            break;
        default:
            if (e.type == MidiEventType())
                Add(kMsgMidiNotify, static_cast<uint64_t>(e.user.code), 0);
            break;
    }
}

// A second copy's knock is answered a few times a second, not on every
// pass of the loop.
void AnswerKnock() {
    static Uint32 lastLook = 0;
    const Uint32 now = SDL_GetTicks();
    if (lastLook != 0 && now - lastLook < 200) return;
    lastLook = now;
    if (SdlInstanceKnocked()) pfWindow::RestoreAndRaise(kWindowHandle);
}

int TakePending(pfMessage* message) {
    if (pendingHead >= pendingCount) return 0;
    *message = pending[pendingHead++];
    return 1;
}

// A window another program destroyed ends the game as its close button
// does, before anything else SDL says of it.
int TakeWindowGone(pfMessage* message) {
    if (!SdlX11TellGone()) return 0;
    pendingHead = 0;
    pendingCount = 0;
    Add(kMsgClose, 0, 0);
    return TakePending(message);
}

// Whether a message can be taken without waiting for SDL.
bool Waiting() {
    return pfEventQueue::Waiting() || pendingHead < pendingCount || SdlX11GoneUntold();
}

}  // namespace

namespace pfEvent {

int Peek(pfMessage* message) {
    AnswerKnock();
    int taken = pfEventQueue::Take(message) || TakePending(message);
    if (!taken && SDL_WasInit(SDL_INIT_EVENTS)) {
        // Pump and take directly: polling would stop at its own end-of-pass
        // marker and report "nothing" while an event waits behind it.
        SDL_PumpEvents();
        taken = TakeWindowGone(message);
        SDL_Event e;
        while (!taken && SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
            Translate(e);
            taken = TakePending(message);
        }
        // Once, however many exposures came together.
        if (!taken) SdlDisplayShowAgain();
    }
    if (taken) pfEventQueue::NoteTaken(*message);
    return taken;
}

int EndWaiting(int32_t endKey) {
    if (pfEventQueue::HoldsEnd(endKey)) return 1;
    for (int i = pendingHead; i < pendingCount; ++i) {
        if (pfEventQueue::Ends(pending[i], endKey)) return 1;
    }
    if (!SDL_WasInit(SDL_INIT_EVENTS)) return 0;
    // Looked at where they wait, by kind, so that no crowd of mouse moves
    // hides them; only translated here, the events keep their effects for
    // when Peek takes them.
    SDL_PumpEvents();
    if (SdlX11GoneUntold()) return 1;
    static SDL_Event seen[256];
    if (SDL_PeepEvents(seen, 1, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0) return 1;
    int n = SDL_PeepEvents(seen, 256, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
    for (int i = 0; i < n; ++i) {
        if (seen[i].window.event == SDL_WINDOWEVENT_CLOSE) return 1;
    }
    n = SDL_PeepEvents(seen, 256, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_KEYDOWN);
    for (int i = 0; i < n; ++i) {
        int32_t vk = 0;
        if (KeyDownMessage(seen[i].key.keysym, &vk) == kMsgKeyDown && vk == endKey) return 1;
    }
    return 0;
}

void Wait() {
    for (;;) {
        AnswerKnock();
        if (Waiting()) return;
        if (!SDL_WasInit(SDL_INIT_EVENTS)) {
            SDL_Delay(10);
            return;
        }
        // Wake now and then to answer a second copy while nothing else happens.
        if (SDL_WaitEventTimeout(nullptr, 100)) return;
    }
}

void WaitTimeout(uint32_t ms) {
    AnswerKnock();
    if (Waiting()) return;
    if (!SDL_WasInit(SDL_INIT_EVENTS)) {
        SDL_Delay(ms);
        return;
    }
    SDL_WaitEventTimeout(nullptr, static_cast<int>(ms));
}

void PostMidiNotify(int successful) {
    SDL_Event e;
    SDL_zero(e);
    e.type = MidiEventType();
    if (e.type == static_cast<Uint32>(-1)) return;
    e.user.code = successful ? static_cast<Sint32>(kMidiNotifySuccessful)
                             : static_cast<Sint32>(kMidiNotifyAborted);
    SDL_PushEvent(&e);
}

int64_t DefaultProc(const pfMessage&) { return 0; }

}  // namespace pfEvent
