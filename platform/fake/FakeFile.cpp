// The fake program location: the real one unless a test names a fixture.
#include "platform/fake/FakeFile.h"

#include "platform/pfFile.h"
#include "platform/pfFileLinux.h"

namespace {
// As long as the real program's path may be; a longer fixture is a path
// that cannot be read, never one cut short.
char fixturePath[pfFile::kPathSize];
int useFixture = 0;
int fixtureFits = 0;
}  // namespace

namespace fakeFile {

void SetExecutablePath(const char* path) {
    useFixture = path != nullptr;
    fixtureFits = path != nullptr && pfFile::CopyPath(fixturePath, sizeof fixturePath, path);
}

}  // namespace fakeFile

namespace pfFile {

int ExecutablePath(char* buffer, size_t size) {
    if (!useFixture) return ReadProcessPath(buffer, size);
    if (fixtureFits) return CopyPath(buffer, size, fixturePath);
    if (size > 0) buffer[0] = '\0';
    return 0;
}

}  // namespace pfFile
