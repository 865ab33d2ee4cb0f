// BMP decoding through SDL's decoder. It lives apart from the SDL backend so
// that the test backend decodes pictures exactly as the game does.
#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "platform/pfImage.h"
#include "platform/pfPages.h"

namespace pfImage {

int32_t DecodeCheckedBmp(const uint8_t* bytes, size_t size, PfImage* image) {
    if (size > 0x7FFFFFFFu) return 0;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    if (rw == nullptr) {
        pfPages::NoteNoMemory();  // it takes nothing else
        return 0;
    }
    SDL_ClearError();
    SDL_Surface* decoded = SDL_LoadBMP_RW(rw, 1);
    if (decoded == nullptr) {
        // A picture that did not fit is not a damaged one: SDL says which.
        if (std::strcmp(SDL_GetError(), "Out of memory") == 0) pfPages::NoteNoMemory();
        return 0;
    }
    // Converted straight into the picture we keep: a 4096-square picture is
    // 64 MiB at 32 bits, and a second such copy on the way costs more time
    // than the decoding itself.
    int32_t ok = 0;
    const size_t count = static_cast<size_t>(decoded->w) * static_cast<size_t>(decoded->h);
    uint32_t* out = static_cast<uint32_t*>(std::malloc(count * sizeof(uint32_t)));
    if (out == nullptr) pfPages::NoteNoMemory();
    SDL_Surface* argb = out == nullptr ? nullptr
                                       : SDL_CreateRGBSurfaceWithFormatFrom(
                                             out, decoded->w, decoded->h, 32, decoded->w * 4,
                                             SDL_PIXELFORMAT_ARGB8888);
    // A plain copy: a picture with an alpha channel is not blended onto
    // whatever the new memory held.
    if (argb != nullptr && SDL_SetSurfaceBlendMode(decoded, SDL_BLENDMODE_NONE) == 0 &&
        SDL_BlitSurface(decoded, nullptr, argb, nullptr) == 0) {
        for (size_t i = 0; i < count; ++i) out[i] &= 0x00FFFFFFu;
        image->width = decoded->w;
        image->height = decoded->h;
        image->xrgb = out;
        out = nullptr;
        ok = 1;
    }
    std::free(out);
    SDL_FreeSurface(argb);
    SDL_FreeSurface(decoded);
    return ok;
}

}  // namespace pfImage
