// Boss 3: waits above the playfield, comes down, dips, then loops sways and
// diagonal swoops for good; four pictures by damage; its defeat stops the
// music and hands the game to the ending.
#include "engine/elSystem.h"
#include "game/Boss.h"
#include "game/Resources.h"
#include "stage3/Stage3.h"
#include "stagecommon/BossRules.h"

namespace {

constexpr ScriptBand kBoss3Script[] = {
    {0.0f, true, 30.0f, ScriptAction::Place, -40.0f, -480.0f},
    {31.0f, false, 75.0f, ScriptAction::Move, 0.0f, 104.0f},
    {75.0f, false, 90.0f, ScriptAction::Place, -40.0f, 0.0f},
    {91.0f, false, 115.0f, ScriptAction::Move, 0.0f, 60.0f},
    {116.0f, false, 140.0f, ScriptAction::Move, 0.0f, -60.0f},
    {141.0f, false, 162.0f, ScriptAction::Place, -40.0f, 0.0f},
    {162.0f, false, 171.0f, ScriptAction::Move, 80.0f, 0.0f},
    {172.0f, false, 190.0f, ScriptAction::Move, -80.0f, 0.0f},
    {191.0f, false, 200.0f, ScriptAction::Move, 80.0f, 0.0f},
    {201.0f, false, 210.0f, ScriptAction::Move, 100.0f, 50.0f},
    {211.0f, false, 220.0f, ScriptAction::Move, -100.0f, -50.0f},
    {221.0f, false, 230.0f, ScriptAction::Move, -100.0f, 50.0f},
    {231.0f, false, 240.0f, ScriptAction::Move, 100.0f, -50.0f},
    {240.0f, false, 250.0f, ScriptAction::Place, -40.0f, 0.0f},
    {250.0f, false, 260.0f, ScriptAction::Move, 150.0f, 0.0f},
    {261.0f, false, 280.0f, ScriptAction::Move, -150.0f, 0.0f},
    {281.0f, false, 290.0f, ScriptAction::Move, 150.0f, 0.0f},
    {291.0f, false, 300.0f, ScriptAction::Move, 200.0f, 100.0f},
    {301.0f, false, 310.0f, ScriptAction::Move, -200.0f, -100.0f},
    {311.0f, false, 320.0f, ScriptAction::Move, -200.0f, 100.0f},
    {321.0f, false, 330.0f, ScriptAction::Move, 200.0f, -100.0f},
};

// Set back to the hold before the dip: the entry from above runs once only.
const BossScriptDef kBoss3ScriptDef = {
    &stage3Boss,
    nullptr,
    nullptr,
    0,
    0,
    kBoss3Script,
    static_cast<int32_t>(sizeof kBoss3Script / sizeof kBoss3Script[0]),
    331.0f,
    80.0f,
};

// One picture per damage band; from -100 hp down nothing is drawn.
const BossLook kBoss3Looks[] = {
    {&imgBOSS41, 500.0f, 1000.0f},
    {&imgBOSS41_1, 300.0f, 500.0f},
    {&imgBOSS41_2, 150.0f, 300.0f},
    {&imgBOSS41_3, -100.0f, 150.0f},
};

// The lower smoke pair slides 19 px per cell, the upper one 28.
const BossDrawDef kBoss3DrawDef = {
    &stage3Boss,
    kBoss3Looks,
    static_cast<int32_t>(sizeof kBoss3Looks / sizeof kBoss3Looks[0]),
    440,
    380,
    {{90.0f, 140, 220, 70, 28}, {70.0f, 60, 300, 150, 19}},
    UpdateBoss3Defeat,
};

const BossDefeatDef kBoss3DefeatDef = {
    &stage3Boss,
    {bigExplosions3, kBigDefeatExplosions, kBigExplosionCell, kBigExplosionCells, &imgBBAK1B, 440,
     -100, 320, 0},
    {smallExplosions3, kSmallDefeatExplosions, kSmallExplosionCell, kSmallExplosionCells,
     &imgZBAK1B, 440, -40, 310, 0},
    true,
    kStateEnding,
    60,
};

}  // namespace

void UpdateBoss3() { BossScript(kBoss3ScriptDef); }
void DrawBoss3() { BossHpBands(kBoss3DrawDef); }
void UpdateBoss3Defeat() { BossDefeat(kBoss3DefeatDef); }
