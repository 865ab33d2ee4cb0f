// BMP decoding through SDL's decoder. It lives apart from the SDL backend so
// that the test backend decodes pictures exactly as the game does.
#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "platform/pfImage.h"

namespace pfImage {

int32_t DecodeCheckedBmp(const uint8_t* bytes, size_t size, PfImage* image) {
    if (size > 0x7FFFFFFFu) return 0;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    if (rw == nullptr) return 0;
    SDL_Surface* decoded = SDL_LoadBMP_RW(rw, 1);
    if (decoded == nullptr) return 0;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(decoded);
    if (argb == nullptr) return 0;

    int32_t ok = 0;
    const size_t count = static_cast<size_t>(argb->w) * static_cast<size_t>(argb->h);
    uint32_t* out = static_cast<uint32_t*>(std::malloc(count * sizeof(uint32_t)));
    if (out != nullptr && SDL_LockSurface(argb) == 0) {
        for (int y = 0; y < argb->h; ++y) {
            const uint32_t* row = reinterpret_cast<const uint32_t*>(
                static_cast<const uint8_t*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch);
            for (int x = 0; x < argb->w; ++x)
                out[static_cast<size_t>(y) * argb->w + x] = row[x] & 0x00FFFFFFu;
        }
        SDL_UnlockSurface(argb);
        image->width = argb->w;
        image->height = argb->h;
        image->xrgb = out;
        out = nullptr;
        ok = 1;
    }
    std::free(out);
    SDL_FreeSurface(argb);
    return ok;
}

}  // namespace pfImage
