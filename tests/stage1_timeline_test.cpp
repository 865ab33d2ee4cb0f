// The boss-1 timeline as the driver runs it: each member's windows open and
// close on the right steps, and the mode-gated rows stay shut in play.
#include "game/EnemyShots.h"
#include "patterns/BulletFamilies.h"
#include "stage1/Stage1.h"
#include "stage1/Stage1Families.h"
#include "stage1_fixture.h"

using stage1test::Stage1Test;

namespace {

// What a window leaves behind when it runs its member once: an emitter's
// count moves, a FillFire arms the pool's first record.
int32_t SpreadCount1() { return aimedSpread1_1Pool[0].counter; }
int32_t SpreadCount2() { return aimedSpread1_2Pool[0].counter; }
int32_t SpreadCount3() { return aimedSpread1_3Pool[0].counter; }
int32_t SpreadCount4() { return aimedSpread1_4Pool[0].counter; }
int32_t TwinCount1() { return twinDrop1_1Pool[0].counter; }
int32_t TwinCount3() { return twinDrop1_3Pool[0].counter; }
int32_t TripleCount1() { return tripleDrop1_1Pool[0].counter; }
int32_t ArcCount() { return spreadingArc1_1Pool[0].counter; }
int32_t ArmCount1() { return arm1_1Pool[0].counter; }
// The spiral members keep their counts in the boss record's patternCounters, at indices 0, 2 and
// 4, and not in a pool's first record.
int32_t Spiral1_1Count() { return stage1Boss.patternCounters[0]; }
int32_t Spiral1_3Count() { return stage1Boss.patternCounters[2]; }
int32_t Spiral1_4Count() { return stage1Boss.patternCounters[4]; }
// The volley probes read the first record's active flag, not a count, so they show a change only
// when that record goes from idle to armed.
int32_t Volley9Armed() { return speedVolley1_9Pool[0].active; }
int32_t Volley3Armed() { return speedVolley1_3Pool[0].active; }
int32_t SlowVolleyArmed() { return speedVolley1_1Pool[0].active; }

// One check: member names the row in failure messages, probe reads what that member leaves behind,
// n is the timeline step to run, shotSet and scoreModeA are written into PlayerState first, and
// runs says whether the probe's value must change.
struct Case {
    const char* member;
    int32_t (*probe)();
    int32_t n;
    int32_t shotSet, scoreModeA;
    bool runs;
};

// Rows sit in pairs around window edges: AimedSpread1_1 runs at step 200, not at 201, then again
// at 600. Arm1_1 at step 20 is shut with shot set 1 and open with 2. SpeedVolley1_1 at step 150
// needs score mode A 2, yet stays shut at 350 even with it.
const Case kCases[] = {
    {"AimedSpread1_1", SpreadCount1, 1, 1, 1, true},
    {"AimedSpread1_1", SpreadCount1, 200, 1, 1, true},
    {"AimedSpread1_1", SpreadCount1, 201, 1, 1, false},
    {"AimedSpread1_1", SpreadCount1, 600, 1, 1, true},
    {"AimedSpread1_1", SpreadCount1, 901, 1, 1, false},
    {"AimedSpread1_1", SpreadCount1, 1900, 1, 1, true},
    {"AimedSpread1_1", SpreadCount1, 1901, 1, 1, false},
    {"AimedSpread1_2", SpreadCount2, 199, 1, 1, false},
    {"AimedSpread1_2", SpreadCount2, 300, 1, 1, true},
    {"AimedSpread1_3", SpreadCount3, 250, 1, 1, true},
    {"AimedSpread1_3", SpreadCount3, 461, 1, 1, false},
    {"AimedSpread1_4", SpreadCount4, 580, 1, 1, true},
    {"AimedSpread1_4", SpreadCount4, 581, 1, 1, false},
    {"TwinDrop1_1", TwinCount1, 500, 1, 1, true},
    {"TwinDrop1_1", TwinCount1, 601, 1, 1, false},
    {"TwinDrop1_1", TwinCount1, 900, 1, 1, true},
    {"TwinDrop1_3", TwinCount3, 800, 1, 1, true},
    {"TwinDrop1_3", TwinCount3, 801, 1, 1, false},
    {"TripleDrop1_1", TripleCount1, 799, 1, 1, false},
    {"TripleDrop1_1", TripleCount1, 800, 1, 1, true},
    {"SpreadingArc1_1", ArcCount, 1100, 1, 1, true},
    {"SpreadingArc1_1", ArcCount, 1101, 1, 1, false},
    {"Spiral1_1", Spiral1_1Count, 1399, 1, 1, false},
    {"Spiral1_1", Spiral1_1Count, 4300, 1, 1, true},
    {"Spiral1_3", Spiral1_3Count, 3000, 1, 1, true},
    {"Spiral1_3", Spiral1_3Count, 3001, 1, 1, false},
    {"Spiral1_4", Spiral1_4Count, 1999, 1, 1, false},
    {"Spiral1_4", Spiral1_4Count, 2000, 1, 1, true},
    {"SpeedVolley1_9", Volley9Armed, 99, 1, 1, false},
    {"SpeedVolley1_9", Volley9Armed, 100, 1, 1, true},
    {"SpeedVolley1_9", Volley9Armed, 2300, 1, 1, true},
    {"SpeedVolley1_3", Volley3Armed, 169, 1, 1, false},
    {"SpeedVolley1_3", Volley3Armed, 4250, 1, 1, true},
    {"SpeedVolley1_3", Volley3Armed, 4251, 1, 1, false},
    // The mode-gated rows: shut with the modes play runs with, open otherwise.
    {"Arm1_1", ArmCount1, 20, 1, 1, false},
    {"Arm1_1", ArmCount1, 20, 2, 1, true},
    {"Arm1_1", ArmCount1, 281, 3, 1, false},
    {"SpeedVolley1_1", SlowVolleyArmed, 150, 1, 1, false},
    {"SpeedVolley1_1", SlowVolleyArmed, 150, 1, 2, true},
    {"SpeedVolley1_1", SlowVolleyArmed, 450, 1, 2, true},
    {"SpeedVolley1_1", SlowVolleyArmed, 350, 1, 2, false},
};

}  // namespace

TEST_F(Stage1Test, EachMembersWindowsOpenAndCloseOnTheirSteps) {
    GameFlow.dt = 0.0f;  // nothing moves: only the step's own calls change anything
    for (const Case& c : kCases) {
        // Resetting for each row keeps an earlier row's armed record or moved count from hiding
        // this row's change, since arming a record that is already active leaves its flag at 1.
        ResetStageObjects();
        PlayerState.stageProgress = 2000.0f;
        PlayerState.shotSet = c.shotSet;
        PlayerState.scoreModeA = c.scoreModeA;
        BossAtPost(900.0f);
        // Setting the counter one short makes the single UpdateStage1 call run step n; for n 201
        // the counter starts at 200.
        stage1Boss.timelineCounter = c.n - 1;
        const int32_t before = c.probe();
        UpdateStage1();
        // Only a change is checked, not its size, so any effect of the member's call counts as a
        // run.
        EXPECT_EQ(c.probe() != before, c.runs) << c.member << " at step " << c.n;
    }
}
