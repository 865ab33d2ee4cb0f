// The warning box's stand-in on stderr, one line the same in every backend,
// so that a headless run reports exactly what an unattended game does.
#include <cstdio>

#include "platform/pfDialog.h"

namespace pfDialog {

void WriteToStderr(const char* caption, const char* text) {
    std::fprintf(stderr, "%s: %s\n", caption ? caption : "", text ? text : "");
    std::fflush(stderr);
}

}  // namespace pfDialog
