// The Whip family on tiny members of its own: the arming, the form-signed
// heading, the turn that steps once a frame while a dt-scaled clock runs, the
// drift that moves by last frame's value, the group retire that sets the
// turning fields back without parking, and a draw that skips what retired.
#include <gtest/gtest.h>

#include <cmath>

#include "DrawFixture.h"
#include "families_world.h"
#include "patterns/FamilyRoutines.h"

namespace {

WhipSegment pool[kWhipSegments];
BossState boss;
int32_t cells = 0;

constexpr float kA0 = 0.62831855f;
constexpr float kTurn = 0.022439947f;
constexpr float kSpeeds[kWhipSegments] = {163.0f, 171.0f, 178.0f, 184.0f, 188.0f, 191.0f, 193.0f};

const Look kBody = {LookKind::Still, &cells, 0, 0, 30, 30, 1, 0, 0, 0, 0};
const Look kHead = {LookKind::Still, &cells, 60, 0, 90, 30, 1, 0, 0, 0, 0};

// form +1: the right form; -1: the left form, whose start angle is negative.
WhipDef Member(float form) {
    return {pool, &boss, form, 40.0f, 30.0f, form * kA0, kTurn, kBody, kHead};
}

void ParkPool() {
    for (WhipSegment& s : pool) s = WhipSegment{0, PARK_X, PARK_Y, 0, 0, 0, 0, 0, 0};
}

class Whip : public ::testing::Test {
protected:
    void SetUp() override {
        ResetFamilyWorld();
        ParkPool();
        boss = BossState{};
        boss.x = 100.0f;
        boss.y = 50.0f;
    }
};

TEST_F(Whip, FireLaunchesTheIdleSegmentsFromOnePointAndRewritesEverySpeed) {
    // Segment 3 still flies: it keeps its place and heading but gets its speed back.
    pool[3] = WhipSegment{0, 70.0f, 80.0f, 5.0f, 6.0f, 1.5f, 999.0f, 12.0f, 1};
    FireWhip(Member(-1.0f));
    for (int32_t k = 0; k < kWhipSegments; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(pool[k].active, 1);
        EXPECT_EQ(pool[k].speed, kSpeeds[k]);
        if (k == 3) {
            EXPECT_EQ(pool[k].x, 70.0f);
            EXPECT_EQ(pool[k].angle, 1.5f);
            EXPECT_EQ(pool[k].timer, 12.0f);
            continue;
        }
        EXPECT_EQ(pool[k].x, 140.0f);
        EXPECT_EQ(pool[k].y, 80.0f);
        EXPECT_EQ(pool[k].angle, -kA0);
        EXPECT_EQ(pool[k].timer, 0.0f);
        EXPECT_EQ(pool[k].driftX, 0.0f);
        EXPECT_EQ(pool[k].driftY, 0.0f);
    }
    // A call that finds every segment flying changes nothing.
    pool[0].speed = 1.0f;
    FireWhip(Member(-1.0f));
    EXPECT_EQ(pool[0].speed, 1.0f);
}

TEST_F(Whip, TheFirstUpdateMovesOnTheHeadingWithoutDriftThenTurns) {
    GameFlow.dt = 0.02f;
    for (float form : {1.0f, -1.0f}) {
        SCOPED_TRACE(form);
        ParkPool();
        FireWhip(Member(form));
        UpdateWhip(Member(form));
        for (int32_t k = 0; k < kWhipSegments; ++k) {
            SCOPED_TRACE(k);
            // The right form adds sin/cos x speed x dt; the left form subtracts.
            const float a = form * kA0;
            const float dy = std::sin(a) * kSpeeds[k] * 0.02f;
            const float dx = std::cos(a) * kSpeeds[k] * 0.02f;
            EXPECT_EQ(pool[k].y, form > 0 ? 80.0f + dy : 80.0f - dy);
            EXPECT_EQ(pool[k].x, form > 0 ? 140.0f + dx : 140.0f - dx);
            // Both forms set off downward, the right one to the right.
            EXPECT_GT(pool[k].y, 80.0f);
            EXPECT_EQ(pool[k].x > 140.0f, form > 0);
            EXPECT_EQ(pool[k].angle, a + form * kTurn);
            EXPECT_EQ(pool[k].timer, 20.0f * 0.02f);
            EXPECT_EQ(pool[k].driftX, static_cast<float>(16 - 7 * k));
            EXPECT_EQ(pool[k].driftY, static_cast<float>(16 - 7 * k));
        }
    }
}

TEST_F(Whip, TheFormsAreMirrorImagesFrameAfterFrame) {
    // Launched from x = 192, both whips stay within [128, 256), where the
    // float grid is the same on both sides, so the mirror is exact.
    boss.x = 152.0f;
    WhipSegment right[kWhipSegments];
    GameFlow.dt = 1.0f / 60.0f;
    FireWhip(Member(1.0f));
    for (int f = 0; f < 20; ++f) UpdateWhip(Member(1.0f));
    for (int32_t k = 0; k < kWhipSegments; ++k) right[k] = pool[k];
    ParkPool();
    FireWhip(Member(-1.0f));
    for (int f = 0; f < 20; ++f) UpdateWhip(Member(-1.0f));
    for (int32_t k = 0; k < kWhipSegments; ++k) {
        SCOPED_TRACE(k);
        ASSERT_GT(right[k].x, 192.0f);
        EXPECT_EQ(pool[k].x - 192.0f, -(right[k].x - 192.0f));
        EXPECT_EQ(pool[k].y, right[k].y);
        EXPECT_EQ(pool[k].angle, -right[k].angle);
    }
}

TEST_F(Whip, TheTurnStepsOncePerFrameWhileTheScaledClockIsAtMostSeventeen) {
    struct Case {
        float dt;
        int frames, turns;
        float timer;
    };
    const Case cases[] = {
        {0.85f, 1, 1, 18.0f},     // the first update lands on 17 exactly: it turns, then holds
        {0.25f, 6, 3, 18.0f},     // 5, 10, 15 turn; 20 does not
        {0.05f, 30, 17, 18.0f},   // 1 a frame: 17 turns
        {0.025f, 60, 34, 18.0f},  // twice the frames in the same time: twice the bend
        {0.0f, 5, 5, 0.0f},       // a standing frame still turns
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dt);
        ParkPool();
        GameFlow.dt = c.dt;
        FireWhip(Member(1.0f));
        // Keep segment 0 on screen whatever the frame time: only the turn counts here.
        pool[0].speed = 0.0f;
        for (int f = 0; f < c.frames; ++f) UpdateWhip(Member(1.0f));
        float expected = kA0;
        for (int t = 0; t < c.turns; ++t) expected += kTurn;
        EXPECT_EQ(pool[0].angle, expected);
        EXPECT_EQ(pool[0].timer, c.timer);
    }
}

TEST_F(Whip, EachDriftMovesByLastFramesValueThenStoresItsOwn) {
    GameFlow.dt = 0.5f;
    for (float form : {1.0f, -1.0f}) {
        for (int32_t k : {0, 2, 3, 6}) {
            SCOPED_TRACE(::testing::Message() << "form " << form << " segment " << k);
            ParkPool();
            FireWhip(Member(form));
            // No heading motion: only the drift moves the segment.
            for (WhipSegment& s : pool) s.speed = 0.0f;
            UpdateWhip(Member(form));
            EXPECT_EQ(pool[k].x, 140.0f);
            EXPECT_EQ(pool[k].y, 80.0f);
            UpdateWhip(Member(form));
            const float drift = static_cast<float>(16 - 7 * k);
            // Up by the drift in both forms; sideways with the form.
            EXPECT_EQ(pool[k].y, 80.0f - drift * 0.5f);
            EXPECT_EQ(pool[k].x, 140.0f + form * drift * 0.5f);
        }
    }
}

TEST_F(Whip, SegmentZeroOnTheBoxEdgeKeepsTheWhipAndBeyondRetiresAllInPlace) {
    struct Case {
        float x, y;
        bool retires;
    };
    const Case cases[] = {
        {-30.0f, 100.0f, false}, {-30.5f, 100.0f, true},  {360.0f, 100.0f, false},
        {360.5f, 100.0f, true},  {100.0f, -30.0f, false}, {100.0f, -30.5f, true},
        {100.0f, 480.0f, false}, {100.0f, 480.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
        ParkPool();
        FireWhip(Member(-1.0f));
        for (int32_t k = 0; k < kWhipSegments; ++k) {
            pool[k].x = k == 0 ? c.x : 1000.0f + k;  // the others lie off the screen
            pool[k].y = k == 0 ? c.y : 100.0f;
            pool[k].timer = 18.0f;
            pool[k].angle = 1.0f;
            pool[k].driftX = pool[k].driftY = 9.0f;
        }
        UpdateWhip(Member(-1.0f));  // dt = 0: nothing moves, the tests still run
        for (int32_t k = 0; k < kWhipSegments; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(pool[k].active, c.retires ? 0 : 1);
            EXPECT_EQ(pool[k].x, k == 0 ? c.x : 1000.0f + k);  // never parked
            if (c.retires) {
                EXPECT_EQ(pool[k].timer, 0.0f);
                EXPECT_EQ(pool[k].angle, -kA0);
                EXPECT_EQ(pool[k].driftX, 0.0f);
                EXPECT_EQ(pool[k].driftY, 0.0f);
            }
        }
    }
}

TEST_F(Whip, AfterTheResetTheFirstUpdateSetsTheTurningFieldsAndFireRelaunches) {
    for (WhipSegment& s : pool) s.angle = -0.05235988f;  // the reset's parked heading
    UpdateWhip(Member(1.0f));
    for (const WhipSegment& s : pool) EXPECT_EQ(s.angle, kA0);
    FireWhip(Member(1.0f));
    for (const WhipSegment& s : pool) EXPECT_EQ(s.x, 140.0f);
}

TEST_F(Whip, ARetiredSegmentStillStrikesTheShip) {
    FireWhip(Member(1.0f));
    pool[0].x = -100.0f;  // segment 0 out: the whole whip retires this pass
    pool[4].x = 200.0f;
    pool[4].y = 300.0f;
    PlayerState.x = 200.0f;  // segment 4 at +0, +10 from the ship: inside [0, 30] x [10, 30]
    PlayerState.y = 290.0f;
    UpdateWhip(Member(1.0f));
    EXPECT_EQ(pool[4].active, 0);
    EXPECT_EQ(PlayerState.alive, 0);
    // One pixel higher is outside the box.
    PlayerState.alive = 1;
    PlayerState.y = 291.0f;
    UpdateWhip(Member(1.0f));
    EXPECT_EQ(PlayerState.alive, 1);
}

class WhipDraw : public drawtest::DisplayTest {
protected:
    void SetUp() override {
        SetUpDisplay("game-window-480");
        ASSERT_EQ(screenResult, 1);
        ResetFamilyWorld();
        cells = LoadPicture("CELLS.BMP", 90, 30, drawtest::ColumnPicture(90, 30));
        ParkPool();
        elDraw::ClearScreen();
    }
    int32_t ColumnAt(int32_t x, int32_t y) {
        return static_cast<int32_t>(BackBuffer().At(x, y) & 0xFFFFu) - 1;
    }
};

TEST_F(WhipDraw, ActiveSegmentsShowTheBodyAndTheLastOneTheHeadRetiredOnesNothing) {
    for (int32_t k = 0; k < kWhipSegments; ++k) {
        pool[k] = WhipSegment{0, 40.0f * k + 0.9f, 100.0f, 0, 0, 0, 0, 0, k == 2 ? 0 : 1};
    }
    DrawWhip(Member(1.0f));
    EXPECT_EQ(ColumnAt(0, 100), 0);  // body cell
    EXPECT_EQ(ColumnAt(40, 100), 0);
    EXPECT_EQ(ColumnAt(80, 100), -1);  // retired: not drawn
    EXPECT_EQ(ColumnAt(200, 100), 0);
    EXPECT_EQ(ColumnAt(240, 100), 60);  // head cell
}

}  // namespace
