// Looks and hit boxes that several stages' member tables share.
#pragma once

#include "game/Resources.h"
#include "stage1/FamilyCommon.h"

// 24 animated 20 x 20 cells, and the still 20 x 20 bullet.
constexpr Look kLookVal20241 = {LookKind::Animated, &imgVAL20241, 0, 0, 20, 20, 24, 0, 0, 0, 0};
constexpr Look kLookVall20 = {LookKind::Still, &imgVALL20, 0, 0, 20, 20, 1, 0, 0, 0, 0};

constexpr HitBox kHitSmall = {10.0f, 30.0f, 20.0f, 30.0f};
constexpr HitBox kHitWide = {-10.0f, 30.0f, 0.0f, 30.0f};
