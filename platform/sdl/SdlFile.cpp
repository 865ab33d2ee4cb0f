/*
 * Passes the executable-path request on to ReadProcessPath unchanged.
 */
#include "platform/pfFile.h"
#include "platform/pfFileLinux.h"

namespace pfFile {

int ExecutablePath(char* buffer, size_t size) { return ReadProcessPath(buffer, size); }

}  // namespace pfFile
