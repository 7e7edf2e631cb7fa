/*
 * Moves the engine's pending notices onto the running scene, at most one for each call of
 * showPending. The kind taken decides the words, the box and whether the buttons get callbacks for
 * taking the profile over. The tag on an open dialog is the only lock: while the scene has a child
 * with it, the next notice waits. Fading boxes carry no tag, so they hold nothing back.
 */
#include "app/GameNotices.h"

#include "core/Director.h"
#include "core/Scene.h"
#include "core/TransitionFade.h"
#include "store/KeyValueStore.h"
#include "ui/GameFadebox.h"
#include "ui/GameLayer.h"
#include "ui/GameTipDialog.h"

using Kind = engine::PlayerNotices::Kind;

GameNotices& GameNotices::instance() {
    static GameNotices notices;
    return notices;
}

const char* GameNotices::textOf(Kind kind, bool canTakeOver) {
    switch (kind) {
        case Kind::ProfileInUse:
            return canTakeOver ? "存档正在另一个页面中使用，\n这里的进度不会保存。\n点“确定”在这里接管存档。"
                               : "另一个游戏窗口正在使用存档，\n这里的进度不会保存。";
        case Kind::ProfileTakenOver:
            return "另一个页面接管了存档，\n这里的进度不再保存。\n点“确定”把存档接管回来。";
        case Kind::ProfileUnreadable:
            return "存档无法读取，已保留原文件。\n本次游戏的进度不会保存。";
        case Kind::ProfileNotSaved:
            return "存档写入失败，稍后重试";
        case Kind::NoAudio:
            return "未找到音频设备，游戏将没有声音";
        case Kind::AssetsMissing:
            return "找不到游戏资源文件，\n图片和声音将缺失。";
    }
    // The switch has no default, so a compiler can warn when a new kind has no words; only a value
    // outside the enum gets here.
    return "";
}

bool GameNotices::isDialog(Kind kind) {
    // Without the assets a dialog has no buttons to close it by.
    return kind != Kind::ProfileNotSaved && kind != Kind::NoAudio && kind != Kind::AssetsMissing;
}

void GameNotices::showPending() {
    engine::PlayerNotices& notices = engine::PlayerNotices::instance();
    if (notices.empty()) return;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // These tests come before take(), so a notice that cannot be shown yet stays pending for a
    // later call.
    if (!scene || dynamic_cast<engine::TransitionFade*>(scene) || scene->getChildByTag(kDialogTag)) return;
    Kind kind;
    if (!notices.take(kind)) return;
    // Only the two kinds about another holder of the profile can offer the take-over; an
    // unreadable profile does not, whatever canTakeOver() says.
    const bool takeOver = (kind == Kind::ProfileInUse || kind == Kind::ProfileTakenOver) &&
                          engine::KeyValueStore::canTakeOver();
    if (isDialog(kind)) {
        // With the take-over on OK, cancel keeps playing here without saving.
        GameTipDialog* dialog =
            GameTipDialog::create(textOf(kind, takeOver), this,
                                  takeOver ? control_selector(GameNotices::takeOverCallBack) : nullptr,
                                  takeOver ? control_selector(GameNotices::keepPlayingCallBack) : nullptr);
        // Without a dialog the code goes on to the fading box, since the notice has already been
        // taken.
        if (dialog) {
            scene->addChild(dialog, GameLayer::kTopZOrder, kDialogTag);
            return;
        }
    }
    // A fading message needs no pictures, so it still shows when the dialog's are missing.
    if (GameFadebox* box = GameFadebox::create(textOf(kind, false), "Helvetica", 25.8f))
        scene->addChild(box, GameLayer::kTopZOrder);
}

void GameNotices::takeOverCallBack(engine::Ref*, ControlEvent) {
    engine::KeyValueStore::instance().flush();
    engine::KeyValueStore::takeOver();
}

void GameNotices::keepPlayingCallBack(engine::Ref*, ControlEvent) {}
