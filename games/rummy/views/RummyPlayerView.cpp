#include "games/rummy/views/RummyPlayerView.h"

#include <algorithm>

#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "games/rummy/RummyGameData.h"
#include "games/rummy/messages/RummyMessage.h"
#include "messages/JavaWrapper.h"
#include "shell/controller/ControllerServices.h"
#include "shell/media/ImageDownloader.h"
#include "shell/media/ImageURLGenerator.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/state/GameData.h"
#include "shell/util/ConversionUtility.h"
#include "shell/widgets/LabelTick.h"
#include "table/players/PlayerImageData.h"
#include "table/players/PlayerImageDataSmall.h"

namespace rummy {

namespace {

constexpr engine::Color kWonColor{0.95f, 0.8f, 0.25f, 1};
constexpr engine::Color kLostColor{0.85f, 0.35f, 0.3f, 1};
constexpr engine::Color kDropColor{0.7f, 0.7f, 0.72f, 1};

void show(engine::Node* node, bool on) {
    if (node)
        node->setActive(on);
}

void log(const std::string& line) {
    if (const auto& write = shell::ControllerServices::instance().writeLog)
        write(line);
}

bool blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// Where each chair's stake bubble stands, beside its picture.
constexpr engine::Vec2 kBetPosition[] = {{-123, -38}, {-122, -28}, {-179, 1}, {178, -31}, {125, -6}};

}  // namespace

RummyPlayerView& RummyPlayerView::create(engine::Node& parent, int32_t chair) {
    RummyPlayerView& view =
        table::SeatView::create<RummyPlayerView>(parent, "RummyPlayerView" + std::to_string(chair), chair);
    view.buildRummyParts();
    view.clearPlayerData();
    return view;
}

void RummyPlayerView::buildRummyParts() {
    using shell::WidgetBuilder;
    engine::Node& root = node();
    engine::Node& veil = WidgetBuilder::image(root, "dropState", {0, 0}, {117, 117}, {0, 0, 0, 0.6f}).node();
    veil.setActive(false);
    veil_ = &veil;
    engine::Image& banner = WidgetBuilder::image(root, "bannerGroup", {0, 0}, {130, 34}, kWonColor);
    bannerImage_ = &banner;
    engine::Text& text = WidgetBuilder::text(banner.node(), "playerBannerText", {0, 0}, {130, 34}, 20);
    text.setColor({0, 0, 0, 1});
    bannerText_ = &text;
    banner.node().setActive(false);
    banner_ = &banner.node();
    engine::Node& dealer =
        WidgetBuilder::image(root, "dealerIcon", {-50, 60}, {30, 30}, {0.95f, 0.95f, 0.95f, 1}).node();
    WidgetBuilder::text(dealer, "Label", {0, 0}, {30, 30}, 18, "D").setColor({0, 0, 0, 1});
    dealer.setActive(false);
    dealer_ = &dealer;
    if (chair() == 0)
        handScore_ = &WidgetBuilder::text(root, "handScore", {0, 105}, {140, 26}, 20, "0");
    canvasGroup_ = &root.addComponent<engine::CanvasGroup>();
    chatSeconds = CHAT_SECONDS;
    const engine::Vec2 bet = kBetPosition[std::clamp(chair(), 0, 4)];
    engine::Image& bubble =
        WidgetBuilder::image(root, "staticBet", bet, {96, 30}, {0.12f, 0.12f, 0.14f, 0.9f});
    bubble.setRaycastTarget(false);
    staticBetAmount_ = &WidgetBuilder::text(bubble.node(), "staticBetAmount", {0, 0}, {96, 30}, 18);
    staticBetAmount_->setColor({0.98f, 0.85f, 0.3f, 1});
    bubble.node().setActive(false);
    staticBet_ = &bubble.node();
}

void RummyPlayerView::setPlayerData(int32_t seatId, int64_t playerId, const std::string& name,
                                    int64_t balance) {
    setPlayer(seatId, playerId, name.substr(0, NAME_LENGTH), balance);
    state_ = OBSERVER;
    node().setActive(true);
    resetPlayer();
}

void RummyPlayerView::clearPlayerData() {
    clearSeat();
    profilePicURL_.clear();
    showStake(0);
    showDealerIcon(false);
    state_ = SEAT_OPEN;
    resetPlayer();
    node().setActive(false);
}

void RummyPlayerView::resetPlayer() {
    show(banner_.get(), false);
    showVeil(false);
    if (state_ == LOST || state_ == WON || state_ == DROPPED)
        state_ = PLAYING;
    if (occupied())
        setPlayerAsPlayingPlayer();
    applyKnockOutAlpha();
}

void RummyPlayerView::setPlayerAsPlayingPlayer() {
    const auto order = shell::GameData::instance().getSocketMessage<RummyMessage::PlayerSeq>();
    if (!order || !order->playerIdList)
        return;
    const auto& ids = *order->playerIdList;
    state_ = std::find(ids.begin(), ids.end(), playerId()) != ids.end() ? PLAYING : OBSERVER;
}

void RummyPlayerView::setPlaying(bool playing) {
    if (!occupied())
        return;
    state_ = playing ? PLAYING : OBSERVER;
    applyKnockOutAlpha();
}

void RummyPlayerView::applyKnockOutAlpha() {
    engine::CanvasGroup* group = canvasGroup_.get();
    if (!group)
        return;
    const bool playing = state_ == PLAYING || state_ == WON;
    group->setAlpha(RummyGameData::isKnockOutRummy() && occupied() && !playing ? OBSERVER_ALPHA : 1);
}

void RummyPlayerView::appendPlayerChipBalance(int64_t added) {
    shell::LabelTick* label = balance();
    if (!occupied() || !label)
        return;
    label->setTick(label->getEnd() + added, true, false);
}

float RummyPlayerView::alpha() const {
    const engine::CanvasGroup* group = canvasGroup_.get();
    return group ? group->alpha() : 1;
}

std::string RummyPlayerView::pictureAddress(const RummyMessage::Player& player) {
    if (player.fbuid > SOCIAL_ID_FLOOR)
        return table::PlayerImageData(player.userID, player.fbuid, "").createURL(player.fbuid);
    const std::string name = player.imageURL.value_or("");
    return name.empty() ? std::string() : shell::ImageURLGenerator::getAvatarURL(name);
}

void RummyPlayerView::showPicture(const RummyMessage::Player& player) {
    // The record, never the picture's address: a social one carries the sign-in's token.
    log("RummyPlayerView : setPlayerData : " + CommonLibrary::JavaWrapper::write(player));
    shell::ImageDownloader* downloader = shell::ImageDownloader::Instance();
    engine::Image* pic = picture();
    if (chair() == 0) {
        profilePicURL_ = shell::ImageDownloader::MY_PROFILE_PIC;
        if (downloader && pic)
            downloader->downloadMyFBProfilePic(*pic);
        return;
    }
    profilePicURL_ = pictureAddress(player);
    if (profilePicURL_.empty() || !downloader)
        return;
    engine::Ref<RummyPlayerView> self(this);
    const std::string masked =
        table::PlayerImageDataSmall(std::nullopt, player.userID, player.fbuid, profilePicURL_).loggableURL();
    downloader->loadImage(
        profilePicURL_,
        [self](const engine::Sprite& sprite, const std::string& url) {
            // A late picture for an address the chair no longer shows is dropped.
            if (RummyPlayerView* view = self.get(); view && view->profilePicURL_ == url)
                view->setPicture(sprite);
        },
        "", false,
        [masked](const std::string&) {
            log("RummyPlayerView : showPlayerInfo : no picture from " + masked);
        });
}

void RummyPlayerView::showChatText(const std::string& message) {
    if (blank(message)) {
        if (engine::Text* chat = chatText())
            chat->node().setActive(false);
        return;
    }
    SeatView::showChatText(message);
}

void RummyPlayerView::showStake(int64_t stake) {
    playerStake_ = stake;
    const bool on = stake > 0 && occupied() && RummyGameData::isBetsRummy();
    if (engine::Text* t = staticBetAmount_.get(); t && on)
        t->setText(shell::ConversionUtility::getLocalizedNumber(static_cast<double>(stake)));
    show(staticBet_.get(), on);
}

bool RummyPlayerView::bannerShown() const {
    const engine::Node* banner = banner_.get();
    return banner && banner->activeSelf();
}

void RummyPlayerView::showPlayerBanner(int32_t score, int32_t state, bool greyOut) {
    if (bannerShown())
        return;
    std::string text;
    engine::Color colour;
    switch (state) {
        case 0:
            text = "LOST " + std::to_string(score);
            colour = kLostColor;
            state_ = LOST;
            break;
        case 1:
            text = "WON";
            colour = kWonColor;
            state_ = WON;
            greyOut = false;
            break;
        case 2:
            text = "DROP " + std::to_string(score);
            colour = kDropColor;
            state_ = DROPPED;
            greyOut = true;
            break;
        default:
            state_ = PLAYING;
            return;
    }
    if (engine::Text* t = bannerText_.get())
        t->setText(text);
    if (engine::Image* image = bannerImage_.get())
        image->setColor(colour);
    show(banner_.get(), true);
    showVeil(greyOut);
}

void RummyPlayerView::showVeil(bool on) {
    show(veil_.get(), on);
}

void RummyPlayerView::showDealerIcon(bool on) {
    show(dealer_.get(), on);
}

void RummyPlayerView::setMyScore(int32_t score) {
    if (engine::Text* t = handScore_.get())
        t->setText(std::to_string(score));
}

}  // namespace rummy
