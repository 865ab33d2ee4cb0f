// The game's entry points that the engine calls: supplied by the game layers.
#pragma once

void LoadResources();
void UpdateTitle();
void UpdateStage1();
void UpdateStage2();
void UpdateEnding();
void UpdateStage3();
void ResetGame();
void ResetStage();
void ResetStageObjects();
