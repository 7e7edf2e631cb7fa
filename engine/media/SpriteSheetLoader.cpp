/*
 * Turns a sprite sheet's property list into named frames over one shared texture. load() reads the
 * variant chosen for the screen and hands its text to loadFromText(), which parses the XML, finds
 * the image name in the metadata, gets the texture from the TextureCache, and only then walks the
 * frames, since each rectangle is checked against the image's real size. A fault in the sheet as a
 * whole gives an empty list, while a bad frame costs only itself.
 */
#include "media/SpriteSheetLoader.h"

#include <tinyxml.h>

#include <cmath>
#include <cstdlib>

#include "base/Log.h"
#include "base/XmlNesting.h"
#include "media/TextureCache.h"
#include "store/AssetVariants.h"
#include "store/FileUtils.h"

namespace engine {

namespace {

// In a plist dict, keys and values alternate as sibling elements.
const TiXmlElement* valueFor(const TiXmlElement* dict, const char* key) {
    // A null dict finds nothing, so lookups can be chained without checking each level. The result
    // is also null when the key is the last element.
    for (const TiXmlElement* e = dict ? dict->FirstChildElement() : nullptr; e; e = e->NextSiblingElement()) {
        if (e->ValueStr() == "key" && e->GetText() && std::string(e->GetText()) == key)
            return e->NextSiblingElement();
    }
    return nullptr;
}

std::string textOf(const TiXmlElement* e) {
    return (e && e->GetText()) ? e->GetText() : "";
}

// The first name wins when a dict holds both.
const TiXmlElement* firstOf(const TiXmlElement* dict, const char* a, const char* b) {
    const TiXmlElement* v = valueFor(dict, a);
    return v ? v : valueFor(dict, b);
}

}  // namespace

std::string assetFolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Braces, commas and blanks are all plain separators, so the nesting is not checked: "1 2 3 4"
// reads the same as "{{1,2},{3,4}}". On failure `out` may already hold the numbers read before the
// fault.
bool SpriteSheetLoader::parseNumbers(const std::string& text, float* out, int count) {
    int found = 0;
    const char* p = text.c_str();
    while (*p) {
        if (*p == '-' || *p == '+' || *p == '.' || (*p >= '0' && *p <= '9')) {
            char* end = nullptr;
            const double v = std::strtod(p, &end);
            // A lone sign or dot starts like a number, but strtod consumes nothing; without this
            // test the loop would never advance.
            if (end == p) return false;
            // The count is tested before the write, so a fifth number is refused rather than
            // stored past a four-element array. The finite test stops values such as 1e999, which
            // strtod returns as infinity.
            if (found == count || !std::isfinite(v)) return false;
            out[found++] = static_cast<float>(v);
            p = end;
        } else if (*p == '{' || *p == '}' || *p == ',' || *p == ' ' || *p == '\t' || *p == '\n' ||
                   *p == '\r') {
            ++p;
        } else {
            return false;
        }
    }
    return found == count;
}

std::vector<SpriteSheetLoader::NamedFrame> SpriteSheetLoader::load(const std::string& plistPath) {
    // A 2x sheet comes with its own property list, whose rectangles are in its image's pixels.
    std::vector<uint8_t> bytes;
    std::string why;
    if (!FileUtils::instance().read(AssetVariants::instance().resolve(plistPath).file, bytes, why,
                                    kMaxSheetBytes)) {
        Log::warn("sprite sheet \"%s\" could not be read: %s", plistPath.c_str(), why.c_str());
        return {};
    }
    // The path goes on as the caller gave it, not as resolved, so the image is looked up by its
    // own logical path beside the sheet.
    return loadFromText(std::string(bytes.begin(), bytes.end()), plistPath);
}

std::vector<SpriteSheetLoader::NamedFrame> SpriteSheetLoader::loadFromText(const std::string& text,
                                                                           const std::string& plistPath) {
    std::vector<NamedFrame> result;
    TiXmlDocument doc;
    std::string why;
    if (!XmlNesting::parse(doc, text, why)) {
        Log::warn("sprite sheet \"%s\" refused: %s", plistPath.c_str(), why.c_str());
        return result;
    }
    // A text that passes the nesting check can still be broken XML, which is reported here with
    // its row.
    if (doc.Error()) {
        Log::warn("sprite sheet \"%s\" does not parse: %s (line %d)", plistPath.c_str(), doc.ErrorDesc(),
                  doc.ErrorRow());
        return result;
    }
    const TiXmlElement* plist = doc.RootElement();
    const TiXmlElement* root = plist ? plist->FirstChildElement("dict") : nullptr;
    const TiXmlElement* frames = valueFor(root, "frames");
    const TiXmlElement* metadata = valueFor(root, "metadata");
    // A missing root or metadata dict ends up here as an empty name, so the one test below covers
    // them all.
    const std::string imageName = textOf(firstOf(metadata, "textureFileName", "realTextureFileName"));
    if (!frames || frames->ValueStr() != "dict" || imageName.empty()) {
        Log::warn("sprite sheet \"%s\" has no frames or no textureFileName", plistPath.c_str());
        return result;
    }
    // The frames below are in the pixels of the sheet's variant read now.
    Texture* texture = TextureCache::instance().addImageAsChosen(assetFolderOf(plistPath) + imageName);
    if (!texture) return result;
    const float imageW = static_cast<float>(texture->pixelsWide());
    const float imageH = static_cast<float>(texture->pixelsHigh());

    // Steps from key to key and takes the element after each as its value. An entry with an empty
    // name or a value that is not a dict is passed over without a message.
    for (const TiXmlElement* key = frames->FirstChildElement("key"); key;
         key = key->NextSiblingElement("key")) {
        const std::string name = textOf(key);
        const TiXmlElement* dict = key->NextSiblingElement();
        if (name.empty() || !dict || dict->ValueStr() != "dict") continue;

        // Offset and source size are optional: left at zero, the offset means centred, and the
        // size makes SpriteFrame::create() use the rectangle's own size.
        float r[4], off[2] = {0, 0}, src[2] = {0, 0};
        const bool rectOk = parseNumbers(textOf(firstOf(dict, "frame", "textureRect")), r, 4);
        const TiXmlElement* offsetEl = firstOf(dict, "offset", "spriteOffset");
        const TiXmlElement* sourceEl = firstOf(dict, "sourceSize", "spriteSourceSize");
        const TiXmlElement* rotatedEl = firstOf(dict, "rotated", "textureRotated");
        // A plist boolean is the element's name, <true/> or <false/>, not its text.
        const bool rotated = rotatedEl && rotatedEl->ValueStr() == "true";
        const bool offsetOk = !offsetEl || parseNumbers(textOf(offsetEl), off, 2);
        const bool sourceOk = !sourceEl || parseNumbers(textOf(sourceEl), src, 2);
        // A rotated frame occupies h x w pixels in the image.
        const float spanW = rotated ? r[3] : r[2];
        const float spanH = rotated ? r[2] : r[3];
        // Touching the edge is allowed, crossing it is not. In an image 512 wide,
        // {{400,0},{100,120}} fits unrotated (400 + 100 = 500) but not rotated (400 + 120 = 520).
        if (!rectOk || !offsetOk || !sourceOk || r[0] < 0 || r[1] < 0 || r[2] <= 0 || r[3] <= 0 ||
            r[0] + spanW > imageW || r[1] + spanH > imageH || src[0] < 0 || src[1] < 0) {
            Log::warn("sprite sheet \"%s\": frame \"%s\" is malformed or outside the image; skipped",
                      plistPath.c_str(), name.c_str());
            continue;
        }
        // Offsets and original sizes are image pixels too; frames are sized in points.
        const float sx = texture->getContentScaleX(), sy = texture->getContentScaleY();
        // The rectangle stays in pixels, as SpriteFrame expects. At scale 2 an offset of {8,-4}
        // becomes (4,-2) and a source size of {256,256} becomes 128 x 128 points.
        SpriteFrame* frame =
            SpriteFrame::create(texture, Rect(r[0], r[1], r[2], r[3]), rotated,
                                Vec2(off[0] / sx, off[1] / sy), Size(src[0] / sx, src[1] / sy));
        result.push_back(NamedFrame{name, frame});
    }
    return result;
}

}  // namespace engine
