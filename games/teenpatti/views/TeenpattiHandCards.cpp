/*
 * Draws the three cards of one seat and keeps for each a slot with the code on show and the code a
 * joker will turn into. setOpenCardsData fills the slots, draw puts a slot on its card view, and
 * setOpen picks the side and starts the joker reveals. Reveals and highlights both finish through
 * convert, which swaps a joker's two codes once until resetCards clears the slots. Flips, reveals
 * and highlights run under separate tween targets (the card, its slot, its front node), so one
 * kind can be stopped without the others.
 */
#include "games/teenpatti/views/TeenpattiHandCards.h"

#include <algorithm>

#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "games/teenpatti/messages/TeenpattiMessage/TableInfo.h"
#include "games/teenpatti/model/JokerCards.h"
#include "games/teenpatti/views/PlayerView.h"
#include "games/teenpatti/views/Variation.h"
#include "shell/controller/ControllerServices.h"
#include "shell/media/AudioPlayer.h"
#include "shell/state/GameData.h"
#include "table/model/CardData.h"
#include "table/model/HandGroups.h"
#include "table/widgets/ShapeArt.h"

namespace teenpatti {

namespace {

constexpr int32_t kMyChair = 2;
constexpr engine::Color kCardEdge{0.93f, 0.90f, 0.86f, 1};
// With three cards the last to start begins at 0.24 s and ends at 0.74 s, inside the 0.8 s that
// highlight reports. A change to the step or the half has to be checked against kHighlight.
constexpr float kHighlightStep = 0.12f, kHighlightHalf = 0.25f, kHighlightScale = 1.25f;
constexpr float kPackSeconds = 0.5f;
constexpr engine::Color kSplashColour{1, 0.92f, 0.55f, 0.95f};

// The server may name the ace 14; the shared card reads only 1 to 13.
std::string drawnCode(const std::string& code) {
    // A 14 and its suit character become 1 and that character. A 10 has the same length but fails
    // the comparison, so it passes unchanged, as an empty code does.
    return code.size() == 3 && code.compare(0, 2, "14") == 0 ? "1" + code.substr(2) : code;
}

}  // namespace

TeenpattiHandCards& TeenpattiHandCards::create(engine::Node& parent, int32_t chair) {
    engine::Node& n = parent.addChild("HandCards");
    auto& hand = n.addComponent<TeenpattiHandCards>();
    // layout and draw both choose by chair, so it is set before resetCards puts out the first
    // backs.
    hand.chair_ = chair;
    const bool mine = chair == kMyChair;
    // Other players' cards lie below their name and balance; the user's beside the picture.
    n.setLocalPosition(mine ? engine::Vec3{200, -40, 0} : engine::Vec3{35, -145, 0});
    n.setLocalScale(mine ? kMyScale : kOthersScale);
    hand.resetCards();
    // The tables' common back: its own light edge lets overlapping backs read as three cards.
    // Without the picture, a plain pattern inside a light edge does the same.
    for (table::CardView* card : hand.cards()) {
        // A joker's reveal dims the face while it shrinks, and a splash marks its turning.
        card->cardFront()->addComponent<engine::CanvasGroup>();
        // The splash hangs on the card's node, not on its front, so the shrinking and dimming of
        // the face leave it alone.
        engine::Node& splash = card->node().addChild(kSplashName);
        splash.setSize({kCardSize.x * 1.4f, kCardSize.x * 1.4f});
        auto& burst = splash.addComponent<engine::Image>();
        burst.setSprite(table::ShapeArt::sparkle());
        burst.setColor(kSplashColour);
        burst.setRaycastTarget(false);
        splash.setActive(false);
    }
    for (table::CardView* card : hand.cards())
        if (engine::Node* back = card->cardBack()) {
            // A back with its own sprite stays as it is. Otherwise the back becomes the light
            // edge, and a pattern of 80 by 110 goes on the card of 90 by 120.
            auto* image = back->getComponent<engine::Image>();
            if (image && image->sprite())
                continue;
            if (image)
                image->setColor(kCardEdge);
            engine::Node& pattern = back->addChild("Pattern");
            pattern.setSize({kCardSize.x - 10, kCardSize.y - 10});
            pattern.addComponent<engine::Image>().setColor(kCardBack);
        }
    return hand;
}

void TeenpattiHandCards::resetCards() {
    // Reveals end before the slots are cleared: endReveal looks at the slot's revealing flag, so
    // clearing first would leave the sequence running on a card of the new round.
    for (std::size_t i = 0; i < cards().size(); ++i)
        endReveal(i);
    setHand(table::HandGroups({table::HandGroups::Group(kCards, "")}), false);
    open_ = false;
    openedThisRound_ = false;
    slots_ = {};
}

// Works out for each card which code to draw and which to hold back. Say a card is A and the joker
// list makes it stand for B: before the reveal drawn is B and jokerData is A, after it drawn is A
// and jokerData is B. A converted slot keeps the second arrangement when the data comes again, so
// a revealed joker doesn't turn back.
void TeenpattiHandCards::setOpenCardsData(const std::vector<std::string>& cards,
                                          const std::optional<std::vector<std::string>>& jokerCards,
                                          const std::vector<std::string>& jokersInHand) {
    std::vector<std::string> codes;
    for (std::size_t i = 0; i < std::min(cards.size(), kCards); ++i)
        codes.push_back(drawnCode(cards[i]));
    // Codes past the third were left out above and missing ones become empty strings here, so the
    // loop below can index all three slots.
    codes.resize(kCards);
    std::optional<std::array<std::string, kCards>> paired;
    if (jokerCards && !jokerCards->empty()) {
        std::vector<std::string> jokers;
        for (const std::string& j : *jokerCards)
            jokers.push_back(drawnCode(j));
        paired = JokerCards::pairWithHand(codes, std::move(jokers));
    }
    setHand(table::HandGroups({codes}), open_);
    for (std::size_t i = 0; i < kCards; ++i) {
        const std::string& own = codes[i];
        const std::string stands = paired ? (*paired)[i] : std::string();
        const bool substitute = !stands.empty() && stands != own;
        Slot& slot = slots_[i];
        slot.joker = substitute || std::any_of(jokersInHand.begin(), jokersInHand.end(),
                                               [&](const std::string& j) { return drawnCode(j) == own; });
        // An unrevealed card that takes this branch gets a jokerData that is empty or equal to its
        // own code, which hasJoker reads as nothing to reveal.
        if (!substitute || slot.converted) {
            // A revealed card keeps what it turned from.
            if (!slot.converted)
                slot.jokerData = stands;
            slot.drawn = own;
        } else {
            slot.drawn = stands;
            slot.jokerData = own;
        }
        if (!table::CardData(slot.drawn, false, true).hasFace() && !slot.drawn.empty())
            shell::ControllerServices::instance().log("HandCards : a card code without a face : \"" +
                                                      slot.drawn + "\"");
        draw(i);
    }
}

void TeenpattiHandCards::draw(std::size_t i) {
    if (i >= cards().size())
        return;
    const Slot& slot = slots_[i];
    table::CardView& card = *cards()[i];
    // Jokers are marked only where variations are played.
    card.changeCard(table::CardData(slot.drawn, slot.joker && variationMarks(), open_), category, !open_);
    // The mark is placed after changeCard, because its offset depends on the number of the card
    // now drawn. On other seats the two scales multiply: 0.72 × 0.72 is about 0.52 of the natural
    // size.
    if (engine::Node* mark = card.node().find("CardFront/JokerView")) {
        const bool mine = chair_ == kMyChair;
        const engine::Vec2 at = table::CardView::kJokerMarkAt;
        const auto offset = static_cast<float>(JokerCards::markOffset(card.cardData()->cardNumber(), mine));
        const auto drop = static_cast<float>(mine ? 0 : JokerCards::kOthersMarkDrop);
        mark->setLocalPosition({at.x + offset, at.y - drop, 0});
        // The hand's scale already shrinks the mark once; on other players' cards it shrinks
        // again, so it stays clear of their smaller number glyph.
        mark->setLocalScale(mine ? 1.0f : kOthersScale);
    }
}

bool TeenpattiHandCards::variationMarks() {
    // False until the table's info has arrived; a joker drawn before that carries no mark until it
    // is drawn again.
    const auto info = shell::GameData::instance().getSocketMessage<TeenpattiMessage::TableInfo>();
    return info && info->isVariant && Variation::enabled();
}

bool TeenpattiHandCards::hasJoker(std::size_t i) const {
    // Holds before and after the reveal, as convert swaps the two codes and keeps both. Callers
    // looking for a joker still to be revealed test converted as well.
    return !slots_[i].jokerData.empty() && slots_[i].jokerData != slots_[i].drawn;
}

void TeenpattiHandCards::setOpen(bool open, bool animate, bool revealJokers) {
    const bool flip = animate && open != open_;
    // Set before the loop: endReveal can reach draw through convert, and draw reads the side from
    // here.
    open_ = open;
    // The next animated opening looks for jokers again, but passes over converted cards, so a
    // joker doesn't rock twice in a round.
    if (!open)
        openedThisRound_ = false;
    for (std::size_t i = 0; i < shownCount(); ++i) {
        table::CardView* card = cards()[i];
        if (flip) {
            // A flip ends a running reveal first, so a card never runs both.
            endReveal(i);
            flipCard(i, open);
            continue;
        }
        engine().tweens().killTarget(card);
        showSide(*card, open);
        card->setCategoricView(category);
    }
    if (flip && open && chair_ == kMyChair && !openedThisRound_) {
        openedThisRound_ = true;
        for (std::size_t i = shownCount(); i-- > 0;)
            if (hasJoker(i) && !slots_[i].converted)
                reveal(i, revealJokers);
    }
}

void TeenpattiHandCards::showSide(table::CardView& card, bool open) {
    if (open)
        card.displayAsOpenCard(true);
    else
        card.displayAsClosedCard(true);
}

void TeenpattiHandCards::flipCard(std::size_t i, bool open) {
    // Upright and at its size, the card narrows to nothing, turns its face, and widens back:
    // no tilt, no lift, a third of a second in all.
    table::CardView* card = cards()[i];
    auto& tweens = engine().tweens();
    tweens.killTarget(card);
    card->setCategoricView(category);
    engine::Node& body = card->node();
    const engine::Vec3 whole = body.localScale();
    // The side changes while the card has no width: x goes to 0 in 0.15 s, the face turns, and x
    // comes back in another 0.15 s.
    auto seq = tweens.sequence();
    seq.append(tweens.scale(body, {0, whole.y, whole.z}, kFlipHalf).setEase(engine::Ease::Linear))
        .appendCallback([ref = engine::Ref<table::CardView>(card), open] {
            if (table::CardView* c = ref.get())
                showSide(*c, open);
        })
        .append(tweens.scale(body, whole, kFlipHalf).setEase(engine::Ease::Linear));
    seq.setTarget(card).setGroup(PlayerView::kTweenGroup);
}

// The animated steps add up like this: 1.0 s of waiting, ten turns of 0.2 s (nine rocks and one
// back to upright), 0.5 s of shrinking, the conversion at 3.5 s, 0.15 s of growing, and a settle
// that ends at 3.9 s.
void TeenpattiHandCards::reveal(std::size_t i, bool animate) {
    if (!animate) {
        convert(i);
        return;
    }
    // The face moves, not the card: the card's own transform belongs to its flips.
    engine::Node& card = *cards()[i]->cardFront();
    auto& tweens = engine().tweens();
    // endReveal reads this flag to know there is a sequence to stop, and highlight reads it to
    // leave the conversion to that sequence.
    slots_[i].revealing = true;
    auto seq = tweens.sequence();
    seq.appendInterval(kRevealDelay).appendCallback([] {
        if (shell::AudioPlayer* player = shell::AudioPlayer::instance())
            player->playSound(shell::AudioPlayer::REVEALING_JOKER, 0);
    });
    for (int k = 0; k < 9; ++k)
        seq.append(tweens.rotateLocal(card, k % 2 == 0 ? 10.0f : -10.0f, kRevealRock));
    seq.append(tweens.rotateLocal(card, 0, kRevealRock)).append(tweens.scale(card, 0.5f, kRevealShrink));
    auto* face = card.getComponent<engine::CanvasGroup>();
    if (face)
        seq.join(tweens.fade(*face, kRevealDim, kRevealShrink));
    seq.appendCallback([self = engine::Ref<TeenpattiHandCards>(this), i] {
           if (TeenpattiHandCards* hand = self.get())
               hand->convert(i);
       })
        .append(tweens.scale(card, 1.5f, kRevealGrow));
    if (face)
        seq.join(tweens.fade(*face, 1, kRevealGrow));
    seq.append(tweens.scale(card, 1.0f, kRevealSettle));
    // The splash bursts as the card settles, and is gone again in a twentieth of a second.
    if (engine::Node* splash = cards()[i]->node().find(kSplashName)) {
        // 1.0 + 10 × 0.2 + 0.5 + 0.15 puts the splash at 3.65 s, where the settle begins. The sum
        // repeats the steps above by hand, so a step added or retimed there has to be carried over
        // here.
        const float at = kRevealDelay + 10 * kRevealRock + kRevealShrink + kRevealGrow;
        engine::Ref<engine::Node> ref(splash);
        seq.insertCallback(at, [ref] {
            if (engine::Node* n = ref.get()) {
                n->setLocalScale(kSplashFrom);
                n->setActive(true);
            }
        });
        seq.insert(at, tweens.scale(*splash, 1.0f, kSplashGrow));
        seq.insertCallback(at + kSplashGrow, [ref] {
            if (engine::Node* n = ref.get())
                n->setActive(false);
        });
    }
    seq.setTarget(&slots_[i]).setGroup(PlayerView::kTweenGroup);
}

// reveal, endReveal and highlight can all arrive here for the same card. The converted flag lets
// the first one through; a second swap would bring back the card the joker stood for.
void TeenpattiHandCards::convert(std::size_t i) {
    Slot& slot = slots_[i];
    slot.revealing = false;
    if (slot.converted)
        return;
    slot.converted = true;
    // The card turns into the player's own card; what it stood for is kept.
    if (hasJoker(i))
        std::swap(slot.drawn, slot.jokerData);
    draw(i);
}

// Takes a cut-short reveal to its finished look. Killing the sequence drops its remaining steps,
// so rotation, scale, alpha and splash are put right by hand, and the conversion still owed is
// made here.
void TeenpattiHandCards::endReveal(std::size_t i) {
    if (i >= kCards || !slots_[i].revealing)
        return;
    engine().tweens().killTarget(&slots_[i]);
    engine::Node& card = *cards()[i]->cardFront();
    card.setLocalRotation(0);
    card.setLocalScale(1);
    if (auto* face = card.getComponent<engine::CanvasGroup>())
        face->setAlpha(1);
    if (engine::Node* splash = cards()[i]->node().find(kSplashName))
        splash->setActive(false);
    convert(i);
}

// Card 2 starts at delay, card 1 0.12 s later and card 0 0.24 s later. The returned 0.8 s leaves
// delay out, so a caller waiting for the end has to add it.
float TeenpattiHandCards::highlight(float delay) {
    auto& tweens = engine().tweens();
    for (std::size_t k = 0; k < shownCount(); ++k) {
        const std::size_t i = shownCount() - 1 - k;
        engine::Node& card = *cards()[i]->cardFront();
        auto seq = tweens.sequence();
        seq.appendInterval(delay + kHighlightStep * static_cast<float>(k))
            .append(tweens.scale(card, kHighlightScale, kHighlightHalf).setEase(engine::Ease::Linear))
            .append(tweens.scale(card, 1.0f, kHighlightHalf).setEase(engine::Ease::Linear))
            .appendCallback([self = engine::Ref<TeenpattiHandCards>(this), i] {
                TeenpattiHandCards* hand = self.get();
                // A reveal under way finishes by itself.
                if (hand && hand->hasJoker(i) && !hand->slots_[i].converted && !hand->slots_[i].revealing)
                    hand->convert(i);
            });
        seq.setTarget(&card).setGroup(PlayerView::kTweenGroup);
    }
    return kHighlight;
}

// On another seat the first of three cards moves 15 to the right, the last 15 to the left, and the
// middle one stays. The user's closed cards move by 0, -10 and -20. The moves start from where the
// cards are, so a second call shifts them further until layout places them afresh.
void TeenpattiHandCards::packShift() {
    auto& tweens = engine().tweens();
    const std::size_t n = shownCount();
    for (std::size_t i = 0; i < n; ++i) {
        float dx = 0;
        if (chair_ != kMyChair)
            dx = i == 0 ? 15.0f : i + 1 == n ? -15.0f : 0.0f;
        else if (!open_)
            dx = -10.0f * static_cast<float>(i);
        if (dx == 0)
            continue;
        engine::Node& card = cards()[i]->node();
        tweens.moveLocalX(card, card.localPosition().x + dx, kPackSeconds)
            .setEase(engine::Ease::OutCubic)
            .setTarget(&card)
            .setGroup(PlayerView::kTweenGroup);
    }
}

// The fade's target is the hand itself, which is what TeenpattiPlayerView::stopEffects kills when
// the seat's state changes.
void TeenpattiHandCards::setGrey(bool grey, float fadeSeconds) {
    auto& tweens = engine().tweens();
    for (table::CardView* card : cards()) {
        card->ActDeactGreyoutImag(grey);
        engine::Node* overlay = grey ? card->node().find("GreyoutImage") : nullptr;
        auto* shade = overlay ? overlay->getComponent<engine::Image>() : nullptr;
        if (!shade)
            continue;
        // Half-black over the card halves its colours, as a grey tint does.
        shade->setColor({0, 0, 0, fadeSeconds > 0 ? 0.0f : kGreyShade});
        if (fadeSeconds > 0)
            tweens.fade(static_cast<engine::ColorTarget&>(*shade), kGreyShade, fadeSeconds)
                .setEase(engine::Ease::Linear)
                .setTarget(this)
                .setGroup(PlayerView::kTweenGroup);
    }
}

// Reveals end first, in their converted look. Then highlights are dropped and the face returns to
// full size, and the unanimated setOpen stops the flips.
void TeenpattiHandCards::killAnimations() {
    for (std::size_t i = 0; i < cards().size(); ++i) {
        endReveal(i);
        engine().tweens().killTarget(cards()[i]->cardFront());
        cards()[i]->cardFront()->setLocalScale(1);
    }
    setOpen(open_, false);
}

void TeenpattiHandCards::layout() {
    // The last card sits on the hand's spot; the others fan out to its left.
    const float divisor = chair_ == kMyChair ? 1.55f : 1.7f;
    // With a width of 90 the user's cards stand at about -116, -58 and 0 and the others' at about
    // -106, -53 and 0, before the hand's own scale. Counting from kCards keeps the third card at 0
    // even when fewer are shown.
    for (std::size_t i = 0; i < shownCount(); ++i) {
        const float x = -static_cast<float>(kCards - 1 - i) * kCardSize.x / divisor;
        cards()[i]->setPosition(x, 0);
        cards()[i]->setZIndex(static_cast<int>(i));
    }
}

}  // namespace teenpatti
