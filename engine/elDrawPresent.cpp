// Present: the overlay of a running screen transition, the wait for the
// vertical blank, and the copy of the back buffer to the screen.
#include "engine/elDrawInternal.h"
#include "engine/elRandom.h"
#include "platform/pfDisplay.h"

// A step of 0 means no transition runs; Present draws the overlay for the current step, then moves
// the step by the direction until it leaves 1..10.
ScreenTransitionRecord ScreenTransition = {0, 0, 0, 0};
int32_t waitVBlank = 1;
// The tile strip that pattern 0 draws from holds one 64 by 48 column per step, the s-th at x
// 64*(s-1).
int32_t transitionTileObject = 0;

namespace {

// A random horizontal offset in -(L - s) - 1 .. L - s; false when the range
// is empty (a step beyond the length), which would divide by zero.
bool JitterModulus(int32_t length, int32_t step, int32_t* spread, int32_t* modulus) {
    *spread = length - step;
    *modulus = 2 * *spread + 2;
    // With length 10 and step 4, spread is 6 and modulus 14, so Jitter gives 0..13 minus 7, that
    // is -7..6; a step of 11 gives modulus 0.
    return *modulus > 0;
}

int32_t Jitter(int32_t spread, int32_t modulus) { return (Random() % modulus) - spread - 1; }

void DrawCapture(int32_t x, int32_t y, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    elDraw::DrawObjectOpaque(x, y, kCaptureObject, left, top, right, bottom);
}

void DrawOverlay(int32_t pattern, int32_t L, int32_t s) {
    const int32_t W = ScreenLayout.screenWidth;
    const int32_t H = ScreenLayout.screenHeight;
    // k counts down as the step rises: with length 10, step 1 gives 10 and step 10 gives 1.
    const int32_t k = L - s + 1;
    int32_t spread = 0, modulus = 0;
    switch (pattern) {
        case 0:
            // A fixed 10 by 10 grid of 64 by 48 tiles, covering 640 by 480 whatever the screen
            // size.
            for (int32_t i = 0; i < 10; ++i) {
                for (int32_t j = 0; j < 10; ++j) {
                    elDraw::DrawObject(64 * j, 48 * i, transitionTileObject, 64 * (s - 1), 0,
                                       64 * s, 48);
                }
            }
            break;
        case 1:
            for (int32_t y = 0; y < H; ++y) {
                // Rows whose index is a multiple of the step keep the back buffer's own pixels;
                // with step 3, rows 1, 2, 4 and 5 show the capture.
                if (y % s != 0) DrawCapture(0, y, 0, y, W, y + 1);
            }
            break;
        case 2:
        case 4:
            // A length of 0 would never advance y, and a negative one would never reach H.
            if (L <= 0) break;
            if (pattern == 4 && !JitterModulus(L, s, &spread, &modulus)) break;
            for (int32_t y = 0; y < H; y += L) {
                const int32_t x = pattern == 4 ? Jitter(spread, modulus) : 0;
                DrawCapture(x, y, 0, y, W, y + s + 1);
            }
            break;
        case 3:
            if (!JitterModulus(L, s, &spread, &modulus)) break;
            for (int32_t y = 0; y < H; ++y) {
                if (y % s != 0) DrawCapture(Jitter(spread, modulus), y, 0, y, W, y + 1);
            }
            break;
        case 5:
        case 6:
            if (L == 0) break;
            // With height 480 and length 10, the capture sits 480 rows away at step 1 and 48 at
            // step 10; pattern 5 moves it up, 6 down.
            DrawCapture(0, (pattern == 5 ? -k : k) * (H / L), 0, 0, W, H);
            break;
        case 7:
        case 8:
            if (L == 0) break;
            DrawCapture((pattern == 7 ? -k : k) * (W / L), 0, 0, 0, W, H);
            break;
        case 9:
            if (L == 0) break;
            // The halves part from the middle: at height 480, length 10 and step 10, each lies 24
            // rows from its place.
            DrawCapture(0, (-(H / 2) / L) * k, 0, 0, W, H / 2);
            DrawCapture(0, H / 2 + ((H / 2) / L) * k, 0, H / 2, W, H);
            break;
        case 10:
            if (L == 0) break;
            DrawCapture((-(W / 2) / L) * k, 0, 0, 0, W / 2, H);
            DrawCapture(W / 2 + ((W / 2) / L) * k, 0, W / 2, 0, W, H);
            break;
        case 11:
            if (L == 0) break;
            // The left (W/L)*s columns, so width 640, length 10 and step 3 draw 192 columns.
            DrawCapture(0, 0, 0, 0, (W / L) * s, H);
            break;
        case 12:
            if (L == 0) break;
            DrawCapture(k * (W / L), 0, k * (W / L), 0, W, H);
            break;
        default:
            break;
    }
}

}  // namespace

namespace elDraw {

void SetWaitVBlank(int32_t flag) { waitVBlank = flag; }

void Present() {
    if (!displayReady) return;
    ScreenTransitionRecord& t = ScreenTransition;
    if (t.step != 0) {
        DrawOverlay(t.pattern, t.length, t.step);
        t.step += t.direction;
        // The range is fixed at 1..10 whatever the length: moving up, step 10 is drawn and then 11
        // ends it.
        if ((t.direction == -1 && t.step < 1) || (t.direction == 1 && t.step > 10)) {
            t.step = 0;
            t.direction = 0;
        }
    }
    if (waitVBlank != 0) pfDisplay::WaitForVerticalBlank();
    // A lost surface is restored, but this frame is not copied again.
    if (pfDisplay::Present(backBuffer, ScreenLayout.sourceRect, ScreenLayout.windowRect) ==
        kPfSurfaceLost) {
        RestoreSurfaces();
    }
}

}  // namespace elDraw
