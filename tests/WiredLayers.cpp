// Linked into every test program: the layers are wired before any test runs,
// as every deliverable wires them at start-up, so a test of a reset or a key
// sees the whole game's behaviour.
#include "config/WireLayers.h"

namespace {

const bool kWired = (WireLayers(), true);

}  // namespace
