// The power-up item: its launch, fall and parking, a window that relaunches
// it, and the pickup turning into both power flags one frame later.
#include <gtest/gtest.h>

#include "game/Collide.h"
#include "game/Player.h"
#include "game/PowerUp.h"
#include "tests/game_core_support.h"

namespace {

// One item phase of a stage frame inside an open power-up window.
void ItemPhase() {
    DrawPowerUp();
    MovePowerUp();
    SpawnPowerUp();
}

}  // namespace

TEST(SpawnPowerUp, TakesColumnThenSpeedFromTwoDrawsInEveryLayout) {
    for (const char* layout : kLayouts) {
        SCOPED_TRACE(layout);
        StartTestGame(layout);
        SeedRandom(99u);
        const int32_t column = Random() % 320;
        const int32_t fall = Random() % 130;
        SeedRandom(99u);
        SpawnPowerUp();
        EXPECT_EQ(powerUpItem.x, static_cast<float>(LayoutOX() - 10 + column));
        EXPECT_EQ(powerUpItem.y, -60.0f);
        EXPECT_EQ(powerUpItem.speed, static_cast<float>(100 + fall));
        EXPECT_EQ(powerUpItem.active, 1);
        // A falling item is left alone and no random number is drawn.
        const uint32_t state = RandomState();
        powerUpItem.y = 100.0f;
        SpawnPowerUp();
        EXPECT_EQ(powerUpItem.y, 100.0f);
        EXPECT_EQ(RandomState(), state);
    }
}

TEST(MovePowerUp, FallsByTimeAndParksOnlyBelowTheScreen) {
    StartTestGame("game-full-600", 0.5f);
    const float h = static_cast<float>(LayoutH());
    powerUpItem = PowerUpItem{100.0f, h - 60.0f, 120.0f, 1, 0, 0};
    MovePowerUp();
    EXPECT_EQ(powerUpItem.y, h);
    EXPECT_EQ(powerUpItem.active, 1);
    MovePowerUp();
    EXPECT_EQ(powerUpItem.active, 0);
    EXPECT_EQ(powerUpItem.x, PARK_X);
    EXPECT_EQ(powerUpItem.y, PARK_Y);
}

TEST(PowerUpWindow, AnItemThatLeavesIsRelaunchedAtOnceWhileTheWindowHolds) {
    StartTestGame("game-window-480", 1.0f);
    ItemPhase();
    ASSERT_EQ(powerUpItem.active, 1);
    // Falling: the window launches nothing new.
    const float x = powerUpItem.x;
    ItemPhase();
    EXPECT_EQ(powerUpItem.x, x);
    EXPECT_GT(powerUpItem.y, -60.0f);
    // Below the screen: parked and relaunched in the same phase.
    powerUpItem.y = static_cast<float>(LayoutH()) + 1.0f;
    powerUpItem.speed = 0.0f;
    ItemPhase();
    EXPECT_EQ(powerUpItem.active, 1);
    EXPECT_EQ(powerUpItem.y, -60.0f);
}

TEST(PowerUpWindow, APickupRaisesBothFlagsOnTheNextFrameAndRelaunches) {
    StartTestGame("game-window-480", 1.0f / 60.0f);
    ItemPhase();
    CollectPowerUp();  // the collision pass at the end of the frame
    EXPECT_EQ(PlayerState.powerA, 0);
    ItemPhase();
    EXPECT_EQ(PlayerState.powerA, 1);
    EXPECT_EQ(PlayerState.powerB, 1);
    EXPECT_EQ(powerUpItem.collected, 0);
    EXPECT_EQ(powerUpItem.active, 1);
    EXPECT_EQ(powerUpItem.y, -60.0f);
    // The flags outlive a stage start and fall to a new game.
    ResetStage();
    EXPECT_EQ(PlayerState.powerA, 1);
    ResetGame();
    EXPECT_EQ(PlayerState.powerA, 0);
    EXPECT_EQ(PlayerState.powerB, 0);
}

TEST(PowerUpWindow, APickupDuringTheDeathSequenceIsLost) {
    StartTestGame("game-window-480");
    PlayerState.alive = 0;
    DrawPlayer();  // frame 1 of the sequence
    powerUpItem.active = 1;
    CollectPowerUp();
    DrawPowerUp();
    EXPECT_EQ(PlayerState.powerA, 1);
    DrawPlayer();
    EXPECT_EQ(PlayerState.powerA, 0);
    EXPECT_EQ(PlayerState.powerB, 0);
}
