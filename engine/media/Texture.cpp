#include "media/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

#include "media/ImageHeader.h"
#include "render/SdlRenderer.h"

namespace engine {

namespace {
void reportTooLarge(const std::string& name, long long w, long long h) {
    std::fprintf(stderr, "flak: image \"%s\" is %lldx%lld pixels, over the limit of %lld; not loaded\n",
                 name.c_str(), w, h, ImageHeader::kMaxPixels);
}
}  // namespace

Texture* Texture::createWithBytes(const std::vector<uint8_t>& bytes, const std::string& name) {
    if (bytes.empty()) {
        std::fprintf(stderr, "flak: image \"%s\" is missing or empty\n", name.c_str());
        return nullptr;
    }
    long long declaredW = 0, declaredH = 0;
    if (ImageHeader::pngSize(bytes.data(), bytes.size(), declaredW, declaredH) &&
        ImageHeader::isTooLarge(declaredW, declaredH)) {
        reportTooLarge(name, declaredW, declaredH);
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!surface) {
        std::fprintf(stderr, "flak: image \"%s\" does not decode: %s\n", name.c_str(), IMG_GetError());
        return nullptr;
    }
    if (ImageHeader::isTooLarge(surface->w, surface->h)) {
        reportTooLarge(name, surface->w, surface->h);
        SDL_FreeSurface(surface);
        return nullptr;
    }
    Texture* texture = createWithSurface(surface);
    if (texture) texture->m_name = name;
    return texture;
}

Texture* Texture::createWithSurface(SDL_Surface* surface, float contentScale) {
    if (!surface) return nullptr;
    SDL_Surface* argb = surface;
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        if (!argb) {
            std::fprintf(stderr, "flak: image conversion failed: %s\n", SDL_GetError());
            return nullptr;
        }
    }
    auto* texture = new Texture();
    texture->m_surface = argb;
    texture->m_width = argb->w;
    texture->m_height = argb->h;
    texture->m_contentScaleX = texture->m_contentScaleY = contentScale > 0.f ? contentScale : 1.f;
    texture->autorelease();
    return texture;
}

void Texture::setContentSize(const Size& points) {
    if (!(points.width > 0.f) || !(points.height > 0.f)) return;
    m_contentScaleX = m_width / points.width;
    m_contentScaleY = m_height / points.height;
}

Texture::~Texture() {
    if (m_gpuOwner) m_gpuOwner->forgetTexture(this);
    SDL_FreeSurface(m_surface);
}

}  // namespace engine
