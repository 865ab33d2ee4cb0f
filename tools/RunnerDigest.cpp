// The digest line: what a whole-game test compares frame by frame. Every
// part of the game adds its fields in GatherRunnerDigest.
#include <cinttypes>

#include "engine/elSystem.h"
#include "game/Boss.h"
#include "game/EnemyShots.h"
#include "game/PlayerState.h"
#include "platform/fake/FakeDisplay.h"
#include "stage1/Stage1Families.h"
#include "stage2/Stage2Families.h"
#include "stage3/Stage3Families.h"
#include "tools/Runner.h"

namespace {

// FNV-1a over the pixels, row by row, with the size first so that two
// layouts never share a hash.
uint64_t HashBackBuffer() {
    fakeDisplay::Frame frame;
    if (!fakeDisplay::ReadBackBuffer(&frame)) return 0;
    uint64_t h = 14695981039346656037ull;
    auto mix = [&h](uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            h ^= (v >> (8 * i)) & 0xFFu;
            h *= 1099511628211ull;
        }
    };
    mix(static_cast<uint32_t>(frame.width));
    mix(static_cast<uint32_t>(frame.height));
    for (uint32_t p : frame.xrgb) mix(p & 0xFFFFFFu);
    return h;
}

int32_t CountEnemyBullets() {
    int32_t n = CountActiveEnemyShots();
    // Each stage's pattern pools add their active records here.
    n += CountActiveStage1Patterns();
    n += CountActiveStage2Patterns();
    n += CountActiveStage3Patterns();
    return n;
}

}  // namespace

void GatherRunnerDigest(int32_t frame, RunnerDigest* d) {
    *d = RunnerDigest{};
    d->frame = frame;
    d->state = GameFlow.state;
    d->progress = PlayerState.stageProgress;
    d->score = PlayerState.score;
    d->hiscore = PlayerState.highScore;
    d->lives = PlayerState.lives;
    d->alive = PlayerState.alive;
    d->hp1 = stage1Boss.hp;
    d->hp2 = stage2Boss.hp;
    d->hp3 = stage3Boss.hp;
    d->bullets = CountEnemyBullets();
    d->hash = HashBackBuffer();
}

void PrintRunnerDigest(std::FILE* out, const RunnerDigest& d) {
    std::fprintf(out,
                 "frame=%" PRId32 " state=%" PRId32 " progress=%.3f score=%" PRId32
                 " hiscore=%" PRId32 " lives=%" PRId32 " alive=%" PRId32
                 " hp1=%.2f hp2=%.2f hp3=%.2f bullets=%" PRId32 " hash=%016" PRIx64 "\n",
                 d.frame, d.state, d.progress, d.score, d.hiscore, d.lives, d.alive, d.hp1, d.hp2,
                 d.hp3, d.bullets, d.hash);
}
