/*
 * Runs the lobby's bonus button, which is either counting down or ready to collect. The start and
 * the app's return work out the time left and hand it to setBonusTime, which locks the button and
 * starts the ticker with this script as its callback. timerEnded unlocks the button and schedules
 * the ready animation. The button's interactable flag is the only record of the state: ready()
 * reads it, and a claim is sent only while it is set. Sending a claim does not restart the
 * countdown; that takes another call of setBonusTime.
 */
#include "store/promotions/LobbyBonusScript.h"

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "engine/Text.h"
#include "messages/common/CommonMessage/AccountDetailResponse.h"
#include "messages/common/CommonMessage/Claim.h"
#include "messages/common/CommonMessage/XJMainLobbyResponse.h"
#include "shell/assets/Art.h"
#include "shell/controller/ControllerServices.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/state/GameData.h"
#include "shell/util/GamePlayUtils.h"
#include "store/promotions/DealFormat.h"

namespace store {

using shell::WidgetBuilder;

namespace {
constexpr engine::Color kButtonColor{0.85f, 0.45f, 0.10f, 1};
constexpr engine::Color kStarColor{1.0f, 0.90f, 0.30f, 1};
constexpr float kCaptionY = 15;
constexpr float kReadyDrop = 14;
constexpr const char* kAnimStart = "onAnimStart";
}  // namespace

void LobbyBonusScript::build(engine::Node& root) {
    root.setSize({180, 90});
    auto& face = root.addComponent<engine::Image>();
    face.setColor(kButtonColor);
    auto& button = root.addComponent<engine::Button>();
    // On the root, so its alpha dims the whole widget together with the children.
    auto& canvas = root.addComponent<engine::CanvasGroup>();
    auto& animator = root.addComponent<engine::Animator>();
    Parts parts;
    parts.bonusBtn = &button;
    parts.bonusBtnCanvas = &canvas;
    parts.bonusAnimator = &animator;
    engine::Image& gift = WidgetBuilder::image(root, "Gift", {-60, 0}, {50, 50}, {0.80f, 0.20f, 0.25f, 1});
    shell::Art::show(gift, "GiftIcon");
    parts.giftImg = &gift.node();
    engine::Image& star = WidgetBuilder::image(root, "Star", {70, 30}, {30, 30}, kStarColor);
    shell::Art::show(star, "BonusStar");
    parts.bonusStarImg = &star.node();
    parts.bonusText = &WidgetBuilder::text(root, "BonusText", {20, kCaptionY}, {120, 36}, 26, "Bonus");
    engine::Text& time = WidgetBuilder::text(root, "Timer", {20, -20}, {120, 30}, 22);
    auto& ticker = time.node().addComponent<shell::TimeTicker>();
    ticker.setText(&time);
    ticker.setStayOnEnd(false);
    parts.bonusTimer = &ticker;
    // Added last because it takes over the parts, which must be filled by then.
    auto& script = root.addComponent<LobbyBonusScript>(std::move(parts));
    button.clicked.connect([&script] { script.sendClaimDetRequest(); });
}

void LobbyBonusScript::start() {
    node().setLocalPosition({static_cast<float>(shell::GameData::LEFT_END + 120),
                             static_cast<float>(shell::GameData::BOTTOM_END + 55), 0});
    auto& game = shell::GameData::instance();
    const engine::Clock& clock = engine().clock();
    // With neither message stored, no countdown is started and the button stays as it was built.
    if (const auto lobby = game.getSocketMessage<CommonMessage::XJMainLobbyResponse>())
        setBonusTime(DealFormat::millisUntil(clock, lobby->lastbonustime));
    // Comes second on purpose of order: setBonusTime starts afresh, so the account's time replaces
    // the lobby's when both are stored. Its timeduration is treated as an absolute moment, from
    // which the present time is subtracted.
    if (const auto account = game.getSocketMessage<CommonMessage::AccountDetailResponse>();
        account && game.gameId != 0)
        setBonusTime(DealFormat::millisUntil(clock, account->timeduration));
}

// Can be called at any time, also during a countdown: it puts the caption, button, star and alpha
// back to the counting look and gives the ticker the new time.
void LobbyBonusScript::setBonusTime(int64_t milliSecond) {
    if (engine::Animator* animator = parts_.bonusAnimator.get(); animator && animator->isActiveAndEnabled())
        animator->setBool("isTimerEnd", false);
    if (engine::Button* button = parts_.bonusBtn.get())
        button->setInteractable(false);
    if (engine::Text* caption = parts_.bonusText.get()) {
        caption->setText("Bonus");
        const engine::Vec3 at = caption->node().localPosition();
        // An absolute height, which undoes the relative drop made in timerEnded. The caption goes
        // from 15 to 1 when ready and back to 15 here, so repeated rounds do not let it drift.
        caption->node().setLocalPosition({at.x, kCaptionY, at.z});
    }
    if (shell::TimeTicker* ticker = parts_.bonusTimer.get()) {
        ticker->setTime(milliSecond);
        // Registered before the countdown starts, so the ticker has its receiver from the
        // beginning.
        ticker->setMyTimerCallback(this);
        ticker->startCountdown();
    }
    if (engine::CanvasGroup* canvas = parts_.bonusBtnCanvas.get())
        canvas->setAlpha(kCountingAlpha);
    if (engine::Node* star = parts_.bonusStarImg.get())
        star->setActive(false);
}

void LobbyBonusScript::timerEnded() {
    if (engine::Button* button = parts_.bonusBtn.get())
        button->setInteractable(true);
    if (engine::Node* star = parts_.bonusStarImg.get())
        star->setActive(true);
    // Scheduled under a name, so that onAnimStart can cancel it by the same name.
    engine().scheduler().invoke(*this, kAnimStart, kReadyAnimDelay, [this] { onAnimStart(); });
    if (engine::Text* caption = parts_.bonusText.get()) {
        caption->setText("Collect");
        const engine::Vec3 at = caption->node().localPosition();
        // Relative to the present height, so it relies on setBonusTime having restored the caption
        // since the last drop.
        caption->node().setLocalPosition({at.x, at.y - kReadyDrop, at.z});
    }
    if (engine::CanvasGroup* canvas = parts_.bonusBtnCanvas.get())
        canvas->setAlpha(1);
}

void LobbyBonusScript::onAnimStart() {
    // Drops a call still waiting under this name, so running this directly is not followed by a
    // second run.
    engine().scheduler().cancel(*this, kAnimStart);
    if (engine::Animator* animator = parts_.bonusAnimator.get(); animator && animator->isActiveAndEnabled())
        animator->setBool("isTimerEnd", true);
}

bool LobbyBonusScript::ready() const {
    const engine::Button* button = parts_.bonusBtn.get();
    // A missing button counts as not ready, which also blocks the claim.
    return button && button->interactable();
}

void LobbyBonusScript::sendClaimDetRequest() {
    // A counting button cannot be tapped; a scripted press must not claim either.
    if (!ready())
        return;
    shell::GamePlayUtils::playButtonClickSound();
    auto& services = shell::ControllerServices::instance();
    services.busyCursor(true);
    CommonMessage::Claim claim;
    claim.gameId = shell::GameData::instance().gameId;
    // The sender may be unset, so it is tested before the call.
    if (services.sendMessage)
        services.sendMessage(claim);
}

void LobbyBonusScript::onAppResume(int64_t pauseTime) {
    shell::TimeTicker* ticker = parts_.bonusTimer.get();
    // A ticker that is not running is left alone, so a bonus already waiting to be collected is
    // not locked again.
    if (!ticker || !ticker->isRunningNow())
        return;
    // The time left becomes the new full duration: 30 s with 10.4 s elapsed and 5000 ms away
    // restarts at 30000 - 10000 - 5000 = 15000 ms. A pause longer than the rest gives a negative
    // time.
    setBonusTime(DealFormat::resumedMillis(ticker->getTime(), ticker->getCurrentTime(), pauseTime));
}

}  // namespace store
