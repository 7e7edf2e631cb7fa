#pragma once
// Renderer over an SDL_Renderer (a window's GPU renderer or a software renderer on a surface).
//
// Mapping: design point (x, y) -> pixel (x * scale, outputHeight - y * scale). Consecutive quads
// with the same texture go out as one SDL_RenderGeometry call from a reused vertex buffer, so
// drawing allocates nothing per quad; a texture change, a clip change or flush() ends a batch.
// GPU copies of textures are made on first use (or prepare()) and are this renderer's own: it
// keeps them by texture, drops them on deviceReset() (remade lazily, the pixels read back from
// their file where the texture dropped them), when a texture goes or another renderer takes it
// over, and when this renderer goes; the SDL_Renderer itself is not owned. Every quad, textured or not,
// is alpha-blended over what is below it, on the software and the GPU renderers alike.

#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "render/Renderer.h"

namespace engine {

class SdlRenderer : public Renderer {
public:
    SdlRenderer(SDL_Renderer* renderer, int pixelWidth, int pixelHeight);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void setOutputSize(int pixelWidth, int pixelHeight);
    void setDesignScale(float pixelsPerPoint);
    // For drawing the same scenes through two renderers (picture comparisons): uploads keep each
    // texture's pixels, so taking a texture over from the other renderer reads no file.
    void setKeepsPixels(bool keep) { m_keepsPixels = keep; }
    float designScale() const { return m_scale; }

    // Clears to black, resets the clip stack and the frame's counters.
    void beginFrame();
    // Sends the pending batch.
    void flush();
    // The GPU lost its textures: forget every copy so each is remade from its pixels.
    void deviceReset();

    void drawQuad(Texture* texture, const Vertex (&corners)[4]) override;
    void prepare(Texture* texture) override;
    // Uploads a large picture in bands of rows across calls (SDL_UpdateTexture), so no frame
    // pays for all of it.
    bool prepareWithin(Texture* texture, int64_t budgetMicros) override;
    void pushClip(const Rect& worldRect) override;
    void popClip() override;

    // SDL_RenderGeometry calls since beginFrame() (for checking the batching).
    int geometryCallsThisFrame() const { return m_geometryCalls; }
    SDL_Renderer* sdlRenderer() const { return m_renderer; }

    void forgetTexture(Texture* texture) override;

private:
    SDL_Texture* gpuTexture(Texture* texture);
    // Uploads rows of a partly uploaded texture until `deadline` (steady-clock microseconds;
    // 0: all of them); true once all rows are up, and the pixels are then dropped.
    bool uploadRows(Texture* texture, int64_t deadline);
    // The GPU copy for a band-by-band upload; false (and marked failed) when it cannot be made.
    bool startPartialUpload(Texture* texture);
    static bool isUpright(const SDL_Vertex (&quad)[4]);
    void useBlending();
    void applyClip();

    SDL_Renderer* m_renderer;
    int m_width;
    int m_height;
    float m_scale = 1.f;
    bool m_keepsPixels = false;

    Texture* m_batchTexture = nullptr;
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
    int m_geometryCalls = 0;

    std::vector<SDL_Rect> m_clips;  // pixel rects, already intersected; may be empty (w or h 0)
    std::unordered_map<Texture*, SDL_Texture*> m_copies;
    std::unordered_map<Texture*, int> m_rowsUploaded;  // copies still being uploaded
};

}  // namespace engine
