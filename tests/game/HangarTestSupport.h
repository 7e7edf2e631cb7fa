#pragma once
// Helpers for the hangar screen tests: a screen put on the stage the way the director shows
// it, finding nodes by kind, image, text or button id anywhere below a node, and tapping them.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "core/Scene.h"
#include "data/CEncrpyDecrpyMgr.h"
#include "data/ConfigFileName.h"
#include "scene/Label.h"
#include "scene/LabelAtlas.h"
#include "scene/Sprite.h"
#include "store/FileUtils.h"
#include "support/TempFolder.h"
#include "ui/UIButtonObject.h"

namespace hangartest {

inline void collect(engine::Node* node, const std::function<bool(engine::Node*)>& match,
                    std::vector<engine::Node*>& out) {
    if (!node) return;
    if (match(node)) out.push_back(node);
    for (engine::Node* child : node->getChildren()) collect(child, match, out);
}

template <typename T>
std::vector<T*> allOf(engine::Node* root) {
    std::vector<engine::Node*> found;
    collect(
        root, [](engine::Node* n) { return dynamic_cast<T*>(n) != nullptr; }, found);
    std::vector<T*> typed;
    for (engine::Node* n : found) typed.push_back(static_cast<T*>(n));
    return typed;
}

template <typename T>
T* firstOf(engine::Node* root) {
    std::vector<T*> found = allOf<T>(root);
    return found.empty() ? nullptr : found.front();
}

inline std::vector<engine::Sprite*> spritesShowing(engine::Node* root, const std::string& image) {
    std::vector<engine::Sprite*> out;
    for (engine::Sprite* sprite : allOf<engine::Sprite>(root))
        if (sprite->getImageName() == image && !dynamic_cast<engine::Label*>(sprite)) out.push_back(sprite);
    return out;
}

inline engine::Label* labelWithText(engine::Node* root, const std::string& text) {
    for (engine::Label* label : allOf<engine::Label>(root))
        if (label->getString() == text) return label;
    return nullptr;
}

inline bool hasLabelStartingWith(engine::Node* root, const std::string& prefix) {
    for (engine::Label* label : allOf<engine::Label>(root))
        if (label->getString().rfind(prefix, 0) == 0) return true;
    return false;
}

// Buttons below root with this id, in tree order.
inline std::vector<UIButtonObject*> buttonsWithId(engine::Node* root, int id) {
    std::vector<UIButtonObject*> out;
    for (UIButtonObject* button : allOf<UIButtonObject>(root))
        if (button->m_nButtonId == id) out.push_back(button);
    return out;
}

inline UIButtonObject* buttonShowing(engine::Node* root, const std::string& image) {
    for (UIButtonObject* button : allOf<UIButtonObject>(root))
        if (button->getImageSprite() && button->getImageSprite()->getImageName() == image) return button;
    return nullptr;
}

// The built asset tree seen through a temporary root in which single configuration tables can
// be replaced; everything else is hard-linked to the real files (symlinks leading out of the
// asset root are refused by the reader), or copied where links cannot be made. Restores the old
// root when done.
class OverlayAssets {
public:
    OverlayAssets() : m_previousRoot(engine::FileUtils::instance().assetRoot()) {
        namespace fs = std::filesystem;
        EXPECT_TRUE(m_folder.made());
        const fs::path built(FLAK_ASSETS_OUT);
        std::error_code linkError;
        fs::copy(built, m_dir, fs::copy_options::recursive | fs::copy_options::create_hard_links, linkError);
        if (linkError)
            fs::copy(built, m_dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        engine::FileUtils::instance().setAssetRoot(m_dir.string());
    }
    ~OverlayAssets() { engine::FileUtils::instance().setAssetRoot(m_previousRoot); }
    OverlayAssets(const OverlayAssets&) = delete;
    OverlayAssets& operator=(const OverlayAssets&) = delete;

    // Replaces config/<name> (stored enciphered under its hashed name) with this plain text.
    void replaceTable(const std::string& name, std::string xml) const {
        const std::filesystem::path path = m_dir / "config" / ConfigFileName::hashedName(name);
        std::filesystem::remove(path);
        CEncrpyDecrpyMgr::EncrpyData(xml.data(), static_cast<int>(xml.size()));
        std::ofstream(path, std::ios::binary) << xml;
    }

private:
    testsupport::TempFolder m_folder{"flak-hangar"};
    std::filesystem::path m_dir = m_folder.path();
    std::string m_previousRoot;
};

class HangarTest : public uitest::UiTest {
protected:
    // Runs the scene and lets every drop-in and slide finish.
    engine::Scene* show(engine::Scene* scene, int frames = 60) {
        director()->runWithScene(scene);
        runFrames(frames);
        return scene;
    }
    // The running scene once a replacement has been applied.
    static engine::Scene* running() {
        runFrames(1);
        return director()->getRunningScene();
    }
    void tapNode(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        tap(centreOf(node));
        runFrames(1);
    }
};

}  // namespace hangartest
