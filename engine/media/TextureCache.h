#pragma once
// Images by asset path, decoded once and shared. The cache retains what it holds; a path that
// failed is remembered so a missing image is reported once, not every frame. A path is read
// from the variant drawn for the screen (AssetVariants) and keyed and named by itself.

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
    // Pictures decoded by this cache so far (each is a file read and an image decode on the
    // calling thread); the frame-times log reports how many a frame took.
    uint64_t decodedCount() const { return m_decoded; }

private:
    std::map<std::string, RefPtr<Texture>> m_textures;
    std::set<std::string> m_failed;
    uint64_t m_decoded = 0;
};

}  // namespace engine
