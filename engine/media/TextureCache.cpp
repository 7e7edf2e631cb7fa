#include "media/TextureCache.h"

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
    // The bytes come from the variant drawn for this screen; the cache and the texture keep the
    // logical name.
    const AssetVariants::Resolved variant = AssetVariants::instance().resolve(path);
    ++m_decoded;
    Texture* texture = Texture::createWithBytes(FileUtils::instance().readAll(variant.file), path);
    if (!texture) {
        m_failed.insert(path);
        return nullptr;
    }
    texture->setContentSize(variant.points);
    m_textures[path] = texture;
    return texture;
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
    m_textures.clear();
    m_failed.clear();
}

}  // namespace engine
