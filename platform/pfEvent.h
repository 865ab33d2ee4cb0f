// Window messages, in the order they happen, with Windows-style virtual-key
// codes (Esc 27, Enter 13, Space 32, arrows 37-40, Shift 16, Ctrl 17, Alt 18,
// letters and digits by their capital ASCII codes, F1-F12 112-123).
#pragma once

#include <cstdint>

enum : uint32_t {
    kMsgNone = 0,
    kMsgMove,  // lParam: client x in the low word, y in the high word
    kMsgClose,
    kMsgDestroy,
    kMsgQuit,         // wParam: exit code
    kMsgActivateApp,  // wParam: 1 active, 0 inactive
    kMsgSetCursor,
    kMsgKeyDown,  // wParam: virtual key (auto-repeats are key-downs too); lParam: kKeyRightHand
    kMsgKeyUp,
    kMsgSysKeyDown,  // Alt, F10, and keys pressed with Alt held
    kMsgSysCommand,  // wParam: command
    kMsgMouseMove,   // lParam: x low word, y high word, client pixels
    kMsgLButtonDown,
    kMsgLButtonUp,
    kMsgLButtonDblClk,
    kMsgRButtonDown,
    kMsgRButtonUp,
    kMsgRButtonDblClk,
    kMsgMidiNotify,  // wParam: kMidiNotifySuccessful when a track ended by itself
};

constexpr uint64_t kMidiNotifySuccessful = 1;
constexpr uint64_t kMidiNotifyAborted = 4;
constexpr uint64_t kSysCommandScreenSave = 0xF140;
constexpr int32_t kVkMenu = 18;  // Alt
constexpr int32_t kVkF10 = 121;
// In a key message's lParam: the right-hand one of two keys with one code
// (Shift, Ctrl, Alt). Such a key is down while either hand's key is.
constexpr int64_t kKeyRightHand = int64_t{1} << 24;

struct pfMessage {
    int32_t window;
    uint32_t message;
    uint64_t wParam;
    int64_t lParam;
};

// Packs a client position as the messages carry it: two 16-bit words.
constexpr int64_t PackPoint(int32_t x, int32_t y) {
    return static_cast<int64_t>((static_cast<uint32_t>(x) & 0xFFFFu) |
                                ((static_cast<uint32_t>(y) & 0xFFFFu) << 16));
}

namespace pfEvent {

// Takes the next message without waiting; 1 when one was taken. Messages
// posted by the program come first, then the system's.
int Peek(pfMessage* message);
// 1 when a request to end the program is waiting: a close (the window's
// close button, or the system asking the program to end) or a key-down of
// `endKey`. Takes no message: every one stays waiting, in its order. For a
// program busy for long between two looks at its messages.
int EndWaiting(int32_t endKey);
// Blocks until a message is waiting (or a second copy asks for the window).
void Wait();
// The same, for at most this many milliseconds.
void WaitTimeout(uint32_t milliseconds);
// Queues a message behind those already posted. Main thread only.
void Post(int32_t window, uint32_t message, uint64_t wParam, int64_t lParam);
void PostQuit(int exitCode);
// A track's end, from any thread (the music player's own thread included).
void PostMidiNotify(int successful);
// Whether the key is down, as of the messages taken so far.
int IsKeyDown(int32_t vk);
// Default handling of a message the engine passes on. Returns its result.
int64_t DefaultProc(const pfMessage& message);

}  // namespace pfEvent
