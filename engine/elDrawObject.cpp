// The object table: pictures loaded from BMP files into slots, blank
// objects, colour keys, and bringing every picture back after a loss.
#include <cstring>

#include "engine/elDrawInternal.h"
#include "engine/elSystem.h"
#include "platform/pfDisplay.h"

int32_t loadColorKey = 0;

namespace {

bool restoring = false;

int32_t FirstFreeSlot() {
    for (int32_t i = kFirstPictureObject; i < kObjectCount; ++i) {
        if (objectTable[i].name[0] == '\0') return i;
    }
    return 0;
}

void SetName(ObjectSlot* slot, const char* name) {
    char copy[kObjectNameSize];
    std::strncpy(copy, name, kObjectNameSize - 1);  // name may be the slot's own
    copy[kObjectNameSize - 1] = '\0';
    std::memcpy(slot->name, copy, kObjectNameSize);
}

bool NameTooLong(const char* name) { return name == nullptr || std::strlen(name) > 30; }

// The key every new picture gets.
void ApplyLoadColorKey(ObjectSlot* slot) {
    elDraw::SetColorKey(slot->surface, loadColorKey);
    slot->colorKey = loadColorKey;
}

}  // namespace

namespace elDraw {

PfSurface* LoadBitmapSurface(const char* path, uint16_t* width, uint16_t* height, int32_t memType,
                             PfBmpFile* pixels) {
    // The resource table holds no pictures, so the file is the one way. Its
    // header is judged and its surface made before the rest of it is read,
    // so that a picture past a bound costs no more than its header; the
    // pixels, decoded straight into the display's format, follow in `pixels`.
    PfSurface* surface = nullptr;
    if (pfImage::OpenBmpFile(path, pixels)) {
        surface = pfDisplay::CreateSurface(pixels->width, pixels->height, memType != 2);
    }
    if (surface != nullptr && !pfImage::ReadBmpPixels(pixels)) {
        pfSurface::Destroy(surface);
        surface = nullptr;
    }
    if (surface == nullptr) {
        pfImage::ReleaseBmpFile(pixels);
        return nullptr;
    }
    *width = static_cast<uint16_t>(pixels->width);
    *height = static_cast<uint16_t>(pixels->height);
    return surface;
}

uint32_t MatchColor(PfSurface* surface, int32_t colorRef) {
    if (surface == nullptr) return 0xFFFFFFFFu;
    // The surface's own conversion picks the value: what writing the colour
    // into a pixel and reading it back gives. That is worked out rather than
    // done, so that a new picture's pages are first touched by whoever
    // decodes it. A key of -1 is the top-left pixel itself.
    const bool fromColor = colorRef != -1 && !surface->lost;
    uint32_t result = 0xFFFFFFFFu;
    void* pixels = nullptr;
    int32_t pitch = 0;
    if (LockWaiting(surface, &pixels, &pitch) == kPfOk) {
        const bool small = surface->format.bitsPerPixel == 16;
        if (fromColor) {
            const uint32_t c = static_cast<uint32_t>(colorRef);
            result =
                pfSurface::FromRgb(surface->format, c & 0xFFu, (c >> 8) & 0xFFu, (c >> 16) & 0xFFu);
            if (small) result &= 0xFFFFu;
        } else if (small) {
            // One pixel, of the surface's own size.
            uint16_t v;
            std::memcpy(&v, pixels, sizeof v);
            result = v;
        } else {
            std::memcpy(&result, pixels, sizeof result);
        }
        pfSurface::Unlock(surface);
    }
    return result;
}

void SetColorKey(PfSurface* surface, int32_t colorRef) {
    pfSurface::SetColorKey(surface, MatchColor(surface, colorRef));
}

void SetLoadColorKey(ColorRef color) { loadColorKey = static_cast<int32_t>(color); }

int32_t LoadIntoSlot(int32_t slot, const char* name, int32_t memType, const char* functionName) {
    ObjectSlot& record = objectTable[slot];
    // After a failed set-up there is nothing to load into; one box said so.
    if (!displayReady) return 0;
    char path[elSystem::kDataPathSize];
    PfBmpFile pixels;
    record.surface = elSystem::DataPath(path, name)
                         ? LoadBitmapSurface(path, &record.width, &record.height, memType, &pixels)
                         : nullptr;
    if (record.surface == nullptr) {
        if (!elSystem::StarvedWhileLoading()) {
            elSystem::ReportLoadError(functionName, "BMPファイルを読み込めません", name);
        }
        return 0;
    }
    // A key taken from the top-left pixel needs the picture first; any other
    // key is the same whatever the picture holds, so the pixels may come
    // later: every use of the surface waits for them.
    if (loadColorKey == -1) {
        pfImage::DecodeBmpInto(pixels, record.surface);
        pfImage::ReleaseBmpFile(&pixels);
    }
    ApplyLoadColorKey(&record);
    pfImage::DecodeLater(&pixels, record.surface);
    return 1;
}

int32_t LoadObject(const char* name, int32_t memType) {
    if (elSystem::QuitWhileLoading()) return 0;
    if (NameTooLong(name)) {
        elSystem::ReportError("elDraw::LoadObject", "ファイル名またはリソース名が長すぎます", 0);
        return 0;
    }
    const int32_t slot = FirstFreeSlot();
    if (slot == 0) {
        elSystem::ReportError("elDraw::LoadObject", "オブジェクト数が多過ぎます", 0);
        return 0;
    }
    ObjectSlot& record = objectTable[slot];
    SetName(&record, name);  // the slot is taken from here on, whatever follows
    record.fromPack = 0;
    record.memType = 2;
    return LoadIntoSlot(slot, name, memType, "elDraw::LoadObject") ? slot : 0;
}

int32_t CreateObject(int32_t width, int32_t height, int32_t memType) {
    const int32_t slot = FirstFreeSlot();
    if (slot == 0) {
        elSystem::ReportError("elDraw::CreateObject", "オブジェクト数が多過ぎます", 0);
        return 0;
    }
    ObjectSlot& record = objectTable[slot];
    SetName(&record, "*");
    record.fromPack = 0;
    record.memType = 2;
    record.width = static_cast<uint16_t>(width);
    record.height = static_cast<uint16_t>(height);
    if (!displayReady) return 0;
    record.surface = pfDisplay::CreateSurface(width, height, memType != 2);
    if (record.surface == nullptr) {
        elSystem::ReportError("elDraw::CreateObject", "スプライトを作成できません", kPfFailed);
        return 0;
    }
    ApplyLoadColorKey(&record);
    return slot;
}

int SwapObject(const char* name, int32_t slot, int32_t memType) {
    if (slot < kFirstPictureObject || slot >= kObjectCount) return 0;
    if (NameTooLong(name)) {
        elSystem::ReportError("elDraw::SwapObject", "ファイル名またはリソース名が長すぎます", 0);
        return 0;
    }
    ObjectSlot& record = objectTable[slot];
    char copy[kObjectNameSize];
    std::memcpy(copy, name, std::strlen(name) + 1);
    if (record.surface != nullptr) {
        pfSurface::Destroy(record.surface);
        record.surface = nullptr;
    }
    SetName(&record, copy);
    record.fromPack = 0;
    record.memType = 2;
    return LoadIntoSlot(slot, copy, memType, "elDraw::SwapObject");
}

void ReleaseObject(int32_t slot) {
    if (slot < 0 || slot >= kObjectCount) return;
    ObjectSlot& record = objectTable[slot];
    if (record.surface == nullptr) return;
    pfSurface::Destroy(record.surface);
    record.surface = nullptr;
    record.name[0] = '\0';
    record.colorKey = 0;
    record.width = 0;
    record.height = 0;
}

void RestoreSurfaces() {
    // A reload that meets another loss must not start a second pass over the
    // table it is walking.
    if (restoring) return;
    restoring = true;
    pfDisplay::RestorePrimary();
    if (pfSurface::IsLost(backBuffer) == kPfSurfaceLost) pfSurface::Restore(backBuffer);
    for (int32_t i = 0; i < kFirstPictureObject; ++i) {
        PfSurface* s = objectTable[i].surface;
        if (pfSurface::IsLost(s) == kPfSurfaceLost) pfSurface::Restore(s);
    }
    for (int32_t i = kFirstPictureObject; i < kObjectCount; ++i) {
        ObjectSlot& record = objectTable[i];
        if (record.name[0] == '\0' || record.surface == nullptr) continue;
        if (pfSurface::IsLost(record.surface) != kPfSurfaceLost) continue;
        pfSurface::Restore(record.surface);
        if (record.name[0] == '*') continue;
        SetLoadColorKey(static_cast<ColorRef>(record.colorKey));
        if (record.fromPack == 1) {
            SwapPack(record.name, i, record.memType);
        } else {
            SwapObject(record.name, i, record.memType);
        }
    }
    restoring = false;
}

}  // namespace elDraw
