#include "game/EnemyShots.h"

Coin coinPool[kZakuSlots];
AimedBullet aimedShots[kZakuSlots];
AimedBullet shotStreams[kZakuSlots][kStreamLength];
Coin stageCoins1[kStageCoins];
Coin stageCoins2[kStageCoins];
Coin stageCoins3[kStageCoins];
