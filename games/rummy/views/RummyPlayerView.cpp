#include "games/rummy/views/RummyPlayerView.h"

#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "shell/popups/WidgetBuilder.h"

namespace rummy {

namespace {

constexpr engine::Color kWonColor{0.95f, 0.8f, 0.25f, 1};
constexpr engine::Color kLostColor{0.85f, 0.35f, 0.3f, 1};
constexpr engine::Color kDropColor{0.7f, 0.7f, 0.72f, 1};

void show(engine::Node* node, bool on) {
    if (node)
        node->setActive(on);
}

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
}

void RummyPlayerView::setPlaying(bool playing) {
    if (!occupied())
        return;
    state_ = playing ? PLAYING : OBSERVER;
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
