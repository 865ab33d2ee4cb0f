// Looks and hit boxes that several stage-3 member tables share.
#pragma once

#include "game/Resources.h"
#include "patterns/FamilyCommon.h"
#include "patterns/MemberLooks.h"

// The still 30 x 30 volley bullet of stage 3's own colour; its volleys hit
// like every other stage's.
constexpr Look kLookVall3011 = {LookKind::Still, &imgVALL3011, 0, 0, 30, 30, 1, 0, 0, 0, 0};
