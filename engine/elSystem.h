// The engine shell: program entry, loop and game states, errors, timing,
// keys and mouse. Game code reaches the engine only through these headers.
#pragma once

#include <cstdint>

// ---- game flow -------------------------------------------------------------

// GameState values.
enum : int32_t {
    kStateNone = 0,
    kStateTitle = 1,
    kStateStage1 = 2,
    kStateStage2 = 3,
    kStateEnding = 4,
    kStateIdle = 5,  // no frame function
    kStateStage3 = 6,
};

struct GameFlowRecord {
    int32_t state;          // current GameState; 0 until LoadResources sets 1
    int32_t previousState;  // as the loop last recorded it; 0 = nothing recorded
    int32_t stateChanged;   // 1 while the current state runs its first frame
    float dt;               // frame time in seconds
};
extern GameFlowRecord GameFlow;

// WindowOptions bits.
enum : int32_t {
    kWindowNotTopmost = 1,
    kWindowRunInactive = 2,
    kWindowHidden = 4,
};

// ---- input -------------------------------------------------------------------

// KeyState values: only kKeyHeld moves or fires.
enum : int32_t {
    kKeyUp = 0,
    kKeyPressed = 1,
    kKeyReleased = 2,
    kKeyHeld = 3,
};

// Virtual-key codes the game uses.
enum : int32_t {
    kVkReturn = 13,
    kVkShift = 16,
    kVkControl = 17,
    kVkEscape = 27,
    kVkSpace = 32,
    kVkLeft = 37,
    kVkUp = 38,
    kVkRight = 39,
    kVkDown = 40,
    kVkB = 'B',
    kVkC = 'C',
    kVkK = 'K',
    kVkM = 'M',
    kVkN = 'N',
    kVkO = 'O',
    kVkS = 'S',
    kVkT = 'T',
    kVkV = 'V',
    kVkY = 'Y',
};

struct InputStateRecord {
    int32_t lastKey;  // most recent key-down (auto-repeats included); 0 = none
    int32_t control, shift, keyM, keyN, keyB, keyV, keyC, down, up, right, left;  // KeyState
    int32_t mouseX, mouseY;           // client pixels, from the last mouse move
    int32_t leftButton, rightButton;  // 1 while held
};
extern InputStateRecord InputState;

// ---- entry -------------------------------------------------------------------

// The program's entry; main() calls it after choosing the BuildConfig.
// Returns 0, or 1 when no window could be made.
int WinMain();

namespace elSystem {

// Everything WinMain does before its loop: 1 when the loop should run, 0
// when the program ends at once because another copy runs, -1 when it ends
// because no window could be made.
int StartUp();
void InitGlobals();
int CheckSingleInstance(const char* title);
void EnableIme(int flag);
void SetActive(int flag);
int Shutdown();

// One message, or one idle pass when no message waits. Returns 0 once the
// quit message has been taken (the loop ends), else 1.
int PumpOnce();
// Asked by the loaders before each load while LoadResources runs: 1 once a
// request to end the game (Esc, the close button, the system's request) is
// waiting, and from then on until loading ends; the loads still to come are
// skipped, unreported, and the request ends the game as soon as the loop
// takes it. No message is taken here, so none changes the game's course
// before the loop would have taken it. 0 outside loading. Also 1 once a
// load has found no memory (StarvedWhileLoading).
int QuitWhileLoading();
// Asked by a loader whose load failed, before it reports it: 1 once a load
// found no memory while LoadResources runs. The failure is not reported,
// the loads still to come are skipped, and the start ends with one line.
int StarvedWhileLoading();

// The main window's procedure: handles one message (kMsg… of
// platform/pfEvent.h) and returns its result.
int64_t WndProc(int32_t window, uint32_t message, uint64_t wParam, int64_t lParam);

// ---- errors, text, files -----------------------------------------------------

int ReportError(const char* functionName, const char* message, int code);
// ReportError for a data file that could not be loaded: the message names
// the file after it, "BMPファイルを読み込めません (IMAGE/COIN1.BMP)", and the
// system's reason when the system refused to open or read it
// "(IMAGE/COIN1.BMP: Too many open files)".
int ReportLoadError(const char* functionName, const char* message, const char* fileName);
void Beep();
// The executable's directory, ending with '/'. The flag is always 0.
const char* GetExeDir(int flag);
// Room for a data path: the executable's directory and a data file's name,
// as long as any path the system opens.
constexpr int kDataPathSize = 4096;
// The executable's directory followed by `name`, whole: 1, or 0 and "" when
// the directory is unknown or the path would not fit (a path cut short, or
// relative to the current directory, names some other file).
int DataPath(char (&path)[kDataPathSize], const char* name);

// ---- keys and mouse ------------------------------------------------------------

void OnKeyDown(int32_t vk);
void UpdateKey(int32_t vk, int32_t* state);
void ResetKeyInput();
void SetAltKeyMode(int32_t mode);
int ClipCursorRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
int ClipCursorToWindow();
void ReleaseCursorClip();
int IsCursorClipped();
// Windowed builds: hides the cursor over the client area, shows it outside.
void UpdateCursorVisibility();
void InitJoysticks();
void ReadJoysticks();

// ---- timing --------------------------------------------------------------------

void InitTimer();
void EndTimer();
int SetFrameRate(int framesPerSecond);
int IsFrameDue();
void ResetFrameClock();
int ResetWaits();
int SetWait(int slot, uint32_t milliseconds);
int IsWaitOver(int slot);
// Blocks for the given milliseconds (the paced title and ending pauses).
void Sleep(uint32_t milliseconds);

}  // namespace elSystem

// printf-style formatting into a caller buffer of 256 bytes (FormatText) or
// 32 bytes (FormatShortText); never writes past it. Returns the characters written.
int FormatText(char* buffer, const char* format, ...) __attribute__((format(printf, 2, 3)));
int FormatShortText(char* buffer, const char* format, ...) __attribute__((format(printf, 2, 3)));
constexpr int kFormatTextSize = 256;
constexpr int kFormatShortTextSize = 32;
