// The stage-object reset and the stage-1 pattern pools: every record draws
// exactly one random start cell, in the reset's own pool order, so a missing,
// extra or wrongly sized pool shifts every later random number of the game.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/elRandom.h"
#include "game/StageReset.h"
#include "stage1/BulletFamilies.h"
#include "stage1/Stage1Families.h"

namespace {

// Counts the draws the generator made between two of its states by running
// the same recurrence forward from the first; -1 if `to` is not reached.
int64_t DrawsBetween(uint32_t from, uint32_t to, int64_t limit) {
    uint32_t s = from;
    for (int64_t n = 0; n <= limit; ++n) {
        if (s == to) return n;
        s = s * 1103515245u + 12345u;
    }
    return -1;
}

struct PoolEntry {
    const char* name;
    int32_t count;
    int32_t modulus;  // 10 for drops and aimed bullets, 7 for fans
    std::function<int32_t(int32_t)> frame;
    std::function<bool(int32_t)> parked;
};

template <class Record>
PoolEntry Entry(const char* name, Record* pool, int32_t count, int32_t modulus) {
    return {name, count, modulus, [pool](int32_t i) { return pool[i].frame; },
            [pool](int32_t i) {
                return pool[i].active == 0 && pool[i].x == PARK_X && pool[i].y == PARK_Y;
            }};
}

// The reset's order, written out independently of the code under test.
std::vector<PoolEntry> Stage1ResetOrder() {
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

// Every record's start cell against the generator replayed in the list's order.
void ExpectStartCellsInOrder(uint32_t seed, const std::vector<PoolEntry>& order) {
    SeedRandom(seed);
    for (const PoolEntry& p : order) {
        for (int32_t i = 0; i < p.count; ++i) {
            const int32_t draw = Random();
            ASSERT_EQ(p.frame(i), draw % p.modulus) << p.name << " record " << i;
            ASSERT_TRUE(p.parked(i)) << p.name << " record " << i;
        }
    }
}

int64_t RecordsIn(const std::vector<PoolEntry>& order) {
    int64_t n = 0;
    for (const PoolEntry& p : order) n += p.count;
    return n;
}

TEST(Stage1PoolReset, DrawsOneStartCellPerRecordInTheResetOrder) {
    const std::vector<PoolEntry> order = Stage1ResetOrder();
    ASSERT_EQ(RecordsIn(order), 1278);
    for (uint32_t seed : {1u, 12345u, 4000000000u}) {
        SCOPED_TRACE(seed);
        // Stale state the reset must overwrite.
        spiral1_4Pool[3].active = 1;
        twinDrop1_2Pool[19].counter = 77;
        SeedRandom(seed);
        ResetStage1Pools();
        EXPECT_EQ(DrawsBetween(seed, RandomState(), 10000), RecordsIn(order));
        ExpectStartCellsInOrder(seed, order);
        EXPECT_EQ(twinDrop1_2Pool[19].counter, 0);
        EXPECT_FLOAT_EQ(spiral1_4Pool[3].angle, -0.05235988f);
    }
}

TEST(Stage1PoolReset, TheStageObjectResetSpendsExactlyItsPoolsDraws) {
    // Nothing before the stage-1 pools draws, so their cells come first; the
    // other stages' pattern pools join this count as they are added: 1278
    // stage-1 records, then stage 3's 2038 records less its 300 stream shots
    // (no start cell) and its 28 whip segments (not yet built).
    const std::vector<PoolEntry> order = Stage1ResetOrder();
    SeedRandom(99);
    ResetStageObjects();
    EXPECT_EQ(DrawsBetween(99, RandomState(), 20000), 1278 + 1710);
    ExpectStartCellsInOrder(99, order);
    EXPECT_EQ(stage1Boss.hp, kBoss1StartHp);
    for (int32_t c : stage1Boss.patternCounters) EXPECT_EQ(c, 0);
}

}  // namespace
