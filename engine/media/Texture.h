#pragma once
// An image ready to draw. It keeps its pixels (an ARGB8888 surface) so the GPU copy can be made
// lazily by whichever renderer draws it and remade after a render-device reset.
//
// Units: pixelsWide/High are image pixels; getContentSize() is design points, pixels divided by
// the content scale per axis (1 for pictures drawn at design scale; 2 for the 2x variants; the
// design scale for text rasterised at the real pixel size; a wide variant of a picture that
// the layout stretches to the screen may have more pixels across than its points say).

#include <cstdint>
#include <string>
#include <vector>

#include "base/Geometry.h"
#include "base/Ref.h"

struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class SdlRenderer;

class Texture : public Ref {
public:
    // Decodes PNG/JPEG/... bytes. Null (with one message naming `name`) when they do not decode
    // or the image has more pixels than ImageHeader::kMaxPixels (a PNG before decoding).
    static Texture* createWithBytes(const std::vector<uint8_t>& bytes, const std::string& name);
    // Takes ownership of the surface (converted to ARGB8888). Null for a null surface.
    static Texture* createWithSurface(SDL_Surface* surface, float contentScale = 1.f);
    ~Texture() override;

    int pixelsWide() const { return m_width; }
    int pixelsHigh() const { return m_height; }
    float getContentScaleX() const { return m_contentScaleX; }
    float getContentScaleY() const { return m_contentScaleY; }
    Size getContentSize() const { return Size(m_width / m_contentScaleX, m_height / m_contentScaleY); }
    // Declares the picture's size in points (a variant drawn at another density or shape);
    // a size that is not positive is ignored.
    void setContentSize(const Size& points);
    SDL_Surface* surface() const { return m_surface; }
    const std::string& name() const { return m_name; }

private:
    friend class SdlRenderer;
    Texture() = default;

    SDL_Surface* m_surface = nullptr;
    int m_width = 0;
    int m_height = 0;
    float m_contentScaleX = 1.f;
    float m_contentScaleY = 1.f;
    std::string m_name;
    // GPU copy, owned by the renderer that made it (it forgets it on reset or destruction).
    SDL_Texture* m_gpu = nullptr;
    SdlRenderer* m_gpuOwner = nullptr;
    bool m_uploadFailed = false;  // reported once; not retried every frame
};

}  // namespace engine
