// What this process has read so far, as the system counts it: a loader's
// cost in bytes and in reads, measured around the call.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace processreads {

struct Reads {
    int64_t bytes = -1;  // through read and pread
    int64_t calls = -1;  // such calls
};

inline Reads SoFar() {
    Reads r;
    FILE* f = std::fopen("/proc/self/io", "r");
    if (f == nullptr) return r;
    char name[32];
    long long value;
    while (std::fscanf(f, "%31[^:]: %lld\n", name, &value) == 2) {
        if (std::string(name) == "rchar") r.bytes = value;
        if (std::string(name) == "syscr") r.calls = value;
    }
    std::fclose(f);
    return r;
}

// What the reads from `before` to now came to.
inline Reads Since(const Reads& before) {
    const Reads now = SoFar();
    return Reads{now.bytes - before.bytes, now.calls - before.calls};
}

}  // namespace processreads
