#include "game/Ending.h"

Star starField[kStars];
int32_t rankingRows[kRankingRows];
EndingFlyer endingFlyersA[kEndingFlyers];
EndingFlyer endingFlyersB[kEndingFlyers];
EndingFlyerLeader endingFlyerLeader;
