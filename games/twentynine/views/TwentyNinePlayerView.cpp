/*
 * Draws one seat of the twenty-nine table on top of the shared seat view: plates, bid mark,
 * points, suit rows, result banner and winner effects. Every mark is built once, hidden or
 * transparent, and later calls only switch, fill or animate it, so building must come before any
 * other call. Whether the seat is taken decides its resting opacity, and the remembered state word
 * decides which result banner a profile reset brings back. Tweens are grouped by target: those
 * aimed at the view die on every seat reset, while those aimed at a plate, the stars or the bid
 * mark run on.
 */
#include "games/twentynine/views/TwentyNinePlayerView.h"

#include "engine/Animator.h"
#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "games/twentynine/views/TrumpFiguring.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/widgets/LabelTick.h"
#include "table/widgets/ChipArt.h"
#include "table/widgets/DealerMark.h"
#include "table/widgets/RayEffect.h"
#include "table/widgets/ShapeArt.h"
#include "table/widgets/TurnTimer.h"
#include "table/widgets/WinSparkles.h"

namespace twentynine {

namespace {
using shell::WidgetBuilder;
constexpr engine::Color kProfile{0.12f, 0.16f, 0.22f, 1};
constexpr engine::Color kGold{0.95f, 0.76f, 0.20f, 1};
constexpr const char* kParticleTrigger = "winningparticletrigger";
// The sparks fade out once the stars have settled.
constexpr float kSparklesFade = 0.5f;
// After the stars' hold they stay until the rays' turn nears its end, then shrink away.
constexpr float kStarsStay = 2.5f;
constexpr float kStarsGo = 0.5f;
// Shared by the score plate, bid mark, point view and banner. Its alpha is also where the score
// plate's fade ends, so changing it changes both.
constexpr engine::Color kMark{0.08f, 0.09f, 0.12f, 0.85f};
constexpr engine::Color kRing{0.20f, 0.75f, 0.95f, 1};
// One glyph for each of the six symbols made below; a longer row would read past the end of this
// list.
constexpr const char* kSuits[] = {"\u2660", "\u2665", "\u2663", "\u2666", "\u2660", "\u2665"};

// A row of suit glyphs cycling above the seat; a question mark's row is all question marks. The
// glyphs stand apart, all six of them once the row has ended.
constexpr float kSymbolSpacing = 24;
// Builds a row and leaves it hidden, because showing the row is what starts its cycle. The node
// tree owns the row, so the returned reference lives only as long as the seat's node.
TrumpFiguring& figuringRow(engine::Node& seat, const char* name, bool question) {
    engine::Node& row = seat.addChild(name);
    row.setLocalPosition({0, 110, 0});
    row.setSize({140, 40});
    std::vector<engine::Node*> symbols;
    for (int i = 0; i < 6; ++i) {
        // Subtracting 2.5 centres six glyphs on the row: symbol 0 stands at -60, symbol 5 at 60,
        // with 24 between neighbours.
        engine::Text& glyph = WidgetBuilder::text(row, "Symbol" + std::to_string(i),
                                                  {(static_cast<float>(i) - 2.5f) * kSymbolSpacing, 0},
                                                  {24, 36}, 28, question ? "?" : kSuits[i]);
        // The cycling component expects an animator on each symbol node, and shows the symbols
        // itself, so they start hidden.
        glyph.node().addComponent<engine::Animator>();
        glyph.node().setActive(false);
        symbols.push_back(&glyph.node());
    }
    TrumpFiguring& anim = row.addComponent<TrumpFiguring>();
    anim.setSymbols(std::move(symbols));
    anim.setQuestionMark(question);
    row.setActive(false);
    return anim;
}
}  // namespace

TwentyNinePlayerView& TwentyNinePlayerView::create(engine::Node& parent, std::string name, int32_t chair) {
    TwentyNinePlayerView& view =
        table::SeatView::create<TwentyNinePlayerView>(parent, std::move(name), chair);
    // Runs after the base has made the seat, since it restyles the base's turn ring and balance
    // label as well as adding new nodes.
    view.buildMarks();
    return view;
}

// Fills the node pointers that the other methods use mostly without a null check. Plates are put
// at the back first; marks added later draw over them.
void TwentyNinePlayerView::buildMarks() {
    engine::Node& n = node();
    group_ = &n.addComponent<engine::CanvasGroup>();
    // The plate behind the picture and the one behind the name and chips.
    profileBg_ = &WidgetBuilder::image(n, "ProfileBg", {0, 0}, {129, 129}, kProfile).node();
    profileBg_->setAsFirstSibling();
    // Hidden on purpose: the join animation takes an active plate to mean it has already played.
    profileBg_->setActive(false);
    scoreBg_ = &WidgetBuilder::image(n, "ScoreBg", {0, -88}, {140, 52}, kMark).node();
    scoreBg_->setSiblingIndex(1);
    showDefaultPicture();
    if (table::TurnTimer* ring = turnTimer()) {
        // The ring's glows have no art: only its fill shows, over the picture.
        for (engine::Image* image : ring->node().getComponentsInChildren<engine::Image>(true))
            image->setColor({0, 0, 0, 0});
        // Tints the fill after the loop has cleared the ring's images, or the loop would blank it
        // too. At 0.55 alpha the picture still shows through.
        if (engine::Node* fill = ring->colorFill())
            if (auto* image = fill->getComponent<engine::Image>())
                image->setColor({kRing.r, kRing.g, kRing.b, 0.55f});
        // The ring paints its wave when a turn ends; without its art it stays off.
        if (engine::Node* wave = ring->node().find("Perlin"))
            wave->setActive(false);
    }
    if (shell::LabelTick* chips = balance())
        chips->setThresholdValue(kChipsShortFrom);

    // The winner's rays turn behind the picture, small enough that the top seat's stay below the
    // header; the stars crown the picture, below the state word.
    ray_ = &table::RayEffect::create(n, "RayEffect", {170, 170}, {1, 1, 1, 0});
    engine::Image& stars = WidgetBuilder::image(n, "StarAnimation", {0, -12}, {150, 150}, kGold);
    stars.setSprite(table::ShapeArt::winnerStars());
    stars_ = &stars.node();
    stars_->addComponent<engine::Animator>();
    stars_->setActive(false);
    // The sparks burst over the picture.
    sparkles_ = &table::WinSparkles::create(n, "ParticleAnimation", {1, 0.85f, 0.35f, 1},
                                            0x29u + static_cast<uint32_t>(SeatView::chair()));

    dealer_ = &table::DealerMark::create(n, "DealerIcon", {60, 60}, 30).node();
    dealer_->setActive(false);
    engine::Image& chips = WidgetBuilder::image(n, "ChipsBlock", {-60, 60}, {22, 22}, kGold);
    table::ChipArt::show(chips, table::ChipArt::kStack);
    chipsBlock_ = &chips.node();
    chipsBlock_->setActive(false);

    // One box serves both bids and passes: label over amount for a bid, a single centred word for
    // a pass. Showing the mark picks which texts are active.
    bidMark_ = &WidgetBuilder::image(n, "BidScore", {95, 20}, {64, 56}, kMark).node();
    bidLabel_ = &WidgetBuilder::text(*bidMark_, "BidLabel", {0, 14}, {64, 20}, 14, "BID");
    bidAmount_ = &WidgetBuilder::text(*bidMark_, "Amount", {0, -8}, {64, 28}, 24);
    passSign_ = &WidgetBuilder::text(*bidMark_, "Pass", {0, 0}, {64, 28}, 20, "PASS");
    bidMark_->setActive(false);

    pointView_ = &WidgetBuilder::image(n, "BetPointView", {95, -40}, {64, 40}, kMark).node();
    points_ = &WidgetBuilder::text(*pointView_, "Points", {0, 0}, {64, 36}, 22, "0");
    pointView_->setActive(false);

    // Both rows stand at the same spot, 110 above the seat's centre, so they would overlap if
    // shown together.
    question_ = &figuringRow(n, "QuestionMarkAnim", true);
    figuring_ = &figuringRow(n, "Trumpfiguring", false);
    trumpOrigin_ = &n.addChild("TrumpOriginPos");
    // The state word sits above the picture: below it the bottom chair would leave the window.
    state_ = &WidgetBuilder::text(n, "StateText", {0, 72}, {140, 20}, 14, kSeatOpen);

    // The result banner across the foot of the picture: child 0 the score part, child 1 the win part.
    banner_ = &WidgetBuilder::image(n, "BannerGroup", {0, -42}, {117, 32}, kMark).node();
    bannerScorePart_ = &banner_->addChild("ScorePart");
    bannerScore_ = &WidgetBuilder::text(*bannerScorePart_, "PlayerBannerScore", {30, 0}, {50, 30}, 18);
    bannerWinPart_ = &WidgetBuilder::image(*banner_, "WinPart", {30, 0}, {24, 24}, kGold).node();
    bannerText_ = &WidgetBuilder::text(*banner_, "PlayerBannerText", {-22, 0}, {70, 30}, 18);
    banner_->setActive(false);
    // Puts the new seat in its resting look, which is fully transparent while nobody sits there.
    resetPlayer();
}

// Plays the join animation even on an empty seat. Nothing is seen at zero alpha, but the plates
// are then in place when a player sits down.
void TwentyNinePlayerView::start() {
    // No placeholder player or result before anyone sits: the seat waits, transparent.
    setState(JOINED);
}

// Any state change puts out the winner's rays; only joining does more.
void TwentyNinePlayerView::setState(int32_t state) {
    showRayEffect(false);
    if (state == JOINED) {
        // Matters when the join animation has already run and returns at once. On the first run
        // that animation hides the plate again until the profile plate has grown.
        scoreBg_->setActive(true);
        joinAnimation();
        state_->setText(kJoined);
    }
    currentState_ = state;
}

// Plays once for a seat: the profile plate grows for 0.3 s, then the score plate grows and fades
// in for 0.2 s. Later calls find the profile plate active and do nothing.
void TwentyNinePlayerView::joinAnimation() {
    if (!group_ || profileBg_->activeSelf())
        return;
    scoreBg_->setActive(false);
    profileBg_->setActive(true);
    group_->setAlpha(0);
    profileBg_->setLocalScale(0);
    engine::TweenManager& tweens = engine().tweens();
    // The callback holds this reference and checks it, because the tween belongs to the plate and
    // is not stopped with the view's own tweens.
    engine::Ref<TwentyNinePlayerView> self(this);
    // An empty seat fades to its own look, transparent.
    tweens.fade(*group_, taken_ ? 1.0f : 0.0f, 0.3f).setTarget(this);
    // The plates' own tweens outlive a player sitting down meanwhile, which kills the seat's.
    tweens.scale(*profileBg_, 1, 0.3f).setTarget(profileBg_).onComplete([self] {
        TwentyNinePlayerView* v = self.get();
        if (!v)
            return;
        v->scoreBg_->setActive(true);
        v->scoreBg_->setLocalScale(0);
        v->engine().tweens().scale(*v->scoreBg_, 1, 0.2f).setTarget(v->scoreBg_);
        if (auto* image = v->scoreBg_->getComponent<engine::Image>()) {
            const engine::Color c = image->color();
            // Starts the plate clear so that it fades up to its own 0.85 alpha; fading to 1 would
            // leave it more solid than the other marks.
            image->setColor({c.r, c.g, c.b, 0});
            v->engine().tweens().fade(*image, kMark.a, 0.2f).setTarget(v->scoreBg_);
        }
    });
}

// Keeps the score so that a later profile reset can draw the same banner again without being told
// the result.
void TwentyNinePlayerView::showPlayerBanner(int32_t score, int32_t resultType) {
    score_ = score;
    // Set before the switch, so that a win or a loss can replace it with its own word.
    setStateWord(kPlayingPlayer);
    removeBanner();
    banner_->setActive(true);
    switch (resultType) {
        // A win shows the win icon in place of the score; the other two results show the score
        // instead.
        case WON:
            bannerWinPart_->setActive(true);
            bannerScorePart_->setActive(false);
            bannerText_->setText(kResultWon);
            setStateWord(kWonPlayer);
            break;
        case LOST:
            bannerWinPart_->setActive(false);
            bannerScorePart_->setActive(true);
            bannerScore_->setText(std::to_string(score));
            bannerText_->setText(kResultLost);
            setStateWord(kLostPlayer);
            break;
        case PLAYER_DROP:
            bannerWinPart_->setActive(false);
            bannerScorePart_->setActive(true);
            bannerScore_->setText(std::to_string(score));
            bannerText_->setText(kResultDrop);
            break;
        default:
            break;
    }
}

// With false it does nothing. With true it redraws the banner the state word calls for, or removes
// it when the word names no result.
void TwentyNinePlayerView::resetPlayerProfile(bool resetBanner) {
    if (!resetBanner)
        return;
    if (stateWord_ == kDroppedPlayer)
        showPlayerBanner(score_, PLAYER_DROP);
    else if (stateWord_ == kLostPlayer)
        showPlayerBanner(score_, LOST);
    else if (stateWord_ == kWonPlayer)
        showPlayerBanner(score_, WON);
    else
        removeBanner();
}

void TwentyNinePlayerView::setStateWord(const char* word) {
    // The word picks the result banner; the label keeps the seat's state.
    stateWord_ = word;
}

void TwentyNinePlayerView::removeBanner() {
    banner_->setActive(false);
}

// Brings the seat to rest at once: no turn, no banner, full size, and visible only if taken.
void TwentyNinePlayerView::resetPlayer() {
    stopTurn();
    // Must come before the alpha and scale are set, or a running sit-down or leave tween would
    // overwrite them on its next step.
    engine().tweens().killTarget(this);
    removeBanner();
    if (group_)
        group_->setAlpha(taken_ ? 1.0f : 0.0f);
    node().setLocalScale(1);
}

void TwentyNinePlayerView::sitDown(int64_t playerId, const std::string& name, bool animate) {
    // Set first, because the reset below reads it to choose between full and zero alpha.
    taken_ = true;
    setPlayer(seatId(), playerId, name, 0);
    // Until a picture of the player's own arrives.
    showDefaultPicture();
    // The observer word is not a result, so the profile reset that follows clears any banner left
    // by the seat's previous player.
    setStateWord(kObserver);
    resetPlayerProfile(true);
    resetPlayer();
    if (!animate || !group_)
        return;
    // Comes after the reset, which would otherwise put the seat back to full size and alpha.
    // Without animation the seat simply stays as the reset left it.
    group_->setAlpha(0);
    node().setLocalScale(0.2f);
    engine::TweenManager& tweens = engine().tweens();
    tweens.fade(*group_, 1, 0.4f).setTarget(this);
    engine::SequenceHandle pop = tweens.sequence();
    // The steps run one after another for 0.76 s in all: up from 0.2 to 1.1, then smaller swings
    // to rest at exactly 1. The fade ends with the first step.
    pop.append(tweens.scale(node(), 1.1f, 0.4f))
        .append(tweens.scale(node(), 0.95f, 0.12f))
        .append(tweens.scale(node(), 1.03f, 0.12f))
        .append(tweens.scale(node(), 1, 0.12f));
    pop.setTarget(this);
}

void TwentyNinePlayerView::leave(bool animate) {
    // Cleared before any reset, so that the seat ends up transparent.
    taken_ = false;
    profilePicURL.clear();
    clearSeat();
    showDefaultPicture();
    if (!animate) {
        resetPlayer();
        return;
    }
    engine().tweens().killTarget(this);
    // A seat that was still fading in is shown in full first, so that its shrinking can be seen.
    if (group_)
        group_->setAlpha(1);
    // The shrink stops at 0.2, not zero; the reset at its end hides the seat by alpha and restores
    // its size for the next player.
    engine().tweens().scale(node(), 0.2f, 0.5f).setTarget(this).onComplete([this] { resetPlayer(); });
}

void TwentyNinePlayerView::setChips(int64_t amount) {
    if (shell::LabelTick* chips = balance()) {
        chips->setThresholdValue(kChipsShortFrom);
        chips->setTick(amount, true, false);
    }
}

void TwentyNinePlayerView::showDealer(bool shown) {
    dealer_->setActive(shown);
}

void TwentyNinePlayerView::showChipsBlock(bool shown) {
    chipsBlock_->setActive(shown);
}

void TwentyNinePlayerView::hideBidMark() {
    bidMark_->setActive(false);
}

void TwentyNinePlayerView::showBidMark(int32_t bid) {
    bidMark_->setActive(true);
    // Zero stands for a pass. A bid of 18 shows the label with 18 under it; 0 hides both and shows
    // the pass word.
    const bool pass = bid == 0;
    bidAmount_->setText(pass ? "" : std::to_string(bid));
    bidAmount_->node().setActive(!pass);
    bidLabel_->node().setActive(!pass);
    passSign_->node().setActive(pass);
    engine::TweenManager& tweens = engine().tweens();
    // Stops a pop still running from an earlier bid, so that two sequences never pull at the same
    // scale.
    tweens.killTarget(bidMark_);
    bidMark_->setLocalScale(0);
    engine::SequenceHandle pop = tweens.sequence();
    pop.append(tweens.scale(*bidMark_, 1.2f, 0.3f)).append(tweens.scale(*bidMark_, 1, 0.2f));
    pop.setTarget(bidMark_);
}

// Each showing restarts the cycle from its first symbol. This row also hides itself at the end, so
// hiding it again changes nothing.
void TwentyNinePlayerView::showQuestionMark(bool shown) {
    question_->node().setActive(shown);
}

// Unlike the question mark, this row does not hide itself when its cycle ends; it stays until
// hidden here.
void TwentyNinePlayerView::showTrumpFiguring(bool shown) {
    figuring_->node().setActive(shown);
}

void TwentyNinePlayerView::showPointView(bool shown) {
    pointView_->setActive(shown);
}

void TwentyNinePlayerView::setPoints(const std::string& points) {
    points_->setText(points);
}

void TwentyNinePlayerView::showWinner() {
    stopTurn();
    engine::TweenManager& tweens = engine().tweens();
    // A second win during the show restarts it from the beginning instead of running two sequences
    // on the stars.
    tweens.killTarget(stars_);
    stars_->setActive(true);
    stars_->setLocalScale(0);
    if (auto* animator = stars_->getComponent<engine::Animator>())
        animator->setTrigger("staranimationtrigger");
    // The stars grow for 0.5 s, then sparks and rays start. Scaling from 1 to 1 is just a
    // one-second hold; the sparks fade at 1.5 s, the stars shrink from 4 s and are hidden at 4.5
    // s.
    engine::SequenceHandle win = tweens.sequence();
    win.append(tweens.scale(*stars_, 1, 0.5f))
        .appendCallback([this] {
            sparkles_->play(kParticleTrigger);
            showRayEffect(true);
        })
        .append(tweens.scale(*stars_, 1, 1.0f))
        .appendCallback([this] { sparkles_->fadeOut(kSparklesFade, ""); })
        // The stars go as the rays end, so that the next game's seat shows no winner.
        .appendInterval(kStarsStay)
        .append(tweens.scale(*stars_, 0, kStarsGo))
        .appendCallback([this] { stars_->setActive(false); });
    // Aimed at the stars rather than the view, so a seat reset does not cut the show short and
    // leave them standing.
    win.setTarget(stars_);
}

void TwentyNinePlayerView::showRayEffect(bool shown) {
    if (shown)
        ray_->play(0, "");
    else
        ray_->hide();
}

}  // namespace twentynine
