// The collision and scoring pass: pickups, the player's shots against the
// small enemies and the bosses, the score counter and the volley sparks.
#pragma once

#include <cstdint>

struct Particle {
    float x, y;  // top-left
    int32_t active;
};

// The spark spawners use only the first three particles of a group.
constexpr int kSparkGroupSize = 30;
constexpr int kSparksUsed = 3;
struct SparkGroup {
    Particle particles[kSparkGroupSize];
};

// One spark pool per stage; group i belongs to volley shot i.
constexpr int kSparkGroups = 200;
extern SparkGroup shotSparks1[kSparkGroups];
extern SparkGroup shotSparks2[kSparkGroups];
extern SparkGroup shotSparks3[kSparkGroups];

constexpr int32_t kScoreCap = 999999999;

void CollideAll();
void AddScore(int32_t points);

void CollectCoin(int32_t index);
void CollectStage1Coin(int32_t index);
void CollectStage2Coin(int32_t index);
void CollectStage3Coin(int32_t index);
void CollectPowerUp();

void SpawnShotSparks1();
void SpawnShotSparks2();
void SpawnShotSparks3();
