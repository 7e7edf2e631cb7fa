/*
 * Copies the renderer's current target into a temporary surface, makes it opaque and saves it as a
 * PNG, freeing the surface whether or not a step failed.
 */
#include "platform/ScreenshotWriter.h"

#include <SDL.h>
#include <SDL_image.h>

#include "base/Log.h"

namespace engine {

bool writeRendererPng(SDL_Renderer* renderer, int pixelWidth, int pixelHeight, const std::string& path) {
    SDL_Surface* shot =
        SDL_CreateRGBSurfaceWithFormat(0, pixelWidth, pixelHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) {
        Log::warn("screenshot: %s", SDL_GetError());
        return false;
    }
    bool ok =
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
    if (!ok) Log::warn("screenshot: cannot read pixels: %s", SDL_GetError());
    if (ok) {
        // What a player sees is opaque; do not let cleared alpha leak into the file.
        SDL_SetSurfaceBlendMode(shot, SDL_BLENDMODE_NONE);
        auto* pixels = static_cast<uint32_t*>(shot->pixels);
        // The pitch is in bytes and may include row padding, so rows are stepped by pitch / 4
        // pixels, not by width. OR-ing sets alpha alone: 0x00336699 becomes 0xff336699.
        for (int y = 0; y < shot->h; ++y)
            for (int x = 0; x < shot->w; ++x) pixels[y * (shot->pitch / 4) + x] |= 0xff000000u;
        ok = IMG_SavePNG(shot, path.c_str()) == 0;
        if (!ok) Log::warn("screenshot \"%s\" not written: %s", path.c_str(), IMG_GetError());
    }
    SDL_FreeSurface(shot);
    return ok;
}

}  // namespace engine
