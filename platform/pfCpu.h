// What the processor offers beyond the build's baseline, asked once. The
// pixel loops that run every frame have a 256-bit path and another (the
// 128-bit SSE2 every x86-64 has, or a plain one), and choose here at run
// time, so one build runs on any x86-64.
#pragma once

#if defined(__x86_64__) || defined(__i386__)
#define ZEPHYRON_HAVE_AVX2_PATH 1
#endif

namespace pfCpu {

// True where the 256-bit integer instructions may be used. ZEPHYRON_NO_AVX2
// set (to anything but 0) in the environment makes every answer false, so
// that the game runs as on a processor without them: the many laptops sold
// without them are measured and tested on any machine.
bool HasAvx2();

}  // namespace pfCpu
