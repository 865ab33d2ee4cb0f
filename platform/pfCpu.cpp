#include "platform/pfCpu.h"

namespace pfCpu {

bool HasAvx2() {
#if defined(ZEPHYRON_HAVE_AVX2_PATH)
    // Asked from static constructors too: the answer is made on first use.
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
#else
    return false;
#endif
}

}  // namespace pfCpu
