// Program entry, the loop with its idle pass, game-state dispatch and the
// orderly shutdown.
#include <cstdio>

#include "config/BuildConfig.h"
#include "engine/GameEntry.h"
#include "engine/elDraw.h"
#include "engine/elRandom.h"
#include "engine/elSound.h"
#include "engine/elSystem.h"
#include "engine/elSystemShell.h"
#include "platform/pfClock.h"
#include "platform/pfEvent.h"
#include "platform/pfInstance.h"
#include "platform/pfPages.h"
#include "platform/pfWindow.h"

// 0 before start-up ends and 5 have no frame function.
FrameFunction frameFunctions[kFrameFunctionCount] = {
    nullptr, UpdateTitle, UpdateStage1, UpdateStage2, UpdateEnding, nullptr, UpdateStage3,
};

namespace {

const char kTitle[] = "ZEPHYRON";

FrameFunction FrameFunctionOf(int32_t state) {
    return state >= 0 && state < kFrameFunctionCount ? frameFunctions[state] : nullptr;
}

// One pass with no message waiting.
void IdlePass() {
    if (appActive == 0 && (ScreenLayout.windowOptions & kWindowRunInactive) == 0) {
        pfEvent::Wait();
        return;
    }
    uint32_t now = pfClock::Milliseconds();
    GameFlow.dt = elSystem::FrameStep(now - frameClock);
    frameClock = pfClock::Milliseconds();

    if (GameFlow.previousState == 0 && GameFlow.state != 0) {
        GameFlow.stateChanged = 1;
        GameFlow.previousState = GameFlow.state;
    }

    int ran = 0;
    FrameFunction frame = FrameFunctionOf(GameFlow.state);
    // Nothing may draw once the devices are released.
    if (frame != nullptr && shutdownDone == 0) {
        if (!activeConfig->paced) {
            frame();
            ran = 1;
        } else if (elSystem::IsFrameDue()) {
            frame();
            ran = 1;
        } else {
            elSystem::WaitForFrame();
        }
    }
    if (ran) {
        GameFlow.stateChanged = GameFlow.state != GameFlow.previousState ? 1 : 0;
        GameFlow.previousState = GameFlow.state;
    }
    if (!ScreenLayout.fullscreen) elSystem::UpdateCursorVisibility();
}

}  // namespace

int WinMain() {
    // A start-up without a window failed, and says so to whoever started it;
    // a second copy that handed over to the first has done its job.
    const int started = elSystem::StartUp();
    if (started <= 0) return started < 0 ? 1 : 0;
    while (elSystem::PumpOnce()) {
    }
    return 0;
}

namespace elSystem {

int StartUp() {
    InitGlobals();
    if (!CheckSingleInstance(kTitle)) return 0;

    const BuildConfig& config = *activeConfig;
    if (!config.fullscreen) {
        ScreenLayout.windowOptions = config.windowOptions;
        ScreenLayout.fullscreen = 0;
        ScreenLayout.screenWidth = config.width;
        ScreenLayout.screenHeight = config.height;
    }
    mainWindow = pfWindow::Create(kTitle, ScreenLayout.fullscreen, config.width, config.height);
    if (mainWindow == 0) return -1;
    if ((ScreenLayout.windowOptions & kWindowHidden) == 0) pfWindow::Show(mainWindow);
    if (!ScreenLayout.fullscreen) {
        pfWindow::SetTopmost(mainWindow, (ScreenLayout.windowOptions & kWindowNotTopmost) == 0);
    }
    SeedRandom(SeedSource());
    EnableIme(0);
    loadingState = 1;
    pfPages::HoldForPictures(1);
    LoadResources();
    const bool starved = loadingState == 3;
    loadingState = 0;
    // A game without every picture is no game: one line, as for limits
    // that leave no room from the start, and the end. Nothing that waited
    // for the pictures starts then (the music would say it has no room).
    if (starved) {
        pfPages::SayNoRoom(kTitle, "cannot play");
        Shutdown();
        return -1;
    }
    pfPages::HoldForPictures(0);
    ResetFrameClock();
    return 1;
}

void InitGlobals() {
    GameFlow = GameFlowRecord{};
    InputState = InputStateRecord{};
    mainWindow = 0;
    appActive = 0;
    closeState = 0;
    shutdownDone = 0;
    instanceMutex = 0;
    errorBoxOpen = 0;
    loadingState = 0;
    ScreenLayout.windowOptions = 0;
    ScreenLayout.fullscreen = 1;
    cursorShown = 1;
    cursorClipped = 0;
    clientX = 0;
    clientY = 0;
    altKeyMode = 0;
    frameClock = pfClock::Milliseconds();
    ForgetExeDir();
}

int CheckSingleInstance(const char* title) {
    char name[2048];
    std::snprintf(name, sizeof name, "%s:ElMutex", title ? title : "");
    int result = pfInstance::Acquire(name);
    instanceMutex = result == 1 ? 1 : 0;
    return result != 0;
}

void EnableIme(int flag) { pfWindow::EnableIme(flag); }
void SetActive(int flag) { appActive = flag; }

int Shutdown() {
    if (shutdownDone == 1) return 1;
    shutdownDone = 1;
    ReleaseCursorClip();
    elDraw::FreeFontBuffer();
    elSound::Release();
    elDraw::Release();
    if (instanceMutex) {
        pfInstance::Release();
        instanceMutex = 0;
    }
    if (closeState == 0) pfEvent::Post(mainWindow, kMsgClose, 0, 0);
    closeState = 2;
    return 1;
}

int PumpOnce() {
    pfMessage message;
    if (errorBoxOpen == 0 && pfEvent::Peek(&message)) {
        if (message.message == kMsgQuit) return 0;
        WndProc(message.window, message.message, message.wParam, message.lParam);
        return 1;
    }
    IdlePass();
    return 1;
}

}  // namespace elSystem
