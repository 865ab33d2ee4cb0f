// Pictures from a pack file: entries of (width, height, upper-case name,
// 5:5:5 pixels) back to back, looked up by name and converted to the
// display's 16-bit format through the pack shifts.
#include <cstdio>
#include <cstring>

#include "engine/elDrawInternal.h"
#include "engine/elSystem.h"
#include "platform/pfFile.h"

char packFileName[kPathSize] = "";

namespace {

const char* const kSwapPack = "elDraw::SwapPack";
constexpr int32_t kPackNameSize = 128;  // 127 characters and the NUL
constexpr int32_t kCopyAttempts = 10;
// Every picture of ours at 16 bits a pixel would make a pack of 11 MiB; a
// far larger file is no pack of ours. The file is walked, never read whole,
// but an entry claims as many pixels as the file can hold.
constexpr int64_t kMaxPackBytes = int64_t{64} << 20;

struct PackFile {
    FILE* file = nullptr;
    ~PackFile() {
        if (file != nullptr) std::fclose(file);
    }
};

bool ReadU16(FILE* f, uint32_t* value) {
    uint8_t b[2];
    if (std::fread(b, 1, 2, f) != 2) return false;
    *value = static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8);
    return true;
}

// Reads a NUL-terminated name, keeping at most 127 characters of it.
bool ReadName(FILE* f, char* name) {
    int32_t n = 0;
    for (;;) {
        const int c = std::fgetc(f);
        if (c == EOF) return false;
        if (c == 0) break;
        if (n < kPackNameSize - 1) name[n++] = static_cast<char>(c);
    }
    name[n] = '\0';
    return true;
}

// Positions the file at the pixels of the named entry.
bool FindEntry(FILE* f, int64_t fileSize, const char* wanted, uint32_t* width, uint32_t* height) {
    char name[kPackNameSize];
    for (;;) {
        if (!ReadU16(f, width) || !ReadU16(f, height) || !ReadName(f, name)) return false;
        const int64_t pixelBytes = int64_t{*width} * int64_t{*height} * 2;
        const int64_t here = std::ftell(f);
        if (std::strcmp(name, wanted) == 0) {
            // Every pixel must be in the file before any slot is touched.
            return here >= 0 && *width > 0 && *height > 0 && here + pixelBytes <= fileSize;
        }
        if (here < 0 || here + pixelBytes >= fileSize) return false;
        if (std::fseek(f, static_cast<long>(pixelBytes), SEEK_CUR) != 0) return false;
    }
}

// Converts the entry's pixels into the locked surface.
void ConvertPixels(FILE* f, uint8_t* pixels, int32_t pitch, int32_t bitsPerPixel, uint32_t width,
                   uint32_t height) {
    for (uint32_t row = 0; row < height; ++row) {
        uint8_t* line = pixels + static_cast<size_t>(row) * static_cast<size_t>(pitch);
        for (uint32_t col = 0; col < width; ++col) {
            uint32_t p = 0;
            if (!ReadU16(f, &p)) p = 0;
            const uint32_t r = (p >> 10) & 31u, g = (p >> 5) & 31u, b = p & 31u;
            const uint32_t v = (r << pixelFormat.redPackShift) | (g << pixelFormat.greenPackShift) |
                               (b << pixelFormat.bluePackShift);
            if (bitsPerPixel == 16) {
                const uint16_t v16 = static_cast<uint16_t>(v);
                std::memcpy(line + col * 2, &v16, 2);
            } else {
                std::memcpy(line + col * 4, &v, 4);
            }
        }
    }
}

}  // namespace

namespace elDraw {

int32_t SwapPack(const char* name, int32_t slot, int32_t memType) {
    if (slot < kFirstPictureObject || slot >= kObjectCount) return 0;
    if (name == nullptr || std::strlen(name) > kObjectNameSize - 1) {
        elSystem::ReportError(kSwapPack, "ファイル名またはリソース名が長すぎます", 0);
        return 0;
    }
    PackFile pack;
    // What is no regular file, or far larger than a pack, cannot be opened as one.
    int64_t fileSize = 0;
    pack.file = pfFile::OpenData(packFileName, kMaxPackBytes, &fileSize);
    if (pack.file == nullptr) {
        elSystem::ReportError(kSwapPack, "パックファイル名が指定されていません", 0);
        return 0;
    }
    char upper[kPackNameSize];
    std::strncpy(upper, name, kPackNameSize - 1);
    upper[kPackNameSize - 1] = '\0';
    for (char* c = upper; *c != '\0'; ++c) {
        if (*c >= 'a' && *c <= 'z') *c = static_cast<char>(*c - 'a' + 'A');
    }

    uint32_t width = 0, height = 0;
    if (!FindEntry(pack.file, fileSize, upper, &width, &height)) {
        elSystem::ReportLoadError(kSwapPack, "BMPファイルを読み込めません", name);
        return 0;
    }

    ObjectSlot& given = objectTable[slot];
    if (given.surface != nullptr) {
        pfSurface::Destroy(given.surface);
        given.surface = nullptr;
        given.name[0] = '\0';
    }

    const int32_t target =
        CreateObject(static_cast<int32_t>(width), static_cast<int32_t>(height), memType);
    if (target == 0) return 0;
    const int32_t temporary =
        CreateObject(static_cast<int32_t>(width), static_cast<int32_t>(height), 2);
    if (temporary == 0) return 0;

    PfSurface* temp = objectTable[temporary].surface;
    void* pixels;
    int32_t pitch;
    if (LockWaiting(temp, &pixels, &pitch) != kPfOk) {
        ReleaseObject(temporary);
        return 0;
    }
    ConvertPixels(pack.file, static_cast<uint8_t*>(pixels), pitch, temp->format.bitsPerPixel, width,
                  height);
    pfSurface::Unlock(temp);
    std::fclose(pack.file);
    pack.file = nullptr;

    const PfRect whole{0, 0, static_cast<int32_t>(width), static_cast<int32_t>(height)};
    int32_t r = kPfFailed;
    for (int32_t attempt = 0; attempt < kCopyAttempts; ++attempt) {
        r = pfSurface::Blt(objectTable[target].surface, whole, objectTable[temporary].surface,
                           whole);
        if (r == kPfOk) break;
        if (r == kPfSurfaceLost) RestoreSurfaces();
    }
    if (r != kPfOk) {
        elSystem::ReportError(kSwapPack, "サーフェース間で展開できません", r);
        ReleaseObject(temporary);
        return 0;
    }
    ReleaseObject(temporary);

    ObjectSlot& record = objectTable[target];
    SetColorKey(record.surface, loadColorKey);
    record.colorKey = loadColorKey;
    std::memcpy(record.name, upper, std::strlen(upper) + 1);
    record.fromPack = 1;
    record.memType = 2;
    record.width = static_cast<uint16_t>(width);
    record.height = static_cast<uint16_t>(height);
    return target;
}

}  // namespace elDraw
