// The game's own threads: the stack each asks for, and pools of workers.
#pragma once

#include <cstddef>

namespace pfThreads {

// The stack each of the game's own threads asks for. A thread's stack is
// mapped whole as it starts, and a limit on the process's data (ulimit -d)
// counts all of it: the system's default (ulimit -s, 8 MiB) for each of
// nine threads would take 72 MiB of that limit, where each thread touches a
// few kilobytes (the music's renderer 12).
constexpr size_t kStackBytes = size_t{512} << 10;

// Starts up to `count` detached threads with that stack, each running
// `run(data)` and named `name` when it is given; how many the system let
// start. A pool that gets fewer does its work with fewer.
unsigned StartDetached(void* (*run)(void*), void* data, unsigned count, const char* name);

}  // namespace pfThreads
