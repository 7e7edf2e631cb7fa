#pragma once
// The level selection of one campaign: eight level boxes in two rows of four inside the framed
// dialog, open ones with their number, locked ones with a padlock. Every level of an earlier
// campaign is open; in the campaign reached, levels up to the one reached; none of a later one.
// A campaign the table does not have (the progress moves past the last campaign after its
// final level) shows the last real campaign instead, all of it passed.

#include <string>

#include "base/CurrentInstance.h"
#include "data/GameDataManager.h"
#include "ui/GameLayer.h"

namespace engine {
class Scene;
}

class GamePassSelectLayer : public GameLayer, public engine::CurrentInstance<GamePassSelectLayer> {
public:
    static constexpr int kPassCount = GameDataManager::kPassesPerCopy;

    static engine::Scene* scene(int copyId, const char* copterFile);
    static GamePassSelectLayer* create(int copyId, const char* copterFile);
    static GamePassSelectLayer* shareInstance() { return current(); }
    bool initLayer(int copyId, const char* copterFile);
    ~GamePassSelectLayer() override;

    void initButton();
    void initTableView();
    void onButtonEvent(engine::Ref* sender, ControlEvent event);

    int getCopyId() const { return m_nCopyId; }
    const std::string& getCopterFile() const { return m_strCopterFile; }

    const char* className() const override { return "GamePassSelectLayer"; }

protected:
    void buildContent() override;

private:
    GamePassSelectLayer() = default;
    // Points a campaign id the table lacks at a real campaign and fills in a missing file name.
    void resolveCampaign();

    int m_nCopyId = 0;
    std::string m_strCopterFile;
};
