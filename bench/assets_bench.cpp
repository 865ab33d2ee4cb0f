// The asset generator runs on every fresh build, so the whole set has to be
// painted and encoded in well under ten seconds.
#include <benchmark/benchmark.h>

#include <string>

#include "assets/Catalogue.h"

namespace {

void BM_WholeDataSet(benchmark::State& state) {
    size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const art::PictureEntry& e : art::Pictures())
            bytes += art::EncodeBmp(art::PaintPicture(e)).size();
        bytes += art::MakeShotWav().size() + art::MakeBombWav().size();
        bytes += art::MakeStageMidi().size() + art::MakeEndingMidi().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["MB"] = double(bytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_WholeDataSet)->Unit(benchmark::kMillisecond)->Iterations(2);

// The heaviest single kinds of picture, to see where the time goes.
void BM_Picture(benchmark::State& state, const char* path) {
    const art::PictureEntry* entry = nullptr;
    for (const art::PictureEntry& e : art::Pictures())
        if (std::string(e.path) == path) entry = &e;
    if (entry == nullptr) {
        state.SkipWithError("no such picture");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(art::PaintPicture(*entry).px.data());
}
BENCHMARK_CAPTURE(BM_Picture, boss, "IMAGE/BOSS/BOSS71_3.BMP")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Picture, beam, "IMAGE/MYRCL66G.BMP")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Picture, background, "IMAGE/BACK/BBACK1S.BMP")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Picture, explosion, "IMAGE/BBAK1B.BMP")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Picture, title, "IMAGE/TITLEC.BMP")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
