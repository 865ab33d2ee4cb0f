// The single-instance lock: the first copy holds it; a later copy asks the
// first to bring its window to the front and then leaves.
#pragma once

namespace pfInstance {

// 1: the lock is ours. 0: another copy holds it and has been asked to come
// to the front. -1: no lock could be made; the program runs without one.
int Acquire(const char* name);
void Release();

}  // namespace pfInstance
