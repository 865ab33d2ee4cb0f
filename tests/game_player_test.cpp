// The ship: arrows into velocity, the movement box, the death sequence with
// its rings, lives and respawn window, and the fragments' flight.
#include <gtest/gtest.h>

#include <cmath>

#include "game/Player.h"
#include "game/PlayerShots.h"
#include "tests/game_core_support.h"
#include "tests/game_keys.h"

namespace {

constexpr int32_t kArrows[] = {kVkLeft, kVkRight, kVkUp, kVkDown};

// Releases the arrows and every other key these tests press, then polls twice so the releases have
// been read before the next press; MoveWithKeys relies on its first poll after pressing reading
// the keys as pressed.
void ReleaseAllKeys() {
    for (int32_t vk : kArrows) HoldKey(vk, false);
    for (int32_t vk : {kVkShift, kVkControl, kVkC, kVkV, kVkB, kVkN, kVkM}) HoldKey(vk, false);
    ReadPlayerInput();
    ReadPlayerInput();
}

// Holds the keys long enough for them to read as held, then moves once.
void MoveWithKeys(std::initializer_list<int32_t> keys) {
    ReleaseAllKeys();
    for (int32_t vk : keys) HoldKey(vk, true);
    ReadPlayerInput();  // first poll reads "pressed"
    MovePlayer();
}

// Counts the fragments of one ring that have been launched, judged by a speed above zero; ring r
// covers indices kFragmentRing * r up to kFragmentRing * (r + 1) - 1.
int StartedInRing(int ring) {
    int n = 0;
    for (int i = kFragmentRing * ring; i < kFragmentRing * (ring + 1); ++i) {
        if (fragments[i].speed > 0.0f) ++n;
    }
    return n;
}

}  // namespace

// At dt 0.25 each held arrow moves the ship 40 px (160 px/s). With both keys of an axis held, the
// one pressed later in the list decides, so Left then Right ends at x 440. Diagonals are not
// scaled down.
TEST(MovePlayer, TheLaterKeyOfAnAxisWins) {
    struct Case {
        std::initializer_list<int32_t> keys;
        float dx, dy;  // px moved in one second
    };
    const Case cases[] = {
        {{}, 0, 0},
        {{kVkLeft}, -160, 0},
        {{kVkRight}, 160, 0},
        {{kVkLeft, kVkRight}, 160, 0},
        {{kVkUp}, 0, -160},
        {{kVkUp, kVkDown}, 0, 160},
        {{kVkLeft, kVkUp}, -160, -160},
    };
    for (const Case& c : cases) {
        StartTestGame("game-full-600", 0.25f);
        PlayerState.x = 400.0f;
        PlayerState.y = 400.0f;
        MoveWithKeys(c.keys);
        EXPECT_FLOAT_EQ(PlayerState.x, 400.0f + c.dx * 0.25f);
        EXPECT_FLOAT_EQ(PlayerState.y, 400.0f + c.dy * 0.25f);
    }
    // The fake key states outlive the test, so they are released for the tests that follow.
    ReleaseAllKeys();
}

TEST(MovePlayer, ArrowsDoNothingOnTheTitleOrWhileInputIsBlocked) {
    for (int blocked : {0, 1}) {
        StartTestGame("game-window-480", 0.25f);
        // Case 0 leaves playMode at 0, and case 1 is in play with input blocked; in neither may
        // the arrows move the ship.
        PlayerState.playMode = blocked ? 1 : 0;
        PlayerState.inputBlocked = blocked;
        PlayerState.x = PlayerState.y = 200.0f;
        MoveWithKeys({kVkRight, kVkDown, kVkN});
        EXPECT_EQ(PlayerState.x, 200.0f);
        EXPECT_EQ(PlayerState.y, 200.0f);
        // The volley key still acts in both cases.
        EXPECT_EQ(PlayerState.volleyStep, 1);
    }
    ReleaseAllKeys();
}

TEST(MovePlayer, ClampsToTheMovementBoxOfEveryLayout) {
    for (const char* layout : kLayouts) {
        SCOPED_TRACE(layout);
        // A dt of 10 makes one step 1600 px, past any box, so a single move lands on its edges: x
        // from LayoutOX to LayoutOX + 300, y from H - 380 to H - 60.
        StartTestGame(layout, 10.0f);
        const float ox = static_cast<float>(LayoutOX());
        const float h = static_cast<float>(LayoutH());
        MoveWithKeys({kVkLeft, kVkUp});
        EXPECT_EQ(PlayerState.x, ox);
        EXPECT_EQ(PlayerState.y, h - 380.0f);
        MoveWithKeys({kVkRight, kVkDown});
        EXPECT_EQ(PlayerState.x, ox + 300.0f);
        EXPECT_EQ(PlayerState.y, h - 60.0f);
    }
    ReleaseAllKeys();
}

TEST(DrawPlayer, MouseControlFollowsTheCursorAfterDrawing) {
    StartTestGame("game-window-480");
    PlayerState.keyboardControl = 0;
    PlayerState.mouseControl = 1;
    InputState.mouseX = 100;
    InputState.mouseY = 200;
    // The ship is placed 30 px up and left of the cursor: cursor (100, 200) gives ship (70, 170).
    DrawPlayer();
    EXPECT_EQ(PlayerState.x, 70.0f);
    EXPECT_EQ(PlayerState.y, 170.0f);
}

TEST(DrawPlayer, TheDeathSequenceRunsItsTimeline) {
    StartTestGame("game-full-480", 0.0f);  // fragments stay where they leave
    PlayerState.powerA = PlayerState.powerB = 1;
    PlayerState.alive = 0;
    // Rings launch on frames 1, 10, 20, 30 and 40 and stay counted until frame 299 ends the
    // sequence. The power flags are gone from frame 1, and the ship is alive again from frame 50.
    // After that, respawnTimer counts frame - 50 until the respawn fields clear at frame 299.
    const int ringFrames[] = {1, 10, 20, 30, 40};
    for (int frame = 1; frame <= 299; ++frame) {
        SCOPED_TRACE(frame);
        if (frame == 25) PlayerState.x += 30.0f;  // later rings leave from the new position
        DrawPlayer();
        for (int r = 0; r < 5; ++r) {
            EXPECT_EQ(StartedInRing(r), frame >= ringFrames[r] && frame < 299 ? 16 : 0);
        }
        if (frame <= 50) {
            EXPECT_EQ(PlayerState.powerA, 0);
            EXPECT_EQ(PlayerState.powerB, 0);
        }
        EXPECT_EQ(PlayerState.lives, frame < 40 ? 1 : -15);
        EXPECT_EQ(PlayerState.alive, frame < 50 ? 0 : 1);
        EXPECT_EQ(PlayerState.respawning, frame >= 50 && frame < 299 ? 1 : 0);
        EXPECT_EQ(PlayerState.respawnTimer, frame > 50 && frame < 299 ? frame - 50 : 0);
    }
    EXPECT_EQ(fragments[0].deathCounter, 0);
    EXPECT_EQ(fragments[0].x, PARK_X);
}

TEST(DrawPlayer, LaterRingsLeaveFromWhereTheShipIsThen) {
    StartTestGame("game-full-480", 0.0f);
    PlayerState.alive = 0;
    const float startX = PlayerState.x;
    for (int frame = 1; frame <= 10; ++frame) {
        // The move between ring 0 (frame 1) and ring 1 (frame 10) shows that each ring takes the
        // ship's x at its launch; dt 0 keeps every fragment on its launch point.
        if (frame == 5) PlayerState.x = startX + 30.0f;
        DrawPlayer();
    }
    EXPECT_EQ(fragments[0].x, startX);
    EXPECT_EQ(fragments[kFragmentRing].x, startX + 30.0f);
}

TEST(DrawPlayer, HitsInTheRespawnWindowAreUndoneAndNoDeathIgnoresThem) {
    StartTestGame("game-window-600");
    PlayerState.respawning = 1;
    PlayerState.respawnTimer = 100;
    PlayerState.alive = 0;
    PlayerState.powerA = 1;
    // Inside the respawn window a hit is undone at once: alive returns to 1, with the life, the
    // power flag and the timer unchanged and no fragment launched.
    DrawPlayer();
    EXPECT_EQ(PlayerState.alive, 1);
    EXPECT_EQ(PlayerState.lives, 1);
    EXPECT_EQ(PlayerState.powerA, 1);
    EXPECT_EQ(PlayerState.respawnTimer, 100);
    EXPECT_EQ(fragments[0].active, 0);

    StartTestGame("game-window-600");
    PlayerState.noDeath = 1;
    PlayerState.powerA = 1;
    PlayerState.alive = 0;
    // With noDeath set the ship stays dead for 60 frames, yet no sequence starts: no ring
    // launches, and no life or power is taken.
    for (int frame = 0; frame < 60; ++frame) DrawPlayer();
    EXPECT_EQ(PlayerState.alive, 0);
    EXPECT_EQ(PlayerState.lives, 1);
    EXPECT_EQ(PlayerState.powerA, 1);
    EXPECT_EQ(StartedInRing(0), 0);
}

TEST(ExplodePlayer, FragmentsHeadAroundTheLineToTheCornerPoint) {
    struct Case {
        float shipX, shipY;
        double base;  // radians
    };
    const double pi = 3.14159265358979323846;
    // Each case sets the ship 100 px from (20, 20), and the base angle points from the ship toward
    // that point with y growing downward. For example, ship (120, 120) gives pi + pi/4.
    const Case cases[] = {
        {120.0f, 20.0f, pi},              // straight left of the ship
        {-80.0f, 20.0f, 0.0},             // straight right
        {20.0f, 120.0f, 3.0 * pi / 2.0},  // straight up: dx = 0
        {20.0f, -80.0f, pi / 2.0},        // straight down: dx = 0
        {120.0f, 120.0f, pi + pi / 4.0},  // up and left
    };
    for (const Case& c : cases) {
        StartTestGame("game-window-480", 0.0f);
        PlayerState.x = c.shipX;
        PlayerState.y = c.shipY;
        ExplodePlayer();
        // Fragment i heads at base + i * pi / 8, so indices 0 to 15 go once around the circle,
        // each at a speed from 120 to 219.
        for (int i : {0, 1, 15}) {
            EXPECT_NEAR(fragments[i].angle, c.base + i * pi / 8.0, 1e-5) << i;
            EXPECT_GE(fragments[i].speed, 120.0f);
            EXPECT_LE(fragments[i].speed, 219.0f);
        }
    }
}

TEST(MoveFragments, RetiresOnlyBeyondTheScreenEdges) {
    struct Case {
        float x, y;
        int stillFlying;
    };
    StartTestGame("game-full-600");
    const float w = static_cast<float>(LayoutW());
    const float h = static_cast<float>(LayoutH());
    // A fragment retires only when strictly past an edge: x beyond w or below -60, or y beyond h
    // or below -60. Sitting exactly on a limit keeps it flying.
    const Case cases[] = {
        {w, 100, 1}, {w + 0.5f, 100, 0}, {-60, 100, 1}, {-60.5f, 100, 0},
        {100, h, 1}, {100, h + 0.5f, 0}, {100, -60, 1}, {100, -60.5f, 0},
    };
    for (const Case& c : cases) {
        Fragment& f = fragments[3];
        f = Fragment{};
        f.x = c.x;
        f.y = c.y;
        f.active = 1;  // speed 0: the fragment stays where it is put
        MoveFragments();
        EXPECT_EQ(f.active, c.stillFlying) << c.x << "," << c.y;
        if (!c.stillFlying) {
            EXPECT_EQ(f.y, PARK_Y);
        }
    }
}

TEST(DrawFragments, CyclesThroughFifteenCells) {
    StartTestGame("game-window-480");
    // Each call moves one cell: 0 to 7 on row 0, then 1 to 7 on row 1, then back to (0, 0). Cell
    // (0, 1) is never shown, so the cycle is 15 cells long.
    const int expected[][2] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0},
                               {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {0, 0}};
    for (int step = 0; step < 16; ++step) {
        EXPECT_EQ(fragments[0].cellX, expected[step][0]) << step;
        EXPECT_EQ(fragments[0].cellY, expected[step][1]) << step;
        DrawFragments();
    }
}
