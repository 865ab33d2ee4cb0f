// Stage 2: its frame driver, scenery, boss and effect pools. The pattern
// members' entry points are declared in stage2/Stage2Families.h.
#pragma once

#include "engine/GameEntry.h"  // UpdateStage2
#include "stagecommon/StageEffects.h"

// Scenery, under everything else.
void DrawStage2Background();

// Boss 2: script step, draw with its damage pictures, defeat step.
void UpdateBoss2();
void DrawBoss2();
void UpdateBoss2Defeat();

// Effect pools, drawn then updated by the driver every frame. Nothing arms
// the debris; the stage reset parks it.
extern Particle debris2_1[kDebrisParticles];
extern Particle debris2_2[kDebrisParticles];
void UpdateStageCoins2();
void DrawStageCoins2();
void UpdateDebris2_1();
void DrawDebris2_1();
void UpdateDebris2_2();
void DrawDebris2_2();
void UpdateShotSparks2();
void DrawShotSparks2();
void ParkDebris2();

// Hands the game core this stage's pool resets; once, at start-up.
void InstallStage2();
