// The volley, the bomb fan and the beam: schedules, the step-band paths,
// bomb headings, retire edges and hits, and the beam's strikes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/elMath.h"
#include "game/Boss.h"
#include "game/PlayerShots.h"
#include "game/Weapons.h"
#include "game/Zaku.h"
#include "tests/game_core_support.h"

namespace {

std::vector<int> ArmedVolleyShots() {
    // The result lists indices in ascending order, which is what the EXPECT_EQ comparisons rely
    // on.
    std::vector<int> armed;
    for (int i = 0; i < kVolleyShotCount; ++i) {
        if (volleyShots[i].active) armed.push_back(i);
    }
    return armed;
}

// A small enemy standing still at (x, y) that the weapons may hit.
void PlaceEnemy(int slot, float x, float y) {
    // Only position and the two flags are set. Every other enemy field keeps whatever
    // StartTestGame left.
    ZakuRecord& z = zakuPool[slot];
    z.x = x;
    z.y = y;
    z.immune = 0;
    z.hit = 0;
}

}  // namespace

TEST(FireVolley, FiresEveryThirdCallWithThePowerUpPairOnlyWhenPowered) {
    for (int power : {0, 1}) {
        StartTestGame("game-window-480");
        PlayerState.powerA = PlayerState.powerB = power;
        PlayerState.x = 100.9f;
        PlayerState.y = 300.2f;
        FireVolley();
        FireVolley();
        EXPECT_TRUE(ArmedVolleyShots().empty());
        FireVolley();
        const std::vector<int> expected =
            power ? std::vector<int>{1, 51, 101, 151} : std::vector<int>{101, 151};
        EXPECT_EQ(ArmedVolleyShots(), expected);
        EXPECT_EQ(volleyShots[101].x, 112);
        EXPECT_EQ(volleyShots[151].x, 128);
        EXPECT_EQ(volleyShots[151].y, 310);
    }
}

TEST(FireVolley, WrapsAfterFortyNineStepsAndClearsTheModeFlags) {
    StartTestGame("game-window-480");
    PlayerState.volleyActive = PlayerState.clearBullets = 1;
    // 147 calls are 49 volleys of 3 calls each. The step then wraps to 0, and the wrap clears both
    // mode flags.
    for (int call = 0; call < 147; ++call) FireVolley();
    EXPECT_EQ(PlayerState.volleyStep, 0);
    EXPECT_EQ(PlayerState.volleyActive, 0);
    EXPECT_EQ(PlayerState.clearBullets, 0);
    // Without power each volley arms one record from 101 upward and one from 151 upward.
    EXPECT_EQ(ArmedVolleyShots().size(), 98u);  // records 101..149 and 151..199
    EXPECT_EQ(volleyShots[100].active, 0);
    EXPECT_EQ(volleyShots[149].active, 1);
}

TEST(StepBands, MoveOnlyInsideAClosedBand) {
    struct Case {
        int index;    // quarter = index / 50
        float timer;  // after the advance (dt 0 leaves it where it is)
        int32_t dx, dy;
    };
    const Case cases[] = {
        {1, 0.0f, -6, 0},     {1, 3.0f, -6, 0},    {1, 3.5f, 0, 0},      {1, 4.0f, -6, -3},
        {51, 3.0f, 6, 0},     {51, 9.5f, 0, 0},    {51, 10.0f, 3, -6},   {101, 21.5f, 0, 0},
        {1, 22.0f, 3, -6},    {101, 22.0f, 3, -6}, {151, 22.0f, -3, -6}, {1, 200.0f, 5, -6},
        {51, 200.0f, -5, -6}, {1, 200.5f, 0, 0},   {101, 250.0f, 3, -6}, {151, 250.5f, 0, 0},
    };
    // With dt 0 the timer stays at the value set, so each case tests one band boundary directly.
    StartTestGame("game-window-480", 0.0f);
    for (const Case& c : cases) {
        // Each case rewrites the record, so cases do not carry a timer or position into one
        // another.
        volleyShots[c.index] = StreamShot{100, 200, c.timer, 1};
        EXPECT_EQ(MoveVolleyShot(c.index), 0);
        EXPECT_EQ(volleyShots[c.index].x - 100, c.dx) << c.index << " at " << c.timer;
        EXPECT_EQ(volleyShots[c.index].y - 200, c.dy) << c.index << " at " << c.timer;
    }
}

TEST(StepBands, TheTimerAdvancesByTimeBeforeTheBandsAreTested) {
    StartTestGame("game-window-480", 0.05f);  // 20 x 0.05 = 1 unit a frame
    volleyShots[1] = StreamShot{100, 200, 2.5f, 1};
    MoveVolleyShot(1);  // 3.5: between bands
    EXPECT_EQ(volleyShots[1].x, 100);
    MoveVolleyShot(1);  // 4.5
    EXPECT_EQ(volleyShots[1].x, 94);
    EXPECT_EQ(volleyShots[1].y, 197);
}

TEST(StepBands, AVolleyShotIsRetiredOnlyAboveMinusSixty) {
    StartTestGame("game-window-480", 0.0f);
    // Each step moves this record up 6, so -54 becomes -60 and the record still flies. The next
    // step reaches -66 and retires it.
    volleyShots[120] = StreamShot{100, -54, 14.0f, 1};
    EXPECT_EQ(MoveVolleyShot(120), 0);
    EXPECT_EQ(volleyShots[120].y, -60);
    EXPECT_EQ(MoveVolleyShot(120), 1);
    EXPECT_EQ(volleyShots[120].active, 0);
    EXPECT_EQ(volleyShots[120].x, 5000);
    // Retiring also parks the record at x 5000 and resets its timer.
    EXPECT_EQ(volleyShots[120].timer, 0.0f);
}

TEST(FireBombFan, FifteenGroupsInFortyEightCalls) {
    StartTestGame("game-window-480");
    std::vector<std::pair<int, int>> fired;  // (call, group)
    for (int call = 1; call <= 48; ++call) {
        FireBombFan();
        // Bombs form 8 groups of 5. A group counts as fired only when all 5 of its bombs are armed
        // on that call.
        for (int g = 0; g < 8; ++g) {
            int armed = 0;
            for (int i = 5 * g; i < 5 * g + 5; ++i) armed += bombs[i].active;
            if (armed == 5) fired.emplace_back(call, g);
            for (int i = 5 * g; i < 5 * g + 5; ++i) bombs[i].active = 0;
        }
    }
    std::vector<std::pair<int, int>> expected;
    // Groups 1..7 fire on calls 3, 6, ..., 21. Group 0 fires on call 24, and then groups 1..7
    // repeat on calls 27..45, making 15 groups.
    for (int g = 1; g < 8; ++g) expected.emplace_back(3 * g, g);
    expected.emplace_back(24, 0);
    for (int g = 1; g < 8; ++g) expected.emplace_back(3 * g + 24, g);
    EXPECT_EQ(fired, expected);
    // After 48 calls the step counter is back at 0.
    EXPECT_EQ(PlayerState.bombStep, 0);
}

TEST(SpawnBomb, HeadingsAreTwoHundredPlusTenDegreesPerBomb) {
    StartTestGame("game-window-480");
    const double pi = 3.14159265358979323846;
    for (int i = 0; i < 40; ++i) {
        SpawnBomb(i);
        const double expected = (200.0 + 10.0 * i) * pi / 180.0;
        // The tolerance of 2e-5 allows for the angle being stored with less than double precision.
        EXPECT_NEAR(bombs[i].angle, expected, 2e-5) << i;
        EXPECT_EQ(bombs[i].speed, -30);
        // The spawn point is 10 left of the truncated ship x.
        EXPECT_EQ(bombs[i].x, TruncToInt(PlayerState.x) - 10);
    }
}

TEST(MoveBombs, StepsAgainstTheHeadingInWholePixels) {
    struct Case {
        int index;
        int32_t dx, dy;
    };
    // All bombs start at (390, 290). Bomb 0 heads 200 degrees, so -30 cos 200 is about 28.2 and
    // -30 sin 200 is about 10.3, truncated to 28 and 10. Bombs 7, 16, 25 and 34 head 270, 360, 450
    // and 540 degrees.
    const Case cases[] = {{0, 28, 10}, {7, 0, 30}, {16, -30, 0}, {25, 0, -30}, {34, 30, 0}};
    for (const Case& c : cases) {
        StartTestGame("game-full-600");
        PlayerState.x = 400.0f;
        PlayerState.y = 300.0f;
        SpawnBomb(c.index);
        MoveBombs();
        EXPECT_EQ(bombs[c.index].x - 390, c.dx) << c.index;
        EXPECT_EQ(bombs[c.index].y - 290, c.dy) << c.index;
    }
}

TEST(MoveBombs, ABombOnTheRetireEdgeStillFlies) {
    struct Case {
        int index;  // picks the direction
        int32_t x, y;
        int flying;
    };
    StartTestGame("game-full-600");
    const int32_t w = LayoutW();
    const int32_t h = LayoutH();
    // Positions are set before the move. A bomb flying right still flies from w - 30 and retires
    // from w - 29, one flying left from -50 and -51, and the same pattern holds vertically with h
    // - 30 and -50.
    const Case cases[] = {
        {34, w - 30, 100, 1}, {34, w - 29, 100, 0}, {16, -50, 100, 1}, {16, -51, 100, 0},
        {7, 400, h - 30, 1},  {7, 400, h - 29, 0},  {25, 400, -50, 1}, {25, 400, -51, 0},
    };
    for (const Case& c : cases) {
        SpawnBomb(c.index);
        bombs[c.index].x = c.x;
        bombs[c.index].y = c.y;
        MoveBombs();
        EXPECT_EQ(bombs[c.index].active, c.flying) << c.index << " " << c.x << "," << c.y;
        if (!c.flying) {
            // A bomb retired at an edge is parked at x -500.
            EXPECT_EQ(bombs[c.index].x, -500);
        }
        bombs[c.index].active = 0;
    }
}

TEST(MoveBombs, ABossHitScoresOnceWhileASmallEnemyIsHitOnEveryFrame) {
    StartTestGame("game-full-600", 0.5f);
    PlayerState.x = 400.0f;
    PlayerState.y = 500.0f;
    stage2Boss.x = 300.0f;
    stage2Boss.y = 100.0f;
    // A boss hit adds 250 to the score and takes 50 from hp, and the bomb is spent.
    stage2Boss.hp = 1000.0f;
    SpawnBomb(25);  // straight up from (390, 490)
    bombs[25].y = 330;
    MoveBombs();  // y 300: inside 110..300
    EXPECT_EQ(PlayerState.score, 250);
    EXPECT_FLOAT_EQ(stage2Boss.hp, 950.0f);
    EXPECT_EQ(bombs[25].active, 0);
    // A bomb spent on a hit is parked at x 5000, unlike one that leaves at an edge.
    EXPECT_EQ(bombs[25].x, 5000);

    StartTestGame("game-full-600");
    stage1Boss.x = 0.0f;
    stage1Boss.y = -1.0f;  // above the top: untouchable
    PlaceEnemy(3, 300.0f, 200.0f);
    SpawnBomb(34);  // straight right, 30 px a frame
    bombs[34].x = 230;
    bombs[34].y = 200;
    int hits = 0;
    for (int frame = 0; frame < 6; ++frame) {
        // The hit flag is cleared each frame, so its sum counts the frames with a hit.
        zakuPool[3].hit = 0;
        MoveBombs();
        hits += zakuPool[3].hit;
    }
    EXPECT_EQ(hits, 4);  // x 260, 290, 320, 350 lie within 260..350
    // Four hits bring the score to 400, which is 100 per hit.
    EXPECT_EQ(PlayerState.score, 400);
}

TEST(UpdateBeam, StrikesOnlyOnceArmedAndThenSixteenTimesPerStrikeFrame) {
    StartTestGame("game-window-600");
    PlayerState.powerA = PlayerState.powerB = 1;
    const int32_t X = TruncToInt(PlayerState.x);
    const int32_t Y = TruncToInt(PlayerState.y);
    // The enemy stands at the beam's left strike point.
    PlaceEnemy(0, static_cast<float>(X + 30), static_cast<float>(Y - 166));  // left strike point
    // Before arming, 81 frames neither score nor move the beam frame.
    for (int frame = 1; frame <= 81; ++frame) UpdateBeam();
    EXPECT_EQ(PlayerState.score, 0);
    EXPECT_EQ(PlayerState.beamFrame, 0);

    // The fourth call fires the forward gun, and with power that also arms the beam.
    for (int call = 0; call < 4; ++call) FireForwardShots();  // arms the beam
    std::vector<std::pair<int, int32_t>> scored;
    int32_t last = PlayerState.score;
    for (int frame = 1; frame <= 81; ++frame) {
        UpdateBeam();
        if (PlayerState.score != last) scored.emplace_back(frame, PlayerState.score - last);
        last = PlayerState.score;
    }
    const std::vector<std::pair<int, int32_t>> expected{
        {15, 8000}, {16, 8000}, {55, 8000}, {56, 8000}};
    EXPECT_EQ(scored, expected);
    // Beam part 0 sits 90 left of the ship and part 16 sits 30 right of it.
    EXPECT_EQ(beamParts[0].x, X - 90);
    EXPECT_EQ(beamParts[16].x, X + 30);
}

TEST(UpdateBeam, StandsStillWithoutPowerOrOutsidePlay) {
    for (int32_t mode : {0, 1}) {
        StartTestGame("game-window-480");
        PlayerState.playMode = mode;
        // Mode 0 keeps the power-up, while mode 1 drops it, so each case removes exactly one of
        // the two conditions for the beam to move.
        PlayerState.powerA = mode == 1 ? 0 : 1;
        PlayerState.beamFrame = 14;
        UpdateBeam();
        EXPECT_EQ(PlayerState.beamFrame, 14);
    }
}
