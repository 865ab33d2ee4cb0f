// The window pointer behind SdlMainWindow(), written by the window module only.
#pragma once

#include <SDL.h>

extern SDL_Window* sdlMainWindow;
