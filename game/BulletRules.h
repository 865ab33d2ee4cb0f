// The rules every enemy bullet shares: the hit test against the ship, the
// group retirement of line volleys, and the aim heading. Written once here so
// the shared enemies' shots and every stage's bullet families agree exactly.
#pragma once

#include <cstdint>

// Clears the ship's `alive` flag when the bullet's top-left corner, taken
// relative to the ship's top-left corner, lies inside [loX, hiX] x [loY, hiY]
// (all four edges inclusive). Does nothing while the ship is already down, so
// a ship is never hit twice in one frame. The bullet is left alone.
void HitTest(float bulletX, float bulletY, float loX, float hiX, float loY, float hiY);

// 1 when a group led by the record at (leadX, leadY) must retire: the lead is
// outside the screen by the member's margin (x + margin < 0, x > W,
// y + margin < 0, y > H, all strict) or `clearBullets` is set; else 0.
// The lead is the slowest record of the group, so it leaves last.
int32_t GroupRetire(float leadX, float leadY, float margin);

// Heading from an aim vector: atan(dy / dx), half a turn further when dx < 0;
// straight down for dx = 0 and dy > 0, straight up for dx = 0 and dy <= 0.
// Not normalised; callers add their own offsets.
float AimAngle(float dx, float dy);
