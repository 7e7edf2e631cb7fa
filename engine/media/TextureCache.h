#pragma once
// Images by asset path, decoded once and shared. The cache retains what it holds; a path that
// failed is remembered so a missing image is reported once, not every frame. A path is read
// from the variant drawn for the screen (AssetVariants) and keyed and named by itself; a path
// queued for decoding ahead (PicturePreloader) is taken from there.

#include <map>
#include <set>
#include <string>

#include "base/RefPtr.h"
#include "media/Texture.h"

namespace engine {

class TextureCache {
public:
    static TextureCache& instance();

    // The texture for this asset path, or null (reported once) when it is missing or broken.
    Texture* addImage(const std::string& path);
    Texture* textureForKey(const std::string& path) const;
    void removeTextureForKey(const std::string& path);
    void removeAllTextures();
    // Takes a texture decoded elsewhere (PicturePreloader) for this path; null marks the path
    // as failed.
    void adoptTexture(const std::string& path, Texture* texture);

private:
    std::map<std::string, RefPtr<Texture>> m_textures;
    std::set<std::string> m_failed;
};

}  // namespace engine
