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

// Every thread allocates from the one heap. The allocator otherwise gives a
// thread that finds the heap busy an arena of its own, each holding 64 MiB
// of address space whatever it uses; how many there came to be depended on
// the threads' timing, so under ulimit -v the room a start left for the
// pictures changed from one start to the next. Before the second thread.
void UseOneHeap();

// The room the whole game needs, `space` and `data` as RoomFor takes them:
// where the limits leave less, one line on stderr ("TITLE: DOING: the
// memory limits (ulimit -d …, -v …) leave no room for its pictures") and
// false, NoMemory from then on. Nothing is tried that could run into them:
// the X libraries and the threads do not all survive a failed allocation.
bool RoomToPlay(const char* title, const char* doing, uint64_t space, uint64_t data);
// The same line, for a start that ran out of memory after all.
void SayNoRoom(const char* title, const char* doing);
// The limits as that line gives them: "ulimit -d 64 MB, -v unlimited".
void SayLimits(char* out, size_t size);

// A picture or a file on its way to one found no memory: set by the blocks
// below as they fail, and by the decoders; kept for the run. The loaders
// end the start then, rather than play on without what did not fit.
void NoteNoMemory();
int32_t NoMemory();

// While the pictures load, the room the limits leave is theirs: whatever
// can wait (the music's loads) waits until they are in. HoldForPictures(1)
// as loading begins, (0) once it is over; WaitForPictures returns at once
// when nothing holds.
void HoldForPictures(int32_t hold);
void WaitForPictures();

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
