/*
 * Builds a small card once and redraws it for whatever card code it is given. Creation lays down
 * the edge, the face, the number, the suit, the joker word and the joker mark, with the two joker
 * parts hidden. Each init then decides which parts are visible, using the face that
 * ResultWindowLayout works out from the card and the joker. As cards are reused, init sets the
 * visibility of every changing part again rather than relying on what the last code left.
 */
#include "games/rummy/views/ResultWindowCard.h"

#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "games/rummy/model/ResultWindowLayout.h"
#include "shell/popups/WidgetBuilder.h"

namespace rummy {

namespace {
using shell::WidgetBuilder;
constexpr engine::Color kFace{0.98f, 0.98f, 0.96f, 1};
constexpr engine::Color kEdge{0.35f, 0.35f, 0.38f, 1};
constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kBlack{0, 0, 0, 1};
constexpr engine::Color kJokerInk{0.45f, 0.1f, 0.6f, 1};
constexpr engine::Color kMark{0.95f, 0.65f, 0.05f, 1};

const char* suitSymbol(char suit) {
    switch (suit) {
        case 'C':
            return "\u2663";
        case 'D':
            return "\u2666";
        case 'H':
            return "\u2665";
        case 'S':
            return "\u2660";
        default:
            // An unknown letter gives an empty string, never null, so the result can go straight
            // into a text.
            return "";
    }
}
}  // namespace

ResultWindowCard& ResultWindowCard::create(engine::Node& parent, std::string name) {
    engine::Node& n = parent.addChild(std::move(name));
    n.setSize({WIDTH, HEIGHT});
    // A thin edge around the face, so overlapping cards stay apart.
    n.addComponent<engine::Image>().setColor(kEdge);
    // The face is 57 by 81 on a 60 by 84 card, which leaves 1.5 units of the edge colour showing
    // on each side.
    WidgetBuilder::image(n, "Face", {0, 0}, {WIDTH - 3, HEIGHT - 3}, kFace).setRaycastTarget(false);
    ResultWindowCard& card = n.addComponent<ResultWindowCard>();
    // The next card covers the right part of this one: everything a player reads sits left.
    card.valueText_ = &WidgetBuilder::text(n, "Value", {-14, 24}, {34, 30}, 24);
    card.valueText_->setBold(true);
    card.suitText_ = &WidgetBuilder::text(n, "Suit", {-14, -6}, {34, 36}, 30);
    engine::Text& joker = WidgetBuilder::text(n, "JokerText", {-10, 10}, {40, 20}, 10, "JOKER");
    joker.setColor(kJokerInk);
    joker.setBold(true);
    card.jokerText_ = &joker.node();
    joker.node().setActive(false);
    // Placed from the card's centre: x is -30 + 12 = -18 and y is -42 + 12 = -30, the lower left
    // corner, which stays visible when the next card overlaps.
    engine::Image& cap =
        WidgetBuilder::image(n, "JokerCap", {-WIDTH / 2 + 12, -HEIGHT / 2 + 12}, {18, 18}, kMark);
    cap.setRaycastTarget(false);
    WidgetBuilder::text(cap.node(), "J", {0, 0}, {18, 18}, 13, "J").setColor(kBlack);
    card.jokerCap_ = &cap.node();
    cap.node().setActive(false);
    return card;
}

void ResultWindowCard::init(std::string_view cardValue, std::string_view jokerCard, bool isJokerCapDisplay) {
    code_ = std::string(cardValue);
    // Hidden up front, since an earlier code on this reused card may have left the mark on; only
    // the last step can show it again.
    if (engine::Node* cap = jokerCap_.get())
        cap->setActive(false);
    jokerCardStr_ = ResultWindowLayout::jokerNumber(jokerCard);
    const ResultWindowLayout::CardFace face = ResultWindowLayout::face(cardValue, jokerCard);
    engine::Text* value = valueText_.get();
    engine::Text* suit = suitText_.get();
    // A printed joker has no number or suit to show, so the word takes their place. The other
    // branch must undo exactly this, or a reused card would keep the word.
    if (face.printedJoker) {
        if (value)
            value->node().setActive(false);
        if (suit)
            suit->node().setActive(false);
        if (engine::Node* j = jokerText_.get())
            j->setActive(true);
    } else {
        const engine::Color ink = face.red ? kRed : kBlack;
        if (value) {
            value->node().setActive(true);
            value->setText(face.number);
            value->setColor(ink);
        }
        if (suit) {
            suit->node().setActive(true);
            // Another letter leaves the symbol as it was.
            if (face.suit != 0)
                suit->setText(suitSymbol(face.suit));
            suit->setColor(ink);
        }
        if (engine::Node* j = jokerText_.get())
            j->setActive(false);
    }
    // Tested outside the branches above, so the mark depends on the wild flag and the caller's
    // switch, not on which kind of face was drawn.
    if (isJokerCapDisplay && face.wild)
        if (engine::Node* cap = jokerCap_.get())
            cap->setActive(true);
}

std::optional<std::string> ResultWindowCard::codeOn(const engine::Node& node) {
    // A node without this component gives nullopt, while a card that has not been through init
    // gives an empty string. A hidden card still returns its last code.
    if (const ResultWindowCard* card = node.getComponent<ResultWindowCard>())
        return card->code_;
    return std::nullopt;
}

}  // namespace rummy
