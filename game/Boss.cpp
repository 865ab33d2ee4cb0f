/*
 * Provides storage for the three boss records, the two pre-boss pictures and the explosion pools,
 * and steps one explosion: draw its cell, advance it, re-roll its spot near the boss.
 */
#include "game/Boss.h"

#include "engine/elDraw.h"
#include "engine/elMath.h"
#include "engine/elRandom.h"

BossState stage1Boss;
BossState stage2Boss;
BossState stage3Boss;

BossPicture approachPicture;
BossPicture flybyPicture;

Explosion burstExplosions[kBurstExplosions];
SmallExplosion smallExplosions1[kSmallDefeatExplosions];
Explosion bigExplosions2[kBigDefeatExplosions];
Explosion smallExplosions2[kSmallDefeatExplosions];
Explosion bigExplosions3[kBigDefeatExplosions];
Explosion smallExplosions3[kSmallDefeatExplosions];

void StepExplosion(Explosion* e, int32_t picture, int32_t cellSize, int32_t cellCount,
                   const BossState* boss, int32_t rangeX, int32_t offsetX, int32_t rangeY,
                   int32_t offsetY) {
    // The source is one cell of a horizontal strip: frame 2 of the 60-pixel small picture reads x
    // 120 to 180.
    elDraw::DrawObject(TruncToInt(e->x), TruncToInt(e->y), picture, e->frame * cellSize, 0,
                       (e->frame + 1) * cellSize, cellSize);
    e->frame += 1;
    // With the big picture's 4 cells, frame 3 becomes 4, which passes 3, so it wraps to 0.
    if (e->frame > cellCount - 1) e->frame = 0;
    // Left to right in float, as the sum is written: boss + draw + offset.
    const int32_t rx = Random() % rangeX;
    e->x = boss->x + static_cast<float>(rx) + static_cast<float>(offsetX);
    const int32_t ry = Random() % rangeY;
    e->y = boss->y + static_cast<float>(ry) + static_cast<float>(offsetY);
}
