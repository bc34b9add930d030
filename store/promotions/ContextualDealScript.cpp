/*
 * Keeps the latest deal and connects the scene's button, the deal popup, the purchase and the
 * tracking. setData stores the deal first, because the tracking reads the stored copy, then fills
 * the popup, places the button and opens the popup unless told not to. Afterwards the button
 * reopens the popup with the same deal, while the popup calls back here when the player buys or
 * closes. Until a deal has arrived, both click handlers return without doing anything.
 */
#include "store/promotions/ContextualDealScript.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "shell/assets/Art.h"
#include "shell/controller/ControllerServices.h"
#include "shell/game/GameModule.h"
#include "shell/game/GameRegistry.h"
#include "shell/media/ImageDownloader.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/state/GameConstants.h"
#include "shell/state/GameData.h"
#include "shell/state/NameConstants.h"
#include "shell/util/ConversionUtility.h"
#include "shell/util/GamePlayConstants.h"
#include "shell/util/GamePlayUtils.h"
#include "shell/util/LocalStorageUtility.h"
#include "shell/util/UtilLayer.h"
#include "store/promotions/ContextualDealPopup.h"
#include "store/promotions/DealFormat.h"
#include "store/promotions/PromotionPurchase.h"

namespace store {

using shell::GameConstants;
using shell::WidgetBuilder;

namespace {

constexpr engine::Color kDealColor{0.15f, 0.55f, 0.60f, 1};
constexpr engine::Color kChipColor{0.93f, 0.74f, 0.20f, 1};
constexpr engine::Vec2 kButtonSize{150, 80};

int currentScene() {
    const auto& scene = shell::GamePlayUtils::instance().currentSceneIndex;
    // Gives -1 while no scene lookup is set, so callers need no check of their own.
    return scene ? scene() : -1;
}

// Downloaded into the image when the request ends without error; a failure keeps the picture.
void download(const std::string& url, engine::Image* image) {
    shell::ImageDownloader* downloader = shell::ImageDownloader::Instance();
    if (!image || !downloader)
        return;
    // The request ends later, when the image may be gone, so the callback holds a Ref and tests it
    // again instead of keeping the raw pointer.
    downloader->loadImage(
        url,
        [ref = engine::Ref<engine::Image>(image)](const engine::Sprite& sprite, const std::string&) {
            if (engine::Image* i = ref.get()) {
                i->setSprite(sprite);
                DealFormat::showPicture(*i);
            }
        },
        "", true);
}

}  // namespace

void ContextualDealScript::build(engine::Node& root) {
    // The starting place, 300 in from the left end and 60 below the top; setData moves the root in
    // the rummy lobby and at the rummy table.
    root.setLocalPosition({static_cast<float>(shell::GameData::LEFT_END + 300),
                           static_cast<float>(shell::GameData::TOP_END - 60), 0});
    engine::Button& button =
        WidgetBuilder::button(root, "DealButton", {0, 0}, kButtonSize, "OFFER", kDealColor);
    engine::Image& chip = WidgetBuilder::image(button.node(), "ChipImage", {-50, 0}, {30, 30}, kChipColor);
    // Hidden until setData or showDealButton reveals it, so no empty offer can be tapped.
    button.node().setActive(false);
    // The parts keep the button's node and not the root, so hiding the button leaves the script's
    // own node active.
    auto& script = root.addComponent<ContextualDealScript>(Parts{&button.node(), &chip});
    button.clicked.connect([&script] { script.dealButtonClick(); });
}

void ContextualDealScript::onEnable() {
    if (const shell::UtilLayer* util = shell::UtilLayer::Instance())
        if (const engine::Sprite* chip = util->getChip(shell::GameData::instance().gameId))
            if (engine::Image* i = parts_.chipImage.get())
                shell::Art::show(*i, chip);
}

std::string ContextualDealScript::scenePrefix(int sceneIndex) {
    if (sceneIndex == GameConstants::QZ_LOBBY_SCENE)
        return "L_";
    if (sceneIndex == GameConstants::QZ_GAME_SCENE)
        return "GT_";
    return "";
}

void ContextualDealScript::showDealButton(bool shown) {
    if (engine::Node* button = parts_.dealBtn.get())
        button->setActive(shown);
}

void ContextualDealScript::setData(const CommonMessage::DealContextConfig& deal) {
    dealContextmsg_ = deal;
    const int scene = currentScene();
    const std::string prefix = scenePrefix(scene);
    ContextualDealPopup* dealPopup = popup.get();
    if (dealPopup) {
        const auto& p = dealPopup->parts();
        const char* folder = shell::GamePlayConstants::CONTEXTUALDEAL_IMAGE_URL;
        // An absent or empty name starts no download and the current picture stays. In the rummy
        // lobby a name "spring" is requested as "L_spring_nqz_en.png" in the deal folder.
        if (const std::string name = deal.header.value_or(""); !name.empty())
            download(DealFormat::artworkUrl(folder, prefix, name), p.header.get());
        if (const std::string name = deal.message.value_or(""); !name.empty())
            download(DealFormat::artworkUrl(folder, prefix, name), p.topline.get());
        const auto badge = DealFormat::badge(deal.badgeMessage);
        // No badge switches the whole tag off; the text is then left as it was, since it cannot be
        // seen.
        if (engine::Node* tag = p.tag.get())
            tag->setActive(badge.has_value());
        if (badge)
            if (engine::Text* t = p.percenttext.get())
                t->setText(*badge);
        if (engine::Text* t = p.totalchipstext.get())
            t->setText(shell::ConversionUtility::getLocalizedNumber(static_cast<double>(deal.chips)));
        // The rummy game shows the deal's offerPrice, the other games its price.
        const bool rummy = shell::GameData::instance().gameId == GameConstants::QZ_GAME_ID;
        if (engine::Text* t = p.amounttext.get())
            t->setText(DealFormat::price(
                rummy ? static_cast<double>(deal.offerPrice) : static_cast<double>(deal.price), " "));
    }
    // Sent for each arriving deal, before the hide flag is looked at and also when no popup is
    // linked.
    openTracking(false);
    // Half of the height 80 is 40, so the lobby button sits 40 + 11 = 51 above the bottom end and
    // the table button 40 + 15 = 55 below the top end. In other scenes the root keeps its
    // position.
    const float halfHeight = kButtonSize.y / 2;
    if (scene == GameConstants::QZ_LOBBY_SCENE)
        node().setLocalPosition({255, static_cast<float>(shell::GameData::BOTTOM_END) + halfHeight + 11, 0});
    else if (scene == GameConstants::QZ_GAME_SCENE)
        node().setLocalPosition({150, static_cast<float>(shell::GameData::TOP_END) - halfHeight - 15, 0});
    if (dealPopup) {
        // Set before the popup is shown, so the opening already has the button as its point.
        dealPopup->setOpenClosePoint(parts_.dealBtn.get());
        // The flag works once: it holds back the opening for this deal and is cleared, so the next
        // deal opens its popup again. A deal time of 5500 ms is passed on as 5 seconds.
        if (isHidePopup_)
            isHidePopup_ = false;
        else
            dealPopup->showPopup(DealFormat::autoCloseSeconds(deal.autoCloser));
    } else {
        // The flag is used up even without a popup, so it cannot hold back a later deal.
        isHidePopup_ = false;
    }
    showDealButton(true);
    // Registered whether or not the popup was opened, because the button can still lead to a
    // purchase later.
    PromotionPurchase::registerProduct(deal.prodId);
}

void ContextualDealScript::dealButtonClick() {
    ContextualDealPopup* dealPopup = popup.get();
    // Both are needed: the popup to show, and a stored deal for the tracking and the contents.
    if (!dealContextmsg_ || !dealPopup)
        return;
    openTracking(true);
    shell::GamePlayUtils::playButtonClickSound();
    dealPopup->setOpenClosePoint(parts_.dealBtn.get());
    // Passes 0 where setData passes the deal's auto-close seconds, so the deal's own time applies
    // only to the opening on arrival.
    dealPopup->showPopup(0);
}

void ContextualDealScript::buyButtonClick() {
    if (!dealContextmsg_)
        return;
    shell::GamePlayUtils::playButtonClickSound();
    PromotionPurchase::order(dealContextmsg_->prodId);
    const shell::GameModule* rummy = shell::GameRegistry::instance().forGame(GameConstants::QZ_GAME_ID);
    // A missing module or a module without a figure gives no value, and the field is then sent as
    // an empty string.
    const auto stake = rummy ? rummy->dealTrackingFigure() : std::nullopt;
    // Records the tap and not the outcome: the event follows the order call without looking at any
    // result.
    shell::ControllerServices::instance().track(
        {std::to_string(shell::LocalStorageUtility::getIntValue(shell::NameConstants::CONTEXT_DEAL_NUMBER)),
         stake ? std::to_string(*stake) : "", std::to_string(dealContextmsg_->prodId), "ClickedBuy",
         std::to_string(dealContextmsg_->dealId)});
}

// The rummy game fills both fields, with the stored deal number first and the game's figure
// second. The QXT and poker games fill only the second, and for other games both stay empty even
// if their module has a figure.
std::pair<std::string, std::string> ContextualDealScript::sharedFields() const {
    const int32_t gameId = shell::GameData::instance().gameId;
    const shell::GameModule* game = shell::GameRegistry::instance().forGame(gameId);
    const auto figure = game ? game->dealTrackingFigure() : std::nullopt;
    const std::string st2 = figure ? std::to_string(*figure) : "";
    if (gameId == GameConstants::QZ_GAME_ID)
        return {std::to_string(
                    shell::LocalStorageUtility::getIntValue(shell::NameConstants::CONTEXT_DEAL_NUMBER)),
                st2};
    if (gameId == GameConstants::QXT_GAME_ID || gameId == GameConstants::POKER_GAME_ID)
        return {"", st2};
    return {"", ""};
}

void ContextualDealScript::openTracking(bool isBtnClick) {
    if (!dealContextmsg_)
        return;
    const auto [st1, st2] = sharedFields();
    // The third and fourth fields start empty and are filled below by the kind of opening: a
    // reopening sets only the name, an arrival also the product id.
    CommonLibrary::TrackingEvent event{st1, st2, "", "", std::to_string(dealContextmsg_->dealId)};
    if (isBtnClick) {
        event.name = "ReopenDeal";
    } else {
        event.st3 = std::to_string(dealContextmsg_->prodId);
        // The lobby and table scenes of the three games choose the name; in another scene it stays
        // empty and the event is still sent.
        const int scene = currentScene();
        if (scene == GameConstants::QXT_LOBBY_SCENE || scene == GameConstants::QZ_LOBBY_SCENE ||
            scene == GameConstants::POKER_LOBBY_SCENE)
            event.name = "DealLobby";
        else if (scene == GameConstants::QXT_GAME_SCENE || scene == GameConstants::QZ_GAME_SCENE ||
                 scene == GameConstants::POKER_GAME_SCENE)
            event.name = "DealGame";
    }
    shell::ControllerServices::instance().track(event);
}

// The popup's close code travels as the third field. Unlike openTracking, this sends its event
// even without a stored deal, with 0 as the deal id.
void ContextualDealScript::closeTracking(const std::string& closeType) {
    const auto [st1, st2] = sharedFields();
    shell::ControllerServices::instance().track(
        {st1, st2, closeType, "DealMinimized",
         std::to_string(dealContextmsg_ ? dealContextmsg_->dealId : 0)});
}

}  // namespace store
