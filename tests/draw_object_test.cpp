// The object table on the fake display: names, slots, failed loads, the full
// table, colour keys and matching, and reloading after a lost display.
#include <string>

#include "tests/DrawFixture.h"

namespace {

using drawtest::Bmp24;
using drawtest::DisplayTest;

class Objects : public DisplayTest {
protected:
    void SetUp() override {
        SetUpDisplay("game-window-480");
        ASSERT_EQ(screenResult, 1);
        files.Write("IMAGE/COIN1.BMP", Bmp24(2, 2, {0x102030, 0, 0xFFFFFF, 0x808080}));
    }
};

// A name of exactly thirty characters loads; one more character is refused before any slot is
// taken.
TEST_F(Objects, ThirtyCharacterNamesLoadAndLongerOnesTakeNoSlot) {
    const std::string thirty = "IMAGE/ABCDEFGHIJKLMNOPQRST.BMP";
    ASSERT_EQ(thirty.size(), 30u);
    files.Write(thirty, Bmp24(1, 1, {0xFFFFFF}));
    // The 31-character name makes LoadObject return 0 and raise the long-name report.
    EXPECT_EQ(elDraw::LoadObject((thirty + "X").c_str(), 1), 0);
    EXPECT_STREQ(fakeDialog::LastReportText(),
                 "elDraw::LoadObject : ファイル名またはリソース名が長すぎます");
    // Slot 4, the first picture slot these tests see filled, is still empty after the refused
    // name.
    EXPECT_EQ(objectTable[4].name[0], '\0');
    EXPECT_EQ(elDraw::LoadObject(thirty.c_str(), 1), 4);
    EXPECT_STREQ(objectTable[4].name, thirty.c_str());
    // Only the over-long name was reported; the thirty-character load raised nothing.
    EXPECT_EQ(fakeDialog::ReportCount(), 1);
}

// Each load takes the next slot, even for a file already loaded, and a failed load still uses up
// its slot.
TEST_F(Objects, IdsFollowLoadOrderAndAFailedLoadKeepsItsSlot) {
    EXPECT_EQ(elDraw::LoadObject("IMAGE/COIN1.BMP", 1), 4);
    EXPECT_EQ(elDraw::LoadObject("IMAGE/COIN1.BMP", 2), 5) << "the same file twice: two ids";
    // The missing file returns 0 and one report, yet slot 6 keeps the name with a null surface.
    EXPECT_EQ(elDraw::LoadObject("IMAGE/NOSUCH.BMP", 1), 0);
    ASSERT_EQ(fakeDialog::ReportCount(), 1);
    EXPECT_STREQ(fakeDialog::ReportText(0),
                 "elDraw::LoadObject : BMPファイルを読み込めません (IMAGE/NOSUCH.BMP)");
    EXPECT_STREQ(objectTable[6].name, "IMAGE/NOSUCH.BMP");
    EXPECT_EQ(objectTable[6].surface, nullptr);
    // Slot 6 is held by the failed load, so the next load skips it and gets 7.
    EXPECT_EQ(elDraw::LoadObject("IMAGE/COIN1.BMP", 1), 7);
    const ObjectSlot& s = objectTable[4];
    EXPECT_EQ(s.width, 2);
    EXPECT_EQ(s.height, 2);
    EXPECT_EQ(s.memType, 2) << "whatever the load was given";
    EXPECT_EQ(s.fromPack, 0);
    EXPECT_EQ(s.colorKey, 0);
    // The picture arrives converted to the display's format, black keyed.
    EXPECT_EQ(pfSurface::GetPixel(s.surface, 0, 0), 0x102030u);
    EXPECT_EQ(pfSurface::GetPixel(s.surface, 0, 1), 0xFFFFFFu);
    // The surface's own key is black, matching the slot's colorKey of 0.
    EXPECT_EQ(s.surface->colorKey, 0u);
}

// Picture ids run from kFirstPictureObject up to kObjectCount - 1, so this loop fills every
// picture slot with no report.
TEST_F(Objects, TheTableHoldsFourHundredNinetySixPictures) {
    for (int32_t i = 0; i < kObjectCount - kFirstPictureObject; ++i) {
        ASSERT_EQ(elDraw::LoadObject("IMAGE/COIN1.BMP", 1), i + kFirstPictureObject);
    }
    EXPECT_EQ(fakeDialog::ReportCount(), 0);
    // With the table full, LoadObject returns 0 and reports that there are too many objects.
    EXPECT_EQ(elDraw::LoadObject("IMAGE/COIN1.BMP", 1), 0);
    EXPECT_STREQ(fakeDialog::LastReportText(), "elDraw::LoadObject : オブジェクト数が多過ぎます");
    // CreateObject draws on the same slots and meets the same limit.
    EXPECT_EQ(elDraw::CreateObject(4, 4, 2), 0);
    EXPECT_STREQ(fakeDialog::LastReportText(), "elDraw::CreateObject : オブジェクト数が多過ぎます");
}

TEST_F(Objects, ReleaseAndSwapCheckTheirSlots) {
    ASSERT_EQ(elDraw::LoadObject("IMAGE/COIN1.BMP", 1), 4);
    // Ids below zero or past the table are ignored by ReleaseObject, and SwapObject returns 0 for
    // them, with no report.
    for (int32_t bad : {-1, 500, 100000}) {
        elDraw::ReleaseObject(bad);
        EXPECT_EQ(elDraw::SwapObject("IMAGE/COIN1.BMP", bad, 2), 0);
    }
    EXPECT_EQ(fakeDialog::ReportCount(), 0);
    // A swap into a used slot returns 1, not the slot's id.
    EXPECT_EQ(elDraw::SwapObject("IMAGE/COIN1.BMP", 4, 2), 1);
    EXPECT_NE(objectTable[4].surface, nullptr);
    // Releasing frees the surface and clears the name, which is what marks the slot free for the
    // next load.
    elDraw::ReleaseObject(4);
    EXPECT_EQ(objectTable[4].surface, nullptr);
    EXPECT_EQ(objectTable[4].name[0], '\0');
    EXPECT_EQ(elDraw::LoadObject("IMAGE/COIN1.BMP", 1), 4) << "a released slot is free again";
}

TEST_F(Objects, CreateObjectMakesABlankKeyedSlot) {
    // CreateObject takes the first free slot like a load and names it "*", since no file lies
    // behind it.
    const int32_t id = elDraw::CreateObject(5, 3, 2);
    ASSERT_EQ(id, 4);
    EXPECT_STREQ(objectTable[id].name, "*");
    EXPECT_EQ(objectTable[id].surface->width, 5);
    // With surface creation made to fail, CreateObject returns 0 with a report.
    fakeDisplay::FailSurfaceCreation(0);
    EXPECT_EQ(elDraw::CreateObject(5, 3, 2), 0);
    EXPECT_STREQ(fakeDialog::LastReportText(), "elDraw::CreateObject : スプライトを作成できません");
    // The failed creation still leaves slot 5 named "*", as a failed load keeps its name.
    EXPECT_STREQ(objectTable[5].name, "*");
}

// One display setup, a COLORREF to convert and the value expected in the primary surface's pixel
// format.
struct MatchCase {
    const char* config;
    int32_t desktopDepth;
    int32_t colorRef;
    uint32_t expected;
};

// Each case sets up its own display, so this suite does not use the Objects fixture.
class MatchColor : public DisplayTest, public ::testing::WithParamInterface<MatchCase> {};

TEST_P(MatchColor, GivesTheFormatsValueAndPutsThePixelBack) {
    const MatchCase& c = GetParam();
    SetUpDisplay(c.config, c.desktopDepth);
    ASSERT_EQ(screenResult, 1);
    PfSurface* s = objectTable[0].surface;
    // A known pixel is written first so the test can see that MatchColor puts it back.
    pfSurface::SetPixel(s, 0, 0, 0x1234);
    // A colorRef of -1 yields the pixel already at (0,0) rather than a converted colour.
    EXPECT_EQ(elDraw::MatchColor(s, c.colorRef), c.colorRef == -1 ? 0x1234u : c.expected);
    EXPECT_EQ(pfSurface::GetPixel(s, 0, 0), 0x1234u);
    // While the lock reports busy for a few tries, MatchColor keeps trying and still gets the
    // value.
    fakeDisplay::SetLockBusy(s, 5);
    EXPECT_EQ(elDraw::MatchColor(s, c.colorRef), c.colorRef == -1 ? 0x1234u : c.expected)
        << "a busy surface is asked again";
    // A failed lock makes MatchColor return 0xFFFFFFFF and leaves the pixel as it was.
    fakeDisplay::SetLockFails(s, 1);
    EXPECT_EQ(elDraw::MatchColor(s, c.colorRef), 0xFFFFFFFFu);
    EXPECT_EQ(pfSurface::GetPixel(s, 0, 0), 0x1234u);
    fakeDisplay::SetLockFails(s, 0);
    // A lock that stays busy far longer shows that the retries are bounded: MatchColor again
    // returns 0xFFFFFFFF.
    fakeDisplay::SetLockBusy(s, 1 << 30);
    EXPECT_EQ(elDraw::MatchColor(s, c.colorRef), 0xFFFFFFFFu) << "a surface busy for ever gives up";
    fakeDisplay::SetLockBusy(s, 0);
}

// On the full-screen 16-bit format, white becomes 0xFFFF and COLORREF red 0x0000FF becomes 0xF800;
// on the windowed 32-bit format the bytes swap, so 0x123456 becomes 0x563412.
INSTANTIATE_TEST_SUITE_P(Formats, MatchColor,
                         ::testing::Values(MatchCase{"game-full-480", 32, 0, 0},
                                           MatchCase{"game-full-480", 32, 0xFFFFFF, 0xFFFF},
                                           MatchCase{"game-full-480", 32, 0x0000FF,
                                                     0xF800},  // COLORREF red
                                           MatchCase{"game-full-480", 32, -1, 0},
                                           MatchCase{"game-window-480", 32, 0x0000FF, 0xFF0000},
                                           MatchCase{"game-window-480", 32, 0x123456, 0x563412}));

TEST_F(Objects, ALostDisplayReloadsEveryPictureIntoItsOwnSlot) {
    files.Write("IMAGE/B.BMP", Bmp24(3, 1, {0x0000FF, 0x00FF00, 0xFF0000}));
    ASSERT_EQ(elDraw::LoadObject("IMAGE/COIN1.BMP", 1), 4);
    // GONE.BMP was never written, so slot 5 holds only a name; the reload must pass it by without
    // a report.
    ASSERT_EQ(elDraw::LoadObject("IMAGE/GONE.BMP", 1), 0);  // slot 5: name, no picture
    ASSERT_EQ(elDraw::LoadObject("IMAGE/B.BMP", 1), 6);
    // Slot 7 is a created object, named "*", with no file to reload from.
    ASSERT_EQ(elDraw::CreateObject(2, 2, 2), 7);
    // Reports from the setup are cleared so the count below covers only the restore.
    fakeDialog::Reset();
    // A picture with a different key reloads with its own.
    objectTable[6].colorKey = 0x0000FF;

    fakeDisplay::MarkAllLost();
    // The draw that meets the loss restores every surface and does not draw, so the back buffer
    // stays unpainted.
    elDraw::DrawObject(10, 10, 4, 0, 0, 2, 2);  // meets the loss: restores, draws nothing
    EXPECT_EQ(fakeDialog::ReportCount(), 0);
    EXPECT_NE(pfSurface::GetPixel(backBuffer, 10, 10), 0x102030u) << "the blit is not repeated";
    // Slot 4's pixels come back from its file: corner (0,0) and the far corner (1,1).
    EXPECT_EQ(pfSurface::GetPixel(objectTable[4].surface, 0, 0), 0x102030u);
    EXPECT_EQ(pfSurface::GetPixel(objectTable[4].surface, 1, 1), 0x808080u);
    EXPECT_EQ(pfSurface::GetPixel(objectTable[6].surface, 2, 0), 0xFF0000u);
    EXPECT_EQ(objectTable[4].surface->colorKey, 0u);
    // The slot key 0x0000FF is a COLORREF and is applied converted to the surface's format.
    EXPECT_EQ(objectTable[6].surface->colorKey, 0xFF0000u) << "COLORREF red as XRGB";
    EXPECT_STREQ(objectTable[5].name, "IMAGE/GONE.BMP");
    EXPECT_EQ(objectTable[5].surface, nullptr);
    EXPECT_STREQ(objectTable[7].name, "*");
    // Every surface in the chain ends the restore no longer lost, created ones included.
    for (PfSurface* s = pfSurface::First(); s != nullptr; s = s->next) EXPECT_EQ(s->lost, 0);

    // The handles still draw their pictures.
    elDraw::ClearScreen();
    elDraw::DrawObject(10, 10, 4, 0, 0, 2, 2);
    EXPECT_EQ(pfSurface::GetPixel(backBuffer, 10, 10), 0x102030u);
    // Pixel (1,0) of COIN1 is black, the key, so the back buffer keeps its cleared value there.
    EXPECT_EQ(pfSurface::GetPixel(backBuffer, 11, 10), 0u) << "black stays keyed";
}

TEST_F(Objects, APresentThatMeetsALossRestoresToo) {
    ASSERT_EQ(elDraw::LoadObject("IMAGE/COIN1.BMP", 1), 4);
    fakeDisplay::MarkLost(objectTable[4].surface);
    // Only the next present meets a loss; it restores slot 4 just as a draw does.
    fakeDisplay::LosePresents(1);
    elDraw::Present();
    EXPECT_EQ(objectTable[4].surface->lost, 0);
    EXPECT_EQ(pfSurface::GetPixel(objectTable[4].surface, 0, 0), 0x102030u);
    elDraw::Present();
    // The present that met the loss is not counted, so two calls leave one present.
    EXPECT_EQ(fakeDisplay::State().presents, 1);
}

// Broken BMP files: each is refused with one box and no crash.
struct BrokenBmp {
    // Names the case in failure messages.
    const char* what;
    size_t offset;  // where to patch the good file
    // Bytes written over the good file from offset onwards; may be empty.
    std::vector<uint8_t> bytes;
    size_t truncateTo;  // 0: keep the length
};

// Built on Objects, so each case starts with a display up and COIN1 written.
class MalformedBmp : public Objects, public ::testing::WithParamInterface<BrokenBmp> {};

TEST_P(MalformedBmp, IsRefusedWithOneReport) {
    const BrokenBmp& c = GetParam();
    // A good 4x4 file: 54 header bytes, then 4 rows of 12 bytes with no padding, 102 bytes in all.
    std::vector<uint8_t> file = Bmp24(4, 4, std::vector<uint32_t>(16, 0x404040));
    for (size_t i = 0; i < c.bytes.size(); ++i) file[c.offset + i] = c.bytes[i];
    if (c.truncateTo != 0) file.resize(c.truncateTo);
    files.Write("IMAGE/BAD.BMP", file);
    EXPECT_EQ(elDraw::LoadObject("IMAGE/BAD.BMP", 1), 0) << c.what;
    EXPECT_EQ(fakeDialog::ReportCount(), 1) << c.what;
    EXPECT_STREQ(fakeDialog::LastReportText(),
                 "elDraw::LoadObject : BMPファイルを読み込めません (IMAGE/BAD.BMP)");
}

// Offsets follow the BMP header: 10 data offset, 14 info header size, 18 width, 22 height, 26
// planes, 28 bit count, 30 compression. The last case writes 8 bits from 28 on and, at 46, colours
// used 0x12C = 300, more than 8 bits can index. Width 0x4001 = 16385 and height 0xFFFFBFFF =
// -16385 are both refused. 54 + 16 * 3 - 1 cuts one byte from the pixels.
INSTANTIATE_TEST_SUITE_P(
    Headers, MalformedBmp,
    ::testing::Values(BrokenBmp{"signature", 0, {'M', 'B'}, 0}, BrokenBmp{"empty file", 0, {}, 1},
                      BrokenBmp{"cut inside the info header", 0, {}, 30},
                      BrokenBmp{"header size 20", 14, {20, 0, 0, 0}, 0},
                      BrokenBmp{"two planes", 26, {2, 0}, 0},
                      BrokenBmp{"7 bits per pixel", 28, {7, 0}, 0},
                      BrokenBmp{"unknown compression", 30, {4, 0, 0, 0}, 0},
                      BrokenBmp{"RLE8 at 24 bits", 30, {1, 0, 0, 0}, 0},
                      BrokenBmp{"width 0", 18, {0, 0, 0, 0}, 0},
                      BrokenBmp{"width 16385", 18, {0x01, 0x40, 0, 0}, 0},
                      BrokenBmp{"height -16385", 22, {0xFF, 0xBF, 0xFF, 0xFF}, 0},
                      BrokenBmp{"width 2^31 - 1", 18, {0xFF, 0xFF, 0xFF, 0x7F}, 0},
                      BrokenBmp{"huge rows overflow 32 bits", 18, {0x00, 0x40, 0, 0}, 0},
                      BrokenBmp{"data offset beyond the file", 10, {0xFF, 0xFF, 0xFF, 0x7F}, 0},
                      BrokenBmp{"data offset inside the header", 10, {20, 0, 0, 0}, 0},
                      BrokenBmp{"pixel rows cut short", 0, {}, 54 + 16 * 3 - 1},
                      BrokenBmp{
                          "a palette of 300 colours",
                          28,
                          {8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x2C, 1, 0, 0},
                          0}));

TEST_F(Objects, AcceptsTheBitDepthsTheCheckAllows) {
    // 8-bit palettised, top-down: two palette colours.
    std::vector<uint8_t> b;
    // Little-endian writers into the file being built.
    auto put16 = [&](uint32_t v) { drawtest::PutU16(b, v); };
    auto put32 = [&](uint32_t v) { drawtest::PutU32(b, v); };
    b = {'B', 'M'};
    put32(14 + 40 + 8 + 4);
    put32(0);
    // Pixels start after the file header, the info header and two 4-byte palette entries: 14 + 40
    // + 8 = 62.
    put32(14 + 40 + 8);
    put32(40);
    put32(2);
    // A negative height makes the picture top-down, so the first row in the file is the top one.
    put32(static_cast<uint32_t>(-2));
    put16(1);
    put16(8);
    put32(0);
    put32(4);
    put32(0);
    put32(0);
    // Colours used is 2, so the palette is just the two entries that follow.
    put32(2);
    put32(0);
    // Written little-endian as bytes 00 00 FF 00, blue, green, red, unused: red.
    put32(0x00FF0000);                // palette 0: red (BGRX)
    put32(0x000000FF);                // palette 1: blue
    // Each row is two one-byte indices padded to four bytes.
    b.insert(b.end(), {0, 1, 0, 0});  // top row: red, blue
    b.insert(b.end(), {1, 1, 0, 0});  // bottom row: blue, blue
    files.Write("IMAGE/PAL.BMP", b);
    const int32_t id = elDraw::LoadObject("IMAGE/PAL.BMP", 1);
    ASSERT_EQ(id, 4);
    EXPECT_EQ(pfSurface::GetPixel(objectTable[id].surface, 0, 0), 0xFF0000u);
    EXPECT_EQ(pfSurface::GetPixel(objectTable[id].surface, 1, 0), 0x0000FFu);
    // Index 1 at the start of the second row reads back blue, which shows the top-down order was
    // honoured.
    EXPECT_EQ(pfSurface::GetPixel(objectTable[id].surface, 0, 1), 0x0000FFu);
    EXPECT_EQ(fakeDialog::ReportCount(), 0);
}

}  // namespace
