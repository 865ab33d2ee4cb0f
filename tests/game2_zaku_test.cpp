// The shared small enemies: spawning, the paths, the removal test and the
// explosion that frees a slot.
#include <cmath>

#include "tests/game2_fixture.h"

using ZakuTest = Game2Test;

namespace {

// Runs the explosion to its end; returns the frames it took.
int FramesUntilFreed(int slot) {
    for (int frame = 1; frame <= 100; ++frame) {
        DrawZaku(slot, 0);
        if (zakuPool[slot].active == 0) return frame;
    }
    return -1;
}

}  // namespace

TEST_F(ZakuTest, SpawnDrawsFourNumbersInOrderAndSurvivesItsFirstRemovalTest) {
    SeedRandom(77);
    const int32_t r1 = Random(), r2 = Random(), r3 = Random(), r4 = Random();
    SeedRandom(77);
    ZakuRecord& z = zakuPool[3];
    z.anim = 1;
    z.speed = 170.0f;
    SpawnZaku(3, 80, 80);
    EXPECT_EQ(z.x, static_cast<float>(LayoutOX() + r1 % 290));
    EXPECT_EQ(z.kind, r2 % 4);
    EXPECT_EQ(z.vy, static_cast<float>(70 + r3 % 70));
    EXPECT_EQ(z.vx, static_cast<float>(20 + r4 % 20));
    EXPECT_EQ(z.y, -80.0f);
    EXPECT_EQ(z.active, 1);
    EXPECT_EQ(z.anim, 1);  // kept: its next explosion is one cycle long
    EXPECT_EQ(z.speed, 170.0f);
    // Standing still, y + height is exactly 0: not above the top.
    GameFlow.dt = 0.0f;
    MoveZaku(3, 0, 80, 80);
    EXPECT_EQ(z.active, 1);
    // A spawn on an active slot draws nothing and changes nothing.
    const uint32_t state = RandomState();
    SpawnZaku(3, 80, 80);
    EXPECT_EQ(RandomState(), state);
}

TEST_F(ZakuTest, RemovalTestUsesTheMovedExtentsAndParks) {
    struct Case {
        float x, y;
        int32_t w, h;
        bool removed;
    };
    const float W = static_cast<float>(LayoutW()), H = static_cast<float>(LayoutH());
    const Case cases[] = {
        {-80.0f, 100.0f, 80, 80, false},
        {-80.5f, 100.0f, 80, 80, true},
        {W, 100.0f, 80, 80, false},
        {W + 0.5f, 100.0f, 80, 80, true},
        {100.0f, -80.0f, 80, 80, false},
        {100.0f, -80.5f, 80, 80, true},
        {100.0f, H + 80.0f, 80, 80, false},
        {100.0f, H + 80.5f, 80, 80, true},
        {100.0f, H + 400.0f, 240, 450, false},
    };
    GameFlow.dt = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << " y " << c.y);
        ZakuRecord& z = zakuPool[0];
        z.x = c.x;
        z.y = c.y;
        z.active = 1;
        z.hit = 1;
        MoveZaku(0, 0, c.w, c.h);
        EXPECT_EQ(z.active, c.removed ? 0 : 1);
        if (c.removed) {
            EXPECT_EQ(z.x, PARK_X);
            EXPECT_EQ(z.y, PARK_Y);
        }
        EXPECT_EQ(z.hit, 1);  // the explosion goes on where it was parked
    }
}

TEST_F(ZakuTest, PatternTwoSwaysByItsTimerBands) {
    struct Case {
        float timerBefore;  // the timer runs 10 units per second; dt is 0.5
        float dxExpected;
        float timerAfter;
    };
    const Case cases[] = {
        {0.0f, 10.0f, 5.0f},     // [0, 20]: right
        {15.0f, 0.0f, 20.0f},    // exactly 20: right and back, no net motion
        {20.0f, -10.0f, 25.0f},  // [20, 40]: left
        {35.5f, 0.0f, 40.5f},    // between 40 and 41: no sideways motion
        {36.0f, 0.0f, 0.0f},     // 41 wraps to 0 after the bands
    };
    GameFlow.dt = 0.5f;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "t " << c.timerBefore);
        ZakuRecord& z = zakuPool[1];
        z = ZakuRecord{};
        z.x = 100.0f;
        z.y = 100.0f;
        z.vx = 20.0f;
        z.vy = 60.0f;
        z.active = 1;
        z.pathTimer = c.timerBefore;
        MoveZaku(1, 2, 80, 80);
        EXPECT_FLOAT_EQ(z.x - 100.0f, c.dxExpected);
        EXPECT_FLOAT_EQ(z.y, 130.0f);
        EXPECT_FLOAT_EQ(z.pathTimer, c.timerAfter);
    }
}

TEST_F(ZakuTest, BandedPatternsMoveFirstThenTakeTheBandsVelocity) {
    struct Case {
        int32_t pattern;
        float timerBefore, dt;
        float vx0, vy0;
        float dxExpected, dyExpected;
        float vxAfter, vyAfter, timerAfter;
    };
    const Case cases[] = {
        // table A: fall fixed at 120 px/s, vx from the band; 4 mirrors 3
        {3, 0.0f, 0.5f, 8.0f, 999.0f, 4.0f, 60.0f, 10.0f, 999.0f, 5.0f},
        {4, 0.0f, 0.5f, 8.0f, 999.0f, -4.0f, 60.0f, 10.0f, 999.0f, 5.0f},
        {3, 16.0f, 0.5f, 8.0f, 0.0f, 4.0f, 60.0f, 15.0f, 0.0f, 21.0f},
        {3, 15.5f, 0.5f, 8.0f, 0.0f, 4.0f, 60.0f, 8.0f, 0.0f, 20.5f},       // 20 < t < 21: kept
        {3, 376.0f, 0.5f, 180.0f, 0.0f, 90.0f, 60.0f, 180.0f, 0.0f, 0.0f},  // 381 wraps
        // table B at 40 units per second
        {5, 0.0f, 0.25f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 220.0f, 10.0f},
        {6, 1.0f, 0.25f, 40.0f, 220.0f, -10.0f, 55.0f, 40.0f, 220.0f, 11.0f},
        {5, 81.0f, 0.25f, 0.0f, 0.0f, 0.0f, 0.0f, 90.0f, 0.0f, 91.0f},
        // table C at 80 units per second, including the climbing bands
        {7, 0.0f, 0.125f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 320.0f, 10.0f},
        {8, 91.0f, 0.125f, 8.0f, 16.0f, -1.0f, 2.0f, 0.0f, -90.0f, 101.0f},
        {7, 141.0f, 0.125f, 0.0f, 0.0f, 0.0f, 0.0f, -240.0f, -220.0f, 151.0f},
        {7, 251.0f, 0.125f, -240.0f, -220.0f, -30.0f, -27.5f, -240.0f, -220.0f,
         0.0f},  // 261: kept, wraps
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pattern " << c.pattern << " t " << c.timerBefore);
        GameFlow.dt = c.dt;
        ZakuRecord& z = zakuPool[2];
        z = ZakuRecord{};
        z.x = 200.0f;
        z.y = 200.0f;
        z.vx = c.vx0;
        z.vy = c.vy0;
        z.pathTimer = c.timerBefore;
        z.active = 1;
        MoveZaku(2, c.pattern, 80, 80);
        EXPECT_FLOAT_EQ(z.x - 200.0f, c.dxExpected);
        EXPECT_FLOAT_EQ(z.y - 200.0f, c.dyExpected);
        EXPECT_FLOAT_EQ(z.vx, c.vxAfter);
        EXPECT_FLOAT_EQ(z.vy, c.vyAfter);
        EXPECT_FLOAT_EQ(z.pathTimer, c.timerAfter);
    }
}

TEST_F(ZakuTest, PatternOneSteersTowardTheShip) {
    struct Case {
        float shipX;
        float vxAfter;
    };
    const Case cases[] = {{100.0f, -50.0f}, {300.0f, 50.0f}, {203.0f, 30.0f}};
    GameFlow.dt = 0.1f;
    for (const Case& c : cases) {
        ZakuRecord& z = zakuPool[0];
        z = ZakuRecord{};
        z.x = 200.0f;
        z.y = 100.0f;
        z.vx = 30.0f;
        z.active = 1;
        PlayerState.x = c.shipX;
        MoveZaku(0, 1, 80, 80);  // moves to x 203 first
        EXPECT_FLOAT_EQ(z.vx, c.vxAfter);
    }
}

TEST_F(ZakuTest, CirclingPatternsStartAtTheHeldSpeedAndTurnADegreeACall) {
    GameFlow.dt = 0.5f;
    ZakuRecord& z = zakuPool[9];
    SpawnZaku(9, 80, 80);
    z.y = 100.0f;
    const float x0 = z.x;
    MoveZaku(9, 9, 80, 80);  // a never-used slot holds speed 0: no motion
    EXPECT_EQ(z.x, x0);
    EXPECT_EQ(z.y, 100.0f);
    EXPECT_EQ(z.speed, 170.0f);
    EXPECT_FLOAT_EQ(z.angle, 0.017453292f);
    MoveZaku(9, 9, 80, 80);
    EXPECT_NEAR(z.x, x0 - std::cos(0.017453292) * 85.0, 1e-3);
    EXPECT_NEAR(z.y, 100.0 + std::sin(0.017453292) * 85.0, 1e-3);
    // The heading wraps to one degree at a full turn, the mirror at minus one.
    z.angle = 6.28f;
    MoveZaku(9, 9, 80, 80);
    EXPECT_FLOAT_EQ(z.angle, 0.017453292f);
    z.angle = -6.28f;
    MoveZaku(9, 10, 80, 80);
    EXPECT_FLOAT_EQ(z.angle, -0.017453292f);
}

TEST_F(ZakuTest, ExplosionLastsTwoCyclesOrOneAfterAnInterruptedOne) {
    struct Case {
        int32_t animBefore;
        int frames;
    };
    const Case cases[] = {{0, 20}, {1, 10}};
    for (const Case& c : cases) {
        SetUp();
        ZakuRecord& z = zakuPool[6];
        z.x = 150.0f;
        z.y = 120.0f;
        z.vx = 25.0f;
        z.vy = 90.0f;
        z.active = 1;
        z.anim = c.animBefore;
        HitZaku(6);
        DrawZaku(6, 0);
        EXPECT_EQ(z.vx, 0.0f);
        EXPECT_EQ(z.vy, 0.0f);
        // The coin drops on the first explosion frame, from the enemy + 20.
        EXPECT_EQ(coinPool[6].active, 1);
        EXPECT_EQ(coinPool[6].x, 170.0f);
        EXPECT_EQ(coinPool[6].y, 140.0f);
        EXPECT_EQ(FramesUntilFreed(6) + 1, c.frames);
        EXPECT_EQ(z.x, PARK_X);
        EXPECT_EQ(z.y, PARK_Y);
        EXPECT_EQ(z.hit, 0);
        EXPECT_EQ(z.anim, 0);
        EXPECT_EQ(z.explFrame, 0);
    }
}

TEST_F(ZakuTest, HitOnAnExplodingSlotChangesNothing) {
    ZakuRecord& z = zakuPool[2];
    z.x = 150.0f;
    z.y = 120.0f;
    z.active = 1;
    HitZaku(2);
    for (int i = 0; i < 5; ++i) DrawZaku(2, 0);
    const ZakuRecord before = z;
    HitZaku(2);
    EXPECT_EQ(std::memcmp(&before, &z, sizeof z), 0);
    EXPECT_EQ(FramesUntilFreed(2), 15);
}

TEST_F(ZakuTest, AnimatedLooksAdvanceTheirFlameAndStillLooksDoNot) {
    struct Case {
        int32_t look;
        bool flames;
    };
    const Case cases[] = {{0, false}, {1, true}, {2, true},  {5, false},
                          {6, false}, {9, true}, {10, true}, {11, false}};
    for (const Case& c : cases) {
        ZakuRecord& z = zakuPool[0];
        z.x = 100.0f;
        z.y = 100.0f;
        z.hit = 0;
        z.frame2 = 19;
        DrawZaku(0, c.look);
        EXPECT_EQ(z.frame2, c.flames ? 0 : 19) << "look " << c.look;
    }
}
