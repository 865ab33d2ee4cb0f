// Test view of the fake text backend: how often a line had to be rendered
// (the rest came from the kept lines).
#pragma once

namespace fakeText {

int RasterizeCount();
void ResetCounts();

}  // namespace fakeText
