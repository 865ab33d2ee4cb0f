// Boss 2: a fly-by picture, an entry from above, then an endless sway; four
// pictures as its hp falls; its defeat switches to stage 3 behind a 60-step
// transition.
#include "engine/elSystem.h"
#include "game/Boss.h"
#include "game/Resources.h"
#include "stage2/Stage2.h"
#include "stagecommon/BossRules.h"

namespace {

constexpr float kBoss2X = -70.0f;  // OX + this, for the boss and its fly-by picture

constexpr ScriptBand kBoss2Script[] = {
    {0.0f, false, 13.0f, ScriptAction::ShowPicture, kBoss2X, 500.0f},
    {14.0f, true, 59.0f, ScriptAction::RisePicture, kBoss2X, 0.0f},
    {60.0f, true, 90.0f, ScriptAction::Place, kBoss2X, -400.0f},
    {91.0f, false, 135.0f, ScriptAction::Move, 0.0f, 93.0f},
    {135.0f, false, 162.0f, ScriptAction::Place, kBoss2X, 0.0f},
    {162.0f, false, 171.0f, ScriptAction::Move, 80.0f, 0.0f},
    {172.0f, false, 190.0f, ScriptAction::Move, -80.0f, 0.0f},
    {191.0f, false, 200.0f, ScriptAction::Move, 80.0f, 0.0f},
    {201.0f, false, 210.0f, ScriptAction::Move, 100.0f, 0.0f},
    {211.0f, false, 220.0f, ScriptAction::Move, -100.0f, 0.0f},
    {221.0f, false, 230.0f, ScriptAction::Move, -100.0f, 0.0f},
    {231.0f, false, 240.0f, ScriptAction::Move, 100.0f, 0.0f},
    {241.0f, false, 250.0f, ScriptAction::Place, kBoss2X, 0.0f},
    {251.0f, false, 270.0f, ScriptAction::Move, 100.0f, 0.0f},
    {271.0f, false, 290.0f, ScriptAction::Move, -100.0f, 0.0f},
    {291.0f, false, 310.0f, ScriptAction::Move, -100.0f, 0.0f},
    {311.0f, false, 330.0f, ScriptAction::Move, 100.0f, 0.0f},
};

// Past the last sway the timer returns into the hold before the first one,
// so the sway repeats for as long as the boss lives.
const BossScriptDef kBoss2ScriptDef = {
    &stage2Boss,
    &flybyPicture,
    &imgBOSS71,
    500,
    400,
    kBoss2Script,
    static_cast<int32_t>(sizeof kBoss2Script / sizeof kBoss2Script[0]),
    331.0f,
    145.0f,
};

// Worse damage, a worse picture; at -100 hp and below none is drawn.
const BossLook kBoss2Looks[] = {
    {&imgBOSS71, 500.0f, 1000.0f},
    {&imgBOSS71_1, 300.0f, 500.0f},
    {&imgBOSS71_2, 150.0f, 300.0f},
    {&imgBOSS71_3, -100.0f, 150.0f},
};

// The first smoke pair sits 70 px lower than the second, unlike stage 1's.
const BossDrawDef kBoss2DrawDef = {
    &stage2Boss,
    kBoss2Looks,
    static_cast<int32_t>(sizeof kBoss2Looks / sizeof kBoss2Looks[0]),
    500,
    400,
    {{90.0f, 150, 270, 70, 28}, {70.0f, 90, 330, 0, 28}},
    UpdateBoss2Defeat,
};

const BossDefeatDef kBoss2DefeatDef = {
    &stage2Boss,
    {bigExplosions2, kBigDefeatExplosions, kBigExplosionCell, kBigExplosionCells, &imgBBAK1B, 500,
     -100, 350, 0},
    {smallExplosions2, kSmallDefeatExplosions, kSmallExplosionCell, kSmallExplosionCells,
     &imgZBAK1B, 500, -40, 350, 0},
    false,
    kStateStage3,
    60,
};

}  // namespace

void UpdateBoss2() { BossScript(kBoss2ScriptDef); }
void DrawBoss2() { BossHpBands(kBoss2DrawDef); }
void UpdateBoss2Defeat() { BossDefeat(kBoss2DefeatDef); }
