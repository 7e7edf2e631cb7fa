#include "media/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>

#include "base/Log.h"
#include "media/ImageHeader.h"
#include "render/Renderer.h"
#include "store/FileUtils.h"

namespace engine {

namespace {
std::atomic<uint64_t> s_decodes{0};

std::string tooLarge(long long w, long long h) {
    return "is " + std::to_string(w) + "x" + std::to_string(h) + " pixels, over the limit of " +
           std::to_string(ImageHeader::kMaxPixels) + "; not loaded";
}
}  // namespace

uint64_t Texture::decodeCount() {
    return s_decodes.load(std::memory_order_relaxed);
}

void Texture::countDecode() {
    s_decodes.fetch_add(1, std::memory_order_relaxed);
}

SDL_Surface* Texture::decodeSurface(const std::vector<uint8_t>& bytes, std::string& error) {
    if (bytes.empty()) {
        error = "is missing or empty";
        return nullptr;
    }
    long long declaredW = 0, declaredH = 0;
    if (ImageHeader::pngSize(bytes.data(), bytes.size(), declaredW, declaredH) &&
        ImageHeader::isTooLarge(declaredW, declaredH)) {
        error = tooLarge(declaredW, declaredH);
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!surface) {
        error = std::string("does not decode: ") + IMG_GetError();
        return nullptr;
    }
    if (ImageHeader::isTooLarge(surface->w, surface->h)) {
        error = tooLarge(surface->w, surface->h);
        SDL_FreeSurface(surface);
        return nullptr;
    }
    if (surface->format->format == SDL_PIXELFORMAT_ARGB8888) return surface;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (!argb) error = std::string("does not convert: ") + SDL_GetError();
    return argb;
}

Texture* Texture::createWithBytes(const std::vector<uint8_t>& bytes, const std::string& name) {
    countDecode();
    std::string error;
    SDL_Surface* surface = decodeSurface(bytes, error);
    if (!surface) {
        Log::warn("image \"%s\" %s", name.c_str(), error.c_str());
        return nullptr;
    }
    Texture* texture = createWithSurface(surface);
    if (texture) texture->m_name = name;
    return texture;
}

void Texture::dropPixels() {
    if (m_reloadFile.empty() || !m_surface) return;
    SDL_FreeSurface(m_surface);
    m_surface = nullptr;
}

bool Texture::reloadPixels() {
    if (m_surface) return true;
    if (m_reloadFile.empty()) return false;
    countDecode();
    std::string error;
    SDL_Surface* surface = decodeSurface(FileUtils::instance().readAll(m_reloadFile), error);
    if (!surface || surface->w != m_width || surface->h != m_height) {
        if (surface) error = "changed size on disk";
        SDL_FreeSurface(surface);
        Log::warn("image \"%s\" could not be read back from %s: %s", m_name.c_str(), m_reloadFile.c_str(),
                  error.c_str());
        return false;
    }
    m_surface = surface;
    return true;
}

Texture* Texture::createWithSurface(SDL_Surface* surface, float contentScale) {
    if (!surface) return nullptr;
    SDL_Surface* argb = surface;
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        if (!argb) {
            Log::warn("image conversion failed: %s", SDL_GetError());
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

void Texture::takePicture(Texture& other) {
    if (&other == this) return;
    if (m_copyHolder) m_copyHolder->forgetTexture(this);
    m_copyHolder = nullptr;
    m_uploadFailed = false;
    if (other.m_copyHolder) other.m_copyHolder->forgetTexture(&other);
    other.m_copyHolder = nullptr;
    SDL_FreeSurface(m_surface);
    m_surface = other.m_surface;
    other.m_surface = nullptr;
    m_width = other.m_width;
    m_height = other.m_height;
    m_contentScaleX = other.m_contentScaleX;
    m_contentScaleY = other.m_contentScaleY;
    m_reloadFile = other.m_reloadFile;
    other.m_reloadFile.clear();
    other.m_width = other.m_height = 0;
}

void Texture::setContentSize(const Size& points) {
    if (!(points.width > 0.f) || !(points.height > 0.f)) return;
    m_contentScaleX = m_width / points.width;
    m_contentScaleY = m_height / points.height;
}

Texture::~Texture() {
    if (m_copyHolder) m_copyHolder->forgetTexture(this);
    SDL_FreeSurface(m_surface);
}

}  // namespace engine
