#include "game/PlayerShots.h"

PlayerShot playerShots1[kPlayerShots1Count];
PlayerShot playerShots2[kPlayerShots2Count];
PlayerShot playerShots3[kPlayerShots3Count];
