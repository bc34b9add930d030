/*
 * Draws the closed stack, the open pile's top card and the cut joker, and moves them through the
 * deal, the turn-up, the declaring phase and a reshuffle. setupDeck stores a state without drawing
 * it; createOpenCardAndJoker then lays the table out from openCards_ and the joker value kept in
 * the shared RummyGameData. Moves run as tween sequences targeted at the component, so
 * killAnimations can end them, and delayed jobs run as scheduler calls named by a key. A turn glow
 * that comes before the stack reaches its side place is remembered in glowWaits_ and started by
 * the layout that puts it there.
 */
#include "games/rummy/views/RummyDeckCards.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "engine/SequenceHandle.h"
#include "engine/Text.h"
#include "engine/TweenManager.h"
#include "games/rummy/RummyGameData.h"
#include "games/rummy/views/RummyDiscardedCardsPopup.h"
#include "shell/media/AudioPlayer.h"
#include "shell/popups/PopupLayer.h"
#include "shell/popups/WidgetBuilder.h"
#include "table/widgets/CardView.h"
#include "table/widgets/ShapeArt.h"

namespace rummy {

namespace {

// Keys of the delayed scheduler calls. Each job has its own, so cancelling the loader, for
// instance, leaves a pending glow or the end of a shuffle alone.
constexpr const char* kShowLoader = "RummyDeckShowLoader";
constexpr const char* kStartGlow = "RummyDeckStartGlow";
constexpr const char* kStopReshuffle = "RummyDeckStopReshuffle";
constexpr engine::Color kGlowColor{1, 1, 1, 1};
// 14 larger than the card both ways, so a rim of 7 shows on each side of a card centred on it.
constexpr engine::Vec2 kGlowSize{104, 134};
constexpr engine::Vec2 kCardSize{90, 120};
// Each layer of the closed stack sits a little above and right of the one below.
constexpr engine::Vec2 kLayerStep{2, 3};
// Where the cleared pile waits, hidden, until a card lands on it again.
constexpr engine::Vec2 kOpenDeckRest{0, 30};
constexpr engine::Color kArrowColor{1, 1, 1, 1};
constexpr engine::Color kLoaderColor{0.95f, 0.8f, 0.2f, 1};
constexpr engine::Color kCardBackColor{0.62f, 0.12f, 0.16f, 1};

// The deck also writes to this shared object: jokerCardValue when a deck is set up or cleared, and
// closedDeckHeight whenever the stack is redrawn.
RummyGameData& data() {
    return RummyGameData::Instance();
}

// A card drawn on a deck; the deck's own button takes the touch, not the card.
table::CardView& deckCard(engine::Node& parent, std::string name) {
    // The CanvasGroup added to the card has a second use: setAlpha and the layer fade in
    // displayCenterClosedDeck work through it.
    table::CardView& card = table::CardView::create(parent, std::move(name), kCardSize);
    card.node().addComponent<engine::CanvasGroup>().setBlocksTouches(false);
    card.setBackColour(kCardBackColor);
    card.placeJokerMark(RummyGameData::JOKER_MARK_AT, RummyGameData::JOKER_MARK_SIZE);
    return card;
}

// A deck's touch area: a clear image the size of a card with a button on it.
engine::Node& deckButton(engine::Node& parent, std::string name, engine::Vec2 position) {
    engine::Image& area =
        shell::WidgetBuilder::image(parent, std::move(name), position, kCardSize, engine::Color::clear());
    area.node().addComponent<engine::Button>();
    return area.node();
}

// With no audio player the clip is skipped, so animations can call this without a check of their
// own.
void play(const char* clip) {
    if (shell::AudioPlayer* audio = shell::AudioPlayer::instance())
        audio->playSound(clip, 0);
}

// Like place and show below, this accepts null, because the refs to the deck's parts yield null
// once a part is gone. A node without a CanvasGroup is skipped as well.
void setAlpha(engine::Node* node, float alpha) {
    if (engine::CanvasGroup* group = node ? node->getComponent<engine::CanvasGroup>() : nullptr)
        group->setAlpha(alpha);
}

// Sets z to 0 too; setClosedDeckX is the one to use where y and z must stay as they are.
void place(engine::Node* node, engine::Vec2 position) {
    if (node)
        node->setLocalPosition({position.x, position.y, 0});
}

void show(engine::Node* node, bool on) {
    if (node)
        node->setActive(on);
}

}  // namespace

// Builds the parts in drawing order, since later siblings cover earlier ones, and stores a ref to
// each part that is changed later. Both decks are button nodes with their cards as children, so
// moving a deck moves its touch area, cards and loader together.
RummyDeckCards& RummyDeckCards::create(engine::Node& parent) {
    engine::Node& root = parent.addChild(kName);
    RummyDeckCards& deck = root.addComponent<RummyDeckCards>();
    const RummyGameData& d = data();

    // Drawn first: the glows behind the decks, then the joker behind the stack.
    // Each glow rings its pile's card place, so an empty place still reads as where a card goes.
    const auto glow = [&root](const char* name, engine::Vec2 at) {
        engine::Image& image = shell::WidgetBuilder::image(root, name, at, kGlowSize, kGlowColor);
        image.setSprite(table::ShapeArt::edgeGlow());
        return &image.node();
    };
    deck.openGlow_ = glow("OpenCardGlow", d.openDeckPosition);
    deck.closedGlow_ = glow("ClosedCardGlow", d.closedDeckPosition);
    engine::Node& joker = root.addChild("JokerCard");
    deck.joker_ = &deckCard(joker, "Card");
    deck.jokerHolder_ = &joker;

    engine::Node& closed = deckButton(root, "ClosedDeck", d.centerDeckPosition);
    for (std::size_t j = 0; j < deck.layers_.size(); ++j) {
        table::CardView& layer = deckCard(closed, "Layer" + std::to_string(j));
        layer.changeCard(table::CardData("", false, false), table::CardCategory::HANDCARD, true);
        // The offset grows with the index: layer 0 lies at (0, 0) and layer 3 at (6, 9). Layer 0
        // is therefore the bottom of the stack and the last to vanish as the deck runs down.
        layer.setPosition(kLayerStep.x * static_cast<float>(j), kLayerStep.y * static_cast<float>(j));
        deck.layers_[j] = &layer.node();
    }
    deck.closedDeck_ = &closed;

    engine::Node& open = deckButton(root, "OpenDeck", d.openDeckPosition);
    deck.openCard_ = &deckCard(open, "OpenCard1");
    deck.openDeck_ = &open;

    // The reshuffle's spare card and the shuffle it ends in.
    deck.dummy_ = &deckCard(open, "OpenDeckDummy");
    deck.dummy_->node().setActive(false);
    deck.shuffling_ =
        &shell::WidgetBuilder::text(root, "CardShufflingAnim", d.centerDeckPosition, {200, 40}, 20).node();
    deck.shuffling_->getComponent<engine::Text>()->setText("Shuffling...");
    deck.shuffling_->setActive(false);
    // Each arrow's mark floats over the top edge of its deck's card.
    deck.openArrow_ = &root.addChild("OpenDeckArrow");
    deck.closedArrow_ = &root.addChild("ClosedDeckArrow");
    // The -15 cancels the +15 that removeArrowAnimation gives the arrow, which centres the mark
    // over its deck. Its height there is 35 + 60 = 95 above the deck's centre, while the card's
    // top edge is at 60.
    for (engine::Node* arrow : {deck.openArrow_.get(), deck.closedArrow_.get()})
        shell::WidgetBuilder::image(*arrow, "Mark", {-15, kCardSize.y / 2}, {40, 40}, kArrowColor)
            .setSprite(table::ShapeArt::downArrow());

    deck.closedLoader_ =
        &shell::WidgetBuilder::image(closed, "ClosedDeckLoader", {0, 0}, {40, 40}, kLoaderColor).node();
    deck.openLoader_ =
        &shell::WidgetBuilder::image(open, "OpenCardLoader", {0, 0}, {40, 40}, kLoaderColor).node();

    // The click handlers hold a ref instead of a bare pointer, so a tap that comes after the
    // component is gone does nothing. onPick is looked up at the moment of the tap and may be
    // assigned any time after create.
    engine::Ref<RummyDeckCards> self(&deck);
    auto tap = [self](engine::Node& node, bool isOpenCard) {
        node.getComponent<engine::Button>()->clicked.connect([self, isOpenCard] {
            if (RummyDeckCards* view = self.get(); view && view->onPick)
                view->onPick(isOpenCard);
        });
    };
    tap(closed, false);
    tap(open, true);

    // Beside the open pile: opens the list of the pile by suit.
    engine::Button& list =
        shell::WidgetBuilder::button(open, "DiscardCardsButton", {0, -90}, {90, 30}, "Discards",
                                     shell::WidgetBuilder::kSecondaryButtonColor);
    if (engine::Text* label = shell::WidgetBuilder::buttonLabel(list))
        label->setFontSize(16);
    list.clicked.connect([self] {
        if (RummyDeckCards* view = self.get())
            view->clickedDiscardedCardsButton();
    });
    deck.discardCardsButton_ = &list.node();

    // Has to come after all the parts exist: the helpers skip a missing part, so one made later
    // would keep its raw position and stay visible.
    deck.clearDeck();
    deck.removePickCardGlow();
    return deck;
}

// An unset amIPlaying counts as playing. Any earlier glow, pending or running, is removed first,
// so repeated calls do not stack pulses and the delay counts from the latest call.
void RummyDeckCards::showPickCardGlow(float delay) {
    if ((amIPlaying && !amIPlaying()) || RummyGameData::isBetsRummy())
        return;
    removePickCardGlow();
    engine::Ref<RummyDeckCards> self(this);
    engine().scheduler().invoke(*this, kStartGlow, delay, [self] {
        if (RummyDeckCards* deck = self.get())
            deck->startGlow();
    });
}

// Tells the two resting places of the stack apart by x alone. The half-unit margin absorbs float
// rounding at the end of a slide.
bool RummyDeckCards::pilesInPlace() const {
    const engine::Node* closed = closedDeck_.get();
    // The stack waits in the middle through the deal and the turn-up and slides aside last.
    return closed && std::fabs(closed->localPosition().x - data().closedDeckPosition.x) < 0.5f;
}

// Runs from the delayed call of showPickCardGlow, and again from startWaitingGlow if the first
// attempt found the piles out of place.
void RummyDeckCards::startGlow() {
    // A turn that starts while the deck is still dealt out or turned up waits for the piles to
    // settle: a glow round an empty place invites a pick from nothing.
    glowWaits_ = !pilesInPlace();
    if (glowWaits_)
        return;
    engine::TweenManager& tw = engine().tweens();
    for (engine::Node* glow : {openGlow_.get(), closedGlow_.get()})
        if (glow) {
            glow->setActive(true);
            // Fades from the full colour that removePickCardGlow restored down to clear and back,
            // without end, until the tween is killed through its target, the glow node.
            if (engine::Image* image = glow->getComponent<engine::Image>())
                tw.color(*image, {1, 1, 1, 0}, GLOW_PULSE)
                    .setLoops(-1, engine::LoopType::Yoyo)
                    .setTarget(glow)
                    .setGroup(kRummyTweenGroup);
        }
    // createOpenCardAndJoker and the turn-up make the joker's holder the first sibling, which
    // leaves it under this glow; this puts the glow at the bottom again.
    if (openGlow_.get())
        openGlow_.get()->setAsFirstSibling();
    // Asked a second time because the answer may have changed during the delay or while the glow
    // waited for the piles.
    if (amIPlaying && !amIPlaying())
        return;
    // Puts the arrows back at their base height first, because the rise is measured from where
    // they stand. From 35 above the deck's position they bob up to 75; without the reset a restart
    // midway would begin higher each time.
    removeArrowAnimation();
    for (engine::Node* arrow : {openArrow_.get(), closedArrow_.get()})
        if (arrow) {
            arrow->setActive(true);
            tw.moveLocalY(*arrow, arrow->localPosition().y + ARROW_RISE, GLOW_PULSE)
                .setLoops(-1, engine::LoopType::Yoyo)
                .setTarget(arrow)
                .setGroup(kRummyTweenGroup);
        }
}

// Each tween is killed before its arrow is placed, since a running one would move the arrow off
// its base again. engine() is used only while the component is attached to a node.
void RummyDeckCards::removeArrowAnimation() {
    const RummyGameData& d = data();
    const std::pair<engine::Node*, engine::Vec2> arrows[] = {
        {openArrow_.get(), {d.openDeckPosition.x + 15, d.openDeckPosition.y + 35}},
        {closedArrow_.get(), {d.closedDeckPosition.x + 15, d.closedDeckPosition.y + 35}}};
    for (const auto& [arrow, at] : arrows)
        if (arrow) {
            if (attachedNode())
                engine().tweens().killTarget(arrow);
            place(arrow, at);
            arrow->setActive(false);
        }
}

// Undoes every stage a glow can be in: waiting for the piles, scheduled, or pulsing. It may be
// called when nothing glows, as create does.
void RummyDeckCards::removePickCardGlow() {
    glowWaits_ = false;
    if (attachedNode())
        engine().scheduler().cancel(*this, kStartGlow);
    const RummyGameData& d = data();
    const std::pair<engine::Node*, engine::Vec2> glows[] = {{openGlow_.get(), d.openDeckPosition},
                                                            {closedGlow_.get(), d.closedDeckPosition}};
    for (const auto& [glow, at] : glows)
        if (glow) {
            if (attachedNode())
                engine().tweens().killTarget(glow);
            // A pulse cut short can leave the image half transparent, and the next one fades from
            // whatever colour it finds.
            if (engine::Image* image = glow->getComponent<engine::Image>())
                image->setColor(kGlowColor);
            place(glow, at);
            glow->setActive(false);
        }
    removeArrowAnimation();
}

// One glow answers for both, as startGlow and removePickCardGlow switch them together. During the
// delay, or while the glow waits for the piles, this is false.
bool RummyDeckCards::isGlowing() const {
    const engine::Node* glow = closedGlow_.get();
    return glow && glow->activeSelf();
}

int RummyDeckCards::shownLayers() const {
    int n = 0;
    for (const auto& layer : layers_)
        if (const engine::Node* node = layer.get(); node && node->activeSelf())
            ++n;
    return n;
}

bool RummyDeckCards::loaderShown(bool isOpenCard) const {
    const engine::Node* loader = (isOpenCard ? openLoader_ : closedLoader_).get();
    return loader && loader->activeSelf();
}

// Records the state with the joker hidden and nothing else redrawn; createOpenCardAndJoker has to
// follow to put it on the table. It is passed the deck size again and sets it with the view on.
void RummyDeckCards::setupDeck(const std::string& jokerCard, const std::vector<std::string>& openDeck,
                               float closedDeckSize) {
    data().jokerCardValue = RummyGameData::jokerNumberOf(jokerCard);
    if (table::CardView* joker = joker_.get())
        joker->changeCard(table::CardData(jokerCard, false, false), table::CardCategory::HANDCARD, true);
    show(jokerHolder_.get(), false);
    setOpenCardsList(openDeck, false);
    setClosedDeckSize(closedDeckSize, false);
}

// Shows a full stack in the middle: 100 passes each threshold, so all four layers are on. The
// value is also stored as the current percentage until a later call sets the real one.
void RummyDeckCards::displayCenterClosedDeck(bool animate, Done done) {
    killAnimations();
    setClosedDeckSize(100, true);
    show(openDeck_.get(), false);
    show(jokerHolder_.get(), false);
    setClosedDeckX(data().centerDeckPosition.x);
    // The unanimated case sets full opacity explicitly, because an earlier fade that was cut short
    // may have left layers transparent.
    for (const auto& layer : layers_)
        setAlpha(layer.get(), animate ? 0 : 1);
    if (!animate) {
        if (done)
            done();
        return;
    }
    // After a second the layers fade in one after another, bottom first.
    engine::TweenManager& tw = engine().tweens();
    engine::SequenceHandle seq = tw.sequence();
    // With a delay of 1 second and four fades of 0.05, done runs after about 1.2 seconds.
    seq.appendInterval(APPEAR_DELAY);
    for (const auto& layer : layers_)
        if (engine::CanvasGroup* group =
                layer.get() ? layer.get()->getComponent<engine::CanvasGroup>() : nullptr)
            seq.append(tw.fade(*group, 1, LAYER_FADE));
    seq.appendCallback([done] {
        if (done)
            done();
    });
    seq.setTarget(this).setGroup(kRummyTweenGroup);
    animation_ = seq;
}

// Ends whatever sequence has this component as its target: the stack's fade-in, the turn-up, the
// joker's declaring move and the reshuffle's slide. Glows and arrows are their own targets and
// keep going.
void RummyDeckCards::killAnimations() {
    if (attachedNode())
        engine().tweens().killTarget(this);
}

// Picks one of four layouts, in this order: nothing on the table when no joker is set, the
// declaring phase, the animated turn-up, or the finished layout at once. done is handed on or
// called in each branch, since the caller's next step hangs on it.
void RummyDeckCards::createOpenCardAndJoker(bool animate, float closedDeckSize, Done done) {
    // A turn-up still running (the app went away during it) ends here; this layout replaces it.
    killAnimations();
    if (data().jokerCardValue.empty()) {
        clearClosedDeck();
        clearOpenDeck();
        clearJokerCard();
        if (done)
            done();
        return;
    }
    if (data().everyOneDeclaring) {
        setDeclaringPhase(animate && amIPlaying && amIPlaying(), done);
        return;
    }
    // After the two early exits, because they set the stack to 0 themselves.
    setClosedDeckSize(closedDeckSize, true);
    if (animate) {
        turnUpOpenCardAndJoker(done);
        return;
    }
    // Draws the same end state that the turn-up reaches, so a player who joins late or returns
    // sees the table as if it had played.
    refreshOpenCardView();
    setClosedDeckX(data().closedDeckPosition.x);
    if (engine::Node* holder = jokerHolder_.get()) {
        place(holder, data().jokerCardPosition);
        holder->setAsFirstSibling();
        holder->setActive(true);
    }
    if (table::CardView* joker = joker_.get()) {
        joker->setCategoricView(table::CardCategory::JOKERCARD);
        joker->displayAsOpenCard(false);
    }
    showJokerSymbol();
    // Comes after setClosedDeckX, since startGlow checks the stack's x and would otherwise go on
    // waiting.
    startWaitingGlow();
    if (done)
        done();
}

void RummyDeckCards::startWaitingGlow() {
    if (glowWaits_)
        startGlow();
}

// The steps take 0.75 + 0.25 + 0.9 + 0.5 = 2.4 seconds, plus one FLIP_DURATION while the open card
// turns. The callbacks hold refs and test them, as a card may be gone by the time its step comes.
void RummyDeckCards::turnUpOpenCardAndJoker(const Done& done) {
    // The open card jumps from the stack to the pile and turns up; the joker slides out from
    // under the stack, turns up as it jumps to its place, and the stack moves aside.
    killAnimations();
    clearOpenDeck();
    clearJokerCard();
    engine::Node* open = openDeck_.get();
    engine::Node* holder = jokerHolder_.get();
    engine::Node* closed = closedDeck_.get();
    table::CardView* openCard = openCard_.get();
    table::CardView* joker = joker_.get();
    // With a part missing there is nothing to animate, so the pile is drawn as it stands and done
    // still runs.
    if (!open || !holder || !closed || !openCard || !joker) {
        refreshOpenCardView();
        if (done)
            done();
        return;
    }
    const RummyGameData& d = data();
    place(open, d.centerDeckPosition);
    // An empty pile stays hidden, yet its steps remain in the sequence, so the joker's timing is
    // the same either way.
    open->setActive(!openCards_.empty());
    // Last among the siblings, so the card passes over the stack as it jumps out of it.
    open->setAsLastSibling();
    const std::string top = openCards_.empty() ? std::string() : openCards_.back();
    openCard->setCategoricView(table::CardCategory::OPENCARD);
    openCard->changeCard(table::CardData(top, d.isJokerCard(top), true), table::CardCategory::HANDCARD, true);
    engine::TweenManager& tw = engine().tweens();
    engine::Ref<RummyDeckCards> self(this);
    engine::Ref<table::CardView> openRef(openCard), jokerRef(joker);
    engine::Ref<engine::Node> holderRef(holder);
    engine::SequenceHandle seq = tw.sequence();
    seq.append(
        tw.jumpLocal(*open, {d.openDeckPosition.x, d.openDeckPosition.y, 0}, 80, 1, 0.75f).setSnapping(true));
    seq.appendCallback([openRef] {
        if (table::CardView* c = openRef.get())
            c->flipCard(true, 0, 2, true, shell::AudioPlayer::HAND_CARD_FLIP, nullptr, true,
                        table::CardCategory::HANDCARD);
    });
    // The flip is started by a callback, which takes no time in the sequence; this interval holds
    // the joker back until the card has turned.
    seq.appendInterval(table::CardView::FLIP_DURATION);
    seq.appendCallback([holderRef] {
        if (engine::Node* h = holderRef.get()) {
            place(h, {data().centerDeckPosition.x, data().jokerCardPosition.y});
            h->setActive(true);
        }
    });
    seq.append(tw.moveLocalX(*holder, 150, 0.25f).setSnapping(true));
    // No interval follows this flip, so the joker turns over while the jump appended next is under
    // way.
    seq.appendCallback([jokerRef] {
        if (table::CardView* c = jokerRef.get())
            c->flipCard(true, 0, 7, true, shell::AudioPlayer::HAND_CARD_FLIP, nullptr, true,
                        table::CardCategory::JOKERCARD);
    });
    seq.append(tw.jumpLocal(*holder, {d.jokerCardPosition.x, d.jokerCardPosition.y, 0}, 160, 1, 0.9f)
                   .setSnapping(true));
    // The holder goes behind the stack only after its jump, so that it is not hidden in flight.
    seq.appendCallback([holderRef] {
        if (engine::Node* h = holderRef.get())
            h->setAsFirstSibling();
    });
    seq.append(tw.moveLocalX(*closed, d.closedDeckPosition.x, 0.5f).setSnapping(true));
    // The stack has just reached its side place, so a waiting glow can start now.
    // refreshOpenCardView also brings back the discards button, hidden since clearOpenDeck. done
    // runs even if the deck is gone.
    seq.appendCallback([self, done] {
        if (RummyDeckCards* deck = self.get()) {
            play(shell::AudioPlayer::CLOSED_DECK_ANIM);
            deck->refreshOpenCardView();
            deck->showJokerSymbol();
            deck->startWaitingGlow();
        }
        if (done)
            done();
    });
    seq.setTarget(this).setGroup(kRummyTweenGroup);
    animation_ = seq;
}

// Leaves the joker alone on the table. A glow still waiting for the piles is dropped, since there
// is no pile left to pick from.
void RummyDeckCards::setDeclaringPhase(bool animate, const Done& done) {
    killAnimations();
    glowWaits_ = false;
    show(jokerHolder_.get(), true);
    closedDeckPercent_ = 0;
    openCards_.clear();
    // With the list just emptied this only clears and hides the pile.
    refreshOpenCardView();
    // The pile is gone: its list has nothing left to show.
    hideDiscardedCardsPopup();
    setClosedDeckSize(0, true);
    if (table::CardView* joker = joker_.get()) {
        joker->setCategoricView(table::CardCategory::HANDCARD);
        joker->displayAsOpenCard(false);
    }
    engine::Node* holder = jokerHolder_.get();
    // place accepts null, so a missing holder takes this branch too and done is still called.
    if (!animate || !holder) {
        place(holder, data().jokerDeclarationPosition);
        if (done)
            done();
        return;
    }
    // The joker moves to the middle; the caller's continuation (joker marks, hiding the drop)
    // runs when it gets there.
    const engine::Vec2 to = data().jokerDeclarationPosition;
    engine::TweenManager& tw = engine().tweens();
    animation_ = tw.sequence()
                     .append(tw.moveLocal(*holder, {to.x, to.y, 0}, DECLARE_MOVE).setSnapping(true))
                     .appendCallback([done] {
                         if (done)
                             done();
                     })
                     .setTarget(this)
                     .setGroup(kRummyTweenGroup);
}

void RummyDeckCards::showJokerSymbol() {
    if (table::CardView* joker = joker_.get()) {
        joker->updateJokerView();
        // The cut joker lies turned a quarter under the stack; its mark stands upright all the same.
        if (engine::Node* mark = joker->node().find("CardFront/JokerView"))
            mark->setLocalRotation(-joker->euler().z);
    }
    if (table::CardView* open = openCard_.get())
        open->updateJokerView();
}

// Thresholds rise with the index, so layers vanish from the top down. At 45 percent layers 0 to 2
// show and closedDeckHeight is 0; at 80 all four show and it is 5; at 3 one shows and it is -5.
// With showView off the stack keeps its old look and the percentage is just stored.
void RummyDeckCards::setClosedDeckSize(float percent, bool showView) {
    removeBusyLoader();
    if (showView) {
        int shown = 0;
        for (std::size_t j = 0; j < layers_.size(); ++j) {
            const bool on = percent >= DECK_PERCENT[j];
            shown += on ? 1 : 0;
            show(layers_[j].get(), on);
        }
        data().closedDeckHeight = shown >= 4 ? 5 : shown <= 1 ? -5 : 0;
    }
    closedDeckPercent_ = percent;
}

// A card that is not in the pile changes nothing in the list, but the loader still goes and the
// view is redrawn.
void RummyDeckCards::removeCardFromOpenCard(const std::string& card) {
    removeBusyLoader();
    // The topmost copy leaves: the pile may hold the same code twice.
    const auto it = std::find(openCards_.rbegin(), openCards_.rend(), card);
    // base() of a reverse iterator points one element further on, hence the step. For the pile A,
    // B, A the search stops at index 2, next(it).base() is index 2 as well, and A, B remains.
    if (it != openCards_.rend())
        openCards_.erase(std::next(it).base());
    refreshOpenCardView();
}

// The back of openCards_ is the top of the pile; drawing, removing and reshuffling rely on that
// order.
void RummyDeckCards::addOpenCard(const std::string& card, bool updateView) {
    openCards_.push_back(card);
    if (updateView)
        refreshOpenCardView();
}

// Redraws the pile from openCards_, starting from the cleared state so that nothing of the former
// top card or position carries over. An empty pile simply stays cleared and hidden.
void RummyDeckCards::refreshOpenCardView() {
    clearOpenDeck();
    if (openCards_.empty())
        return;
    show(openDeck_.get(), true);
    place(openDeck_.get(), data().openDeckPosition);
    if (table::CardView* open = openCard_.get()) {
        const std::string& top = openCards_.back();
        open->setCategoricView(table::CardCategory::OPENCARD);
        open->changeCard(table::CardData(top, data().isJokerCard(top), true), table::CardCategory::HANDCARD,
                         false);
        open->displayAsOpenCard(false);
        open->updateJokerView();
    }
    // A single card is already in full view, so the list is offered from two cards on.
    show(discardCardsButton_.get(), openCards_.size() > 1);
    if (RummyDiscardedCardsPopup* list = discardedCardsPopup_.get())
        list->refreshDiscardedCards();
}

// Creates the popup on the first tap and reuses it while it exists; if popup layer 1 is not there,
// the tap has no effect.
void RummyDeckCards::clickedDiscardedCardsButton() {
    RummyDiscardedCardsPopup* list = discardedCardsPopup_.get();
    if (!list) {
        shell::PopupLayer* layers = shell::PopupLayer::Instance();
        engine::Node* layer = layers ? layers->layer(1) : nullptr;
        if (!layer)
            return;
        list = &RummyDiscardedCardsPopup::on(*layer);
        engine::Ref<RummyDeckCards> self(this);
        // Hands out a copy of the pile as it is at the time of the call, not as it was when the
        // popup was made, and an empty list once the deck is gone.
        list->openPile = [self] {
            const RummyDeckCards* view = self.get();
            return view ? view->openCards_ : std::vector<std::string>{};
        };
        discardedCardsPopup_ = list;
    }
    list->showPopup(0);
}

void RummyDeckCards::hideDiscardedCardsPopup() {
    if (RummyDiscardedCardsPopup* list = discardedCardsPopup_.get())
        list->hidePopup();
}

void RummyDeckCards::setOpenCardsList(const std::vector<std::string>& openDeck, bool showView) {
    openCards_ = openDeck;
    if (showView)
        refreshOpenCardView();
}

// Stores the new deck first without showing it, so the stack keeps its old height until
// stopReshufflingAnim draws the result. If the animation cannot run, that method is called at
// once.
void RummyDeckCards::onReshuffle(float closedDeckSize, const std::vector<std::string>& openDeck) {
    setClosedDeckSize(closedDeckSize, false);
    setOpenCardsList(openDeck, false);
    table::CardView* dummy = dummy_.get();
    table::CardView* open = openCard_.get();
    if (!dummy || !open || !attachedNode()) {
        stopReshufflingAnim();
        return;
    }
    // A second reshuffle may arrive during the first: its slide and the timer that would end the
    // new shuffle too early both have to go.
    reshuffle_.kill();
    engine().scheduler().cancel(*this, kStopReshuffle);
    // The pile's old cards, shown by the spare card, slide under the closed deck while the new
    // top card rises and settles; then the shuffle shows for a while.
    const std::string top = openCards_.empty() ? std::string() : openCards_.back();
    dummy->setCategoricView(table::CardCategory::OPENCARD);
    dummy->changeCard(table::CardData(top, data().isJokerCard(top), true), table::CardCategory::HANDCARD,
                      false);
    dummy->displayAsOpenCard(false);
    dummy->setPosition(0, 0);
    dummy->node().setActive(true);
    engine::TweenManager& tw = engine().tweens();
    engine::Ref<table::CardView> dummyRef(dummy);
    engine::Ref<RummyDeckCards> self(this);
    engine::SequenceHandle seq = tw.sequence();
    // Times of the sequence: the top card rises to 50 in the first second, the spare card flips at
    // 0.5, then both move during the second one. The shuffle text appears at 2 seconds and stays
    // for 3, so the whole takes 5.
    seq.append(tw.moveLocalY(open->node(), 50, 1).setSnapping(true));
    seq.insertCallback(0.5f, [dummyRef] {
        if (table::CardView* c = dummyRef.get())
            c->flipCard(false, 0.5f, 0, false, "", nullptr, true, table::CardCategory::HANDCARD);
    });
    seq.append(tw.moveLocalX(dummy->node(), -410, 1));
    seq.join(tw.moveLocalY(open->node(), 0, 1).setSnapping(true));
    seq.appendCallback([self, dummyRef] {
        RummyDeckCards* deck = self.get();
        if (!deck)
            return;
        if (table::CardView* c = dummyRef.get())
            c->node().setActive(false);
        show(deck->shuffling_.get(), true);
        play(shell::AudioPlayer::CARD_SHUFFLE);
        deck->engine().scheduler().invoke(*deck, kStopReshuffle, RESHUFFLE_SHOW, [self] {
            if (RummyDeckCards* d = self.get())
                d->stopReshufflingAnim();
        });
    });
    seq.setTarget(this).setGroup(kRummyTweenGroup);
    reshuffle_ = seq;
}

// Serves as the normal end, called by the timer, and as a way to break off at any point. The
// sequence is killed before the cards are put back, or it would move them again; then the stored
// size and pile are drawn.
void RummyDeckCards::stopReshufflingAnim() {
    reshuffle_.kill();
    if (attachedNode())
        engine().scheduler().cancel(*this, kStopReshuffle);
    if (table::CardView* dummy = dummy_.get()) {
        dummy->node().setActive(false);
        dummy->setPosition(0, 0);
    }
    if (table::CardView* open = openCard_.get())
        open->setPosition(0, 0);
    show(shuffling_.get(), false);
    setClosedDeckSize(closedDeckPercent_, true);
    refreshOpenCardView();
}

// The sequence is over once the text appears, so the text's visibility covers the second phase.
bool RummyDeckCards::isReshuffling() const {
    return reshuffle_.isActive() || (shuffling_.get() && shuffling_.get()->activeSelf());
}

// Empties the stored state as well as the view. With jokerCardValue cleared, a following
// createOpenCardAndJoker leaves the table empty.
void RummyDeckCards::clearDeck() {
    glowWaits_ = false;
    closedDeckPercent_ = 0;
    openCards_.clear();
    data().jokerCardValue.clear();
    clearOpenDeck();
    clearClosedDeck();
    clearJokerCard();
}

// Touches the view alone and keeps openCards_, which is why refreshOpenCardView can call it and
// then draw from the list.
void RummyDeckCards::clearOpenDeck() {
    if (table::CardView* open = openCard_.get())
        open->displayAsClosedCard(false);
    place(openDeck_.get(), kOpenDeckRest);
    show(openDeck_.get(), false);
    show(discardCardsButton_.get(), false);
}

// Back in the middle the stack no longer counts as in place, so a glow that starts now waits for
// the next layout.
void RummyDeckCards::clearClosedDeck() {
    setClosedDeckSize(0, true);
    setClosedDeckX(data().centerDeckPosition.x);
}

// Hides the joker but keeps jokerCardValue, which the turn-up relies on when it clears the card
// before showing it again.
void RummyDeckCards::clearJokerCard() {
    if (table::CardView* joker = joker_.get()) {
        joker->displayAsClosedCard(false);
        joker->setCategoricView(table::CardCategory::HANDCARD);
    }
    show(jokerHolder_.get(), false);
    place(jokerHolder_.get(), {0, 40});
}

void RummyDeckCards::setClosedDeckX(float x) {
    if (engine::Node* closed = closedDeck_.get()) {
        const engine::Vec3 p = closed->localPosition();
        closed->setLocalPosition({x, p.y, p.z});
    }
}

// The loader appears one second after the pick, so a quick answer never shows it:
// setClosedDeckSize and removeCardFromOpenCard call removeBusyLoader, which cancels the pending
// call. Removing the earlier loader first keeps it to one deck at a time.
void RummyDeckCards::addPickLoader(bool isOpenCard) {
    removeBusyLoader();
    engine::Ref<engine::Node> loader = isOpenCard ? openLoader_ : closedLoader_;
    engine().scheduler().invoke(*this, kShowLoader, LOADER_DELAY, [loader] { show(loader.get(), true); });
}

void RummyDeckCards::removeBusyLoader() {
    if (attachedNode())
        engine().scheduler().cancel(*this, kShowLoader);
    show(openLoader_.get(), false);
    show(closedLoader_.get(), false);
}

}  // namespace rummy
