#include "engine/GameEntry.h"

// PLACEHOLDER until the real UpdateStage2 lands (delete this file then): does nothing.
void UpdateStage2() {}
