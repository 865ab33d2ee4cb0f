// The three boss records and the explosion pools their draws and defeats use.
// The stages move, draw and destroy the bosses; the game core owns the records
// so collisions, bombs and the stage-object reset can reach all three.
#pragma once

#include <cstdint>

// Room for the largest pattern-counter set (stage 1's twelve); stage 2 uses
// none and stage 3 six, the rest stay 0.
constexpr int kBossPatternCounters = 12;

struct BossState {
    int32_t smokeFrame;       // smoke cell 0..9
    int32_t timelineCounter;  // boss timeline step
    int32_t patternCounters[kBossPatternCounters];
    float x, y;         // top-left of the boss picture
    float scriptTimer;  // +10 per second
    float hp;
    float defeatTimer;  // +10 per second while hp <= 0
};

extern BossState stage1Boss;
extern BossState stage2Boss;
extern BossState stage3Boss;

constexpr float kBoss1StartHp = 1020.0f;
constexpr float kBoss2StartHp = 1000.0f;
constexpr float kBoss3StartHp = 1000.0f;

// A picture the boss scripts slide across the playfield before the boss
// itself shows: stage 1's approach and stage 2's fly-by.
struct BossPicture {
    float x, y;
    float speed;  // px/s
};
extern BossPicture approachPicture;  // stage 1
extern BossPicture flybyPicture;     // stage 2

struct Explosion {
    int32_t frame;  // animation cell
    float x, y;     // top-left
};
// Stage 1's small defeat explosions: the same shape as any other explosion.
using SmallExplosion = Explosion;

constexpr int kBurstExplosions = 8;
constexpr int kBigDefeatExplosions = 8;
constexpr int kSmallDefeatExplosions = 6;

// Shared by the three boss draws' damage bursts and stage 1's defeat.
extern Explosion burstExplosions[kBurstExplosions];
extern SmallExplosion smallExplosions1[kSmallDefeatExplosions];
extern Explosion bigExplosions2[kBigDefeatExplosions];
extern Explosion smallExplosions2[kSmallDefeatExplosions];
extern Explosion bigExplosions3[kBigDefeatExplosions];
extern Explosion smallExplosions3[kSmallDefeatExplosions];

// The two explosion pictures: big 160 x 160 in 4 cells, small 60 x 60 in 10.
constexpr int kBigExplosionCell = 160;
constexpr int kBigExplosionCells = 4;
constexpr int kSmallExplosionCell = 60;
constexpr int kSmallExplosionCells = 10;

// One explosion step: draw the record where it stands (cell `frame` of the
// picture), advance its cell (back to 0 after cellCount - 1), then pick where
// it shows next frame: x = boss.x + rand() % rangeX + offsetX, then
// y = boss.y + rand() % rangeY + offsetY.
void StepExplosion(Explosion* e, int32_t picture, int32_t cellSize, int32_t cellCount,
                   const BossState* boss, int32_t rangeX, int32_t offsetX, int32_t rangeY,
                   int32_t offsetY);
