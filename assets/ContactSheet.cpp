/*
 * Builds one PNG showing every catalogued picture for review. MakeContactSheet first lays tiles
 * out in rows across a 2000-pixel sheet, enlarging small pictures by whole factors and leaving a
 * label strip under each. It then paints one row band at a time onto a float canvas, copying each
 * picture's bytes with a checkerboard where black is, labelling it with its file name, and
 * converting the band into the byte sheet. EncodePng wraps that sheet in a minimal PNG, with Chunk
 * and Crc32 supplying chunk framing and checksums.
 */
#include "assets/ContactSheet.h"

#include <algorithm>

#include "assets/Catalogue.h"

namespace art {
namespace {

// CRC-32 as PNG chunks use it; the table is filled on the first call, and crc is inverted on entry
// and exit so a previous result can be passed in to continue.
uint32_t Crc32(const uint8_t* p, size_t n, uint32_t crc = 0) {
    static uint32_t table[256];
    static bool ready = false;
    if (!ready) {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
        ready = true;
    }
    crc = ~crc;
    for (size_t i = 0; i < n; ++i) crc = table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void PutBe32(std::vector<uint8_t>& o, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) o.push_back(uint8_t(v >> s));
}

void Chunk(std::vector<uint8_t>& o, const char* type, const std::vector<uint8_t>& data) {
    PutBe32(o, uint32_t(data.size()));
    // The length covers only the data, while the CRC covers type and data, so the checksum starts
    // after the length.
    size_t start = o.size();
    o.insert(o.end(), type, type + 4);
    o.insert(o.end(), data.begin(), data.end());
    PutBe32(o, Crc32(&o[start], o.size() - start));
}

}  // namespace

// Stored (uncompressed) deflate blocks keep the encoder tiny; a review sheet
// does not need to be small.
std::vector<uint8_t> EncodePng(int w, int h, const std::vector<uint8_t>& rgb) {
    std::vector<uint8_t> raw;
    raw.reserve(size_t(h) * (size_t(w) * 3 + 1));
    for (int y = 0; y < h; ++y) {
        // Each scanline starts with filter type 0 (none), making raw h·(3w + 1) bytes.
        raw.push_back(0);
        raw.insert(raw.end(), rgb.begin() + size_t(y) * w * 3, rgb.begin() + size_t(y + 1) * w * 3);
    }
    // zlib stream header, followed by stored deflate blocks and the Adler-32 checksum.
    std::vector<uint8_t> z = {0x78, 0x01};
    z.reserve(raw.size() + (raw.size() / 65535 + 1) * 5 + 6);
    // Stored blocks carry at most 65535 bytes each, after a final-block flag and the length with
    // its ones' complement, low byte first; 100000 bytes give blocks of 65535 and 34465. pos == 0
    // emits one empty final block for empty input.
    for (size_t pos = 0; pos < raw.size() || pos == 0;) {
        size_t n = std::min<size_t>(65535, raw.size() - pos);
        bool last = pos + n >= raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(uint8_t(n)), z.push_back(uint8_t(n >> 8));
        z.push_back(uint8_t(~n)), z.push_back(uint8_t(~n >> 8));
        z.insert(z.end(), raw.begin() + pos, raw.begin() + pos + n);
        pos += n;
        if (last) break;
    }
    // Adler-32, reduced once per 5552 bytes: the most that cannot overflow.
    uint32_t a = 1, b = 0;
    for (size_t pos = 0; pos < raw.size();) {
        const size_t end = std::min(raw.size(), pos + 5552);
        for (; pos < end; ++pos) a += raw[pos], b += a;
        a %= 65521, b %= 65521;
    }
    // The checksum goes out big-endian, b in the high half and a in the low.
    PutBe32(z, (b << 16) | a);

    std::vector<uint8_t> o = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    o.reserve(z.size() + 64);
    std::vector<uint8_t> ihdr;
    PutBe32(ihdr, uint32_t(w)), PutBe32(ihdr, uint32_t(h));
    // Bit depth 8, colour type 2 (RGB), default compression and filter, no interlace.
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
    Chunk(o, "IHDR", ihdr);
    Chunk(o, "IDAT", z);
    Chunk(o, "IEND", {});
    return o;
}

std::vector<uint8_t> MakeContactSheet() {
    const int sheetW = 2000, pad = 8, label = 14;
    struct Tile {
        const PictureEntry* e;
        int scale, x, y;
    };
    std::vector<Tile> tiles;
    int x = pad, y = pad, rowH = 0;
    for (const PictureEntry& e : Pictures()) {
        int big = std::max(e.width, e.height);
        // Scale by the larger side: up to 20 pixels ×4, up to 40 ×3, up to 80 ×2, else ×1; a 60×70
        // cell becomes 120×140 plus the 14-pixel label, at least 96 wide so labels fit.
        int scale = big <= 20 ? 4 : big <= 40 ? 3 : big <= 80 ? 2 : 1;
        int tw = std::max(e.width * scale, 96), th = e.height * scale + label;
        // Wraps to a new row when the tile would cross the right margin; rowH keeps the tallest
        // tile of the current row.
        if (x + tw + pad > sheetW) x = pad, y += rowH + pad, rowH = 0;
        tiles.push_back({&e, scale, x, y});
        x += tw + pad;
        rowH = std::max(rowH, th);
    }
    int sheetH = y + rowH + pad;
    // One row of tiles at a time on a canvas of its own: the whole sheet as
    // floats would be a quarter of a gigabyte.
    std::vector<uint8_t> sheet(size_t(sheetW) * sheetH * 3), rgb, band;
    for (size_t first = 0; first < tiles.size();) {
        size_t last = first;
        while (last < tiles.size() && tiles[last].y == tiles[first].y) ++last;
        // A band runs from this row's y to the next row's, padding below included; the first band
        // also takes the top margin and the last reaches the sheet bottom.
        const int top = first == 0 ? 0 : tiles[first].y;
        const int bottom = last == tiles.size() ? sheetH : tiles[last].y;
        Canvas c(sheetW, bottom - top);
        for (size_t i = 0; i < c.px.size(); i += 4)
            c.px[i] = c.px[i + 1] = c.px[i + 2] = 0.16f, c.px[i + 3] = 1.0f;
        for (size_t i = first; i < last; ++i) {
            const Tile& t = tiles[i];
            const int ty = t.y - top;
            ToRgb8(PaintPicture(*t.e), rgb);
            for (int py = 0; py < t.e->height * t.scale; ++py)
                for (int px = 0; px < t.e->width * t.scale; ++px) {
                    const uint8_t* s = &rgb[(size_t(py / t.scale) * t.e->width + px / t.scale) * 3];
                    Rgb col;
                    // Pure black is the colour key, shown as an 8-pixel checkerboard so
                    // transparency stands apart from real dark colour.
                    if (s[0] == 0 && s[1] == 0 && s[2] == 0)
                        col = (((px >> 3) + (py >> 3)) & 1) ? Rgb{0.30f, 0.30f, 0.33f}
                                                            : Rgb{0.40f, 0.40f, 0.43f};
                    else
                        col = Hex(s[0], s[1], s[2]);
                    Blend(c, t.x + px, ty + py, col, 1.0f);
                }
            std::string name = t.e->path;
            // The label is the path's last part; with no slash rfind gives npos, and adding 1
            // wraps to 0, keeping the whole path.
            name = name.substr(name.rfind('/') + 1);
            TextStyle st;
            st.size = 11, st.outline = 0, st.bold = false;
            st.top = st.bottom = {0.9f, 0.9f, 0.6f};
            // Centred on the tile width, one pixel below the enlarged picture.
            DrawText(c, name, t.x + std::max(t.e->width * t.scale, 96) / 2.0f,
                     float(ty + t.e->height * t.scale + 1), st);
        }
        ToRgb8(c, band);
        // The band's first row is the sheet row top, so its bytes copy straight into place.
        std::copy(band.begin(), band.end(), sheet.begin() + size_t(top) * sheetW * 3);
        first = last;
    }
    return EncodePng(sheetW, sheetH, sheet);
}

}  // namespace art
