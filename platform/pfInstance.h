// The single-instance lock: the first copy holds it; a later copy asks the
// first to bring its window to the front and then leaves.
#pragma once

#include <cstddef>

namespace pfInstance {

// 1: the lock is ours. 0: another copy holds it and has been asked to come
// to the front. -1: no lock could be made; the program runs without one.
int Acquire(const char* name);
void Release();

// The lock's full name for a user on an X display (DISPLAY as given, may be
// null): "<name>:<uid>:<display>", the display named as its server is
// reached, so that every spelling of one server's display gives one name.
// 0 when it does not fit in size bytes.
int LockName(const char* name, unsigned uid, const char* display, char* out, size_t size);

}  // namespace pfInstance
