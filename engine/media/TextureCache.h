#pragma once
// Images by asset path, decoded once and shared. The cache retains what it holds; a path that
// failed is remembered so a missing image is reported once, not every frame. A path is read
// from the variant drawn for the screen (AssetVariants) and keyed and named by itself; a path
// queued for decoding ahead (PicturePreloader) is taken from there.
//
// When the variants chosen for the screen change (ScreenShape), followVariants() has every
// cached picture whose file changed decoded ahead again: a twin of the same size in points (the
// 2x picture of a 1x one, or back) is swapped into the very texture the sprites and frames on
// screen hold, a few frames later and without a frame waiting for it, and the old pixels and
// GPU copy are freed; a picture drawn for a shape (its size in points belongs to the shape) is
// dropped, for the re-layout that follows the change to build anew.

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
    // The same, but a twin on its way for a new variant choice is taken at once: for what names
    // pieces of the picture in the pixels of the variant read now (a sprite sheet's frames).
    Texture* addImageAsChosen(const std::string& path);
    Texture* textureForKey(const std::string& path) const;
    void removeTextureForKey(const std::string& path);
    void removeAllTextures();
    // Takes a texture decoded elsewhere (PicturePreloader) for this path and returns the one
    // kept: the cached texture itself when it had a picture of the same size in points (it takes
    // the new pixels, Texture::takePicture); null marks the path as failed.
    Texture* adoptTexture(const std::string& path, Texture* texture);
    // The variants chosen changed: see the top of this file.
    void followVariants();

private:
    std::map<std::string, RefPtr<Texture>> m_textures;
    std::set<std::string> m_failed;
};

}  // namespace engine
