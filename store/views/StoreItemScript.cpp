/*
 * Builds one card of the store, fills it from a server message and orders its pack when the buy
 * button is tapped. The build step picks a row of layout values by look, creates the widgets and
 * keeps references to them in Parts. Filling the card writes texts, toggles badges and remembers
 * the product id, which the tap later sends through the payment controller. A card can be filled
 * repeatedly, so each optional badge is switched on or off every time.
 */
#include "store/views/StoreItemScript.h"

#include <cmath>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "engine/Text.h"
#include "messages/common/CommonMessage/PaymentShopDetails.h"
#include "shell/assets/Art.h"
#include "shell/controller/ControllerServices.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/roles/PaymentUtils.h"
#include "shell/util/ConversionUtility.h"
#include "shell/util/GamePlayUtils.h"
#include "shell/util/UtilLayer.h"

namespace store {

using shell::WidgetBuilder;

namespace {

constexpr engine::Color kCardColor{0.18f, 0.21f, 0.30f, 1};
constexpr engine::Color kChipColor{0.93f, 0.74f, 0.20f, 1};
constexpr engine::Color kOfferColor{0.80f, 0.20f, 0.22f, 1};
constexpr engine::Color kDiscountColor{0.15f, 0.55f, 0.80f, 1};

// Where each template puts its parts: the classic card, and the new look's brighter card with a
// bold offer ribbon and a wide gold price button.
struct Layout {
    engine::Color card;
    engine::Vec2 chipAt, chipSize, countAt;
    float countFont;
    engine::Vec2 strikeAt, offerAt, offerSize, discountAt, buyAt, buySize;
    engine::Color buyColor;
};
// Indexed by the numeric value of Look, so the rows must stay in the enum's order: Classic is 0,
// New is 1. A further look needs its own row at the matching position.
constexpr Layout kLayouts[] = {
    {kCardColor,
     {0, 70},
     {90, 90},
     {0, -10},
     36,
     {0, -55},
     {-70, 140},
     {100, 56},
     {75, 140},
     {0, -125},
     {200, 70},
     WidgetBuilder::kButtonColor},
    {{0.10f, 0.32f, 0.45f, 1},
     {0, 62},
     {100, 100},
     {0, -28},
     40,
     {0, -70},
     {-48, 142},
     {140, 52},
     {78, 142},
     {0, -136},
     {220, 60},
     {0.86f, 0.62f, 0.14f, 1}},
};

// Below a billion in full with Indian grouping, else the short form.
std::string chipCountText(int64_t chips) {
    // 999,999,999 is still written out; 1,000,000,000 is the first count in the short form.
    if (chips < 1'000'000'000)
        return shell::ConversionUtility::getLocalizedNumber(static_cast<double>(chips));
    return shell::ConversionUtility::getNormalizedNumber(chips, 2, 4);
}

// How wide a count is drawn, from the face's advances in ems: digits, their separators and the
// short form's letters. The line through it reaches a little past either end.
constexpr int kStrikeFont = 26;
// For "1,500", four digits and a comma give 4 * 0.636 + 0.318 = 2.862 ems; times 26 plus 8 that is
// about 82.4 units. The label must be built with kStrikeFont too, or line and text no longer
// match.
float strikeWidth(const std::string& text) {
    float ems = 0;
    for (const char c : text)
        ems += c >= '0' && c <= '9' ? 0.636f : c == ',' || c == '.' || c == ' ' ? 0.318f : 0.7f;
    return ems * kStrikeFont + 8;
}
constexpr float kStrikeThickness = 2;

}  // namespace

StoreItemScript& StoreItemScript::build(engine::Node& parent, std::string name, Look look) {
    const Layout& l = kLayouts[static_cast<std::size_t>(look)];
    engine::Node& root = parent.addChild(std::move(name));
    root.setSize({kWidth, kHeight});
    root.addComponent<engine::Image>().setColor(l.card);
    Parts parts;
    parts.imgChip = &WidgetBuilder::image(root, "ChipImage", l.chipAt, l.chipSize, kChipColor);
    // The token lies exactly over the chip with the same size, so it starts inactive and setData
    // switches it off again.
    engine::Image& token = WidgetBuilder::image(root, "TokenImage", l.chipAt, l.chipSize, kChipColor);
    token.node().setActive(false);
    parts.imgToken = &token;
    parts.txtChipCount = &WidgetBuilder::text(root, "ChipCount", l.countAt, {220, 50}, l.countFont);
    engine::Text& strike =
        WidgetBuilder::text(root, "ChipsWithoutDiscount", l.strikeAt, {220, 36}, kStrikeFont);
    parts.chipsWithoutDiscount = &strike.node();
    parts.srikeText = &strike;
    // The count before the discount is struck through.
    engine::Image& line =
        WidgetBuilder::image(strike.node(), "StrikeLine", {0, 0}, {0, kStrikeThickness}, strike.color());
    line.setRaycastTarget(false);
    parts.strikeLine = &line.node();
    engine::Image& offer = WidgetBuilder::image(root, "OfferBadge", l.offerAt, l.offerSize, kOfferColor);
    parts.imgOfferTypeParent = &offer.node();
    parts.txtOfferType = &WidgetBuilder::text(offer.node(), "OfferType", {0, 0}, l.offerSize, 20);
    engine::Image& discount =
        WidgetBuilder::image(root, "DiscountBadge", l.discountAt, {80, 56}, kDiscountColor);
    parts.imgExtraParent = &discount.node();
    parts.txtPercent = &WidgetBuilder::text(discount.node(), "Percent", {0, 0}, {80, 56}, 26);
    engine::Button& buy = WidgetBuilder::button(root, "BuyButton", l.buyAt, l.buySize, "", l.buyColor);
    parts.txtBuyBtnPrice = WidgetBuilder::buttonLabel(buy);
    // Parts is moved into the component here, so every reference has to be filled in before this
    // point.
    auto& item = root.addComponent<StoreItemScript>(std::move(parts), look);
    buy.clicked.connect([&item] { item.OnItemClick(); });
    return item;
}

void StoreItemScript::setData(const CommonMessage::PaymentShopDetails& d) {
    if (engine::Image* token = parts_.imgToken.get())
        token->node().setActive(false);
    if (engine::Image* chip = parts_.imgChip.get()) {
        if (const shell::UtilLayer* util = shell::UtilLayer::Instance())
            if (const engine::Sprite* sprite = util->getChip(d.gameId))
                shell::Art::show(*chip, sprite);
        // The scale is set outright, not multiplied, so refilling a card does not enlarge the chip
        // again. On the classic card 90 units are drawn as 108.
        chip->node().setLocalScale({1.2f, 1.2f, 1});
    }
    productId_ = d.productId;
    if (engine::Text* price = parts_.txtBuyBtnPrice.get())
        price->setText(shell::ConversionUtility::getLocalizedNumber(d.price));
    // Only types 1 and 2 have a caption; any other value clears the text and hides the badge.
    const bool offer = d.offerType == 1 || d.offerType == 2;
    if (engine::Text* t = parts_.txtOfferType.get())
        t->setText(d.offerType == 1 ? "Best \nOffer" : d.offerType == 2 ? "Most \nPopular" : "");
    if (engine::Node* badge = parts_.imgOfferTypeParent.get())
        badge->setActive(offer);
    if (engine::Text* t = parts_.txtPercent.get())
        t->setText(std::to_string(d.discount) + "%");
    if (engine::Node* badge = parts_.imgExtraParent.get())
        badge->setActive(d.discount != 0);
    if (engine::Text* t = parts_.txtChipCount.get())
        t->setText(chipCountText(d.chips));
    // Filling a card also activates it, so an inactive card needs no separate call to appear.
    node().setActive(true);
    if (engine::Node* before = parts_.chipsWithoutDiscount.get()) {
        // A server value past what a count can hold is no count to show.
        const double offerPrice = std::isfinite(d.offerPrice) && d.offerPrice < 9.0e18 ? d.offerPrice : 0;
        // The cast drops the fraction: 1500.7 shows as 1,500, while 0.9 becomes 0 and hides the
        // struck count.
        const auto count = static_cast<int64_t>(offerPrice);
        before->setActive(count > 0);
        const std::string text = count > 0 ? chipCountText(count) : "";
        if (engine::Text* t = parts_.srikeText.get())
            t->setText(text);
        // Measured anew for each count, since a line sized for a longer number would stick out
        // past a shorter one.
        if (engine::Node* line = parts_.strikeLine.get())
            line->setSize({text.empty() ? 0 : strikeWidth(text), kStrikeThickness});
    }
}

void StoreItemScript::OnItemClick() {
    shell::GamePlayUtils::playButtonClickSound();
    // Copied so that the order names the pack shown at the tap, even if setData gives this card
    // another product before the callback runs.
    const int32_t product = productId_;
    engine().scheduler().invoke(*this, "OnItemClick", 0, [product] {
        // The payment controller is looked up when the callback runs, not at the tap; if there is
        // none then, no request is sent.
        if (shell::PaymentUtils* payment = shell::ControllerServices::instance().payment)
            payment->sendPaymentInitRequest(product, true);
    });
}

}  // namespace store
