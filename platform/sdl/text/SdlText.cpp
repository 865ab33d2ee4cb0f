// Text over SDL2_ttf with the IPA faces. A font is opened at the largest
// point size whose line height fits the requested cell, so the box the
// engine draws is exactly the cell's height.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <cstring>

#include "platform/pfTextRaster.h"
#include "platform/pfThreads.h"
#include "platform/sdl/SdlThreadStart.h"

namespace {

const char* const kFaceFiles[2][2] = {
    {"/usr/share/fonts/opentype/ipafont-mincho/ipam.ttf",
     "/usr/share/fonts/truetype/fonts-japanese-mincho.ttf"},
    {"/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
     "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf"},
};

constexpr int kOpenFonts = 8;
constexpr int kPreparedLines = 16;

struct OpenFont {
    int32_t face, height;
    TTF_Font* font;
};

// A line rendered ahead of its first drawing; `text` is the caller's own
// (it stays in place), cleared once the mask is handed over.
struct PreparedLine {
    const char* text;
    PfTextMask mask;
};

struct SdlTextState {
    int started;
    OpenFont fonts[kOpenFonts];
    int count;
    SDL_Thread* preload;  // opening a face in the background
    pfText::Style preloadStyle;
    PreparedLine prepared[kPreparedLines];  // in preloadStyle
    int preparedCount;
};
SdlTextState text;

// The glyphs our lines are written in, rendered once while preloading so
// that the first line drawn finds them cached.
const char kCommonGlyphs[] =
    " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`"
    "abcdefghijklmnopqrstuvwxyz{|}~";

int StyleFlags(const pfText::Style& style) {
    return (style.bold ? TTF_STYLE_BOLD : 0) | (style.italic ? TTF_STYLE_ITALIC : 0) |
           (style.underline ? TTF_STYLE_UNDERLINE : 0);
}

TTF_Font* OpenFace(int32_t face, int pointSize) {
    for (const char* file : kFaceFiles[face == pfText::kFaceMincho ? 0 : 1]) {
        TTF_Font* f = TTF_OpenFont(file, pointSize);
        if (f != nullptr) return f;
    }
    return nullptr;
}

TTF_Font* FontFor(int32_t face, int32_t height);
int RenderLine(const pfText::Style& style, const char* line, PfTextMask* mask);

// Runs on the preload thread while the frame thread keeps away from the
// fonts: the first text drawn waits for it to finish.
int Preload(void*) {
    // Without room for SDL's errors the lines are rendered when first drawn.
    if (!SdlReadyForErrors()) {
        text.preparedCount = 0;
        return 0;
    }
    const pfText::Style& style = text.preloadStyle;
    if (TTF_Font* font = FontFor(style.face, style.height)) {
        TTF_SetFontStyle(font, StyleFlags(style));
        SDL_FreeSurface(TTF_RenderUTF8_Solid(font, kCommonGlyphs, SDL_Color{255, 255, 255, 255}));
    }
    for (int i = 0; i < text.preparedCount; ++i) {
        PreparedLine& p = text.prepared[i];
        if (!RenderLine(style, p.text, &p.mask)) p.text = nullptr;
    }
    return 0;
}

// Hands over the line's rendering if the preload made it.
bool TakePrepared(const pfText::Style& style, const char* line, PfTextMask* mask) {
    if (!pfText::SameStyle(style, text.preloadStyle)) return false;
    for (int i = 0; i < text.preparedCount; ++i) {
        PreparedLine& p = text.prepared[i];
        if (p.text == nullptr || std::strcmp(p.text, line) != 0) continue;
        *mask = p.mask;
        p.text = nullptr;
        return true;
    }
    return false;
}

void ForgetPrepared() {
    for (int i = 0; i < text.preparedCount; ++i)
        if (text.prepared[i].text != nullptr) std::free(text.prepared[i].mask.coverage);
    text.preparedCount = 0;
}

void FinishPreload() {
    if (text.preload == nullptr) return;
    SDL_WaitThread(text.preload, nullptr);
    text.preload = nullptr;
}

TTF_Font* FontFor(int32_t face, int32_t height) {
    for (int i = 0; i < text.count; ++i)
        if (text.fonts[i].face == face && text.fonts[i].height == height) return text.fonts[i].font;
    if (!text.started) {
        if (TTF_WasInit() == 0 && TTF_Init() != 0) return nullptr;
        text.started = 1;
    }
    TTF_Font* chosen = nullptr;
    for (int size = height; size > 0 && chosen == nullptr; --size) {
        TTF_Font* f = OpenFace(face, size);
        if (f == nullptr) return nullptr;
        if (TTF_FontHeight(f) <= height) {
            chosen = f;
        } else {
            TTF_CloseFont(f);
        }
    }
    if (chosen == nullptr) return nullptr;
    if (text.count == kOpenFonts) {  // forget the oldest
        TTF_CloseFont(text.fonts[0].font);
        std::memmove(&text.fonts[0], &text.fonts[1], sizeof(OpenFont) * (kOpenFonts - 1));
        --text.count;
    }
    text.fonts[text.count++] = OpenFont{face, height, chosen};
    return chosen;
}

}  // namespace

void PfPreloadFont(const pfText::Style& style, const char* const* lines, int32_t count) {
    if (text.preload != nullptr) return;
    ForgetPrepared();
    text.preloadStyle = style;
    for (int32_t i = 0; i < count && text.preparedCount < kPreparedLines; ++i)
        if (lines[i] != nullptr) text.prepared[text.preparedCount++] = PreparedLine{lines[i], {}};
    text.preload =
        SDL_CreateThreadWithStackSize(Preload, "font-load", pfThreads::kStackBytes, nullptr);
    // Without a thread the lines are rendered when first drawn.
    if (text.preload == nullptr) text.preparedCount = 0;
}

int PfRasterizeLine(const pfText::Style& style, const char* line, PfTextMask* mask) {
    FinishPreload();
    if (TakePrepared(style, line, mask)) return 1;
    return RenderLine(style, line, mask);
}

namespace {

int RenderLine(const pfText::Style& style, const char* line, PfTextMask* mask) {
    TTF_Font* font = FontFor(style.face, style.height);
    if (font == nullptr) return 0;
    TTF_SetFontStyle(font, StyleFlags(style));
    // Glyphs are drawn without smoothing, as the system's own text at this
    // size is: every stroke pixel is fully the text colour. Index 0 of the
    // result is the background, anything else a stroke.
    SDL_Surface* s = TTF_RenderUTF8_Solid(font, line, SDL_Color{255, 255, 255, 255});
    if (s == nullptr) return 0;
    const int32_t width = s->w;
    const int32_t height = style.height;
    uint8_t* coverage =
        static_cast<uint8_t*>(std::calloc(static_cast<size_t>(width > 0 ? width : 1) * height, 1));
    if (coverage == nullptr) {
        SDL_FreeSurface(s);
        return 0;
    }
    SDL_LockSurface(s);
    const int rows = s->h < height ? s->h : height;
    for (int row = 0; row < rows; ++row) {
        const uint8_t* in = static_cast<const uint8_t*>(s->pixels) + row * s->pitch;
        for (int col = 0; col < width; ++col) coverage[row * width + col] = in[col] != 0 ? 255 : 0;
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    mask->width = width;
    mask->height = height;
    mask->coverage = coverage;
    return 1;
}

}  // namespace

void PfCloseFonts() {
    FinishPreload();
    ForgetPrepared();
    for (int i = 0; i < text.count; ++i) TTF_CloseFont(text.fonts[i].font);
    text.count = 0;
    if (text.started) TTF_Quit();
    text.started = 0;
}
