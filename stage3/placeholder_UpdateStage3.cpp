#include "engine/GameEntry.h"

// PLACEHOLDER until the real UpdateStage3 lands (delete this file then): does nothing.
void UpdateStage3() {}
