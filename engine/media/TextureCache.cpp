#include "media/TextureCache.h"

#include <cstdio>

#include "base/Log.h"
#include "media/PicturePreloader.h"
#include "store/AssetVariants.h"
#include "store/FileUtils.h"

namespace engine {

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

Texture* TextureCache::addImage(const std::string& path) {
    auto found = m_textures.find(path);
    if (found != m_textures.end()) return found->second.get();
    if (m_failed.count(path)) return nullptr;
    bool queued = false;
    Texture* texture = PicturePreloader::instance().take(path, queued);
    if (!queued) {
        // The bytes come from the variant drawn for this screen; the cache and the texture keep
        // the logical name, and the texture reads its pixels back from the same file.
        const AssetVariants::Resolved variant = AssetVariants::instance().resolve(path);
        std::vector<uint8_t> bytes;
        std::string why;
        if (!FileUtils::instance().read(variant.file, bytes, why)) {
            // One line naming the image and the reason (a FIFO, too large, a link out of the root).
            Log::warn("image \"%s\" could not be read: %s", path.c_str(), why.c_str());
            m_failed.insert(path);
            return nullptr;
        }
        texture = Texture::createWithBytes(bytes, path);
        if (texture) {
            texture->setContentSize(variant.points);
            texture->setReloadFile(variant.file);
        }
    }
    adoptTexture(path, texture);
    return texture;
}

void TextureCache::adoptTexture(const std::string& path, Texture* texture) {
    if (!texture) {
        m_failed.insert(path);
        return;
    }
    m_textures[path] = texture;
}

Texture* TextureCache::textureForKey(const std::string& path) const {
    auto found = m_textures.find(path);
    return found == m_textures.end() ? nullptr : found->second.get();
}

void TextureCache::removeTextureForKey(const std::string& path) {
    m_textures.erase(path);
    m_failed.erase(path);
}

void TextureCache::removeAllTextures() {
    // Pictures queued under another variant choice are stale too.
    PicturePreloader::instance().reset();
    m_textures.clear();
    m_failed.clear();
}

}  // namespace engine
