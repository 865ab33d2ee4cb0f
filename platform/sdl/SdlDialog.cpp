#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "platform/pfDialog.h"
#include "platform/sdl/SdlInternal.h"

namespace {

int DialogsToStderr() {
    const char* v = std::getenv("ZEPHYRON_DIALOGS");
    return v != nullptr && std::strcmp(v, "stderr") == 0;
}

}  // namespace

namespace pfDialog {

void ShowWarning(const char* caption, const char* text) {
    if (caption == nullptr) caption = "";
    if (text == nullptr) text = "";
    if (DialogsToStderr() || SdlInitVideo() == 0) {
        WriteToStderr(caption, text);
        return;
    }
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, caption, text, SdlMainWindow()) != 0) {
        WriteToStderr(caption, text);
    }
}

void Beep() {
    // The terminal's bell is the only system beep a Linux desktop reliably has.
    if (isatty(STDERR_FILENO)) {
        ssize_t written = write(STDERR_FILENO, "\a", 1);
        (void)written;
    }
}

}  // namespace pfDialog
