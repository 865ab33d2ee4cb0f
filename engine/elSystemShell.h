// The engine shell's own state: the window, activation, closing, cursor and
// frame-limiter variables. Engine modules share them; tests read them.
#pragma once

#include <cstdint>

// ---- shell ---------------------------------------------------------------------
extern int32_t mainWindow;     // window handle of the platform layer; 0 until created
extern int32_t appActive;      // 1 while the application is active
extern uint32_t frameClock;    // millisecond clock at the previous idle pass
extern int32_t closeState;     // 0 running, 1 close requested by the window, 2 shut down
extern int32_t shutdownDone;   // 1 once elSystem::Shutdown has run
extern int32_t instanceMutex;  // 1 while the single-instance lock is held
extern int32_t errorBoxOpen;   // >0 while an error box waits for the user
extern int32_t loadingState;   // 0, 1 while LoadResources runs, 2 once a quit came meanwhile,
                               // 3 once a load found no memory

// The frame function of each GameState, indexed by the state.
using FrameFunction = void (*)();
constexpr int kFrameFunctionCount = 7;
extern FrameFunction frameFunctions[kFrameFunctionCount];

// ---- keys, mouse, cursor -----------------------------------------------------------
extern int32_t cursorShown;       // 1 while this program shows the cursor
extern int32_t cursorClipped;     // 1 while a cursor clip of ours is in force
extern int32_t clientX, clientY;  // screen position of the client area
extern int32_t altKeyMode;        // how system key-downs are treated

// ---- frame limiter --------------------------------------------------------------
extern int64_t framesPerSecond;
extern int32_t usePerfCounter;
extern int32_t useMultimediaClock;
extern int64_t ticksPerFrame;
extern int64_t lastDue;
extern uint32_t msClock;
extern int32_t limiterEnabled;
// The longest time step a frame may take, so that a stall of the process or
// a jump of the clock costs the game that time, never its logic. A boss's
// time-out band is 100 progress units wide (5 s of stage 1), and its defeat
// ends the stage at least 30 units (1.5 s) before the band's end: a longer
// step could leap past either, and the stage would scroll on without its
// boss; a step of a second could skip a boss's scripted move or the last
// boss's music stop. A tenth of a second is six frames at 60 a second, longer
// than any frame of a playable game: at every normal frame rate the step is
// the time measured, as it always was.
constexpr uint32_t kMaxFrameStepMs = 100;
// The bound in force; the headless runner lifts it, each of its frames being
// exactly the step it is told.
extern uint32_t maxFrameStepMs;

namespace elSystem {

// The executable directory is read again on the next GetExeDir call
// (InitGlobals starts afresh).
void ForgetExeDir();
// Every wait slot unset.
void ClearWaits();
// Milliseconds until the limiter's next due frame, judged only from a
// non-negative difference; 0 when a frame is due, or unknown.
uint32_t FrameWaitMs();
// The same in microseconds.
uint32_t FrameWaitMicroseconds();
// One pass of the paced loop with no frame due: waits for a message until
// shortly before the frame is due, then sleeps out the rest.
void WaitForFrame();
// A frame's time step in seconds for the milliseconds measured since the
// last, at most maxFrameStepMs.
float FrameStep(uint32_t elapsedMs);

}  // namespace elSystem
