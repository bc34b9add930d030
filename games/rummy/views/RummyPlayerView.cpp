/*
 * Builds one rummy seat's widgets on top of the shared table seat and runs its states and
 * animations: joining, leaving, result banner, dealer mark, stake raise and win show. The build
 * step makes the parts once, hidden or at rest, and later calls switch them on, tween them and put
 * them back. state_ records whether the seat is open, observing, playing or holding a result, and
 * both the banner and the knock-out dimming work from it. Animations are keyed by the object they
 * move, so a new call first kills what still runs on that object. Delayed callbacks hold a Ref and
 * check it, since the seat may be gone by then.
 */
#include "games/rummy/views/RummyPlayerView.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "engine/AmountMath.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Ease.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "engine/SequenceHandle.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/TweenManager.h"
#include "games/rummy/RummyGameData.h"
#include "games/rummy/RummyGameUtils.h"
#include "games/rummy/flow/RummyTableViews.h"
#include "games/rummy/messages/RummyMessage/Player.h"
#include "games/rummy/messages/RummyMessage/PlayerSeq.h"
#include "messages/JavaWrapper.h"
#include "shell/controller/ControllerServices.h"
#include "shell/media/AudioPlayer.h"
#include "shell/media/ImageDownloader.h"
#include "shell/media/ImageURLGenerator.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/state/GameData.h"
#include "shell/util/ConversionUtility.h"
#include "shell/util/GamePlayUtils.h"
#include "shell/widgets/LabelTick.h"
#include "table/model/NameText.h"
#include "table/players/PlayerImageData.h"
#include "table/players/PlayerImageDataSmall.h"
#include "table/widgets/DealerMark.h"
#include "table/widgets/RayEffect.h"
#include "table/widgets/WinSparkles.h"

namespace rummy {

namespace {

constexpr engine::Color kWonColor{0.95f, 0.8f, 0.25f, 1};
constexpr engine::Color kLostColor{0.85f, 0.35f, 0.3f, 1};
constexpr engine::Color kDropColor{0.7f, 0.7f, 0.72f, 1};

// Accepts null, so callers can pass a part that this seat never built or that has already been
// destroyed.
void show(engine::Node* node, bool on) {
    if (node)
        node->setActive(on);
}

// Writes nothing when no log writer has been installed in the services.
void log(const std::string& line) {
    if (const auto& write = shell::ControllerServices::instance().writeLog)
        write(line);
}

// An empty string counts as blank, because all_of is true over an empty range. The characters are
// taken as unsigned because isspace is undefined for negative values, which the bytes of UTF-8
// text can be.
bool blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

constexpr engine::Color kGold{1.0f, 0.82f, 0.15f, 1};
constexpr engine::Color kSilver{0.78f, 0.8f, 0.84f, 1};
constexpr engine::Color kBubble{0.12f, 0.12f, 0.14f, 0.9f};
constexpr engine::Color kHintBubble{1, 1, 0.92f, 0.95f};
constexpr engine::Color kStakeText{0.98f, 0.85f, 0.3f, 1};
// The scheduler key of the delayed sparkle stop. playParticles schedules under it and
// removeWinningAnim cancels by it, so both must use the same key.
constexpr const char* kStopParticle = "stopParticle";
constexpr float kDealerStartScale = 5;
constexpr float kDealerSeconds = 0.4f;
constexpr float kDealerPopScale = 1.5f;
constexpr float kDealerPopSeconds = 0.1f;
// The stars pop a little larger when they start to shine.
constexpr float kStarsShineScale = 1.25f;
constexpr float kParticlesStartScale = 0.5f;
// The last of the five chairs under their holder; the flying card comes after them.
constexpr std::size_t kTopChairIndex = 4;

// Where each chair's stake bubble and raise arrow stand, beside its picture.
// Left of the own picture, clear of the stake bubble below it and the closed deck above.
constexpr engine::Vec2 kScoreBlockAt{-123, 30};
// Offsets from the seat's own centre, indexed by chair. Chairs 1 and 2 on the right have negative
// x and chairs 3 and 4 on the left positive x, so the bubbles stand on the side towards the middle
// of the table.
constexpr engine::Vec2 kBetPosition[] = {{-123, -38}, {-122, -28}, {-179, 1}, {178, -31}, {125, -6}};
constexpr engine::Vec2 kArrowPosition[] = {{-86, 10}, {-82, 22}, {-84, -12}, {84, -27}, {84, 42}};

// The raise arrow's frames: an upward arrow whose lit band climbs from the tail to the head.
const std::array<engine::Sprite, RummyPlayerView::ARROW_FRAMES>& arrowFrames() {
    // Drawn once, on the first call, and then shared by all seats for the life of the program.
    static const auto frames = [] {
        constexpr int w = 24, h = 30;
        constexpr float bands = static_cast<float>(RummyPlayerView::ARROW_FRAMES);
        std::array<engine::Sprite, RummyPlayerView::ARROW_FRAMES> out;
        for (std::size_t k = 0; k < out.size(); ++k) {
            auto t = std::make_shared<engine::Texture>();
            t->width = w;
            t->height = h;
            // Zero alpha everywhere, so the pixels skipped below as outside the arrow stay
            // transparent.
            t->rgba.assign(std::size_t(w * h * 4), 0);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    // Distance from the middle of the row, which is 11.5 for a width of 24, so the
                    // two centre pixels have 0.5 and the shape is symmetrical.
                    const float dx = std::abs(static_cast<float>(x) - (w - 1) / 2.0f);
                    // The top 12 rows form the head, widening downwards: row 0 is empty, row 1 has
                    // 2 pixels and row 11 has 22. Below it the tail keeps a constant 8 pixels,
                    // those with dx from 0.5 to 3.5.
                    const bool inside = y < 12 ? dx <= static_cast<float>(y) : dx <= 4;
                    if (!inside)
                        continue;
                    // Counts bands from the bottom row up. Row 29 gives 0, and row 0 gives 29/30
                    // of the band count, which truncates to the last band, so the result stays
                    // below ARROW_FRAMES.
                    const auto band = static_cast<std::size_t>(static_cast<float>(h - 1 - y) * bands / h);
                    const bool lit = band == k;
                    // Rows are stored one after another with four bytes per pixel: pixel (3, 2)
                    // starts at byte (2 * 24 + 3) * 4 = 204.
                    uint8_t* p = &t->rgba[std::size_t((y * w + x) * 4)];
                    p[0] = 255;
                    p[1] = lit ? 250 : 190;
                    p[2] = lit ? 200 : 40;
                    p[3] = 255;
                }
            out[k] = engine::Sprite::wholeTexture("raiseArrow" + std::to_string(k), std::move(t));
        }
        return out;
    }();
    return frames;
}

}  // namespace

// The parts are built before clearPlayerData, which resets them and leaves the new seat open and
// hidden until setPlayerData fills it.
RummyPlayerView& RummyPlayerView::create(engine::Node& parent, int32_t chair) {
    RummyPlayerView& view =
        table::SeatView::create<RummyPlayerView>(parent, "RummyPlayerView" + std::to_string(chair), chair);
    view.buildRummyParts();
    view.buildWinParts();
    view.buildRaiseParts();
    view.clearPlayerData(false);
    return view;
}

void RummyPlayerView::buildRummyParts() {
    using shell::WidgetBuilder;
    engine::Node& root = node();
    // The dark veil over the picture has a canvas group of its own, so it can fade in without
    // changing the alpha of the whole seat.
    engine::Node& veil = WidgetBuilder::image(root, "dropState", {0, 0}, {117, 117}, {0, 0, 0, 0.6f}).node();
    veilGroup_ = &veil.addComponent<engine::CanvasGroup>();
    veil.setActive(false);
    veil_ = &veil;
    engine::Image& banner = WidgetBuilder::image(root, "bannerGroup", {0, 0}, {130, 34}, kWonColor);
    bannerImage_ = &banner;
    engine::Text& text = WidgetBuilder::text(banner.node(), "playerBannerText", {0, 0}, {130, 34}, 20);
    text.setColor({0, 0, 0, 1});
    bannerText_ = &text;
    banner.node().setActive(false);
    banner_ = &banner.node();
    engine::Node& dealer = table::DealerMark::create(root, "dealerIcon", {-50, 60}, 30).node();
    // showDealerIcon looks this group up on the mark's node to fade it; without the group the mark
    // would appear with no drop animation.
    dealer.addComponent<engine::CanvasGroup>();
    dealer.setActive(false);
    dealer_ = &dealer;
    // Only the player's own chair gets the hand score and the hint bubble. On the other chairs
    // these references stay empty, which is why the methods using them test for null.
    if (chair() == 0) {
        // The hand's points on a block of their own beside the player's picture: a bare number
        // over the picture stood between the decks and read as the closed deck's count.
        engine::Image& block =
            WidgetBuilder::image(root, "scoreBlock", kScoreBlockAt, {96, 54}, WidgetBuilder::kPanelColor);
        block.setRaycastTarget(false);
        WidgetBuilder::text(block.node(), "Caption", {0, 13}, {92, 22}, 14, "POINTS")
            .setColor({0.75f, 0.78f, 0.85f, 1});
        // The number is a child of the seat, not of the block, so its place is worked out from the
        // block's: (-123, 30 - 10) puts it under the caption.
        handScore_ = &WidgetBuilder::text(root, "handScore", {kScoreBlockAt.x, kScoreBlockAt.y - 10},
                                          {92, 28}, 22, "0");
        handScore_->node().addComponent<engine::Button>().clicked.connect([this] { onScoreClick(); });
        engine::Image& hint =
            WidgetBuilder::image(root, "nujSpeachBubble", {220, 10}, {300, 72}, kHintBubble);
        hint.setRaycastTarget(false);
        hintText_ = &WidgetBuilder::text(hint.node(), "txtNujMessage", {0, 0}, {288, 68}, 17);
        hintText_->setColor({0, 0, 0, 1});
        hint.node().setActive(false);
        hintBubble_ = &hint.node();
    }
    // One group over the whole seat. It carries the join fade and the knock-out dimming, and it is
    // also the key under which the join and leave tweens are killed.
    canvasGroup_ = &root.addComponent<engine::CanvasGroup>();
    chatSeconds = CHAT_SECONDS;
    // The clamp keeps the table lookup in range for an odd chair number: -1 uses entry 0 and 7
    // uses entry 4.
    const engine::Vec2 bet = kBetPosition[std::clamp(chair(), 0, 4)];
    engine::Image& bubble = WidgetBuilder::image(root, "staticBet", bet, {96, 30}, kBubble);
    bubble.node().addComponent<engine::Button>().clicked.connect([this] { clickedOnStake(); });
    staticBetAmount_ = &WidgetBuilder::text(bubble.node(), "staticBetAmount", {0, 0}, {96, 30}, 18);
    staticBetAmount_->setColor(kStakeText);
    bubble.node().setActive(false);
    staticBet_ = &bubble.node();
}

void RummyPlayerView::buildWinParts() {
    using shell::WidgetBuilder;
    engine::Node& root = node();
    // Behind the picture and everything else.
    ray_ = &table::RayEffect::create(root, "rayeffect", {190, 190}, {1, 1, 1, 0});
    sparkles_ = &table::WinSparkles::create(root, "particleAnimation", kGold,
                                            0x5EED5u + static_cast<uint32_t>(std::max(chair(), 0)));
    engine::Text& stars =
        WidgetBuilder::text(root, "starAnimation", {0, 72}, {140, 30}, 26, "\u2605 \u2605 \u2605");
    stars.setColor(kGold);
    // startWinAnimation fires the Mine or Opponent trigger on this animator.
    stars.node().addComponent<engine::Animator>();
    stars.node().setActive(false);
    stars_ = &stars.node();
    // Makes one hidden caption plate that lets taps through and returns its node. The two plates
    // share a position, and differ in name, caption and colour.
    auto mark = [&root](const char* name, const char* caption, engine::Color colour) {
        engine::Image& plate = WidgetBuilder::image(root, name, {0, 40}, {124, 30}, colour);
        plate.setRaycastTarget(false);
        WidgetBuilder::text(plate.node(), "Label", {0, 0}, {124, 30}, 18, caption).setColor({0, 0, 0, 1});
        plate.node().setActive(false);
        return &plate.node();
    };
    goldWinner_ = mark("DR_WinnerWinAnim", "WINNER", kGold);
    silverWinner_ = mark("DR_RunnerWinAnim", "RUNNER-UP", kSilver);
}

void RummyPlayerView::buildRaiseParts() {
    using shell::WidgetBuilder;
    engine::Node& root = node();
    const std::size_t c = static_cast<std::size_t>(std::clamp(chair(), 0, 4));
    // The flying copy has the same place, size and colours as the resting stake bubble, so a raise
    // looks as if the bubble itself sends its amount to the pot.
    engine::Image& flying = WidgetBuilder::image(root, "dynamicBet", kBetPosition[c], {96, 30}, kBubble);
    flying.setRaycastTarget(false);
    dynamicBetAmount_ = &WidgetBuilder::text(flying.node(), "dynamicBetAmount", {0, 0}, {96, 30}, 18);
    dynamicBetAmount_->setColor(kStakeText);
    dynamicBetCanvas_ = &flying.node().addComponent<engine::CanvasGroup>();
    flying.node().setActive(false);
    dynamicBet_ = &flying.node();
    engine::Image& arrow = WidgetBuilder::image(root, "betArrow", kArrowPosition[c], {24, 30}, {1, 1, 1, 1});
    arrow.setRaycastTarget(false);
    arrow.setSprite(arrowFrames()[0]);
    arrow.node().setActive(false);
    betArrow_ = &arrow;
}

void RummyPlayerView::setPlayerData(int32_t seatId, int64_t playerId, const std::string& name,
                                    int64_t balance, bool animate) {
    // Cleared without animation first, so that a leave still shrinking for the previous player is
    // killed and cannot hide the seat after the new player has sat down.
    clearPlayerData(false);
    setPlayer(seatId, playerId, table::NameText::firstCharacters(name, NAME_LENGTH), balance);
    // Observer is only the starting value: resetPlayer turns it into PLAYING when the current
    // player sequence lists this id, and it stands when there is no sequence yet.
    state_ = OBSERVER;
    node().setActive(true);
    resetPlayer();
    // Must follow resetPlayer, which sets the seat's alpha; the join starts by setting it to 0.
    if (animate)
        joinAnimation();
}

// Both the join and the leave tween are targeted at the canvas group, so one kill ends whichever
// is running. The scale goes back to 1 because either can be stopped halfway.
void RummyPlayerView::killJoinLeave() {
    if (engine::CanvasGroup* group = canvasGroup_.get(); group && attachedNode())
        engine().tweens().killTarget(group);
    node().setLocalScale(1);
}

void RummyPlayerView::joinAnimation() {
    engine::CanvasGroup* group = canvasGroup_.get();
    if (!group)
        return;
    killJoinLeave();
    group->setAlpha(0);
    engine::Node& n = node();
    n.setLocalScale(JOIN_START_SCALE);
    engine::TweenManager& tw = engine().tweens();
    // The seat fades in while growing to 1.1, then settles through 0.95 and 1.03 to 1. The whole
    // runs for JOIN_SECONDS plus three times JOIN_SETTLE_SECONDS.
    tw.sequence()
        .append(tw.fade(static_cast<engine::AlphaTarget&>(*group), 1, JOIN_SECONDS))
        .join(tw.scale(n, 1.1f, JOIN_SECONDS))
        .append(tw.scale(n, 0.95f, JOIN_SETTLE_SECONDS))
        .append(tw.scale(n, 1.03f, JOIN_SETTLE_SECONDS))
        .append(tw.scale(n, 1, JOIN_SETTLE_SECONDS))
        .setTarget(group)
        .setGroup(kRummyTweenGroup);
}

void RummyPlayerView::clearPlayerData(bool animate) {
    // A seat that is already hidden has nothing to shrink, so it takes the immediate path even
    // when animation is asked for.
    removePlayerCompletely(animate && node().activeSelf());
}

// The seat's data, stake, marks and state are cleared at once in both cases; with animation only
// the hiding waits for the shrink to end. During those LEAVE_SECONDS the seat is therefore still
// visible but already open.
void RummyPlayerView::removePlayerCompletely(bool animate) {
    killJoinLeave();
    clearSeat();
    profilePicURL_.clear();
    showDefaultPicture();
    hideHSChipStakes();
    playerStake_ = 0;
    showDealerIcon(false);
    stopDealsWinAnim();
    state_ = SEAT_OPEN;
    // The scale is restored before hiding, since the shrink ends at JOIN_START_SCALE and the next
    // player would otherwise be seated at that size.
    auto hide = [](RummyPlayerView& view) {
        view.node().setLocalScale(1);
        view.resetPlayer();
        view.node().setActive(false);
    };
    engine::CanvasGroup* group = canvasGroup_.get();
    if (!animate || !group) {
        hide(*this);
        return;
    }
    // A leaver may be dimmed as an observer or caught in the middle of the join fade; full alpha
    // gives the shrink the same start each time.
    group->setAlpha(1);
    engine::Ref<RummyPlayerView> self(this);
    engine()
        .tweens()
        .scale(node(), JOIN_START_SCALE, LEAVE_SECONDS)
        .setTarget(group)
        .setGroup(kRummyTweenGroup)
        .onComplete([self, hide] {
            if (RummyPlayerView* view = self.get())
                hide(*view);
        });
}

// Takes the last result off the seat, ready for a new round. The order matters: the state is
// settled first, because applyKnockOutAlpha reads it at the end. The turn ring is left running.
void RummyPlayerView::resetPlayer() {
    clearAnimations(false);
    show(banner_.get(), false);
    showVeil(false);
    // Result states fall back to PLAYING here. For an occupied seat the player sequence then
    // decides, and PLAYING remains only if that sequence is missing or lists the player.
    if (state_ == LOST || state_ == WON || state_ == DROPPED)
        state_ = PLAYING;
    if (occupied())
        setPlayerAsPlayingPlayer();
    applyKnockOutAlpha();
}

// Without a sequence message, or with one that has no list, state_ is left as it was. With a list,
// a player who is not on it becomes an observer.
void RummyPlayerView::setPlayerAsPlayingPlayer() {
    const auto order = shell::GameData::instance().getSocketMessage<RummyMessage::PlayerSeq>();
    if (!order || !order->playerIdList)
        return;
    const auto& ids = *order->playerIdList;
    state_ = std::find(ids.begin(), ids.end(), playerId()) != ids.end() ? PLAYING : OBSERVER;
}

void RummyPlayerView::setPlaying(bool playing) {
    // An empty seat keeps its open state, whatever the caller says.
    if (!occupied())
        return;
    state_ = playing ? PLAYING : OBSERVER;
    applyKnockOutAlpha();
}

// Dims a seated player only in knock-out rummy, and only when the state is neither PLAYING nor
// WON, so losers, droppers and observers all count. It reads state_ as it stands, so callers
// change the state first.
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
    // Adds to the value the label is counting towards, not to the number on show. With a target of
    // 500, wins of 100 and then 50 in quick succession end at 650 even if the first count is
    // unfinished.
    label->setTick(engine::AmountMath::add(label->getEnd(), added), true, false);
}

float RummyPlayerView::alpha() const {
    const engine::CanvasGroup* group = canvasGroup_.get();
    return group ? group->alpha() : 1;
}

// Ids above SOCIAL_ID_FLOOR get a social picture address; others get an avatar address made from
// the image name. A missing or empty name gives an empty string, which showPicture takes as
// nothing to load.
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
        // The own picture comes through a separate download, so a fixed marker is stored in place
        // of an address. It also makes a late reply for an earlier address fail the comparison
        // below.
        profilePicURL_ = shell::ImageDownloader::MY_PROFILE_PIC;
        if (downloader && pic)
            downloader->downloadMyFBProfilePic(*pic);
        return;
    }
    profilePicURL_ = pictureAddress(player);
    // With no address or no downloader, the picture already on the seat stays.
    if (profilePicURL_.empty() || !downloader)
        return;
    engine::Ref<RummyPlayerView> self(this);
    // Prepared before the load so that the failure message can name the picture without writing
    // its real address to the log.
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
        [masked](const std::string&) { log("RummyPlayerView : showPlayerInfo : no picture from " + masked); },
        shell::ImageDownloader::kAvatarSide);
}

// A blank message takes down a bubble that is still showing instead of opening an empty one; other
// text goes to the shared seat code.
void RummyPlayerView::showChatText(const std::string& message) {
    if (blank(message)) {
        if (engine::Text* chat = chatText())
            chat->node().setActive(false);
        return;
    }
    SeatView::showChatText(message);
}

void RummyPlayerView::showStake(int64_t stake) {
    // Stored even when the bubble stays hidden, because clickedOnStake and the raise animation
    // read the amount from here.
    playerStake_ = stake;
    // The bubble needs a positive stake, a seated player and a bet-rummy table. If one of these is
    // missing, the arrow and the flying copy are hidden along with it.
    const bool on = stake > 0 && occupied() && RummyGameData::isBetsRummy();
    if (!on) {
        hideHSChipStakes();
        return;
    }
    if (engine::Text* t = staticBetAmount_.get())
        t->setText(shell::ConversionUtility::getLocalizedNumber(static_cast<double>(stake)));
    show(staticBet_.get(), true);
}

void RummyPlayerView::showHSChipStack(int64_t chips, bool animate) {
    playerStake_ = chips;
    // Above the other chairs, still under the one flying card.
    node().setSiblingIndex(kTopChairIndex);
    if (chips <= 0 || !occupied() || !RummyGameData::isBetsRummy()) {
        hideHSChipStakes();
        return;
    }
    shell::GamePlayUtils::playSound(shell::AudioPlayer::HS_RAISE);
    showStake(chips);
    engine::Node* flying = dynamicBet_.get();
    engine::Node* bubble = staticBet_.get();
    if (!flying || !bubble)
        return;
    // A raise can arrive while the last one is still in flight. The old flight is stopped first,
    // then the copy is put back on the resting bubble, since it may have stopped partway to the
    // pot.
    engine().tweens().killTarget(flying);
    flying->setLocalPosition(bubble->localPosition());
    if (!animate) {
        flying->setActive(false);
        return;
    }
    if (engine::Image* arrow = betArrow_.get())
        arrow->node().setActive(true);
    // Ends a settling tween left from the previous raise, so that animateBetRaise starts the arrow
    // from a known state.
    setArrowFinalState();
    animateBetRaise();
}

// Runs one raise on a timeline: the arrow is enlarged and cycles its frames at once, the copy
// appears at RAISE_SHOW_AT, then moves and fades so that both end at RAISE_END_AT. After that the
// arrow settles to its resting look.
void RummyPlayerView::animateBetRaise() {
    engine::Image* arrow = betArrow_.get();
    engine::Node* flying = dynamicBet_.get();
    engine::CanvasGroup* canvas = dynamicBetCanvas_.get();
    if (!arrow || !flying || !canvas)
        return;
    arrow->setAlpha(1);
    arrow->node().setLocalScale(ARROW_RAISE_SCALE);
    startUpArrowAnim();
    const engine::Vec2 pot = RummyGameData::Instance().BETS_RUMMY_CHIP_POS;
    const engine::Vec3 at = node().localPosition();
    // The copy moves in the seat's own coordinates, so the seat's position is subtracted from the
    // pot's. For a seat at (382, 194) and a pot at (0, 40), the target would be (-382, -154).
    const engine::Vec3 target{pot.x - at.x, pot.y - at.y, 0};
    engine::TweenManager& tw = engine().tweens();
    engine::Ref<RummyPlayerView> self(this);
    tw.sequence()
        .insertCallback(RAISE_SHOW_AT,
                        [self] {
                            RummyPlayerView* view = self.get();
                            if (!view || !view->dynamicBet_.get())
                                return;
                            // The copy is shown only now, and its text is read from playerStake_
                            // at this moment, not when the raise was started.
                            view->dynamicBet_->setActive(true);
                            if (engine::CanvasGroup* c = view->dynamicBetCanvas_.get())
                                c->setAlpha(1);
                            if (engine::Text* t = view->dynamicBetAmount_.get())
                                t->setText(shell::ConversionUtility::getLocalizedNumber(
                                    static_cast<double>(view->playerStake_)));
                        })
        .insert(RAISE_MOVE_AT, tw.moveLocal(*flying, target, RAISE_END_AT - RAISE_MOVE_AT).setSnapping(true))
        .insert(RAISE_FADE_AT, tw.fade(static_cast<engine::AlphaTarget&>(*canvas), RAISE_FADED_ALPHA,
                                       RAISE_END_AT - RAISE_FADE_AT))
        .insertCallback(RAISE_END_AT,
                        [self] {
                            RummyPlayerView* view = self.get();
                            if (!view)
                                return;
                            show(view->dynamicBet_.get(), false);
                            engine::Image* a = view->betArrow_.get();
                            if (!a)
                                return;
                            engine::TweenManager& t = view->engine().tweens();
                            // A separate sequence keyed by the arrow's node, so setArrowFinalState
                            // and hideHSChipStakes can stop it independently of the flight. The
                            // arrow's frames keep cycling until its last callback.
                            t.sequence()
                                .append(t.scale(a->node(), 1, ARROW_SETTLE_SECONDS))
                                .join(t.fade(*a, ARROW_FINAL_ALPHA, ARROW_SETTLE_SECONDS))
                                .appendCallback([self] {
                                    if (RummyPlayerView* v = self.get())
                                        v->setArrowFinalState();
                                })
                                .setTarget(&a->node())
                                .setGroup(kRummyTweenGroup);
                        })
        .setTarget(flying)
        .setGroup(kRummyTweenGroup);
}

// Gives the arrow its resting look: first frame, ARROW_FINAL_ALPHA and normal size. It does not
// change whether the arrow is shown; callers decide that.
void RummyPlayerView::setArrowFinalState() {
    engine::Image* arrow = betArrow_.get();
    if (!arrow)
        return;
    // Seats can be reset while no longer attached to a node, so the engine is asked for its tweens
    // only when there is one.
    if (attachedNode())
        engine().tweens().killTarget(&arrow->node());
    stopUpArrowAnim();
    arrow->setAlpha(ARROW_FINAL_ALPHA);
    arrow->node().setLocalScale(1);
}

bool RummyPlayerView::isHSArrowVisible() const {
    const engine::Image* arrow = betArrow_.get();
    return arrow && arrow->node().activeSelf();
}

// Brings the arrow straight to its resting look, with no flight, frame cycling or sound.
void RummyPlayerView::showHSArrowOnResume() {
    engine::Image* arrow = betArrow_.get();
    if (!arrow)
        return;
    arrow->node().setActive(true);
    setArrowFinalState();
}

// Stops the flight and the arrow's settling before hiding them, so that neither goes on working on
// hidden parts. playerStake_ is kept; a caller that wants it cleared does so itself.
void RummyPlayerView::hideHSChipStakes() {
    if (engine::Node* flying = dynamicBet_.get()) {
        if (attachedNode())
            engine().tweens().killTarget(flying);
        flying->setActive(false);
    }
    if (engine::Image* arrow = betArrow_.get()) {
        if (attachedNode())
            engine().tweens().killTarget(&arrow->node());
        arrow->node().setActive(false);
    }
    stopUpArrowAnim();
    show(staticBet_.get(), false);
}

void RummyPlayerView::startUpArrowAnim() {
    animateUpArrow_ = true;
    timeElapsed_ = 0;
    nextFrameIndex_ = 0;
}

void RummyPlayerView::stopUpArrowAnim() {
    animateUpArrow_ = false;
    timeElapsed_ = 0;
    nextFrameIndex_ = 0;
    showArrowFrame(0);
}

void RummyPlayerView::showArrowFrame(std::size_t index) {
    // nextFrameIndex_ just keeps counting up, and the remainder wraps it: index ARROW_FRAMES shows
    // frame 0 again.
    arrowFrame_ = index % ARROW_FRAMES;
    if (engine::Image* arrow = betArrow_.get())
        arrow->setSprite(arrowFrames()[arrowFrame_]);
}

void RummyPlayerView::update(float dt) {
    if (!animateUpArrow_)
        return;
    timeElapsed_ += dt;
    // At most one frame is advanced per update, and time beyond FRAME_DURATION is dropped, so a
    // long pause between updates does not make the arrow skip frames.
    if (timeElapsed_ > FRAME_DURATION) {
        showArrowFrame(nextFrameIndex_++);
        timeElapsed_ = 0;
    }
}

bool RummyPlayerView::bannerShown() const {
    const engine::Node* banner = banner_.get();
    return banner && banner->activeSelf();
}

void RummyPlayerView::showPlayerBanner(int32_t score, int32_t state, bool greyOut, bool animate) {
    // The first result stands. While a banner is up, later calls change neither its text nor
    // state_; resetPlayer hides it and so allows the next one.
    if (bannerShown())
        return;
    std::string text;
    engine::Color colour;
    // The state decides text, colour and veil. State 2 with a score of 20 shows DROP 20 and is
    // always greyed, a win never is, and only a loss follows the caller's greyOut. Other values
    // mean no result yet: the seat is set to PLAYING and no banner appears.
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
    engine::Node* banner = banner_.get();
    if (!banner)
        return;
    banner->setActive(true);
    engine::TweenManager& tw = engine().tweens();
    // An old slide must be stopped before the position is set, or it would go on moving the banner
    // from there.
    tw.killTarget(banner);
    banner->setLocalPosition({0, animate ? BANNER_OUT_POS : 0, 0});
    if (animate)
        tw.moveLocalY(*banner, 0, BANNER_SECONDS).setTarget(banner).setGroup(kRummyTweenGroup);
    showVeil(greyOut, animate);
}

void RummyPlayerView::showVeil(bool on, bool animate) {
    engine::Node* veil = veil_.get();
    engine::CanvasGroup* group = veilGroup_.get();
    if (!veil || !group)
        return;
    if (attachedNode())
        engine().tweens().killTarget(group);
    veil->setActive(on);
    // The fade starts from 0 only when the veil is being switched on with animation. In the other
    // cases the alpha is put at 1, so an interrupted fade leaves nothing behind for the next use.
    group->setAlpha(on && animate ? 0 : 1);
    if (on && animate)
        engine()
            .tweens()
            .fade(static_cast<engine::AlphaTarget&>(*group), 1, GREY_OUT_SECONDS)
            .setTarget(group)
            .setGroup(kRummyTweenGroup);
}

void RummyPlayerView::showDealerIcon(bool on, bool animate) {
    engine::Node* mark = dealer_.get();
    if (!mark)
        return;
    engine::CanvasGroup* group = mark->getComponent<engine::CanvasGroup>();
    // The drop may be cut off while the mark is large and faint, so it is killed and then scale
    // and alpha are reset before anything else is decided.
    if (attachedNode())
        engine().tweens().killTarget(mark);
    mark->setActive(on);
    mark->setLocalScale(1);
    if (group)
        group->setAlpha(1);
    if (!on)
        return;
    log("Showing Dealer Icon");
    // The sound belongs to showing the mark and plays without the animation too.
    shell::GamePlayUtils::playSound(shell::AudioPlayer::DEALER_ICON);
    if (!animate || !group)
        return;
    // It drops onto the chair from large and faint, and bounces once.
    mark->setLocalScale(kDealerStartScale);
    group->setAlpha(0);
    engine::TweenManager& tw = engine().tweens();
    // The mark shrinks from 5 to 1 while fading in over 0.4 seconds, then goes to 1.5 and back in
    // 0.1 seconds each, 0.6 seconds in all.
    tw.sequence()
        .append(tw.scale(*mark, 1, kDealerSeconds))
        .join(tw.fade(static_cast<engine::AlphaTarget&>(*group), 1, kDealerSeconds))
        .append(tw.scale(*mark, kDealerPopScale, kDealerPopSeconds))
        .append(tw.scale(*mark, 1, kDealerPopSeconds))
        .setTarget(mark)
        .setGroup(kRummyTweenGroup);
}

void RummyPlayerView::showWinner(bool isRecon) {
    clearAnimations();
    // The score of 0 is not displayed, as the winning banner has no number. On a reconnect the
    // banner appears in place at once, and the stars and their sound are left out.
    showPlayerBanner(0, static_cast<int32_t>(RummyGameData::GameResultTypes::WON), false, !isRecon);
    if (!isRecon)
        startWinAnimation();
}

// First link of a chain in which each step starts the next when its tween completes: the stars
// grow in, playStars shines them with the ray, playParticles runs the sparkles, and stopParticle
// clears up.
void RummyPlayerView::startWinAnimation() {
    engine::Node* stars = stars_.get();
    if (!stars)
        return;
    // Clears an earlier win show first, including its pending stop, which would otherwise cut this
    // one short.
    removeWinningAnim();
    const bool mine = chair() == 0;
    stars->setActive(true);
    shell::GamePlayUtils::playSound(mine ? shell::AudioPlayer::GAME_WIN : shell::AudioPlayer::OPPONENT_WIN);
    if (auto* animator = stars->getComponent<engine::Animator>())
        animator->setTrigger(mine ? "Mine" : "Opponent");
    // The stars grow in, then shine, then the sparkles follow.
    stars->setLocalScale(0);
    engine::Ref<RummyPlayerView> self(this);
    engine()
        .tweens()
        .scale(*stars, 1, STARS_IN_SECONDS)
        .setEase(engine::Ease::Linear)
        .setTarget(stars)
        .setGroup(kRummyTweenGroup)
        .onComplete([self] {
            if (RummyPlayerView* view = self.get())
                view->playStars();
        });
}

void RummyPlayerView::playStars() {
    engine::Node* stars = stars_.get();
    if (!stars)
        return;
    stars->setActive(true);
    showRayEffect(true);
    stars->setLocalScale(kStarsShineScale);
    engine::Ref<RummyPlayerView> self(this);
    engine()
        .tweens()
        .scale(*stars, 1, STARS_SECONDS)
        .setTarget(stars)
        .setGroup(kRummyTweenGroup)
        .onComplete([self] {
            if (RummyPlayerView* view = self.get())
                view->playParticles();
        });
}

void RummyPlayerView::playParticles() {
    table::WinSparkles* sparkles = sparkles_.get();
    if (!sparkles)
        return;
    sparkles->play();
    engine::Node* particles = &sparkles->node();
    particles->setLocalScale(kParticlesStartScale);
    engine::Ref<RummyPlayerView> self(this);
    engine()
        .tweens()
        .scale(*particles, 1, PARTICLES_SECONDS)
        .setTarget(particles)
        .setGroup(kRummyTweenGroup)
        .onComplete([self] {
            // The sparkles stay for PARTICLES_STAY_SECONDS after reaching full size. The wait goes
            // through the scheduler under a key, so a reset in the meantime can cancel it.
            if (RummyPlayerView* view = self.get())
                view->engine().scheduler().invoke(*view, kStopParticle, PARTICLES_STAY_SECONDS, [self] {
                    if (RummyPlayerView* v = self.get())
                        v->stopParticle();
                });
        });
}

void RummyPlayerView::stopParticle() {
    if (table::WinSparkles* sparkles = sparkles_.get())
        sparkles->stop();
    // The stars and the ray have stayed on since playStars; the normal end of the show takes them
    // down here together with the sparkles.
    removeWinningAnim();
}

// May be called at any point of the win show, or when none is running. It cancels the delayed
// stop, hides the ray, and kills the scale tweens on stars and sparkles, which carry the show from
// one step to the next.
void RummyPlayerView::removeWinningAnim() {
    if (attachedNode())
        engine().scheduler().cancel(*this, kStopParticle);
    if (table::RayEffect* ray = ray_.get())
        ray->hide();
    table::WinSparkles* sparkles = sparkles_.get();
    // The sparkles' node is looked up only if they exist; a null entry is skipped by the test
    // inside the loop.
    for (engine::Node* n : {stars_.get(), sparkles ? &sparkles->node() : nullptr})
        if (n) {
            if (attachedNode())
                engine().tweens().killTarget(n);
            n->setLocalScale(1);
            n->setActive(false);
        }
    if (sparkles)
        sparkles->stop();
}

void RummyPlayerView::showRayEffect(bool on) {
    table::RayEffect* ray = ray_.get();
    if (!ray)
        return;
    if (on)
        ray->play(0, kRummyTweenGroup);
    else
        ray->hide();
}

void RummyPlayerView::showGoldWinner() {
    log("RummyPlayerView : showGoldWinner");
    show(goldWinner_.get(), true);
    shell::GamePlayUtils::playSound(shell::AudioPlayer::GAME_TROPHY_WINNER);
}

void RummyPlayerView::showSilverWinner() {
    show(silverWinner_.get(), true);
}

// Only this takes the winner and runner-up plates down. resetPlayer leaves them up, so they last
// until this is called directly or the seat is cleared.
void RummyPlayerView::stopDealsWinAnim() {
    show(goldWinner_.get(), false);
    show(silverWinner_.get(), false);
}

// resetPlayer passes false, so a turn ring that is counting down survives the reset.
void RummyPlayerView::clearAnimations(bool turnRingToo) {
    if (engine::Node* banner = banner_.get(); banner && attachedNode())
        engine().tweens().killTarget(banner, true);
    if (turnRingToo)
        stopTurn();
    removeWinningAnim();
}

void RummyPlayerView::setMyScore(int32_t score) {
    // Does nothing on chairs other than the player's own, which have no score text.
    if (engine::Text* t = handScore_.get())
        t->setText(std::to_string(score));
}

void RummyPlayerView::showNUJSpeachBubble() {
    engine::Node* bubble = hintBubble_.get();
    if (!bubble)
        return;
    bubble->setActive(false);
    // The hint is chosen each time the bubble is shown, from whether this player was the first to
    // declare at that moment.
    if (engine::Text* text = hintText_.get())
        text->setText(RummyGameUtils::Instance().iAmFirstDeclarer ? FIRST_DECLARER_HINT : LOW_SCORE_HINT);
    bubble->setActive(true);
}

void RummyPlayerView::hideNUJSpeachBubble() {
    if (engine::Node* bubble = hintBubble_.get())
        bubble->setActive(false);
}

void RummyPlayerView::clickedOnStake() {
    // The handler is optional, but the click is tracked either way, with the amount last stored by
    // showStake or showHSChipStack.
    if (onStakeClicked)
        onStakeClicked(playerId(), playerStake_);
    shell::ControllerServices::instance().track(
        {"BetRummy", "Click", std::to_string(playerStake_), "BubbleStakeShow", "1"});
}

// Tapping the points changes nothing on the table; it only reports the tap. Table and game are
// joined into one field, so table 12 with game 7 is sent as 12_7, followed by the round and the
// time elapsed in the turn.
void RummyPlayerView::onScoreClick() {
    const shell::GameData& store = shell::GameData::instance();
    const RummyGameUtils& utils = RummyGameUtils::Instance();
    shell::ControllerServices::instance().track(
        {std::to_string(store.currTableID()) + "_" + std::to_string(store.gameId),
         std::to_string(utils.roundCount), "", "GameBtnHandScore",
         std::to_string(utils.getElapsedTurnTime())});
}

}  // namespace rummy
