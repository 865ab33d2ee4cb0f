// Looks and hit boxes that several stage-3 member tables share.
#pragma once

#include "game/Resources.h"
#include "stage1/FamilyCommon.h"

// The still 30 x 30 volley bullet, and the aimed volleys' hit box.
constexpr Look kLookVall3011 = {LookKind::Still, &imgVALL3011, 0, 0, 30, 30, 1, 0, 0, 0, 0};
constexpr HitBox kHitVolley3 = {0.0f, 30.0f, 10.0f, 30.0f};
