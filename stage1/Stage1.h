// Stage 1: its frame driver, scenery, boss and effect pools. The pattern
// members' entry points are declared in stage1/Stage1Families.h.
#pragma once

#include "engine/GameEntry.h"  // UpdateStage1
#include "stagecommon/StageEffects.h"

// Scenery, under everything else.
void DrawStage1Background();
void DrawStartBase();

// Boss 1: script step, draw with its damage display, defeat step.
void UpdateBoss1();
void DrawBoss1();
void UpdateBoss1Defeat();

// Effect pools, drawn then updated by the driver every frame. Nothing arms
// the debris; the stage reset parks it.
extern Particle debris1_1[kDebrisParticles];
extern Particle debris1_2[kDebrisParticles];
void UpdateStageCoins1();
void DrawStageCoins1();
void UpdateDebris1_1();
void DrawDebris1_1();
void UpdateDebris1_2();
void DrawDebris1_2();
void UpdateShotSparks1();
void DrawShotSparks1();
void ParkDebris1();

// Hands the game core this stage's pool resets; once, at start-up.
void InstallStage1();
