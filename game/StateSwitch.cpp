#include "game/StateSwitch.h"

#include "engine/elDraw.h"
#include "engine/elSystem.h"
#include "game/Layout.h"

void SwitchStateWithTransition(int32_t state, int32_t length) {
    ScreenTransition.pattern = 3;
    ScreenTransition.length = length;
    // The back buffer still holds the frame just presented: it is the picture
    // that breaks up over the first frames of the new state.
    elDraw::CaptureScreen(kCaptureObject, 0, 0, LayoutW(), LayoutH());
    GameFlow.state = state;
    GameFlow.previousState = 0;
    ScreenTransition.step = length;
    ScreenTransition.direction = -1;
}
