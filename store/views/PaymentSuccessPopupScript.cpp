/*
 * Builds the popup that confirms a purchase and fills in its amounts. The build step creates the
 * widgets, gathers references to them in Parts and hands these to the component, which later
 * changes the widgets only through them. Setting the values writes the bought chips and shows the
 * plus sign and offer group only when there are extra chips. The chip pictures follow the game
 * selected in GameData.
 */
#include "store/views/PaymentSuccessPopupScript.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "shell/assets/Art.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/state/GameData.h"
#include "shell/util/ConversionUtility.h"
#include "shell/util/GamePlayUtils.h"
#include "shell/util/UtilLayer.h"

namespace store {

using shell::WidgetBuilder;

namespace {

constexpr engine::Color kChipColor{0.93f, 0.74f, 0.20f, 1};

// In full below ten million, else the short form.
std::string amount(int64_t value) {
    if (value < 10'000'000)
        return shell::ConversionUtility::getLocalizedNumber(static_cast<double>(value));
    return shell::ConversionUtility::getNormalizedNumber(value, 2, 4);
}

}  // namespace

void PaymentSuccessPopupScript::build(engine::Node& root) {
    Parts parts;
    // Under the 100-unit header of the 460-unit body.
    WidgetBuilder::text(root, "Message", {0, 90}, {700, 50}, 34, "Chips added to your account");
    parts.chipImg1 = &WidgetBuilder::image(root, "ChipImage1", {-200, 20}, {70, 70}, kChipColor);
    parts.chipValueTxt = &WidgetBuilder::text(root, "ChipValue", {-60, 20}, {220, 60}, 40);
    parts.plusSymbol = &WidgetBuilder::text(root, "Plus", {70, 20}, {40, 60}, 40, "+").node();
    // Chip and number are children of this group, so one setActive covers both; the plus sign sits
    // outside it and has to be switched separately.
    engine::Node& offer = root.addChild("OfferChipsGroup");
    offer.setLocalPosition({190, 20, 0});
    offer.setSize({240, 60});
    parts.offerChipsGroup = &offer;
    parts.chipImg2 = &WidgetBuilder::image(offer, "ChipImage2", {-80, 0}, {50, 50}, kChipColor);
    parts.offerChipsTxt = &WidgetBuilder::text(offer, "OfferChips", {30, 0}, {160, 60}, 34);
    engine::Button& ok = WidgetBuilder::button(root, "OkButton", {0, -110}, {240, 80}, "OK");
    auto& popup = root.addComponent<PaymentSuccessPopupScript>(std::move(parts));
    popup.setHeaderText("Purchase Successful");
    popup.resizePopup(820, 460);
    ok.clicked.connect([&popup] {
        shell::GamePlayUtils::playButtonClickSound();
        popup.node().setActive(false);
    });
}

void PaymentSuccessPopupScript::onEnable() {
    BasePopup::onEnable();
    setChipImages();
}

void PaymentSuccessPopupScript::setChipImages() {
    const shell::UtilLayer* util = shell::UtilLayer::Instance();
    const engine::Sprite* chip =
        util ? util->getPaymentChip(shell::GameData::instance().selectedGameId) : nullptr;
    // Without a UtilLayer or a sprite for the game, both images keep what they showed before.
    if (!chip)
        return;
    for (const auto& image : {parts_.chipImg1, parts_.chipImg2})
        if (engine::Image* i = image.get())
            shell::Art::show(*i, chip);
}

void PaymentSuccessPopupScript::setChipValue(int64_t chipVal, int64_t offerChips) {
    if (engine::Text* t = parts_.chipValueTxt.get())
        t->setText(amount(chipVal));
    // Zero or a negative offer counts as none: (5000, 0) shows 5000 alone and leaves the old offer
    // text unchanged in the hidden group.
    const bool offer = offerChips >= 1;
    if (offer)
        if (engine::Text* t = parts_.offerChipsTxt.get())
            t->setText(amount(offerChips));
    if (engine::Node* n = parts_.offerChipsGroup.get())
        n->setActive(offer);
    if (engine::Node* n = parts_.plusSymbol.get())
        n->setActive(offer);
    // Values may arrive while the popup is already enabled, when onEnable will not run again to
    // pick up a changed game.
    setChipImages();
}

}  // namespace store
