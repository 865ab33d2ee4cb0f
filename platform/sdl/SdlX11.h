// X calls on SDL's own X connection, for what SDL leaves undone.
#pragma once

#include <SDL.h>

struct _XDisplay;

// A function of an X library (loaded once, as SDL loads it), or nullptr.
void* SdlX11Function(const char* library, const char* name);
// SDL's X connection of the window, or nullptr on any other video driver.
_XDisplay* SdlX11Display(SDL_Window* window);
// 1 when the window is on an X server where no window manager runs: nobody
// acts on a fullscreen request there, and SDL waits for one in vain.
int SdlX11WithoutWindowManager(SDL_Window* window);
// Hands the shown window the keyboard where no window manager runs: there
// raising it is all that happens, and keys stay with whoever had them. When
// our window goes, the keyboard goes back to the pointer's window, as it is
// on such a server by default.
void SdlX11TakeFocus(SDL_Window* window);

// Our own X error handler and a look at SDL's X events, for a window that
// another program destroys: SDL passes over its DestroyNotify, and its next
// request on the window failed in Xlib's default handler, which ends the
// program. Installed once, as SDL's X video starts.
void SdlX11GuardWindow();
// SDL is about to make the game's window. Until SdlX11Watch names it, an
// error about a window or drawable is held, not passed on: another program
// may destroy the window as soon as it exists, and every request SDL makes
// of it fails then. One that fails SDL's query of its attributes ends the
// game at once (status 0): SDL would go on with what the query never gave.
void SdlX11Making();
// The game's window from now on (it replaces any before; nullptr when SDL
// made none). The errors held while it was made are judged now: one naming
// it says that it is gone already.
void SdlX11Watch(SDL_Window* window);
// Shows the window as SDL_ShowWindow does, which waits without end for the
// X server to say that the window is mapped: gone before it ever is, the
// window never will be. Here the window is mapped first, and the wait ends
// once it is mapped, gone, or after a few seconds (a window manager that has
// not got to it: SDL hears of the mapping later); only then is SDL asked,
// and it waits for nothing. 0 when the window is gone (SDL is not asked),
// 1 otherwise.
int SdlX11ShowWindow(SDL_Window* window);
// We are about to destroy the window: its DestroyNotify is no news. 1 when
// it is gone already, and SDL is not to be asked to destroy it: hiding it
// first, SDL would ask about a window the server no longer knows, and may
// wait for ever for its unmapping. The game ends on that close, and SDL's
// record of the window goes with the process.
int SdlX11Destroying();
// 1 while the window has been found gone and the pump has not yet been told;
// SdlX11TellGone tells it, 1 once a window.
int SdlX11GoneUntold();
int SdlX11TellGone();
