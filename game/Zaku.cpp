#include "game/Zaku.h"

ZakuRecord zakuPool[kZakuSlots];
