/*
 * Answers the single-instance lock from the scripted other state: 1 reports another copy with 0,
 * -1 reports failure, anything else takes the lock. Every call records the name, and Release
 * clears held and counts even when nothing was held.
 */
#include "platform/fake/FakeInstance.h"

#include <cstdio>

#include "platform/pfInstance.h"

namespace {
int other = 0;
int held = 0;
int releaseCount = 0;
char lastName[2048];
}  // namespace

namespace fakeInstance {

void Reset() {
    other = 0;
    held = 0;
    releaseCount = 0;
    lastName[0] = '\0';
}
void SetOther(int state) { other = state; }
int Held() { return held; }
int ReleaseCount() { return releaseCount; }
const char* LastName() { return lastName; }

}  // namespace fakeInstance

namespace pfInstance {

int Acquire(const char* name) {
    std::snprintf(lastName, sizeof lastName, "%s", name);
    if (other == 1) return 0;
    if (other == -1) return -1;
    held = 1;
    return 1;
}

void Release() {
    held = 0;
    ++releaseCount;
}

}  // namespace pfInstance
