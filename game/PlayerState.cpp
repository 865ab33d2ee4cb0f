/*
 * Defines the single PlayerStateRecord that every game module reads and writes.
 */
#include "game/PlayerState.h"

PlayerStateRecord PlayerState;
