// Pictures from pack files: lookup by upper-cased name, the 5:5:5 to display
// conversion, and files that end where they should not.
#include <cstring>
#include <string>

#include "tests/DrawFixture.h"

namespace {

using drawtest::Bmp24;
using drawtest::DisplayTest;
using drawtest::PutU16;

// One pack record: the name as stored, the size and the 5:5:5 pixels row by row.
struct Entry {
    std::string name;
    uint32_t width, height;
    std::vector<uint16_t> pixels;
};

// Entries lie back to back with no header: 16-bit width, 16-bit height, the NUL-ended name, then
// width * height 16-bit pixels. A lookup reaches each entry only by skipping the whole of the ones
// before it.
std::vector<uint8_t> Pack(const std::vector<Entry>& entries) {
    std::vector<uint8_t> b;
    for (const Entry& e : entries) {
        PutU16(b, e.width);
        PutU16(b, e.height);
        b.insert(b.end(), e.name.begin(), e.name.end());
        b.push_back(0);
        for (uint16_t p : e.pixels) PutU16(b, p);
    }
    return b;
}

// "lower" is stored in lower case, so an upper-cased lookup never matches it; TOPBIT's pixels set
// the unused top bit.
const std::vector<Entry> kPack = {
    {"A", 2, 1, {0x001F, 0x03E0}},
    {"B", 1, 1, {0x7FFF}},
    {"lower", 1, 1, {0x7C00}},
    {"TOPBIT", 2, 1, {0xFFFF, 0x8000}},
};

class PackFiles : public DisplayTest {
protected:
    // Brings up a full-screen display with the given 16-bit format, points packFileName at the
    // written pack and loads KEEP into slot 4 for swaps to replace.
    void Open(const PfPixelFormat& sixteen, const std::vector<uint8_t>& pack) {
        SetUpDisplay("game-full-480", 32, sixteen);
        ASSERT_EQ(screenResult, 1);
        files.Write("IMAGE/KEEP.BMP", Bmp24(1, 1, {0x00FF00}));
        files.Write("PACK.DAT", pack);
        std::snprintf(packFileName, sizeof packFileName, "%s/PACK.DAT", files.Path().c_str());
        ASSERT_EQ(elDraw::LoadObject("IMAGE/KEEP.BMP", 1), 4);
        kept = objectTable[4].surface;
    }
    void TearDown() override {
        // packFileName is cleared so that a later test starts without a pack.
        packFileName[0] = '\0';
        DisplayTest::TearDown();
    }
    // The slot still holds the picture it had.
    void ExpectSlotUntouched() {
        EXPECT_EQ(objectTable[4].surface, kept);
        EXPECT_STREQ(objectTable[4].name, "IMAGE/KEEP.BMP");
        EXPECT_EQ(objectTable[5].name[0], '\0') << "no slot taken";
    }
    // Slot 4's surface after Open, compared after a refused swap.
    PfSurface* kept = nullptr;
};

struct LookupCase {
    PfPixelFormat format;
    const char* name;
    // Converted pixel values for up to two columns; only the first width of them are checked.
    uint16_t expected[2];
    uint16_t width;
};

class PackLookup : public PackFiles, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(PackLookup, FindsTheEntryAndConvertsItsPixels) {
    const LookupCase& c = GetParam();
    Open(c.format, Pack(kPack));
    const int32_t id = elDraw::SwapPack(c.name, 4, 2);
    ASSERT_EQ(id, 4) << "the released slot is the first free one";
    EXPECT_EQ(fakeDialog::ReportCount(), 0);
    const ObjectSlot& s = objectTable[id];
    std::string upper = c.name;
    // The slot's name is the asked name upper-cased, whatever case it was asked in.
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_EQ(s.name, upper);
    EXPECT_EQ(s.fromPack, 1);
    EXPECT_EQ(s.width, c.width);
    EXPECT_EQ(s.height, 1);
    for (uint16_t x = 0; x < c.width; ++x)
        EXPECT_EQ(pfSurface::GetPixel(s.surface, x, 0), c.expected[x]) << x;
    // Slot 5 is left empty, so nothing stays behind in the next slot after the swap.
    EXPECT_EQ(objectTable[5].name[0], '\0') << "the temporary object is gone";
    EXPECT_EQ(objectTable[5].surface, nullptr);
}

// For 5:6:5, 5:5:5 white 0x7FFF becomes 0xF800 | 0x07C0 | 0x001F = 0xFFDF, green shifted up with a
// zero low bit, and green 0x03E0 becomes 0x07C0. For 5:5:5 the top bit is dropped: 0xFFFF gives
// 0x7FFF and 0x8000 gives 0.
INSTANTIATE_TEST_SUITE_P(
    Formats, PackLookup,
    ::testing::Values(LookupCase{kPfFormat565, "b", {0xFFDF, 0}, 1},  // after skipping "A"
                      LookupCase{kPfFormat565, "a", {0x001F, 0x07C0}, 2},
                      LookupCase{kPfFormat555, "B", {0x7FFF, 0}, 1},
                      LookupCase{kPfFormat555, "TopBit", {0x7FFF, 0x0000}, 2}));

struct FailureCase {
    const char* what;
    std::vector<uint8_t> pack;
    const char* name;
    const char* report;
};

class PackFailure : public PackFiles, public ::testing::WithParamInterface<FailureCase> {};

// Shared by every case whose picture is not found.
const char* const kNotFound = "BMPファイルを読み込めません";

TEST_P(PackFailure, ReportsAndLeavesTheSlotAsItWas) {
    const FailureCase& c = GetParam();
    Open(kPfFormat565, c.pack);
    EXPECT_EQ(elDraw::SwapPack(c.name, 4, 2), 0) << c.what;
    EXPECT_EQ(fakeDialog::ReportCount(), 1) << c.what;
    // A picture that is not there is named in the report.
    std::string expected = std::string("elDraw::SwapPack : ") + c.report;
    // Only the not-found report ends with the asked name in brackets.
    if (std::string(c.report) == kNotFound) expected += std::string(" (") + c.name + ")";
    EXPECT_EQ(std::string(fakeDialog::LastReportText()), expected);
    ExpectSlotUntouched();
}

// The full pack with its last cut bytes removed.
std::vector<uint8_t> Truncated(size_t cut) {
    std::vector<uint8_t> p = Pack(kPack);
    p.resize(p.size() - cut);
    return p;
}

// Bytes {1, 0, 1, 0, 'L', 'O', 'N'} give a 1x1 entry whose name runs into the end of the file. A
// 0xFFFF x 0xFFFF entry asks to skip far past the end, and B behind it must not be found. A
// 31-character name gets the long-name report, the same thirty-character limit as LoadObject.
INSTANTIATE_TEST_SUITE_P(
    Cases, PackFailure,
    ::testing::Values(
        FailureCase{"lower-case entry", Pack(kPack), "lower", kNotFound},
        FailureCase{"missing name", Pack(kPack), "C", kNotFound},
        FailureCase{"last entry's pixels cut", Truncated(1), "TOPBIT", kNotFound},
        FailureCase{"cut inside a name", {1, 0, 1, 0, 'L', 'O', 'N'}, "LON", kNotFound},
        FailureCase{"cut inside a width", {7}, "A", kNotFound},
        FailureCase{"empty pack", {}, "A", kNotFound},
        FailureCase{"entry of no pixels", Pack({{"Z", 0, 5, {}}}), "Z", kNotFound},
        FailureCase{"skip past the end", Pack({{"BIG", 0xFFFF, 0xFFFF, {1, 2}}, {"B", 1, 1, {1}}}),
                    "B", kNotFound},
        FailureCase{"name over 30 characters", Pack(kPack), "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234",
                    "ファイル名またはリソース名が長すぎます"}));

TEST_F(PackFiles, WithoutAPackFileNothingIsTouched) {
    Open(kPfFormat565, Pack(kPack));
    // Clears the pack name after Open so no pack file is named.
    packFileName[0] = '\0';
    EXPECT_EQ(elDraw::SwapPack("B", 4, 2), 0);
    EXPECT_STREQ(fakeDialog::LastReportText(),
                 "elDraw::SwapPack : パックファイル名が指定されていません");
    ExpectSlotUntouched();
    EXPECT_EQ(elDraw::SwapPack("B", 500, 2), 0) << "slot outside the table";
    // Slot 3 lies below the picture slots, so it is refused as well.
    EXPECT_EQ(elDraw::SwapPack("B", 3, 2), 0) << "internal slot";
}

TEST_F(PackFiles, ALongEntryNameIsSkippedSafely) {
    // The entry's name is longer than thirty characters, and the lookup has to skip it to reach B.
    const std::string longName(400, 'Q');
    Open(kPfFormat565, Pack({{longName, 1, 1, {1}}, {"B", 1, 1, {0x7FFF}}}));
    EXPECT_EQ(elDraw::SwapPack("B", 4, 2), 4);
    EXPECT_EQ(pfSurface::GetPixel(objectTable[4].surface, 0, 0), 0xFFDFu);
}

TEST_F(PackFiles, ALostPackPictureComesBackFromThePack) {
    Open(kPfFormat565, Pack(kPack));
    ASSERT_EQ(elDraw::SwapPack("B", 4, 2), 4);
    fakeDisplay::MarkAllLost();
    // The restore reloads slot 4 from the pack by its stored name and fromPack flag, not from a
    // BMP file.
    elDraw::RestoreSurfaces();
    EXPECT_EQ(fakeDialog::ReportCount(), 0);
    EXPECT_STREQ(objectTable[4].name, "B");
    EXPECT_EQ(objectTable[4].fromPack, 1);
    EXPECT_EQ(pfSurface::GetPixel(objectTable[4].surface, 0, 0), 0xFFDFu);
    EXPECT_EQ(objectTable[5].surface, nullptr);
}

}  // namespace
