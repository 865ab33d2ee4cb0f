// Text onto the back buffer: a run is bracketed by BeginText and EndText;
// the ending's credit lines go through PrintLine.
#include "engine/elText.h"

#include <cstdlib>
#include <cstring>

#include "engine/elDraw.h"
#include "engine/elDrawInternal.h"
#include "platform/pfText.h"

FontRecord* fontBuffer = nullptr;
TextRunRecord TextRun;

namespace {

const char kMinchoName[] = "標準明朝";
const char kGothicName[] = "標準ゴシック";
constexpr uint8_t kShiftJisCharSet = 128;
constexpr int32_t kLineHeight = 12;  // PrintLine's gothic face

// The lines the game will print, rendered while the font opens.
const char* const* preparedLines = nullptr;
int32_t preparedCount = 0;

pfText::Rgb ToRgb(ColorRef c) {
    return pfText::Rgb{static_cast<uint8_t>(c & 0xFF), static_cast<uint8_t>((c >> 8) & 0xFF),
                       static_cast<uint8_t>((c >> 16) & 0xFF)};
}

// The face the description names; an empty name lets us choose the gothic.
int32_t FaceOf(const FontRecord& f) {
    return std::strcmp(f.faceName, kMinchoName) == 0 ? pfText::kFaceMincho : pfText::kFaceGothic;
}

}  // namespace

namespace elDraw {

void InitFonts() {
    if (fontBuffer == nullptr)
        fontBuffer = static_cast<FontRecord*>(std::calloc(1, sizeof(FontRecord)));
    // The credit lines' face opens now, in the background, and the lines
    // are rendered there, so that the ending's first frame waits for
    // neither the font file nor the glyphs.
    pfText::Preload(pfText::Style{pfText::kFaceGothic, kLineHeight, 0, 0, 0}, preparedLines,
                    preparedCount);
}

void PrepareLines(const char* const* lines, int32_t count) {
    preparedLines = lines;
    preparedCount = lines != nullptr && count > 0 ? count : 0;
}

// The fonts go with their description: the background opening InitFonts
// began is waited for here, so that no thread of ours outlives the game.
void FreeFontBuffer() {
    std::free(fontBuffer);
    fontBuffer = nullptr;
    pfText::Shutdown();
}

void BeginText(int32_t face, int32_t height, int32_t escapement, int32_t weight, int32_t italic,
               int32_t underline) {
    TextRun.surface = backBuffer;
    TextRun.begun = 0;
    // Without a description (the set-up failed) no font is chosen and the
    // run draws nothing.
    if (fontBuffer == nullptr) return;
    FontRecord& f = *fontBuffer;
    if (face == 0) std::memcpy(f.faceName, kMinchoName, sizeof kMinchoName);
    if (face == 1) std::memcpy(f.faceName, kGothicName, sizeof kGothicName);
    f.height = height;
    f.width = 0;
    f.escapement = escapement * 10;
    f.weight = weight == 1 ? 700 : weight == 0 ? 400 : 0;
    f.italic = static_cast<uint8_t>(italic);
    f.underline = static_cast<uint8_t>(underline);
    f.charSet = kShiftJisCharSet;
    TextRun.begun = 1;
}

void SetTextColors(ColorRef textColor, ColorRef backColor, int32_t transparent) {
    TextRun.textColor = textColor;
    TextRun.backColor = backColor;
    TextRun.transparent = transparent != 0 ? 1 : 0;
}

void PrintText(int32_t x, int32_t y, const char* text) {
    if (!TextRun.begun || TextRun.surface == nullptr || fontBuffer == nullptr || text == nullptr)
        return;
    const FontRecord& f = *fontBuffer;
    pfText::Style style{FaceOf(f), f.height, f.weight >= 600 ? 1 : 0, f.italic != 0,
                        f.underline != 0};
    pfText::DrawLine(TextRun.surface, x, y, style, text, ToRgb(TextRun.textColor),
                     ToRgb(TextRun.backColor), TextRun.transparent);
}

void EndText() {
    TextRun.surface = nullptr;
    TextRun.begun = 0;
}

void PrintLine(int32_t x, int32_t y, const char* text) {
    BeginText(1, kLineHeight, 0, 0, 0, 0);
    SetTextColors(0xFFFFFF, 0x800000, 0);
    PrintText(x, y, text);
    EndText();
}

}  // namespace elDraw
