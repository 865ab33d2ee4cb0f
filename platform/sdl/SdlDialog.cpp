// The modal warning box and the simple beep.
//
// The box is a small window of our own. SDL's message box on X draws with
// the server's core bitmap fonts; an X server without the legacy font
// packages (Xvfb as installed here, many current desktops) has none that it
// accepts, so it failed every time, and where it does find fonts it has no
// glyphs for our texts, which are Japanese. Ours draws with the gothic face
// the game's own text uses.
#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/pfDialog.h"
#include "platform/pfTextRaster.h"
#include "platform/sdl/SdlInternal.h"

namespace {

constexpr int kTextHeight = 16;  // the cell of one text line
constexpr int kLineGap = 4;
constexpr int kMargin = 16;
constexpr int kMaxTextWidth = 560;  // longer lines wrap
constexpr int kMinWidth = 240;
constexpr int kButtonW = 80, kButtonH = 26;
constexpr int kStripPad = 10;  // above and below the button
constexpr int kMaxLines = 16;
constexpr int kTextBytes = 1024;
constexpr int kKeptEvents = 256;

const SDL_Color kPage{255, 255, 255, 255};
const SDL_Color kStrip{240, 240, 240, 255};
const SDL_Color kInk{0, 0, 0, 255};
const SDL_Color kButtonFace{225, 225, 225, 255};
const SDL_Color kButtonEdge{0, 120, 215, 255};  // the default button

const pfText::Style kStyle{pfText::kFaceGothic, kTextHeight, 0, 0, 0};

struct Box {
    PfTextMask lines[kMaxLines];
    int lineCount;
    int width, height;
    SDL_Rect button;
    PfTextMask label;
    SDL_Window* window;
    Uint32 id;
    bool pressed;  // the left button went down on OK
};

// Events for the game's window that arrive while the box is open; they go
// back into the queue, in order, once it closes.
SDL_Event kept[kKeptEvents];
int keptCount = 0;
bool boxFails = false;  // once a box could not be made, later reports go straight to stderr

int DialogsToStderr() {
    const char* v = std::getenv("ZEPHYRON_DIALOGS");
    return v != nullptr && std::strcmp(v, "stderr") == 0;
}

int Width(const char* text, int bytes) {
    char part[kTextBytes];
    std::memcpy(part, text, static_cast<size_t>(bytes));
    part[bytes] = '\0';
    PfTextMask m{};
    if (bytes == 0 || !PfRasterizeLine(kStyle, part, &m)) return 0;
    std::free(m.coverage);
    return m.width;
}

// The byte after the character at `at`, going no further than `end`.
int NextCharacter(const char* text, int at, int end) {
    ++at;
    while (at < end && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
    return at;
}

// How many bytes of text make the next line: as many whole characters as
// fit (never none), broken after the last space among them if there is one.
int LineBytes(const char* text) {
    int end = 0;
    while (text[end] != '\0' && text[end] != '\n') ++end;
    if (Width(text, end) <= kMaxTextWidth) return end;
    int fits = NextCharacter(text, 0, end);
    for (int at = NextCharacter(text, fits, end); at < end; at = NextCharacter(text, at, end)) {
        if (Width(text, at) > kMaxTextWidth) break;
        fits = at;
    }
    for (int at = fits; at > 0; --at)
        if (text[at - 1] == ' ') return at;
    return fits;
}

void FreeBox(Box* box) {
    for (int i = 0; i < box->lineCount; ++i) std::free(box->lines[i].coverage);
    std::free(box->label.coverage);
    if (box->window != nullptr) SDL_DestroyWindow(box->window);
}

// Lays out the text and the button; false when the text cannot be drawn.
bool Layout(Box* box, const char* text) {
    char copy[kTextBytes];
    std::snprintf(copy, sizeof copy, "%s", text);
    int textWidth = 0;
    const char* at = copy;
    while (box->lineCount < kMaxLines && (*at != '\0' || box->lineCount == 0)) {
        const int bytes = LineBytes(at);
        int shown = bytes;  // a line broken after a space does not show it
        while (shown > 0 && at[shown - 1] == ' ') --shown;
        char line[kTextBytes];
        std::memcpy(line, at, static_cast<size_t>(shown));
        line[shown] = '\0';
        PfTextMask& l = box->lines[box->lineCount];
        if (shown == 0) {
            l = PfTextMask{0, kTextHeight, nullptr};
        } else if (!PfRasterizeLine(kStyle, line, &l)) {
            return false;
        }
        ++box->lineCount;
        if (l.width > textWidth) textWidth = l.width;
        at += bytes;
        if (*at == '\n') ++at;
    }
    if (!PfRasterizeLine(kStyle, "OK", &box->label)) return false;
    box->width = textWidth + 2 * kMargin > kMinWidth ? textWidth + 2 * kMargin : kMinWidth;
    const int textBottom = kMargin + box->lineCount * (kTextHeight + kLineGap) - kLineGap;
    const int stripTop = textBottom + kMargin;
    box->height = stripTop + kButtonH + 2 * kStripPad;
    box->button =
        SDL_Rect{box->width - kMargin - kButtonW, stripTop + kStripPad, kButtonW, kButtonH};
    return true;
}

void Fill(SDL_Surface* s, const SDL_Rect& r, SDL_Color c) {
    SDL_FillRect(s, &r, SDL_MapRGB(s->format, c.r, c.g, c.b));
}

// Paints a line's strokes; where the mask is empty the page shows through.
void Paint(SDL_Surface* s, const PfTextMask& m, int x, int y) {
    const Uint32 ink = SDL_MapRGB(s->format, kInk.r, kInk.g, kInk.b);
    for (int row = 0; row < m.height && m.coverage != nullptr; ++row) {
        for (int col = 0; col < m.width; ++col) {
            if (m.coverage[row * m.width + col] == 0) continue;
            SDL_Rect dot{x + col, y + row, 1, 1};
            SDL_FillRect(s, &dot, ink);
        }
    }
}

void Draw(const Box& box) {
    SDL_Surface* s = SDL_GetWindowSurface(box.window);
    if (s == nullptr) return;
    Fill(s, SDL_Rect{0, 0, box.width, box.height}, kPage);
    for (int i = 0; i < box.lineCount; ++i)
        Paint(s, box.lines[i], kMargin, kMargin + i * (kTextHeight + kLineGap));
    const int stripTop = box.button.y - kStripPad;
    Fill(s, SDL_Rect{0, stripTop, box.width, box.height - stripTop}, kStrip);
    const SDL_Rect& b = box.button;
    Fill(s, b, kButtonEdge);
    Fill(s, SDL_Rect{b.x + 2, b.y + 2, b.w - 4, b.h - 4}, kButtonFace);
    Paint(s, box.label, b.x + (b.w - box.label.width) / 2, b.y + (b.h - box.label.height) / 2);
    SDL_UpdateWindowSurface(box.window);
}

bool OnButton(const Box& box, int x, int y) {
    const SDL_Point p{x, y};
    return SDL_PointInRect(&p, &box.button) == SDL_TRUE;
}

Uint32 WindowOf(const SDL_Event& e) {
    switch (e.type) {
        case SDL_WINDOWEVENT:
            return e.window.windowID;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return e.key.windowID;
        case SDL_TEXTINPUT:
            return e.text.windowID;
        case SDL_TEXTEDITING:
            return e.edit.windowID;
        case SDL_MOUSEMOTION:
            return e.motion.windowID;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return e.button.windowID;
        case SDL_MOUSEWHEEL:
            return e.wheel.windowID;
        default:
            return 0;
    }
}

void Keep(const SDL_Event& e) {
    if (keptCount < kKeptEvents) kept[keptCount++] = e;
}

// Handles one event for the box; true once the box is dismissed.
bool Handle(Box* box, const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
            switch (e.key.keysym.sym) {
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                case SDLK_SPACE:
                case SDLK_ESCAPE:
                    return true;
                default:
                    return false;
            }
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT)
                box->pressed = OnButton(*box, e.button.x, e.button.y);
            return false;
        case SDL_MOUSEBUTTONUP:
            return e.button.button == SDL_BUTTON_LEFT && box->pressed &&
                   OnButton(*box, e.button.x, e.button.y);
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_EXPOSED:
                    Draw(*box);
                    return false;
                case SDL_WINDOWEVENT_CLOSE:
                    return true;
                default:
                    return false;
            }
        default:
            return false;
    }
}

// Runs the box until it is dismissed. The game's window hears nothing
// meanwhile; a request to end the program also closes the box.
//
// It polls rather than waits: while SDL waits, every event queued wakes the
// newest window with a message from a second X connection, and one that
// reaches the server after the box is destroyed is an X error that ends the
// game (a folder of missing pictures, box after box, ended with status 1).
void RunBox(Box* box) {
    for (;;) {
        SDL_Event e;
        if (SDL_PollEvent(&e) == 0) {
            SDL_Delay(10);
            continue;
        }
        if (WindowOf(e) == box->id) {
            if (Handle(box, e)) return;
            continue;
        }
        Keep(e);
        if (e.type == SDL_QUIT) return;
    }
}

// Puts the events kept for the game back into the queue, followed by any
// that came since, in the order they came; what was meant for the box that
// is gone is dropped.
void GiveBackEvents(Uint32 boxId) {
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1)
        if (WindowOf(e) != boxId) Keep(e);
    SDL_PeepEvents(kept, keptCount, SDL_ADDEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
    keptCount = 0;
}

bool ShowBox(const char* caption, const char* text) {
    Box box{};
    if (!Layout(&box, text)) {
        FreeBox(&box);
        return false;
    }
    SDL_Window* game = SdlMainWindow();
    box.window =
        SDL_CreateWindow(caption, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, box.width,
                         box.height, SDL_WINDOW_HIDDEN | SDL_WINDOW_ALWAYS_ON_TOP);
    if (box.window == nullptr) {
        FreeBox(&box);
        return false;
    }
    box.id = SDL_GetWindowID(box.window);
    if (game != nullptr) SDL_SetWindowModalFor(box.window, game);
    // The game may hide the cursor and hold it in a fullscreen window; the
    // box needs both while it is open.
    const int cursor = SDL_ShowCursor(SDL_QUERY);
    const SDL_bool grabbed = game != nullptr ? SDL_GetWindowGrab(game) : SDL_FALSE;
    if (grabbed) SDL_SetWindowGrab(game, SDL_FALSE);
    SDL_ShowCursor(SDL_ENABLE);
    SDL_ShowWindow(box.window);
    // Asks the window manager to give it the keyboard (without one, SDL
    // gives it the keyboard itself).
    SDL_RaiseWindow(box.window);
    Draw(box);
    RunBox(&box);
    const Uint32 id = box.id;
    const bool hadKeyboard = SDL_GetKeyboardFocus() == box.window;
    FreeBox(&box);
    SDL_ShowCursor(cursor);
    if (grabbed) SDL_SetWindowGrab(game, SDL_TRUE);
    // Without a window manager the keyboard would stay with nobody once the
    // box is gone (and with one, this is what it does too).
    const Uint32 shown = game != nullptr ? SDL_GetWindowFlags(game) : 0;
    if (hadKeyboard && (shown & SDL_WINDOW_SHOWN) != 0 && (shown & SDL_WINDOW_MINIMIZED) == 0)
        SDL_SetWindowInputFocus(game);
    GiveBackEvents(id);
    return true;
}

}  // namespace

namespace pfDialog {

void ShowWarning(const char* caption, const char* text) {
    if (caption == nullptr) caption = "";
    if (text == nullptr) text = "";
    if (DialogsToStderr() || boxFails || SdlInitVideo() == 0) {
        WriteToStderr(caption, text);
        return;
    }
    if (!ShowBox(caption, text)) {
        boxFails = true;
        WriteToStderr(caption, text);
    }
}

void Beep() {
    // The terminal's bell is the only system beep a Linux desktop reliably has.
    if (isatty(STDERR_FILENO)) {
        ssize_t written = write(STDERR_FILENO, "\a", 1);
        (void)written;
    }
}

}  // namespace pfDialog
