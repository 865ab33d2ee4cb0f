#include "game/Strips.h"

BackgroundStrip stage1Strip;
BackgroundStrip stage2Strip;
BackgroundStrip stage3Strip;
BackgroundStrip foregroundStrip;
StartBaseRecord StartBase;
