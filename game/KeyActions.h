// The game's side of the S and T keys, handed to the engine at start-up.
#pragma once

// S: pause or resume play; a game over stays halted.
void TogglePause();
// T: everything a return to the title resets.
void ResetToTitle();
// Hands both to the engine's window procedure; once, before start-up.
void InstallGameKeyActions();
