#pragma once
// One level box of the level selection (170 x 159, placed by its anchor). An open level shows
// its number and starts its battle when tapped; a locked one shows a padlock and only says so.
// A level whose record the level file lacks is shown and treated as locked, so no battle ever
// starts from an empty record.

#include "data/CopterInfo.h"
#include "ui/UIButtonObject.h"

class PassSelectCell : public engine::Layer {
public:
    static constexpr float kWidth = 170;
    static constexpr float kHeight = 159;

    static PassSelectCell* create(int copyId, int passId, const char* copterFile, bool unlocked);
    bool initCell(int copyId, int passId, const char* copterFile, bool unlocked);

    // The record of this cell's campaign and level in the level file; an empty record (id 0)
    // when the file has none.
    CopterInfo getCurrentPassInfo(const char* copterFile);

    bool isUnlocked() const { return m_bUnlocked; }
    int getPassId() const { return m_nPassId; }
    const CopterInfo& getCopterInfo() const { return m_copterInfo; }

    void onEnter() override;
    void onExit() override;
    void onButtonEvent(engine::Ref* sender, ControlEvent event);

    const char* className() const override { return "PassSelectCell"; }

private:
    PassSelectCell() = default;

    int m_nCopyId = 0;
    int m_nPassId = 0;
    bool m_bUnlocked = false;
    CopterInfo m_copterInfo;
};
