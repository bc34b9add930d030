/*
 * Builds the deal popup's widgets and follows its opening and closing so that a pause in between
 * can be settled. build makes the parts, adds the component and wires it; contextualDealScript,
 * linked from outside, then receives the buy taps and close reports, and without it both are
 * dropped. isOpening_ and isClosing_ are raised when a step starts, lowered when its complete
 * callback comes, and read by onAppResume to tell what was interrupted.
 */
#include "store/promotions/ContextualDealPopup.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "shell/assets/Art.h"
#include "shell/media/TimeTicker.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/state/GameData.h"
#include "shell/util/UtilLayer.h"
#include "store/promotions/ContextualDealScript.h"

namespace store {

using shell::WidgetBuilder;

namespace {
constexpr engine::Color kChipColor{0.93f, 0.74f, 0.20f, 1};
constexpr engine::Color kBadgeColor{0.80f, 0.20f, 0.22f, 1};
constexpr engine::Color kDesignHeader{0.20f, 0.45f, 0.45f, 1};
constexpr engine::Color kDesignTopLine{0.16f, 0.36f, 0.38f, 1};
}  // namespace

ContextualDealPopup::Parts ContextualDealPopup::buildParts(engine::Node& root) {
    Parts p;
    p.header = &WidgetBuilder::image(root, "Header", {0, 160}, {620, 90}, kDesignHeader);
    p.topline = &WidgetBuilder::image(root, "TopLine", {0, 90}, {580, 50}, kDesignTopLine);
    // Our banner until the deal's own artwork arrives.
    shell::Art::show(*p.header.get(), "DealHeaderStrip");
    shell::Art::show(*p.topline.get(), "DealTopLine");
    p.chip = &WidgetBuilder::image(root, "Chip", {-150, 10}, {70, 70}, kChipColor);
    p.totalchipstext = &WidgetBuilder::text(root, "TotalChips", {0, 10}, {240, 60}, 44);
    engine::Image& tag = WidgetBuilder::image(root, "Tag", {-250, 115}, {120, 50}, kBadgeColor);
    // The percent text is a child of the tag, so hiding this node hides the whole badge.
    p.tag = &tag.node();
    p.percenttext = &WidgetBuilder::text(tag.node(), "Percent", {0, 0}, {120, 50}, 28);
    engine::Text& time = WidgetBuilder::text(root, "PopupTime", {0, -60}, {300, 36}, 28);
    auto& ticker = time.node().addComponent<shell::TimeTicker>();
    ticker.setText(&time);
    p.popuptime = &ticker;
    engine::Button& buy = WidgetBuilder::button(root, "BuyButton", {0, -140}, {300, 84}, "");
    p.buyButton = &buy;
    p.buyChip = &WidgetBuilder::image(buy.node(), "BuyChip", {-110, 0}, {44, 44}, kChipColor);
    p.amounttext = WidgetBuilder::buttonLabel(buy);
    return p;
}

void ContextualDealPopup::wire(ContextualDealPopup& popup) {
    popup.isShowHeader(false);
    popup.resizePopup(800, 460);
    // The handler holds the popup by reference, so the popup has to live as long as the button can
    // be clicked.
    if (engine::Button* buy = popup.parts_.buyButton.get())
        buy->clicked.connect([&popup] { popup.buybtnClicked(); });
}

void ContextualDealPopup::build(engine::Node& root) {
    wire(root.addComponent<ContextualDealPopup>(buildParts(root)));
}

std::string ContextualDealPopup::closeCode(CloseType closeType) {
    switch (closeType) {
        case CloseType::CloseButton:
            return "1";
        case CloseType::OutsidePress:
            return "2";
        case CloseType::BackKey:
            return "3";
        default:
            return "0";
    }
}

void ContextualDealPopup::buybtnClicked() {
    if (ContextualDealScript* script = contextualDealScript.get())
        script->buyButtonClick();
}

void ContextualDealPopup::setPopupView() {
    // Without a UtilLayer or a chip picture for the selected game, both images keep what they
    // showed; otherwise buyChip and chip get the same sprite.
    if (const shell::UtilLayer* util = shell::UtilLayer::Instance())
        if (const engine::Sprite* chip = util->getChip(shell::GameData::instance().gameId))
            for (const auto& image : {parts_.buyChip, parts_.chip})
                if (engine::Image* i = image.get())
                    shell::Art::show(*i, chip);
    BasePopup::setPopupView();
}

void ContextualDealPopup::startPopupOpen() {
    // Raised before the base call: should the base finish the opening at once, onOpenComplete
    // lowers the flag, and raising it afterwards would leave it stuck.
    isOpening_ = true;
    BasePopup::startPopupOpen();
}

void ContextualDealPopup::onOpenComplete() {
    isOpening_ = false;
    BasePopup::onOpenComplete();
}

void ContextualDealPopup::popupClosed(CloseType closeType) {
    // The base runs first, since isShown below has to tell whether the close is still under way;
    // if it is, the flag stays up until onCloseComplete.
    BasePopup::popupClosed(closeType);
    if (ContextualDealScript* script = contextualDealScript.get())
        script->closeTracking(closeCode(closeType));
    // A close that ended at once (no frame to animate) leaves nothing to finish.
    isClosing_ = isShown();
}

void ContextualDealPopup::onCloseComplete() {
    isClosing_ = false;
    BasePopup::onCloseComplete();
}

void ContextualDealPopup::onAppResume() {
    if (isOpening_) {
        // Shown at once, without the auto-close of the opening it interrupted.
        forceShowPopup(0);
        startPopupOpen();
    } else if (isClosing_) {
        // Hides the node directly instead of waiting for onCloseComplete, so the flag is lowered
        // here too.
        isClosing_ = false;
        node().setActive(false);
    }
    BasePopup::onAppResume();
}

}  // namespace store
