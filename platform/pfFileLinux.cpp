#include "platform/pfFileLinux.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace pfFile {

int ReadProcessPath(char* buffer, size_t size) {
    if (size == 0) return 0;
    buffer[0] = '\0';
    // readlink does not terminate and silently truncates: a result that fills
    // the whole buffer may be cut short, so it counts as not fitting.
    ssize_t n = readlink("/proc/self/exe", buffer, size);
    if (n <= 0 || static_cast<size_t>(n) >= size) {
        buffer[0] = '\0';
        return 0;
    }
    buffer[n] = '\0';
    return 1;
}

int CopyPath(char* buffer, size_t size, const char* path) {
    if (size == 0) return 0;
    size_t n = std::strlen(path);
    if (n >= size) {
        buffer[0] = '\0';
        return 0;
    }
    std::memcpy(buffer, path, n + 1);
    return 1;
}

bool IsRegularFile(const char* path) {
    struct stat info;
    return path != nullptr && stat(path, &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace pfFile
