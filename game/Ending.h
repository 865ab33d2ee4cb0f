// The ending screen: a short playable flight under a star field, then the
// ranking, the credit lines and two pictures, then back to the title.
#pragma once

#include <cstdint>

struct Star {
    int32_t frame;  // sliver cell 0..6
    float x, y;
    float dx;     // sideways speed, cleared after every move
    float speed;  // fall speed, px/s
};

constexpr int kStars = 100;
extern Star starField[kStars];

constexpr int kRankingRows = 7;
extern int32_t rankingRows[kRankingRows];

// The lines the ending prints under the ranking, top to bottom.
constexpr int kCreditLineCount = 7;
extern const char* const kCreditLines[kCreditLineCount];

// The ending's two flyer pools. Nothing arms them; the stage reset parks the
// first 20 of each and the leader of the second.
struct EndingFlyer {
    float x, y;
    float angle;
    float speed;
    int32_t active;
};
struct EndingFlyerLeader {
    int32_t x, y;
};
constexpr int kEndingFlyers = 30;
extern EndingFlyer endingFlyersA[kEndingFlyers];
extern EndingFlyer endingFlyersB[kEndingFlyers];
extern EndingFlyerLeader endingFlyerLeader;

void DrawRanking();
void DrawStarField(int32_t range, int32_t base);
void MoveEndingFlyersA();
void MoveEndingFlyersB();
