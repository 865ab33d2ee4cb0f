// Test control of the fake single-instance lock.
#pragma once

namespace fakeInstance {

void Reset();  // free, nothing recorded
// Another copy holds the lock (1), or the lock cannot be made at all (-1).
void SetOther(int state);
int Held();  // 1 while this program holds it
int ReleaseCount();
const char* LastName();

}  // namespace fakeInstance
