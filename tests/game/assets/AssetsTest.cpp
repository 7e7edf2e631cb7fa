// Every asset the game's code and tables ask for exists in the built asset tree and decodes:
// images in the manifest at the size it states and at the sizes their layouts need,
// backgrounds that tile without a seam, packs whose sheets hold every frame they name, and
// sounds that SDL_mixer opens the way the game plays them. Every picture has a 2x twin and the
// full-screen ones and the battle bands 16:9 and 19.5:9 ones, listed in their folders' indexes.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <tinyxml.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "actions/AnimationPackLoader.h"
#include "base/AutoreleasePool.h"
#include "battle/GameFightLayer.h"
#include "data/XmlManager.h"
#include "media/AnimationCache.h"
#include "media/TextureCache.h"
#include "store/FileUtils.h"

namespace {

// Checks a built asset tree from three sides: path lists written out here, the game's own
// configuration tables, and the manifest and index files stored beside the pictures. Free helpers
// turn each source into a map or a path list; the tests walk these, load the pictures with
// SDL_image and compare. The fixture points the engine's FileUtils at the tree before a test and
// restores the old root afterwards, while the helpers open files directly under kRoot. readPack
// judges an animation pack by its raw XML, and the loader test then holds the engine's result
// against that reading.
const std::string kRoot = FLAK_ASSETS_OUT;

// Works like printf but returns a string. The result is cut at 255 characters, since vsnprintf
// keeps the last byte of the buffer for the terminator, so the patterns must stay short, as asset
// paths do.
std::string format(const char* pattern, ...) {
    char buffer[256];
    va_list args;
    va_start(args, pattern);
    std::vsnprintf(buffer, sizeof buffer, pattern, args);
    va_end(args);
    return buffer;
}

// Lets a unique_ptr own an SDL_Surface, so a surface is freed on every way out of a test,
// including the early return of a failed ASSERT.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Takes a path relative to kRoot, without a leading slash. The pointer is empty when the file is
// absent or does not decode, and IMG_GetError() then holds the reason; callers test the pointer
// before they use it.
Surface loadImage(const std::string& relative) {
    return Surface(IMG_Load((kRoot + "/" + relative).c_str()));
}

// One manifest line without its path. The size stays 0 by 0 when the line's third column is not of
// the form WxH.
struct ManifestEntry {
    std::string kind;
    int w = 0, h = 0;
};

// Splits each line at tabs into path, kind and size, so "ui/a.png", "image", "128x64" becomes an
// entry of 128 by 64 under "ui/a.png". Blank lines and lines that begin with # are skipped, and a
// path listed twice keeps its last line. A file that cannot be opened gives an empty map rather
// than an error.
std::map<std::string, ManifestEntry> readManifest() {
    std::map<std::string, ManifestEntry> entries;
    std::ifstream in(kRoot + "/manifest.txt");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string path, kind, size;
        std::getline(fields, path, '\t');
        std::getline(fields, kind, '\t');
        std::getline(fields, size, '\t');
        ManifestEntry e;
        e.kind = kind;
        // A size column that does not match writes nothing, so the zeros set by the initialisers
        // remain.
        std::sscanf(size.c_str(), "%dx%d", &e.w, &e.h);
        entries[path] = e;
    }
    return entries;
}

// Every picture path that the game's code builds, formatted variants included.
std::vector<std::string> codeImagePaths() {
    std::vector<std::string> paths = {
        "ui/start_background.png",
        "ui/playgame.png",
        "ui/background.png",
        "ui/warning.png",
        "ui/boss_loading.png",
        "ui/boss_loading_bg.png",
        "effect/shouji.png",
        "ui/left-top.png",
        "ui/icon-gold.png",
        "ui/icon-hp.png",
        "ui/red.png",
        "ui/icon_bg.png",
        "ui/icon_pause.png",
        "ui/icon_bomb.png",
        "ui/icon_bg_num.png",
        "ui/jindu.png",
        "ui/arrow.png",
        "ui/lianji_bg.png",
        "ui/lianji_num.png",
        "ui/baozhou.png",
        "ui/whileline.png",
        "ui/close.png",
        "ui/txt_win.png",
        "ui/txt_dell.png",
        "ui/new_button_ok.png",
        "ui/pause_box.png",
        "ui/txt_pause.png",
        "ui/button_05.png",
        "ui/button_02.png",
        "ui/girl.png",
        "ui/pro_box.png",
        "ui/new_titlebg.png",
        "ui/new_card.png",
        "ui/new_card2.png",
        "ui/new_yindao_button.png",
        "ui/new_yindao01.png",
        "ui/new_yindao02.png",
        "ui/new_yindao03.png",
        "enemy/boss01.png",
        "enemy/boss02.png",
        "enemy/boss03.png",
        "bullet/boss01_bullet.png",
        "bullet/bomb_bullet.png",
        "item/prop_dun03.png",
        "item/prop_bomb.png",
        "item/prop_baozhou.png",
        "ui/yuan.png",
        "ui/tishi_bg.png",
        "ui/button_tishi01.png",
        "ui/button_tishi02.png",
        "ui/new_navbg.png",
        "ui/tips.png",
        "ui/default-info-bg.png",
        "ui/new_index_chuzhan.png",
        "ui/new_index_chuzhan2.png",
        "ui/index-menu-bg.png",
        "ui/index-menu-ck01.png",
        "ui/index-menu-ck02.png",
        "ui/index-menu-zd01.png",
        "ui/index-menu-zd02.png",
        "ui/index-menu-sz01.png",
        "ui/index-menu-sz02.png",
        "ui/index-menu-back01.png",
        "ui/index-menu-back02.png",
        "ui/prop_no.png",
        "ui/new_tankebg.png",
        "ui/win-box-guanka.png",
        "ui/title-bg.png",
        "ui/title-bg2.png",
        "ui/icon_star.png",
        "ui/guanka-box.png",
        "ui/guanka-box2.png",
        "ui/guanka-num.png",
        "ui/guanka-clock02.png",
        "ui/new_boxbg.png",
        "ui/new_changku_box4.png",
        "ui/new_changku_box3.png",
        "ui/qianghua_arrow.png",
        "ui/new_button_shengji.png",
        "ui/new_button_buy.png",
        "ui/new_cangku_box1.png",
        "ui/new_cangku_box2.png",
        "ui/new_cangku_box3.png",
        "ui/music.png",
        "ui/music_bg.png",
        "ui/logo-l.png",
    };
    for (const char* n : {"09", "03", "01", "02", "08", "04", "06", "05"}) {
        paths.push_back(format("bullet/plain_bullet_%s.png", n));
    }
    // The two-digit padding matters: the names run from plain01 to plain12, not plain1.
    for (int kind = 1; kind <= 12; ++kind) paths.push_back(format("enemy/plain%02d.png", kind));
    for (int kind = 1; kind <= 4; ++kind) paths.push_back(format("enemy/super%02d.png", kind));
    for (int title = 1; title <= 8; ++title) paths.push_back(format("ui/new_title_txt%02d.png", title));
    for (int level = 1; level <= 3; ++level) {
        paths.push_back(format("bullet/daodan%02d.png", level));
        paths.push_back(format("item/prop_daodan%02d.png", level));
        paths.push_back(format("item/prop_jia%02d.png", level));
        // The tank number is unpadded and the level padded, as in bullet/tank_bullet2_03.png;
        // three tanks at three levels give nine paths.
        for (int tank = 1; tank <= 3; ++tank)
            paths.push_back(format("bullet/tank_bullet%d_%02d.png", tank, level));
    }
    return paths;
}

// Every picture path that the shipped tables make the game build.
std::vector<std::string> tableImagePaths() {
    std::vector<std::string> paths;
    // Adds the three level pictures of one prefix and, on request, the firing picture of each
    // level. The prefix "tank/a" with fire gives tank/a01.png, tank/a_fire01.png and so on up to
    // level 3, six paths in all.
    auto addLevels = [&](const std::string& prefix, bool withFire) {
        for (int level = 1; level <= 3; ++level) {
            paths.push_back(format("%s%02d.png", prefix.c_str(), level));
            if (withFire) paths.push_back(format("%s_fire%02d.png", prefix.c_str(), level));
        }
    };
    for (const TankInfo& tank : XmlManager::getTankInfo(true)) addLevels("tank/" + tank.image, true);
    for (const ItemInfo& item : XmlManager::getItemInfo(true)) {
        // Items with an id below 1 have a single picture and no levels, so the name takes no
        // number.
        if (item.id < 1) {
            paths.push_back(item.image + ".png");
        } else {
            // Only ids 1 to 3 have firing pictures; higher ids get the three level pictures alone.
            // Equipment below follows the same limit.
            addLevels(item.image, item.id <= 3);
        }
    }
    for (const EquipInfo& equip : XmlManager::getEquipInfo(true)) addLevels(equip.image, equip.id <= 3);
    for (const CopyInfo& copy : XmlManager::getCopyInfo(true)) {
        paths.push_back("ui/" + copy.image);
        // Each copy names its own level file under config/, and each level in it picks a
        // background set of three bands. Levels that share a set list its bands again, which just
        // repeats the check.
        for (const CopterInfo& level :
             XmlManager::getCopterInfo("config/", (copy.copter + ".xml").c_str(), true)) {
            for (int band = 1; band <= 3; ++band) {
                paths.push_back(format("scene/pk_background_%02d_%02d.png", level.scene, band));
            }
        }
    }
    // The first-play level is built in code with background set 1.
    for (int band = 1; band <= 3; ++band) paths.push_back(format("scene/pk_background_01_%02d.png", band));
    return paths;
}

// A property-list dict as key -> value element.
std::map<std::string, const TiXmlElement*> plistDict(const TiXmlElement* dict) {
    // Pairs each key with the element that follows it. Only direct children are looked at, so the
    // keys of a nested dict do not leak into the outer map. A null dict gives an empty map, a key
    // without text or without a following element is dropped, and a repeated key keeps its last
    // value. The values point into the parsed document, which must outlive the map.
    std::map<std::string, const TiXmlElement*> out;
    for (const TiXmlElement* key = dict ? dict->FirstChildElement("key") : nullptr; key;
         key = key->NextSiblingElement("key")) {
        const TiXmlElement* value = key->NextSiblingElement();
        if (key->GetText() && value) out[key->GetText()] = value;
    }
    return out;
}

// Turns a missing or empty element into "", so the result can go straight into sscanf, atof or a
// std::string, none of which accepts null.
const char* text(const TiXmlElement* e) {
    return e && e->GetText() ? e->GetText() : "";
}

// The part of a sheet the tests compare: its texture's file name, relative to the sheet's own
// folder, the size it claims for that texture, and each frame's rectangle in texture pixels.
struct Sheet {
    std::string texture;
    int w = 0, h = 0;
    std::map<std::string, SDL_Rect> frames;
};

// Reads a sheet the way the engine's loader does; fails the test on anything malformed.
void readSheet(const std::string& relative, Sheet& sheet) {
    // The result goes out through a reference because gtest's ASSERT macros need a function that
    // returns void. A failed ASSERT leaves this function only: the test is marked failed, but the
    // caller carries on with whatever was filled in so far, possibly an empty texture name and no
    // frames.
    TiXmlDocument doc;
    ASSERT_TRUE(doc.LoadFile((kRoot + "/" + relative).c_str(), TIXML_ENCODING_UTF8)) << relative;
    const TiXmlElement* plist = doc.FirstChildElement("plist");
    ASSERT_TRUE(plist) << relative;
    std::map<std::string, const TiXmlElement*> top = plistDict(plist->FirstChildElement("dict"));
    ASSERT_TRUE(top.count("frames") && top.count("metadata")) << relative;
    // Indexing these maps with an absent key adds a null value, which text() reads as "", so a
    // missing field fails its comparison instead of crashing.
    std::map<std::string, const TiXmlElement*> meta = plistDict(top["metadata"]);
    // The format number decides how the fields are written; the brace patterns parsed below belong
    // to format 2.
    EXPECT_STREQ(text(meta["format"]), "2") << relative;
    sheet.texture = text(meta["textureFileName"]);
    ASSERT_EQ(std::sscanf(text(meta["size"]), "{%d,%d}", &sheet.w, &sheet.h), 2) << relative;
    for (const auto& [name, value] : plistDict(top["frames"])) {
        std::map<std::string, const TiXmlElement*> f = plistDict(value);
        SDL_Rect r{};
        // A frame is written as nested pairs, so {{2,4},{30,40}} is a rectangle 30 wide and 40
        // high at (2, 4). All four numbers must be read for the frame to count.
        ASSERT_EQ(std::sscanf(text(f["frame"]), "{{%d,%d},{%d,%d}}", &r.x, &r.y, &r.w, &r.h), 4) << name;
        // A plist boolean is the element's name, <false/>, not its text. A rotated frame would
        // need its width and height swapped, and the rectangle is used here as it stands, so true
        // or a missing field fails.
        EXPECT_TRUE(f["rotated"] && f["rotated"]->ValueStr() == "false") << name;
        sheet.frames[name] = r;
    }
}

// Pack -> the animation names the game asks for from it.
const std::map<std::string, std::vector<std::string>> kPacks = {
    {"effect/Loading.xml", {"Loading"}},
    {"effect/exp01.xml", {"exp01"}},
    {"effect/exp02.xml", {}},
    {"effect/exp03.xml", {"exp03"}},
    {"effect/exp04.xml", {}},
    {"effect/exp07.xml", {}},
    {"effect/bomb.xml", {"bomb"}},
    {"effect/money.xml", {"money"}},
    {"enemy/suicide_plain.xml", {"suicide_plain"}},
    {"bullet/light/light.xml", {"light"}},
    {"bullet/light/light_02.xml", {}},
    {"enemy/boss01_bullet_light.xml", {"boss01_bullet_light"}},
    {"enemy/boss02_bullet_light.xml", {}},
    {"enemy/boss03_light.xml", {"boss03_light"}},
    {"effect/blue_baozhou.xml", {"blue_baozhou"}},
    {"effect/flash_tx.xml", {"flash_tx"}},
    {"effect/shield01.xml", {"shield01"}},
};

// An animation as its pack's XML states it, before any engine code has touched it. A missing delay
// reads as 0, which readPack rejects.
struct PackAnimation {
    std::string name;
    std::vector<std::string> frames;
    double delay = 0;
};

// Shared set-up for the tests. SDL_image is started once for the whole suite, while the asset root
// is switched and restored around each test, so tests that run later in the same process see the
// root they expect.
class AssetsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { IMG_Init(IMG_INIT_PNG); }
    static void TearDownTestSuite() { IMG_Quit(); }
    void SetUp() override { engine::FileUtils::instance().setAssetRoot(kRoot); }
    void TearDown() override { engine::FileUtils::instance().setAssetRoot(m_previousRoot); }

    // Loads one pack, its sheets and their textures; returns its animations.
    std::vector<PackAnimation> readPack(const std::string& pack, std::set<std::string>& allFrames) {
        // Since a value is returned, ASSERT cannot be used here: a pack that does not parse is
        // reported with ADD_FAILURE and gives an empty list. Problems in a single sheet, frame or
        // animation are reported one by one and the reading goes on.
        std::vector<PackAnimation> animations;
        TiXmlDocument doc;
        if (!doc.LoadFile((kRoot + "/" + pack).c_str(), TIXML_ENCODING_UTF8)) {
            ADD_FAILURE() << pack << " does not parse";
            return animations;
        }
        const TiXmlElement* root = doc.RootElement();
        // Sheets are named relative to their pack, so for bullet/light/light.xml they are looked
        // up in bullet/light.
        const std::string dir = std::filesystem::path(pack).parent_path().string();
        std::set<std::string> packFrames;
        for (const TiXmlElement* p = root->FirstChildElement("plist"); p;
             p = p->NextSiblingElement("plist")) {
            const std::string sheetPath = dir + "/" + text(p);
            Sheet sheet;
            readSheet(sheetPath, sheet);
            Surface texture = loadImage(dir + "/" + sheet.texture);
            if (!texture) {
                ADD_FAILURE() << sheetPath << ": texture " << sheet.texture << " does not load";
                // The skipped sheet's frames do not reach packFrames, so animations that use them
                // are reported too.
                continue;
            }
            EXPECT_EQ(texture->w, sheet.w) << sheetPath;
            EXPECT_EQ(texture->h, sheet.h) << sheetPath;
            for (const auto& [name, r] : sheet.frames) {
                // The far edges may touch the texture's border but not cross it: in a texture 128
                // wide, a frame at x 96 may be 32 wide, not 33. Empty frames fail as well.
                EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x + r.w <= texture->w &&
                            r.y + r.h <= texture->h)
                    << sheetPath << ": frame " << name << " lies outside its texture";
                // The frame cache is global: a name in two packs would replace the other's frame.
                EXPECT_TRUE(allFrames.insert(name).second) << "frame " << name << " appears twice";
                // Holds this pack's frames alone, unlike allFrames, which the caller carries from
                // pack to pack. An animation that borrows a frame from another pack therefore
                // fails below.
                packFrames.insert(name);
            }
        }
        for (const TiXmlElement* a = root->FirstChildElement("animation"); a;
             a = a->NextSiblingElement("animation")) {
            PackAnimation anim;
            anim.name = text(a->FirstChildElement("name"));
            // atof gives 0 for text that is not a number, so a bad delay is caught by the same
            // check as a missing one.
            anim.delay = std::atof(text(a->FirstChildElement("delay")));
            for (const TiXmlElement* f = a->FirstChildElement("spriteFrame"); f;
                 f = f->NextSiblingElement("spriteFrame")) {
                anim.frames.push_back(text(f));
                EXPECT_TRUE(packFrames.count(text(f)))
                    << pack << ": " << anim.name << " names missing frame " << text(f);
            }
            EXPECT_GT(anim.delay, 0.0) << pack << ": " << anim.name;
            EXPECT_FALSE(anim.frames.empty()) << pack << ": " << anim.name;
            animations.push_back(anim);
        }
        return animations;
    }

    // Read when the fixture is constructed, which gtest does anew for each test and before SetUp,
    // so it holds the root from before the switch.
    std::string m_previousRoot = engine::FileUtils::instance().assetRoot();
};

TEST_F(AssetsTest, EveryManifestImageDecodesAtItsStatedSize) {
    std::map<std::string, ManifestEntry> manifest = readManifest();
    ASSERT_FALSE(manifest.empty()) << "no manifest in " << kRoot;
    for (const auto& [path, entry] : manifest) {
        // Kinds other than image and sheet have no picture size to compare, so for them it is
        // enough that the file exists.
        if (entry.kind != "image" && entry.kind != "sheet") {
            EXPECT_TRUE(std::filesystem::is_regular_file(kRoot + "/" + path)) << path;
            continue;
        }
        Surface s = loadImage(path);
        ASSERT_TRUE(s) << path << ": " << IMG_GetError();
        EXPECT_EQ(s->w, entry.w) << path;
        EXPECT_EQ(s->h, entry.h) << path;
    }
}

TEST_F(AssetsTest, EveryImageTheCodeAndTheTablesNameIsInTheManifest) {
    std::map<std::string, ManifestEntry> manifest = readManifest();
    std::vector<std::string> fromTables = tableImagePaths();
    ASSERT_FALSE(fromTables.empty()) << "the shipped tables could not be read";
    for (const std::vector<std::string>& paths : {codeImagePaths(), fromTables}) {
        for (const std::string& path : paths) {
            // The manifest entry and the file are checked apart, so the output shows whether a
            // path was left out of the manifest, fails to load, or both.
            EXPECT_EQ(manifest.count(path), 1u) << path << " is not drawn";
            EXPECT_TRUE(loadImage(path)) << path;
        }
    }
}

TEST_F(AssetsTest, PicturesHaveTheSizesTheirLayoutsNeed) {
    // A picture that does not load counts as 0 by 0, which the exact sizes and the lower limits
    // below reject.
    auto size = [](const char* path) {
        Surface s = loadImage(path);
        return s ? SDL_Point{s->w, s->h} : SDL_Point{0, 0};
    };
    // Fixed sizes the code sets or cuts from these pictures.
    EXPECT_EQ(size("ui/new_navbg.png").x, 938);
    EXPECT_EQ(size("ui/new_navbg.png").y, 465);
    EXPECT_TRUE(size("ui/red.png").x >= 108 && size("ui/red.png").y >= 20);
    // Ten cells of 32 by 58 side by side, hence at least 320 wide; the next sheet holds ten cells
    // of 69 by 76, at least 690.
    EXPECT_TRUE(size("ui/lianji_num.png").x >= 10 * 32 && size("ui/lianji_num.png").y >= 58);
    EXPECT_TRUE(size("ui/guanka-num.png").x >= 10 * 69 && size("ui/guanka-num.png").y >= 76);
    // The progress marker travels 60 ticks x 4.25 points from the bar's left edge.
    EXPECT_GE(size("ui/jindu.png").x, 255);

    // Boxes that sit in cells or panels of a fixed size.
    const SDL_Point levelBox = size("ui/guanka-box.png");
    // The test for more than 0 keeps a picture that did not load from passing the two upper
    // limits.
    EXPECT_TRUE(levelBox.x > 0 && levelBox.x <= 170 && levelBox.y <= 159);
    EXPECT_TRUE(size("ui/win-box-guanka.png").x <= 261 && size("ui/win-box-guanka.png").y <= 440);
    EXPECT_TRUE(size("ui/new_boxbg.png").x <= 377 && size("ui/new_boxbg.png").y <= 377);
    EXPECT_TRUE(size("ui/new_tankebg.png").x <= 358 && size("ui/new_tankebg.png").y <= 290);

    // The result box: girl at (10, 15) left of the title at (300, 245), a 517-wide text area
    // after x 300, five cards at 155 + 140 i, and the victory title inside the top edge.
    const SDL_Point box = size("ui/pro_box.png");
    const SDL_Point girl = size("ui/girl.png");
    // Leaves the girl at most 290 wide before she would run under the title.
    EXPECT_LE(10 + girl.x, 300);
    EXPECT_LE(15 + girl.y, box.y);
    EXPECT_GE(box.x, 300 + 517);
    EXPECT_LE(245 + size("ui/txt_win.png").y, box.y);
    // Cards are placed by their centres. The last one's is at 155 + 560 = 715, so half a card
    // beyond that must still lie inside the box: a card 200 wide needs a box at least 815 wide.
    EXPECT_LE(155 + 140 * 4 + size("ui/new_card.png").x / 2, box.x);

    // The tip box: two buttons side by side 20 apart around the centre, under the text.
    const SDL_Point tip = size("ui/tishi_bg.png");
    // Half of the 20 gap falls on each side of the centre. In a box 500 wide each button may thus
    // be up to 240 wide.
    EXPECT_LE(size("ui/button_tishi01.png").x, tip.x / 2 - 10);
    EXPECT_LE(size("ui/button_tishi02.png").x, tip.x / 2 - 10);
    EXPECT_LE(30 + size("ui/button_tishi01.png").y, 125);

    // The boss HP bar starts at the middle of a 960-wide screen and must end before the pause
    // slot in the top right corner; its fill sits inside it at (9, 9).
    const SDL_Point bossBar = size("ui/boss_loading.png");
    // The slot begins one icon width plus 10 left of the screen's edge. With an icon 70 wide the
    // bar must end by 880, so it may be at most 400 long.
    EXPECT_LE(480 + bossBar.x, 960 - 10 - size("ui/icon_bg.png").x);
    EXPECT_LE(9 + size("ui/boss_loading_bg.png").x, bossBar.x);
    EXPECT_LE(9 + size("ui/boss_loading_bg.png").y, bossBar.y);

    // The main menu's three buttons at x 178, 333 and 483 on its bar do not overlap.
    EXPECT_LE(178 + size("ui/index-menu-ck01.png").x, 333);
    EXPECT_LE(333 + size("ui/index-menu-zd01.png").x, 483);
    EXPECT_LE(483 + size("ui/index-menu-sz01.png").x, size("ui/index-menu-bg.png").x);
}

TEST_F(AssetsTest, BackgroundBandsTileWithoutASeam) {
    // Each band is laid twice with the copy 2 points left of the first's right edge, so the
    // first two points' columns must repeat those at width - 2; the pair must also cover a
    // wide 2:1 phone (1280 points) at any scroll. The wide bands' period is longer than a 21:9
    // phone is wide (1493 points), so no landmark of theirs is ever on screen twice.
    struct Variant {
        const char* folder;
        // Pixels per point. The limits are in points, so pixel widths are divided by it before
        // they are compared.
        int scale;
        // Smallest allowed distance in points between two repeats; 0 leaves the ordinary bands
        // with just the coverage check.
        int minPeriod;
    } variants[] = {{"", 1, 0},         {"2x/", 2, 0},        {"16x9/", 1, 1493}, {"2x/16x9/", 2, 1493},
                    {"wide/", 1, 1493}, {"2x/wide/", 2, 1493}};
    for (const Variant& v : variants) {
        for (int set = 1; set <= 3; ++set) {
            for (int band = 1; band <= 3; ++band) {
                const std::string path = v.folder + format("scene/pk_background_%02d_%02d.png", set, band);
                Surface loaded = loadImage(path);
                ASSERT_TRUE(loaded) << path;
                // RGBA32 puts the bytes in R, G, B, A order on every platform, so the loops below
                // can index channels directly whatever format the file was stored in.
                Surface s(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
                ASSERT_TRUE(s) << path;
                const int overlap = 2 * v.scale;
                // Each copy advances the pattern by the width less the overlap, and two such steps
                // must reach 1280 points. At 1x a band 642 wide just passes, (1284 - 4) / 1 =
                // 1280; at 2x the overlap is 4 pixels and the width must be 1284.
                EXPECT_GE((2 * s->w - 2 * overlap) / v.scale, 1280) << path;
                EXPECT_GE((s->w - overlap) / v.scale, v.minPeriod) << path << " repeats within a wide screen";
                const auto* pixels = static_cast<const uint8_t*>(s->pixels);
                int worst = 0;
                for (int y = 0; y < s->h; ++y) {
                    for (int x = 0; x < overlap; ++x) {
                        // Rows are stepped by pitch, not by width times 4, because SDL may pad
                        // them.
                        const uint8_t* a = pixels + y * s->pitch + x * 4;
                        // The column that the second copy's column x lands on: in a 1x band 642
                        // wide, columns 0 and 1 are held against 640 and 641.
                        const uint8_t* b = pixels + y * s->pitch + (x + s->w - overlap) * 4;
                        // Keeps the single largest difference of any channel, alpha included, over
                        // the whole height, so one bad row is enough to fail the band; an average
                        // would hide it.
                        for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(a[c] - b[c]));
                    }
                }
                EXPECT_LE(worst, 24) << path << " shows a seam where its copies meet";
            }
        }
    }
}

// A variant folder's index: logical path -> size in points ((0, 0) for "-").
std::map<std::string, SDL_Point> readVariantIndex(const std::string& folder) {
    // Reads the lines as path, tab, size. The size is what the picture measures in layout points,
    // not its pixels. A missing index gives an empty map, and a path listed twice keeps its last
    // size.
    std::map<std::string, SDL_Point> index;
    std::ifstream in(kRoot + "/" + folder + "variants.txt");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        const size_t tab = line.find('\t');
        SDL_Point points{0, 0};
        if (tab != std::string::npos) std::sscanf(line.c_str() + tab + 1, "%dx%d", &points.x, &points.y);
        // On a line without a tab, the position is npos and substr takes the whole line as the
        // path, with a size of (0, 0).
        index[line.substr(0, tab)] = points;
    }
    return index;
}

TEST_F(AssetsTest, EveryPictureHasATwoXTwinAndTheFullScreenOnesAWideOne) {
    const std::map<std::string, SDL_Point> twoX = readVariantIndex("2x/");
    ASSERT_FALSE(twoX.empty()) << "no 2x index";
    for (const auto& [path, entry] : readManifest()) {
        // Entries that are variants themselves are passed over, or a 2x picture would be asked for
        // a 2x twin of its own. rfind with position 0 is a plain "starts with" test.
        if (path.rfind("2x/", 0) == 0 || path.rfind("wide/", 0) == 0 || path.rfind("16x9/", 0) == 0) continue;
        if (entry.kind != "image" && entry.kind != "sheet" && entry.kind != "plist") continue;
        ASSERT_EQ(twoX.count(path), 1u) << path << " has no 2x twin";
        // A plist must be listed in the 2x index but has no pixels to measure.
        if (entry.kind == "plist") continue;
        EXPECT_EQ(twoX.at(path).x, entry.w) << path << ": the 2x twin must show at the same size in points";
        EXPECT_EQ(twoX.at(path).y, entry.h) << path;
        Surface s = loadImage("2x/" + path);
        ASSERT_TRUE(s) << "2x/" << path;
        // The points stay the same and the pixels double: a 100 by 50 picture is indexed as 100x50
        // while its 2x file is 200 by 100.
        EXPECT_EQ(s->w, 2 * entry.w) << path;
        EXPECT_EQ(s->h, 2 * entry.h) << path;
    }
    // The pictures a layout stretches to the screen, drawn for 16:9 and 19.5:9. The common
    // background is stretched by its own size, so a wider one is simply wider; the start screen
    // stretches by screen / 960, so a wider one says it is 960 points across.
    struct Shape {
        const char* folder;
        double aspect;
        // Width in points at a height of 640, rounded up: 640 x 16 / 9 = 1137.8 gives 1138, and
        // 640 x 19.5 / 9 = 1386.7 gives 1387.
        int width;
    } shapes[] = {{"16x9/", 16.0 / 9, 1138}, {"wide/", 19.5 / 9, 1387}};
    for (const Shape& shape : shapes) {
        const std::map<std::string, SDL_Point> one = readVariantIndex(shape.folder);
        const std::map<std::string, SDL_Point> two = readVariantIndex(std::string("2x/") + shape.folder);
        struct Stretched {
            const char* path;
            SDL_Point points;
        } stretched[] = {{"ui/background.png", {shape.width, 640}}, {"ui/start_background.png", {960, 640}}};
        for (const Stretched& p : stretched) {
            // The 1x and 2x indexes must state the same points, since density must not change a
            // layout.
            for (const auto* index : {&one, &two}) {
                ASSERT_EQ(index->count(p.path), 1u) << shape.folder << p.path;
                EXPECT_EQ(index->at(p.path).x, p.points.x) << shape.folder << p.path;
                EXPECT_EQ(index->at(p.path).y, p.points.y) << shape.folder << p.path;
            }
            Surface at1 = loadImage(std::string(shape.folder) + p.path);
            Surface at2 = loadImage(std::string("2x/") + shape.folder + p.path);
            ASSERT_TRUE(at1 && at2) << shape.folder << p.path;
            // The shape is measured in pixels, because the start screen's index entry says 960x640
            // for both shapes and tells nothing about it. The tolerance allows for whole-pixel
            // widths: 1138 / 640 is 1.7781 against 1.7778.
            EXPECT_NEAR(double(at1->w) / at1->h, shape.aspect, 0.01) << shape.folder << p.path;
            EXPECT_EQ(at2->w, 2 * at1->w) << shape.folder << p.path;
            EXPECT_EQ(at2->h, 2 * at1->h) << shape.folder << p.path;
        }
    }
}

// Mean luminance and share of dark pixels of the opaque pixels in a rectangle.
struct Patch {
    double luminance = 0;
    // Counted pixels as a share of the whole rectangle; it is 1 when measure() is told to count
    // transparent ones too.
    double opaqueShare = 0;
    double darkShare = 0;
    double red = 0, blue = 0;
};
// Averages the pixels of one rectangle after converting a copy to RGBA32. The rectangle must be
// non-empty and lie inside the picture, as nothing is clipped. With opaqueOnly set, pixels with
// alpha 128 or less are left out of every figure except the area that opaqueShare is divided by.
Patch measure(SDL_Surface* raw, const SDL_Rect& r, bool opaqueOnly) {
    Surface s(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0));
    Patch p;
    int opaque = 0, dark = 0;
    for (int y = r.y; y < r.y + r.h; ++y) {
        for (int x = r.x; x < r.x + r.w; ++x) {
            const uint8_t* c = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            if (opaqueOnly && c[3] <= 128) continue;
            // The usual luma weights for red, green and blue. A gold of (255, 215, 0) comes to
            // about 202, far above the limit of 70 that counts as dark.
            const double l = 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2];
            ++opaque;
            p.luminance += l, p.red += c[0], p.blue += c[2];
            if (l < 70) ++dark;
        }
    }
    if (opaque > 0) p.luminance /= opaque, p.red /= opaque, p.blue /= opaque;
    p.opaqueShare = double(opaque) / (r.w * r.h);
    // With nothing counted the dark share is 1, so an empty frame fails an upper limit instead of
    // passing it.
    p.darkShare = opaque ? double(dark) / opaque : 1.0;
    return p;
}

TEST_F(AssetsTest, TheCardRewardCardsSitOnACleanPanel) {
    // The five cards stand at x = 155 + 140 i, 20 above the box's middle; behind each the box
    // looks the same (no lighter well behind the first ones).
    for (const char* path : {"ui/pro_box.png", "2x/ui/pro_box.png"}) {
        const int scale = std::string(path).rfind("2x/", 0) == 0 ? 2 : 1;
        Surface box = loadImage(path);
        // The 1x card is used for both boxes: its pixels equal points, and the rectangle below is
        // scaled up afterwards.
        Surface card = loadImage("ui/new_card.png");
        ASSERT_TRUE(box && card) << path;
        double lightest = 0, darkest = 255;
        for (int i = 0; i < 5; ++i) {
            const int h = box->h / scale;
            // Worked out in points, then scaled. With a card 120 by 160 and a box 400 high, the
            // first rectangle starts at (95, 100): 155 - 60 across and 200 - 20 - 80 down. At 2x
            // it starts at (190, 200).
            const SDL_Rect behind{(155 + 140 * i - card->w / 2) * scale, (h / 2 - 20 - card->h / 2) * scale,
                                  card->w * scale, card->h * scale};
            const double l = measure(box.get(), behind, false).luminance;
            lightest = std::max(lightest, l), darkest = std::min(darkest, l);
        }
        // Compares the brightest and darkest of the five averages, so the panel may have any
        // brightness as long as it is even to within 3 of 255.
        EXPECT_LE(lightest - darkest, 3.0) << path << ": the panel is lighter behind some cards";
    }
}

TEST_F(AssetsTest, ASpinningCoinIsGoldOnEveryFrameEdgeOnIncluded) {
    for (const char* sheetPath : {"effect/money.plist", "2x/effect/money.plist"}) {
        Sheet sheet;
        readSheet(sheetPath, sheet);
        ASSERT_FALSE(sheet.frames.empty()) << sheetPath;
        Surface image =
            loadImage(std::filesystem::path(sheetPath).parent_path().string() + "/" + sheet.texture);
        ASSERT_TRUE(image) << sheetPath;
        for (const auto& [name, r] : sheet.frames) {
            // The limits are shares and averages, not pixel counts, so the same ones serve the 1x
            // and 2x sheets.
            const Patch p = measure(image.get(), r, true);
            // In a 40 by 40 frame this asks for at least 240 opaque pixels, which the narrowest
            // turn of the coin must still reach.
            EXPECT_GE(p.opaqueShare, 0.15) << sheetPath << " " << name << " is a thin stick";
            EXPECT_LE(p.darkShare, 0.1) << sheetPath << " " << name << " is mostly dark outline";
            EXPECT_GE(p.red, 140) << sheetPath << " " << name;
            // Gold is taken as high red with low blue; a grey or white coin may pass on red but
            // fails here.
            EXPECT_LE(p.blue, 110) << sheetPath << " " << name << " is not gold";
        }
    }
}

TEST_F(AssetsTest, EveryPackParsesAndHoldsTheAnimationsTheGameUses) {
    // The packs the battle itself loads, so a pack added there is checked here too.
    const std::set<std::string> battlePacks(GameFightLayer::battlePacks().begin(),
                                            GameFightLayer::battlePacks().end());
    // allFrames is handed to every readPack call, which is how a frame name shared by two packs is
    // found. battleAnimations gathers names from those packs alone that the battle loads.
    std::set<std::string> allFrames, battleAnimations;
    for (const auto& [pack, wanted] : kPacks) {
        std::set<std::string> names;
        for (const PackAnimation& a : readPack(pack, allFrames)) {
            EXPECT_TRUE(names.insert(a.name).second) << pack << ": " << a.name << " twice";
            if (battlePacks.count(pack)) battleAnimations.insert(a.name);
        }
        // This also covers packs whose wanted list is empty: they need no particular name but must
        // hold at least one animation.
        EXPECT_FALSE(names.empty()) << pack;
        for (const std::string& name : wanted) EXPECT_TRUE(names.count(name)) << pack << " lacks " << name;
    }
    // Each enemy's explosion must be one of the animations loaded for the battle.
    std::vector<EnemyInfo> enemies = XmlManager::getEnemyInfo(true);
    ASSERT_FALSE(enemies.empty());
    for (const EnemyInfo& enemy : enemies) {
        // An animation that exists only in a pack outside the battle's list does not count.
        EXPECT_TRUE(battleAnimations.count(enemy.boombEffect))
            << "enemy " << enemy.type << "/" << enemy.id << " explodes as " << enemy.boombEffect;
    }
}

TEST_F(AssetsTest, TheEnginesPackLoaderResolvesEveryFrame) {
    engine::AnimationPackLoader& loader = engine::AnimationPackLoader::instance();
    std::set<std::string> seen;
    for (const auto& entry : kPacks) {
        const std::string& pack = entry.first;
        // The raw reading is the yardstick: it gives the names and frame counts that the engine's
        // cache must show after loadPack. Each pack is then freed before the next is loaded, so an
        // animation found in the cache comes from the pack under test.
        std::vector<PackAnimation> expected = readPack(pack, seen);
        ASSERT_TRUE(loader.loadPack(pack)) << pack;
        for (const PackAnimation& a : expected) {
            engine::Animation* loaded = engine::AnimationCache::instance().animationByName(a.name);
            ASSERT_TRUE(loaded) << pack << ": " << a.name;
            // The loader leaves out frames it cannot find, so a short list means a broken sheet.
            EXPECT_EQ(loaded->getFrames().size(), a.frames.size()) << pack << ": " << a.name;
            for (const auto& frame : loaded->getFrames()) EXPECT_TRUE(frame && frame->getTexture()) << a.name;
        }
        loader.freePack(pack);
        for (const PackAnimation& a : expected) {
            // Freeing a pack must take its animations out of the cache by name, or a later lookup
            // would still find them.
            EXPECT_FALSE(engine::AnimationCache::instance().animationByName(a.name))
                << a.name << " outlived its pack";
        }
    }
    // The caches are shared by the whole process, so they are emptied here to keep this test's
    // textures from reaching the next one.
    engine::TextureCache::instance().removeAllTextures();
    engine::AutoreleasePool::instance().drain();
}

TEST_F(AssetsTest, SoundsOpenAsTheGamePlaysThem) {
    // A tree built without sounds skips the test; once the folder exists, every file listed below
    // must open.
    if (!std::filesystem::is_directory(kRoot + "/sound")) GTEST_SKIP() << "no sounds generated";
    // Decoding needs an open device, not a sound card: use SDL's dummy output unless told otherwise.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    Mix_Init(MIX_INIT_MP3);
    // The device must be open before anything is loaded, because SDL_mixer converts effects to the
    // device's format as it loads them.
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    for (const char* music : {"sound/bg.mp3", "sound/zhandou.mp3"}) {
        // Music goes through the streaming loader and effects through the one that decodes a whole
        // file into memory, so each file is tried by the route it is played on.
        Mix_Music* m = Mix_LoadMUS((kRoot + "/" + music).c_str());
        EXPECT_TRUE(m) << music << ": " << Mix_GetError();
        if (m) Mix_FreeMusic(m);
    }
    for (const char* effect : {"sound/baozha0.wav", "sound/baozha1.mp3", "sound/boss.mp3",
                               "sound/bullethit.mp3", "sound/button9.mp3", "sound/gold.mp3",
                               "sound/intensify.mp3", "sound/light.mp3", "sound/pass.wav"}) {
        // Despite its name, Mix_LoadWAV also takes the MP3 effects, as it goes by the content.
        Mix_Chunk* c = Mix_LoadWAV((kRoot + "/" + effect).c_str());
        EXPECT_TRUE(c) << effect << ": " << Mix_GetError();
        if (c) Mix_FreeChunk(c);
    }
    // Everything loaded has been freed by now, which must come before the mixer closes; the audio
    // subsystem goes last because the mixer runs on it.
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace
