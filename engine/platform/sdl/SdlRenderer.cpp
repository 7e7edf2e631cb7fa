#include "platform/sdl/SdlRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "base/Log.h"
#include "media/Texture.h"

namespace engine {

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, int pixelWidth, int pixelHeight)
    : m_renderer(renderer), m_width(pixelWidth), m_height(pixelHeight) {
    m_vertices.reserve(4 * 1024);
    m_indices.reserve(6 * 1024);
    useBlending();
}

SdlRenderer::~SdlRenderer() {
    deviceReset();
}

void SdlRenderer::setOutputSize(int pixelWidth, int pixelHeight) {
    flush();
    m_width = pixelWidth;
    m_height = pixelHeight;
}

void SdlRenderer::setDesignScale(float pixelsPerPoint) {
    flush();
    m_scale = pixelsPerPoint > 0.f ? pixelsPerPoint : 1.f;
}

void SdlRenderer::beginFrame() {
    m_vertices.clear();
    m_batchTexture = nullptr;
    m_clips.clear();
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    useBlending();
    m_geometryCalls = 0;
}

void SdlRenderer::useBlending() {
    // Untextured geometry takes the renderer's draw blend mode, which starts as "none": the GPU
    // renderers would then draw a translucent colour layer opaque. (SDL's software renderer
    // blends upright rectangles anyway, which hid this.) Reapplied each frame in case anything
    // else drawing through the SDL_Renderer changed it.
    if (m_renderer) SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::deviceReset() {
    for (auto& [texture, gpu] : m_copies) {
        SDL_DestroyTexture(gpu);
        texture->setCopyHolder(nullptr);
    }
    m_copies.clear();
    m_rowsUploaded.clear();
}

void SdlRenderer::forgetTexture(Texture* texture) {
    if (texture == m_batchTexture) flush();
    auto it = m_copies.find(texture);
    if (it == m_copies.end()) return;
    SDL_DestroyTexture(it->second);
    m_copies.erase(it);
    m_rowsUploaded.erase(texture);
    texture->setCopyHolder(nullptr);
}

namespace {

// Rows per SDL_UpdateTexture call of a band-by-band upload, and the size below which a picture
// goes up whole.
constexpr int kBandRows = 64;
constexpr int kWholeUploadPixels = 256 * 256;

int64_t steadyMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

bool SdlRenderer::startPartialUpload(Texture* texture) {
    SDL_Surface* surface = texture->surface();
    SDL_Texture* gpu = SDL_CreateTexture(m_renderer, surface->format->format, SDL_TEXTUREACCESS_STATIC,
                                         surface->w, surface->h);
    if (!gpu) {
        texture->setUploadFailed();
        Log::warn("texture \"%s\" could not be uploaded: %s", texture->name().c_str(), SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(gpu, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(gpu, SDL_ScaleModeLinear);
    m_copies[texture] = gpu;
    m_rowsUploaded[texture] = 0;
    texture->setCopyHolder(this);
    return true;
}

bool SdlRenderer::uploadRows(Texture* texture, int64_t deadline) {
    auto rows = m_rowsUploaded.find(texture);
    if (rows == m_rowsUploaded.end()) return true;
    SDL_Surface* surface = texture->surface();
    SDL_Texture* gpu = m_copies.at(texture);
    // At least one band a call, so an upload always moves on.
    do {
        const int y = rows->second;
        const SDL_Rect band{0, y, surface->w, std::min(kBandRows, surface->h - y)};
        SDL_UpdateTexture(gpu, &band, static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch,
                          surface->pitch);
        rows->second += band.h;
    } while (rows->second < surface->h && (deadline == 0 || steadyMicros() < deadline));
    if (rows->second < surface->h) return false;
    m_rowsUploaded.erase(rows);
    if (!m_keepsPixels) texture->dropPixels();
    return true;
}

bool SdlRenderer::prepareWithin(Texture* texture, int64_t budgetMicros) {
    if (!texture) return true;
    const int64_t deadline = steadyMicros() + std::max<int64_t>(1, budgetMicros);
    if (texture->copyHolder() == this) return uploadRows(texture, deadline);
    if (Renderer* other = texture->copyHolder()) other->forgetTexture(texture);
    if (texture->uploadFailed()) return true;
    SDL_Surface* surface = texture->hasPixels() ? texture->surface() : nullptr;
    if (!surface || SDL_MUSTLOCK(surface) || surface->w * surface->h <= kWholeUploadPixels) {
        gpuTexture(texture);
        return true;
    }
    return !startPartialUpload(texture) || uploadRows(texture, deadline);
}

SDL_Texture* SdlRenderer::gpuTexture(Texture* texture) {
    if (texture->copyHolder() == this) {
        // Drawn before its upload finished: the rest goes up now.
        uploadRows(texture, 0);
        return m_copies.at(texture);
    }
    if (Renderer* other = texture->copyHolder()) other->forgetTexture(texture);
    if (texture->uploadFailed()) return nullptr;
    if (!texture->reloadPixels()) {
        texture->setUploadFailed();
        return nullptr;
    }
    SDL_Texture* gpu = SDL_CreateTextureFromSurface(m_renderer, texture->surface());
    if (!gpu) {
        texture->setUploadFailed();
        Log::warn("texture \"%s\" could not be uploaded: %s", texture->name().c_str(), SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(gpu, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(gpu, SDL_ScaleModeLinear);
    m_copies[texture] = gpu;
    texture->setCopyHolder(this);
    // Held once: the GPU copy. A picture from a file reads its pixels back if the copy is lost.
    if (!m_keepsPixels) texture->dropPixels();
    return gpu;
}

void SdlRenderer::prepare(Texture* texture) {
    if (texture) gpuTexture(texture);
}

void SdlRenderer::flush() {
    if (m_vertices.empty()) return;
    const int quads = static_cast<int>(m_vertices.size() / 4);
    while (static_cast<int>(m_indices.size()) < quads * 6) {
        const int base = static_cast<int>(m_indices.size() / 6) * 4;
        // corners: 0 bottom-left, 1 bottom-right, 2 top-left, 3 top-right
        const int quad[6] = {base, base + 1, base + 2, base + 2, base + 1, base + 3};
        m_indices.insert(m_indices.end(), quad, quad + 6);
    }
    SDL_Texture* gpu = m_batchTexture ? gpuTexture(m_batchTexture) : nullptr;
    if (!m_batchTexture || gpu) {
        SDL_RenderGeometry(m_renderer, gpu, m_vertices.data(), static_cast<int>(m_vertices.size()),
                           m_indices.data(), quads * 6);
        ++m_geometryCalls;
    }
    m_vertices.clear();
}

void SdlRenderer::drawQuad(Texture* texture, const Vertex (&corners)[4]) {
    if (!m_clips.empty() && (m_clips.back().w <= 0 || m_clips.back().h <= 0)) return;
    if (texture != m_batchTexture) {
        flush();
        m_batchTexture = texture;
    }
    const float h = static_cast<float>(m_height);
    SDL_Vertex out[4];
    for (int i = 0; i < 4; ++i) {
        const Vertex& v = corners[i];
        out[i].position.x = v.position.x * m_scale;
        out[i].position.y = h - v.position.y * m_scale;
        out[i].color = SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a};
        out[i].tex_coord.x = v.texCoord.x;
        out[i].tex_coord.y = v.texCoord.y;
    }
    // Upright quads snap to whole pixels on every renderer. SDL's software renderer draws one as
    // a scaled blit whose position and size it truncates separately, so quads meeting between
    // pixels (nine-slice parts, glyph strips) would show one-pixel gaps; a GPU would filter text
    // placed between pixels into a blur. Snapped, shared edges meet exactly, text rasterised at
    // the pixel size is drawn texel for pixel, and both renderers draw the same picture.
    if (isUpright(out)) {
        for (SDL_Vertex& v : out) {
            v.position.x = std::round(v.position.x);
            v.position.y = std::round(v.position.y);
        }
    }
    m_vertices.insert(m_vertices.end(), out, out + 4);
}

bool SdlRenderer::isUpright(const SDL_Vertex (&q)[4]) {
    // corners: 0 bottom-left, 1 bottom-right, 2 top-left, 3 top-right
    return q[0].position.y == q[1].position.y && q[2].position.y == q[3].position.y &&
           q[0].position.x == q[2].position.x && q[1].position.x == q[3].position.x;
}

void SdlRenderer::pushClip(const Rect& worldRect) {
    flush();
    const int x0 = static_cast<int>(std::floor(worldRect.minX() * m_scale));
    const int x1 = static_cast<int>(std::ceil(worldRect.maxX() * m_scale));
    const int y0 = static_cast<int>(std::floor(m_height - worldRect.maxY() * m_scale));
    const int y1 = static_cast<int>(std::ceil(m_height - worldRect.minY() * m_scale));
    SDL_Rect rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (!m_clips.empty()) {
        SDL_Rect meet;
        if (SDL_IntersectRect(&m_clips.back(), &rect, &meet) == SDL_TRUE)
            rect = meet;
        else
            rect = SDL_Rect{0, 0, 0, 0};
    }
    m_clips.push_back(rect);
    applyClip();
}

void SdlRenderer::popClip() {
    if (m_clips.empty()) return;
    flush();
    m_clips.pop_back();
    applyClip();
}

void SdlRenderer::applyClip() {
    // An empty rect would switch SDL's clipping off; drawQuad skips everything instead.
    if (m_clips.empty() || m_clips.back().w <= 0 || m_clips.back().h <= 0)
        SDL_RenderSetClipRect(m_renderer, nullptr);
    else
        SDL_RenderSetClipRect(m_renderer, &m_clips.back());
}

}  // namespace engine
