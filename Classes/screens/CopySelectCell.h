#pragma once
// One campaign card: picture (the button that opens the campaign's levels), name, difficulty
// stars and the recommended tank. Built when the card enters the stage, dropped when it leaves.

#include "data/CopyInfo.h"
#include "ui/UIButtonObject.h"

class CopySelectCell : public engine::Layer {
public:
    static CopySelectCell* create(CopyInfo& record);
    bool initCell(CopyInfo& record);

    const CopyInfo& getCopyInfo() const { return m_copyInfo; }

    void onEnter() override;
    void onExit() override;
    void onButtonEvent(engine::Ref* sender, ControlEvent event);

    const char* className() const override { return "CopySelectCell"; }

private:
    CopySelectCell() = default;

    CopyInfo m_copyInfo;
};
