// Where the program file lies, and which paths hold data.
#pragma once

#include <cstddef>

namespace pfFile {

// Writes the full path of the running program into buffer (NUL-terminated).
// Returns 0, leaving an empty string, when the path cannot be read or does
// not fit.
int ExecutablePath(char* buffer, size_t size);

// True when the path names a regular file (a link to one counts). A
// directory, a device or a pipe in place of a data file is no data: it can
// open fine and report any size, and a pipe can block the reader forever.
bool IsRegularFile(const char* path);

}  // namespace pfFile
