// The player side's records, defined apart from the code that runs on them so
// that any layer can link against the records alone.
#include "game/Player.h"
#include "game/PlayerShots.h"
#include "game/PlayerState.h"
#include "game/PowerUp.h"
#include "game/Strips.h"
#include "game/Title.h"
#include "game/Weapons.h"

PlayerStateRecord PlayerState;

Fragment fragments[kFragmentCount];

PlayerShot playerShots1[kPlayerShots1Count];
PlayerShot playerShots2[kPlayerShots2Count];
PlayerShot playerShots3[kPlayerShots3Count];

StreamShot volleyShots[kVolleyShotCount];
BombRecord bombs[kBombCount];
BeamPart beamParts[kBeamPartCount];

PowerUpItem powerUpItem;

BackgroundStrip stage1Strip;
BackgroundStrip stage2Strip;
BackgroundStrip stage3Strip;
BackgroundStrip foregroundStrip;
StartBaseRecord StartBase;

int32_t titleCounter = 0;
