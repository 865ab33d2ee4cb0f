// Helpers both backends share for the program's path.
#pragma once

#include <cstddef>

namespace pfFile {

// The running program's path from the process table; 0 and "" when it
// cannot be read or does not fit.
int ReadProcessPath(char* buffer, size_t size);
// Copies path when it fits whole; otherwise 0 and "".
int CopyPath(char* buffer, size_t size, const char* path);

}  // namespace pfFile
