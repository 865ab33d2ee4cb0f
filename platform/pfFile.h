// Where the program file lies.
#pragma once

#include <cstddef>

namespace pfFile {

// Writes the full path of the running program into buffer (NUL-terminated).
// Returns 0, leaving an empty string, when the path cannot be read or does
// not fit.
int ExecutablePath(char* buffer, size_t size);

}  // namespace pfFile
