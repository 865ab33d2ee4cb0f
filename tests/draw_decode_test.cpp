// Pictures decoded straight into the display's format, off the main thread,
// give the pixels SDL's decoder gives; the ring their files pass through
// never hands out space still held.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/pfImage.h"
#include "platform/pfPages.h"
#include "tests/DrawFixture.h"

namespace {

// ---- decoding ----------------------------------------------------------------------

// How many pixels of the file decoded straight into a surface of `format`
// differ from SDL's decode of it converted into one; -1 when either fails.
int32_t PixelsApart(const PfBmpFile& file, const PfImage& sdl, const PfPixelFormat& format) {
    PfSurface* direct = pfSurface::Create(file.width, file.height, format);
    PfSurface* reference = pfSurface::Create(file.width, file.height, format);
    int32_t apart = -1;
    if (pfImage::DecodeBmpInto(file, direct) == kPfOk &&
        pfSurface::WriteXrgb(reference, sdl.xrgb, sdl.width, sdl.height) == kPfOk) {
        apart = 0;
        for (int32_t y = 0; y < file.height; ++y) {
            for (int32_t x = 0; x < file.width; ++x) {
                apart += pfSurface::GetPixel(direct, x, y) != pfSurface::GetPixel(reference, x, y);
            }
        }
    }
    pfSurface::Destroy(direct);
    pfSurface::Destroy(reference);
    return apart;
}

// Every picture the game ships, decoded straight into each surface format the
// game can run in, equals SDL's decode converted pixel by pixel.
TEST(DirectDecode, EveryShippedPictureMatchesSdlsDecoderInEveryFormat) {
    const std::string dir = std::string(ZEPHYRON_BIN_DIR) + "/IMAGE/";
    const char* names[] = {"COIN1.BMP",         "ZBAK1B.BMP", "MYME1.BMP", "TITLE.BMP",
                           "BOSS/BOSS41_3.BMP", "VAL12.BMP",  "RAY8.BMP",  "ENDART1.BMP"};
    const PfPixelFormat formats[] = {kPfFormat565, kPfFormat555, kPfFormatXrgb};
    int decoded = 0;
    for (const char* name : names) {
        const std::string path = dir + name;
        PfBmpFile whole;
        if (!pfImage::ReadBmpFile(path.c_str(), &whole)) continue;  // one the art no longer has
        ASSERT_NE(whole.bytes, nullptr) << name << " was not read whole";
        PfImage sdl;
        ASSERT_EQ(pfImage::DecodeCheckedBmp(whole.bytes, whole.size, &sdl), 1) << name;
        pfImage::ReleaseBmpFile(&whole);
        for (const PfPixelFormat& format : formats) {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(format.bitsPerPixel) +
                         " bits");
            PfBmpFile file;
            ASSERT_EQ(pfImage::ReadBmpFile(path.c_str(), &file), 1);
            ASSERT_EQ(file.width, sdl.width);
            ASSERT_EQ(file.height, sdl.height);
            EXPECT_EQ(PixelsApart(file, sdl, format), 0);
            pfImage::ReleaseBmpFile(&file);
        }
        pfImage::Release(&sdl);
        ++decoded;
    }
    EXPECT_GE(decoded, 4);
}

// Uncompressed 24- and 32-bit pictures of every info header, bottom-up and
// top-down, of widths whose rows need padding, go straight into the surface
// (a 32-bit picture's fourth byte, whatever it holds, shows nowhere) and
// give the pixels SDL's decoder gives.
TEST(DirectDecode, UncompressedPicturesOfEveryHeaderMatchSdlsDecoder) {
    struct Case {
        uint32_t bits, infoSize;
        int32_t width, height;  // a negative height is top-down
    } cases[] = {
        {24, 40, 5, 3},
        {24, 40, 1, -4},
        {24, 12, 3, 2},
        {24, 124, 7, -3},
        {32, 40, 5, 3},
        {32, 40, 1, -4},
        {32, 12, 3, 2},
        {32, 108, 6, 5},
        {32, 124, 7, -3},
        {32, 124, 64, 9},
        // Files past what waits for a decoder: decoded as their rows are read.
        {32, 40, 1100, 1000},
        {24, 124, 1501, -1000},
    };
    drawtest::FixtureDir dir;
    std::mt19937 random(7);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bits) + " bits, a header of " + std::to_string(c.infoSize) +
                     ", " + std::to_string(c.width) + " x " + std::to_string(c.height));
        std::vector<uint8_t> bytes = drawtest::BmpHeader(c.bits, c.infoSize, c.width, c.height);
        const uint32_t rows = static_cast<uint32_t>(c.height < 0 ? -c.height : c.height);
        for (uint32_t i = 0; i < drawtest::BmpRowBytes(c.bits, c.width) * rows; ++i) {
            bytes.push_back(static_cast<uint8_t>(random()));
        }
        const std::string name = "IMAGE/P" + std::to_string(n++) + ".BMP";
        dir.Write(name, bytes);
        const std::string path = dir.Path() + "/" + name;
        ASSERT_EQ(pfImage::CheckBmpHeader(bytes.data(), bytes.size()), 1);
        PfImage sdl;
        ASSERT_EQ(pfImage::DecodeCheckedBmp(bytes.data(), bytes.size(), &sdl), 1);
        for (const PfPixelFormat& format : {kPfFormat565, kPfFormat555, kPfFormatXrgb}) {
            SCOPED_TRACE(std::to_string(format.bitsPerPixel) + "-bit surface");
            PfBmpFile file;
            ASSERT_EQ(pfImage::ReadBmpFile(path.c_str(), &file), 1);
            EXPECT_EQ(file.directBits, static_cast<int32_t>(c.bits)) << "not decoded straight";
            EXPECT_EQ(file.bytes == nullptr, bytes.size() > pfImage::kQueuedFileBytes)
                << "a large file read whole, or a small one left to be read row by row";
            ASSERT_EQ(file.width, sdl.width);
            ASSERT_EQ(file.height, sdl.height);
            EXPECT_EQ(PixelsApart(file, sdl, format), 0);
            pfImage::ReleaseBmpFile(&file);
        }
        pfImage::Release(&sdl);
    }
}

// A large picture whose file is cut short after it was judged, before its
// rows are read: every whole row still there is decoded, wherever the cut
// falls in the blocks the rows are read in, the rest (a row cut in two
// among them) stays black, and nothing past the file's end is read.
TEST(DirectDecode, ALargePictureCutShortWhileItsRowsAreReadKeepsEveryWholeRowLeft) {
    constexpr int32_t kWidth = 1200, kHeight = 1000;  // 4.8 MB at 32 bits
    constexpr size_t kStride = size_t{kWidth} * 4;
    const struct {
        const char* what;
        int32_t kept;  // whole file rows, from the bottom of the picture
        size_t more;   // bytes of the next row
    } cases[] = {
        {"cut at the end of a row inside the second block of rows", 300, 0},
        {"cut in the middle of a row inside the first block", 100, kStride / 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        drawtest::FixtureDir dir;
        std::vector<uint8_t> bytes = drawtest::BmpHeader(32, 40, kWidth, kHeight);
        const size_t header = bytes.size();
        for (int32_t i = 0; i < kWidth * kHeight; ++i) {
            bytes.insert(bytes.end(), {0x30, 0x20, 0x10, 0});
        }
        ASSERT_GT(bytes.size(), pfImage::kQueuedFileBytes);
        dir.Write("IMAGE/CUT.BMP", bytes);
        const std::string path = dir.Path() + "/IMAGE/CUT.BMP";
        PfBmpFile file;
        ASSERT_EQ(pfImage::OpenBmpFile(path.c_str(), &file), 1);
        ASSERT_EQ(pfImage::ReadBmpPixels(&file), 1);
        ASSERT_LT(c.kept, pfImage::RowsPerBlock(file) * 2);
        const off_t cut = static_cast<off_t>(header + kStride * c.kept + c.more);
        ASSERT_EQ(truncate(path.c_str(), cut), 0);
        PfSurface* s = pfSurface::Create(kWidth, kHeight, kPfFormatXrgb);
        ASSERT_EQ(pfImage::DecodeBmpInto(file, s), kPfOk);
        pfImage::ReleaseBmpFile(&file);
        int32_t shown = 0, wrong = 0;
        for (int32_t y = 0; y < kHeight; ++y) {
            const bool kept = kHeight - 1 - y < c.kept;  // files store rows bottom-up
            for (const int32_t x : {0, y % kWidth, kWidth - 1}) {
                wrong += pfSurface::GetPixel(s, x, y) != (kept ? 0x102030u : 0u);
            }
            shown += pfSurface::GetPixel(s, 0, y) == 0x102030u;
        }
        EXPECT_EQ(shown, c.kept);
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(pfSurface::GetPixel(s, 0, kHeight - c.kept), 0x102030u) << "the last whole row";
        EXPECT_EQ(pfSurface::GetPixel(s, 0, kHeight - 1 - c.kept), 0u)
            << "the first row not all there";
        pfSurface::Destroy(s);
    }
}

// Packing a colour once per format gives what FromRgb gives, every channel value.
TEST(DirectDecode, ThePackerAgreesWithFromRgb) {
    const PfPixelFormat formats[] = {kPfFormat565, kPfFormat555, kPfFormatXrgb};
    for (const PfPixelFormat& f : formats) {
        const pfSurface::RgbPacker pack = pfSurface::MakeRgbPacker(f);
        for (uint32_t v = 0; v < 256; ++v) {
            EXPECT_EQ(pack(v, 0, 0), pfSurface::FromRgb(f, v, 0, 0));
            EXPECT_EQ(pack(0, v, 0), pfSurface::FromRgb(f, 0, v, 0));
            EXPECT_EQ(pack(0, 0, v), pfSurface::FromRgb(f, 0, 0, v));
            EXPECT_EQ(pack(v, 255 - v, v / 2), pfSurface::FromRgb(f, v, 255 - v, v / 2));
        }
    }
}

// 5:6:5 pixels widened eight at a time give what ToXrgb gives, every value.
TEST(DirectDecode, WideningEverySixteenBitValueAgreesWithToXrgb) {
    PfSurface* s = pfSurface::Create(256, 256, kPfFormat565);
    for (uint32_t v = 0; v < 65536; ++v) pfSurface::SetPixel(s, v & 255, v >> 8, v);
    std::vector<uint32_t> out(256 * 256);
    pfSurface::ReadXrgb(s, PfRect{0, 0, 256, 256}, out.data(), 256);
    int32_t differ = 0;
    for (uint32_t v = 0; v < 65536; ++v) differ += out[v] != pfSurface::ToXrgb(kPfFormat565, v);
    EXPECT_EQ(differ, 0);
    pfSurface::Destroy(s);
}

class LaterDecode : public drawtest::DisplayTest {};

// A picture's bytes are read when it loads: a file rewritten while the
// picture waits for a worker changes nothing, and every way of reaching the
// pixels (drawing, reading, releasing) waits for them.
TEST_F(LaterDecode, PixelsAreTheFileAsLoadedWhateverHappensToItAfter) {
    SetUpDisplay("game-full-480");
    drawtest::FixtureDir dir;
    dir.UseAsExeDir();
    std::vector<int32_t> ids;
    for (int i = 0; i < 24; ++i) {
        const std::string name = "IMAGE/P" + std::to_string(i) + ".BMP";
        dir.Write(name, drawtest::Bmp24(300, 200, drawtest::ColumnPicture(300, 200)));
        ids.push_back(elDraw::LoadObject(name.c_str(), 1));
        dir.Write(name, drawtest::Bmp24(
                            8, 8, std::vector<uint32_t>(64, 0xFF0000u)));  // rewritten at once
    }
    drawtest::ReachEveryWay(ids, std::vector<PfRect>(ids.size(), PfRect{0, 0, 300, 200}));
}

// ---- the ring the files pass through ----------------------------------------------

// Blocks come back in the order they were taken, whatever order they are
// given in: the oldest one still held keeps everything after it.
TEST(PassingRing, SpaceComesBackOnlyOnceEveryOlderBlockHasGone) {
    std::vector<uint8_t> memory(1024);
    pfPages::Ring ring;
    pfPages::InitRing(&ring, memory.data(), memory.size());
    std::vector<uint8_t*> b;
    for (int i = 0; i < 5; ++i) b.push_back(pfPages::TakeFromRing(&ring, 100));
    for (uint8_t* p : b) ASSERT_NE(p, nullptr);
    EXPECT_EQ(pfPages::TakeFromRing(&ring, 100), nullptr);  // full
    pfPages::GiveToRing(&ring, b[1]);
    EXPECT_EQ(pfPages::TakeFromRing(&ring, 100), nullptr);  // b[0] still holds the start
    pfPages::GiveToRing(&ring, b[0]);
    uint8_t* wrapped = pfPages::TakeFromRing(&ring, 100);
    EXPECT_EQ(wrapped, b[0]);                               // round to the start
    EXPECT_EQ(pfPages::TakeFromRing(&ring, 100), nullptr);  // would run into b[2]
    for (int i = 2; i < 5; ++i) pfPages::GiveToRing(&ring, b[i]);
    EXPECT_EQ(pfPages::TakeFromRing(&ring, 100), b[1]);
    EXPECT_EQ(pfPages::TakeFromRing(&ring, 2000), nullptr);  // larger than the ring
}

// Many blocks of any size, given mostly but not always in order: every block
// lies inside the ring, none overlaps one still held, and each keeps what
// was written into it until it is given back.
TEST(PassingRing, NoBlockEverOverlapsOneStillHeld) {
    std::vector<uint8_t> memory(64 << 10);
    pfPages::Ring ring;
    pfPages::InitRing(&ring, memory.data(), memory.size());
    struct Held {
        uint8_t* p;
        size_t n;
        uint8_t mark;
    };
    std::vector<Held> held;
    std::mt19937 random(7);
    int32_t taken = 0, refused = 0;
    for (int step = 0; step < 20000; ++step) {
        if (held.empty() || random() % 3 != 0) {
            const size_t n = 1 + random() % 9000;
            uint8_t* p = pfPages::TakeFromRing(&ring, n);
            if (p == nullptr) {
                ++refused;
            } else {
                ++taken;
                ASSERT_GE(p, memory.data());
                ASSERT_LE(p + n, memory.data() + memory.size());
                for (const Held& h : held) ASSERT_TRUE(p + n <= h.p || h.p + h.n <= p) << step;
                const uint8_t mark = static_cast<uint8_t>(step);
                std::fill(p, p + n, mark);
                held.push_back(Held{p, n, mark});
            }
        }
        if (!held.empty() && random() % 2 == 0) {
            // Usually the oldest; now and then a later one.
            const size_t i = random() % 4 == 0 ? random() % held.size() : 0;
            const Held h = held[i];
            for (size_t k = 0; k < h.n; ++k) ASSERT_EQ(h.p[k], h.mark) << step;
            pfPages::GiveToRing(&ring, h.p);
            held.erase(held.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    EXPECT_GT(taken, 5000);
    EXPECT_GT(refused, 0);
}

class QuietLoading : public drawtest::DisplayTest {};

// The ring keeps its pages while pictures load, and gives them back once
// loading has gone quiet: the game does not carry the files' memory on top
// of its pictures.
TEST_F(QuietLoading, TheRingGivesItsPagesBackAfterTheLastPicture) {
    SetUpDisplay("game-window-480");
    drawtest::FixtureDir dir;
    dir.UseAsExeDir();
    dir.Write("IMAGE/A.BMP", drawtest::Bmp24(300, 200, drawtest::ColumnPicture(300, 200)));
    [[maybe_unused]] const auto start = std::chrono::steady_clock::now();
    const int32_t id = elDraw::LoadObject("IMAGE/A.BMP", 1);
    ASSERT_GE(id, 4);
    EXPECT_EQ(pfSurface::GetPixel(objectTable[id].surface, 299, 0),
              pfSurface::FromRgb(objectTable[id].surface->format, 0, 1, 44));  // decoded
#if !defined(ZEPHYRON_ADDRESS_SANITIZER)  // where files take blocks of their own instead
    const int32_t idle = pfPages::PassingIdle();
    // Well inside the quiet moment the ring still holds the file's pages; a
    // machine too busy to look that soon can only see them gone.
    if (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(150)) {
        EXPECT_EQ(idle, 1);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (pfPages::PassingIdle() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
#endif
    EXPECT_EQ(pfPages::PassingIdle(), 0);
}

class LargeFile : public drawtest::DisplayTest {};

// A file larger than the whole ring reads into memory of its own.
TEST_F(LargeFile, APictureLargerThanTheRingStillLoads) {
    SetUpDisplay("game-window-480");
    drawtest::FixtureDir dir;
    dir.UseAsExeDir();
    const int32_t side = 2200;  // 14.5 MB of file
    dir.Write("IMAGE/BIG.BMP", drawtest::Bmp24(side, side, drawtest::ColumnPicture(side, side)));
    const int32_t id = elDraw::LoadObject("IMAGE/BIG.BMP", 1);
    ASSERT_GE(id, 4);
    const PfSurface* s = objectTable[id].surface;
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(pfSurface::GetPixel(s, 0, 0), pfSurface::FromRgb(s->format, 0, 0, 1));
    EXPECT_EQ(pfSurface::GetPixel(s, side - 1, side - 1),
              pfSurface::FromRgb(s->format, 0, 8, 152));  // column 2199 is XRGB 2200
}

}  // namespace
