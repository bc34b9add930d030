/*
 * Builds the chip store popup and fills it from two server messages: setData rebuilds the row of
 * packs, and setPromoData shows the sale tag with its time and banner. setData hides the sale tag,
 * so promotion data has to be applied after it to stay visible. One pack view is kept as item 0
 * between calls, while the others are destroyed and made again. The fade is driven by update from
 * a flag that fadeIn sets. Widgets are held as Refs and checked before use, since they may be
 * gone.
 */
#include "store/views/StoreScript.h"

#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/HorizontalLayout.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "engine/ScrollList.h"
#include "engine/Text.h"
#include "messages/common/CommonMessage/AccountDetailResponse.h"
#include "messages/common/CommonMessage/PaymentShopDetails.h"
#include "messages/common/CommonMessage/PromotionalStoreMessage.h"
#include "messages/common/CommonMessage/XJMainLobbyResponse.h"
#include "shell/controller/ControllerServices.h"
#include "shell/controller/ParentController.h"
#include "shell/media/ImageDownloader.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/state/GameData.h"
#include "shell/util/CommonData.h"
#include "shell/util/GamePlayConstants.h"
#include "shell/util/GamePlayUtils.h"
#include "store/payment/PaymentUtils.h"
#include "store/views/StoreDropdown.h"
#include "store/views/StoreItemScript.h"

namespace store {

using shell::GameData;
using shell::WidgetBuilder;

namespace {
constexpr engine::Vec2 kPopupSize{1180, 620};
constexpr engine::Color kSaleColor{0.85f, 0.25f, 0.20f, 1};
}  // namespace

// Creates the widgets first and collects them in Parts, because the component takes them in its
// constructor. The callbacks that need the store are connected only after it exists.
void StoreScript::build(engine::Node& root) {
    Parts parts;
    parts.titleTxt = &WidgetBuilder::text(root, "Title", {-380, 250}, {400, 60}, 40, "Buy Chips");
    engine::Node& list = root.addChild("ItemList");
    list.setLocalPosition({0, -40, 0});
    list.setSize({kPopupSize.x - 60, StoreItemScript::kHeight + 20});
    parts.canvasGroup = &list.addComponent<engine::CanvasGroup>();
    parts.scrollRect = &list.addComponent<engine::ScrollList>();
    engine::Node& content = list.addChild("Content");
    content.setSize({kPopupSize.x - 60, StoreItemScript::kHeight + 20});
    auto& layout = content.addComponent<engine::HorizontalLayout>();
    layout.setAlignment(engine::HorizontalLayout::Align::Left);
    layout.setSpacing(20);
    layout.setPadding(10, 10);
    parts.itemPanel = &content;
    parts.scrollRect->setContent(&content);
    parts.scrollRect->setDirections(true, false);
    // Item 0: the template every other pack view copies.
    StoreItemScript::build(content, "StoreItem0").node().setActive(false);

    engine::Button& tag = WidgetBuilder::button(root, "SaleTag", {420, 250}, {160, 60}, "SALE", kSaleColor);
    // The tag starts hidden together with its child texts; setPromoData turns it on.
    tag.node().setActive(false);
    parts.storePromTag = &tag.node();
    parts.endsIn = &WidgetBuilder::text(tag.node(), "EndsIn", {-170, 12}, {160, 30}, 22, "Ends in").node();
    parts.storeTxt = &WidgetBuilder::text(tag.node(), "SaleTime", {-170, -16}, {160, 30}, 24);
    // The countdown has the same place and size as the SaleTime text, so only one of the two may
    // be active at a time. setPromoData keeps to this when it switches between them.
    engine::Text& countdown = WidgetBuilder::text(tag.node(), "Countdown", {-170, -16}, {160, 30}, 24);
    auto& ticker = countdown.node().addComponent<shell::TimeTicker>();
    ticker.setText(&countdown);
    countdown.node().setActive(false);
    parts.storeTimer = &ticker;
    // The banner is transparent until its picture arrives, so no blank box shows in the meantime.
    engine::Image& banner = WidgetBuilder::image(root, "SaleBanner", {0, 250}, {360, 60}, {1, 1, 1, 0});
    parts.storeTxtImg = &banner;
    StoreDropdown::build(root);

    auto& store = root.addComponent<StoreScript>(std::move(parts));
    store.resizePopup(kPopupSize.x, kPopupSize.y);
    store.isShowHeader(false);
    ticker.setMyTimerCallback(&store);
    tag.clicked.connect([&store] { store.showSalePromo(); });
}

// The balance as text for tracking. With game id 0 it comes from the lobby message's tokens,
// otherwise from the account's chip stack; without the message it is "0".
std::string StoreScript::balance() const {
    GameData& data = GameData::instance();
    if (data.gameId == 0) {
        auto lobby = data.getSocketMessage<CommonMessage::XJMainLobbyResponse>();
        return std::to_string(lobby ? lobby->tokens : 0);
    }
    auto account = data.getSocketMessage<CommonMessage::AccountDetailResponse>();
    return std::to_string(account ? account->chipsStck : 0);
}

// Rebuilds the row for a new response. Old views go first, then item 0 is matched to the current
// look, then each pack gets a view. A response without packs leaves just the hidden template and
// ends before purchasing, tracking and scrolling.
void StoreScript::setData(const CommonMessage::PaymentShopResponse& psr) {
    psr_ = psr;
    const std::size_t packs = psr.shopDetails ? psr.shopDetails->size() : 0;
    totalItemsCount_ = static_cast<int32_t>(packs);
    // Hides the sale of the previous data until setPromoData is called again.
    if (engine::Node* tag = parts_.storePromTag.get())
        tag->setActive(false);
    engine::Node* panel = parts_.itemPanel.get();
    if (!panel)
        return;
    // Item 0 stays as the template; the other views go.
    StoreItemScript* first = nullptr;
    for (std::size_t i = 0; i < panel->childCount(); ++i) {
        engine::Node* child = panel->child(i);
        // A destroyed child can still be listed under the panel, so one on its way out must not be
        // picked as the template.
        if (!child || child->isDestroying())
            continue;
        // The first live pack view is kept and everything else under the panel is destroyed. With
        // views 0, 1 and 2, view 0 stays and 1 and 2 go.
        if (!first && child->getComponent<StoreItemScript>())
            first = child->getComponent<StoreItemScript>();
        else
            child->destroy();
    }
    // The old list refers to views just destroyed, so it is emptied before the new ones are added.
    itemList_.clear();
    const bool newLook = GameData::instance().isNewStoreSkin;
    if (newLook) {
        isShowPopupBG(false);
        shell::ControllerServices::instance().track({"", "", "", "NewStoreEnabled", ""});
    }
    // The template of the look in use is item 0; the other look's goes.
    const auto look = newLook ? StoreItemScript::Look::New : StoreItemScript::Look::Classic;
    // A view's look is fixed when it is built, so a change of skin needs a new template rather
    // than an update of the old one.
    if (first && first->look() != look) {
        first->node().destroy();
        first = nullptr;
    }
    if (!first)
        first = &StoreItemScript::build(*panel, "StoreItem0", look);
    if (engine::Text* title = parts_.titleTxt.get())
        title->node().setActive(true);
    if (StoreDropdown* dropdown = StoreDropdown::instance())
        dropdown->showDropDown(false);
    // Pack 0 reuses the template and later packs get new views, so three packs give StoreItem0 to
    // StoreItem2. The position in itemList_ equals the position in the response.
    for (std::size_t i = 0; i < packs; ++i) {
        const auto& pack = (*psr.shopDetails)[i];
        StoreItemScript* item =
            i == 0 ? first : &StoreItemScript::build(*panel, "StoreItem" + std::to_string(i), look);
        itemList_.emplace_back(item);
        if (pack)
            item->setData(*pack);
        // An empty entry still takes a view, but a hidden one, which keeps the list positions
        // aligned. For a filled entry this also turns on the template, which starts inactive.
        item->node().setActive(pack.has_value());
    }
    if (packs == 0)
        first->node().setActive(false);
    if (!psr.shopDetails || packs == 0)
        return;
    // The cast gives null when the payment service is absent or of another type, and the purchase
    // setup is then skipped.
    if (PaymentUtils* payment = dynamic_cast<PaymentUtils*>(shell::ControllerServices::instance().payment))
        payment->initializeStorePurchasing(psr);
    shell::ControllerServices::instance().track(
        {"Store", balance(), shell::GamePlayUtils::instance().getTrackGameID(), "StoreLoad", ""});
    // Cancelling first leaves one pending scroll when setData runs twice within 0.1 seconds. The
    // scroll waits that long after the views are built.
    engine().scheduler().cancel(*this, "scrollToTop");
    engine().scheduler().invoke(*this, "scrollToTop", 0.1f, [this] {
        if (engine::ScrollList* scroll = parts_.scrollRect.get())
            scroll->setNormalizedPosition({0, 1});
    });
}

// Only starts the fade: alpha goes to 0 and update raises it. Calling it during a fade starts
// again from 0.
void StoreScript::fadeIn() {
    engine::CanvasGroup* group = parts_.canvasGroup.get();
    if (!group)
        return;
    group->setAlpha(0);
    fading_ = true;
}

void StoreScript::update(float dt) {
    BasePopup::update(dt);
    if (!fading_)
        return;
    engine::CanvasGroup* group = parts_.canvasGroup.get();
    if (!group) {
        fading_ = false;
        return;
    }
    // Adds the share of kFadeSeconds that has passed: a frame of 0.15 s adds 0.1, so ten such
    // frames complete the 1.5 s fade. The flag drops once alpha reaches 1.
    group->setAlpha(group->alpha() + dt / kFadeSeconds);
    fading_ = group->alpha() < 1;
}

// Shows the sale tag, picks the time display by graphicId and loads the banner. An id outside 0 to
// 3 leaves the time widgets as they were.
void StoreScript::setPromoData(const CommonMessage::PromotionalStoreMessage& psr) {
    if (engine::Node* tag = parts_.storePromTag.get())
        tag->setActive(true);
    engine::Text* time = parts_.storeTxt.get();
    shell::TimeTicker* timer = parts_.storeTimer.get();
    engine::Node* endsIn = parts_.endsIn.get();
    const int64_t duration = psr.duration < 0 ? 0 : psr.duration;
    // The duration is in milliseconds, with negative values taken as 0. For 180,000,000 this gives
    // 50 hours: case 1 writes "2 Day" and case 2 writes "2 hours", the remainder after whole days.
    const int64_t hours = duration / 3'600'000;
    switch (psr.graphicId) {
        case 0:
            if (endsIn)
                endsIn->setActive(false);
            if (time)
                time->node().setActive(false);
            if (timer)
                timer->node().setActive(false);
            break;
        case 1:
            if (time) {
                time->node().setActive(true);
                time->setText(std::to_string(hours / 24) + " Day");
            }
            if (timer)
                timer->node().setActive(false);
            break;
        case 2:
            if (time) {
                time->node().setActive(true);
                time->setText(std::to_string(hours % 24) + " hours");
            }
            if (timer)
                timer->node().setActive(false);
            break;
        case 3:
            if (timer) {
                // The ticker's node is turned on and given its time before the countdown starts.
                // It receives the full duration in milliseconds, not the rounded hours.
                timer->node().setActive(true);
                timer->setTime(duration);
                timer->startCountdown();
            }
            if (time)
                time->node().setActive(false);
            break;
        default:
            break;
    }
    const std::string name = psr.rightessage.value_or("");
    shell::ImageDownloader* downloader = shell::ImageDownloader::Instance();
    engine::Image* banner = parts_.storeTxtImg.get();
    // Without a picture name the tag and time set above still stand; only the banner is left
    // unchanged.
    if (name.empty() || !downloader || !banner)
        return;
    const std::string url = "http://" + shell::CommonData::IMAGE_LOAD_URL +
                            shell::GamePlayConstants::STOREPROMO_IMAGE_URL + name + "_nqz_en.png";
    downloader->loadImage(
        url,
        [ref = engine::Ref<engine::Image>(banner)](const engine::Sprite& sprite, const std::string&) {
            // The popup may be gone when the picture arrives, so the callback holds a Ref to the
            // banner and not the store itself.
            if (engine::Image* image = ref.get()) {
                image->setSprite(sprite);
                image->setColor({1, 1, 1, 1});
            }
        },
        "", false);
}

void StoreScript::closeBtnStore() {
    shell::GamePlayUtils::playButtonClickSound();
    hidePopup();
    shell::ControllerServices::instance().track(
        {"Store", balance(), shell::GamePlayUtils::instance().getTrackGameID(), "StoreClosed", ""});
}

// Tracks the closing only when the close button caused it; other close types send nothing from
// here.
void StoreScript::popupClosed(CloseType closeType) {
    if (closeType == CloseType::CloseButton)
        shell::ControllerServices::instance().track(
            {"Store", balance(), shell::GamePlayUtils::instance().getTrackGameID(), "StoreClosed", ""});
}

void StoreScript::showSalePromo() {
    shell::GamePlayUtils::playButtonClickSound();
    if (shell::ParentController* controller = shell::ParentController::Instance())
        controller->showStorePromoPopup();
}

// Ends a running fade at full opacity, so the list is completely visible after the app returns.
void StoreScript::onAppResume() {
    BasePopup::onAppResume();
    if (engine::CanvasGroup* group = parts_.canvasGroup.get())
        group->setAlpha(1);
    fading_ = false;
}

}  // namespace store
