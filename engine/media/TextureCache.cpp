#include "media/TextureCache.h"

#include <cmath>
#include <cstdio>
#include <vector>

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
    if (queued) PicturePreloader::instance().uploadSoon(texture);
    return texture;
}

Texture* TextureCache::addImageAsChosen(const std::string& path) {
    Texture* texture = addImage(path);
    if (!texture || texture->reloadFile().empty() ||
        texture->reloadFile() == AssetVariants::instance().resolve(path).file)
        return texture;
    bool queued = false;
    Texture* twin = PicturePreloader::instance().take(path, queued);
    if (!queued) return texture;
    Texture* kept = adoptTexture(path, twin);
    PicturePreloader::instance().uploadSoon(kept);
    return kept ? kept : texture;
}

Texture* TextureCache::adoptTexture(const std::string& path, Texture* texture) {
    if (!texture) {
        // A replacement that does not decode leaves the picture on screen as it was.
        if (!m_textures.count(path)) m_failed.insert(path);
        return nullptr;
    }
    auto found = m_textures.find(path);
    if (found != m_textures.end() && found->second.get() != texture) {
        Texture* kept = found->second.get();
        const Size before = kept->getContentSize(), after = texture->getContentSize();
        if (std::fabs(before.width - after.width) < 0.5f && std::fabs(before.height - after.height) < 0.5f) {
            kept->takePicture(*texture);
            return kept;
        }
    }
    m_textures[path] = texture;
    return texture;
}

void TextureCache::followVariants() {
    // What was queued was resolved under the old choice.
    PicturePreloader::instance().reset();
    // A picture missing under the old choice may be there under the new one.
    m_failed.clear();
    std::vector<std::string> twins, shapes;
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        Texture* texture = it->second.get();
        const AssetVariants::Resolved variant = AssetVariants::instance().resolve(it->first);
        // Text drawn at run time has no file; a picture whose file stays needs nothing.
        if (texture->reloadFile().empty() || variant.file == texture->reloadFile()) {
            ++it;
            continue;
        }
        // A shape's picture has the shape's proportions, whatever its size in points says; a
        // plain file's size in points is its pixels', the same as its 2x twin's.
        const Size before = texture->getContentSize();
        const bool twin =
            !AssetVariants::isShapeFile(texture->reloadFile()) && !AssetVariants::isShapeFile(variant.file) &&
            (variant.points.width <= 0 || (std::fabs(variant.points.width - before.width) < 0.5f &&
                                           std::fabs(variant.points.height - before.height) < 0.5f));
        if (twin) {
            twins.push_back(it->first);
            ++it;
        } else {
            shapes.push_back(it->first);
            it = m_textures.erase(it);
        }
    }
    PicturePreloader::instance().replace(twins);
    // Decoded ahead for the re-layout, which asks for them in the next frame.
    PicturePreloader::instance().preload(shapes);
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
