#pragma once
// Reads a sprite sheet: an XML property list as sprite-sheet tools export it (format 2):
//
//   <?xml version="1.0" encoding="UTF-8"?>
//   <plist version="1.0"><dict>
//     <key>frames</key><dict>
//       <key>exp01_01.png</key><dict>
//         <key>frame</key><string>{{0,0},{128,128}}</string>      x, y, w, h in image pixels,
//                                                                  y down from the top-left
//         <key>offset</key><string>{0,0}</string>                  trimmed centre - original
//                                                                  centre, y up
//         <key>rotated</key><false/>                               true: stored 90 deg clockwise,
//                                                                  occupying h x w pixels
//         <key>sourceSize</key><string>{128,128}</string>          untrimmed size
//       </dict>
//       ...
//     </dict>
//     <key>metadata</key><dict>
//       <key>format</key><integer>2</integer>
//       <key>textureFileName</key><string>exp01.png</string>       relative to the sheet's folder
//       <key>size</key><string>{512,256}</string>
//     </dict>
//   </dict></plist>
//
// Every number is in pixels of the sheet's image; a sheet drawn at 2x (its image has content
// scale 2) still gives frames of the sizes in points its 1x twin gives. The property list and
// the image are both read from the variant drawn for the screen (AssetVariants).
//
// Format 3 names (textureRect, spriteOffset, spriteSourceSize, textureRotated) are read too. A
// frame whose rectangle is malformed or leaves the image is skipped with a message; a sheet that
// does not parse, nests deeper than XmlNesting allows, has no frames dictionary or whose image
// is missing gives no frames.

#include <string>
#include <vector>

#include "base/RefPtr.h"
#include "media/SpriteFrame.h"

namespace engine {

class SpriteSheetLoader {
public:
    struct NamedFrame {
        std::string name;
        RefPtr<SpriteFrame> frame;
    };

    // A sheet lists a few dozen frames; a larger file is refused unread.
    static constexpr size_t kMaxSheetBytes = size_t{4} << 20;

    // Reads the sheet through FileUtils; frames in file order.
    static std::vector<NamedFrame> load(const std::string& plistPath);
    // The same from bytes already read (`plistPath` names the folder of the image and messages).
    static std::vector<NamedFrame> loadFromText(const std::string& text, const std::string& plistPath);

    // "{{1,2},{3,4}}" -> the four numbers; false unless exactly `count` finite numbers are found.
    static bool parseNumbers(const std::string& text, float* out, int count);
};

// Folder part of an asset path ("effect/exp01.xml" -> "effect/"; "" for a bare name).
std::string assetFolderOf(const std::string& path);

}  // namespace engine
