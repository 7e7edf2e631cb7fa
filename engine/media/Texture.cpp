/*
 * Decodes image bytes into ARGB8888 surfaces and manages who owns those pixels during a texture's
 * life. createWithBytes() decodes and wraps the result through createWithSurface(); dropPixels()
 * and reloadPixels() then free and restore the surface around the renderer's GPU copy, using the
 * reload file. takePicture() moves another texture's picture into this object. A null surface is
 * therefore a normal state, while the width, height and content scale stay valid without it.
 */
#include "media/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <utility>

#include "base/Log.h"
#include "media/ImageHeader.h"
#include "render/Renderer.h"
#include "store/FileUtils.h"

namespace engine {

namespace {
// Relaxed order is enough for this counter, as no other data is published through it.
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

namespace {

// An RGBA picture (what the image library gives for a PNG with alpha) becomes ARGB8888 in its
// own pixels: a converted copy would hold a large picture twice at once, and in the page the
// heap never gives back its highest mark. Null (the surface untouched) for any other layout.
SDL_Surface* swapRedAndBlueInPlace(SDL_Surface* surface) {
    if (SDL_BYTEORDER != SDL_LIL_ENDIAN || surface->format->format != SDL_PIXELFORMAT_ABGR8888 ||
        SDL_MUSTLOCK(surface))
        return nullptr;
    // This surface borrows the same pixels. If it cannot be made, nothing has been changed yet and
    // the caller can still convert the original.
    SDL_Surface* argb = SDL_CreateRGBSurfaceWithFormatFrom(surface->pixels, surface->w, surface->h, 32,
                                                           surface->pitch, SDL_PIXELFORMAT_ARGB8888);
    if (!argb) return nullptr;
    // Rows are stepped by the pitch, since a row may be padded beyond its 4 * w bytes.
    auto* row = static_cast<uint8_t*>(surface->pixels);
    for (int y = 0; y < surface->h; ++y, row += surface->pitch) {
        // Bytes R G B A in memory; ARGB8888 on a little-endian machine is B G R A.
        for (uint8_t* p = row; p < row + 4 * surface->w; p += 4) std::swap(p[0], p[2]);
    }
    // The pixels change hands: the new surface frees them as the old one would have.
    argb->flags = (argb->flags & ~SDL_PREALLOC) | (surface->flags & SDL_SIMD_ALIGNED);
    // Must come before the free: the flag makes SDL_FreeSurface release only the old header,
    // otherwise the new surface would point at freed pixels. The SIMD flag copied above tells SDL
    // which way to free them later.
    surface->flags |= SDL_PREALLOC;
    SDL_FreeSurface(surface);
    return argb;
}

}  // namespace

SDL_Surface* Texture::decodeSurface(const std::vector<uint8_t>& bytes, std::string& error) {
    if (bytes.empty()) {
        error = "is missing or empty";
        return nullptr;
    }
    long long declaredW = 0, declaredH = 0;
    // Reads the size from the PNG header, so an oversized picture is refused before memory is
    // spent on its pixels. Formats for which pngSize() fails are caught by the check after
    // decoding.
    if (ImageHeader::pngSize(bytes.data(), bytes.size(), declaredW, declaredH) &&
        ImageHeader::isTooLarge(declaredW, declaredH)) {
        error = tooLarge(declaredW, declaredH);
        return nullptr;
    }
    // The stream reads `bytes` in place, and the 1 has IMG_Load_RW close it even when decoding
    // fails.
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
    // On success the old surface is already freed and must not be touched; on null it is intact,
    // and a converted copy is made instead.
    if (SDL_Surface* swapped = swapRedAndBlueInPlace(surface)) return swapped;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (!argb) error = std::string("does not convert: ") + SDL_GetError();
    return argb;
}

Texture* Texture::createWithBytes(const std::vector<uint8_t>& bytes, const std::string& name) {
    // Counted before the attempt, so pictures that fail to decode count too.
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
    // Without a reload file these pixels could not be restored, so they stay.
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
    // The replacement must have the same size, because frame rectangles and the content scale were
    // set for the old one. On failure the texture stays without pixels.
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

// The surface is consumed even when conversion fails, so the caller must not use or free it
// afterwards.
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
    // Zero, negative or NaN becomes 1, as getContentSize() divides by the scale.
    texture->m_contentScaleX = texture->m_contentScaleY = contentScale > 0.f ? contentScale : 1.f;
    texture->autorelease();
    return texture;
}

void Texture::takePicture(Texture& other) {
    // Taking from itself would free the surface and then empty the texture.
    if (&other == this) return;
    // The old GPU copy shows the old picture, so its renderer must let it go. The failure flag is
    // cleared too, because new pixels deserve a new upload attempt.
    if (m_copyHolder) m_copyHolder->forgetTexture(this);
    m_copyHolder = nullptr;
    m_uploadFailed = false;
    if (other.m_copyHolder) other.m_copyHolder->forgetTexture(&other);
    other.m_copyHolder = nullptr;
    SDL_FreeSurface(m_surface);
    // May be null if `other` had dropped its pixels; the reload file taken below can then bring
    // them back. The name is kept.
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
    // Written as a negated test so that NaN is refused as well.
    if (!(points.width > 0.f) || !(points.height > 0.f)) return;
    // Each axis has its own scale: 1600 x 640 pixels declared as 400 x 320 points gives 4 across
    // and 2 down.
    m_contentScaleX = m_width / points.width;
    m_contentScaleY = m_height / points.height;
}

Texture::~Texture() {
    if (m_copyHolder) m_copyHolder->forgetTexture(this);
    SDL_FreeSurface(m_surface);
}

}  // namespace engine
