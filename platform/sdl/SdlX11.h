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
