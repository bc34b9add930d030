/*
 * Shows a mega bonus challenge in one of two forms, running with a countdown or expired, and takes
 * the player to the game from its button. setData copies the stored details into challenge_ and
 * picks the form; update then counts down on that copy, starts the warning once and calls setData
 * again at the deadline. An expired showing ends in expire, which removes the stored details, so
 * later calls of setData change little until new ones are stored. The button and the tracking
 * events work from challenge_, which outlives that removal.
 */
#include "store/megabonus/MegaBonusPopUp.h"

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "messages/common/CommonMessage/MegaBonusDetails.h"
#include "shell/assets/Art.h"
#include "shell/controller/BaseController.h"
#include "shell/controller/ControllerServices.h"
#include "shell/controller/ParentController.h"
#include "shell/popups/PopupLayer.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/roles/WidgetRoles.h"
#include "shell/state/GameConstants.h"
#include "shell/state/GameData.h"
#include "shell/util/GamePlayUtils.h"
#include "shell/util/UtilLayer.h"
#include "store/megabonus/MegaBonusPopupExpireAnim.h"
#include "table/widgets/ShapeArt.h"

namespace store {

using shell::GameConstants;
using shell::WidgetBuilder;

namespace {

constexpr engine::Color kChipColor{0.93f, 0.74f, 0.20f, 1};
constexpr engine::Color kBadgeColor{0.85f, 0.16f, 0.20f, 1};
constexpr engine::Color kYellow{1, 0.922f, 0.016f, 1};
constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
// Alpha is 0 so that nothing shows at rest; the expiry animation changes only the alpha and keeps
// this red.
constexpr engine::Color kRedGlow{0.95f, 0.12f, 0.10f, 0};
// The expiry animation at rest: neither warning nor expired.
constexpr const char* kCalm = "Calm";

// The running and the expired form are both built here with the same layout in the same place, so
// only one group may be active at a time; setData sees to that.
MegaBonusPopUp::TextGroup buildGroup(engine::Node& root, const char* name) {
    MegaBonusPopUp::TextGroup g;
    engine::Node& group = root.addChild(name);
    group.setLocalPosition({0, -5, 0});
    group.setSize({760, 130});
    g.group = &group;
    g.noOfGamesText = &WidgetBuilder::text(group, "NoOfGames", {0, 45}, {760, 44}, 32);
    g.gameNameText = &WidgetBuilder::text(group, "GameName", {0, 5}, {760, 40}, 30);
    engine::Node& frame = group.addChild("ChipFrame");
    frame.setLocalPosition({0, -38, 0});
    frame.setSize({520, 40});
    g.chipFrame = &frame;
    g.chipImg = &WidgetBuilder::image(frame, "ChipImage", {-200, 0}, {34, 34}, kChipColor);
    g.bootAmtText = &WidgetBuilder::text(frame, "BootAmount", {30, 0}, {400, 40}, 28);
    // The challenge's figures stand out in their colour runs.
    for (engine::Text* t : {g.noOfGamesText.get(), g.gameNameText.get(), g.bootAmtText.get()})
        t->setRichText(true);
    return g;
}

}  // namespace

void MegaBonusPopUp::build(engine::Node& root) {
    Parts parts;
    engine::Node& badge = WidgetBuilder::image(root, "NewTag", {-330, 95}, {110, 44}, kBadgeColor).node();
    WidgetBuilder::text(badge, "Label", {0, 0}, {110, 44}, 26, "NEW");
    parts.newTag = &badge;
    parts.bonusChip = &WidgetBuilder::image(root, "BonusChip", {-130, 95}, {50, 50}, kChipColor);
    parts.bonusAmountText = &WidgetBuilder::text(root, "BonusAmount", {40, 95}, {280, 56}, 44);
    parts.bonusTextHolder = buildGroup(root, "BonusText");
    parts.expiredTextHolder = buildGroup(root, "ExpiredText");
    // Behind the countdown row, lit by the expiry animation.
    engine::Image& glow = WidgetBuilder::image(root, "RedGlow", {0, -95}, {600, 68}, kRedGlow);
    glow.setSprite(table::ShapeArt::glow());
    glow.setRaycastTarget(false);
    parts.expiresInText = &WidgetBuilder::text(root, "ExpiresIn", {-90, -95}, {220, 40}, 28, "Expires in");
    parts.txtTimeLeft = &WidgetBuilder::text(root, "TimeLeft", {90, -95}, {180, 40}, 30);
    // Shares its row with the countdown, so setData shows either this caption or the two countdown
    // texts.
    parts.expiredText = &WidgetBuilder::text(root, "Expired", {0, -95}, {500, 40}, 30, "Mega Bonus Expired");
    engine::Button& button = WidgetBuilder::button(root, "Button", {0, -165}, {260, 70}, "Okay");
    parts.btnText = WidgetBuilder::buttonLabel(button);
    auto& animator = root.addComponent<engine::Animator>();
    parts.megaBonusExpiredAnim = &animator;
    // Must come before parts is moved into the popup below, because it still reads
    // parts.expiredText.
    MegaBonusPopupExpireAnim::attach(root, {&animator, &glow, &parts.expiredText->node()});
    auto& popup = root.addComponent<MegaBonusPopUp>(std::move(parts));
    popup.setHeaderText("Mega Bonus");
    popup.resizePopup(840, 460);
    button.clicked.connect([&popup] { popup.OnBtnClicked(); });
}

// Without stored details only the sibling order and location_ change, and the popup keeps its
// earlier content. The form is chosen by the time left: 1 ms still counts as running, 0 or less as
// expired.
void MegaBonusPopUp::setData(const std::string& location, bool isAuto) {
    shell::GameData& data = shell::GameData::instance();
    node().setSiblingIndex(0);
    location_ = location;
    const auto details = data.getSocketMessage<CommonMessage::MegaBonusDetails>();
    if (!details)
        return;
    challenge_ = MegaBonusChallenge::fromStored(*details);
    const int64_t remaining =
        MegaBonusModel::remainingMillis(challenge_, MegaBonusModel::now(engine().clock()));
    expired_ = remaining <= 0;
    counting_ = !expired_;
    alerted_ = false;

    setHeaderText(MegaBonusModel::title(challenge_.gid));
    parts_.newTag->setActive(challenge_.isNew);
    parts_.bonusAmountText->setText(MegaBonusModel::amount(challenge_.bonusAmount));
    parts_.bonusTextHolder.group->setActive(!expired_);
    parts_.txtTimeLeft->node().setActive(!expired_);
    parts_.expiresInText->node().setActive(!expired_);
    parts_.expiredTextHolder.group->setActive(expired_);
    parts_.expiredText->node().setActive(expired_);

    const int scene = shell::GamePlayUtils::instance().sceneIndex();
    // Settled here for the button's label and kept for its click, so that the two agree; an
    // expired challenge is never offered for play.
    isPlayNow_ = !expired_ && MegaBonusModel::isPlayNow(scene, challenge_.gid);
    parts_.btnText->setText(isPlayNow_ ? "Play Now" : "Okay");
    const TextGroup& group = expired_ ? parts_.expiredTextHolder : parts_.bonusTextHolder;
    group.noOfGamesText->setText(MegaBonusModel::gamesText(challenge_, expired_));
    fillGroup(group);
    parts_.bonusAmountText->setColor(expired_ ? kGrey : kYellow);
    if (expired_) {
        popupType_ = "ExpiryPopup";
        parts_.megaBonusExpiredAnim->play("Start");
        parts_.megaBonusExpiredAnim->setBool("IsExpired", true);
        // At the three challenge games' tables, the scene's own mega bonus view is hidden along
        // with the expiry.
        if (scene == GameConstants::QXT_GAME_SCENE || scene == GameConstants::QZ_GAME_SCENE ||
            scene == GameConstants::POKER_GAME_SCENE)
            shell::WidgetRoles::instance().megaBonusView->hide();
    } else {
        // A challenge not yet inside its alert time shows no warning from an earlier showing.
        parts_.megaBonusExpiredAnim->play(kCalm);
        showCountdown(remaining);
    }
    const shell::UtilLayer* util = shell::UtilLayer::Instance();
    // Without a chip for this game, the three images keep their earlier pictures.
    if (const engine::Sprite* chip = util ? util->getChip(challenge_.gid) : nullptr)
        for (engine::Image* image : {parts_.bonusChip.get(), parts_.bonusTextHolder.chipImg.get(),
                                     parts_.expiredTextHolder.chipImg.get()})
            shell::Art::show(*image, chip);
    // Comes after the expired branch, so a popup opened by the client reports "ReminderPopup" even
    // when the challenge has expired.
    if (isAuto)
        popupType_ = "ReminderPopup";
    track("GMBSawPopup", "");
    // Left to the end because it removes the details this showing was filled from; from here on
    // only challenge_ holds them.
    if (expired_)
        expire();
}

// A challenge without a boot text hides the whole chip frame, and the text is blanked so that no
// earlier amount stays in it.
void MegaBonusPopUp::fillGroup(const TextGroup& group) const {
    group.gameNameText->setText(MegaBonusModel::gameText(challenge_));
    const std::optional<std::string> boot = MegaBonusModel::bootText(challenge_);
    group.chipFrame->setActive(boot.has_value());
    group.bootAmtText->setText(boot.value_or(""));
}

void MegaBonusPopUp::showCountdown(int64_t remainingMillis) {
    parts_.txtTimeLeft->setText(MegaBonusModel::countdownText(remainingMillis));
}

void MegaBonusPopUp::update(float dt) {
    BasePopup::update(dt);
    if (!counting_)
        return;
    // Counted from the absolute deadline, so time in the background is taken off as it passes.
    const int64_t remaining =
        MegaBonusModel::remainingMillis(challenge_, MegaBonusModel::now(engine().clock()));
    showCountdown(remaining);
    // Both sides are cut to whole seconds, so the warning can start up to 999 ms early: with
    // alertMillis at 60000, a remaining time of 60999 gives 60 <= 60 and passes. alerted_ keeps
    // the animation from being restarted on each later frame.
    if (!alerted_ && remaining / 1000 <= challenge_.alertMillis / 1000) {
        alerted_ = true;
        parts_.megaBonusExpiredAnim->setBool("IsExpired", remaining <= 0);
        if (remaining > 0)
            parts_.megaBonusExpiredAnim->play("ExpiryAnim");
    }
    if (remaining <= 0) {
        // Cleared before setData, which returns early if the details have been removed meanwhile;
        // otherwise this branch would run again every frame.
        counting_ = false;
        setData("0", false);
        // Set here too, since an early return from setData leaves the animator untouched.
        parts_.megaBonusExpiredAnim->setBool("IsExpired", true);
        parts_.megaBonusExpiredAnim->play("Start");
    }
}

// With the details gone, MegaBonusSceneViews no longer opens this popup, so the expired form is
// not shown again for this challenge. The keys are loaded, marked and saved in one go, as the mark
// must be saved to be found by a later load.
void MegaBonusPopUp::expire() {
    shell::GameData& data = shell::GameData::instance();
    data.removeSocketMessage<CommonMessage::MegaBonusDetails>();
    data.isMegaBonusEnabled = false;
    MegaBonusPopupKeys keys = MegaBonusPopupKeys::load();
    MegaBonusModel::markExpiryShown(keys);
    keys.save();
}

void MegaBonusPopUp::OnBtnClicked() {
    shell::GamePlayUtils::playButtonClickSound();
    hidePopup();
    // Checked again at the click, because the deadline may have passed since the last update; then
    // the button just closes the popup.
    expired_ = MegaBonusModel::expired(challenge_, MegaBonusModel::now(engine().clock()));
    const int scene = shell::GamePlayUtils::instance().sceneIndex();
    if (!expired_ && isPlayNow_) {
        shell::GameData& data = shell::GameData::instance();
        if (scene == GameConstants::MAIN_LOBBY_SCENE) {
            static const char* const kGames[] = {"TEEN PATTI", "RUMMY", "POKER"};
            // Guards the index into kGames, which starts at 0 while gid starts at 1: gid 2 gives
            // kGames[1], "RUMMY". Any other gid starts nothing.
            if (challenge_.gid >= 1 && challenge_.gid <= 3) {
                if (shell::PopupLayer* layer = shell::PopupLayer::Instance())
                    if (engine::Node* overlay = layer->switchGameObj())
                        overlay->setActive(true);
                // Set before the game is started, so the flag is already there for the code that
                // the call runs.
                data.isMegaBonus = true;
                if (shell::ParentController* controller = shell::ParentController::Instance())
                    controller->playNowButtonClicked(kGames[challenge_.gid - 1]);
            }
        } else if (scene == GameConstants::QXT_LOBBY_SCENE || scene == GameConstants::QZ_LOBBY_SCENE ||
                   scene == GameConstants::POKER_LOBBY_SCENE) {
            data.isMegaBonus = true;
            // The condition above lets in just three lobbies, so the last arm can only be the QXT
            // lobby.
            shell::BaseController::SwitchScene(
                scene == GameConstants::POKER_LOBBY_SCENE ? GameConstants::POKER_GAME_SCENE
                : scene == GameConstants::QZ_LOBBY_SCENE  ? GameConstants::QZ_GAME_SCENE
                                                          : GameConstants::QXT_GAME_SCENE);
        }
    }
    track("GMBTappedPopupOkay", "");
}

void MegaBonusPopUp::popupClosed(CloseType closeType) {
    const std::optional<MegaBonusCloseCode> code =
        MegaBonusModel::closeCodeOf(static_cast<int32_t>(closeType));
    if (!code)
        return;
    track("GMBTappedPopupClose", "_" + std::to_string(static_cast<int32_t>(*code)));
}

// The progress is worked out at the time of the event, so the events of one showing can differ in
// it. The suffix is joined to that same value and is empty except on closing.
void MegaBonusPopUp::track(const std::string& name, const std::string& suffix) const {
    shell::ControllerServices::instance().track(
        {popupType_, MegaBonusModel::challengeText(challenge_),
         MegaBonusModel::progressText(challenge_, MegaBonusModel::now(engine().clock())) + suffix, name,
         location_});
}

}  // namespace store
