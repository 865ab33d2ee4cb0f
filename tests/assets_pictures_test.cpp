// The generated pictures against what the drawing code reads from them:
// loaded through the engine's own loader on a 16-bit display, and read
// straight from the files for what the loader hides (format, tiling, colour).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/DrawFixture.h"

namespace {

// The picture list, one line per load in load order, is the game's own data
// contract and sits beside the generator that must meet it.
const std::string kSizes = ZEPHYRON_SOURCE_DIR "/assets/sizes.tsv";
const std::string kBin = ZEPHYRON_BIN_DIR "/";

struct Row {
    std::string path, handle;
    int width, height;
    bool exact;
};

std::vector<Row> ReadSizes() {
    std::vector<Row> rows;
    std::ifstream in(kSizes);
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
        std::istringstream ss(line);
        std::string id, path, handle, w, h, exact;
        if (!std::getline(ss, id, '\t') || !std::getline(ss, path, '\t') ||
            !std::getline(ss, handle, '\t') || !std::getline(ss, w, '\t') ||
            !std::getline(ss, h, '\t') || !std::getline(ss, exact, '\t'))
            continue;
        rows.push_back({path, handle, std::stoi(w), std::stoi(h), exact == "1"});
    }
    return rows;
}

uint32_t Le(const std::vector<uint8_t>& b, size_t at, int n) {
    uint32_t v = 0;
    for (int k = n - 1; k >= 0; --k) v = (v << 8) | b[at + k];
    return v;
}

// A decoded picture, rows top-down as seen, RGB.
struct Picture {
    int w = 0, h = 0;
    std::vector<uint8_t> rgb;
    const uint8_t* At(int x, int y) const { return &rgb[(size_t(y) * w + x) * 3]; }
    bool Transparent(int x, int y) const {
        const uint8_t* p = At(x, y);
        return p[0] == 0 && p[1] == 0 && p[2] == 0;
    }
};

std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The format the game's loader expects: uncompressed 24-bit, bottom-up rows
// padded to four bytes.
::testing::AssertionResult ReadBmp(const std::string& path, Picture& out) {
    std::vector<uint8_t> b = ReadFile(path);
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M')
        return ::testing::AssertionFailure() << path << ": not a BMP";
    uint32_t offset = Le(b, 10, 4), header = Le(b, 14, 4);
    int32_t w = int32_t(Le(b, 18, 4)), h = int32_t(Le(b, 22, 4));
    uint32_t bpp = Le(b, 28, 2), compression = Le(b, 30, 4);
    if (header < 40 || bpp != 24 || compression != 0 || w <= 0 || h <= 0)
        return ::testing::AssertionFailure()
               << path << ": header " << header << ", " << bpp << " bpp, compression "
               << compression << ", " << w << "x" << h;
    size_t stride = (size_t(w) * 3 + 3) & ~size_t(3);
    if (b.size() < offset + stride * size_t(h))
        return ::testing::AssertionFailure() << path << ": pixel data truncated";
    out.w = w, out.h = h;
    out.rgb.resize(size_t(w) * h * 3);
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = &b[offset + stride * size_t(h - 1 - y)];
        for (int x = 0; x < w; ++x) {
            uint8_t* d = &out.rgb[(size_t(y) * w + x) * 3];
            d[0] = row[x * 3 + 2], d[1] = row[x * 3 + 1], d[2] = row[x * 3];
        }
    }
    return ::testing::AssertionSuccess();
}

// Each file decoded once for the whole suite.
const Picture& Load(const std::string& path) {
    static std::map<std::string, Picture> cache;
    auto it = cache.find(path);
    if (it != cache.end()) return it->second;
    Picture& p = cache[path];
    EXPECT_TRUE(ReadBmp(kBin + path, p));
    return p;
}

struct Rect {
    int l, t, r, b;
};

std::vector<Rect> Strip(int cellW, int cellH, std::initializer_list<int> cells) {
    std::vector<Rect> v;
    for (int c : cells) v.push_back({c * cellW, 0, c * cellW + cellW, cellH});
    return v;
}
std::vector<Rect> StripAll(int cellW, int cellH, int count) {
    std::vector<Rect> v;
    for (int c = 0; c < count; ++c) v.push_back({c * cellW, 0, c * cellW + cellW, cellH});
    return v;
}

// The source rectangles the drawing code shows, for the pictures it does not
// draw whole. Every other picture is checked as one rectangle.
std::map<std::string, std::vector<Rect>> DrawnCells() {
    std::map<std::string, std::vector<Rect>> m;
    m["imgCOINBK1"] = StripAll(80, 80, 10);
    m["imgZBAK1B"] = StripAll(60, 60, 10);
    m["imgZBAK2B"] = StripAll(80, 80, 10);
    m["imgZBAK3B"] = StripAll(80, 80, 10);
    m["imgZBAK6B"] = StripAll(40, 40, 10);
    m["imgBBAK1B"] = StripAll(160, 160, 4);
    std::vector<Rect> frag = StripAll(60, 60, 8);
    for (int c = 1; c < 8; ++c) frag.push_back({c * 60, 60, c * 60 + 60, 120});
    m["imgGFBAK1"] = frag;
    m["imgMYME1"] = Strip(60, 70, {3});
    m["imgMYME1F1"] = StripAll(60, 80, 3);
    m["imgSUJI09_2"] = StripAll(20, 25, 10);
    std::vector<Rect> hud;
    for (int d = 0; d < 10; ++d) hud.push_back({8 + 7 * d, 70, 15 + 7 * d, 80});
    for (int f = 0; f < 7; ++f) hud.push_back({139 + 3 * f, 70, 142 + 3 * f, 80});
    hud.push_back({200, 70, 224, 80});
    m["imgMYMY"] = hud;
    m["imgSFLHV1"] = Strip(60, 60, {2});
    m["imgSFLHV2"] = StripAll(60, 60, 5);
    m["imgVAL16241"] = StripAll(16, 16, 24);
    m["imgVAL20241"] = StripAll(20, 20, 24);
    m["imgVAL201"] = StripAll(20, 20, 7);
    m["imgVAL1"] = StripAll(16, 16, 16);
    m["imgVAL402"] = StripAll(40, 40, 5);
    m["imgVAL402Copy"] = StripAll(40, 40, 5);
    m["imgVAL404"] = StripAll(40, 40, 7);
    m["imgVAL405"] = Strip(40, 40, {2, 3, 4});
    m["imgZFIRE1"] = StripAll(20, 70, 20);
    m["imgZFIRE2"] = StripAll(20, 70, 20);
    for (const char* b : {"imgVAL40L", "imgVAL40L1", "imgVAL40L2"}) m[b] = {{0, 0, 39, 39}};
    for (int s = 51; s <= 66; ++s) m["imgMYRCL" + std::to_string(s) + "G"] = StripAll(120, 280, 2);
    return m;
}

class Pictures : public ::testing::Test {
protected:
    void SetUp() override {
        rows = ReadSizes();
        ASSERT_EQ(rows.size(), 238u) << kSizes << " should list every picture load";
    }
    std::vector<Row> rows;
};

TEST_F(Pictures, EveryLoadHasItsFileAtItsSize) {
    for (const Row& r : rows) {
        const Picture& p = Load(r.path);
        ASSERT_GT(p.w, 0) << r.path;
        if (r.exact) {
            EXPECT_EQ(p.w, r.width) << r.path;
            EXPECT_EQ(p.h, r.height) << r.path;
        } else {
            EXPECT_GE(p.w, r.width) << r.path;
            EXPECT_GE(p.h, r.height) << r.path;
        }
    }
}

// Below 8 in every channel a colour can round to the key at 16 bits per
// pixel and vanish; the generator must decide between black and 8+.
TEST_F(Pictures, NoPixelIsDarkEnoughToTurnTransparent) {
    for (const Row& r : rows) {
        const Picture& p = Load(r.path);
        ASSERT_GT(p.w, 0) << r.path;
        int bad = 0;
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) {
                const uint8_t* c = p.At(x, y);
                bad += !p.Transparent(x, y) && c[0] < 8 && c[1] < 8 && c[2] < 8;
            }
        EXPECT_EQ(bad, 0) << r.path;
    }
}

// Hit tests assume a bullet's bright core in the middle of its cell.
TEST_F(Pictures, RoundBulletCoresAreCentredInTheirCells) {
    const struct {
        const char* path;
        int cell;  // square cells of this side along the strip
    } bullets[] = {
        {"IMAGE/VAL16241.BMP", 16}, {"IMAGE/VAL20241.BMP", 20}, {"IMAGE/VAL201.BMP", 20},
        {"IMAGE/VAL1.BMP", 16},     {"IMAGE/VALL20.BMP", 20},   {"IMAGE/VAL40L.BMP", 39},
        {"IMAGE/VAL40L1.BMP", 39},  {"IMAGE/VAL40L2.BMP", 39},  {"IMAGE/VALL301.BMP", 30},
        {"IMAGE/VALL3011.BMP", 30}, {"IMAGE/VALL302.BMP", 30},  {"IMAGE/VAL3017A.BMP", 30},
        {"IMAGE/VAL3018A.BMP", 30}};
    for (const auto& b : bullets) {
        const Picture& p = Load(b.path);
        ASSERT_GT(p.w, 0) << b.path;
        for (int c = 0; c + b.cell <= p.w; c += b.cell) {
            double sx = 0, sy = 0, n = 0;
            for (int y = 0; y < b.cell; ++y)
                for (int x = 0; x < b.cell; ++x) {
                    const uint8_t* px = p.At(c + x, y);
                    if (px[0] + px[1] + px[2] < 3 * 200) continue;  // the white core only
                    sx += x + 0.5, sy += y + 0.5, n += 1;
                }
            ASSERT_GT(n, 0) << b.path << " cell at " << c << " has no bright core";
            EXPECT_NEAR(sx / n, b.cell / 2.0, 1.5) << b.path << " cell at " << c;
            EXPECT_NEAR(sy / n, b.cell / 2.0, 1.5) << b.path << " cell at " << c;
        }
    }
}

// The genre's first rule, cell by cell as the game draws them: every enemy
// bullet has a white-hot core and a dark rim around its silhouette, so it is
// the brightest thing on screen and reads on any background; the player's own
// shots have no white-hot pixel (a step dimmer); sparks are a few pixels.
struct Cell {
    const char* path;
    Rect area;
};

std::vector<Cell> Cells(const char* path, int w, int h, std::initializer_list<int> cells) {
    std::vector<Cell> v;
    for (int c : cells) v.push_back({path, {c * w, 0, c * w + w, h}});
    return v;
}

bool WhiteHot(const uint8_t* p) { return p[0] >= 235 && p[1] >= 235 && p[2] >= 235; }

TEST_F(Pictures, EnemyBulletsHaveAWhiteCoreInADarkRimAndOurFireStaysDimmer) {
    std::vector<Cell> enemy;
    auto add = [](std::vector<Cell>& to, std::vector<Cell> more) {
        to.insert(to.end(), more.begin(), more.end());
    };
    add(enemy, Cells("IMAGE/VAL16241.BMP", 16, 16, {0, 5, 11, 17, 23}));
    add(enemy, Cells("IMAGE/VAL20241.BMP", 20, 20, {0, 6, 12, 18, 23}));
    add(enemy, Cells("IMAGE/VAL1.BMP", 16, 16, {0, 7, 15}));
    add(enemy, Cells("IMAGE/VAL402.BMP", 40, 40, {0, 2, 4}));
    add(enemy, Cells("IMAGE/VAL404.BMP", 40, 40, {0, 3, 6}));
    add(enemy, Cells("IMAGE/VAL405.BMP", 40, 40, {2, 3, 4}));
    for (const char* path :
         {"IMAGE/VALL20.BMP", "IMAGE/VALL301.BMP", "IMAGE/VALL3011.BMP", "IMAGE/VALL302.BMP",
          "IMAGE/VAL40L.BMP", "IMAGE/VAL40L1.BMP", "IMAGE/VAL40L2.BMP", "IMAGE/VAL3015A.BMP",
          "IMAGE/VAL3016A.BMP", "IMAGE/VAL3017A.BMP", "IMAGE/VAL3018A.BMP"}) {
        const Picture& p = Load(path);
        ASSERT_GT(p.w, 0) << path;
        enemy.push_back({path, {0, 0, p.w, p.h}});
    }
    for (const Cell& k : enemy) {
        const Picture& p = Load(k.path);
        ASSERT_GT(p.w, 0) << k.path;
        int white = 0, edge = 0, darkEdge = 0;
        for (int y = k.area.t; y < k.area.b; ++y)
            for (int x = k.area.l; x < k.area.r; ++x) {
                if (p.Transparent(x, y)) continue;
                white += WhiteHot(p.At(x, y));
                // The silhouette's edge: an opaque pixel beside a see-through
                // one (or the cell's border).
                bool outer = false;
                for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    int nx = x + dx, ny = y + dy;
                    outer = outer || nx < k.area.l || ny < k.area.t || nx >= k.area.r ||
                            ny >= k.area.b || p.Transparent(nx, ny);
                }
                if (!outer) continue;
                ++edge;
                const uint8_t* c = p.At(x, y);
                darkEdge += std::max({c[0], c[1], c[2]}) <= 64;
            }
        std::string where = std::string(k.path) + " cell at " + std::to_string(k.area.l);
        EXPECT_GE(white, 2) << where << " has no white-hot core";
        ASSERT_GT(edge, 0) << where;
        // A drop's short streak may end bright; the rest of the outline is rim.
        EXPECT_GE(darkEdge * 10, edge * 9)
            << where << ": only " << darkEdge << " of " << edge << " edge pixels are dark";
    }

    std::vector<Cell> ours;
    add(ours, Cells("IMAGE/SFLHV1.BMP", 60, 60, {2}));
    add(ours, Cells("IMAGE/SFLHV2.BMP", 60, 60, {0, 1, 2, 3, 4}));
    for (const char* path :
         {"IMAGE/RAY1.BMP", "IMAGE/RAY2.BMP", "IMAGE/SFLH6.BMP", "IMAGE/SFLH7.BMP",
          "IMAGE/SFLH8.BMP", "IMAGE/FLW1_3.BMP", "IMAGE/FLW2_1.BMP", "IMAGE/FLW3_2.BMP"}) {
        const Picture& p = Load(path);
        ASSERT_GT(p.w, 0) << path;
        ours.push_back({path, {0, 0, p.w, p.h}});
    }
    for (const Cell& k : ours) {
        const Picture& p = Load(k.path);
        ASSERT_GT(p.w, 0) << k.path;
        int white = 0, shown = 0;
        for (int y = k.area.t; y < k.area.b; ++y)
            for (int x = k.area.l; x < k.area.r; ++x) {
                shown += !p.Transparent(x, y);
                white += WhiteHot(p.At(x, y));
            }
        EXPECT_GT(shown, 0) << k.path << " cell at " << k.area.l;
        EXPECT_EQ(white, 0) << k.path << " cell at " << k.area.l
                            << " is as white-hot as an enemy bullet";
    }

    const Picture& spark = Load("IMAGE/HAHEN2.BMP");
    ASSERT_GT(spark.w, 0);
    int lit = 0, white = 0;
    for (int y = 0; y < spark.h; ++y)
        for (int x = 0; x < spark.w; ++x) {
            lit += !spark.Transparent(x, y);
            white += WhiteHot(spark.At(x, y));
        }
    EXPECT_GT(lit, 0);
    EXPECT_LE(lit, 9) << "a spark should be a few pixels";
    EXPECT_EQ(white, 0) << "a spark should not look like a bullet's core";
}

// Areas the drawing code relies on being empty (clipped margins, unused
// sheet space, the columns where plumes show under a body) or holding
// something (the part of the exhaust the ship does not cover, the deck under
// the starting ship, and the beam at the top-right corner of each half on the
// two steps that strike).
TEST_F(Pictures, RegionsTheGameReliesOn) {
    const struct {
        const char* path;
        Rect area;
        int minShown;  // 0: must be empty
    } cases[] = {
        {"IMAGE/ZAKU/SZAK7.BMP", {80, 0, 100, 66}, 0},
        {"IMAGE/ZAKU/SZAK7.BMP", {140, 0, 160, 66}, 0},
        {"IMAGE/ZAKU/SZAK8.BMP", {80, 0, 100, 66}, 0},
        {"IMAGE/ZAKU/SZAK8.BMP", {140, 0, 160, 66}, 0},
        {"IMAGE/ZAKU/SZAK9.BMP", {80, 0, 100, 66}, 0},
        {"IMAGE/ZAKU/SZAK9.BMP", {140, 0, 160, 66}, 0},
        {"IMAGE/ZAKU/SZAK10.BMP", {70, 0, 90, 66}, 0},
        {"IMAGE/ZAKU/SZAK10.BMP", {150, 0, 170, 66}, 0},
        {"IMAGE/RANKING1.BMP", {0, 0, 20, 100}, 0},
        {"IMAGE/RANKING1.BMP", {380, 0, 400, 100}, 0},
        {"IMAGE/MYMY.BMP", {0, 0, 224, 70}, 0},
        {"IMAGE/MYME1F1.BMP", {0, 70, 60, 80}, 40},
        {"IMAGE/MYME1F1.BMP", {60, 70, 120, 80}, 40},
        {"IMAGE/MYME1F1.BMP", {120, 70, 180, 80}, 40},
        {"IMAGE/BACK/Kiti01.BMP", {150, 280, 210, 350}, 60 * 70},
        {"IMAGE/MYRCL65G.BMP", {112, 0, 120, 9}, 9},
        {"IMAGE/MYRCL65G.BMP", {232, 0, 240, 9}, 9},
        {"IMAGE/MYRCL66G.BMP", {112, 0, 120, 9}, 9},
        {"IMAGE/MYRCL66G.BMP", {232, 0, 240, 9}, 9},
    };
    for (const auto& k : cases) {
        const Picture& p = Load(k.path);
        ASSERT_GT(p.w, 0) << k.path;
        int opaque = 0;
        for (int y = k.area.t; y < k.area.b; ++y)
            for (int x = k.area.l; x < k.area.r; ++x) opaque += !p.Transparent(x, y);
        if (k.minShown > 0)
            EXPECT_GE(opaque, k.minShown) << k.path << " (" << k.area.l << ", " << k.area.t << ")";
        else
            EXPECT_EQ(opaque, 0) << k.path << " (" << k.area.l << ", " << k.area.t
                                 << ") should be empty";
    }
}

// Scrolling tiles stack with no gap: the last row must run on into the first
// as smoothly as neighbouring rows do, and stay dark enough for bullets.
TEST_F(Pictures, BackgroundsTileAndStayDark) {
    for (const char* name :
         {"IMAGE/BACK/BBACK1S.BMP", "IMAGE/BACK/BBACK2S.BMP", "IMAGE/BACK/BBACK3S.BMP"}) {
        const Picture& p = Load(name);
        ASSERT_GT(p.w, 0) << name;
        auto rowDiff = [&](int a, int b) {
            double sum = 0;
            for (int x = 0; x < p.w; ++x)
                for (int k = 0; k < 3; ++k)
                    sum += std::abs(int(p.At(x, a)[k]) - int(p.At(x, b)[k]));
            return sum / (p.w * 3);
        };
        // A seam is a jump that happens nowhere else in the tile; structure
        // that repeats (panel joints) may jump as far, but more than once.
        std::vector<double> inside;
        for (int y = 0; y + 1 < p.h; ++y) inside.push_back(rowDiff(y, y + 1));
        std::sort(inside.begin(), inside.end(), std::greater<double>());
        EXPECT_LE(rowDiff(p.h - 1, 0), inside[4] + 1.0) << name << " shows a seam";
        double lum = 0;
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x)
                lum += (p.At(x, y)[0] + p.At(x, y)[1] + p.At(x, y)[2]) / 3.0;
        EXPECT_LE(lum / (p.w * p.h), 255 * 0.4) << name << " is too bright behind bullets";
    }
}

TEST_F(Pictures, WholeSetStaysSmall) {
    uint64_t total = 0;
    std::map<std::string, bool> seen;
    for (const Row& r : rows) {
        if (seen[r.path]) continue;
        seen[r.path] = true;
        struct stat st;
        ASSERT_EQ(stat((kBin + r.path).c_str(), &st), 0) << r.path;
        total += uint64_t(st.st_size);
    }
    for (const char* f : {"SOUND/SHOT.WAV", "SOUND/BOM.WAV", "MIDI/BGM1.MID", "MIDI/BEND.MID"}) {
        struct stat st;
        ASSERT_EQ(stat((kBin + f).c_str(), &st), 0) << f;
        total += uint64_t(st.st_size);
    }
    EXPECT_LT(total, 40u * 1024 * 1024);
}

// The game's start-up loads, replayed: every picture in load order on the
// paced fullscreen display, whose 16-bit surfaces are where a too-dark pixel
// would turn into the colour key.
class EngineLoad : public drawtest::DisplayTest {
protected:
    void SetUp() override {
        rows = ReadSizes();
        ASSERT_EQ(rows.size(), 238u) << kSizes << " should list every picture load";
        SetUpDisplay("game-full-480", 16);
        ASSERT_EQ(screenResult, 1);
        fakeFile::SetExecutablePath((kBin + "zephyron").c_str());
        elSystem::ForgetExeDir();
    }
    std::vector<Row> rows;
};

TEST_F(EngineLoad, EveryPictureLoadsAtItsIdWithItsSizeAndNoDrawnCellIsEmpty) {
    auto cells = DrawnCells();
    int32_t expectId = kFirstPictureObject;
    for (const Row& r : rows) {
        int32_t id = elDraw::LoadObject(r.path.c_str(), 1);
        ASSERT_EQ(id, expectId++) << r.path << ": " << fakeDialog::LastReportText();
        const ObjectSlot& slot = objectTable[id];
        ASSERT_NE(slot.surface, nullptr) << r.path;
        EXPECT_EQ(slot.surface->format.bitsPerPixel, 16) << r.path;
        if (r.exact) {
            EXPECT_EQ(slot.width, r.width) << r.path;
            EXPECT_EQ(slot.height, r.height) << r.path;
        } else {
            EXPECT_GE(slot.width, r.width) << r.path;
            EXPECT_GE(slot.height, r.height) << r.path;
        }
        auto it = cells.find(r.handle);
        std::vector<Rect> rects =
            it != cells.end() ? it->second : std::vector<Rect>{{0, 0, r.width, r.height}};
        for (const Rect& c : rects) {
            ASSERT_LE(c.r, int(slot.width)) << r.path;
            ASSERT_LE(c.b, int(slot.height)) << r.path;
            int shown = 0;
            for (int y = c.t; y < c.b; ++y)
                for (int x = c.l; x < c.r; ++x)
                    shown += pfSurface::GetPixel(slot.surface, x, y) != slot.surface->colorKey;
            EXPECT_GT(shown, 0) << r.path << " cell (" << c.l << ", " << c.t << ")–(" << c.r << ", "
                                << c.b << ") shows nothing";
        }
    }
    EXPECT_EQ(fakeDialog::ReportCount(), 0) << fakeDialog::LastReportText();
}

}  // namespace
