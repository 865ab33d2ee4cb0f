#include "platform/pfEventQueue.h"

namespace {

constexpr int kQueueSize = 256;
pfMessage queue[kQueueSize];
int head = 0;  // next to take
int count = 0;
// Per key, which hands hold it: bit 0 the left-hand (or only) key, bit 1
// the right-hand one.
unsigned char keyDown[256];

}  // namespace

namespace pfEventQueue {

int Take(pfMessage* message) {
    if (count == 0) return 0;
    *message = queue[head];
    head = (head + 1) % kQueueSize;
    --count;
    return 1;
}

int Waiting() { return count; }

bool Ends(const pfMessage& m, int32_t endKey) {
    return m.message == kMsgClose || m.message == kMsgQuit ||
           (m.message == kMsgKeyDown && m.wParam == static_cast<uint64_t>(endKey));
}

bool HoldsEnd(int32_t endKey) {
    for (int i = 0; i < count; ++i) {
        if (Ends(queue[(head + i) % kQueueSize], endKey)) return true;
    }
    return false;
}

void Clear() {
    head = 0;
    count = 0;
}

void NoteTaken(const pfMessage& m) {
    if (m.wParam >= 256) return;
    const unsigned char hand = (m.lParam & kKeyRightHand) != 0 ? 2 : 1;
    if (m.message == kMsgKeyDown || m.message == kMsgSysKeyDown) keyDown[m.wParam] |= hand;
    if (m.message == kMsgKeyUp) keyDown[m.wParam] &= static_cast<unsigned char>(~hand);
}

void SetKey(int32_t vk, int down) {
    if (vk >= 0 && vk < 256) keyDown[vk] = down ? 1 : 0;
}

void ReleaseAllKeys() {
    for (unsigned char& k : keyDown) k = 0;
}

}  // namespace pfEventQueue

namespace pfEvent {

void Post(int32_t window, uint32_t message, uint64_t wParam, int64_t lParam) {
    // A full queue drops the message, as a full system queue would.
    if (count == kQueueSize) return;
    queue[(head + count) % kQueueSize] = pfMessage{window, message, wParam, lParam};
    ++count;
}

void PostQuit(int exitCode) { Post(0, kMsgQuit, static_cast<uint64_t>(exitCode), 0); }

int IsKeyDown(int32_t vk) { return vk >= 0 && vk < 256 && keyDown[vk] != 0; }

}  // namespace pfEvent
