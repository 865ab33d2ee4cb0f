// What the ending's credits cost a frame: seven PrintLine calls onto a
// 16-bit back buffer, once the lines are kept (the first frame renders them).
#include <benchmark/benchmark.h>

#include "engine/elDraw.h"
#include "engine/elDrawInternal.h"
#include "platform/pfSurface.h"
#include "platform/pfText.h"

namespace {

const char* const kLines[7] = {
    "ZEPHYRON",
    "The last fortress has fallen.",
    "The skies belong to the wind again.",
    "Ship, stages and weapons: the flight crew",
    "Pictures, sound and music: the workshop",
    "Thank you for flying with us.",
    "See you on the next sortie.",
};

void BM_SevenCreditLines(benchmark::State& state) {
    PfSurface* saved = backBuffer;
    backBuffer = pfSurface::Create(640, 480, kPfFormat565);
    elDraw::InitFonts();
    for (auto _ : state) {
        for (int i = 0; i < 7; ++i) elDraw::PrintLine(200, 180 + 20 * i, kLines[i]);
        benchmark::ClobberMemory();
    }
    pfSurface::Destroy(backBuffer);
    backBuffer = saved;
    elDraw::FreeFontBuffer();
    pfText::Shutdown();
}
BENCHMARK(BM_SevenCreditLines);

}  // namespace

BENCHMARK_MAIN();
