// What the SDL modules share: the one main window (null until created) and
// the video subsystem's start. Other SDL modules (renderer, text) open on
// this window.
#pragma once

#include <SDL.h>

// The game's window; nullptr before pfWindow::Create and after Destroy.
SDL_Window* SdlMainWindow();

// Starts SDL's video (and event) subsystem once; 1 when it runs. Audio is
// started separately, so a missing sound device never takes video down.
int SdlInitVideo();

// 1 once for every time a second copy of the program asked this one to come
// to the front since the last call.
int SdlInstanceKnocked();
