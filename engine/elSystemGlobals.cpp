// The records every state function reads and writes, and the shell's variables.
#include "engine/elSystem.h"
#include "engine/elSystemShell.h"

GameFlowRecord GameFlow;
InputStateRecord InputState;

int32_t mainWindow = 0;
int32_t appActive = 0;
uint32_t frameClock = 0;
int32_t closeState = 0;
int32_t shutdownDone = 0;
int32_t instanceMutex = 0;
int32_t errorBoxOpen = 0;
int32_t loadingState = 0;

int32_t cursorShown = 1;
int32_t cursorClipped = 0;
int32_t clientX = 0;
int32_t clientY = 0;
int32_t altKeyMode = 0;
