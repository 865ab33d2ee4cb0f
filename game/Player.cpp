#include "game/Player.h"

Fragment fragments[kFragmentCount];
