/*
 * Builds the small try-other-games button and slides it between its resting place and one beyond
 * the right edge. mIsClickable_ decides whether a tap counts, and each move first stops the tween
 * on the script's own node. An accepted tap asks the current game's module for a switch offer and
 * is tracked; callers passing isNotFromBtn as true skip both the flag and the tracking.
 */
#include "table/widgets/SwitchGameMinScript.h"

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/TweenManager.h"
#include "shell/controller/ControllerServices.h"
#include "shell/game/GameModule.h"
#include "shell/game/GameRegistry.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/state/GameData.h"
#include "shell/state/UserData.h"
#include "shell/util/GamePlayUtils.h"
#include "table/flow/GameParentController.h"

namespace table {

namespace {
constexpr engine::Color kButton{0.93f, 0.50f, 0.12f, 1};
}  // namespace

SwitchGameMinScript& SwitchGameMinScript::build(engine::Node& root) {
    root.setSize({170, 90});
    engine::Button& button =
        shell::WidgetBuilder::button(root, "SwitchGameBtn", {0, 0}, {170, 90}, "Try Other Games", kButton);
    if (engine::Text* caption = shell::WidgetBuilder::buttonLabel(button))
        caption->setFontSize(24);
    engine::Animator& anim = button.node().addComponent<engine::Animator>();
    anim.addState({"Rest", 0, false, "", {}});
    anim.addState({"Wiggle", 0.5f, true, "", {}});
    SwitchGameMinScript& script = root.addComponent<SwitchGameMinScript>(&button, &anim);
    // The handler keeps a Ref and tests it at each tap, so it does not rely on the script's bare
    // address.
    engine::Ref<SwitchGameMinScript> self(&script);
    button.clicked.connect([self] {
        if (SwitchGameMinScript* s = self.get())
            s->onMinBtnClick(false);
    });
    return script;
}

SwitchGameMinScript& SwitchGameMinScript::on(engine::Node& layer) {
    if (engine::Node* existing = layer.find(kNodeName))
        if (SwitchGameMinScript* script = existing->getComponent<SwitchGameMinScript>())
            return *script;
    engine::Node& root = layer.addChild(kNodeName);
    // Resting just inside the right edge, above the middle.
    root.setLocalPosition({kRestX, 120, 0});
    // Anchored to the right edge, x counts from there: with the 170-unit button centred on its
    // position, -93 leaves its right side 8 units inside.
    root.setAnchors({1, 0.5f}, {1, 0.5f});
    return build(root);
}

void SwitchGameMinScript::slideTo(float x) {
    // Two tweens on the same node would pull x in different directions, so the running one ends
    // first.
    engine().tweens().killTarget(&node());
    engine().tweens().moveLocalX(node(), x, kSlideSeconds);
}

void SwitchGameMinScript::PlayAnim(bool val) {
    engine::Animator* anim = anim_.get();
    if (!anim)
        return;
    // Only true moves the button and makes it clickable; false just clears the animator's flag and
    // leaves the place alone.
    if (val) {
        slideTo(kRestX);
        mIsClickable_ = true;
    }
    anim->setBool("Playanim", val);
}

void SwitchGameMinScript::onMinBtnClick(bool isNotFromBtn) {
    if (!isNotFromBtn && !mIsClickable_)
        return;
    mIsClicked_ = true;
    shell::GamePlayUtils::playButtonClickSound();
    shell::GameData& data = shell::GameData::instance();
    const int32_t gid = data.gameId;
    // For other game ids no request goes out, yet the click is still marked, sounded and, from the
    // button, tracked.
    if (gid >= 1 && gid <= 3)
        if (shell::GameModule* game = shell::GameRegistry::instance().forGame(gid))
            game->sendSwitchPopUpRequest(shell::UserData::instance().playerID, data.currTemplateID);
    if (!isNotFromBtn)
        shell::ControllerServices::instance().track({"SwitchPopUp", std::to_string(data.currTemplateID),
                                                     shell::GamePlayUtils::instance().getTrackGameID(),
                                                     "MaximizeSwitchPopUp", ""});
}

void SwitchGameMinScript::showTryOtherBtn(bool isShow) {
    if (isShow) {
        mIsClickable_ = true;
        slideTo(kRestX);
        PlayAnim(false);
        return;
    }
    PlayAnim(false);
    if (GameParentController* table = GameParentController::Instance())
        table->hideSwitchPopupExternally();
    slideTo(kOutX);
    // Set as the slide begins, so taps are refused during the whole second it takes.
    mIsClickable_ = false;
}

void SwitchGameMinScript::ResetPosition() {
    // A slide still running would overwrite the x set below.
    engine().tweens().killTarget(&node());
    mIsClickable_ = true;
    engine::Vec3 p = node().localPosition();
    p.x = kRestX;
    node().setLocalPosition(p);
}

// Jumps out without a slide, and unlike showTryOtherBtn(false) leaves mIsClickable_ and the
// table's offer untouched.
void SwitchGameMinScript::hideBtn() {
    engine().tweens().killTarget(&node());
    engine::Vec3 p = node().localPosition();
    p.x = kOutX;
    node().setLocalPosition(p);
}

}  // namespace table
