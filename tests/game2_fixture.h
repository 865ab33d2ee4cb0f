// A clean world for the game-core tests: a 640 x 480 layout with the
// playfield offset in, 60 frames a second, every pool of the core cleared,
// scoring on and the ship parked far from everything.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "config/BuildConfig.h"
#include "engine/elRandom.h"
#include "engine/elSystem.h"
#include "game/Boss.h"
#include "game/Collide.h"
#include "game/Ending.h"
#include "game/EnemyShots.h"
#include "game/Hud.h"
#include "game/Layout.h"
#include "game/PlayerShots.h"
#include "game/PlayerState.h"
#include "game/PowerUp.h"
#include "game/StageReset.h"
#include "game/Weapons.h"
#include "game/Zaku.h"

// Zeroes every byte of the object; since sizeof covers the whole object, one call clears a single
// record or a whole array.
template <typename T>
void ClearRecords(T& pool) {
    std::memset(static_cast<void*>(&pool), 0, sizeof pool);
}

class Game2Test : public ::testing::Test {
protected:
    void SetUp() override {
        // Selects the 640 x 480 layout that gives LayoutW, LayoutH and the playfield offset.
        activeConfig = FindBuildConfig("game-full-480");
        GameFlow.dt = 1.0f / 60.0f;
        GameFlow.state = kStateStage1;
        GameFlow.stateChanged = 0;
        ClearRecords(InputState);
        ClearRecords(PlayerState);
        ClearRecords(zakuPool);
        ClearRecords(coinPool);
        ClearRecords(aimedShots);
        ClearRecords(shotStreams);
        ClearRecords(stageCoins1);
        ClearRecords(stageCoins2);
        ClearRecords(stageCoins3);
        ClearRecords(shotSparks1);
        ClearRecords(shotSparks2);
        ClearRecords(shotSparks3);
        ClearRecords(playerShots1);
        ClearRecords(playerShots2);
        ClearRecords(playerShots3);
        ClearRecords(volleyShots);
        ClearRecords(powerUpItem);
        // Parking comes after the clearing, because a cleared record sits at 0,0 rather than at
        // the park spot.
        for (ZakuRecord& z : zakuPool) Park(z);
        for (Coin& c : coinPool) Park(c);
        for (Coin& c : stageCoins1) Park(c);
        for (Coin& c : stageCoins2) Park(c);
        for (Coin& c : stageCoins3) Park(c);
        for (AimedBullet& b : aimedShots) Park(b);
        for (auto& stream : shotStreams)
            for (AimedBullet& b : stream) Park(b);
        Park(powerUpItem);
        ParkBoss(&stage1Boss, kBoss1StartHp);
        ParkBoss(&stage2Boss, kBoss2StartHp);
        ParkBoss(&stage3Boss, kBoss3StartHp);
        // 2000,2000 keeps the ship away from every shot, coin and enemy, so nothing hits it unless
        // a case moves it.
        PlayerState.x = 2000.0f;
        PlayerState.y = 2000.0f;
        PlayerState.alive = 1;
        PlayerState.lives = 1;
        PlayerState.highScore = 500;
        PlayerState.scoreModeA = 1;
        PlayerState.zakuStyle = 1;
        // Seed 1 gives cases that draw random numbers a known sequence.
        SeedRandom(1);
    }

    // Moves a record to PARK_X, PARK_Y; any type with x and y fields works.
    template <typename R>
    static void Park(R& r) {
        r.x = PARK_X;
        r.y = PARK_Y;
    }
};
