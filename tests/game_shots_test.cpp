// The three guns: the shared fire schedule, the spawners with and without the
// power-up, busy records, the flashes they light, and the shots' movement.
#include <gtest/gtest.h>

#include <vector>

#include "game/Player.h"
#include "game/PlayerShots.h"
#include "game/Weapons.h"
#include "tests/game_core_support.h"
#include "tests/game_keys.h"

namespace {

struct Gun {
    // The name is used only for the SCOPED_TRACE label.
    const char* name;
    void (*fire)();
    PlayerShot* pool;
    int count;
};
const Gun kGuns[] = {
    {"forward", FireForwardShots, playerShots1, kPlayerShots1Count},
    {"spread", FireSpreadShots, playerShots2, kPlayerShots2Count},
    {"six-way", FireSixWayShots, playerShots3, kPlayerShots3Count},
};

// Calls (1-based) on which the gun armed a group; every shot is freed again
// after each call so that nothing is skipped as busy.
std::vector<int> FiringCalls(const Gun& gun, int calls) {
    std::vector<int> fired;
    for (int call = 1; call <= calls; ++call) {
        gun.fire();
        bool armed = false;
        for (int i = 0; i < gun.count; ++i) {
            if (gun.pool[i].active) armed = true;
            gun.pool[i].active = 0;
        }
        if (armed) fired.push_back(call);
    }
    return fired;
}

// EveryFourth(4, 208) gives 4, 8, ..., 208, which is 52 entries.
std::vector<int> EveryFourth(int from, int to) {
    std::vector<int> v;
    for (int c = from; c <= to; c += 4) v.push_back(c);
    return v;
}

void ReleaseKeys() {
    // Every key any gun test holds is released, and input is read twice after the release.
    for (int32_t vk : {kVkShift, kVkControl, kVkC, kVkV, kVkB}) HoldKey(vk, false);
    ReadPlayerInput();
    ReadPlayerInput();
}

// This sums the active fields directly, so it counts correctly only if active is 0 or 1.
int ArmedCount(const PlayerShot* pool, int count) {
    int n = 0;
    for (int i = 0; i < count; ++i) n += pool[i].active;
    return n;
}

}  // namespace

TEST(GunSchedule, FiresOnTheFourthCallThenEveryFourthAcrossTheWrap) {
    for (const Gun& gun : kGuns) {
        SCOPED_TRACE(gun.name);
        StartTestGame("game-window-480");
        // 208 calls run past the wrap of the shared counter, which the test's name describes. The
        // firing calls must still fall every fourth call.
        EXPECT_EQ(FiringCalls(gun, 208), EveryFourth(4, 208));
    }
}

TEST(GunSchedule, EachGroupArmsItsOwnRecordsAndGroupZeroNeverFires) {
    StartTestGame("game-window-480");
    PlayerState.powerA = PlayerState.powerB = 1;
    // 100 calls are enough for every group to fire at least once. A record that is still 0
    // therefore never fires at all.
    for (int call = 0; call < 100; ++call) FireSixWayShots();
    for (int column = 0; column < 6; ++column) {
        // Each of the six columns holds kShotColumn records. Record 0 of a column stays unarmed
        // while records 1 onward are all armed.
        EXPECT_EQ(playerShots3[kShotColumn * column].active, 0);
        for (int k = 1; k < kShotColumn; ++k)
            EXPECT_EQ(playerShots3[kShotColumn * column + k].active, 1);
    }
}

TEST(GunSchedule, TwoKeysOfOneGunFireEverySecondFrame) {
    struct Case {
        int32_t a, b;
        PlayerShot* pool;
        int count;
    };
    const Case cases[] = {
        {kVkShift, kVkC, playerShots1, kPlayerShots1Count},
        {kVkControl, kVkB, playerShots3, kPlayerShots3Count},
    };
    for (const Case& c : cases) {
        StartTestGame("game-window-480");
        ReleaseKeys();
        HoldKey(c.a, true);
        HoldKey(c.b, true);
        // This first read sees both keys as newly pressed, so the counted frames start from the
        // following read.
        ReadPlayerInput();  // both read "pressed"
        std::vector<int> fired;
        for (int frame = 1; frame <= 12; ++frame) {
            ReadPlayerInput();
            if (ArmedCount(c.pool, c.count) > 0) fired.push_back(frame);
            // Clearing the pool after each frame makes a later frame count only the shots armed on
            // that frame.
            for (int i = 0; i < c.count; ++i) c.pool[i].active = 0;
        }
        // Holding two keys of one gun fires on every second frame, never on two frames in a row.
        EXPECT_EQ(fired, (std::vector<int>{2, 4, 6, 8, 10, 12})) << c.a;
        ReleaseKeys();
    }
}

TEST(Spawners, PlaceEachRecordAtTheShipWithAndWithoutThePowerUp) {
    struct Expect {
        PlayerShot* shot;
        int32_t x, y, dx, speed;
    };
    for (int power : {0, 1}) {
        SCOPED_TRACE(power);
        StartTestGame("game-full-600");
        PlayerState.x = 300.7f;  // truncated to 300
        // The y of 400.9 truncates to 400. Forward and centre records then start 38 above it at
        // 362, and the six-way side records start 28 below it at 428.
        PlayerState.y = 400.9f;
        PlayerState.powerA = PlayerState.powerB = power;
        // The power-up doubles the speed of every record set out below, from 10 to 20.
        const int32_t speed = power ? 20 : 10;
        SpawnForwardShots(1, 27, 53);
        SpawnSpreadShots(1, 27, 53);
        SpawnSixWayShots(1, 27, 53, 79, 105, 131);
        const Expect always[] = {
            {&playerShots1[1], 300, 362, 0, speed},
            {&playerShots2[1], 300, 362, 0, speed},
            {&playerShots3[1], 300, 362, 0, speed},
            {&playerShots3[27], 285, 428, power ? 4 : 2, speed},
            {&playerShots3[53], 285, 428, power ? 2 : 1, speed},
            {&playerShots3[79], 300, 428, 0, speed},
            {&playerShots3[105], 315, 428, power ? 2 : 1, speed},
            {&playerShots3[131], 315, 428, power ? 4 : 2, speed},
        };
        for (const Expect& e : always) {
            EXPECT_EQ(e.shot->active, 1);
            EXPECT_EQ(e.shot->x, e.x);
            EXPECT_EQ(e.shot->y, e.y);
            EXPECT_EQ(e.shot->dx, e.dx);
            EXPECT_EQ(e.shot->speed, e.speed);
        }
        // These records are armed only with the power-up. When they are armed, the test also
        // checks their position and dx.
        const Expect sides[] = {
            {&playerShots1[27], 285, 362, 4, 20},
            {&playerShots1[53], 315, 362, 4, 20},
            {&playerShots2[27], 270, 362, 6, 20},
            {&playerShots2[53], 330, 362, 6, 20},
        };
        for (const Expect& e : sides) {
            EXPECT_EQ(e.shot->active, power);
            if (power) {
                EXPECT_EQ(e.shot->x, e.x);
                EXPECT_EQ(e.shot->y, e.y);
                EXPECT_EQ(e.shot->dx, e.dx);
            }
        }
        // The beam is armed by the same spawn, and only when powered.
        EXPECT_EQ(beamParts[0].armed, power);
        EXPECT_EQ(beamParts[31].armed, power);
    }
}

TEST(Spawners, BusyRecordsAreSkippedAndTheFreeOnesStillLeave) {
    StartTestGame("game-window-480");
    PlayerState.powerA = PlayerState.powerB = 1;
    // The record is made busy with an odd position so any respawn over it would show.
    playerShots1[5] = PlayerShot{11, 22, 0, 10, 1};
    SpawnForwardShots(5, 31, 57);
    EXPECT_EQ(playerShots1[5].x, 11);  // kept flying where it was
    EXPECT_EQ(playerShots1[5].y, 22);
    EXPECT_EQ(PlayerState.shotsInFlight1, 0);  // no flash without the centre shot
    EXPECT_EQ(playerShots1[31].active, 1);
    EXPECT_EQ(playerShots1[57].active, 1);
    // Every record busy: the beam is armed all the same.
    for (BeamPart& part : beamParts) part.armed = 0;
    SpawnForwardShots(5, 31, 57);
    EXPECT_EQ(beamParts[16].armed, 1);
}

TEST(Spawners, TheSixWayGunLightsTheForwardFlashThroughItsLowerCentreShot) {
    StartTestGame("game-window-480");
    // The gun fires on its fourth call, so four calls set out exactly one group.
    for (int call = 0; call < 4; ++call) FireSixWayShots();
    EXPECT_EQ(PlayerState.shotsInFlight3, 1);
    EXPECT_EQ(PlayerState.shotsInFlight1, 1);
    // With s3 busy and s0 free only the six-way flash lights.
    StartTestGame("game-window-480");
    // Occupying the six-way gun's lower centre record keeps that shot from leaving. The forward
    // flash therefore stays off while the six-way flash still lights.
    playerShots3[3 * kShotColumn + 1].active = 1;
    for (int call = 0; call < 4; ++call) FireSixWayShots();
    EXPECT_EQ(PlayerState.shotsInFlight3, 1);
    EXPECT_EQ(PlayerState.shotsInFlight1, 0);
}

TEST(ShotMovement, EachColumnStepsItsOwnWay) {
    struct Case {
        int (*move)(int);
        PlayerShot* pool;
        int index;
        // The cases use index 1, 27, 53 and so on, stepping one column at a time. The forward and
        // spread side columns step by -dx and +dx, and all six-way columns except the first fly
        // downward.
        int32_t dx, dy;  // with dx 3 and speed 10
    };
    const Case cases[] = {
        {MoveForwardShot, playerShots1, 1, 0, -10},  {MoveForwardShot, playerShots1, 27, -3, -10},
        {MoveForwardShot, playerShots1, 53, 3, -10}, {MoveSpreadShot, playerShots2, 2, 0, -10},
        {MoveSpreadShot, playerShots2, 28, -3, -10}, {MoveSpreadShot, playerShots2, 54, 3, -10},
        {MoveSixWayShot, playerShots3, 1, 0, -10},   {MoveSixWayShot, playerShots3, 27, -3, 10},
        {MoveSixWayShot, playerShots3, 53, -3, 10},  {MoveSixWayShot, playerShots3, 79, 0, 10},
        {MoveSixWayShot, playerShots3, 105, 3, 10},  {MoveSixWayShot, playerShots3, 131, 3, 10},
    };
    StartTestGame("game-window-480");
    for (const Case& c : cases) {
        c.pool[c.index] = PlayerShot{100, 200, 3, 10, 1};
        EXPECT_EQ(c.move(c.index), 0);
        EXPECT_EQ(c.pool[c.index].x, 100 + c.dx) << c.index;
        EXPECT_EQ(c.pool[c.index].y, 200 + c.dy) << c.index;
    }
}

TEST(ShotMovement, RetiresOnlyPastTheEdges) {
    struct Case {
        int (*move)(int);
        PlayerShot* pool;
        int index;
        int32_t yAfter;  // position after the step, from y + 10 or y - 10
        int retired;
    };
    StartTestGame("game-full-600");
    const int32_t h = LayoutH();
    // Shots flying upward retire only below -60, so -60 stays and -61 retires. Shots flying
    // downward retire only beyond the layout height, so h stays and h + 1 retires.
    const Case cases[] = {
        {MoveForwardShot, playerShots1, 1, -60, 0},
        {MoveForwardShot, playerShots1, 1, -61, 1},
        {MoveSpreadShot, playerShots2, 30, -60, 0},
        {MoveSpreadShot, playerShots2, 30, -61, 1},
        {MoveSixWayShot, playerShots3, 1, -60, 0},
        {MoveSixWayShot, playerShots3, 1, -61, 1},
        {MoveSixWayShot, playerShots3, 80, h, 0},
        {MoveSixWayShot, playerShots3, 80, h + 1, 1},
        // A side shot far off the playfield's side keeps flying.
        {MoveSixWayShot, playerShots3, 130, 200, 0},
    };
    for (const Case& c : cases) {
        // The records of the six-way gun beyond its first column fly down, so their start y is set
        // one step of 10 before yAfter in the right direction.
        const bool down = c.pool == playerShots3 && c.index >= kShotColumn;
        // The x of -900 lies far left of the playfield, which shows that x alone never retires a
        // shot.
        c.pool[c.index] = PlayerShot{-900, c.yAfter + (down ? -10 : 10), 3, 10, 1};
        EXPECT_EQ(c.move(c.index), c.retired) << c.index << " " << c.yAfter;
        EXPECT_EQ(c.pool[c.index].active, 1 - c.retired);
        if (c.retired) {
            // A retired record is parked at (5000, 5000).
            EXPECT_EQ(c.pool[c.index].x, 5000);
            EXPECT_EQ(c.pool[c.index].y, 5000);
        }
    }
}

TEST(DrawPlayerShots, ClearsTheFlashFlagsOnlyInPlay) {
    for (int32_t mode : {0, 1}) {
        StartTestGame("game-window-480");
        PlayerState.playMode = mode;
        // Flags are cleared only when playMode is 1, so with mode 0 all three stay set.
        PlayerState.shotsInFlight1 = PlayerState.shotsInFlight2 = PlayerState.shotsInFlight3 = 1;
        DrawPlayerShots();
        EXPECT_EQ(
            PlayerState.shotsInFlight1 + PlayerState.shotsInFlight2 + PlayerState.shotsInFlight3,
            mode == 1 ? 0 : 3);
    }
}
