#include "platform/pfImage.h"

#include <cstdio>
#include <cstdlib>

#include "platform/pfFile.h"
#include "platform/pfPages.h"

namespace {

constexpr uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitfields = 3;
// Far beyond any picture of ours, and small enough that no picture can cost
// more than 64 MB of pixels.
constexpr int64_t kMaxSide = 4096;
// An RLE run gives at most 255 pixels for its two bytes: a picture claiming
// more pixels than its data could ever cover would cost memory and time out of
// all proportion to its file.
constexpr int64_t kMaxRunPixels = 255;
constexpr size_t kFileHeaderSize = 14;
// All a header can take: the file header and the largest info header. The
// checks read nothing past it, so they judge a file from this much of it.
constexpr size_t kMaxHeaderBytes = kFileHeaderSize + 124;
// Largest file worth reading: the biggest picture the checks let through,
// 64 MiB (ours are at most 0.5 MB, 30 MB all together). A larger file is
// refused on its size before a byte of it is read.
constexpr int64_t kMaxFileSize = kFileHeaderSize + 124 + 1024 + kMaxSide * kMaxSide * 4;

uint32_t U16(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8);
}
uint32_t U32(const uint8_t* p) { return U16(p) | (U16(p + 2) << 16); }

// What a checked header says about the picture and where its rows lie.
struct Layout {
    int32_t width, height;
    uint32_t dataOffset;
    int32_t topDown;
    int32_t directBits;  // see PfBmpFile
    bool operator==(const Layout& o) const {
        return width == o.width && height == o.height && dataOffset == o.dataOffset &&
               topDown == o.topDown && directBits == o.directBits;
    }
};

// The header checks of CheckBmpHeader, for a file of `fileSize` bytes of
// which `bytes` holds the first `headBytes` (at least kMaxHeaderBytes of
// them, or the whole file): nothing past them is read.
int32_t CheckHeader(const uint8_t* bytes, size_t headBytes, int64_t fileSize, Layout* layout) {
    if (bytes == nullptr || headBytes < kFileHeaderSize + 12) return 0;
    if (bytes[0] != 'B' || bytes[1] != 'M') return 0;
    const int64_t dataOffset = U32(bytes + 10);
    const uint8_t* info = bytes + kFileHeaderSize;
    const int64_t infoSize = U32(info);
    const bool core = infoSize == 12;
    if (!core && infoSize != 40 && infoSize != 52 && infoSize != 56 && infoSize != 108 &&
        infoSize != 124) {
        return 0;
    }
    if (static_cast<int64_t>(kFileHeaderSize) + infoSize > static_cast<int64_t>(headBytes)) {
        return 0;
    }

    int64_t width, height;
    uint32_t planes, bitCount, compression = kRgb, colorsUsed = 0;
    int64_t imageSize = 0;
    if (core) {
        width = U16(info + 4);
        height = U16(info + 6);
        planes = U16(info + 8);
        bitCount = U16(info + 10);
    } else {
        width = static_cast<int32_t>(U32(info + 4));
        height = static_cast<int32_t>(U32(info + 8));
        planes = U16(info + 12);
        bitCount = U16(info + 14);
        compression = U32(info + 16);
        imageSize = U32(info + 20);
        colorsUsed = U32(info + 32);
    }
    const bool topDown = height < 0;
    if (topDown) height = -height;
    if (planes != 1) return 0;
    if (width < 1 || width > kMaxSide || height < 1 || height > kMaxSide) return 0;
    switch (bitCount) {
        case 1:
        case 4:
        case 8:
        case 16:
        case 24:
        case 32:
            break;
        default:
            return 0;
    }
    switch (compression) {
        case kRgb:
            break;
        case kRle8:
            if (bitCount != 8 || topDown) return 0;
            break;
        case kRle4:
            if (bitCount != 4 || topDown) return 0;
            break;
        case kBitfields:
            if (bitCount != 16 && bitCount != 32) return 0;
            break;
        default:
            return 0;
    }

    // What lies between the info header and the pixels: masks, then the palette.
    int64_t tables = 0;
    if (compression == kBitfields && infoSize == 40) tables += 12;
    if (bitCount <= 8) {
        const int64_t maxColors = int64_t{1} << bitCount;
        if (colorsUsed > maxColors) return 0;
        tables += (colorsUsed != 0 ? colorsUsed : maxColors) * (core ? 3 : 4);
    }
    if (dataOffset < static_cast<int64_t>(kFileHeaderSize) + infoSize + tables) return 0;
    if (dataOffset >= fileSize) return 0;

    if (compression == kRle8 || compression == kRle4) {
        if (imageSize < 2 || dataOffset + imageSize > fileSize) return 0;
        if (width * height > imageSize / 2 * kMaxRunPixels) return 0;
    } else {
        const int64_t rowBytes = ((width * bitCount + 31) / 32) * 4;
        if (dataOffset + rowBytes * height > fileSize) return 0;
    }
    *layout = Layout{static_cast<int32_t>(width), static_cast<int32_t>(height),
                     static_cast<uint32_t>(dataOffset), topDown ? 1 : 0,
                     compression == kRgb && (bitCount == 24 || bitCount == 32)
                         ? static_cast<int32_t>(bitCount)
                         : 0};
    return 1;
}

}  // namespace

namespace pfImage {

int32_t CheckBmpHeader(const uint8_t* bytes, size_t size) {
    Layout layout;
    return CheckHeader(bytes, size, static_cast<int64_t>(size), &layout);
}

void Release(PfImage* image) {
    if (image == nullptr) return;
    std::free(image->xrgb);
    image->xrgb = nullptr;
    image->width = image->height = 0;
}

int32_t OpenBmpFile(const char* path, PfBmpFile* file) {
    if (file == nullptr) return 0;
    *file = PfBmpFile{};
    int64_t length = 0;
    FILE* f = pfFile::OpenData(path, kMaxFileSize, &length);
    if (f == nullptr) return 0;
    file->source = f;
    uint8_t head[kMaxHeaderBytes];
    const size_t headBytes = length < static_cast<int64_t>(kMaxHeaderBytes)
                                 ? static_cast<size_t>(length)
                                 : kMaxHeaderBytes;
    Layout layout;
    if (!pfFile::ReadAt(f, 0, head, static_cast<int64_t>(headBytes)) ||
        !CheckHeader(head, headBytes, length, &layout)) {
        return 0;
    }
    // The decoder's copy alone is the picture at 32 bits a pixel: a picture
    // the surfaces' budget has no room for is refused on its header.
    if (layout.directBits == 0 && !pfSurface::HasRoomFor(layout.width, layout.height)) return 0;
    file->size = static_cast<size_t>(length);
    file->width = layout.width;
    file->height = layout.height;
    file->dataOffset = layout.dataOffset;
    file->topDown = layout.topDown;
    file->directBits = layout.directBits;
    return 1;
}

size_t RowBytes(const PfBmpFile& file) {
    return (static_cast<size_t>(file.width) * static_cast<size_t>(file.directBits) + 31) / 32 * 4;
}

int32_t RowsPerBlock(const PfBmpFile& file) {
    // A large picture never stands in memory twice, and its rows are
    // converted while still in the cache.
    constexpr size_t kBlockBytes = 1u << 20;
    const size_t stride = RowBytes(file);
    return stride > 0 && stride < kBlockBytes ? static_cast<int32_t>(kBlockBytes / stride) : 1;
}

int32_t ReadBmpPixels(PfBmpFile* file) {
    if (file == nullptr || file->source == nullptr || file->size == 0) return 0;
    // The file must still be the picture judged: one rewritten in between is
    // checked again, and refused unless it is the same picture.
    Layout layout;
    const Layout judged{file->width, file->height, file->dataOffset, file->topDown,
                        file->directBits};
    if (file->directBits != 0 && file->size > kQueuedFileBytes) {
        uint8_t head[kMaxHeaderBytes];
        if (!pfFile::ReadAt(file->source, 0, head, kMaxHeaderBytes) ||
            !CheckHeader(head, kMaxHeaderBytes, static_cast<int64_t>(file->size), &layout) ||
            !(layout == judged)) {
            return 0;
        }
        // Taken now, the block fails the load when no memory is left for it,
        // as a file that cannot be read does: nothing has been decoded yet.
        file->rows =
            pfPages::TakePassing(static_cast<size_t>(RowsPerBlock(*file)) * RowBytes(*file));
        return file->rows != nullptr;
    }
    // Read, not mapped: a file rewritten while its picture waits for a worker
    // must not pull the bytes away under the decoder.
    uint8_t* bytes = pfPages::TakePassing(file->size);
    const bool read = bytes != nullptr &&
                      pfFile::ReadAt(file->source, 0, bytes, static_cast<int64_t>(file->size));
    std::fclose(file->source);
    file->source = nullptr;
    if (!read || !CheckHeader(bytes, file->size, static_cast<int64_t>(file->size), &layout) ||
        !(layout == judged)) {
        FreeWholeFile(bytes);
        return 0;
    }
    if (file->directBits != 0) {
        file->bytes = bytes;
        return 1;
    }
    const int32_t decoded = DecodeCheckedBmp(bytes, file->size, &file->other);
    FreeWholeFile(bytes);
    return decoded;
}

int32_t ReadBmpFile(const char* path, PfBmpFile* file) {
    if (OpenBmpFile(path, file) && ReadBmpPixels(file)) return 1;
    ReleaseBmpFile(file);
    return 0;
}

}  // namespace pfImage
