#pragma once
// Puts the engine's notices to the player (engine::PlayerNotices: the profile held by another
// copy or tab, not readable or not saved, no sound device, the assets missing) on screen, in
// Chinese, in the game's own boxes: what stops the session's progress from being kept comes as
// a tip dialog that waits for the player, the rest as a fading message. In a page, where the
// profile can be taken over from the tab holding it, the dialog offers that on its OK button.
// One notice at a time, on the screen showing (never during a fade between screens).

#include "base/PlayerNotices.h"
#include "base/Ref.h"
#include "ui/UIButtonObject.h"

class GameNotices : public engine::Ref {
public:
    static constexpr int kDialogTag = 1547;

    static GameNotices& instance();

    // Shows the oldest pending notice when a screen is up and no notice dialog is open.
    void showPending();
    // The words for a notice; `canTakeOver` when this copy can take the profile over.
    static const char* textOf(engine::PlayerNotices::Kind kind, bool canTakeOver);
    // Whether the notice waits for the player in a dialog (else it fades by itself).
    static bool isDialog(engine::PlayerNotices::Kind kind);

    void takeOverCallBack(engine::Ref* sender, ControlEvent event);
    void keepPlayingCallBack(engine::Ref* sender, ControlEvent event);
};
