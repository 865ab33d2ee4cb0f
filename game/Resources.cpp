#include "game/Resources.h"

#include "config/BuildConfig.h"
#include "engine/elDraw.h"
#include "engine/elSound.h"
#include "engine/elSystem.h"
#include "game/Ending.h"
#include "game/Layout.h"
#include "game/PlayerState.h"

namespace {
// The paced variant keeps the display and every picture in system memory;
// the free variant lets the driver place them.
int32_t ScreenMemoryType() { return activeConfig->paced ? 2 : 1; }
int32_t PictureMemoryType() { return activeConfig->paced ? 1 : 2; }

void LoadPictures(int first, int end) {
    const int32_t memType = PictureMemoryType();
    for (int i = first; i < end; ++i) {
        *pictureLoads[i].handle = elDraw::LoadObject(pictureLoads[i].path, memType);
    }
}
}  // namespace

void LoadResources() {
    const int32_t W = LayoutW();
    const int32_t H = LayoutH();
    const int32_t OX = LayoutOX();
    // The ending's credit lines render in the background from the start.
    elDraw::PrepareLines(kCreditLines, kCreditLineCount);
    elDraw::Screen(W, H, ScreenMemoryType());  // a failure has shown its box; go on
    elDraw::SetClipRect(OX, 0, OX + 360, H);

    // The order fixes every object id: a failed load still takes its slot.
    LoadPictures(0, kPicturesBeforeSounds);
    sndSHOT = elSound::LoadObject("SOUND/SHOT.WAV", 1);
    sndBOM = elSound::LoadObject("SOUND/BOM.WAV", 1);
    LoadPictures(kPicturesBeforeSounds, kPictureLoadCount);

    PlayerState.highScore = 500;
    ResetGame();
    GameFlow.state = kStateTitle;
    GameFlow.previousState = kStateNone;
}
