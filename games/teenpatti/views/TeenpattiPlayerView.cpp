/*
 * Draws one player on a seat: picture, name, balance, bets, cards, turn ring, marks and win
 * effects. setState is the centre: it stops what the old state left running, asks
 * TeenpattiSeatLook what the change should show, and applies that part by part. A win then runs on
 * timers from startWin through flyWinAmount to landWinAmount, which releases the balance held in
 * storeWinAmountTemp. Tweens are filed under a part of the seat, and stopEffects relies on this to
 * cancel effects that have not begun. The seat is held by a reference that can become null, so it
 * is checked before drawing.
 */
#include "games/teenpatti/views/TeenpattiPlayerView.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "engine/TweenManager.h"
#include "games/teenpatti/model/TeenpattiSeatLook.h"
#include "games/teenpatti/views/TeenpattiHammer.h"
#include "games/teenpatti/views/TeenpattiHandCards.h"
#include "games/teenpatti/views/TeenpattiSeatView.h"
#include "games/teenpatti/views/TeenpattiTableParts.h"
#include "shell/media/AudioPlayer.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/widgets/LabelTick.h"
#include "table/widgets/RayEffect.h"
#include "table/widgets/TablePot.h"
#include "table/widgets/WinSparkles.h"

namespace teenpatti {

namespace {

using Look = TeenpattiSeatLook;
using States = PlayerView::PlayerStates;

constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr engine::Color kBalanceColour{1, 0.909f, 0.243f, 1};
constexpr engine::Vec3 kDynamicBetStart{-10, -97, 1};
// A new bet's bubble grows from half its size as it fades in.
constexpr float kBetBubbleFrom = 0.5f, kBetBubbleIn = 0.5f;
// One turn of the spinner while the user's cards are asked for.
constexpr float kSpinnerTurn = 0.9f;
constexpr float kGlowPulse = 0.2f;
constexpr int kGlowPulses = 4;

void play(const char* clip) {
    if (shell::AudioPlayer* player = shell::AudioPlayer::instance())
        player->playSound(clip, 0);
}

// An unset value differs from false: the state has no say about this part, which stays as it was.
void show(engine::Node* part, const std::optional<bool>& visible) {
    if (part && visible)
        part->setActive(*visible);
}

void tint(engine::Graphic* graphic, engine::Color c) {
    if (graphic)
        graphic->setColor(c);
}

// True for an empty string too. The parameter is unsigned because isspace is undefined for most
// negative values, which bytes of UTF-8 text give where char is signed.
bool blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

TeenpattiPlayerView::TeenpattiPlayerView(int32_t chair, TeenpattiSeatView& seat, PotView& pot,
                                         table::TablePot& tablePot)
    : PlayerView(chair), seat_(&seat), pot_(pot), tablePot_(&tablePot) {
    // The colours the seat was built with are taken before anything is tinted. Greying is later
    // worked out from them and not from the colour on show, so greying twice doesn't darken twice.
    if (engine::Image* picture = seat.picture())
        pictureColour_ = emptyColour_ = picture->color();
    if (engine::Image* plate = seat.balancePlate()) {
        plateColour_ = plate->color();
        plateAlpha_ = plateColour_.a;
    }
    // A press hides the button at once, and the spinner then turns until the next state, when
    // setState clears it through stopEffects.
    if (engine::Button* see = seat.see())
        see->clicked.connect([this] {
            if (TeenpattiSeatView* s = seat_.get(); s && s->see())
                s->see()->node().setActive(false);
            showCardLoader(true);
            if (seeClicked)
                seeClicked();
        });
}

// The time is monotonic, so a change of the device's clock doesn't move the end of a turn. setTurn
// and fixTurn return before asking when the seat is gone, so they don't work with the 0.
double TeenpattiPlayerView::now() const {
    TeenpattiSeatView* seat = seat_.get();
    return seat ? seat->engine().clock().monotonicSeconds() : 0;
}

engine::Node* TeenpattiPlayerView::node() const {
    TeenpattiSeatView* seat = seat_.get();
    return seat ? &seat->node() : nullptr;
}

engine::Node* TeenpattiPlayerView::handCard(std::size_t index) const {
    TeenpattiSeatView* seat = seat_.get();
    TeenpattiHandCards* hand = seat ? seat->hand() : nullptr;
    if (!hand || index >= hand->cards().size())
        return nullptr;
    return &hand->cards()[index]->node();
}

void TeenpattiPlayerView::showHammerHitAnimation() {
    TeenpattiSeatView* seat = seat_.get();
    TeenpattiHandCards* hand = seat ? seat->hand() : nullptr;
    if (!hand)
        return;
    auto& tweens = hand->engine().tweens();
    engine::Node& cards = hand->node();
    // The hand keeps its chair's size; the punch is relative to it.
    const float base = chairNumber == 2 ? TeenpattiHandCards::kMyScale : TeenpattiHandCards::kOthersScale;
    // The scale is reset before the new punch, so a second strike during the first doesn't build
    // on a swollen hand. In the user's chair the scale goes 0.8, 1.2, 0.88, 0.8, and elsewhere
    // 0.72, 1.08, 0.79, 0.72, in 0.8 s.
    tweens.killTarget(&cards);
    cards.setLocalScale(base);
    auto punch = tweens.sequence();
    punch.append(tweens.scale(cards, {1.5f * base, 1.5f * base, 1}, 0.05f))
        .append(tweens.scale(cards, {1.1f * base, 1.1f * base, 1}, 0.05f))
        .append(tweens.scale(cards, {base, base, 1}, 0.7f));
    punch.setTarget(&cards).setGroup(kTweenGroup);
    tweens.shake(cards, 1.0f, {10, 10, 0}, 20, 0).setGroup(kTweenGroup).setTarget(&cards);
    if (engine::Node* burst = seat->hitStars()) {
        // The pending hide of an earlier strike is cancelled first; otherwise it would cut this
        // burst short.
        tweens.killTarget(burst);
        burst->setLocalScale(0.5f);
        burst->setActive(true);
        engine::Ref<engine::Node> ref(burst);
        tweens
            .delayedCall(0.1f,
                         [ref] {
                             if (engine::Node* b = ref.get())
                                 b->setActive(false);
                         })
            .setTarget(burst)
            .setGroup(kTweenGroup);
    }
    if (shell::AudioPlayer* player = shell::AudioPlayer::instance())
        player->playSound(shell::AudioPlayer::HAMMER_HIT_SOUND, 0);
}

void TeenpattiPlayerView::showSelectingVariationAnim(bool show) {
    TeenpattiSeatView* seat = seat_.get();
    if (!seat)
        return;
    engine::Node* mark = seat->node().find(kSelectingVariation);
    if (!mark) {
        // Built the first time a dealer chooses at this seat.
        engine::Image& plate = shell::WidgetBuilder::image(seat->node(), kSelectingVariation, {0, 70},
                                                           {236, 30}, {0.10f, 0.12f, 0.17f, 0.9f});
        plate.setRaycastTarget(false);
        shell::WidgetBuilder::text(plate.node(), "Text", {0, 0}, {232, 28}, 16, kSelectingText);
        mark = &plate.node();
    }
    engine::Text* text = mark->find("Text") ? mark->find("Text")->getComponent<engine::Text>() : nullptr;
    auto& tweens = seat->engine().tweens();
    // The dots loop without end, so a call to show or to hide stops the last loop first. Showing
    // twice leaves one loop running.
    tweens.killTarget(mark);
    if (text)
        text->setText(kSelectingText);
    mark->setActive(show);
    if (!show || !text)
        return;
    // One, two, then three dots, a dot every 0.125 s, round again.
    engine::Ref<engine::Text> line(text);
    // The tween's getter and setter share this number, so it lives on the heap for as long as they
    // do. A value below 1 gives one dot, 1.5 gives two, and 2 or more gives three, because the
    // clamp stops at 2 before 1 is added.
    auto dots = std::make_shared<float>(0);
    tweens
        .value([dots] { return *dots; },
               [dots, line](float v) {
                   *dots = v;
                   if (engine::Text* t = line.get())
                       t->setText(std::string(kSelectingText) +
                                  std::string(static_cast<std::size_t>(std::clamp(v, 0.0f, 2.0f)) + 1, '.'));
               },
               kSelectingDots, kSelectingDots * kSelectingDotSeconds)
        .setEase(engine::Ease::Linear)
        .setDelay(kSelectingDotSeconds)
        .setLoops(-1)
        .setTarget(mark)
        .setGroup(kTweenGroup);
}

engine::Node* TeenpattiPlayerView::balanceNode() const {
    TeenpattiSeatView* seat = seat_.get();
    shell::LabelTick* balance = seat ? seat->balance() : nullptr;
    return balance ? &balance->node() : nullptr;
}

// winTypeIndex must be set before this call, as the hand's name is read from it here. The won pot
// must come after it, since potAmount_ is cleared below and flyWinAmount reads it when the flight
// begins.
void TeenpattiPlayerView::setState(States state) {
    TeenpattiSeatView* seat = seat_.get();
    // Taken before the base class gets the new state, because the look depends on the step from
    // one state to the other.
    const States from = getState();
    PlayerView::setState(state);
    if (state == States::JOINED || state == States::LEFT)
        TeenpattiHammer::seatChanged(*this);
    if (!seat)
        return;
    TeenpattiHandCards* hand = seat->hand();
    const Look::Look look =
        Look::of(from, state, chairNumber, hand && hand->isOpen(), !Look::handName(winTypeIndex).empty());

    // What lies on the deal layer is for DEALME alone; any other state removes it.
    if (state != States::DEALME)
        if (engine::Node* layer = dealLayer_.get())
            for (std::size_t i = 0; i < layer->childCount(); ++i)
                layer->child(i)->destroy();
    // A balance held back for a win that never got to land shows now, so a cut-short win never
    // leaves the seat with the old balance.
    if (storeWinAmountTemp >= 0)
        setChips(storeWinAmountTemp);
    // -1 means that nothing is held back, while 0 is a real balance, hence the test for 0 and
    // above. Without this reset a later landing would write the old amount again.
    storeWinAmountTemp = -1;
    potAmount_ = 0;
    // Has to come before the look is applied: it kills tweens by part, so a grey fade or a timed
    // close begun further down would die with them.
    stopEffects();
    // A glow already running is left alone on the way into SIDESHOWWIN. Other states switch it off
    // here, and the look may light it again below.
    if (state != States::SIDESHOWWIN)
        cardGlowAnimation(0, false, 0);
    if (state != States::BLIND && seat->see())
        seat->see()->node().setActive(false);

    engine::Node& n = seat->node();
    auto& tweens = seat->engine().tweens();
    engine::CanvasGroup* group = seat->canvasGroup();
    switch (look.entry) {
        case Look::Entry::Join:
            // A leave still fading out must not hide the player who took the chair.
            fullLook(*seat);
            // While a leave is still fading the node is active, so the new player appears at once
            // in full. Growing in is kept for a seat that was hidden.
            if (!n.activeSelf() && group)
                joinAnimation(*seat);
            break;
        case Look::Entry::Leave:
            if (n.activeSelf() && group)
                leaveAnimation(*seat);
            break;
        case Look::Entry::Pack:
            // A packed player's bets are over: neither bubble stays on the table.
            playBet(0, "", false);
            break;
        case Look::Entry::None:
            break;
    }
    // fullLook ends a fade in progress here as well. A look.seat of false does nothing at this
    // point: hiding is left to leaveAnimation and initLeftState.
    if (look.seat && *look.seat) {
        fullLook(*seat);
        n.setActive(true);
    }
    // Comes before the hand's part of the look, so a hand shown or opened below starts from fresh
    // backs.
    if (look.cleanUp) {
        if (seat->dealerIcon())
            seat->dealerIcon()->setActive(false);
        if (engine::Text* chat = seat->chatText())
            chat->node().setActive(false);
        if (hand)
            hand->resetCards();
    }
    if (hand) {
        switch (look.hand) {
            case Look::Hand::Keep:
                break;
            case Look::Hand::Hidden:
                hand->node().setActive(false);
                break;
            case Look::Hand::Shown:
                hand->node().setActive(true);
                break;
            case Look::Hand::Closed:
            case Look::Hand::Open:
            case Look::Hand::OpenAnimated:
                hand->node().setActive(true);
                hand->setOpen(look.hand != Look::Hand::Closed, look.hand == Look::Hand::OpenAnimated,
                              look.revealJokers);
                break;
        }
        // Follows setOpen, because packShift moves the user's cards only when they are closed.
        if (look.entry == Look::Entry::Pack)
            hand->packShift();
        if (look.highlight)
            hand->highlight(*look.highlight);
    }
    if (look.glow)
        cardGlowAnimation(*look.glow, true, kGlowPulses);
    if (look.revealSound)
        play(shell::AudioPlayer::CARDS_REVEALING);
    // startWin may have left the bubble at scale 0 or part of the way up when its animation was
    // cut short, so the scale is set along with the text.
    if (look.nameAtOnce)
        if (const std::string name = Look::handName(winTypeIndex); !name.empty() && seat->winType()) {
            seat->winTypeText()->setText(name);
            seat->winType()->setLocalScale(1);
            seat->winType()->setActive(true);
        }
    show(seat->staticBet(), look.staticBet);
    show(seat->pack(), look.pack);
    // The mark's place depends on the side the cards now show, so it is worked out after the hand
    // has changed; z is kept.
    if (look.pack && *look.pack)
        if (engine::Node* pack = seat->pack()) {
            const engine::Vec2 at = seat->packPosition(hand && hand->isOpen());
            pack->setLocalPosition({at.x, at.y, pack->localPosition().z});
        }
    show(seat->seen(), look.seen);
    if (seat->see())
        show(&seat->see()->node(), look.see);
    if (look.balance)
        showBalance(*look.balance);
    // A pack greys the seat at once and the hand over the pack's half second.
    if (look.colour != Look::Colour::Keep)
        applyColour(look.colour == Look::Colour::Grey, look.entry == Look::Entry::Pack);
    // The mark grows to 1.3 with one full turn in 0.2 s, rests for 0.5 s and shrinks back in 0.2
    // s, 0.9 s in all.
    if (look.seenSpin)
        if (engine::Node* seen = seat->seen()) {
            seen->setLocalScale(1);
            seen->setLocalRotation(0);
            auto seq = tweens.sequence();
            seq.append(tweens.scale(*seen, 1.3f, 0.2f))
                .join(tweens.rotateLocal(*seen, 360, 0.2f, engine::RotateMode::Beyond360))
                .appendInterval(0.5f)
                .append(tweens.scale(*seen, 1.0f, 0.2f));
            seq.setTarget(seen).setGroup(kTweenGroup);
        }
    if (look.closeAgain)
        if (hand) {
            engine::Ref<TeenpattiSeatView> self = seat_;
            tweens
                .delayedCall(*look.closeAgain,
                             [self] {
                                 TeenpattiSeatView* s = self.get();
                                 if (!s)
                                     return;
                                 if (s->winType())
                                     s->winType()->setActive(false);
                                 s->hand()->setOpen(false, true);
                             })
                .setTarget(hand)
                .setGroup(kTweenGroup);
            // The player has seen these cards: the mark comes back once they are closed again,
            // unless the player packs first (a new state kills this call with the hand's tweens).
            tweens
                .delayedCall(*look.closeAgain + kSeenAfterClose,
                             [this, self] {
                                 TeenpattiSeatView* s = self.get();
                                 if (s && s->seen() && getState() != States::PACKED)
                                     s->seen()->setActive(true);
                             })
                .setTarget(hand)
                .setGroup(kTweenGroup);
        }
    // Stars in the look come before the jackpot, and WINNERWITHOPEN is the one state that pops the
    // hand's name in.
    if (look.stars)
        startWin(*look.stars, state == States::WINNERWITHOPEN, false);
    else if (state == States::JACKPOTWIN)
        startWin(1.3f, false, true);
}

void TeenpattiPlayerView::stopEffects() {
    TeenpattiSeatView* seat = seat_.get();
    if (!seat)
        return;
    auto& tweens = seat->engine().tweens();
    // A side show's pending close belongs to the old state.
    tweens.killTarget(seat->hand());
    showCardLoader(false);
    // startWin files delayed calls under the stars and the winnings label, so killing by part also
    // stops stars, sounds and flights that have not begun.
    for (engine::Node* part : {seat->winType(), seat->stars(), seat->winningText()})
        if (part) {
            tweens.killTarget(part);
            part->setActive(false);
        }
    if (table::WinSparkles* sparkles = seat->sparkles()) {
        tweens.killTarget(sparkles);
        sparkles->stop();
    }
    if (table::RayEffect* ray = seat->rayEffect())
        ray->hide();
    if (engine::Node* banner = seat->jackpotText())
        banner->setActive(false);
}

void TeenpattiPlayerView::startWin(float starsDelay, bool animateName, bool jackpot) {
    TeenpattiSeatView* seat = seat_.get();
    if (!seat)
        return;
    auto& tweens = seat->engine().tweens();
    const std::string name = Look::handName(winTypeIndex);
    if (animateName && !name.empty())
        if (engine::Node* bubble = seat->winType()) {
            seat->winTypeText()->setText(name);
            bubble->setLocalScale(0);
            bubble->setActive(true);
            // The pop takes 0.8 s and is timed to end as the stars come: with a starsDelay of 1.3
            // it waits 0.5 s first. With 0.8 or less it starts at once, so for a shorter delay the
            // stars come before it has finished.
            auto seq = tweens.sequence();
            seq.appendInterval(starsDelay > 0.8f ? starsDelay - 0.8f : 0)
                .append(tweens.scale(*bubble, 1.2f, 0.4f))
                .append(tweens.scale(*bubble, 1.0f, 0.4f));
            seq.setTarget(bubble).setGroup(kTweenGroup);
        }
    engine::Node* stars = seat->stars();
    engine::Node* winning = seat->winningText();
    // Without the stars or the winnings label there is no flight, and a balance held back waits
    // for the next setState.
    if (!stars || !winning)
        return;
    engine::Ref<TeenpattiSeatView> self = seat_;
    if (jackpot) {
        // No winner's stars: the rays turn, the jackpot banner rises with its sound and the
        // jackpot's amount flies from the meter to the seat.
        if (table::RayEffect* ray = seat->rayEffect())
            ray->play(starsDelay, kTweenGroup);
        tweens
            .delayedCall(starsDelay,
                         [this, self] {
                             TeenpattiSeatView* s = self.get();
                             if (!s)
                                 return;
                             if (engine::Node* banner = s->jackpotText())
                                 banner->setActive(true);
                             play(shell::AudioPlayer::JACKPOTSOUND);
                             flyWinAmount(true);
                         })
            .setTarget(winning)
            .setGroup(kTweenGroup);
        return;
    }
    const bool mine = chairNumber == 2;
    // The three timers of an ordinary win all count from now and not from one another: stars at
    // starsDelay, sparkles and rays kStarsToSparkles after that, and the flight kStarsToWinAmount
    // after the stars.
    tweens
        .delayedCall(starsDelay,
                     [self, mine] {
                         if (TeenpattiSeatView* s = self.get()) {
                             play(mine ? shell::AudioPlayer::GAME_WIN : shell::AudioPlayer::OPPONENT_WIN);
                             s->stars()->setActive(true);
                         }
                     })
        .setTarget(stars)
        .setGroup(kTweenGroup);
    if (table::WinSparkles* sparkles = seat->sparkles())
        tweens
            .delayedCall(starsDelay + kStarsToSparkles,
                         [self] {
                             if (TeenpattiSeatView* s = self.get()) {
                                 s->sparkles()->play();
                                 if (table::RayEffect* ray = s->rayEffect())
                                     ray->play(0, kTweenGroup);
                             }
                         })
            .setTarget(sparkles)
            .setGroup(kTweenGroup);
    tweens
        .delayedCall(starsDelay + kStarsToWinAmount,
                     [this, self] {
                         if (self.get())
                             flyWinAmount(false);
                     })
        .setTarget(winning)
        .setGroup(kTweenGroup);
}

void TeenpattiPlayerView::flyWinAmount(bool jackpot) {
    TeenpattiSeatView* s = seat_.get();
    if (!s)
        return;
    engine::Ref<TeenpattiSeatView> self = seat_;
    // The seat list gives the won pot after the state, so it is read now.
    const int64_t amount = jackpot ? jackPotValue : potAmount_;
    play(shell::AudioPlayer::CHIPS_COLLECTION);
    engine::Node* w = s->winningText();
    table::TablePot* pot = tablePot_.get();
    const std::optional<engine::Vec3> meter =
        jackpot && jackpot_ ? jackpot_->jackpotTotalPosition() : std::nullopt;
    // The start is a world position, but the flight below ends in the seat's own coordinates, so
    // one resting place serves seats anywhere on the table. A jackpot without a known meter starts
    // from the pot, and without a pot the label starts at the seat's centre.
    if (meter)
        w->setPosition(*meter);
    else if (pot)
        w->setPosition(pot->node().position());
    else
        w->setLocalPosition({0, 0, 0});
    if (pot)
        pot->showPot(false);
    // The user's share of an ordinary pot rises into the jackpot's meter as the pot flies home.
    if (!jackpot && jackpot_ && jackpot_->jackPotSplit != -1)
        jackpot_->showWintextAnimation();
    s->winningAmount()->setText(Look::winText(amount));
    // The last flight ended with the group faded to 0, so its alpha is brought back before the
    // label shows.
    s->winningGroup()->setAlpha(1);
    w->setActive(true);
    auto& t = s->engine().tweens();
    const float restY = chairNumber == 2 ? -60.0f : -53.0f;
    // The balance changes between the two moves, as the label begins to sink from restY to -87,
    // and not at the very end. The stars go and the sparkles fade once the label has vanished.
    auto seq = t.sequence();
    seq.append(t.moveLocal(*w, {0, restY, 0}, kWinFlight).setSnapping())
        .appendInterval(kWinRest)
        .appendCallback([this] { landWinAmount(); })
        .append(t.moveLocal(*w, {0, -87, 0}, kWinLand))
        .join(t.fade(static_cast<engine::AlphaTarget&>(*s->winningGroup()), 0, kWinLand))
        .appendCallback([self] {
            if (TeenpattiSeatView* v = self.get()) {
                v->winningText()->setActive(false);
                v->stars()->setActive(false);
                if (table::WinSparkles* sparkles = v->sparkles())
                    sparkles->fadeOut(kSparklesFade, kTweenGroup);
            }
        });
    seq.setTarget(w).setGroup(kTweenGroup);
}

void TeenpattiPlayerView::showCardLoader(bool visible) {
    TeenpattiSeatView* seat = seat_.get();
    engine::Node* spinner = seat ? seat->cardLoader() : nullptr;
    if (!spinner)
        return;
    auto& tweens = seat->engine().tweens();
    // Killing first keeps repeated calls from stacking endless turns, and rotation 0 starts each
    // spin from the same angle.
    tweens.killTarget(spinner);
    spinner->setLocalRotation(0);
    spinner->setActive(visible);
    if (visible)
        tweens.rotateLocal(*spinner, -360, kSpinnerTurn, engine::RotateMode::Beyond360)
            .setEase(engine::Ease::Linear)
            .setLoops(-1)
            .setTarget(spinner)
            .setGroup(kTweenGroup);
}

// After delay the glow makes count fades of 0.2 s and is then hidden; with value false it just
// goes out. A count of 4 gives two flashes and ends 0.8 s after delay. Even counts end dark, while
// an odd one would be cut off fully lit.
void TeenpattiPlayerView::cardGlowAnimation(float delay, bool value, int32_t count) {
    TeenpattiSeatView* seat = seat_.get();
    engine::Node* glow = seat ? seat->handGlow() : nullptr;
    if (!glow)
        return;
    auto& tweens = seat->engine().tweens();
    tweens.killTarget(glow);
    auto* image = glow->getComponent<engine::Image>();
    glow->setActive(value && image);
    if (!value || !image)
        return;
    // The node is already active, so alpha 0 is what keeps the glow out of sight during the delay.
    image->setAlpha(0);
    auto seq = tweens.sequence();
    seq.appendInterval(delay);
    // In and out in turn: four pulses are in, out, in, out.
    for (int32_t i = 0; i < count; ++i)
        seq.append(
            tweens.fade(static_cast<engine::ColorTarget&>(*image), i % 2 == 0 ? 1.0f : 0.0f, kGlowPulse));
    engine::Ref<engine::Node> node(glow);
    seq.appendCallback([node] {
        if (engine::Node* g = node.get())
            g->setActive(false);
    });
    seq.setTarget(glow).setGroup(kTweenGroup);
}

// setState makes the same release when a win is cut short. The -1 tells it that the balance is
// already out, so it doesn't write this figure over a newer one.
void TeenpattiPlayerView::landWinAmount() {
    if (storeWinAmountTemp >= 0)
        setChips(storeWinAmountTemp);
    storeWinAmountTemp = -1;
}

void TeenpattiPlayerView::applyColour(bool grey, bool fadeHand) {
    TeenpattiSeatView* seat = seat_.get();
    if (!seat)
        return;
    const engine::Color white = grey ? kGrey : engine::Color::white();
    // Set before applyPictureColour, which reads it, and kept so that a picture arriving later is
    // tinted to match.
    grey_ = grey;
    applyPictureColour();
    tint(seat->nameText(), white);
    if (shell::LabelTick* balance = seat->balance())
        tint(balance->text(), grey ? kGrey : kBalanceColour);
    // The plate darkens as the picture does; its alpha belongs to its pop-in.
    if (engine::Image* plate = seat->balancePlate()) {
        // Worked out from the plate's first colour: a channel of 0.8 becomes 0.4 however often the
        // seat is greyed, and returns to 0.8 afterwards.
        const engine::Color c =
            grey ? engine::Color{plateColour_.r * kGrey.r, plateColour_.g * kGrey.g, plateColour_.b * kGrey.b,
                                 plate->color().a}
                 : engine::Color{plateColour_.r, plateColour_.g, plateColour_.b, plate->color().a};
        plate->setColor(c);
    }
    if (seat->dealerIcon())
        tint(seat->dealerIcon()->getComponent<engine::Image>(), white);
    if (TeenpattiHandCards* hand = seat->hand())
        hand->setGrey(grey, fadeHand ? TeenpattiHandCards::kPackGreySeconds : 0);
}

// noLimitPlayerChanges_ outranks the request: once it is set, a state may ask for the balance and
// it still stays hidden.
void TeenpattiPlayerView::showBalance(bool visible) {
    TeenpattiSeatView* seat = seat_.get();
    if (!seat)
        return;
    // The plate goes with its figure: an empty plate would read as a balance of nothing.
    const bool shown = visible && !noLimitPlayerChanges_;
    for (engine::Node* part : balanceParts(*seat))
        if (part)
            part->setActive(shown);
}

// Hides the seat at once and without a change of state, where leaveAnimation fades it first.
void TeenpattiPlayerView::initLeftState() {
    if (TeenpattiSeatView* seat = seat_.get())
        seat->node().setActive(false);
}

// Keeps the clock, which knows when the turn ends, in step with the ring drawn on the seat. A turn
// of 15 s goes to the clock as 15000 ms and the ring starts full; ending the turn stops both.
void TeenpattiPlayerView::setTurn(bool isTurn, float configTurnTime) {
    TeenpattiSeatView* seat = seat_.get();
    if (!seat)
        return;
    if (!isTurn) {
        clock_.stop();
        seat->stopTurn();
        return;
    }
    const auto ms = static_cast<int64_t>(configTurnTime * 1000);
    clock_.start(ms, ms, 0, now());
    seat->startTurn(configTurnTime, configTurnTime, chairNumber == 2);
}

// Draws the ring again from the clock: with 6 s of a 15 s turn gone, it goes on at 9 of 15. If the
// turn ran out meanwhile, the ring is taken away.
void TeenpattiPlayerView::fixTurn(int64_t /*pauseTimeMs*/) {
    TeenpattiSeatView* seat = seat_.get();
    if (!seat)
        return;
    if (!clock_.running(now())) {
        seat->stopTurn();
        return;
    }
    // The turn's clock counts the time away already: the ring goes on from the turn's share.
    seat->startTurn(static_cast<float>(clock_.secondsLeft(now())), static_cast<float>(clock_.totalSeconds()),
                    chairNumber == 2);
}

// The figure is written even while the balance is hidden, so showBalance brings back a current
// value. A balance held in storeWinAmountTemp is not touched and is still written when the win
// lands.
void TeenpattiPlayerView::setChips(int64_t chips) {
    if (TeenpattiSeatView* seat = seat_.get())
        if (shell::LabelTick* balance = seat->balance())
            balance->setInitialValue(chips, true);
}

void TeenpattiPlayerView::setPlayerName(const std::string& playerName) {
    if (TeenpattiSeatView* seat = seat_.get())
        if (engine::Text* name = seat->nameText())
            name->setText(playerName);
}

// Falls back in order: the given picture, the default one, then no sprite in the colour the seat
// was built with. The first argument plays no part. The colour goes through applyPictureColour, so
// a picture that comes while the seat is grey is drawn grey.
void TeenpattiPlayerView::setPlayerImage(bool /*show*/, const engine::Sprite* picture) {
    TeenpattiSeatView* seat = seat_.get();
    engine::Image* image = seat ? seat->picture() : nullptr;
    if (!image)
        return;
    const engine::Sprite* shown = picture ? picture : defaultPicture_;
    if (shown) {
        image->setSprite(*shown);
        pictureColour_ = engine::Color::white();
    } else {
        image->setSprite(nullptr);
        pictureColour_ = emptyColour_;
    }
    applyPictureColour();
}

// Replaces a picture already on show, so the player's own picture has to be set after this. The
// sprite is held by pointer and must live as long as the seat may fall back to it.
void TeenpattiPlayerView::setDefaultPicture(const engine::Sprite* picture) {
    defaultPicture_ = picture;
    setPlayerImage(true, nullptr);
}

void TeenpattiPlayerView::applyPictureColour() {
    TeenpattiSeatView* seat = seat_.get();
    const engine::Color p = pictureColour_;
    if (seat)
        tint(seat->picture(), grey_ ? engine::Color{p.r * kGrey.r, p.g * kGrey.g, p.b * kGrey.b, p.a} : p);
}

// Call this before the state that opens the hand, since setOpen starts reveals for the jokers
// known at that moment. Codes given while there is no hand are dropped, not kept for later.
void TeenpattiPlayerView::setOpenCardsData(const Cards& openCards, const std::optional<Cards>& jokerCards,
                                           const Cards& jokersInHandCards) {
    if (TeenpattiSeatView* seat = seat_.get())
        if (TeenpattiHandCards* hand = seat->hand())
            hand->setOpenCardsData(openCards, jokerCards, jokersInHandCards);
}

void TeenpattiPlayerView::killPlayerViewCardAnimations() {
    if (TeenpattiSeatView* seat = seat_.get())
        if (TeenpattiHandCards* hand = seat->hand())
            hand->killAnimations();
}

void TeenpattiPlayerView::showDealerIcon(bool isDealer, bool animate) {
    TeenpattiSeatView* seat = seat_.get();
    engine::Node* icon = seat ? seat->dealerIcon() : nullptr;
    engine::Image* image = icon ? icon->getComponent<engine::Image>() : nullptr;
    if (!image)
        return;
    auto& tweens = seat->engine().tweens();
    // The icon is first put back to its plain look, so a drop that was cut short leaves it neither
    // huge nor faint. A call without animation is finished after these lines.
    tweens.killTarget(icon);
    icon->setActive(isDealer);
    icon->setLocalScale(1);
    image->setAlpha(1);
    if (!isDealer || !animate)
        return;
    // It drops onto the seat from large and faint, then pops once.
    icon->setLocalScale(5);
    image->setAlpha(0);
    auto seq = tweens.sequence();
    seq.append(tweens.scale(*icon, 1.0f, 0.4f))
        .join(tweens.fade(*image, 1, 0.4f))
        .append(tweens.scale(*icon, 1.5f, 0.1f))
        .append(tweens.scale(*icon, 1.0f, 0.1f));
    seq.setTarget(icon).setGroup(kTweenGroup);
}

// Undoes what a join or a leave has changed, at whatever point it stands. Both file their sequence
// under the canvas group, so one kill ends them, and the end values are then written by hand. The
// plate goes back to plateAlpha_, the alpha it was built with, which need not be 1.
void TeenpattiPlayerView::fullLook(TeenpattiSeatView& seat) {
    auto& tweens = seat.engine().tweens();
    engine::CanvasGroup* group = seat.canvasGroup();
    tweens.killTarget(group);
    if (group)
        group->setAlpha(1);
    if (engine::Image* picture = seat.picture()) {
        tweens.killTarget(&picture->node());
        picture->node().setLocalScale(1);
    }
    for (engine::Node* part : balanceParts(seat))
        if (part)
            part->setLocalScale(1);
    // A pop cut short leaves neither the plate nor the figure faint.
    if (engine::Image* plate = seat.balancePlate())
        plate->setAlpha(plateAlpha_);
    if (shell::LabelTick* balance = seat.balance())
        if (engine::Text* text = balance->text())
            text->setAlpha(1);
}

// Either entry can be null, so callers test each. Plate and figure are handled as a pair so that
// neither is left on show alone.
std::array<engine::Node*, 2> TeenpattiPlayerView::balanceParts(TeenpattiSeatView& seat) {
    engine::Image* plate = seat.balancePlate();
    shell::LabelTick* balance = seat.balance();
    return {plate ? &plate->node() : nullptr, balance ? &balance->node() : nullptr};
}

// Takes 0.5 s: the seat fades in and the picture grows for 0.3 s, then the plate and its figure
// pop in over 0.2 s. If one of these parts is missing nothing is touched, not even the node's
// active flag.
void TeenpattiPlayerView::joinAnimation(TeenpattiSeatView& seat) {
    engine::CanvasGroup* group = seat.canvasGroup();
    engine::Image* picture = seat.picture();
    engine::Image* plate = seat.balancePlate();
    shell::LabelTick* balance = seat.balance();
    engine::Text* balanceText = balance ? balance->text() : nullptr;
    if (!group || !picture || !plate || !balanceText)
        return;
    auto& tweens = seat.engine().tweens();
    seat.node().setActive(true);
    group->setAlpha(0);
    picture->node().setLocalScale(0);
    // The balance plate pops in once the seat has grown.
    plate->setAlpha(0);
    balanceText->setAlpha(0);
    plate->node().setLocalScale(0);
    balance->node().setLocalScale(0);
    auto seq = tweens.sequence();
    seq.append(tweens.fade(*group, 1, 0.3f).setEase(engine::Ease::Linear))
        .join(tweens.scale(picture->node(), 1.0f, 0.3f).setEase(engine::Ease::Linear))
        .append(tweens.scale(plate->node(), 1.0f, 0.2f).setEase(engine::Ease::Linear))
        .join(tweens.fade(*plate, plateAlpha_, 0.2f).setEase(engine::Ease::Linear))
        .join(tweens.scale(balance->node(), 1.0f, 0.2f).setEase(engine::Ease::Linear))
        .join(tweens.fade(*balanceText, 1, 0.2f).setEase(engine::Ease::Linear));
    seq.setTarget(group).setGroup(kTweenGroup);
}

// A join still running is killed first, as it would pull the alpha the other way. After 0.5 s the
// node is hidden with its picture at half size and its group at alpha 0; fullLook puts both back
// when the chair is next taken.
void TeenpattiPlayerView::leaveAnimation(TeenpattiSeatView& seat) {
    engine::CanvasGroup* group = seat.canvasGroup();
    engine::Image* picture = seat.picture();
    if (!group || !picture)
        return;
    auto& tweens = seat.engine().tweens();
    tweens.killTarget(group);
    engine::Ref<engine::Node> seatNode(&seat.node());
    auto seq = tweens.sequence();
    seq.append(tweens.fade(*group, 0, 0.5f).setEase(engine::Ease::Linear))
        .join(tweens.scale(picture->node(), 0.5f, 0.5f).setEase(engine::Ease::Linear));
    seq.setTarget(group).setGroup(kTweenGroup).onComplete([seatNode] {
        if (engine::Node* s = seatNode.get())
            s->setActive(false);
    });
}

// The user's own chair keeps its balance. For the others the flag is what lasts: without it, the
// next state with a balance in its look would show it again.
void TeenpattiPlayerView::setNoLimitRelated() {
    if (chairNumber == 2)
        return;
    noLimitPlayerChanges_ = true;
    showBalance(false);
}

// There are three ways through. An empty betType clears both bubbles and ignores the amount,
// "boot" deals with the pot and leaves the seat's standing bubble alone, and other types do both.
void TeenpattiPlayerView::playBet(int64_t amount, const std::string& betType, bool animate) {
    TeenpattiSeatView* seat = seat_.get();
    if (!seat)
        return;
    if (betType.empty()) {
        seat->staticBet()->setActive(false);
        seat->dynamicBet()->setActive(false);
        return;
    }
    auto& tweens = seat->engine().tweens();
    table::TablePot* pot = tablePot_.get();
    if (animate && pot) {
        engine::Node* flying = seat->dynamicBet();
        seat->dynamicBetAmount()->setText(Look::flyingBetText(amount));
        flying->setLocalPosition(kDynamicBetStart);
        flying->setActive(true);
        // A bet still in flight is cut off here along with its landing. The pot loses nothing by
        // that, because the new landing counts to the pot's latest value and doesn't add this one
        // amount.
        tweens.killTarget(flying);
        engine::Ref<engine::Node> bubble(flying);
        engine::Ref<table::TablePot> target = tablePot_;
        // The chips land on the pot, which then counts to the value the server last gave it.
        tweens.move(*flying, pot->node().position(), PLAYERBETSPEED)
            .setTarget(flying)
            .setGroup(kTweenGroup)
            .onComplete([this, bubble, target] {
                if (engine::Node* b = bubble.get())
                    b->setActive(false);
                // newValue is read at the landing and not at the launch, so a value that came in
                // during the flight is the one shown.
                if (target.get())
                    pot_.addBetToPot(pot_.newValue, true);
            });
    } else if (amount != 0) {
        // A replayed bet has no flight; the pot shows its value at once.
        pot_.addBetToPot(pot_.newValue, false);
    }
    if (betType == "boot")
        return;
    engine::Node* bubble = seat->staticBet();
    seat->staticBetType()->setText(betType);
    const std::string text = Look::seatBetText(amount);
    engine::Text* label = seat->staticBetAmount();
    label->setText(text);
    // A long amount starts further right so it stays inside the bubble.
    const bool longText = text.size() >= 7;
    label->setAlignment(longText ? engine::Text::Align::MiddleLeft : engine::Text::Align::MiddleCenter);
    const engine::Vec3 at = label->node().localPosition();
    label->node().setLocalPosition({longText ? 60.0f : 10.0f, at.y, at.z});
    // The new text is already in place, so a bubble on show changes its figure without growing
    // again. Once hidden, it grows in afresh with the next animated bet.
    if (bubble->activeSelf())
        return;
    tweens.killTarget(bubble);
    bubble->setActive(true);
    engine::CanvasGroup* fade = seat->staticBetGroup();
    // The starting look is written in both cases: without animation it is also the final one, and
    // it wipes out what a cut-short growth left behind.
    bubble->setLocalScale(animate ? kBetBubbleFrom : 1.0f);
    if (fade)
        fade->setAlpha(animate ? 0.0f : 1.0f);
    if (!animate)
        return;
    auto grow = tweens.sequence();
    grow.append(tweens.scale(*bubble, 1.0f, kBetBubbleIn).setEase(engine::Ease::Linear));
    if (fade)
        grow.join(tweens.fade(*fade, 1, kBetBubbleIn).setEase(engine::Ease::Linear));
    grow.setTarget(bubble).setGroup(kTweenGroup);
}

void TeenpattiPlayerView::showChatText(const std::string& message) {
    TeenpattiSeatView* seat = seat_.get();
    if (!seat)
        return;
    // An empty message, or one of nothing but white space, is the way to take the chat away.
    if (blank(message)) {
        if (engine::Text* chat = seat->chatText())
            chat->node().setActive(false);
        return;
    }
    seat->showChatText(message);
}

}  // namespace teenpatti
