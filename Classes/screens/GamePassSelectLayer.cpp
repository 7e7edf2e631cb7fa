/*
 * Shows the levels of one campaign as a grid of boxes and marks each open or locked by comparing
 * the campaign with the progress in the profile. The requested id is settled once in initLayer,
 * before the content is built, so the boxes and the getters use the same campaign. The boxes get
 * the campaign id, the level number and the copter file name, and the bottom bar returns to the
 * campaign list.
 */
#include "screens/GamePassSelectLayer.h"

#include "base/Create.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "data/GameDataManager.h"
#include "data/XmlManager.h"
#include "scene/Sprite.h"
#include "screens/HangarBottomBar.h"
#include "screens/PassSelectCell.h"
#include "ui/GameCommonDialog.h"
#include "ui/ScreenGraph.h"

engine::Scene* GamePassSelectLayer::scene(int copyId, const char* copterFile) {
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    if (GamePassSelectLayer* layer = create(copyId, copterFile)) scene->addChild(layer);
    return scene;
}

GamePassSelectLayer* GamePassSelectLayer::create(int copyId, const char* copterFile) {
    return engine::autoreleaseIfInit(new GamePassSelectLayer(), &GamePassSelectLayer::initLayer, copyId,
                                     copterFile);
}

bool GamePassSelectLayer::initLayer(int copyId, const char* copterFile) {
    if (!GameLayer::init()) return false;
    makeCurrent(this);
    m_nCopyId = copyId;
    // A null file name becomes an empty string, which resolveCampaign takes as a request to fill
    // it from the table.
    m_strCopterFile = copterFile ? copterFile : "";
    resolveCampaign();
    setContentSize(engine::Director::getInstance()->getWinSize());
    return true;
}

GamePassSelectLayer::~GamePassSelectLayer() = default;

// With campaigns 1 to 3 in the table, a request for 4 becomes campaign 3 with that campaign's file
// name. An empty table leaves id and name as they were given.
void GamePassSelectLayer::resolveCampaign() {
    const std::vector<CopyInfo> campaigns = XmlManager::getCopyInfo(true);
    if (campaigns.empty()) return;
    const CopyInfo* match = nullptr;
    // This tracks the highest id rather than the final row, so the table need not be sorted.
    const CopyInfo* last = &campaigns.front();
    for (const CopyInfo& campaign : campaigns) {
        if (campaign.id == m_nCopyId) match = &campaign;
        if (campaign.id > last->id) last = &campaign;
    }
    if (!match) {
        // Only a campaign past the last one can be asked for by the game; anything else that
        // is unknown is left to show locked boxes.
        if (m_nCopyId <= last->id) return;
        match = last;
        m_nCopyId = last->id;
        // The name came with the id that was just replaced; clearing it lets the line at the end
        // take the real campaign's file.
        m_strCopterFile.clear();
    }
    if (m_strCopterFile.empty()) m_strCopterFile = match->copter;
}

void GamePassSelectLayer::buildContent() {
    initButton();
    initTableView();
}

void GamePassSelectLayer::initButton() {
    if (engine::Layer* bar =
            HangarBottomBar::create(this, control_selector(GamePassSelectLayer::onButtonEvent)))
        addChild(bar, 1);
}

void GamePassSelectLayer::initTableView() {
    GameCommonDialog* dialog = GameCommonDialog::create();
    if (!dialog) return;
    addChild(dialog);
    dialog->setTitle("ui/new_title_txt05.png");
    if (engine::Sprite* girl = engine::Sprite::create("ui/girl.png")) {
        girl->setAnchorPoint(engine::Vec2(0, 0));
        girl->setPosition(0, 25);
        dialog->addChild(girl);
    }

    GameDataManager* profile = GameDataManager::shareInstance();
    const int currentCopy = profile->getCurrentCopy();
    const int currentPass = profile->getCurrentPass();
    const float h = dialog->getContentSize().height;
    for (int i = 0; i < kPassCount; ++i) {
        const int pass = i + 1;
        // With progress at campaign 2, level 3: campaign 1 is fully open, campaign 2 opens levels
        // 1 to 3, and campaign 3 stays locked.
        const bool unlocked = currentCopy > m_nCopyId || (currentCopy == m_nCopyId && pass <= currentPass);
        PassSelectCell* cell = PassSelectCell::create(m_nCopyId, pass, m_strCopterFile.c_str(), unlocked);
        if (!cell) continue;
        cell->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        // The column is i % 4 and the row depends on the level: with boxes 120 wide, levels 1 to 4
        // stand at 300, 420, 540 and 660, and level 5 starts again at 300 below. The box must know
        // its size right after create. Since places come from the index, a box that failed leaves
        // a gap.
        cell->setPosition(300 + cell->getContentSize().width * static_cast<float>(i % 4),
                          pass <= 4 ? h / 2 + 90 : h / 2 - 90);
        dialog->addChild(cell);
    }
}

void GamePassSelectLayer::onButtonEvent(engine::Ref* sender, ControlEvent) {
    auto* button = dynamic_cast<UIButtonObject*>(sender);
    if (!button || button->m_nButtonId != HangarBottomBar::kBackButtonId) return;
    if (ScreenGraph* graph = ScreenGraph::current()) graph->showCampaignList(0);
}
