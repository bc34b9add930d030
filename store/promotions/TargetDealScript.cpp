/*
 * Keeps one deal message and shows it in two places, the lobby button and the popup. setData is
 * the entry: it stores the message, fills both views, starts their countdowns and registers the
 * product that the buy button later orders by the same id. A click on the lobby button runs
 * setData again on the stored deal and then opens the popup. The button starts hidden, since awake
 * runs onDealEnded, and is hidden again when its countdown ends; setData with a dealId other than
 * 0 brings it back.
 */
#include "store/promotions/TargetDealScript.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "platform/ads/VideoAdHandler.h"
#include "shell/assets/Art.h"
#include "shell/controller/ControllerServices.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/roles/WidgetRoles.h"
#include "shell/state/GameData.h"
#include "shell/util/GamePlayUtils.h"
#include "shell/util/UtilLayer.h"
#include "store/promotions/DealFormat.h"
#include "store/promotions/PromotionPurchase.h"
#include "store/promotions/TargetDealPopupScript.h"

namespace store {

using shell::WidgetBuilder;

namespace {
constexpr engine::Color kDealColor{0.80f, 0.20f, 0.45f, 1};
constexpr engine::Color kChipColor{0.93f, 0.74f, 0.20f, 1};
}  // namespace

void TargetDealScript::build(engine::Node& root) {
    // In the bottom right corner, as the lobby bonus stands in the bottom left: clear of the play
    // strip above and of the buttons along the bottom.
    root.setLocalPosition({static_cast<float>(shell::GameData::RIGHT_END - 110),
                           static_cast<float>(shell::GameData::BOTTOM_END + 55), 0});
    engine::Button& button = WidgetBuilder::button(root, "DealButton", {0, 0}, {160, 90}, "DEAL", kDealColor);
    // The chip at the left, the word beside it.
    if (engine::Text* label = WidgetBuilder::buttonLabel(button))
        label->node().setLocalPosition({16, 16, 0});
    engine::Image& chip = WidgetBuilder::image(button.node(), "Chip", {-58, 16}, {30, 30}, kChipColor);
    engine::Text& time = WidgetBuilder::text(button.node(), "ButtonTime", {0, -20}, {150, 30}, 22);
    auto& ticker = time.node().addComponent<shell::TimeTicker>();
    ticker.setText(&time);
    Parts parts;
    parts.buttontime = &ticker;
    // The button's node is the one switched on and off, not root, where the script sits, so hiding
    // the button does not switch off the script's own node.
    parts.dealBtn = &button.node();
    parts.chip = &chip;
    auto& script = root.addComponent<TargetDealScript>(std::move(parts));
    button.clicked.connect([&script] { script.dealButtonClick(); });
}

void TargetDealScript::setData(const CommonMessage::TargetDealConfigResponse& deal) {
    dealContextmsg_ = deal;
    // The button's chip is the current game's, as the popup's are.
    if (const shell::UtilLayer* util = shell::UtilLayer::Instance())
        if (const engine::Sprite* chip = util->getChip(shell::GameData::instance().gameId))
            if (engine::Image* i = parts_.chip.get())
                shell::Art::show(*i, chip);
    // The popup is optional: without it the button still gets its chip, countdown and state.
    TargetDealPopupScript* popup = popupScript.get();
    if (popup) {
        const auto& p = popup->parts();
        if (const shell::UtilLayer* util = shell::UtilLayer::Instance())
            if (const engine::Sprite* chip = util->getChip(shell::GameData::instance().gameId))
                for (const auto& image : {p.chip, p.chiponBuy})
                    if (engine::Image* i = image.get())
                        shell::Art::show(*i, chip);
        popup->showArtwork(TargetDealPopupScript::Artwork::Header, deal.header.value_or(""));
        popup->showArtwork(TargetDealPopupScript::Artwork::TopLine, deal.message.value_or(""));
        // For "na" no request is made and the special image is left as it was; header and top line
        // have no such exception.
        if (deal.specialImage.value_or("") != "na")
            popup->showArtwork(TargetDealPopupScript::Artwork::Special, deal.specialImage.value_or(""));
        // Without a badge the whole tag is switched off, and the old percent text stays in it
        // unseen.
        const auto badge = DealFormat::badge(deal.badgeMessage);
        if (engine::Node* tag = p.tag_.get())
            tag->setActive(badge.has_value());
        if (badge)
            if (engine::Text* t = p.percenttext.get())
                t->setText(*badge);
        if (engine::Text* t = p.totalchipstext.get())
            t->setText(DealFormat::dealChips(deal.chips));
        if (engine::Text* t = p.amounttext.get())
            t->setText(DealFormat::price(deal.price, ""));
    }
    // Worked out once, so both countdowns start from the same remaining time.
    const int64_t left = DealFormat::millisUntil(engine().clock(), deal.dealExpiryTime);
    if (popup)
        if (shell::TimeTicker* ticker = popup->parts().popuptime.get()) {
            ticker->setTime(left);
            ticker->startCountdown();
        }
    if (shell::TimeTicker* ticker = parts_.buttontime.get()) {
        ticker->setTime(left);
        // Only the button's ticker gets the callback here, so the end of the deal is handled once
        // although two countdowns may run.
        ticker->setMyTimerCallback(this);
        ticker->startCountdown();
    }
    // A deal with id 0 hides the button, though its data is still stored and shown in the popup.
    if (engine::Node* button = parts_.dealBtn.get())
        button->setActive(deal.dealId != 0);
    PromotionPurchase::registerProduct(deal.prodId);
}

bool TargetDealScript::popupOpen() const {
    const TargetDealPopupScript* popup = popupScript.get();
    // A popup on its way out counts as closed, so a tap while it closes can open it again.
    return popup && popup->isShown() && !popup->isClosing();
}

void TargetDealScript::openAnimation() {
    TargetDealPopupScript* popup = popupScript.get();
    if (!popup || !dealContextmsg_)
        return;
    popup->setOpenClosePoint(parts_.dealBtn.get());
    popup->showPopup(DealFormat::autoCloseSeconds(dealContextmsg_->autoCloser));
    track("SawDealPopup");
}

void TargetDealScript::dealButtonClick() {
    if (popupOpen() || !dealContextmsg_)
        return;
    shell::GamePlayUtils::playButtonClickSound();
    // A copy, because setData assigns its argument to dealContextmsg_ and would otherwise read the
    // very message it overwrites. The refill matters for the time: the remaining milliseconds are
    // worked out afresh from the expiry, and both countdowns restart from them.
    const CommonMessage::TargetDealConfigResponse deal = *dealContextmsg_;
    setData(deal);
    openAnimation();
    track("TDealMinimizeClick");
}

void TargetDealScript::buyButtonClick() {
    if (dealContextmsg_)
        PromotionPurchase::order(dealContextmsg_->prodId);
}

void TargetDealScript::onAppResume(int64_t pauseTime) {
    std::vector<shell::TimeTicker*> tickers{parts_.buttontime.get()};
    if (TargetDealPopupScript* popup = popupScript.get())
        tickers.push_back(popup->parts().popuptime.get());
    for (shell::TimeTicker* ticker : tickers) {
        // Either ticker may be null in the list. A stopped one is left alone, since restarting it
        // would bring a finished countdown back to life.
        if (!ticker || !ticker->isRunningNow())
            continue;
        // The time is set before the restart, because startCountdown is given none of its own.
        ticker->setTime(DealFormat::resumedMillis(ticker->getTime(), ticker->getCurrentTime(), pauseTime));
        ticker->startCountdown();
    }
}

// Reached from awake as well as from the ticker, so it has to work with no deal stored and reads
// nothing from dealContextmsg_.
void TargetDealScript::onDealEnded() {
    if (engine::Node* button = parts_.dealBtn.get())
        button->setActive(false);
    const platform::VideoAdHandler* ads = platform::VideoAdHandler::instance();
    if (ads && ads->adButtonToDisplay)
        shell::WidgetRoles::instance().videoAdLobbyButton->show();
}

void TargetDealScript::track(const std::string& name) const {
    shell::ControllerServices::instance().track(
        {"TargetDeal", "", shell::GamePlayUtils::instance().getTrackGameID(), name,
         std::to_string(dealContextmsg_ ? dealContextmsg_->dealId : 0)});
}

}  // namespace store
