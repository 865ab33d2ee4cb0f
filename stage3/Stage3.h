// Stage 3: its frame driver, scenery, boss and effect pools. The pattern
// members' entry points are declared in stage3/Stage3Families.h.
#pragma once

#include "engine/GameEntry.h"  // UpdateStage3
#include "stagecommon/StageEffects.h"

// Scenery, under everything else: the tiles speed up and slow down with the
// stage progress.
void DrawStage3Background();
// The background speed for a stage progress: the sum of every band holding it.
float Stage3BackgroundSpeed(float progress);

// Boss 3: script step, draw with its damage display, defeat step (which ends
// the game in the ending).
void UpdateBoss3();
void DrawBoss3();
void UpdateBoss3Defeat();

// Effect pools, drawn then updated by the driver every frame. Nothing arms
// the coins or the debris; the stage reset parks them.
extern Particle debris3_1[kDebrisParticles];
extern Particle debris3_2[kDebrisParticles];
void UpdateStageCoins3();
void DrawStageCoins3();
void UpdateDebris3_1();
void DrawDebris3_1();
void UpdateDebris3_2();
void DrawDebris3_2();
void UpdateShotSparks3();
void DrawShotSparks3();
void ParkDebris3();

// Hands the game core this stage's pool resets; once, at start-up.
void InstallStage3();
