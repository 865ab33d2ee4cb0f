#include "game/PowerUp.h"

PowerUpItem powerUpItem;
