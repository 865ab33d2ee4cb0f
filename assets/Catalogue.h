// Every file the generator writes, in the game's load order, with the routine
// that paints it.
#pragma once

#include <cstdint>
#include <vector>

#include "assets/Canvas.h"

namespace art {

using Painter = void (*)(Canvas&, int arg);

struct PictureEntry {
    const char* path;
    int width, height;
    Painter paint;
    int arg;
};

const std::vector<PictureEntry>& Pictures();
Canvas PaintPicture(const PictureEntry& e);

// Sounds and music, as finished file bytes.
std::vector<uint8_t> MakeShotWav();
std::vector<uint8_t> MakeBombWav();
std::vector<uint8_t> MakeStageMidi();
std::vector<uint8_t> MakeEndingMidi();

// ---- painters, grouped by what they depict --------------------------------------
// Player ship and its parts (Ships.cpp).
void PaintShipSheet(Canvas&, int);  // 60×70 cells, ship in each
void PaintShipCell(Canvas&, int);   // a single 60×70 ship; arg = hue variant
void PaintShipFlame(Canvas&, int);  // three 60×80 flame cells
void PaintBeamPanel(Canvas&, int);
// Player weapons (Weapons.cpp, Beam.cpp).
void PaintBolt(Canvas&, int);       // arg: tilt in tenths of degrees + hue*10000
void PaintBoltSheet(Canvas&, int);  // five downward bolts of the six-way gun
void PaintMuzzle(Canvas&, int);     // arg: 0 forward, 1 small, 2 wide, 3.. variants
void PaintWave(Canvas&, int);       // spread shot; arg: tilt in degrees + hue*1000
void PaintVolleyOrb(Canvas&, int);  // arg: hue
void PaintBomb(Canvas&, int);
void PaintBeam(Canvas&, int);  // arg: step 1..16, +100 for the alternative sets
// Enemies (Enemies.cpp).
void PaintZaku(Canvas&, int);      // arg: look 1..10
void PaintPlume(Canvas&, int);     // arg: 0 warm, 1 blue-white
void PaintArmPiece(Canvas&, int);  // arg: design
// Bosses (Bosses.cpp).
void PaintBoss1(Canvas&, int);  // arg: damage 0..3, +10 approach view
void PaintBoss2(Canvas&, int);  // arg: damage 0..3
void PaintBoss3(Canvas&, int);  // arg: damage 0..3
// Enemy bullets (Bullets.cpp).
void PaintSpinSheet(Canvas&, int);    // arg: hue; cells = w / h
void PaintRoundBullet(Canvas&, int);  // arg: hue
void PaintArcSheet(Canvas&, int);     // arg: hue; cells lean outward
void PaintDropSheet(Canvas&, int);    // twin drops
void PaintWhip(Canvas&, int);         // arg: 0 head left, 1 head right, 2 body, 3 body twin
void PaintStream(Canvas&, int);       // harmless stepped-stream ring
// Effects and pickups (Effects.cpp).
void PaintExplosion(Canvas&, int);  // arg: style; cells = w / h
void PaintFragments(Canvas&, int);  // 8×2 tumbling wreckage
void PaintSpark(Canvas&, int);
void PaintCoin(Canvas&, int);  // arg: 0 gold, 1 silver
void PaintCoinFlash(Canvas&, int);
void PaintPowerUp(Canvas&, int);
// Scenery (Backgrounds.cpp).
void PaintBackground(Canvas&, int);  // arg: stage look
void PaintStartBase(Canvas&, int);
// Screens and lettering (Screens.cpp).
void PaintTitle(Canvas&, int);
void PaintEndArt(Canvas&, int);  // arg: 1 or 2
void PaintBanner(Canvas&, int);  // arg: which words
void PaintDigits(Canvas&, int);  // arg: 0 large, 1 alternative
void PaintHudSheet(Canvas&, int);

// Shared by several painters.
void DrawPlayerShip(Canvas& c, float ox, float oy, float scale, float bank);
void DrawStarField(Canvas& c, uint32_t seed, int count, float brightness);

}  // namespace art
