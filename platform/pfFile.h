// Where the program file lies, and which paths hold data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace pfFile {

// Bytes a path may take, its NUL included: the longest the system opens. The
// program's folder and every data path built from it get this much, so a
// game installed deep down reads its own files; a path that would not fit is
// never cut short (a cut path names some other file), it is a missing file.
constexpr size_t kPathSize = 4096;

// Writes the full path of the running program into buffer (NUL-terminated).
// Returns 0, leaving an empty string, when the path cannot be read or does
// not fit.
int ExecutablePath(char* buffer, size_t size);

// True when the path names a regular file (a link to one counts). A
// directory, a device or a pipe in place of a data file is no data: it can
// open fine and report any size, and a pipe can block the reader forever.
bool IsRegularFile(const char* path);

// Opens a data file for reading and judges what was opened, not the path: a
// file swapped for a pipe between a check and an open would block the
// reader. Opening never waits (a pipe with no writer opens at once and is
// refused); the result is a regular file (a link to one counts) of at most
// `maxBytes`, or null. `size` receives its size when it is given.
FILE* OpenData(const char* path, int64_t maxBytes, int64_t* size);

// Why the last data file this thread opened or read could not be, as the
// system words it (its errno's text): the limit on open files, a refused
// permission, a failing disk. Null when that file opened and read, when it
// is simply not there, or when our own checks refused it.
const char* FailureCause();
// For a file about to be looked for: no earlier file's cause stands for it.
void ForgetFailure();

// Reads exactly `count` bytes at `offset` of a file OpenData gave; false on an
// error or a short read. Readers at their own offsets share one open file (the
// synthesiser opens its soundfont again for each instrument it loads), and no
// stream lock is held while a read waits: a loader still waiting on a stalled
// disk when the program ends holds nothing that the end needs.
bool ReadAt(FILE* file, int64_t offset, void* bytes, int64_t count);
// The same, for a file that may have been cut short since it was judged: the
// bytes read before its end or an error, up to `count` (0 for no file).
int64_t ReadUpTo(FILE* file, int64_t offset, void* bytes, int64_t count);

}  // namespace pfFile
