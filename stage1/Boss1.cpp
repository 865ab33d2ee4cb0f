// Boss 1: approach picture, descent and hold; one picture at every hp; its
// defeat switches to stage 2 behind a short transition.
#include "engine/elSystem.h"
#include "game/Boss.h"
#include "game/Resources.h"
#include "stage1/Stage1.h"
#include "stagecommon/BossRules.h"

namespace {

constexpr ScriptBand kBoss1Script[] = {
    {0.0f, false, 20.0f, ScriptAction::ShowPicture, -60.0f, 400.0f},
    {21.0f, true, 59.0f, ScriptAction::RisePicture, -60.0f, 0.0f},
    {60.0f, true, 90.0f, ScriptAction::Place, -40.0f, -360.0f},
    {91.0f, false, 135.0f, ScriptAction::Move, 0.0f, 80.0f},
    {135.0f, false, 162.0f, ScriptAction::Place, -40.0f, 0.0f},
    {162.0f, false, 171.0f, ScriptAction::Move, 80.0f, 0.0f},
    {172.0f, false, 190.0f, ScriptAction::Move, -80.0f, 0.0f},
    {191.0f, false, 200.0f, ScriptAction::Move, 80.0f, 0.0f},
    {201.0f, false, 210.0f, ScriptAction::Move, 100.0f, 50.0f},
    {211.0f, false, 220.0f, ScriptAction::Move, -100.0f, -50.0f},
    {221.0f, false, 230.0f, ScriptAction::Move, -100.0f, 50.0f},
    {231.0f, false, 240.0f, ScriptAction::Move, 100.0f, -50.0f},
};

// Set back inside the holding band: the boss stays at its post for good.
const BossScriptDef kBoss1ScriptDef = {
    &stage1Boss,
    &approachPicture,
    &imgBOS111,
    480,
    480,
    kBoss1Script,
    static_cast<int32_t>(sizeof kBoss1Script / sizeof kBoss1Script[0]),
    160.0f,
    138.0f,
};

// The stage-1 boss keeps one picture whatever its hp.
const BossLook kBoss1Looks[] = {{&imgBOSS11, -3.0e38f, 3.0e38f}};

const BossDrawDef kBoss1DrawDef = {
    &stage1Boss,
    kBoss1Looks,
    1,
    440,
    360,
    {{90.0f, 140, 220, 50, 28}, {70.0f, 60, 300, 100, 28}},
    UpdateBoss1Defeat,
};

const BossDefeatDef kBoss1DefeatDef = {
    &stage1Boss,
    {burstExplosions, kBurstExplosions, kBigExplosionCell, kBigExplosionCells, &imgBBAK1B, 440,
     -100, 360, 0},
    {smallExplosions1, kSmallDefeatExplosions, kSmallExplosionCell, kSmallExplosionCells,
     &imgZBAK1B, 440, -40, 360, 0},
    false,
    kStateStage2,
    30,
};

}  // namespace

void UpdateBoss1() { BossScript(kBoss1ScriptDef); }
void DrawBoss1() { BossHpBands(kBoss1DrawDef); }
void UpdateBoss1Defeat() { BossDefeat(kBoss1DefeatDef); }
