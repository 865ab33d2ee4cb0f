// What the SDL modules share: the one main window (null until created) and
// the video subsystem's start. Other SDL modules (renderer, text) open on
// this window.
#pragma once

#include <SDL.h>

// The game's window; nullptr before pfWindow::Create and after Destroy.
SDL_Window* SdlMainWindow();

// Starts SDL's video (and event) subsystem once; 1 when it runs. Audio is
// started separately, so a missing sound device never takes video down.
// Drivers that show nothing (offscreen, dummy) count as failure unless
// ZEPHYRON_HIDDEN_VIDEO=1 asks for them.
int SdlInitVideo();
// Why SdlInitVideo failed, in words for the user ("no display (DISPLAY is
// not set)"); "" while it has not failed.
const char* SdlVideoFailure();

// A position in the window's client area (possibly outside it: SDL keeps
// reporting while a button is held) as the game pixel under it, clamped to
// the game's picture; the fullscreen bars count as its nearest edge.
void SdlGamePoint(int32_t* x, int32_t* y);

// Refreshes a second of the screen the window is on (60 when it cannot tell).
int32_t SdlRefreshRate();

// The window's contents were lost (uncovered, mapped again, restored,
// resized): SdlDisplayShowAgain shows the last frame again, and the next
// present draws everything, bars included, even an unchanged frame.
void SdlDisplayExposed();
// The window's size was set, changed or not: SDL has given up the window's
// surface and frees it at its next SDL_GetWindowSurface. For the event
// pump, as it takes the event, before anything asks for the surface again;
// counts as an exposure.
void SdlDisplayResized();
// Shows the last frame again when the window lost it since: for the event
// pump, once it has taken the events waiting, so that a window that is no
// longer presented to (the game paused, inactive or over) is redrawn too.
void SdlDisplayShowAgain();

// Blocks the screen saver while the game's window is the active one and
// allows it otherwise.
void SdlSetScreenSaverBlocked(int blocked);

// 1 once for every time a second copy of the program asked this one to come
// to the front since the last call.
int SdlInstanceKnocked();
