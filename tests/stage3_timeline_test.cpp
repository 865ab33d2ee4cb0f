// The boss-3 timeline as the driver runs it: each member's windows open and
// close on the right steps, the second score mode's row stays shut in play,
// and the small drops go by hp bands, not by step.
#include "patterns/BulletFamilies.h"
#include "stage3/Stage3.h"
#include "stage3/Stage3Families.h"
#include "stage3_fixture.h"

using stage3test::Stage3Test;

namespace {

// What a window leaves behind when it runs its member once: an emitter's
// count moves, a fill fire arms the pool's first record.
int32_t FanB24() { return aimedSpread3_24Pool[0].counter; }
// Each probe reads only the first record of one pool. Emitters show a run as a change in their
// counter; fill fires show it as a change in the first record's active flag.
int32_t Twin1() { return twinDrop3_1Pool[0].counter; }
int32_t Drift1() { return driftVolley3_1Pool[0].active; }
int32_t Volley25() { return speedVolley3_25Pool[0].active; }
int32_t Volley27() { return speedVolley3_27Pool[0].active; }
int32_t Volley3() { return speedVolley3_3Pool[0].active; }
int32_t Volley9() { return speedVolley3_9Pool[0].active; }
int32_t Volley21() { return speedVolley3_21Pool[0].active; }
int32_t Arc6() { return spreadingArc3_6Pool[0].counter; }
int32_t Arc4() { return spreadingArc3_4Pool[0].counter; }
int32_t Arc1() { return spreadingArc3_1Pool[0].counter; }
int32_t Whip1() { return whip3_1Pool[0].active; }
int32_t Whip3() { return whip3_3Pool[0].active; }
// Sums every one of the boss's pattern counters, so whichever counter a stepped stream uses, a
// start of that stream shows up as a change in the sum.
int32_t Streams() {
    int32_t sum = 0;
    for (int32_t c : stage3Boss.patternCounters) sum += c;
    return sum;
}
int32_t Fan1() { return aimedSpread3_1Pool[0].counter; }
int32_t Fan19() { return aimedSpread3_19Pool[0].counter; }
int32_t Fan2() { return aimedSpread3_2Pool[0].counter; }
int32_t Fan5() { return aimedSpread3_5Pool[0].counter; }
int32_t Fan20() { return aimedSpread3_20Pool[0].counter; }

// member is used only in failure messages. n is the step the timeline reaches in the tested frame.
// runs says whether the member's probe should change in that frame.
struct Case {
    const char* member;
    int32_t (*probe)();
    int32_t n;
    int32_t scoreModeB;
    bool runs;
};

// Each window is probed at its edges, just outside and just inside. For AimedSpread3_24, 29 and 61
// stay shut while 30 and 60 run, so the window 30–60 is inclusive at both ends. Rows with
// scoreModeB 1 check the window that opens only in the second score mode.
const Case kCases[] = {
    {"AimedSpread3_24", FanB24, 29, 0, false},
    {"AimedSpread3_24", FanB24, 30, 0, true},
    {"AimedSpread3_24", FanB24, 60, 0, true},
    {"AimedSpread3_24", FanB24, 61, 0, false},
    {"AimedSpread3_24", FanB24, 350, 0, false},  // row 9: second score mode only
    {"AimedSpread3_24", FanB24, 350, 1, true},
    {"AimedSpread3_24", FanB24, 401, 1, false},
    {"AimedSpread3_24", FanB24, 500, 0, true},
    {"AimedSpread3_24", FanB24, 550, 0, true},
    {"AimedSpread3_24", FanB24, 551, 0, false},
    {"TwinDrop3_1", Twin1, 59, 0, false},
    {"TwinDrop3_1", Twin1, 60, 0, true},
    {"TwinDrop3_1", Twin1, 80, 0, true},
    {"TwinDrop3_1", Twin1, 81, 0, false},
    {"TwinDrop3_1", Twin1, 450, 0, true},
    {"TwinDrop3_1", Twin1, 501, 0, false},
    {"DriftVolley3_1", Drift1, 99, 0, false},
    {"DriftVolley3_1", Drift1, 100, 0, true},
    {"DriftVolley3_1", Drift1, 201, 0, false},
    {"DriftVolley3_1", Drift1, 950, 0, true},
    {"DriftVolley3_1", Drift1, 1200, 0, true},
    {"DriftVolley3_1", Drift1, 1201, 0, false},
    {"SpeedVolley3_25", Volley25, 159, 0, false},
    {"SpeedVolley3_25", Volley25, 160, 0, true},
    {"SpeedVolley3_25", Volley25, 201, 0, false},
    {"SpeedVolley3_25", Volley25, 380, 0, true},
    {"SpeedVolley3_25", Volley25, 1050, 0, true},
    {"SpeedVolley3_25", Volley25, 1201, 0, false},
    {"SpeedVolley3_27", Volley27, 299, 0, false},
    {"SpeedVolley3_27", Volley27, 300, 0, true},
    {"SpeedVolley3_27", Volley27, 501, 0, false},
    {"SpeedVolley3_27", Volley27, 1000, 0, true},
    {"SpreadingArc3_6", Arc6, 199, 0, false},
    {"SpreadingArc3_6", Arc6, 200, 0, true},
    {"SpreadingArc3_6", Arc6, 300, 0, true},
    {"SpreadingArc3_6", Arc6, 301, 0, false},
    {"SpreadingArc3_4", Arc4, 399, 0, false},
    {"SpreadingArc3_4", Arc4, 400, 0, true},
    {"SpreadingArc3_4", Arc4, 800, 0, true},
    {"SpreadingArc3_4", Arc4, 801, 0, false},
    {"SpreadingArc3_1", Arc1, 799, 0, false},
    {"SpreadingArc3_1", Arc1, 800, 0, true},
    {"SpreadingArc3_1", Arc1, 951, 0, false},
    {"SpeedVolley3_3", Volley3, 249, 0, false},
    {"SpeedVolley3_3", Volley3, 250, 0, true},
    {"SpeedVolley3_3", Volley3, 281, 0, false},
    {"SpeedVolley3_3", Volley3, 540, 0, true},
    {"SpeedVolley3_3", Volley3, 541, 0, false},
    {"SpeedVolley3_3", Volley3, 1200, 0, true},
    {"SpeedVolley3_3", Volley3, 1251, 0, false},
    // The seventh volley of each half fires only in the fourteen-volley row.
    {"SpeedVolley3_9", Volley9, 250, 0, false},
    {"SpeedVolley3_9", Volley9, 1250, 0, true},
    {"SpeedVolley3_21", Volley21, 510, 0, false},
    {"SpeedVolley3_21", Volley21, 1200, 0, true},
    {"Whip3_1", Whip1, 599, 0, false},
    {"Whip3_1", Whip1, 600, 0, true},
    {"Whip3_1", Whip1, 751, 0, false},
    {"Whip3_1", Whip1, 1500, 0, true},
    {"Whip3_1", Whip1, 1501, 0, false},
    {"Whip3_3", Whip3, 750, 0, false},
    {"Whip3_3", Whip3, 1250, 0, true},
    {"SteppedStream3", Streams, 1509, 0, false},
    {"SteppedStream3", Streams, 1510, 0, true},
    {"SteppedStream3", Streams, 1900, 0, true},
    {"SteppedStream3", Streams, 1901, 0, false},
    {"AimedSpread3_1", Fan1, 1919, 0, false},
    {"AimedSpread3_1", Fan1, 1920, 0, true},
    {"AimedSpread3_1", Fan1, 2101, 0, false},
    {"AimedSpread3_19", Fan19, 3119, 0, false},
    {"AimedSpread3_19", Fan19, 3300, 0, true},
    {"AimedSpread3_2", Fan2, 3320, 0, true},
    {"AimedSpread3_2", Fan2, 3501, 0, false},
    {"AimedSpread3_5", Fan5, 3519, 0, false},
    {"AimedSpread3_5", Fan5, 3700, 0, true},
    {"AimedSpread3_5", Fan5, 3701, 0, false},
    {"AimedSpread3_5", Fan5, 4720, 0, true},
    {"AimedSpread3_5", Fan5, 4900, 0, true},
    {"AimedSpread3_20", Fan20, 4520, 0, true},
    {"AimedSpread3_20", Fan20, 4701, 0, false},
};

}  // namespace

TEST_F(Stage3Test, EachMembersWindowsOpenAndCloseOnTheirSteps) {
    // With dt 0, a probe can change only because the timeline step called that member in this
    // frame.
    GameFlow.dt = 0.0f;  // nothing moves: only the step's own calls change anything
    for (const Case& c : kCases) {
        // Each case starts from reset pools. Otherwise a record armed by an earlier case would
        // already be active, and this case's fill fire could not change it.
        ResetStageObjects();
        // Progress 2000 lies inside the boss window and below the time-out band, so the boss and
        // its timeline run.
        PlayerState.stageProgress = 2000.0f;
        PlayerState.scoreModeB = c.scoreModeB;
        // Hp 700 lies inside the timeline's hp gate: below 780 and above 0. The step therefore
        // advances.
        Boss3AtPost(700.0f);
        // The counter starts one below n, so this frame's single step takes it to n. The windows
        // are then judged at n.
        stage3Boss.timelineCounter = c.n - 1;
        const int32_t before = c.probe();
        UpdateStage3();
        EXPECT_EQ(c.probe() != before, c.runs) << c.member << " at step " << c.n;
    }
}

TEST_F(Stage3Test, SmallDropsFireByHpBandsOnlyOutsideTheFirstScoreMode) {
    struct Case {
        float hp;
        int32_t scoreModeA;
        bool fires;
    };
    // Drops fire in three inclusive hp bands: 740–770, 460–490 and 60–90. The x.5 and x+1 values
    // sit just outside each band. Score modes 1 and 0 never fire, even at mid-band hp such as 750.
    const Case cases[] = {
        {771.0f, 2, false}, {770.0f, 2, true},  {740.0f, 2, true}, {739.5f, 2, false},
        {491.0f, 2, false}, {490.0f, 2, true},  {460.0f, 2, true}, {459.5f, 2, false},
        {91.0f, 2, false},  {90.0f, 2, true},   {60.0f, 2, true},  {59.5f, 2, false},
        {750.0f, 1, false}, {470.0f, 1, false}, {75.0f, 1, false}, {500.0f, 0, false},
    };
    GameFlow.dt = 0.0f;
    for (const Case& c : cases) {
        ResetStageObjects();
        PlayerState.stageProgress = 2000.0f;
        PlayerState.scoreModeA = c.scoreModeA;
        Boss3AtPost(c.hp);
        // Every hp here except 0 is below the 780 gate, so the step runs in each case. Any armed
        // drop pool must therefore come from the hp bands.
        stage3Boss.timelineCounter = 5;  // no step window holds at 6
        UpdateStage3();
        // Only the first and ninth drop pools are checked, and both must follow the band.
        const bool first = smallDrop3_1Pool[0].active != 0;
        const bool last = smallDrop3_9Pool[0].active != 0;
        EXPECT_EQ(first, c.fires) << c.hp << " mode " << c.scoreModeA;
        EXPECT_EQ(last, c.fires) << c.hp << " mode " << c.scoreModeA;
    }
}
