/*
 * Builds the target deal's popup from code and swaps in its server-named artwork. The build step
 * creates the widgets, hands them to the component as Parts and connects the buy button; the
 * texts, badge and countdown are only created here and are reached afterwards through parts(). A
 * buy tap goes back to the lobby's TargetDealScript through the targetDealScript reference, so
 * that must be set for a tap to order anything. For artwork, the Artwork value picks both an image
 * and a Slot, which remembers the name last asked for and a downloaded picture.
 */
#include "store/promotions/TargetDealPopupScript.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "shell/assets/Art.h"
#include "shell/media/ImageDownloader.h"
#include "shell/media/TimeTicker.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/state/GameData.h"
#include "shell/util/GamePlayConstants.h"
#include "shell/util/GamePlayUtils.h"
#include "shell/util/UtilLayer.h"
#include "store/promotions/DealFormat.h"
#include "store/promotions/TargetDealScript.h"

namespace store {

using shell::WidgetBuilder;

namespace {
// Fill colours the images are created with. kChipColor serves two widgets: the chip beside the
// total and the small one on the buy button.
constexpr engine::Color kChipColor{0.93f, 0.74f, 0.20f, 1};
constexpr engine::Color kBadgeColor{0.80f, 0.20f, 0.22f, 1};
constexpr engine::Color kDesignHeader{0.22f, 0.30f, 0.55f, 1};
constexpr engine::Color kDesignTopLine{0.18f, 0.24f, 0.42f, 1};
}  // namespace

void TargetDealPopupScript::build(engine::Node& root) {
    Parts p;
    p.header = &WidgetBuilder::image(root, "Header", {0, 170}, {640, 90}, kDesignHeader);
    p.topline = &WidgetBuilder::image(root, "TopLine", {0, 95}, {600, 50}, kDesignTopLine);
    // Our banner until the deal's own artwork arrives.
    shell::Art::show(*p.header.get(), "DealHeaderStrip");
    shell::Art::show(*p.topline.get(), "DealTopLine");
    // Created with zero alpha, so a deal without an extra picture shows no white square here.
    p.specialImg = &WidgetBuilder::image(root, "SpecialImage", {260, 20}, {120, 120}, {1, 1, 1, 0});
    p.chip = &WidgetBuilder::image(root, "Chip", {-150, 10}, {70, 70}, kChipColor);
    p.totalchipstext = &WidgetBuilder::text(root, "TotalChips", {0, 10}, {240, 60}, 44);
    // The percentage is a child of the tag, so hiding or moving tag_ takes the text along with it.
    engine::Image& tag = WidgetBuilder::image(root, "Tag", {-260, 120}, {120, 50}, kBadgeColor);
    p.tag_ = &tag.node();
    p.percenttext = &WidgetBuilder::text(tag.node(), "Percent", {0, 0}, {120, 50}, 28);
    engine::Text& time = WidgetBuilder::text(root, "PopupTime", {0, -60}, {300, 36}, 28);
    // The ticker sits on the text's own node and writes into that text; popuptime refers to the
    // ticker, so the countdown is driven through it and not by setting the text.
    auto& ticker = time.node().addComponent<shell::TimeTicker>();
    ticker.setText(&time);
    p.popuptime = &ticker;
    engine::Button& buy = WidgetBuilder::button(root, "BuyButton", {0, -150}, {300, 84}, "");
    p.buyButton = &buy;
    p.chiponBuy = &WidgetBuilder::image(buy.node(), "ChipOnBuy", {-110, 0}, {44, 44}, kChipColor);
    p.amounttext = WidgetBuilder::buttonLabel(buy);
    // The Parts are moved into the component and p is spent from here on, which is why the click
    // below is connected through the local buy reference.
    auto& popup = root.addComponent<TargetDealPopupScript>(std::move(p));
    popup.isShowHeader(false);
    popup.resizePopup(820, 480);
    buy.clicked.connect([&popup] { popup.buybtnClick(); });
}

// The chip depends on the current game, so it is looked up when the view is set and not in build.
// If the layer, the sprite or the image is missing, the chip keeps its present look and the base
// class still runs.
void TargetDealPopupScript::setPopupView() {
    if (const shell::UtilLayer* util = shell::UtilLayer::Instance())
        if (const engine::Sprite* chip = util->getChip(shell::GameData::instance().gameId))
            if (engine::Image* i = parts_.chip.get())
                shell::Art::show(*i, chip);
    BasePopup::setPopupView();
}

// The click sounds even when the lobby script is gone; in that case no order is made.
void TargetDealPopupScript::buybtnClick() {
    shell::GamePlayUtils::playButtonClickSound();
    if (TargetDealScript* script = targetDealScript.get())
        script->buyButtonClick();
}

// Special leaves the switch for the final return, so the function has a result on every path. A
// new Artwork value needs a case both here and in image(), or it would share the special picture's
// slot and widget.
TargetDealPopupScript::Slot& TargetDealPopupScript::slot(Artwork which) {
    switch (which) {
        case Artwork::Header:
            return headerSlot_;
        case Artwork::TopLine:
            return toplineSlot_;
        case Artwork::Special:
            break;
    }
    return specialSlot_;
}

engine::Image* TargetDealPopupScript::image(Artwork which) const {
    switch (which) {
        case Artwork::Header:
            return parts_.header.get();
        case Artwork::TopLine:
            return parts_.topline.get();
        case Artwork::Special:
            break;
    }
    return parts_.specialImg.get();
}

void TargetDealPopupScript::showArtwork(Artwork which, const std::string& name) {
    engine::Image* target = image(which);
    // Checked before the slot is touched: a call with no image to show on records no name and
    // starts no download.
    if (!target)
        return;
    Slot& s = slot(which);
    if (name == s.requested && s.kept) {
        target->setSprite(*s.kept);
        DealFormat::showPicture(*target);
        return;
    }
    s.requested = name;
    shell::ImageDownloader* downloader = shell::ImageDownloader::Instance();
    if (name.empty() || !downloader)
        return;
    // The download may finish after the popup has been destroyed, so the callback captures a Ref
    // and not this, and looks up the popup and then its image again before using them.
    engine::Ref<TargetDealPopupScript> self(this);
    downloader->loadImage(
        DealFormat::artworkUrl(shell::GamePlayConstants::TARGET_SKIN_URL, "", name),
        [self, which, name](const engine::Sprite& sprite, const std::string&) {
            TargetDealPopupScript* popup = self.get();
            engine::Image* image = popup ? popup->image(which) : nullptr;
            if (!image)
                return;
            image->setSprite(sprite);
            DealFormat::showPicture(*image);
            Slot& kept = popup->slot(which);
            // A later request for another name wins; this picture is only kept for its own name.
            if (kept.requested == name)
                kept.kept = sprite;
        },
        "", false);
}

}  // namespace store
