/*
 * Shows a news item sent by the server and carries out the action of the tapped button. Each
 * opening goes through startPopupOpen, which takes the stored message and hands it to
 * setAdhocData; that fills captions, handlers, button positions and picture, and keeps the message
 * in adhocResponce_. ButtonClicked and popupClosed later read link, redirect and tracking values
 * from this copy, so the message has to be set before them. Loading, button taps and the close
 * button are each reported to tracking.
 */
#include "store/news/AdhocBasePopup.h"

#include <cctype>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Platform.h"
#include "engine/Text.h"
#include "messages/common/CommonMessage/AdhocMessageResponse.h"
#include "messages/common/CommonMessage/NLBootRequest.h"
#include "messages/common/CommonMessage/PaymentShopRequest.h"
#include "shell/ShellHooks.h"
#include "shell/controller/BaseController.h"
#include "shell/controller/ControllerServices.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/state/GameData.h"
#include "shell/util/CommonData.h"
#include "shell/util/GamePlayConstants.h"
#include "shell/util/GamePlayUtils.h"
#include "store/promotions/PromotionImageCache.h"

namespace store {

using shell::WidgetBuilder;

namespace {

constexpr engine::Color kDesignPicture{0.20f, 0.28f, 0.48f, 1};
constexpr float kButtonY = -190;
constexpr float kButtonX = 160;

std::string lower(std::string text) {
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a plain char can hold for non-ASCII bytes.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

void track(std::string st1, std::string st2, std::string st3, std::string name, std::string value = {}) {
    CommonLibrary::TrackingEvent event;
    event.st1 = std::move(st1);
    event.st2 = std::move(st2);
    event.st3 = std::move(st3);
    event.name = std::move(name);
    event.value = std::move(value);
    shell::ControllerServices::instance().track(event);
}

void send(CommonLibrary::AbstractMessage& message) {
    if (const auto& sendMessage = shell::ControllerServices::instance().sendMessage)
        sendMessage(message);
}

// False both without a platform and when the platform does not open the link; the update action
// uses this to try a second link.
bool open(const std::string& url) {
    engine::Platform* platform = shell::ShellHooks::instance().platform;
    return platform && platform->openUrl(url);
}

// Moves the button along x alone and shows it, which undoes an earlier hideButton.
void place(engine::Button* button, float x) {
    if (!button)
        return;
    engine::Node& node = button->node();
    node.setActive(true);
    const engine::Vec3 at = node.localPosition();
    node.setLocalPosition({x, at.y, at.z});
}

void hideButton(engine::Button* button) {
    if (button)
        button->node().setActive(false);
}

}  // namespace

void AdhocBasePopup::build(engine::Node& root) {
    Parts parts;
    parts.adHocImage = &WidgetBuilder::image(root, "AdhocImage", {0, 40}, {640, 320}, kDesignPicture);
    parts.btn1 = &WidgetBuilder::button(root, "Button1", {-kButtonX, kButtonY}, {260, 76}, "");
    parts.btn2 = &WidgetBuilder::button(root, "Button2", {kButtonX, kButtonY}, {260, 76}, "",
                                        WidgetBuilder::kSecondaryButtonColor);
    auto& popup = root.addComponent<AdhocBasePopup>(std::move(parts));
    popup.isShowHeader(false);
    popup.isShowClose(true);
    popup.resizePopup(760, 520);
}

std::string AdhocBasePopup::caption(const std::string& label) {
    if (label == "na")
        return {};
    // A label without the prefix keeps all of it rather than failing.
    const std::size_t split = label.find('_');
    std::string text = split == std::string::npos ? label : label.substr(split + 1);
    // Cuts at the next underscore as well: "btn_play_now" gives "play_now", then "play", and the
    // caption is "Play". A label such as "btn_" leaves an empty text, hence the check before
    // text[0].
    text = text.substr(0, text.find('_'));
    if (!text.empty())
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

void AdhocBasePopup::startPopupOpen() {
    BasePopup::startPopupOpen();
    const auto message = shell::GameData::instance().getSocketMessage<CommonMessage::AdhocMessageResponse>();
    if (!message)
        return;
    setAdhocData(*message);
    track("", message->image.value_or(""), shell::GamePlayUtils::instance().getTrackGameID(), "AdHocLoaded");
}

void AdhocBasePopup::setAdhocData(const CommonMessage::AdhocMessageResponse& message) {
    adhocResponce_ = message;
    const std::string button1 = message.button1.value_or("na");
    const std::string button2 = message.button2.value_or("na");
    engine::Button* btn1 = parts_.btn1.get();
    engine::Button* btn2 = parts_.btn2.get();
    const std::pair<engine::Button*, std::string> buttons[] = {{btn1, button1}, {btn2, button2}};
    const std::string labels[] = {message.label1.value_or("na"), message.label2.value_or("na")};
    for (std::size_t i = 0; i < 2; ++i) {
        engine::Button* button = buttons[i].first;
        if (!button)
            continue;
        if (engine::Text* label = WidgetBuilder::buttonLabel(*button))
            label->setText(caption(labels[i]));
        // The popup can be filled more than once, and old handlers would pile up and run together
        // on one tap. The new one holds its own lowercase copy of the action, independent of the
        // message.
        button->clicked.clear();
        button->clicked.connect([this, action = lower(buttons[i].second)] { ButtonClicked(action); });
    }
    // Both buttons are shown side by side first, because an earlier message may have hidden or
    // centred one. A single button then moves to x 0; with both set to "na" the first stays
    // visible, as button2 is tested first.
    place(btn1, -kButtonX);
    place(btn2, kButtonX);
    if (button2 == "na") {
        hideButton(btn2);
        place(btn1, 0);
    } else if (button1 == "na") {
        hideButton(btn1);
        place(btn2, 0);
    }
    // The name comes from the server; the cache refuses anything but a plain file name.
    const std::string file = message.image.value_or("") + "_nqz_en.png";
    // The same file name ends the URL and names the cached picture: an image of "offer" gives
    // "offer_nqz_en.png" for both.
    engine::Image* picture = parts_.adHocImage.get();
    if (PromotionImageCache* cache = PromotionImageCache::on(node()); cache && picture)
        cache->makedownload("http://" + shell::CommonData::IMAGE_LOAD_URL +
                                shell::GamePlayConstants::ADHOC_IMAGE_URL + "/" + file,
                            file, kCacheFolder, *picture);
}

void AdhocBasePopup::ButtonClicked(const std::string& actionName) {
    shell::GamePlayUtils::playButtonClickSound();
    // Lowered again because callers may pass a name directly; the comparisons below expect lower
    // case.
    const std::string action = lower(actionName);
    if (action == "news_install") {
        hidePopup();
        open(adhocResponce_.action.value_or(""));
    } else if (action == "news_update") {
        hidePopup();
        const std::string& app = shell::GameData::instance().app.packageIdentifier;
        // The web page is the fallback when the store app link does not open.
        if (!open(shell::BaseController::STORE_APP_LINK + app))
            open(shell::BaseController::STORE_WEB_LINK + app);
    } else if (action == "news_continue") {
        // Redirect names are matched with their case, unlike the action names. Any other value, or
        // none, just closes the popup.
        const std::string redirect = adhocResponce_.strRedirect.value_or("");
        if (redirect == "store") {
            CommonMessage::PaymentShopRequest request;
            request.gameId = shell::GameData::instance().gameId;
            request.chipType = 1;
            request.paymentSkinType = 1;
            send(request);
        } else if (redirect == "VAR") {
            CommonMessage::NLBootRequest request;
            request.gameId = 1;
            request.variation = true;
            request.recon = false;
            request.isMultipleTable = false;
            send(request);
        }
        hidePopup();
    } else if (action != "news_details") {
        // Names not handled above still close the popup; just news_details keeps it open.
        hidePopup();
    }
    track(action, adhocResponce_.image.value_or(""), shell::GamePlayUtils::instance().getTrackGameID(),
          "AdHocResponded");
}

void AdhocBasePopup::popupClosed(CloseType closeType) {
    // The frame's close button has played the click already.
    if (closeType != CloseType::CloseButton)
        return;
    track("", adhocResponce_.image.value_or(""), "", "AdHocClosed", adhocResponce_.minimize != 0 ? "2" : "1");
}

}  // namespace store
