#include "platform/pfFileLinux.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>

#include "platform/pfFile.h"

namespace {

// The errno of the last data file's open or read on this thread; 0 for none.
thread_local int lastFailure = 0;

}  // namespace

namespace pfFile {

static_assert(kPathSize == PATH_MAX, "a data path holds whatever the system opens");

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

FILE* OpenData(const char* path, int64_t maxBytes, int64_t* size) {
    if (size != nullptr) *size = 0;
    if (path == nullptr) return nullptr;
    // Without O_NONBLOCK, opening a pipe waits for a writer that may never
    // come; a regular file ignores the flag, and it is cleared below anyway.
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    lastFailure = fd < 0 ? errno : 0;
    if (fd < 0) return nullptr;
    struct stat info;
    const bool data = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size >= 0 &&
                      static_cast<int64_t>(info.st_size) <= maxBytes;
    const int flags = data ? fcntl(fd, F_GETFL) : -1;
    FILE* file =
        flags >= 0 && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0 ? fdopen(fd, "rb") : nullptr;
    if (file == nullptr) {
        close(fd);
        return nullptr;
    }
    if (size != nullptr) *size = static_cast<int64_t>(info.st_size);
    return file;
}

const char* FailureCause() {
    // Not there at all is what the reports already say.
    if (lastFailure == 0 || lastFailure == ENOENT || lastFailure == ENOTDIR) return nullptr;
    return std::strerror(lastFailure);
}

void ForgetFailure() { lastFailure = 0; }

bool ReadAt(FILE* file, int64_t offset, void* bytes, int64_t count) {
    return file != nullptr && offset >= 0 && count >= 0 &&
           ReadUpTo(file, offset, bytes, count) == count;
}

int64_t ReadUpTo(FILE* file, int64_t offset, void* bytes, int64_t count) {
    if (file == nullptr || offset < 0 || count < 0) return 0;
    const int fd = fileno(file);
    uint8_t* out = static_cast<uint8_t*>(bytes);
    int64_t read = 0;
    while (read < count) {
        const ssize_t got = pread(fd, out + read, static_cast<size_t>(count - read),
                                  static_cast<off_t>(offset + read));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) lastFailure = errno;
        if (got <= 0) break;
        read += got;
    }
    return read;
}

}  // namespace pfFile
