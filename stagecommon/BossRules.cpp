/*
 * Runs the boss rules shared by the stages, using each stage's definition records. BossScript
 * advances a script timer and applies every band that holds it. BossHpBands draws the bursts, the
 * look for the current hp band and the smoke, then calls the stage's defeat step. BossDefeat, once
 * hp is zero or less, runs the explosion pools and a timer that ends in a stage reset and a state
 * switch. StageTimeout forces that path inside a progress window.
 */
#include "stagecommon/BossRules.h"

#include "engine/GameEntry.h"
#include "engine/elDraw.h"
#include "engine/elMath.h"
#include "engine/elSound.h"
#include "engine/elSystem.h"
#include "game/Layout.h"
#include "game/PlayerState.h"
#include "game/Resources.h"
#include "game/StageReset.h"
#include "game/StateSwitch.h"

namespace {

// The entry picture is parked once its top edge has passed this line.
constexpr float kPictureGoneY = -480.0f;

// With loOpen, lo itself is excluded. For lo 20 and hi 30, t = 20 fails, while t = 20.1 and t = 30
// both hold; without loOpen, t = 20 holds too.
bool BandHolds(const ScriptBand& band, float t) {
    const bool aboveLo = band.loOpen ? band.lo < t : band.lo <= t;
    return aboveLo && t <= band.hi;
}

void DrawEntryPicture(const BossScriptDef& def) {
    elDraw::DrawObject(TruncToInt(def.picture->x), TruncToInt(def.picture->y), *def.pictureHandle,
                       0, 0, def.pictureW, def.pictureH);
}

void RunScriptBand(const BossScriptDef& def, const ScriptBand& band, float dt) {
    BossState& boss = *def.boss;
    const float ox = static_cast<float>(LayoutOX());
    switch (band.action) {
        case ScriptAction::ShowPicture:
            // The picture is drawn before the reset, so this frame shows it where it stood before.
            DrawEntryPicture(def);
            def.picture->x = ox + band.a;
            def.picture->y = static_cast<float>(LayoutH());
            def.picture->speed = band.b;
            break;
        case ScriptAction::RisePicture:
            DrawEntryPicture(def);
            def.picture->x = ox + band.a;
            def.picture->y -= def.picture->speed * dt;
            if (def.picture->y < kPictureGoneY) {
                def.picture->speed = 0.0f;
                def.picture->x = PARK_X;
                def.picture->y = PARK_Y;
            }
            break;
        case ScriptAction::Place:
            boss.x = ox + band.a;
            boss.y = band.b;
            break;
        case ScriptAction::Move:
            boss.x += band.a * dt;
            boss.y += band.b * dt;
            break;
    }
}

void DrawSmokePair(const SmokePair& pair, int32_t x, int32_t y, int32_t f) {
    // Frame f picks both the source cell and a drop of step * f. With f 3, step 2 and yOffset 10,
    // the pair draws source x 240 to 320 at y + 16.
    const int32_t py = y + pair.step * f + pair.yOffset;
    const int32_t cell = 80;
    elDraw::DrawObject(x + pair.xLeft, py, imgZBAK3B, cell * f, 0, cell * f + cell, cell);
    elDraw::DrawObject(x + pair.xRight, py, imgZBAK3B, cell * f, 0, cell * f + cell, cell);
}

void StepExplosionSet(const ExplosionSet& set, const BossState& boss) {
    for (int32_t i = 0; i < set.count; ++i) {
        StepExplosion(&set.pool[i], *set.picture, set.cellSize, set.cellCount, &boss, set.rangeX,
                      set.offsetX, set.rangeY, set.offsetY);
    }
}

}  // namespace

void BossScript(const BossScriptDef& def) {
    const float dt = GameFlow.dt;
    BossState& boss = *def.boss;
    // The timer gains 10 per unit of dt. The set-back is tested after the bands, so a band still
    // runs on the frame the timer reaches limit.
    boss.scriptTimer += 10.0f * dt;
    const float t = boss.scriptTimer;
    for (int32_t i = 0; i < def.bandCount; ++i) {
        if (BandHolds(def.bands[i], t)) RunScriptBand(def, def.bands[i], dt);
    }
    if (boss.scriptTimer >= def.limit) boss.scriptTimer = def.setBack;
}

void BossHpBands(const BossDrawDef& def) {
    BossState& boss = *def.boss;
    const float hp = boss.hp;
    // Each of the three windows is 60 wide and open below, and the burst replays every frame hp
    // sits inside one of them.
    const bool burst = (hp > 470.0f && hp <= 530.0f) || (hp > 270.0f && hp <= 330.0f) ||
                       (hp > 120.0f && hp <= 180.0f);
    if (burst) {
        for (int32_t i = 0; i < kBurstExplosions; ++i) {
            StepExplosion(&burstExplosions[i], imgBBAK1B, kBigExplosionCell, kBigExplosionCells,
                          &boss, 440, -100, 360, -100);
            elSound::Play(sndBOM, -1);
        }
    }
    const int32_t x = TruncToInt(boss.x);
    const int32_t y = TruncToInt(boss.y);
    for (int32_t i = 0; i < def.lookCount; ++i) {
        const BossLook& look = def.looks[i];
        // Every look whose window holds is drawn, in table order, so overlapping windows stack.
        if (hp > look.lo && hp <= look.hi) {
            elDraw::DrawObject(x, y, *look.picture, 0, 0, def.width, def.height);
        }
    }
    for (const SmokePair& pair : def.smoke) {
        if (hp > 0.0f && hp <= pair.hpLimit) DrawSmokePair(pair, x, y, boss.smokeFrame);
    }
    // smokeFrame cycles from 0 to 9 over ten frames. The defeat step runs after all this drawing.
    boss.smokeFrame += 1;
    if (boss.smokeFrame > 9) boss.smokeFrame = 0;
    def.defeat();
}

void BossDefeat(const BossDefeatDef& def) {
    BossState& boss = *def.boss;
    if (boss.hp > 0.0f) return;
    StepExplosionSet(def.big, boss);
    StepExplosionSet(def.small, boss);
    elSound::Play(sndBOM, -1);
    boss.defeatTimer += 10.0f * GameFlow.dt;
    // StopMidi is called again on every frame the timer spends strictly between 50 and 60.
    if (def.stopsMusic && boss.defeatTimer > 50.0f && boss.defeatTimer < 60.0f) elSound::StopMidi();
    // With dt 0.1 the timer gains 1 a frame, so starting from zero it passes 70 on the 71st defeat
    // frame.
    if (boss.defeatTimer > 70.0f) {
        ResetStage();
        ResetStageObjects();
        SwitchStateWithTransition(def.nextState, def.transitionLength);
    }
}

void StageTimeout(BossState& boss, float lo, float hi, void (*defeat)()) {
    const float progress = PlayerState.stageProgress;
    // Both bounds are inclusive. hp is zeroed before the defeat step is called.
    if (progress >= lo && progress <= hi) {
        boss.hp = 0.0f;
        defeat();
    }
}
