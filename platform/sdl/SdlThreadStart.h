// What each thread of ours that calls SDL does first.
#pragma once

#include <SDL.h>

#include <cstdlib>

// SDL keeps a thread's error text in memory it takes at the thread's first
// error. Should none be left then, its report of that failure is an error
// of its own, and so on until the thread's stack runs out: the fonts'
// thread died so under a tight ulimit -v. So the thread takes that memory
// as it starts, while there is room: false when there is none, and the
// thread then leaves SDL alone. The room is tried first and given back for
// SDL to take at once (one heap serves every thread): SDL's own attempt
// would recurse the same way.
inline bool SdlReadyForErrors() {
    constexpr size_t kErrorStateBytes = 4096;  // its table of the thread's values and the text
    void* room = std::malloc(kErrorStateBytes);
    if (room == nullptr) return false;
    std::free(room);
    SDL_ClearError();
    return true;
}
