#pragma once
// An image ready to draw. It holds its pixels (an ARGB8888 surface) until a renderer has made
// its GPU copy; a picture read from a file then drops them, so it is held once, and reads them
// back from that file when a renderer needs them again (a render-device reset, another
// renderer). Pictures with no file behind them (rendered text) keep their pixels.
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

namespace engine {

class Renderer;

class Texture : public Ref {
public:
    // Decodes PNG/JPEG/... bytes. Null (with one message naming `name`) when they do not decode
    // or the image has more pixels than ImageHeader::kMaxPixels (a PNG before decoding).
    static Texture* createWithBytes(const std::vector<uint8_t>& bytes, const std::string& name);
    // Takes ownership of the surface (converted to ARGB8888). Null for a null surface.
    static Texture* createWithSurface(SDL_Surface* surface, float contentScale = 1.f);
    // Decodes bytes into a new ARGB8888 surface, or null with `error` set. Safe on any thread
    // and not counted: the decoding half of createWithBytes, for decoding ahead of time.
    static SDL_Surface* decodeSurface(const std::vector<uint8_t>& bytes, std::string& error);
    // Decodes made on the main thread so far (createWithBytes and pixels read back), plus the
    // times a frame waited for a picture being decoded ahead; the frame-times log reports them.
    static uint64_t decodeCount();
    static void countDecode();
    ~Texture() override;

    int pixelsWide() const { return m_width; }
    int pixelsHigh() const { return m_height; }
    float getContentScaleX() const { return m_contentScaleX; }
    float getContentScaleY() const { return m_contentScaleY; }
    Size getContentSize() const { return Size(m_width / m_contentScaleX, m_height / m_contentScaleY); }
    // Takes the picture of `other` (a variant of the same picture for another density, decoded
    // ahead) in place of its own: the same object, so every sprite and frame showing it shows
    // the new pixels from the next frame; its own pixels and GPU copy are freed. `other` is left
    // empty. Pieces of it are named in pixels: divide by the content scale the piece was named in
    // and multiply by the new one (Sprite and SpriteFrame do).
    void takePicture(Texture& other);
    // Declares the picture's size in points (a variant drawn at another density or shape);
    // a size that is not positive is ignored.
    void setContentSize(const Size& points);
    // Null while the pixels are dropped (see above).
    SDL_Surface* surface() const { return m_surface; }
    const std::string& name() const { return m_name; }
    // The asset file (through FileUtils) the pixels came from; with one, they are dropped once
    // a GPU copy exists and read back from it when needed.
    void setReloadFile(const std::string& file) { m_reloadFile = file; }
    const std::string& reloadFile() const { return m_reloadFile; }
    bool hasPixels() const { return m_surface != nullptr; }

    // --- for the renderer that makes this texture's GPU copy (the copy is the renderer's own) ---
    // Reads the pixels back from the reload file if they were dropped; false (said once) when
    // that fails.
    bool reloadPixels();
    // After a GPU copy is made: frees the pixels of a picture that can read them back.
    void dropPixels();
    // The renderer holding a GPU copy of this texture, or null. The texture tells it when it goes
    // (Renderer::forgetTexture), so no renderer keeps a copy of a texture that is gone.
    Renderer* copyHolder() const { return m_copyHolder; }
    void setCopyHolder(Renderer* holder) { m_copyHolder = holder; }
    // No GPU copy could be made from these pixels; renderers do not retry it every frame.
    bool uploadFailed() const { return m_uploadFailed; }
    void setUploadFailed() { m_uploadFailed = true; }

private:
    friend class PicturePreloader;
    Texture() = default;

    SDL_Surface* m_surface = nullptr;
    int m_width = 0;
    int m_height = 0;
    float m_contentScaleX = 1.f;
    float m_contentScaleY = 1.f;
    std::string m_name;
    std::string m_reloadFile;
    Renderer* m_copyHolder = nullptr;
    bool m_uploadFailed = false;  // reported once; not retried every frame
};

}  // namespace engine
