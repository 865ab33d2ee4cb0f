// Looks, hit boxes and emitters that several stages' member tables share.
#pragma once

#include "game/Resources.h"
#include "patterns/FamilyCommon.h"

// 24 animated 20 x 20 cells, and the still 20 x 20 bullet.
constexpr Look kLookVal20241 = {LookKind::Animated, &imgVAL20241, 0, 0, 20, 20, 24, 0, 0, 0, 0};
constexpr Look kLookVall20 = {LookKind::Still, &imgVALL20, 0, 0, 20, 20, 1, 0, 0, 0, 0};

constexpr HitBox kHitSmall = {10.0f, 30.0f, 20.0f, 30.0f};
constexpr HitBox kHitWide = {-10.0f, 30.0f, 0.0f, 30.0f};

// The still 30 x 30 volley bullet and the volleys' hit box.
constexpr Look kLookVall301 = {LookKind::Still, &imgVALL301, 0, 0, 30, 30, 1, 0, 0, 0, 0};
constexpr HitBox kHitVolley = {0.0f, 30.0f, 10.0f, 30.0f};

// The guns' common side step, pi / 10.
constexpr float kDeg18 = 0.31415927f;

// A fan every 40 calls, five to a cycle.
constexpr int32_t kFanEvery40[] = {40, 80, 120, 160, 200};

// The drop pairs' bullet, and the split pairs' left and right cells.
constexpr Look kLookVal405 = {LookKind::Still, &imgVAL405, 120, 0, 160, 40, 1, 0, 0, 0, 0};
constexpr Look kLookVal405Split = {
    LookKind::ParityCells, &imgVAL405, 80, 0, 120, 40, 1, 160, 0, 200, 40};
constexpr Look kLookVal12 = {LookKind::Still, &imgVAL12, 0, 0, 16, 16, 1, 0, 0, 0, 0};
constexpr HitBox kHitTwin = {0.0f, 20.0f, 0.0f, 20.0f};

// Three pairs, three more, two more, then a pause; pairs 8 and 9 have no
// threshold and stay parked.
constexpr int32_t kTwinBursts[] = {10, 20, 30, 70, 80, 90, 130, 140, DeadThreshold, DeadThreshold};
constexpr EmitterDef kTwinBurstEmitter = {150, 0, 2, 10, kTwinBursts};

// Five pairs ten calls apart, a pause, five more, a pause.
constexpr int32_t kTwinRuns[] = {10, 20, 30, 40, 50, 80, 90, 100, 110, 120};
constexpr EmitterDef kTwinRunEmitter = {140, 0, 2, 10, kTwinRuns};

// One arm piece every ten calls: record k at 10 (k + 1); the count wraps from
// 200 to 10, so record 19 never leaves.
constexpr int32_t kArmEvery10[] = {10,  20,  30,  40,  50,  60,  70,  80,  90,  100,
                                   110, 120, 130, 140, 150, 160, 170, 180, 190, DeadThreshold};
constexpr EmitterDef kArmEmitter = {200, 10, 1, 20, kArmEvery10};

// The whips: body and head pictures of each form, the start heading of the
// right form (the left form starts on its negative) and the slower bend.
constexpr Look kLookWhipBodyLeft = {LookKind::Still, &imgVAL3017A, 0, 0, 30, 30, 1, 0, 0, 0, 0};
constexpr Look kLookWhipHeadLeft = {LookKind::Still, &imgVAL3015A, 0, 0, 30, 30, 1, 0, 0, 0, 0};
constexpr Look kLookWhipBodyRight = {LookKind::Still, &imgVAL3018A, 0, 0, 30, 30, 1, 0, 0, 0, 0};
constexpr Look kLookWhipHeadRight = {LookKind::Still, &imgVAL3016A, 0, 0, 30, 30, 1, 0, 0, 0, 0};
constexpr float kWhipStart = 0.62831855f;     // pi / 5
constexpr float kWhipTurn140 = 0.022439947f;  // pi / 140 a frame
constexpr float kWhipTurn160 = 0.019634955f;  // pi / 160 a frame
