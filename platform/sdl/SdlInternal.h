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

// The window's contents were lost (uncovered, mapped again): the next
// present draws everything, bars included, even an unchanged frame.
void SdlDisplayExposed();

// Blocks the screen saver while the game's window is the active one and
// allows it otherwise.
void SdlSetScreenSaverBlocked(int blocked);

// 1 once for every time a second copy of the program asked this one to come
// to the front since the last call.
int SdlInstanceKnocked();
