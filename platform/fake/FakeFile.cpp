// The fake program location: the real one unless a test names a fixture.
#include "platform/fake/FakeFile.h"

#include <cstdio>

#include "platform/pfFile.h"
#include "platform/pfFileLinux.h"

namespace {
char fixturePath[1024];
int useFixture = 0;
}  // namespace

namespace fakeFile {

void SetExecutablePath(const char* path) {
    useFixture = path != nullptr;
    if (path) std::snprintf(fixturePath, sizeof fixturePath, "%s", path);
}

}  // namespace fakeFile

namespace pfFile {

int ExecutablePath(char* buffer, size_t size) {
    if (!useFixture) return ReadProcessPath(buffer, size);
    return CopyPath(buffer, size, fixturePath);
}

}  // namespace pfFile
