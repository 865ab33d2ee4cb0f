// Pictures whose cost would be out of proportion to their file, files far
// larger than any picture or pack, pictures past the budget they all share,
// and what stands at a picture's or a pack's path without being a file: each
// load fails with the report a player sees for a picture or pack that is
// missing, and the game plays on.
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/pfImage.h"
#include "tests/DrawFixture.h"
#include "tests/process_reads.h"

namespace {

using drawtest::Bmp24;
using drawtest::PutU16;
using drawtest::PutU32;

// An RLE picture (8 or 4 bits a pixel) with `colours` palette entries of grey
// and the given compressed data, bottom-up as RLE must be.
std::vector<uint8_t> RleBmp(uint32_t bits, int32_t width, int32_t height, uint32_t colours,
                            const std::vector<uint8_t>& data) {
    const uint32_t offset = 14 + 40 + colours * 4;
    std::vector<uint8_t> b = {'B', 'M'};
    PutU32(b, offset + static_cast<uint32_t>(data.size()));
    PutU32(b, 0);
    PutU32(b, offset);
    PutU32(b, 40);
    PutU32(b, static_cast<uint32_t>(width));
    PutU32(b, static_cast<uint32_t>(height));
    PutU16(b, 1);
    PutU16(b, bits);
    PutU32(b, bits == 8 ? 1 : 2);
    PutU32(b, static_cast<uint32_t>(data.size()));
    PutU32(b, 2835);
    PutU32(b, 2835);
    PutU32(b, colours);
    PutU32(b, 0);
    for (uint32_t i = 0; i < colours; ++i) PutU32(b, 0x404040u * (i + 1) & 0xFFFFFFu);
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

const std::vector<uint8_t> kEndOfPicture = {0, 1};

// `runs` full runs of 255 pixels of colour 1, then the end of the picture.
std::vector<uint8_t> FullRuns(int runs) {
    std::vector<uint8_t> d;
    for (int i = 0; i < runs; ++i) d.insert(d.end(), {255, 1});
    d.insert(d.end(), kEndOfPicture.begin(), kEndOfPicture.end());
    return d;
}

int32_t Check(const std::vector<uint8_t>& b) { return pfImage::CheckBmpHeader(b.data(), b.size()); }

// The header check alone: where its two limits lie.
TEST(PictureCost, RefusesPicturesLargerThanTheirDataOrTheSideLimit) {
    const struct {
        const char* what;
        std::vector<uint8_t> file;
        int32_t accepted;
    } cases[] = {
        // Three runs and the end marker: eight bytes cover 4 x 255 pixels.
        {"RLE8 of 1020 pixels in 8 bytes", RleBmp(8, 1020, 1, 1, FullRuns(3)), 1},
        {"RLE8 of 1021 pixels in 8 bytes", RleBmp(8, 1021, 1, 1, FullRuns(3)), 0},
        {"RLE4 of 34 x 30 pixels in 8 bytes", RleBmp(4, 34, 30, 2, FullRuns(3)), 1},
        {"RLE4 of 1021 x 1 pixels in 8 bytes", RleBmp(4, 1021, 1, 2, FullRuns(3)), 0},
        {"60-byte RLE8 claiming 16384 x 16384", RleBmp(8, 16384, 16384, 1, kEndOfPicture), 0},
        {"130-byte RLE4 claiming 16384 x 16384",
         RleBmp(4, 16384, 16384, 16, {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1}), 0},
        {"60-byte RLE8 claiming 4096 x 4096", RleBmp(8, 4096, 4096, 1, kEndOfPicture), 0},
        {"RLE8 4096 x 4096 with data for every pixel",
         RleBmp(8, 4096, 4096, 1, FullRuns(4096 * 4096 / 255 + 1)), 1},
        {"24 bits 4096 x 1", Bmp24(4096, 1, std::vector<uint32_t>(4096, 1)), 1},
        {"24 bits 4097 x 1", Bmp24(4097, 1, std::vector<uint32_t>(4097, 1)), 0},
        {"24 bits 1 x 4096", Bmp24(1, 4096, std::vector<uint32_t>(4096, 1)), 1},
        {"24 bits 1 x 4097", Bmp24(1, 4097, std::vector<uint32_t>(4097, 1)), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(Check(c.file), c.accepted) << c.what;
    EXPECT_EQ(cases[4].file.size(), 60u);
    EXPECT_EQ(cases[5].file.size(), 130u);
}

// kHuge: the bytes, then a hole up to 1 GiB, which costs no disk.
enum class Stand { kBytes, kDirectory, kPipe, kHuge };

// What stands at a data file's path.
void Place(const std::string& path, Stand stand, const std::vector<uint8_t>& bytes) {
    if (stand == Stand::kDirectory) {
        ASSERT_EQ(mkdir(path.c_str(), 0700), 0) << path;
    } else if (stand == Stand::kPipe) {
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << path;
    } else {
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr) << path;
        EXPECT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
        std::fclose(f);
        if (stand == Stand::kHuge) {
            ASSERT_EQ(truncate(path.c_str(), off_t{1} << 30), 0) << path;
        }
    }
}

// The header of a 24-bit picture of 4096 x 4096, the largest the checks let
// through, whose pixels would lie in the rest of a file of 1 GiB.
std::vector<uint8_t> HugePictureHeader() {
    std::vector<uint8_t> b = Bmp24(1, 1, {0xFFFFFF});
    b.resize(54);
    for (const size_t at : {size_t{18}, size_t{22}}) {
        b[at] = 0, b[at + 1] = 0x10, b[at + 2] = 0, b[at + 3] = 0;  // 4096
    }
    return b;
}

// The report begins with the function and message; more may follow it.
bool Begins(const std::string& report, const std::string& expected) {
    return report.rfind(expected, 0) == 0;
}

class PictureFiles : public drawtest::DisplayTest {
protected:
    void SetUp() override {
        SetUpDisplay("game-window-480");
        ASSERT_EQ(screenResult, 1);
    }
    void TearDown() override {
        packFileName[0] = '\0';
        DisplayTest::TearDown();
    }
};

// Through the loaders the game uses: a picture file that would cost out of
// proportion, or anything but a regular file, is one failed load.
TEST_F(PictureFiles, ACostlyPictureOrANonFileIsOneFailedLoad) {
    const struct {
        const char* what;
        Stand stand;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"60-byte RLE8 claiming 16384 x 16384", Stand::kBytes,
         RleBmp(8, 16384, 16384, 1, kEndOfPicture)},
        {"60-byte RLE8 claiming 4096 x 4096", Stand::kBytes,
         RleBmp(8, 4096, 4096, 1, kEndOfPicture)},
        {"a directory", Stand::kDirectory, {}},
        {"a pipe", Stand::kPipe, {}},
        {"a whole header in a file of 1 GiB", Stand::kHuge, HugePictureHeader()},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string name = "IMAGE/X" + std::to_string(n++) + ".BMP";
        Place(files.Path() + "/" + name, c.stand, c.bytes);
        fakeDialog::Reset();
        EXPECT_EQ(elDraw::LoadObject(name.c_str(), 1), 0) << c.what;
        EXPECT_EQ(fakeDialog::ReportCount(), 1) << c.what;
        EXPECT_TRUE(Begins(fakeDialog::LastReportText(),
                           "elDraw::LoadObject : BMPファイルを読み込めません"))
            << c.what << ": " << fakeDialog::LastReportText();
    }
}

// Bytes of pixels the live surfaces hold between them.
int64_t LiveSurfaceBytes() {
    int64_t bytes = 0;
    for (const PfSurface* s = pfSurface::First(); s != nullptr; s = s->next) {
        bytes += int64_t{s->pitch} * s->height;
    }
    return bytes;
}

// Every picture shares one budget. A 132 KB file of 4096 x 4096 RLE8 pixels
// decodes to 64 MiB: such pictures load while they fit, the first that
// would pass the budget fails with the picture's report, smaller pictures
// go on loading, and a picture released gives its share back.
TEST_F(PictureFiles, PicturesShareABudgetThatReleasedPicturesGiveBackTo) {
    const std::vector<uint8_t> big = RleBmp(8, 4096, 4096, 1, FullRuns(4096 * 4096 / 255 + 1));
    ASSERT_LT(big.size(), 140000u);
    const int64_t bigBytes = int64_t{4096} * 4096 * 4;
    std::vector<int32_t> loaded;
    int refusedAt = -1;
    for (int i = 0; i < 10 && refusedAt < 0; ++i) {
        const std::string name = "IMAGE/BIG" + std::to_string(i) + ".BMP";
        files.Write(name, big);
        const bool fits = LiveSurfaceBytes() + bigBytes <= kPfPixelBudget;
        fakeDialog::Reset();
        const int32_t slot = elDraw::LoadObject(name.c_str(), 1);
        EXPECT_EQ(slot != 0, fits) << name;
        if (slot != 0) {
            loaded.push_back(slot);
            EXPECT_EQ(fakeDialog::ReportCount(), 0) << fakeDialog::LastReportText();
            continue;
        }
        refusedAt = i;
        EXPECT_EQ(fakeDialog::ReportCount(), 1);
        EXPECT_TRUE(Begins(fakeDialog::LastReportText(),
                           "elDraw::LoadObject : BMPファイルを読み込めません"))
            << fakeDialog::LastReportText();
    }
    ASSERT_GT(refusedAt, 0) << "not even one picture of 64 MiB fits";
    ASSERT_LT(refusedAt, 10) << "ten pictures of 64 MiB, 640 MiB, all loaded";
    EXPECT_LE(LiveSurfaceBytes(), kPfPixelBudget);

    fakeDialog::Reset();
    const int32_t small = LoadPicture("SMALL.BMP", 2, 2, {1, 2, 3, 4});
    EXPECT_NE(small, 0);
    EXPECT_EQ(fakeDialog::ReportCount(), 0) << fakeDialog::LastReportText();
    elDraw::ReleaseObject(small);

    elDraw::ReleaseObject(loaded.back());
    const std::string refused = "IMAGE/BIG" + std::to_string(refusedAt) + ".BMP";
    const int32_t again = elDraw::LoadObject(refused.c_str(), 1);
    ASSERT_NE(again, 0) << "the released picture's share did not come back";
    EXPECT_EQ(objectTable[again].width, 4096);
    EXPECT_EQ(fakeDialog::ReportCount(), 0) << fakeDialog::LastReportText();
}

// A picture of kSide x kSide pixels at `bits` (with `colours` in its
// palette) whose pixels are a hole in its file: a file of the size the
// header promises, which costs no disk. Its size.
constexpr int32_t kSide = 4096;
off_t PlaceHolePicture(const std::string& path, uint32_t bits, uint32_t colours) {
    const std::vector<uint8_t> header = drawtest::BmpHeader(bits, 40, kSide, kSide, colours);
    const off_t size =
        static_cast<off_t>(header.size()) + off_t{drawtest::BmpRowBytes(bits, kSide)} * kSide;
    Place(path, Stand::kBytes, header);
    EXPECT_EQ(truncate(path.c_str(), size), 0);
    return size;
}

// The picture at `name`, a file of `size` bytes, is refused on what its
// header promises, with the picture's report, before its pixels are read;
// once the blank object `room` is released, the same file is read whole and
// loads; then the blank is made again.
void ExpectRefusedUntilThereIsRoom(const std::string& name, off_t size, int32_t* room) {
    fakeDialog::Reset();
    processreads::Reads before = processreads::SoFar();
    const int32_t wrongly = elDraw::LoadObject(name.c_str(), 1);
    const processreads::Reads refused = processreads::Since(before);
    EXPECT_EQ(wrongly, 0);
    if (wrongly != 0) elDraw::ReleaseObject(wrongly);  // the rest is judged as if refused
    EXPECT_EQ(fakeDialog::ReportCount(), 1);
    EXPECT_TRUE(
        Begins(fakeDialog::LastReportText(), "elDraw::LoadObject : BMPファイルを読み込めません"))
        << fakeDialog::LastReportText();
    EXPECT_GE(refused.bytes, 0);
    EXPECT_LT(refused.bytes, 4096) << "of a file of " << size;

    const int32_t width = objectTable[*room].width, height = objectTable[*room].height;
    elDraw::ReleaseObject(*room);
    before = processreads::SoFar();
    const int32_t slot = elDraw::LoadObject(name.c_str(), 1);
    const processreads::Reads loaded = processreads::Since(before);
    EXPECT_NE(slot, 0) << fakeDialog::LastReportText();
    EXPECT_GE(loaded.bytes, size);
    elDraw::ReleaseObject(slot);
    *room = elDraw::CreateObject(width, height, 1);
}

// A picture past the budget is refused on what its header promises, before
// its pixels are read, whoever would decode it; once there is room, the same
// file is read whole and loads.
TEST_F(PictureFiles, APicturePastTheBudgetCostsNoMoreThanItsHeader) {
    std::vector<int32_t> blanks;  // 64 MiB each at 32 bits
    for (int i = 0; i < 3; ++i) blanks.push_back(elDraw::CreateObject(kSide, kSide, 1));
    ASSERT_GT(LiveSurfaceBytes() + int64_t{kSide} * kSide * 4, kPfPixelBudget);
    const struct {
        const char* what;
        uint32_t bits, colours;
    } cases[] = {
        {"24 bits, decoded straight", 24, 0},
        {"32 bits, decoded straight", 32, 0},
        {"8 bits, decoded by SDL", 8, 256},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "IMAGE/P" + std::to_string(n++) + ".BMP";
        const off_t size = PlaceHolePicture(files.Path() + "/" + name, c.bits, c.colours);
        ExpectRefusedUntilThereIsRoom(name, size, &blanks.back());
    }
}

class SixteenBitPictures : public PictureFiles {
protected:
    void SetUp() override {
        SetUpDisplay("game-full-480");
        ASSERT_EQ(screenResult, 1);
        ASSERT_EQ(backBuffer->format.bitsPerPixel, 16);
    }
};

// At 16 bits a pixel a picture's surface is half the size of SDL's decode
// of it, which is made before the surface is filled from it: a picture SDL
// decodes counts at 32 bits, one decoded straight at its surface's own.
// With room left for the surface and not for that copy, the one loads and
// the other is refused on its header until a blank makes room for the copy.
TEST_F(SixteenBitPictures, APictureSdlDecodesCountsAtThirtyTwoBitsNotItsSurfaces) {
    std::vector<int32_t> blanks = {elDraw::CreateObject(kSide, kSide / 2, 1)};            // 16 MiB
    for (int i = 0; i < 6; ++i) blanks.push_back(elDraw::CreateObject(kSide, kSide, 1));  // 32 MiB
    for (const int32_t blank : blanks) ASSERT_NE(blank, 0);
    ASSERT_LE(LiveSurfaceBytes() + int64_t{kSide} * kSide * 2, kPfPixelBudget)
        << "no room for a surface";
    ASSERT_GT(LiveSurfaceBytes() + int64_t{kSide} * kSide * 4, kPfPixelBudget) << "room for a copy";
    const struct {
        const char* what;
        uint32_t bits, colours;  // 0 bits: RLE8 data for every pixel
        bool sdl;
    } cases[] = {
        {"24 bits, decoded straight", 24, 0, false},
        {"8 bits, decoded by SDL", 8, 256, true},
        {"RLE8, decoded by SDL", 0, 1, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "IMAGE/Q" + std::to_string(n++) + ".BMP";
        const std::string path = files.Path() + "/" + name;
        off_t size = 0;
        if (c.bits != 0) {
            size = PlaceHolePicture(path, c.bits, c.colours);
        } else {
            const std::vector<uint8_t> rle =
                RleBmp(8, kSide, kSide, c.colours, FullRuns(kSide * kSide / 255 + 1));
            files.Write(name, rle);
            size = static_cast<off_t>(rle.size());
        }
        if (c.sdl) {
            ExpectRefusedUntilThereIsRoom(name, size, &blanks.back());
            continue;
        }
        fakeDialog::Reset();
        const int32_t slot = elDraw::LoadObject(name.c_str(), 1);
        EXPECT_NE(slot, 0) << fakeDialog::LastReportText();
        EXPECT_EQ(fakeDialog::ReportCount(), 0);
        elDraw::ReleaseObject(slot);
    }
}

// A pack is walked, never read whole, yet one far larger than any pack is
// refused on its size, as a missing pack, before its entries are believed.
TEST_F(PictureFiles, APackThatIsNoRegularFileOrFarTooLargeIsAMissingPack) {
    ASSERT_EQ(LoadPicture("KEEP.BMP", 1, 1, {0x00FF00}), 4);
    const struct {
        const char* what;
        Stand stand;
    } cases[] = {{"a directory", Stand::kDirectory},
                 {"a pipe", Stand::kPipe},
                 {"an entry of 4096 x 4096 in a file of 1 GiB", Stand::kHuge}};
    // A pack entry "A" claiming 4096 x 4096 pixels, which the hole would hold.
    const std::vector<uint8_t> entry = {0, 0x10, 0, 0x10, 'A', 0};
    int n = 0;
    for (const auto& c : cases) {
        const std::string path = files.Path() + "/PACK" + std::to_string(n++);
        Place(path, c.stand, entry);
        std::snprintf(packFileName, sizeof packFileName, "%s", path.c_str());
        fakeDialog::Reset();
        EXPECT_EQ(elDraw::SwapPack("A", 4, 2), 0) << c.what;
        EXPECT_EQ(fakeDialog::ReportCount(), 1) << c.what;
        EXPECT_TRUE(Begins(fakeDialog::LastReportText(),
                           "elDraw::SwapPack : パックファイル名が指定されていません"))
            << c.what << ": " << fakeDialog::LastReportText();
        EXPECT_STREQ(objectTable[4].name, "IMAGE/KEEP.BMP") << c.what << ": slot untouched";
    }
}

}  // namespace
