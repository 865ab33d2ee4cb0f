// Coins, aimed shots and shot streams, and the group retirement they share
// with the stage families' line volleys.
#include "game/BulletRules.h"
#include "tests/game2_fixture.h"

using ShotsTest = Game2Test;

TEST_F(ShotsTest, GroupRetireLooksAtTheLeadWithStrictEdges) {
    const float W = static_cast<float>(LayoutW()), H = static_cast<float>(LayoutH());
    struct Case {
        float x, y;
        int32_t clear;
        int32_t retire;
    };
    // The left and top edges use the 30 margin and the right and bottom edges none: -30 and W
    // stay, -30.5 and W + 0.5 retire, and clearBullets retires even at 100,100.
    const Case cases[] = {
        {-30.0f, 100.0f, 0, 0},   {-30.5f, 100.0f, 0, 1},   {W, 100.0f, 0, 0},
        {W + 0.5f, 100.0f, 0, 1}, {100.0f, -30.0f, 0, 0},   {100.0f, -30.5f, 0, 1},
        {100.0f, H, 0, 0},        {100.0f, H + 0.5f, 0, 1}, {100.0f, 100.0f, 1, 1},
    };
    for (const Case& c : cases) {
        PlayerState.clearBullets = c.clear;
        EXPECT_EQ(GroupRetire(c.x, c.y, 30.0f), c.retire) << c.x << ", " << c.y;
    }
}

TEST_F(ShotsTest, AimedShotLeavesFromTheEnemyTowardTheShip) {
    ZakuRecord& z = zakuPool[4];
    z.x = 200.0f;
    // The shot leaves from the enemy plus 25,50, i.e. 225,150, and aims at the ship plus 15,15,
    // i.e. 240,200, which gives the offset 15,50 passed to AimAngle.
    z.y = 100.0f;
    PlayerState.x = 225.0f;
    PlayerState.y = 185.0f;
    SeedRandom(5);
    // Drawn ahead from seed 5 to predict the speed draw, 130 + r % 50.
    const int32_t r = Random();
    SeedRandom(5);
    FireAimedShot(4);
    const AimedBullet& b = aimedShots[4];
    EXPECT_EQ(b.active, 1);
    EXPECT_EQ(b.x, 225.0f);
    EXPECT_EQ(b.y, 150.0f);
    EXPECT_EQ(b.speed, static_cast<float>(130 + r % 50));
    EXPECT_FLOAT_EQ(b.angle, AimAngle(15.0f, 50.0f));
    // Firing again while it flies changes nothing.
    z.x = 0.0f;
    FireAimedShot(4);
    EXPECT_EQ(b.x, 225.0f);
}

TEST_F(ShotsTest, AimedShotFiredAboveTheScreenIsRetiredAndFiredAgainFromTheEnemy) {
    ZakuRecord& z = zakuPool[0];
    z.x = 200.0f;
    z.y = -120.0f;  // shot starts at y -70: more than 30 above the top
    PlayerState.x = 200.0f;
    PlayerState.y = 400.0f;
    FireAimedShot(0);
    // The shot starts at y -70, beyond the -30 margin, so its first move retires and parks it.
    MoveAimedShot(0);
    EXPECT_EQ(aimedShots[0].active, 0);
    EXPECT_EQ(aimedShots[0].x, PARK_X);
    EXPECT_EQ(aimedShots[0].y, PARK_Y);
    z.y = 0.0f;
    FireAimedShot(0);
    // From an enemy at y 0 the shot starts at 50, inside the edges, so it stays active.
    EXPECT_EQ(aimedShots[0].y, 50.0f);
    MoveAimedShot(0);
    EXPECT_EQ(aimedShots[0].active, 1);
}

TEST_F(ShotsTest, AimedShotHitsTheShipAndFliesOn) {
    AimedBullet& b = aimedShots[1];
    b.active = 1;
    b.x = 300.0f;
    b.y = 300.0f;
    b.speed = 0.0f;
    PlayerState.x = 280.0f;  // ex = 20, ey = 20: inside [10, 30] x [20, 30]
    PlayerState.y = 280.0f;
    MoveAimedShot(1);
    EXPECT_EQ(PlayerState.alive, 0);
    // A hit kills the ship but does not retire the shot.
    EXPECT_EQ(b.active, 1);
}

TEST_F(ShotsTest, StreamRetiresAsAGroupInPlaceAndRefiresWhole) {
    ZakuRecord& z = zakuPool[2];
    z.x = 300.0f;
    z.y = 200.0f;
    PlayerState.x = 310.0f;  // aim point (325, 1015): straight down
    PlayerState.y = 1000.0f;
    // Every record starts at the enemy plus 25,25, i.e. 325,225, and record i moves at 260 + 20i,
    // so record 0 is the slowest.
    FireShotStream(2);
    AimedBullet* s = shotStreams[2];
    EXPECT_EQ(CountActiveEnemyShots(), kStreamLength);
    for (int i = 0; i < kStreamLength; ++i) {
        EXPECT_EQ(s[i].active, 1);
        EXPECT_EQ(s[i].speed, 260.0f + 20.0f * i);
        EXPECT_EQ(s[i].x, 325.0f);
        EXPECT_EQ(s[i].y, 225.0f);
    }
    // Run until the slowest record passes the bottom edge.
    int frames = 0;
    while (s[0].active != 0 && frames < 600) {
        MoveShotStream(2);
        ++frames;
        if (s[0].active != 0) {
            // While the slow lead record is on screen, every record stays active, even the faster
            // ones already past the bottom.
            for (int i = 0; i < kStreamLength; ++i) ASSERT_EQ(s[i].active, 1);
        }
    }
    ASSERT_LT(frames, 600);
    EXPECT_EQ(CountActiveEnemyShots(), 0);
    const float H = static_cast<float>(LayoutH());
    EXPECT_GT(s[0].y, H);
    for (int i = 0; i < kStreamLength; ++i) {
        EXPECT_EQ(s[i].active, 0);
        // Retirement leaves each record where it is instead of parking it, so the faster ones sit
        // further down than the lead.
        EXPECT_GE(s[i].y, s[0].y);  // left where they were, further down the line
        EXPECT_NE(s[i].y, PARK_Y);
    }
    z.x = 100.0f;
    z.y = 50.0f;
    // A new stream refires every record together from the enemy's new place, 100 + 25 by 50 + 25.
    FireShotStream(2);
    for (int i = 0; i < kStreamLength; ++i) {
        EXPECT_EQ(s[i].active, 1);
        EXPECT_EQ(s[i].x, 125.0f);
        EXPECT_EQ(s[i].y, 75.0f);
    }
}

TEST_F(ShotsTest, StreamHitsWithItsOwnBoxEvenWhenRetired) {
    AimedBullet& b = shotStreams[0][3];
    b.x = 500.0f;
    b.y = 300.0f;
    b.active = 0;
    shotStreams[0][0].x = 100.0f;  // lead on screen
    shotStreams[0][0].y = 100.0f;
    PlayerState.x = 490.0f;  // ex = 10, ey = 10: inside [10, 30] x [10, 30]
    PlayerState.y = 290.0f;
    MoveShotStream(0);
    // The retired record's own box still hits the ship while the lead keeps the group on screen.
    EXPECT_EQ(PlayerState.alive, 0);
}

TEST_F(ShotsTest, CoinDropsOnceFallsAndLeavesTheBottom) {
    ZakuRecord& z = zakuPool[7];
    z.x = 100.0f;
    z.y = 300.0f;
    DropCoin(7);
    Coin& c = coinPool[7];
    EXPECT_EQ(c.active, 1);
    // The drop speed falls in [110, 270).
    EXPECT_GE(c.speed, 110.0f);
    EXPECT_LT(c.speed, 270.0f);
    z.y = 0.0f;
    DropCoin(7);  // active: left alone
    // The coin started at the enemy's y plus 20, i.e. 320, and the second drop left it there
    // because it was still active.
    EXPECT_EQ(c.y, 320.0f);
    c.speed = 120.0f;
    GameFlow.dt = 0.5f;
    MoveCoin(7);
    // 320 plus 120 * 0.5 gives 380.
    EXPECT_EQ(c.y, 380.0f);
    c.y = static_cast<float>(LayoutH());
    c.speed = 0.0f;
    MoveCoin(7);
    EXPECT_EQ(c.active, 1);  // at H exactly it stays
    c.speed = 1.0f;
    MoveCoin(7);
    // One unit past H, the coin retires and is parked.
    EXPECT_EQ(c.active, 0);
    EXPECT_EQ(c.x, PARK_X);
    EXPECT_EQ(c.y, PARK_Y);
}

TEST_F(ShotsTest, CoinLeavingTheBottomWhileFlashingFinishesItsFlashParked) {
    Coin& c = coinPool[3];
    c.x = 200.0f;
    c.y = static_cast<float>(LayoutH()) - 1.0f;
    c.speed = 200.0f;
    c.active = 1;
    c.collected = 1;
    DrawCoin(3);
    DrawCoin(3);
    EXPECT_EQ(c.flashFrame, 2);
    // At the fixture's 1/60 s step, 200 speed moves the coin about 3.3 down, past H, so it retires
    // and parks while collected stays 1.
    MoveCoin(3);
    EXPECT_EQ(c.active, 0);
    EXPECT_EQ(c.collected, 1);
    EXPECT_EQ(c.y, PARK_Y);
    // The flash keeps going from the parked spot up to the twentieth draw, which clears collected,
    // the cycle and the frame.
    for (int frame = 3; frame < 20; ++frame) {
        DrawCoin(3);
        ASSERT_EQ(c.collected, 1) << frame;
    }
    DrawCoin(3);
    EXPECT_EQ(c.collected, 0);
    EXPECT_EQ(c.flashCycle, 0);
    EXPECT_EQ(c.flashFrame, 0);
}

TEST_F(ShotsTest, DropClearsTheFlashFrameButNotTheFlashCycle) {
    Coin& c = coinPool[1];
    c.flashCycle = 1;
    c.flashFrame = 6;
    c.collected = 1;
    // A new drop clears collected and the flash frame but leaves the flash cycle as it was.
    DropCoin(1);
    EXPECT_EQ(c.collected, 0);
    EXPECT_EQ(c.flashFrame, 0);
    EXPECT_EQ(c.flashCycle, 1);
}
