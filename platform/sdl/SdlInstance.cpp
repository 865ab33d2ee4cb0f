// The single-instance lock as a listening socket in the abstract namespace:
// the kernel drops the name with the process, so a crash leaves no stale lock.
#include <sys/socket.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/pfInstance.h"
#include "platform/sdl/SdlInternal.h"

namespace {

int listener = -1;

// Fills an abstract-namespace address; 0 when the name is too long for it.
int MakeAddress(const char* name, sockaddr_un* address, socklen_t* length) {
    std::memset(address, 0, sizeof *address);
    address->sun_family = AF_UNIX;
    size_t n = std::strlen(name);
    if (n == 0 || n + 1 > sizeof address->sun_path) return 0;
    std::memcpy(address->sun_path + 1, name, n);  // leading NUL: abstract
    *length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + n);
    return 1;
}

uint64_t MonotonicMs() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000u +
           static_cast<uint64_t>(now.tv_nsec) / 1000000u;
}

// Another copy holds the name: connecting is the request to come forward.
// A copy that is stopped, or busy behind an error box, takes no knocks; once
// its queue of unanswered ones is full a blocking connect would wait for
// ever. So we knock without blocking, try again for about a second, and
// leave either way.
void Knock(const sockaddr_un& address, socklen_t length) {
    constexpr uint64_t kKnockDeadlineMs = 1000;
    constexpr useconds_t kRetryUs = 20000;
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    const uint64_t start = MonotonicMs();
    for (;;) {
        if (connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0) {
            ssize_t sent = send(fd, "!", 1, MSG_NOSIGNAL | MSG_DONTWAIT);
            (void)sent;
            break;
        }
        // EAGAIN: its queue is full. Anything else (it has just left) ends it.
        if ((errno != EAGAIN && errno != EINTR) || MonotonicMs() - start >= kKnockDeadlineMs) break;
        usleep(kRetryUs);
    }
    close(fd);
}

}  // namespace

namespace pfInstance {

int Acquire(const char* name) {
    // One lock per user and X server, as the window it guards lives on one
    // display: a copy on another could not bring it forward.
    char full[2048];
    sockaddr_un address;
    socklen_t length;
    if (!LockName(name, static_cast<unsigned>(getuid()), std::getenv("DISPLAY"), full,
                  sizeof full) ||
        !MakeAddress(full, &address, &length))
        return -1;
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), length) == 0 && listen(fd, 8) == 0) {
        listener = fd;
        return 1;
    }
    int bindError = errno;
    close(fd);
    if (bindError != EADDRINUSE) return -1;
    Knock(address, length);
    return 0;
}

void Release() {
    if (listener >= 0) close(listener);
    listener = -1;
}

}  // namespace pfInstance

int SdlInstanceKnocked() {
    if (listener < 0) return 0;
    int knocked = 0;
    for (;;) {
        int fd = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) break;
        close(fd);
        knocked = 1;
    }
    return knocked;
}
