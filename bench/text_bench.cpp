// What the ending's credits cost a frame: seven PrintLine calls onto a
// 16-bit back buffer, once the lines are kept (the first frame renders them).
#include <benchmark/benchmark.h>

#include "engine/elDraw.h"
#include "engine/elDrawInternal.h"
#include "game/Ending.h"
#include "platform/pfSurface.h"
#include "platform/pfText.h"

namespace {

void BM_SevenCreditLines(benchmark::State& state) {
    PfSurface* saved = backBuffer;
    backBuffer = pfSurface::Create(640, 480, kPfFormat565);
    elDraw::InitFonts();
    for (auto _ : state) {
        for (int i = 0; i < kCreditLineCount; ++i)
            elDraw::PrintLine(200, 180 + 20 * i, kCreditLines[i]);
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
