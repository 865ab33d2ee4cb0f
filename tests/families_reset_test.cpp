// The stage-object reset and the stages' pattern pools: every record draws
// exactly one random start cell, in the reset's own pool order, so a missing,
// extra or wrongly sized pool shifts every later random number of the game.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/elRandom.h"
#include "game/StageReset.h"
#include "game/Weapons.h"
#include "patterns/BulletFamilies.h"
#include "stage1/Stage1Families.h"
#include "stage2/Stage2Families.h"
#include "stage3/Stage3Families.h"

namespace {

// Counts the draws the generator made between two of its states by running
// the same recurrence forward from the first; -1 if `to` is not reached.
int64_t DrawsBetween(uint32_t from, uint32_t to, int64_t limit) {
    // Checks for a match before each step, so equal states give 0 and all steps from 0 through
    // limit are tried; the first match wins. Example: from 1, one step gives 1 * 1103515245 +
    // 12345 = 1103527590, so DrawsBetween(1, 1103527590, 10) returns 1.
    uint32_t s = from;
    for (int64_t n = 0; n <= limit; ++n) {
        if (s == to) return n;
        // Unsigned arithmetic wraps modulo 2^32, which keeps the replay in the same 32-bit states
        // that RandomState() is compared with.
        s = s * 1103515245u + 12345u;
    }
    // A -1 never equals a record count, so a reset that ran more than limit draws, or moved the
    // state some other way, fails the caller's EXPECT_EQ.
    return -1;
}

// Hides each pool's record type behind two callbacks, so pools of different record structs can sit
// in one ordered vector.
struct PoolEntry {
    const char* name;
    // How many records the pool holds; each one is expected to cost exactly one draw.
    int32_t count;
    int32_t modulus;  // 10 for drops and aimed bullets, 7 for fans
    // Returns record i's start cell, which is compared with the replayed draw reduced by modulus.
    std::function<int32_t(int32_t)> frame;
    // True when record i is inactive and sits exactly at PARK_X, PARK_Y.
    std::function<bool(int32_t)> parked;
};

// Works for any record struct with frame, active, x and y members. The lambdas copy the pool
// pointer and index it with whatever i the caller passes, so count is the only bound on those
// reads.
template <class Record>
PoolEntry Entry(const char* name, Record* pool, int32_t count, int32_t modulus) {
    return {name, count, modulus, [pool](int32_t i) { return pool[i].frame; },
            [pool](int32_t i) {
                // All three conditions must hold, so a record left active, or only partly moved to
                // the park position, fails.
                return pool[i].active == 0 && pool[i].x == PARK_X && pool[i].y == PARK_Y;
            }};
}

// The reset's order, written out independently of the code under test.
std::vector<PoolEntry> Stage1ResetOrder() {
    // Spiral1_5 comes before Spiral1_4, and SpeedVolley1_9 and 1_10 sit between 1_2 and 1_3, as in
    // the reset. A swap is caught even between pools of equal count and modulus, because each
    // record is checked against its own draw. The counts sum to 1278: 80 twin drops, 40 arms, 50
    // volleys, 20 inert aimed, 864 spirals, 120 spreads, 60 triple drops, 35 arcs and 9 small
    // drops.
    return {
        Entry("TwinDrop1_1", twinDrop1_1Pool, 20, 10),
        Entry("TwinDrop1_2", twinDrop1_2Pool, 20, 10),
        Entry("TwinDrop1_3", twinDrop1_3Pool, 20, 10),
        Entry("TwinDrop1_4", twinDrop1_4Pool, 20, 10),
        Entry("Arm1_1", arm1_1Pool, 20, 10),
        Entry("Arm1_2", arm1_2Pool, 20, 10),
        Entry("SpeedVolley1_1", speedVolley1_1Pool, 5, 10),
        Entry("SpeedVolley1_2", speedVolley1_2Pool, 5, 10),
        Entry("SpeedVolley1_9", speedVolley1_9Pool, 5, 10),
        Entry("SpeedVolley1_10", speedVolley1_10Pool, 5, 10),
        Entry("SpeedVolley1_3", speedVolley1_3Pool, 5, 10),
        Entry("SpeedVolley1_4", speedVolley1_4Pool, 5, 10),
        Entry("SpeedVolley1_5", speedVolley1_5Pool, 5, 10),
        Entry("SpeedVolley1_6", speedVolley1_6Pool, 5, 10),
        Entry("SpeedVolley1_7", speedVolley1_7Pool, 5, 10),
        Entry("SpeedVolley1_8", speedVolley1_8Pool, 5, 10),
        Entry("InertAimed1_1", inertAimed1_1Pool, 20, 10),
        Entry("Spiral1_1", spiral1_1Pool, 36, 7),
        Entry("Spiral1_2", spiral1_2Pool, 36, 7),
        Entry("Spiral1_3", spiral1_3Pool, 36, 7),
        Entry("Spiral1_5", spiral1_5Pool, 36, 7),
        Entry("Spiral1_4", spiral1_4Pool, 36, 7),
        Entry("Spiral1_6", spiral1_6Pool, 36, 7),
        Entry("Spiral1_7", spiral1_7Pool, 108, 7),
        Entry("Spiral1_8", spiral1_8Pool, 108, 7),
        Entry("Spiral1_9", spiral1_9Pool, 108, 7),
        Entry("Spiral1_10", spiral1_10Pool, 108, 7),
        Entry("Spiral1_11", spiral1_11Pool, 108, 7),
        Entry("Spiral1_12", spiral1_12Pool, 108, 7),
        Entry("AimedSpread1_1", aimedSpread1_1Pool, 25, 7),
        Entry("AimedSpread1_2", aimedSpread1_2Pool, 25, 7),
        Entry("AimedSpread1_3", aimedSpread1_3Pool, 35, 7),
        Entry("AimedSpread1_4", aimedSpread1_4Pool, 35, 7),
        Entry("TripleDrop1_1", tripleDrop1_1Pool, 30, 10),
        Entry("TripleDrop1_2", tripleDrop1_2Pool, 30, 10),
        Entry("SpreadingArc1_1", spreadingArc1_1Pool, 35, 10),
        Entry("SmallDrop1_1", smallDrop1_1Pool, 2, 10),
        Entry("SmallDrop1_2", smallDrop1_2Pool, 3, 10),
        Entry("SmallDrop1_3", smallDrop1_3Pool, 4, 10),
    };
}

// Stage 2's pools nothing arms: reset right after stage 1's explosions.
std::vector<PoolEntry> Stage2InertResetOrder() {
    // 511 records: 40 twin drops, 200 aimed spreads, 250 arcs and 21 small drops, all with modulus
    // 10.
    return {
        Entry("TwinDrop2_1", twinDrop2_1Pool, 20, 10),
        Entry("TwinDrop2_2", twinDrop2_2Pool, 20, 10),
        Entry("AimedSpread2_1", aimedSpread2_1Pool, 200, 10),
        Entry("SpreadingArc2_1", spreadingArc2_1Pool, 50, 10),
        Entry("SpreadingArc2_2", spreadingArc2_2Pool, 50, 10),
        Entry("SpreadingArc2_3", spreadingArc2_3Pool, 50, 10),
        Entry("SpreadingArc2_4", spreadingArc2_4Pool, 50, 10),
        Entry("SpreadingArc2_5", spreadingArc2_5Pool, 50, 10),
        Entry("SmallDrop2_1", smallDrop2_1Pool, 2, 10),
        Entry("SmallDrop2_2", smallDrop2_2Pool, 3, 10),
        Entry("SmallDrop2_3", smallDrop2_3Pool, 3, 10),
        Entry("SmallDrop2_4", smallDrop2_4Pool, 3, 10),
        Entry("SmallDrop2_5", smallDrop2_5Pool, 3, 10),
        Entry("SmallDrop2_6", smallDrop2_6Pool, 3, 10),
        Entry("SmallDrop2_7", smallDrop2_7Pool, 4, 10),
    };
}

// Stage 2's firing pools: reset last, after stage 2's boss and coins.
std::vector<PoolEntry> Stage2ResetOrder() {
    // 1078 records. AimedSpread2_9 and 2_10 use modulus 10 while the other aimed spreads here use
    // 7, so the modulus follows the pool and not its name.
    return {
        Entry("Whip2_1", whip2_1Pool, 7, 10),
        Entry("Whip2_2", whip2_2Pool, 7, 10),
        Entry("AimedSpread2_2", aimedSpread2_2Pool, 15, 7),
        Entry("AimedSpread2_3", aimedSpread2_3Pool, 15, 7),
        Entry("AimedSpread2_4", aimedSpread2_4Pool, 35, 7),
        Entry("AimedSpread2_5", aimedSpread2_5Pool, 35, 7),
        Entry("AimedSpread2_6", aimedSpread2_6Pool, 55, 7),
        Entry("AimedSpread2_7", aimedSpread2_7Pool, 55, 7),
        Entry("AimedSpread2_8", aimedSpread2_8Pool, 55, 7),
        Entry("Arm2_1", arm2_1Pool, 20, 10),
        Entry("Arm2_2", arm2_2Pool, 20, 10),
        Entry("Arm2_3", arm2_3Pool, 20, 10),
        Entry("Arm2_4", arm2_4Pool, 20, 10),
        Entry("Arm2_5", arm2_5Pool, 20, 10),
        Entry("Arm2_6", arm2_6Pool, 20, 10),
        Entry("Arm2_7", arm2_7Pool, 20, 10),
        Entry("Arm2_8", arm2_8Pool, 20, 10),
        Entry("Arm2_9", arm2_9Pool, 20, 10),
        Entry("SpeedVolley2_1", speedVolley2_1Pool, 5, 10),
        Entry("SpeedVolley2_2", speedVolley2_2Pool, 5, 10),
        Entry("SpeedVolley2_3", speedVolley2_3Pool, 5, 10),
        Entry("SpeedVolley2_4", speedVolley2_4Pool, 5, 10),
        Entry("SpeedVolley2_5", speedVolley2_5Pool, 5, 10),
        Entry("SpeedVolley2_6", speedVolley2_6Pool, 5, 10),
        Entry("SpeedVolley2_7", speedVolley2_7Pool, 5, 10),
        Entry("SpeedVolley2_8", speedVolley2_8Pool, 5, 10),
        Entry("SpeedVolley2_9", speedVolley2_9Pool, 5, 10),
        Entry("SpeedVolley2_10", speedVolley2_10Pool, 5, 10),
        Entry("SpeedVolley2_11", speedVolley2_11Pool, 5, 10),
        Entry("SpeedVolley2_12", speedVolley2_12Pool, 5, 10),
        Entry("TwinDrop2_3", twinDrop2_3Pool, 20, 10),
        Entry("TwinDrop2_4", twinDrop2_4Pool, 20, 10),
        Entry("AimedSpread2_9", aimedSpread2_9Pool, 72, 10),
        Entry("AimedSpread2_10", aimedSpread2_10Pool, 72, 10),
        Entry("SpreadingArc2_6", spreadingArc2_6Pool, 50, 10),
        Entry("SpreadingArc2_7", spreadingArc2_7Pool, 50, 10),
        Entry("SpreadingArc2_8", spreadingArc2_8Pool, 50, 10),
        Entry("SpreadingArc2_9", spreadingArc2_9Pool, 50, 10),
        Entry("SpreadingArc2_10", spreadingArc2_10Pool, 50, 10),
        Entry("SpreadingArc2_11", spreadingArc2_11Pool, 50, 10),
        Entry("SpreadingArc2_12", spreadingArc2_12Pool, 50, 10),
        Entry("SmallDrop2_8", smallDrop2_8Pool, 2, 10),
        Entry("SmallDrop2_9", smallDrop2_9Pool, 2, 10),
        Entry("SmallDrop2_10", smallDrop2_10Pool, 2, 10),
        Entry("SmallDrop2_11", smallDrop2_11Pool, 3, 10),
        Entry("SmallDrop2_12", smallDrop2_12Pool, 3, 10),
        Entry("SmallDrop2_13", smallDrop2_13Pool, 3, 10),
        Entry("SmallDrop2_14", smallDrop2_14Pool, 3, 10),
        Entry("SmallDrop2_15", smallDrop2_15Pool, 3, 10),
        Entry("SmallDrop2_16", smallDrop2_16Pool, 4, 10),
    };
}

// Stage 3's pools: reset between stage 3's coins and its explosions.
std::vector<PoolEntry> Stage3ResetOrder() {
    // 1738 drawing records: 945 in AimedSpread3_1 to 3_21 (three pools each of 15, 25, 35, 45, 55,
    // 65 and 75), then 793 from Whip3_1 onward.
    return {
        Entry("AimedSpread3_1", aimedSpread3_1Pool, 15, 7),
        Entry("AimedSpread3_2", aimedSpread3_2Pool, 15, 7),
        Entry("AimedSpread3_3", aimedSpread3_3Pool, 15, 7),
        Entry("AimedSpread3_4", aimedSpread3_4Pool, 25, 7),
        Entry("AimedSpread3_5", aimedSpread3_5Pool, 25, 7),
        Entry("AimedSpread3_6", aimedSpread3_6Pool, 25, 7),
        Entry("AimedSpread3_7", aimedSpread3_7Pool, 35, 7),
        Entry("AimedSpread3_8", aimedSpread3_8Pool, 35, 7),
        Entry("AimedSpread3_9", aimedSpread3_9Pool, 35, 7),
        Entry("AimedSpread3_10", aimedSpread3_10Pool, 45, 7),
        Entry("AimedSpread3_11", aimedSpread3_11Pool, 45, 7),
        Entry("AimedSpread3_12", aimedSpread3_12Pool, 45, 7),
        Entry("AimedSpread3_13", aimedSpread3_13Pool, 55, 7),
        Entry("AimedSpread3_14", aimedSpread3_14Pool, 55, 7),
        Entry("AimedSpread3_15", aimedSpread3_15Pool, 55, 7),
        Entry("AimedSpread3_16", aimedSpread3_16Pool, 65, 7),
        Entry("AimedSpread3_17", aimedSpread3_17Pool, 65, 7),
        Entry("AimedSpread3_18", aimedSpread3_18Pool, 65, 7),
        Entry("AimedSpread3_19", aimedSpread3_19Pool, 75, 7),
        Entry("AimedSpread3_20", aimedSpread3_20Pool, 75, 7),
        Entry("AimedSpread3_21", aimedSpread3_21Pool, 75, 7),
        // SteppedStream3_1 to 3_6 sit here and draw nothing.
        Entry("Whip3_1", whip3_1Pool, 7, 10),
        Entry("Whip3_2", whip3_2Pool, 7, 10),
        Entry("Whip3_3", whip3_3Pool, 7, 10),
        Entry("Whip3_4", whip3_4Pool, 7, 10),
        Entry("AimedSpread3_24", aimedSpread3_24Pool, 15, 7),
        Entry("AimedSpread3_25", aimedSpread3_25Pool, 15, 7),
        Entry("SpeedVolley3_25", speedVolley3_25Pool, 5, 10),
        Entry("SpeedVolley3_26", speedVolley3_26Pool, 5, 10),
        Entry("SpeedVolley3_27", speedVolley3_27Pool, 5, 10),
        Entry("SpeedVolley3_28", speedVolley3_28Pool, 5, 10),
        Entry("DriftVolley3_1", driftVolley3_1Pool, 8, 10),
        Entry("DriftVolley3_2", driftVolley3_2Pool, 8, 10),
        Entry("SpeedVolley3_1", speedVolley3_1Pool, 5, 10),
        Entry("SpeedVolley3_2", speedVolley3_2Pool, 5, 10),
        Entry("SpeedVolley3_3", speedVolley3_3Pool, 5, 10),
        Entry("SpeedVolley3_4", speedVolley3_4Pool, 5, 10),
        Entry("SpeedVolley3_5", speedVolley3_5Pool, 5, 10),
        Entry("SpeedVolley3_6", speedVolley3_6Pool, 5, 10),
        Entry("SpeedVolley3_7", speedVolley3_7Pool, 5, 10),
        Entry("SpeedVolley3_8", speedVolley3_8Pool, 5, 10),
        Entry("SpeedVolley3_9", speedVolley3_9Pool, 5, 10),
        Entry("SpeedVolley3_10", speedVolley3_10Pool, 5, 10),
        Entry("SpeedVolley3_11", speedVolley3_11Pool, 5, 10),
        Entry("SpeedVolley3_12", speedVolley3_12Pool, 5, 10),
        Entry("SpeedVolley3_13", speedVolley3_13Pool, 5, 10),
        Entry("SpeedVolley3_14", speedVolley3_14Pool, 5, 10),
        Entry("SpeedVolley3_15", speedVolley3_15Pool, 5, 10),
        Entry("SpeedVolley3_16", speedVolley3_16Pool, 5, 10),
        Entry("SpeedVolley3_17", speedVolley3_17Pool, 5, 10),
        Entry("SpeedVolley3_18", speedVolley3_18Pool, 5, 10),
        Entry("SpeedVolley3_19", speedVolley3_19Pool, 5, 10),
        Entry("SpeedVolley3_20", speedVolley3_20Pool, 5, 10),
        Entry("SpeedVolley3_21", speedVolley3_21Pool, 5, 10),
        Entry("SpeedVolley3_22", speedVolley3_22Pool, 5, 10),
        Entry("SpeedVolley3_23", speedVolley3_23Pool, 5, 10),
        Entry("SpeedVolley3_24", speedVolley3_24Pool, 5, 10),
        Entry("TwinDrop3_1", twinDrop3_1Pool, 20, 10),
        Entry("TwinDrop3_2", twinDrop3_2Pool, 20, 10),
        Entry("TwinDrop3_3", twinDrop3_3Pool, 20, 10),
        Entry("AimedSpread3_22", aimedSpread3_22Pool, 72, 10),
        Entry("AimedSpread3_23", aimedSpread3_23Pool, 72, 10),
        Entry("SpreadingArc3_1", spreadingArc3_1Pool, 50, 10),
        Entry("SpreadingArc3_2", spreadingArc3_2Pool, 50, 10),
        Entry("SpreadingArc3_3", spreadingArc3_3Pool, 50, 10),
        Entry("SpreadingArc3_4", spreadingArc3_4Pool, 50, 10),
        Entry("SpreadingArc3_5", spreadingArc3_5Pool, 50, 10),
        Entry("SpreadingArc3_6", spreadingArc3_6Pool, 50, 10),
        Entry("SpreadingArc3_7", spreadingArc3_7Pool, 50, 10),
        Entry("SmallDrop3_1", smallDrop3_1Pool, 2, 10),
        Entry("SmallDrop3_2", smallDrop3_2Pool, 2, 10),
        Entry("SmallDrop3_3", smallDrop3_3Pool, 2, 10),
        Entry("SmallDrop3_4", smallDrop3_4Pool, 3, 10),
        Entry("SmallDrop3_5", smallDrop3_5Pool, 3, 10),
        Entry("SmallDrop3_6", smallDrop3_6Pool, 3, 10),
        Entry("SmallDrop3_7", smallDrop3_7Pool, 3, 10),
        Entry("SmallDrop3_8", smallDrop3_8Pool, 3, 10),
        Entry("SmallDrop3_9", smallDrop3_9Pool, 4, 10),
    };
}

// Takes first by value, so chained calls append in place and pass the grown vector on; second's
// entries follow first's, keeping both orders.
std::vector<PoolEntry> Joined(std::vector<PoolEntry> first, const std::vector<PoolEntry>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Every record's start cell against the generator replayed in the list's order.
void ExpectStartCellsInOrder(uint32_t seed, const std::vector<PoolEntry>& order) {
    // Reseeding with the reset's seed restarts the same sequence, so the k-th Random() here is the
    // k-th draw the reset made. This relies on SeedRandom(seed) reproducing the state the reset
    // started from.
    SeedRandom(seed);
    for (const PoolEntry& p : order) {
        for (int32_t i = 0; i < p.count; ++i) {
            // Drawn before the assertions, so the replay advances exactly one step per record,
            // matching one draw per record in the reset.
            const int32_t draw = Random();
            // Example: a draw of 23 expects cell 3 in a modulus-10 pool and cell 2 in a modulus-7
            // pool. An ASSERT failure returns only from this helper, so the calling test still
            // runs its later checks.
            ASSERT_EQ(p.frame(i), draw % p.modulus) << p.name << " record " << i;
            ASSERT_TRUE(p.parked(i)) << p.name << " record " << i;
        }
    }
}

// The expected draw count for an order, since each record draws once.
int64_t RecordsIn(const std::vector<PoolEntry>& order) {
    int64_t n = 0;
    for (const PoolEntry& p : order) n += p.count;
    return n;
}

TEST(Stage1PoolReset, DrawsOneStartCellPerRecordInTheResetOrder) {
    const std::vector<PoolEntry> order = Stage1ResetOrder();
    // Guards the hand-written list itself: a dropped or mistyped entry changes this sum before the
    // reset even runs.
    ASSERT_EQ(RecordsIn(order), 1278);
    // Three seeds, one near the top of the 32-bit range, so a pass cannot come from one lucky
    // sequence.
    for (uint32_t seed : {1u, 12345u, 4000000000u}) {
        SCOPED_TRACE(seed);
        // Stale state the reset must overwrite.
        spiral1_4Pool[3].active = 1;
        // Both stale values are set again before each seed's reset. Record 3's active flag must be
        // cleared for the parked check, and this counter must come back as 0.
        twinDrop1_2Pool[19].counter = 77;
        // Seeding right before the reset gives DrawsBetween a known state to count from.
        SeedRandom(seed);
        ResetStage1Pools();
        // Counts draws by state distance, so extra draws that the start-cell check would not see,
        // such as trailing ones after the last pool, still fail here.
        EXPECT_EQ(DrawsBetween(seed, RandomState(), 10000), RecordsIn(order));
        ExpectStartCellsInOrder(seed, order);
        EXPECT_EQ(twinDrop1_2Pool[19].counter, 0);
        // The park heading the reset writes, checked on the record whose active flag was set
        // above.
        EXPECT_FLOAT_EQ(spiral1_4Pool[3].angle, -0.05235988f);
    }
}

// The two stage 2 resets run with separate seeds and are counted separately, so each must spend
// exactly its own list's draws.
TEST(Stage2PoolReset, EachPlaceDrawsOneStartCellPerRecordInItsOrder) {
    const std::vector<PoolEntry> inert = Stage2InertResetOrder();
    const std::vector<PoolEntry> live = Stage2ResetOrder();
    // 511 inert records plus 1078 firing records.
    ASSERT_EQ(RecordsIn(inert) + RecordsIn(live), 1589);
    // Stale state the reset must overwrite.
    whip2_2Pool[6].active = 1;
    // Whip2_2's last record gets an active flag and a running timer; the reset must park it, zero
    // the timer and write the common heading.
    whip2_2Pool[6].timer = 18.0f;
    aimedSpread2_9Pool[71].counter = 150;
    SeedRandom(7);
    ResetStage2InertPools();
    EXPECT_EQ(DrawsBetween(7, RandomState(), 10000), RecordsIn(inert));
    ExpectStartCellsInOrder(7, inert);
    // A fresh seed makes the second count independent of where the first reset left the generator.
    SeedRandom(8);
    ResetStage2Pools();
    EXPECT_EQ(DrawsBetween(8, RandomState(), 10000), RecordsIn(live));
    ExpectStartCellsInOrder(8, live);
    EXPECT_EQ(whip2_2Pool[6].timer, 0.0f);
    EXPECT_FLOAT_EQ(whip2_2Pool[6].angle, -0.05235988f);
    EXPECT_EQ(aimedSpread2_9Pool[71].counter, 0);
    // This pool is in the inert list, so its heading comes from ResetStage2InertPools and not from
    // the later reset.
    EXPECT_FLOAT_EQ(aimedSpread2_1Pool[0].angle, -0.05235988f);
}

TEST(Stage3PoolReset, DrawsOneStartCellPerRecordButNoneForTheStreamShots) {
    const std::vector<PoolEntry> order = Stage3ResetOrder();
    // The 1738 drawing records plus six stream pools of 50 records that draw nothing.
    ASSERT_EQ(RecordsIn(order) + 6 * 50, 2038);
    // Stale state the reset must overwrite.
    steppedStream3_4Pool[10] = StreamShot{12, 34, 56.0f, 1};
    whip3_3Pool[6].timer = 18.0f;
    // A heading of 2.0 must be replaced by this pool's own park heading, checked below.
    aimedSpread3_24Pool[14].angle = 2.0f;
    aimedSpread3_24Pool[14].counter = 199;
    SeedRandom(5);
    ResetStage3Pools();
    // The stream pools are not in this count, so a single draw for any stream record would make
    // the distance too large.
    EXPECT_EQ(DrawsBetween(5, RandomState(), 10000), RecordsIn(order));
    ExpectStartCellsInOrder(5, order);
    // The six stream pools of 50 records each are checked outside the ordered list because they
    // take no start cell.
    const StreamShot* streams[] = {steppedStream3_1Pool, steppedStream3_2Pool,
                                   steppedStream3_3Pool, steppedStream3_4Pool,
                                   steppedStream3_5Pool, steppedStream3_6Pool};
    for (const StreamShot* pool : streams) {
        for (int32_t i = 0; i < 50; ++i) {
            // Stream shots wait at a height of their own, not the bullets'.
            ASSERT_EQ(pool[i].x, -500);
            ASSERT_EQ(pool[i].y, 500);
            ASSERT_EQ(pool[i].timer, 0.0f);
            ASSERT_EQ(pool[i].active, 0);
        }
    }
    // The timer set to 18 above must come back as 0.
    EXPECT_EQ(whip3_3Pool[6].timer, 0.0f);
    // The small fan-rule ring pools park on a heading of their own.
    EXPECT_FLOAT_EQ(aimedSpread3_24Pool[14].angle, -0.01624962f);
    EXPECT_EQ(aimedSpread3_24Pool[14].counter, 0);
    // AimedSpread3_22 is reset in the same call but parks on the common heading, unlike
    // AimedSpread3_24.
    EXPECT_FLOAT_EQ(aimedSpread3_22Pool[71].angle, -0.05235988f);
}

// Checks the whole stage-object reset, whose order differs from the per-stage tests: stage 3's
// pools come before stage 2's firing pools.
TEST(StageObjectReset, SpendsExactlyItsPoolsDrawsInTheResetOrder) {
    // Only pattern pools draw: stage 1's, stage 2's pools nothing arms,
    // stage 3's, then stage 2's firing pools, 4605 records in all.
    const std::vector<PoolEntry> order =
        Joined(Joined(Joined(Stage1ResetOrder(), Stage2InertResetOrder()), Stage3ResetOrder()),
               Stage2ResetOrder());
    // 1278 + 511 + 1738 + 1078.
    ASSERT_EQ(RecordsIn(order), 4605);
    // A stale boss counter that the reset must clear; the loops below check every entry of both
    // counter arrays.
    stage3Boss.patternCounters[5] = 17;
    SeedRandom(99);
    ResetStageObjects();
    // Any draw outside the pattern pools would push this distance above 4605.
    EXPECT_EQ(DrawsBetween(99, RandomState(), 20000), 4605);
    ExpectStartCellsInOrder(99, order);
    // Each boss comes back to its starting hit points without spending any draws of its own.
    EXPECT_EQ(stage1Boss.hp, kBoss1StartHp);
    EXPECT_EQ(stage2Boss.hp, kBoss2StartHp);
    EXPECT_EQ(stage3Boss.hp, kBoss3StartHp);
    for (int32_t c : stage1Boss.patternCounters) EXPECT_EQ(c, 0);
    for (int32_t c : stage3Boss.patternCounters) EXPECT_EQ(c, 0);
}

}  // namespace
