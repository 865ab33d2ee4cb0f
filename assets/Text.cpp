// Lettering for the title, banners and digits, rendered with the Gothic face
// the game itself uses for text.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <map>

#include "assets/Canvas.h"

namespace art {
namespace {

// Tried in order each time a new size is requested; the first path that TTF_OpenFont accepts is
// used for that size.
const char* const kFontPaths[] = {
    "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
    "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf",
};

// Set only after TTF_Init succeeds, so a failed init is retried on the next call; TextShutdown
// clears it again.
bool gInit = false;
std::map<int, TTF_Font*> gFonts;  // ordered: closing order never matters, lookups are by size

// Initialises SDL_ttf lazily, then returns the cached font for this size, opening it at most once.
// Failures are not cached: each later call retries and prints the warning again.
TTF_Font* FontFor(int size) {
    if (!gInit) {
        if (TTF_Init() != 0) return nullptr;
        gInit = true;
    }
    auto it = gFonts.find(size);
    if (it != gFonts.end()) return it->second;
    TTF_Font* f = nullptr;
    for (const char* path : kFontPaths)
        if ((f = TTF_OpenFont(path, size)) != nullptr) break;
    if (f == nullptr) {
        std::fprintf(stderr, "assets: no Gothic font found (install fonts-ipafont-gothic)\n");
        return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    gFonts[size] = f;
    return f;
}

// Coverage mask of a line of text, with the given outline thickness.
struct Mask {
    int w = 0, h = 0;
    std::vector<float> a;
};

// Changes style and outline on the shared font. The outline is reset to 0 afterwards so a later
// fill render is not outlined, but the style is left as set. On any failure the mask comes back
// with w 0.
Mask Render(TTF_Font* f, const std::string& s, int outline, bool bold) {
    Mask m;
    TTF_SetFontStyle(f, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    TTF_SetFontOutline(f, outline);
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s0 = TTF_RenderUTF8_Blended(f, s.c_str(), white);
    TTF_SetFontOutline(f, 0);
    if (s0 == nullptr) return m;
    // ARGB8888 puts alpha in the top byte of each 32-bit pixel, which the loop reads. Rows are
    // stepped by pitch because they may be padded.
    SDL_Surface* s1 = SDL_ConvertSurfaceFormat(s0, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s0);
    if (s1 == nullptr) return m;
    m.w = s1->w, m.h = s1->h;
    m.a.resize(size_t(m.w) * m.h);
    for (int y = 0; y < m.h; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(s1->pixels) + y * s1->pitch);
        for (int x = 0; x < m.w; ++x) m.a[size_t(y) * m.w + x] = (row[x] >> 24) / 255.0f;
    }
    SDL_FreeSurface(s1);
    return m;
}

}  // namespace

// Probing size 16 also opens and caches that font.
bool TextReady() { return FontFor(16) != nullptr; }

// After this, FontFor re-initialises and reopens fonts on demand.
void TextShutdown() {
    for (auto& kv : gFonts) TTF_CloseFont(kv.second);
    gFonts.clear();
    if (gInit) TTF_Quit();
    gInit = false;
}

void DrawText(Canvas& c, const std::string& s, float cx, float y, const TextStyle& st) {
    TTF_Font* f = FontFor(st.size);
    if (f == nullptr) return;
    Mask fill = Render(f, s, 0, st.bold);
    if (fill.w == 0) return;
    // Centred on cx, with y as the mask's top. For example, a 101-pixel mask at cx 180 gives
    // 129.5, which rounds to 130.
    int x0 = int(std::lround(cx - fill.w / 2.0f)), y0 = int(std::lround(y));
    if (st.glow > 0.0f) {
        // A soft halo: the fill mask blurred by sampling a small disc.
        int r = std::max(2, st.size / 5);
        for (int yy = -r; yy < fill.h + r; ++yy)
            for (int xx = -r; xx < fill.w + r; ++xx) {
                float sum = 0.0f;
                int n = 0;
                for (int j = -r; j <= r; j += 2)
                    for (int i = -r; i <= r; i += 2) {
                        ++n;
                        int sx = xx + i, sy = yy + j;
                        if (sx >= 0 && sy >= 0 && sx < fill.w && sy < fill.h)
                            sum += fill.a[size_t(sy) * fill.w + sx];
                    }
                if (sum > 0.0f) Add(c, x0 + xx, y0 + yy, st.glowColor, st.glow * sum / n);
            }
    }
    // Drawn after the glow and before the fill so the fill covers it. The larger outline mask is
    // offset by half the size difference to stay centred.
    if (st.outline > 0) {
        Mask out = Render(f, s, st.outline, st.bold);
        int ox = x0 - (out.w - fill.w) / 2, oy = y0 - (out.h - fill.h) / 2;
        for (int yy = 0; yy < out.h; ++yy)
            for (int xx = 0; xx < out.w; ++xx)
                Blend(c, ox + xx, oy + yy, st.outlineColor, out.a[size_t(yy) * out.w + xx]);
    }
    for (int yy = 0; yy < fill.h; ++yy) {
        // Rows blend from top to bottom colour; a one-row mask uses top only.
        Rgb col = Mix(st.top, st.bottom, fill.h > 1 ? yy / float(fill.h - 1) : 0.0f);
        for (int xx = 0; xx < fill.w; ++xx)
            Blend(c, x0 + xx, y0 + yy, col, fill.a[size_t(yy) * fill.w + xx]);
    }
}

}  // namespace art
