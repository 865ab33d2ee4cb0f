// The error box, bounded text formatting and the executable's directory.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "engine/elSystem.h"
#include "engine/elSystemShell.h"
#include "platform/pfDialog.h"
#include "platform/pfFile.h"

namespace {

constexpr int kErrorTextSize = 256;
// The whole folder, however deep the game is installed: a folder cut short
// would send every data file to some other place.
char exeDir[pfFile::kPathSize];
int exeDirKnown = 0;

// Appends src to the text at dst (size bytes in all), cutting at a UTF-8
// character boundary so a long message never ends in half a character.
void AppendBounded(char* dst, size_t size, const char* src) {
    size_t used = std::strlen(dst);
    size_t room = size - 1 - used;
    size_t n = std::strlen(src);
    if (n > room) {
        n = room;
        while (n > 0 && (static_cast<unsigned char>(src[n]) & 0xC0) == 0x80) --n;
    }
    std::memcpy(dst + used, src, n);
    dst[used + n] = '\0';
}

// vsnprintf reports what it would have written; the callers want what is in
// the buffer.
int FormatBounded(char* buffer, size_t size, const char* format, va_list args) {
    int n = std::vsnprintf(buffer, size, format, args);
    if (n < 0) {
        buffer[0] = '\0';
        return 0;
    }
    return static_cast<size_t>(n) < size ? n : static_cast<int>(size - 1);
}

}  // namespace

namespace elSystem {

int ReportError(const char* functionName, const char* message, int code) {
    (void)code;  // callers pass one; the box has no use for it
    char text[kErrorTextSize] = "";
    AppendBounded(text, sizeof text, functionName ? functionName : "");
    AppendBounded(text, sizeof text, " : ");
    AppendBounded(text, sizeof text, message ? message : "");
    Beep();
    // The loop must not hand messages to the engine while the user reads this.
    ++errorBoxOpen;
    pfDialog::ShowWarning("エラー発生", text);
    --errorBoxOpen;
    return 0;
}

int ReportLoadError(const char* functionName, const char* message, const char* fileName) {
    char named[kErrorTextSize] = "";
    AppendBounded(named, sizeof named, message ? message : "");
    AppendBounded(named, sizeof named, " (");
    AppendBounded(named, sizeof named, fileName ? fileName : "");
    // The file is there, yet the system would not give it: the player needs
    // the system's reason (no file left to open, no permission), not ours.
    if (const char* cause = pfFile::FailureCause()) {
        AppendBounded(named, sizeof named, ": ");
        AppendBounded(named, sizeof named, cause);
    }
    AppendBounded(named, sizeof named, ")");
    return ReportError(functionName, named, 0);
}

void Beep() { pfDialog::Beep(); }

const char* GetExeDir(int flag) {
    (void)flag;
    if (!exeDirKnown) {
        exeDirKnown = 1;
        // A path that does not fit, or has no directory, leaves "" rather
        // than a cut-off directory that would name some other folder.
        if (!pfFile::ExecutablePath(exeDir, sizeof exeDir)) exeDir[0] = '\0';
        char* slash = std::strrchr(exeDir, '/');
        if (slash) {
            slash[1] = '\0';
        } else {
            exeDir[0] = '\0';
        }
    }
    return exeDir;
}

void ForgetExeDir() { exeDirKnown = 0; }

int DataPath(char (&path)[kDataPathSize], const char* name) {
    static_assert(kDataPathSize == pfFile::kPathSize,
                  "a data path holds any path the system opens");
    // A new data file: a reason the system gave for another one is not its.
    pfFile::ForgetFailure();
    // Without the folder there is no data path: a path relative to wherever
    // the game was started from would read some other folder's files.
    const char* folder = GetExeDir(0);
    const int written = std::snprintf(path, sizeof path, "%s%s", folder, name ? name : "");
    if (folder[0] == '\0' || written < 0 || static_cast<size_t>(written) >= sizeof path) {
        path[0] = '\0';
        return 0;
    }
    return 1;
}

}  // namespace elSystem

int FormatText(char* buffer, const char* format, ...) {
    va_list args;
    va_start(args, format);
    int n = FormatBounded(buffer, kFormatTextSize, format, args);
    va_end(args);
    return n;
}

int FormatShortText(char* buffer, const char* format, ...) {
    va_list args;
    va_start(args, format);
    int n = FormatBounded(buffer, kFormatShortTextSize, format, args);
    va_end(args);
    return n;
}
