#include "game/Title.h"

int32_t titleCounter = 0;
