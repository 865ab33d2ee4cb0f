#include "game/Weapons.h"

StreamShot volleyShots[kVolleyShotCount];
BombRecord bombs[kBombCount];
BeamPart beamParts[kBeamPartCount];
