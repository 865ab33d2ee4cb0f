// The modal warning box and the simple beep.
#pragma once

namespace pfDialog {

// Shows a warning box with one OK button and waits until it is closed.
// Where no box can be shown, or ZEPHYRON_DIALOGS=stderr is set, the caption
// and text go to stderr as one line instead, so no unattended run blocks.
void ShowWarning(const char* caption, const char* text);
void Beep();

// The box as one line on stderr, "caption: text", in every backend that
// cannot or must not show it.
void WriteToStderr(const char* caption, const char* text);

}  // namespace pfDialog
