// Memory for pictures and the files they come from, in large pages.
//
// Every new page costs a fault, and on a virtual machine a costly one: a
// picture decoded into pages of its own spent more time faulting them in than
// converting its pixels. So pictures take their pixels from one region that
// grows in large pages, and the files being read for them pass through one
// ring that is faulted in once and used over and over.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pfPages {

// `bytes` of zeroed memory for as long as the caller likes; nullptr when
// none is left. Release gives the pages back to the system.
uint8_t* TakeLasting(size_t bytes);
void ReleaseLasting(uint8_t* block, size_t bytes);
// The address space the lasting blocks are taken from, reserved with the
// first of them: when the process may map at most `limit` bytes and maps
// `mapped` already, a share of the rest, so that a limit that leaves the
// game room to run still leaves it room once the space is reserved. 0: no
// space reserved, every block mapped on its own.
size_t LastingSpaceFor(uint64_t limit, uint64_t mapped);

// Whether the limits on the process's memory still leave it `space` more
// bytes of address space (ulimit -v) and `data` more of private writable
// memory (ulimit -d counts that, and not a mapping that cannot be written):
// each is reserved and given back at once, its pages never touched, so a
// limit shows before a load that would run into it.
bool RoomFor(uint64_t space, uint64_t data);

// A ring of memory for blocks that come and go mostly in the order they
// came: each block is placed after the last one, and the space of the oldest
// comes back once it and every block before it have gone. Blocks carry no
// promise about their contents. The caller keeps the ring's `base` memory;
// one thread or several may take and give, under the caller's lock.
struct Ring {
    uint8_t* base;
    size_t size;
    size_t head;  // where the next block begins
    size_t tail;  // where the oldest block still held begins
    size_t held;  // blocks taken and not yet reclaimed
};
void InitRing(Ring* ring, uint8_t* base, size_t size);
// nullptr when the ring has no room for `bytes` in one piece.
uint8_t* TakeFromRing(Ring* ring, size_t bytes);
void GiveToRing(Ring* ring, uint8_t* block);
int32_t InRing(const Ring& ring, const uint8_t* block);

// For a file on its way to a decoder: from the shared ring while it has
// room (its pages stay in between), otherwise from the heap. Any thread.
uint8_t* TakePassing(size_t bytes);
// 1 when this left the ring holding nothing.
int32_t ReleasePassing(uint8_t* block);
// 1 while the ring holds nothing yet keeps the pages it was last filled in.
int32_t PassingIdle();
// Gives those pages back to the system. Call it once loading has been quiet
// for a moment: a ring emptied and filled again in the middle of loading
// would pay for its pages each time.
void ReturnIdlePassing();

}  // namespace pfPages
