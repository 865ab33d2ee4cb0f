// Start-up wiring: the layers above hand the layers below what the lower
// ones' resets and keys call, so that no lower file includes a higher one.
#pragma once

// The stages' pool resets to the game core, the game's S and T to the
// engine. Once, before start-up; every program that runs the game calls it.
void WireLayers();
