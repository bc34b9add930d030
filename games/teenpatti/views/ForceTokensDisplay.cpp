/*
 * Draws the force-token badge and the force side-show button, and takes a press through the rules
 * to a sent action. Figures come from stored server messages and from setAvailable, and are kept
 * in one set that the labels, the popups and ForceSideShowRules all read. A press either stops
 * with a notice, asks for confirmation or goes straight to doForceSideShow, which sends through
 * the betting bar. Most entry points do nothing while the feature is off, so the badge and button
 * then stay hidden as built.
 */
#include "games/teenpatti/views/ForceTokensDisplay.h"

#include <algorithm>

#include "engine/AmountMath.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "games/teenpatti/messages/TeenpattiMessage/TableInfo.h"
#include "games/teenpatti/views/ActionCards.h"
#include "games/teenpatti/views/ForceCardUseConfirmPopup.h"
#include "games/teenpatti/views/ForceShowPopup.h"
#include "games/teenpatti/views/TeenpattiTracking.h"
#include "messages/common/CommonMessage/ABFeatures.h"
#include "messages/common/CommonMessage/AccountDetailResponse.h"
#include "messages/common/CommonMessage/ForceTokenDetails.h"
#include "shell/assets/PrefabInstantiator.h"
#include "shell/controller/ControllerServices.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/state/GameData.h"
#include "shell/state/UserData.h"
#include "shell/util/GamePlayUtils.h"
#include "shell/util/LocalStorageUtility.h"

namespace teenpatti {

namespace {

namespace CM = CommonMessage;
namespace TM = TeenpattiMessage;
using shell::WidgetBuilder;
using Outcome = ForceSideShowRules::Outcome;

constexpr engine::Color kBadge{0.30f, 0.22f, 0.45f, 1};
constexpr engine::Color kButton{0.80f, 0.35f, 0.10f, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kShortYellow{1, 235.0f / 255, 4.0f / 255, 1};
constexpr float kRowHeight = 50, kBadgeWidth = 90, kButtonWidth = 190, kRowGap = 10;

template <class T>
std::shared_ptr<T> stored() {
    return shell::GameData::instance().getSocketMessage<T>();
}

// Counts as off until the features message is there.
bool featureOn() {
    const auto features = stored<CM::ABFeatures>();
    return features && features->showForceToken;
}

// The player's id is part of the key, so accounts on one device count their confirmations apart:
// id 42 uses "forceSideShowAttempts42".
std::string attemptsKey() {
    return std::string(ForceTokensDisplay::kAttemptsKey) +
           std::to_string(shell::UserData::instance().playerID);
}

// The table's shared instance of a popup, on the first popup layer.
template <class T>
T* popup() {
    return shell::PrefabInstantiator::Instance().getLoadedPopup<T>(1, false);
}

}  // namespace

// The bar is kept as a plain pointer, so it must live as long as the display can still send. The
// other direction goes through a Ref that is tested on each call, so the bar may call back after
// the display is gone.
std::unique_ptr<ForceTokensView> ForceTokensDisplay::create(engine::Node& layer,
                                                            BottomBarGamePlayButtons& bar) {
    engine::Node& node = layer.addChild(kName);
    auto& view = node.addComponent<ForceTokensDisplay>();
    view.bar = &bar;
    view.build();
    bar.onForceSideShowButton = [ref = engine::Ref<ForceTokensDisplay>(&view)](bool show) {
        if (ForceTokensDisplay* tokens = ref.get())
            tokens->showButton(show);
    };
    return std::make_unique<ActionCards>(view);
}

void ForceTokensDisplay::build() {
    engine::Node& root = node();
    // A row hanging from its top right corner, 10 in from the right edge and 160 above the
    // bottom: the badge at the end, the button before it, between the right chair's cards and
    // the betting bar.
    engine::Node& row = root.addChild("Row");
    using Data = shell::GameData;
    row.setLocalPosition(
        {static_cast<float>(Data::RIGHT_END - 10), static_cast<float>(Data::BOTTOM_END + 160), 0});
    // Positions are centres measured from the row's top right corner. The badge sits at x -45 and
    // covers -90 to 0; the button sits at -195 and covers -290 to -100, which leaves the gap of
    // 10.
    const float middle = -kRowHeight / 2;
    engine::Button& badge = WidgetBuilder::button(row, "TotalFCountDisplay", {-kBadgeWidth / 2, middle},
                                                  {kBadgeWidth, kRowHeight}, "", kBadge);
    count_ = WidgetBuilder::buttonLabel(badge);
    // The button's visibility is read before the popup opens, so tracking gets the state at the
    // moment of the click.
    badge.clicked.connect([this] {
        shell::GamePlayUtils::playButtonClickSound();
        const engine::Node* button = button_.get();
        const bool buttonShown = button && button->activeSelf();
        showPopup("pTypeForceShow", true);
        TeenpattiTracking::send("ForceCount", myTurn ? "1" : "0", std::to_string(figures_.available),
                                buttonShown ? "1" : "0");
    });
    // Hidden until showBadge asks for it, and the button below until showButton does.
    badge.node().setActive(false);
    badge_ = &badge.node();
    engine::Button& button =
        WidgetBuilder::button(row, "ForceSideShowButton", {-kBadgeWidth - kRowGap - kButtonWidth / 2, middle},
                              {kButtonWidth, kRowHeight}, "", kButton);
    WidgetBuilder::text(button.node(), "Title", {0, 10}, {186, 24}, 16, "FORCE SIDE SHOW");
    price_ = &WidgetBuilder::text(button.node(), "Price", {0, -12}, {180, 24}, 20);
    button.clicked.connect([this] { press(); });
    button.node().setActive(false);
    button_ = &button.node();
}

// Each message is optional: one that is absent leaves its figures at their last values, and the
// labels are redrawn either way.
void ForceTokensDisplay::updateData() {
    if (!featureOn())
        return;
    if (const auto account = stored<CM::AccountDetailResponse>())
        figures_.available = account->forceToken;
    if (const auto table = stored<TM::TableInfo>())
        figures_.required = table->forceToken;
    // Forced side shows are counted here as they are sent, so the message can lag behind. With 3
    // counted here and 2 in the message, 3 stays and the daily limit still holds.
    if (const auto details = stored<CM::ForceTokenDetails>()) {
        figures_.maxADay = details->maxTimesTokenUsed;
        // The count made here since is kept when it is already higher.
        figures_.usedToday = std::max(figures_.usedToday, details->forceTokenUsed);
        figures_.confirmations = details->forceCardpopupcount;
    }
    drawLabels();
}

// Negative figures are drawn as 0, but only on the labels; the colour is chosen from the figures
// as they are. Yellow marks a price the rules call short.
void ForceTokensDisplay::drawLabels() {
    if (engine::Text* count = count_.get())
        count->setText(ForceSideShowRules::countLabel(std::max<int64_t>(0, figures_.available)));
    if (engine::Text* price = price_.get()) {
        price->setText(ForceSideShowRules::priceLabel(std::max<int64_t>(0, figures_.required)));
        price->setColor(ForceSideShowRules::priceShort(figures_) ? kShortYellow : kWhite);
    }
}

void ForceTokensDisplay::showBadge(bool show) {
    if (!featureOn())
        return;
    if (engine::Node* badge = badge_.get())
        badge->setActive(show);
}

void ForceTokensDisplay::setAvailable(int64_t tokens) {
    // Remembered even while the feature is off.
    figures_.available = tokens;
    // With the feature off, the new count reaches the label at the next updateData or
    // showButton(true) that finds it on.
    if (featureOn())
        drawLabels();
}

// Showing the button also redraws the labels, so the price colour matches the current count.
void ForceTokensDisplay::showButton(bool show) {
    if (!featureOn())
        return;
    if (engine::Node* button = button_.get())
        button->setActive(show);
    if (show)
        drawLabels();
}

void ForceTokensDisplay::showInfo(const std::string& text) {
    ForceShowPopup* info = popup<ForceShowPopup>();
    if (!info)
        return;
    info->setMessage(text);
    info->setOpenClosePoint(badge_.get());
    info->forceShowPopup(0);
}

// Only the confirmation can be closed from here; show = false for the two information types does
// nothing. An unknown type is ignored.
void ForceTokensDisplay::showPopup(const std::string& type, bool show) {
    if (!featureOn())
        return;
    if (type == "pTypeForceShow" && show) {
        showInfo(ForceShowPopup::kAboutText);
    } else if (type == "pTypeOutOfForceTokens" && show) {
        showInfo(ForceShowPopup::kOutOfTokensText);
    } else if (type == "pTypeForceCardUseConfirm" && show) {
        ForceCardUseConfirmPopup* confirm = popup<ForceCardUseConfirmPopup>();
        if (!confirm)
            return;
        // Remembered so that a later call with show = false can close this popup.
        confirm_ = confirm;
        confirm->setData(figures_.required, figures_.available);
        // Set anew at each showing because the popup is shared. The Ref makes a late yes do
        // nothing once the display is gone.
        confirm->onYes = [ref = engine::Ref<ForceTokensDisplay>(this)] {
            if (ForceTokensDisplay* tokens = ref.get())
                tokens->doForceSideShow();
        };
        confirm->setOpenClosePoint(button_.get());
        confirm->forceShowPopup(0);
    } else if (type == "pTypeForceCardUseConfirm") {
        if (ForceCardUseConfirmPopup* confirm = confirm_.get(); confirm && confirm->isShown())
            confirm->hidePopup();
    }
}

// The rules choose the outcome from the figures, the number of confirmations already shown and
// whether tokens are on sale. Only Send acts at once; Confirm waits for the popup's yes.
void ForceTokensDisplay::press() {
    const auto features = stored<CM::ABFeatures>();
    const int32_t shown = shell::LocalStorageUtility::getIntValue(attemptsKey());
    switch (ForceSideShowRules::press(figures_, shown, features && features->forceTokenSale)) {
        case Outcome::MissingRecorded:
            missing_ = engine::AmountMath::sub(figures_.required, figures_.available);
            break;
        case Outcome::OutOfTokens:
            showPopup("pTypeOutOfForceTokens", true);
            break;
        case Outcome::DailyLimit:
            shell::ControllerServices::instance().toast(ForceSideShowRules::dailyLimitText(figures_.maxADay));
            break;
        // The count is stored as the popup is shown and stops at the allowed number. With 3
        // confirmations it goes from 0 to 1, 2 and 3; at 3 the test 3 >= 4 fails and nothing more
        // is stored.
        case Outcome::Confirm:
            showPopup("pTypeForceCardUseConfirm", true);
            // A "no" uses up the confirmation too.
            if (figures_.confirmations >= shown + 1)
                shell::LocalStorageUtility::storeLocally(attemptsKey(), shown + 1);
            break;
        case Outcome::Send:
            doForceSideShow();
            break;
    }
    // Reported for every outcome, even when nothing was sent. The last value is what would be left
    // after paying, so 2 tokens against a price of 5 report -3.
    TeenpattiTracking::send("ForceSideshow", "", std::to_string(figures_.required),
                            std::to_string(engine::AmountMath::sub(figures_.available, figures_.required)));
    // Hidden after every outcome, including a confirmation still waiting for its answer, so a
    // second press needs a new showButton(true).
    showButton(false);
}

// Reached from a press or from the popup's yes. The daily limit is tested here again because the
// yes comes later than the press that opened the popup.
void ForceTokensDisplay::doForceSideShow() {
    if (ForceSideShowRules::confirmYes(figures_) == Outcome::DailyLimit) {
        shell::ControllerServices::instance().toast(ForceSideShowRules::dailyLimitText(figures_.maxADay));
        return;
    }
    // The stake is asked from the bar at the moment of sending, so a change made while the popup
    // was open counts.
    if (bar && bar->onSend)
        bar->onSend(kForceSideShowAction, bar->stakeToPlay());
    // Counted at once so that the next limit test includes this use before the server reports it.
    // The available tokens are not lowered here; they change through setAvailable or updateData.
    ++figures_.usedToday;
}

}  // namespace teenpatti
