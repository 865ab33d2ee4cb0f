#include "assets/ContactSheet.h"

#include "assets/Catalogue.h"

namespace art {
namespace {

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
        raw.push_back(0);
        raw.insert(raw.end(), rgb.begin() + size_t(y) * w * 3, rgb.begin() + size_t(y + 1) * w * 3);
    }
    std::vector<uint8_t> z = {0x78, 0x01};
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
    uint32_t a = 1, b = 0;
    for (uint8_t v : raw) a = (a + v) % 65521, b = (b + a) % 65521;
    PutBe32(z, (b << 16) | a);

    std::vector<uint8_t> o = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::vector<uint8_t> ihdr;
    PutBe32(ihdr, uint32_t(w)), PutBe32(ihdr, uint32_t(h));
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
        int scale = big <= 20 ? 4 : big <= 40 ? 3 : big <= 80 ? 2 : 1;
        int tw = std::max(e.width * scale, 96), th = e.height * scale + label;
        if (x + tw + pad > sheetW) x = pad, y += rowH + pad, rowH = 0;
        tiles.push_back({&e, scale, x, y});
        x += tw + pad;
        rowH = std::max(rowH, th);
    }
    int sheetH = y + rowH + pad;
    Canvas sheet(sheetW, sheetH);
    for (float& v : sheet.px) v = 0.16f;
    for (size_t i = 3; i < sheet.px.size(); i += 4) sheet.px[i] = 1.0f;
    std::vector<uint8_t> rgb;
    for (const Tile& t : tiles) {
        ToRgb8(PaintPicture(*t.e), rgb);
        for (int py = 0; py < t.e->height * t.scale; ++py)
            for (int px = 0; px < t.e->width * t.scale; ++px) {
                const uint8_t* s = &rgb[(size_t(py / t.scale) * t.e->width + px / t.scale) * 3];
                Rgb col;
                if (s[0] == 0 && s[1] == 0 && s[2] == 0)
                    col = (((px >> 3) + (py >> 3)) & 1) ? Rgb{0.30f, 0.30f, 0.33f}
                                                        : Rgb{0.40f, 0.40f, 0.43f};
                else
                    col = Hex(s[0], s[1], s[2]);
                Blend(sheet, t.x + px, t.y + py, col, 1.0f);
            }
        std::string name = t.e->path;
        name = name.substr(name.rfind('/') + 1);
        TextStyle st;
        st.size = 11, st.outline = 0, st.bold = false;
        st.top = st.bottom = {0.9f, 0.9f, 0.6f};
        DrawText(sheet, name, t.x + std::max(t.e->width * t.scale, 96) / 2.0f,
                 float(t.y + t.e->height * t.scale + 1), st);
    }
    ToRgb8(sheet, rgb);
    return EncodePng(sheetW, sheetH, rgb);
}

}  // namespace art
