#include "platform/pfCpu.h"

#include <cstdlib>
#include <cstring>

namespace pfCpu {

bool HasAvx2() {
#if defined(ZEPHYRON_HAVE_AVX2_PATH)
    // Asked from static constructors too: the answer is made on first use.
    static const bool has = [] {
        const char* off = std::getenv("ZEPHYRON_NO_AVX2");
        if (off != nullptr && *off != '\0' && std::strcmp(off, "0") != 0) return false;
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
#else
    return false;
#endif
}

}  // namespace pfCpu
