// Screen set-up and release on the fake display: the steps and their
// reports, the layouts, the pixel-format analysis and the additive tables.
#include <cstring>

#include "tests/DrawFixture.h"

namespace {

using drawtest::DisplayTest;

// One row of the failure table. `step` names the set-up step the fake display is told to fail, and
// `kStepCount` means no step fails. `surfaceIndex` picks a surface creation to fail, and -1 means
// none. `report` is the text expected after the "elDraw::Screen : " prefix. Every row arms exactly
// one fault: either a step, or a surface with the step left at `kStepCount`.
struct FailureCase {
    const char* config;
    fakeDisplay::Step step;  // kStepCount: fail a surface creation instead
    int32_t surfaceIndex;    // which surface after the back buffer (0 = object 0)
    const char* report;
};

class ScreenFailure : public DisplayTest, public ::testing::WithParamInterface<FailureCase> {};

// A failed set-up must return 0 and show exactly one report box. It must not reset the object
// table, and it must turn every later draw, capture, present and picture load into a quiet no-op.
TEST_P(ScreenFailure, ReportsOnceAndLeavesEveryDrawCallHarmless) {
    const FailureCase& c = GetParam();
    // Both fakes start clean, so the report count and the present count are this row's own and no
    // fault armed by an earlier test is still pending.
    fakeDialog::Reset();
    fakeDisplay::Reset();
    if (c.step != fakeDisplay::kStepCount) fakeDisplay::FailStep(c.step);
    if (c.surfaceIndex >= 0) fakeDisplay::FailSurfaceCreation(c.surfaceIndex);
    // A name in a picture slot shows whether the table was reset.
    std::strcpy(objectTable[10].name, "marker");
    // The layout record is cleared and only `fullscreen` is copied from the variant, so `Screen`
    // sees the variant's fullscreen choice and nothing left over from another test.
    activeConfig = FindBuildConfig(c.config);
    ScreenLayout = ScreenLayoutRecord{};
    ScreenLayout.fullscreen = activeConfig->fullscreen;
    files.UseAsExeDir();

    EXPECT_EQ(elDraw::Screen(activeConfig->width, activeConfig->height, 2), 0);
    ASSERT_EQ(fakeDialog::ReportCount(), 1);
    // The whole text is compared, prefix included, so a report from a different step fails the row
    // even if both reports would show one box.
    EXPECT_EQ(std::string(fakeDialog::ReportText(0)), std::string("elDraw::Screen : ") + c.report);
    EXPECT_STREQ(objectTable[10].name, "marker");
    // The marker name is cleared again because the layout tests assert that every picture slot's
    // name is empty.
    objectTable[10].name[0] = '\0';

    // Everything after a failed set-up goes on quietly.
    elDraw::ClearScreen();
    elDraw::DrawObject(0, 0, 0, 0, 0, 10, 10);
    elDraw::DrawObjectOpaque(0, 0, 1, 0, 0, 10, 10);
    // With no surfaces, the additive draw returns 0 and the capture returns non-zero, and neither
    // call touches the display.
    EXPECT_EQ(elDraw::DrawObjectAdd(0, 0, 1, 0, 0, 10, 10), 0);
    EXPECT_NE(elDraw::CaptureScreen(1, 0, 0, 10, 10), 0);
    elDraw::Present();
    // `Present` on a failed set-up must not reach the fake display, so its present counter stays
    // at zero.
    EXPECT_EQ(fakeDisplay::State().presents, 0);
    // Both loads return 0 for the handle, yet they still name slots 4 and 5, the first slots after
    // the four internal objects. The report count stays at one, so a failing load after a failed
    // set-up is silent.
    const int32_t first = LoadPicture("A.BMP", 2, 2, std::vector<uint32_t>(4, 0xFFFFFF));
    const int32_t second = LoadPicture("B.BMP", 2, 2, std::vector<uint32_t>(4, 0xFFFFFF));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(fakeDialog::ReportCount(), 1) << "a load after a failed set-up shows no box";
    EXPECT_STREQ(objectTable[4].name, "IMAGE/A.BMP");
    EXPECT_STREQ(objectTable[5].name, "IMAGE/B.BMP");
    // Picture names set here would otherwise leak into the next parameter row and into the layout
    // tests.
    for (int i = 4; i < 6; ++i) objectTable[i].name[0] = '\0';
}

// One row per set-up step, then rows for the four surfaces created after the back buffer. The
// cooperative-level step is failed in both a fullscreen and a windowed variant, so it is reached
// in both layouts. The clipper steps use windowed variants, matching the layout table where only
// windowed layouts attach a clipper.
INSTANTIATE_TEST_SUITE_P(
    EveryStep, ScreenFailure,
    ::testing::Values(
        FailureCase{"game-window-480", fakeDisplay::kStepOpen, -1, "DirectDrawが使用できません"},
        FailureCase{"game-full-480", fakeDisplay::kStepCooperativeLevel, -1,
                    "フルスクリーン化できません"},
        FailureCase{"game-window-480", fakeDisplay::kStepCooperativeLevel, -1,
                    "フルスクリーン化できません"},
        FailureCase{"game-full-600", fakeDisplay::kStepDisplayMode, -1, "解像度が変更できません"},
        FailureCase{"game-window-600", fakeDisplay::kStepPrimary, -1, "表画面が生成できません"},
        FailureCase{"game-window-480", fakeDisplay::kStepBackBuffer, -1, "裏画面が生成できません"},
        FailureCase{"game-window-480", fakeDisplay::kStepClipper, -1, "クリップが生成できません"},
        FailureCase{"game-window-480", fakeDisplay::kStepClipperWindow, -1,
                    "クリップにウィンドウハンドルを設定できません"},
        FailureCase{"game-window-480", fakeDisplay::kStepAttachClipper, -1,
                    "表画面をクリップできません"},
        FailureCase{"game-window-480", fakeDisplay::kStepCount, 0,
                    "Bufferスプライトが生成できません"},
        FailureCase{"game-full-480", fakeDisplay::kStepCount, 1,
                    "Screenスプライトが生成できません"},
        FailureCase{"game-window-480", fakeDisplay::kStepCount, 2,
                    "Fontスプライトが生成できません"},
        FailureCase{"game-window-480", fakeDisplay::kStepCount, 3,
                    "Fontバッファスプライトが生成できません"},
        FailureCase{"game-window-480", fakeDisplay::kStepPixelFormat, -1,
                    "ピクセル情報が取得できません"}));

// A back-buffer failure must stop set-up before the clipper and the internal objects. It must also
// keep the timing module from starting, which the armed wait detects.
TEST_F(DisplayTest, BackBufferFailureCreatesNoClipperNoInternalObjectAndStartsNoModule) {
    fakeDialog::Reset();
    fakeDisplay::Reset();
    fakeDisplay::FailStep(fakeDisplay::kStepBackBuffer);
    activeConfig = FindBuildConfig("game-window-480");
    ScreenLayout = ScreenLayoutRecord{};
    // An armed wait shows whether the timing module was started (it unsets them).
    ASSERT_EQ(elSystem::SetWait(1, 0), 1);
    ASSERT_EQ(elSystem::IsWaitOver(1), 1);
    // 360×480 with the third argument 2 is the same call used by the other tests that set up a
    // 480-high variant.
    EXPECT_EQ(elDraw::Screen(360, 480, 2), 0);
    EXPECT_EQ(fakeDisplay::State().clipperCreated, 0);
    for (int i = 0; i < kFirstPictureObject; ++i) EXPECT_EQ(objectTable[i].surface, nullptr) << i;
    // The wait is still reported as over, so the failed set-up never started the timing module
    // that would have unset it.
    EXPECT_EQ(elSystem::IsWaitOver(1), 1);

    // Resetting the fake clears the armed back-buffer fault. The wait is left alone, so the drop
    // to 0 on the next line can only come from `Screen` starting the modules.
    fakeDisplay::Reset();
    EXPECT_EQ(elDraw::Screen(360, 480, 2), 1);
    EXPECT_EQ(elSystem::IsWaitOver(1), 0) << "a working set-up starts the modules";
}

// An 8-bit format with all three masks zero gives no channel bit to measure. `Screen` must report
// the pixel-format failure rather than derive shifts and maxima from empty masks.
TEST_F(DisplayTest, ZeroChannelMaskIsRefusedInsteadOfAnalysed) {
    const PfPixelFormat palettised = {8, 0, 0, 0};
    fakeDialog::Reset();
    fakeDisplay::Reset();
    fakeDisplay::OverridePixelFormat(&palettised);
    activeConfig = FindBuildConfig("game-window-480");
    ScreenLayout = ScreenLayoutRecord{};
    EXPECT_EQ(elDraw::Screen(360, 480, 2), 0);
    EXPECT_STREQ(fakeDialog::LastReportText(), "elDraw::Screen : ピクセル情報が取得できません");
}

// `desktopDepth` is the depth the fake desktop reports. `modeDepth` is the depth of the display
// mode `Screen` sets, or 0 if it sets none. `displayDepth` is the depth the engine then reports.
// `clipper` is 1 if a clipper is attached to the primary surface, and `surfaceBits` is the back
// buffer's depth.
struct LayoutCase {
    const char* config;
    int32_t desktopDepth;
    int32_t fullscreen;
    int32_t modeDepth;  // 0: no mode set
    int32_t displayDepth;
    int32_t clipper;
    int32_t surfaceBits;
};

class ScreenLayoutTest : public DisplayTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(ScreenLayoutTest, SetsTheDisplayTheVariantAsksFor) {
    const LayoutCase& c = GetParam();
    // The window origin is set before set-up so the window rectangle can be checked against it. It
    // is put back to 0 afterwards so later tests start from the origin.
    clientX = 30;
    clientY = -12;  // a window partly off the top of the screen
    SetUpDisplay(c.config, c.desktopDepth);
    clientX = clientY = 0;
    ASSERT_EQ(screenResult, 1);
    EXPECT_EQ(fakeDialog::ReportCount(), 0);
    const fakeDisplay::Record& d = fakeDisplay::State();
    EXPECT_EQ(d.fullscreen, c.fullscreen);
    EXPECT_EQ(d.modeDepth, c.modeDepth);
    // The mode size is only meaningful when a mode was set. Windowed rows expect no mode, with
    // `modeDepth` 0.
    if (c.modeDepth != 0) {
        EXPECT_EQ(d.modeWidth, activeConfig->width);
        EXPECT_EQ(d.modeHeight, activeConfig->height);
    }
    EXPECT_EQ(d.clipperAttached, c.clipper);
    EXPECT_EQ(displayDepth, c.displayDepth);
    EXPECT_EQ(elDraw::GetDisplayDepth(), c.displayDepth);
    EXPECT_EQ(backBuffer->format.bitsPerPixel, c.surfaceBits);
    // Paced builds ask for system memory; free builds let the display choose.
    EXPECT_EQ(d.backBufferSystemMemory, activeConfig->paced ? 1 : 0);

    // Clip and source rectangles span the whole W×H screen from (0,0). The window rectangle is the
    // same size moved to the client origin with the negative top kept as it is. For example, with
    // W = 360 and H = 480 it would be {30, -12, 390, 468}.
    const int32_t W = activeConfig->width, H = activeConfig->height;
    EXPECT_EQ(ScreenLayout.screenWidth, W);
    EXPECT_EQ(ScreenLayout.screenHeight, H);
    const int32_t clip[4] = {ScreenLayout.clipLeft, ScreenLayout.clipTop, ScreenLayout.clipRight,
                             ScreenLayout.clipBottom};
    const int32_t whole[4] = {0, 0, W, H};
    EXPECT_EQ(0, std::memcmp(clip, whole, sizeof whole));
    EXPECT_EQ(0, std::memcmp(ScreenLayout.sourceRect, whole, sizeof whole));
    const int32_t window[4] = {30, -12, 30 + W, -12 + H};
    EXPECT_EQ(0, std::memcmp(ScreenLayout.windowRect, window, sizeof window));

    // Each internal slot below `kFirstPictureObject` gets a screen-sized surface with colour key
    // 0, memory type 2, and key 0 set on the surface itself.
    for (int i = 0; i < kFirstPictureObject; ++i) {
        const ObjectSlot& s = objectTable[i];
        ASSERT_NE(s.surface, nullptr) << i;
        EXPECT_EQ(s.width, W);
        EXPECT_EQ(s.height, H);
        EXPECT_EQ(s.colorKey, 0);
        EXPECT_EQ(s.memType, 2);
        EXPECT_EQ(s.surface->colorKey, 0u) << "black keys out";
    }
    EXPECT_STREQ(objectTable[0].name, "内部用１");
    EXPECT_STREQ(objectTable[3].name, "内部用４");
    // Set-up names only the internal slots. Every picture slot must still be unnamed, which relies
    // on the other tests clearing the names they set.
    for (int i = kFirstPictureObject; i < kObjectCount; ++i) {
        ASSERT_EQ(objectTable[i].name[0], '\0') << i;
    }
}

// Windowed rows keep the desktop depth, 32 or 16, and set no mode. Paced fullscreen rows set a
// 16-bit mode even on a 32-bit desktop. The fullscreen rows marked free keep the desktop's own
// depth, 32 on a 32-bit desktop and 16 on a 16-bit one.
INSTANTIATE_TEST_SUITE_P(Deliverables, ScreenLayoutTest,
                         ::testing::Values(LayoutCase{"game-window-480", 32, 0, 0, 32, 1, 32},
                                           LayoutCase{"game-window-600-free", 16, 0, 0, 16, 1, 16},
                                           LayoutCase{"game-full-480", 32, 1, 16, 16, 0, 16},
                                           LayoutCase{"game-full-600", 32, 1, 16, 16, 0, 16},
                                           LayoutCase{"game-full-480-free", 32, 1, 32, 32, 0, 32},
                                           LayoutCase{"game-full-600-free", 16, 1, 16, 16, 0, 16}));

// `shifts` are the lowest set bit of each mask, and `maxima` are each mask shifted down to bit 0.
// `packShifts` place a 5-bit channel value back into its field: green uses 6 in 565, the top five
// of its six bits, and 5 in 555. `white` is the raw pixel with every channel bit set.
struct FormatCase {
    PfPixelFormat format;
    uint16_t shifts[3];
    uint32_t maxima[3];
    uint16_t packShifts[3];
    uint16_t white;
    uint16_t greenSum20;  // addTable green for 20 + 20
    uint32_t greenProbe;  // a raw green value and what pixelToRgb makes of it
    uint8_t greenSeen;
};

class PixelFormatAnalysis : public DisplayTest, public ::testing::WithParamInterface<FormatCase> {};

// The analysis and tables are checked on a fullscreen variant over a 32-bit desktop, with the fake
// reporting the row's 16-bit format.
TEST_P(PixelFormatAnalysis, FindsShiftsMaximaAndBuildsTheAddTables) {
    const FormatCase& c = GetParam();
    SetUpDisplay("game-full-480", 32, c.format);
    ASSERT_EQ(screenResult, 1);
    EXPECT_EQ(pixelFormat.redShift, c.shifts[0]);
    EXPECT_EQ(pixelFormat.greenShift, c.shifts[1]);
    EXPECT_EQ(pixelFormat.blueShift, c.shifts[2]);
    EXPECT_EQ(pixelFormat.redMax, c.maxima[0]);
    EXPECT_EQ(pixelFormat.greenMax, c.maxima[1]);
    EXPECT_EQ(pixelFormat.blueMax, c.maxima[2]);
    EXPECT_EQ(pixelFormat.redPackShift, c.packShifts[0]);
    EXPECT_EQ(pixelFormat.greenPackShift, c.packShifts[1]);
    EXPECT_EQ(pixelFormat.bluePackShift, c.packShifts[2]);
    // Every channel of the all-bits pixel maps to 31, so `pixelToRgb` brings each channel to a
    // 0–31 scale whatever its width.
    for (int ch = 0; ch < 3; ++ch) EXPECT_EQ(pixelToRgb[c.white][ch], 31) << ch;
    // 20 + 20 = 40 saturates to 31 and is then packed at green's pack shift. That gives 31 << 6
    // for 565 and 31 << 5 for 555.
    EXPECT_EQ(addTable[1][20][20], c.greenSum20);
    // A 6-bit channel is halved to five bits; a 5-bit one is kept.
    EXPECT_EQ(pixelToRgb[c.greenProbe << c.shifts[1]][1], c.greenSeen);
    // Sums saturate at 31 in every channel; small sums do not.
    EXPECT_EQ(addTable[0][31][31], 31u << c.packShifts[0]);
    EXPECT_EQ(addTable[2][3][4], 7u << c.packShifts[2]);
}

// 565 probe: raw green 33 in six bits reads 33 >> 1 = 16. 555 probe: raw green 17 is already five
// bits and reads 17.
INSTANTIATE_TEST_SUITE_P(
    SixteenBit, PixelFormatAnalysis,
    ::testing::Values(
        FormatCase{kPfFormat565, {11, 5, 0}, {31, 63, 31}, {11, 6, 0}, 0xFFFF, 31 << 6, 33, 16},
        FormatCase{kPfFormat555, {10, 5, 0}, {31, 31, 31}, {10, 5, 0}, 0x7FFF, 31 << 5, 17, 17}));

// In 555 the top bit belongs to no channel. Table entries with bit 15 set stay zero even when the
// low 15 bits are white: 0x7FFF reads red 31, but 0xFFFF reads red 0.
TEST_F(DisplayTest, FiveFiveFiveLeavesTheTopBitUnreached) {
    SetUpDisplay("game-full-480", 32, kPfFormat555);
    ASSERT_EQ(screenResult, 1);
    for (int ch = 0; ch < 3; ++ch) EXPECT_EQ(pixelToRgb[0x8000][ch], 0) << ch;
    EXPECT_EQ(pixelToRgb[0x8000 | 0x7FFF][0], 0);
}

// `restoresAndMinimises` is 1 for the fullscreen row, where `Release` must restore the mode and
// minimise the window, and 0 for the windowed row.
struct ReleaseCase {
    const char* config;
    int32_t restoresAndMinimises;
};

class ScreenRelease : public DisplayTest, public ::testing::WithParamInterface<ReleaseCase> {};

// One picture is loaded first, landing in slot 4, so the test also checks that `Release` drops
// loaded pictures. It must free every slot's surface, clear the picture's name, close the display
// and null the back buffer.
TEST_P(ScreenRelease, RestoresTheModeAndMinimisesOnlyInFullscreen) {
    fakeWindow::Reset();
    SetUpDisplay(GetParam().config);
    ASSERT_EQ(screenResult, 1);
    ASSERT_EQ(LoadPicture("A.BMP", 2, 2, std::vector<uint32_t>(4, 0x808080)), 4);
    elDraw::Release();
    const fakeDisplay::Record& d = fakeDisplay::State();
    EXPECT_EQ(d.modeRestored, GetParam().restoresAndMinimises);
    EXPECT_EQ(fakeWindow::Minimised(), GetParam().restoresAndMinimises);
    EXPECT_EQ(d.closed, 1);
    for (int i = 0; i < kObjectCount; ++i) ASSERT_EQ(objectTable[i].surface, nullptr) << i;
    EXPECT_EQ(objectTable[4].name[0], '\0');
    EXPECT_EQ(backBuffer, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Layouts, ScreenRelease,
                         ::testing::Values(ReleaseCase{"game-window-480", 0},
                                           ReleaseCase{"game-full-600", 1}));

}  // namespace

namespace {

// Width -1 makes `Screen` take both sizes from `ScreenLayout` instead of its arguments, so the
// height argument of 0 is not used. `Release` first closes the display so the second set-up starts
// from nothing. A stored 360×600 gives a 360×600 back buffer and a clip bottom of 600.
TEST_F(DisplayTest, WidthMinusOneTakesTheStoredWindowSize) {
    SetUpDisplay("game-window-600");
    elDraw::Release();
    ScreenLayout.screenWidth = 360;
    ScreenLayout.screenHeight = 600;
    ASSERT_EQ(elDraw::Screen(-1, 0, 2), 1);
    EXPECT_EQ(backBuffer->width, 360);
    EXPECT_EQ(backBuffer->height, 600);
    EXPECT_EQ(ScreenLayout.clipBottom, 600);
}

}  // namespace
