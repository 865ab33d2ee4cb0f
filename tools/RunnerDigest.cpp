// The digest line: what a whole-game test compares frame by frame. Every
// part of the game adds its fields in GatherRunnerDigest.
#include <cinttypes>
#include <cstring>

#include "engine/elSystem.h"
#include "game/Boss.h"
#include "game/EnemyShots.h"
#include "game/PlayerState.h"
#include "platform/fake/FakeDisplay.h"
#include "platform/pfSurface.h"
#include "stage1/Stage1Families.h"
#include "stage2/Stage2Families.h"
#include "stage3/Stage3Families.h"
#include "tools/Runner.h"

namespace {

// The picture's hash, eight bytes at a time straight from the back buffer.
// Only the colour bits count (what the player can see), the size and depth
// come first so that two layouts never share a hash, and four independent
// lanes keep the multiplier busy. Every step is a bijection of the lane, so
// two frames that differ in one word always hash apart.
constexpr uint64_t kHashPrime = 0x9E3779B97F4A7C15ull;

uint64_t Rotl(uint64_t v, int r) { return (v << r) | (v >> (64 - r)); }
uint64_t Step(uint64_t lane, uint64_t word) { return Rotl(lane ^ word, 29) * kHashPrime; }

// Spreads every input bit over the whole result.
uint64_t Finish(uint64_t h) {
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    return h ^ (h >> 33);
}

uint64_t HashBackBuffer() {
    const PfSurface* s = fakeDisplay::BackBuffer();
    if (s == nullptr || s->pixels == nullptr) return 0;
    const PfPixelFormat& f = s->format;
    const uint64_t colour = f.redMask | f.greenMask | f.blueMask;
    const uint64_t mask = f.bitsPerPixel == 16 ? (colour & 0xFFFFu) * 0x0001000100010001ull
                                               : (colour & 0xFFFFFFFFu) * 0x0000000100000001ull;
    const size_t rowBytes = static_cast<size_t>(s->width) * (f.bitsPerPixel / 8);
    uint64_t a = Finish(static_cast<uint64_t>(s->width) << 32 | static_cast<uint32_t>(s->height));
    uint64_t b = Finish(static_cast<uint64_t>(f.bitsPerPixel)), c = kHashPrime, d = ~kHashPrime;
    for (int32_t y = 0; y < s->height; ++y) {
        const uint8_t* row = s->pixels + static_cast<size_t>(y) * s->pitch;
        size_t i = 0;
        for (; i + 32 <= rowBytes; i += 32) {
            uint64_t w[4];
            std::memcpy(w, row + i, sizeof w);
            a = Step(a, w[0] & mask);
            b = Step(b, w[1] & mask);
            c = Step(c, w[2] & mask);
            d = Step(d, w[3] & mask);
        }
        // The row's last bytes, zero-padded to whole words (three at most).
        uint64_t w[4] = {};
        std::memcpy(w, row + i, rowBytes - i);
        if (i < rowBytes) a = Step(a, w[0] & mask);
        if (i + 8 < rowBytes) b = Step(b, w[1] & mask);
        if (i + 16 < rowBytes) c = Step(c, w[2] & mask);
    }
    return Finish(Step(Step(Step(a, b), c), d));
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
