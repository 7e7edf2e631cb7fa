#pragma once
// The asset tree's variants drawn for the screen, chosen once at start-up: a logical asset name
// ("ui/background.png") resolves to the file drawn for this screen's shape and pixel density,
// the way 2D engines search resolution directories. Callers keep the logical name everywhere
// (caches, dumps); only the bytes come from the variant.
//
// Variant folders under the asset root, each with an index `variants.txt` written by the art
// generator, one file a line: `path<TAB>WxH`, the picture's size in design points ("-" for a
// file that is not a picture, e.g. a sheet's property list). A picture's pixels over its points
// give its content scale, per axis.
//   16x9/     pictures drawn for a 16:9 screen, used when the window's aspect is above
//             kSixteenNineAspect (between 3:2 and 16:9) and up to kWideAspect;
//   wide/     pictures drawn for a screen of about 19.5:9, used above kWideAspect (between
//             16:9 and 19.5:9);
//   2x/       every picture at twice the resolution, used when the design is scaled up by more
//             than kDenseScale;
//   2x/16x9/, 2x/wide/  a shape at 2x.
// Each aspect threshold sits where the two shapes beside it are stretched equally.
// A name no chosen index lists resolves to itself (content scale 1). Shape is searched before
// density: a wide picture at 1x still places things right, a 2x one of the wrong shape does not.
// A malformed index line is reported with its line number and skipped.

#include <map>
#include <string>
#include <vector>

#include "base/Geometry.h"

namespace engine {

class AssetVariants {
public:
    static constexpr float kSixteenNineAspect = 1.63f;
    static constexpr float kWideAspect = 1.96f;
    static constexpr float kDenseScale = 1.3f;

    struct Resolved {
        std::string file;  // the path to read, relative to the asset root
        Size points;       // the picture's size in points; zero when the file's pixels say it
    };

    static AssetVariants& instance();

    // Folders, in search order, for a screen of this many pixels fitted to the design size.
    static std::vector<std::string> foldersForScreen(int pixelWidth, int pixelHeight, const Size& design);
    // Chooses the folders for the screen and reads their indexes through FileUtils. True when
    // the choice differs from the one before (what was loaded under it is stale).
    bool chooseForScreen(int pixelWidth, int pixelHeight, const Size& design);
    // The same with the folders named (chooseForScreen ends here); an empty list resolves every
    // name to itself.
    bool useFolders(const std::vector<std::string>& folders);
    const std::vector<std::string>& folders() const { return m_folders; }

    Resolved resolve(const std::string& logicalPath) const;
    // True for a file under a shape's folder (16x9/, wide/ or their 2x/ twins): its size in
    // points is the shape's, not the plain picture's.
    static bool isShapeFile(const std::string& file);

private:
    struct Entry {
        std::string file;
        Size points;
    };
    void readIndex(const std::string& folder);

    std::vector<std::string> m_folders;
    std::map<std::string, Entry> m_entries;  // logical path -> the first variant in search order
};

}  // namespace engine
