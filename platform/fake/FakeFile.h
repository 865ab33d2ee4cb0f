// Test control of where the fake program file lies.
#pragma once

namespace fakeFile {

// Pretends the program file is at this path (a fixture directory plus a
// name); nullptr goes back to the real program file.
void SetExecutablePath(const char* path);

}  // namespace fakeFile
