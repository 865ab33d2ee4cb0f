// What every fuzz target shares: each input becomes a regular file in memory,
// so the readers are driven through the very entry points the game calls,
// file checks included, on the test backend.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "config/BuildConfig.h"
#include "engine/elDrawInternal.h"
#include "engine/elSystemShell.h"
#include "platform/fake/FakeFile.h"

namespace fuzzsupport {

struct InputFile {
    int fd;
    char path[32];  // "/proc/self/fd/N"
    char name[16];  // "N": the path relative to the pretend program's directory
};

// The pretend program lies in /proc/self/fd/, so that a data name "N" reaches
// the input file through the game's own path building.
inline void ProgramBesideInputs() {
    fakeFile::SetExecutablePath("/proc/self/fd/fuzz");
    elSystem::ForgetExeDir();
}

// Replaces the input file's contents with this input.
inline const InputFile& Write(const uint8_t* data, size_t size) {
    static InputFile file = [] {
        InputFile f{};
        f.fd = memfd_create("fuzz-input", 0);
        if (f.fd < 0) std::abort();
        std::snprintf(f.path, sizeof f.path, "/proc/self/fd/%d", f.fd);
        std::snprintf(f.name, sizeof f.name, "%d", f.fd);
        return f;
    }();
    if (ftruncate(file.fd, 0) != 0) std::abort();
    size_t done = 0;
    while (done < size) {
        const ssize_t n = pwrite(file.fd, data + done, size - done, static_cast<off_t>(done));
        if (n <= 0) std::abort();
        done += static_cast<size_t>(n);
    }
    return file;
}

// The display of the game's first layout, for the picture loaders.
inline void OpenDisplay() {
    activeConfig = FindBuildConfig("game-window-480");
    ScreenLayout.fullscreen = activeConfig->fullscreen;
    if (!elDraw::Screen(activeConfig->width, activeConfig->height, 1)) std::abort();
}

// Every load takes a slot, failed or not: empties them all again, so that the
// next input finds the table as the game's start-up does.
inline void EmptyPictureSlots() {
    for (int32_t slot = kFirstPictureObject; slot < kObjectCount; ++slot) {
        elDraw::ReleaseObject(slot);
        objectTable[slot].name[0] = '\0';
    }
}

}  // namespace fuzzsupport
