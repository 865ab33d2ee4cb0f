// The catalogue: every picture takes its fixed object id in load order, a
// missing file costs one report and its own handle only, and start-up ends on
// the title with the high score set.
#include <gtest/gtest.h>

#include <string>

#include "engine/elSound.h"
#include "game/Resources.h"
#include "game/Title.h"
#include "platform/fake/FakeAudio.h"
#include "tests/DrawFixture.h"
#include "tests/game_core_support.h"
#include "tests/sound_files.h"

namespace {

constexpr uint32_t kRed = 0xFF0000u, kGreen = 0x00FF00u, kBlue = 0x0000FFu;

// The strongest channel of a presented pixel, or 0 for black.
uint32_t Hue(uint32_t xrgb) {
    // Each channel is pulled out of the XRGB word, and the strongest one wins. Ties go to red
    // first, then green, so 0x808000 reads as red and 0x00A0A0 reads as green.
    const uint32_t r = (xrgb >> 16) & 0xFF, g = (xrgb >> 8) & 0xFF, b = xrgb & 0xFF;
    // A pixel with every channel below 0x40 counts as black, so a nearly black pixel left by
    // colour conversion still reads 0. For example, 0x3F2010 reads 0.
    if (r < 0x40 && g < 0x40 && b < 0x40) return 0;
    return r >= g && r >= b ? kRed : (g >= b ? kGreen : kBlue);
}

// Each test calls WriteDataFiles before StartUp, because LoadResources reads these files from the
// fixture directory once StartUp has made it the executable's directory.
class CatalogueTest : public ::testing::Test {
protected:
    // Every data file as a tiny stand-in: the ids depend on the order of the
    // loads, never on what the pictures show.
    void WriteDataFiles(const char* skipped) {
        // The subdirectories are made first so the catalogue paths under them can be written.
        for (const char* sub : {"IMAGE/BOSS", "IMAGE/ZAKU", "IMAGE/BACK", "SOUND"}) files.Make(sub);
        // One 2x2 picture is written for every catalogue entry.
        const std::vector<uint8_t> picture = drawtest::Bmp24(2, 2, drawtest::ColumnPicture(2, 2));
        for (const PictureLoad& load : pictureLoads) {
            // The skipped path is matched by exact string. A null argument writes every entry, and
            // a path not in the catalogue skips nothing.
            if (skipped == nullptr || std::string(load.path) != skipped)
                files.Write(load.path, picture);
        }
        // The title at its real size: blue, with a red left and a green
        // right column, colours that survive a 16-bit display.
        std::vector<uint32_t> title(360 * 480, kBlue);
        // Index y * 360 is column 0 of row y, and y * 360 + 359 is its last column.
        for (int y = 0; y < 480; ++y) {
            title[y * 360] = kRed;
            title[y * 360 + 359] = kGreen;
        }
        // This is written after the catalogue loop, so the 360x480 title is what lies at this path
        // whether or not the loop wrote it too.
        files.Write("IMAGE/TITLEC.BMP", drawtest::Bmp24(360, 480, title));
        // One wave file serves both sound effects. The tests check only the handles they get.
        const soundfiles::Bytes wave = soundfiles::Riff(
            {soundfiles::Chunk("fmt ", soundfiles::PcmFormat(1, 22050, 16)),
             soundfiles::Chunk("data", soundfiles::SineSamples(22050, 440.0, 0.05, 0.5))});
        files.Write("SOUND/SHOT.WAV", wave);
        files.Write("SOUND/BOM.WAV", wave);
    }

    // The fakes are reset, the fixture directory becomes the executable's directory and the sound
    // engine is started, all before LoadResources runs. This order lets every load and report in
    // LoadResources be seen by the tests.
    void StartUp(const char* layout) {
        UseLayout(layout);
        fakeDialog::Reset();
        fakeDisplay::Reset();
        fakeAudio::Reset();
        files.UseAsExeDir();
        // Presetting each handle to -7 makes a handle the load never touched stand out from both a
        // real id and the 0 a failed load leaves.
        for (const PictureLoad& load : pictureLoads) *load.handle = -7;
        elSound::Init();
        // Player state starts zeroed, so the high score, lives and x checked later come from
        // LoadResources.
        PlayerState = PlayerStateRecord{};
        GameFlow.state = kStateNone;
        // The state is None and the previous state Stage2 here, so the tests can see LoadResources
        // move to Title and reset the previous state to None.
        GameFlow.previousState = kStateStage2;
        LoadResources();
    }

    static void ShutDown() {
        elSound::Release();
        elDraw::Release();
    }

    // The fake executable path and the remembered directory are cleared so a later test cannot
    // resolve files against this fixture's directory.
    void TearDown() override {
        ShutDown();
        fakeFile::SetExecutablePath(nullptr);
        elSystem::ForgetExeDir();
    }

    drawtest::FixtureDir files;
};

}  // namespace

TEST_F(CatalogueTest, EveryLoadTakesItsIdInOrder) {
    WriteDataFiles(nullptr);
    StartUp("game-full-600");
    // With every file present, no report dialog is raised.
    EXPECT_EQ(fakeDialog::ReportCount(), 0);
    struct Case {
        const int32_t* handle;
        int32_t id;
    };
    // The two VAL402 handles load the same file yet get neighbouring ids 181 and 182, so a
    // repeated path still takes its own id.
    const Case cases[] = {
        {&imgCOIN1, 4},    {&imgCOIN2, 5},        {&imgMYRCL51G, 31}, {&imgGFBAK1, 68},
        {&imgVAL402, 181}, {&imgVAL402Copy, 182}, {&imgZFIRE2, 227},  {&imgKiti01, 228},
        {&imgTITLEC, 236}, {&imgCONTINU1, 241},
    };
    for (const Case& c : cases) EXPECT_EQ(*c.handle, c.id);
    // Entry i gets id i + 4, so ids follow load order with no gap. For example, entry 0 is
    // imgCOIN1 with id 4.
    for (int i = 0; i < kPictureLoadCount; ++i)
        EXPECT_EQ(*pictureLoads[i].handle, i + 4) << pictureLoads[i].path;
    // Sounds are numbered from 0 in their own sequence, in the order shot and then bomb.
    EXPECT_EQ(sndSHOT, 0);
    EXPECT_EQ(sndBOM, 1);
    EXPECT_EQ(PlayerState.highScore, 500);
    EXPECT_EQ(PlayerState.lives, 1);
    // The start x depends on the layout's playfield offset, so the expectation is built from
    // LayoutOX.
    EXPECT_EQ(PlayerState.x, static_cast<float>(LayoutOX() + 150));
    EXPECT_EQ(GameFlow.state, kStateTitle);
    EXPECT_EQ(GameFlow.previousState, kStateNone);
}

TEST_F(CatalogueTest, AMissingPictureCostsOneReportAndOnlyItsOwnHandle) {
    WriteDataFiles("IMAGE/COIN2.BMP");
    StartUp("game-window-480");
    EXPECT_EQ(fakeDialog::ReportCount(), 1);
    EXPECT_EQ(imgCOIN1, 4);
    // The missing file leaves its handle at 0, not at the -7 preset.
    EXPECT_EQ(imgCOIN2, 0);
    // The entry after the missing one still gets 6, so the failed load uses up id 5 rather than
    // shifting later ids down.
    EXPECT_EQ(imgCOINBK1, 6);
    EXPECT_EQ(imgCONTINU1, 241);
    EXPECT_EQ(GameFlow.state, kStateTitle);
}

TEST_F(CatalogueTest, TheTitleShowsItsPictureInThePlayfieldColumn) {
    WriteDataFiles(nullptr);
    for (const char* layout : {"game-window-480", "game-full-600"}) {
        SCOPED_TRACE(layout);
        StartUp(layout);
        // stateChanged set to 1 makes UpdateTitle run its first-frame path. lastKey 0 leaves no
        // key for it to act on.
        GameFlow.stateChanged = 1;
        InputState.lastKey = 0;
        UpdateTitle();
        fakeDisplay::Frame frame;
        ASSERT_TRUE(fakeDisplay::ReadPresented(&frame));
        const int32_t left = LayoutOX();
        // The title is centred vertically, so in a layout 480 high top is 0, and in a taller one
        // the gap is split evenly.
        const int32_t top = (LayoutH() - 480) / 2;
        EXPECT_EQ(Hue(frame.At(left, top)), kRed);
        // Only column 0 is red, so one pixel to the right of the left edge is already blue.
        EXPECT_EQ(Hue(frame.At(left + 1, top + 479)), kBlue);
        EXPECT_EQ(Hue(frame.At(left + 359, top + 479)), kGreen);
        // The outside pixels are checked only where the layout leaves room beyond the picture.
        // Otherwise they would lie off the frame.
        if (left > 0) {
            EXPECT_EQ(Hue(frame.At(left - 1, top)), 0u);
            EXPECT_EQ(Hue(frame.At(left + 360, top)), 0u);
        }
        if (top > 0) {
            EXPECT_EQ(Hue(frame.At(left, top - 1)), 0u);
            EXPECT_EQ(Hue(frame.At(left, top + 480)), 0u);
        }
        // Releasing sound and drawing between layouts lets the next StartUp initialise them again.
        // TearDown releases again after the last layout.
        ShutDown();
    }
}

TEST(PictureCatalogue, HandlesAreNamedByTheFileStem) {
    struct Case {
        const int32_t* handle;
        const char* path;
    };
    const Case cases[] = {
        {&imgBOSS11, "IMAGE/BOSS/BOSS11.BMP"}, {&imgKiti01, "IMAGE/BACK/Kiti01.BMP"},
        {&imgVAL20w, "IMAGE/VAL20w.BMP"},      {&imgSUJI09_2, "IMAGE/SUJI09_2.BMP"},
        {&imgVAL402Copy, "IMAGE/VAL402.BMP"},
    };
    for (const Case& c : cases) {
        int found = -1;
        // The search keeps the last index whose handle pointer matches. The ASSERT stops the test
        // if the handle is not in the catalogue at all.
        for (int i = 0; i < kPictureLoadCount; ++i) {
            if (pictureLoads[i].handle == c.handle) found = i;
        }
        ASSERT_GE(found, 0) << c.path;
        EXPECT_STREQ(pictureLoads[found].path, c.path);
    }
}
