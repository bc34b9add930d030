/*
 * Shows a row of board cards for trying out their look and motion, with keys as the triggers. Card
 * codes collect in Dummylist, and currcount_ marks how many of them are already on the table, so a
 * throw starts where the previous one stopped. The card nodes are made once in create() and are
 * then only shown, moved and hidden. reset() rewinds the counter but leaves the list, so the next
 * throw deals the same codes again.
 */
#include "games/poker/dev/TableCardsThrow.h"

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/TweenManager.h"
#include "games/poker/model/PokerCardCode.h"
#include "games/poker/views/PokerCardFlip.h"
#include "games/poker/views/PokerTableView.h"
#include "table/widgets/CardView.h"

namespace poker {

namespace {
constexpr engine::Vec2 kCardSize{84, 112};
constexpr float kFirstX = 330;
constexpr float kStep = 62;
constexpr float kRowY = -300;
}  // namespace

TableCardsThrow& TableCardsThrow::create(engine::Node& parent) {
    engine::Node& n = parent.addChild("TableCardsThrow");
    TableCardsThrow& view = n.addComponent<TableCardsThrow>();
    for (std::size_t i = 0; i < kCards; ++i) {
        table::CardView& card = table::CardView::create(n, "Card" + std::to_string(i), kCardSize);
        card.sourceFolder = "PokerCards";
        card.node().setActive(false);
        view.cards_[i] = &card;
    }
    return view;
}

// Index 0 lies at x 330 and index 4 at 330 + 62 * 4 = 578. The index is not checked against
// kCards.
engine::Vec2 TableCardsThrow::targetPos(std::size_t index) {
    return {kFirstX + kStep * static_cast<float>(index), kRowY};
}

table::CardView* TableCardsThrow::card(std::size_t index) const {
    return index < kCards ? cards_[index] : nullptr;
}

void TableCardsThrow::throwCards(bool animate) {
    // Stops at the shorter of the list and the row: with seven codes five cards are shown, the
    // counter stays at 5 and a further call does nothing.
    for (; currcount_ < Dummylist.size() && currcount_ < kCards; ++currcount_) {
        table::CardView& c = *cards_[currcount_];
        const bool open = !animate;
        c.changeCard(table::CardData(PokerCardCode::toCardCode(Dummylist[currcount_]), false, open),
                     table::CardCategory::OPENCARD, !open);
        open ? c.displayAsOpenCard(true) : c.displayAsClosedCard(true);
        PokerCardFlip::settle(c);
        c.node().setLocalScale(kCardScale);
        c.node().setActive(true);
        const engine::Vec2 to = targetPos(currcount_);
        if (!animate) {
            c.setPosition(to);
            continue;
        }
        c.setPosition(kOrigin);
        // The flight outlasts this call and the card may be gone before it ends, so the callback
        // holds a Ref and tests it.
        engine::Ref<table::CardView> ref(&c);
        engine()
            .tweens()
            .moveLocal(c.node(), {to.x, to.y, 0}, kThrowSeconds)
            .setTarget(&c.node())
            .setGroup(PokerTableView::kTweenGroup)
            .onComplete([ref] {
                if (table::CardView* card = ref.get()) {
                    PokerCardFlip::openBoardCard(*card, 0);
                    card->node().setLocalScale(kCardScale);
                }
            });
    }
}

void TableCardsThrow::addAndThrow(const std::string& code) {
    Dummylist.push_back(code);
    throwCards(false);
}

void TableCardsThrow::raiseAll() {
    for (std::size_t i = 0; i < currcount_; ++i) {
        engine::Node& n = cards_[i]->node();
        // The target comes from the card's place, not its present height, so a second raise ends
        // at the same y, -300 + 40 = -260.
        const engine::Vec2 at = targetPos(i);
        engine()
            .tweens()
            .moveLocal(n, {at.x, at.y + kRaise, 0}, kRaiseSeconds)
            .setEase(engine::Ease::OutCubic);
        engine().tweens().scale(n, 1, kRaiseSeconds).setEase(engine::Ease::OutCubic);
    }
}

void TableCardsThrow::reset() {
    for (table::CardView* c : cards_) {
        PokerCardFlip::settle(*c);
        c->ActDeactGreyoutImag(false);
        c->node().setActive(false);
    }
    currcount_ = 0;
}

void TableCardsThrow::update(float /*dt*/) {
    const engine::Input* input = engine().input();
    if (!input)
        return;
    using engine::Key;
    if (input->keyDownThisFrame(Key::A))
        throwCards(false);
    if (input->keyDownThisFrame(Key::B))
        addAndThrow("13s");
    if (input->keyDownThisFrame(Key::C))
        addAndThrow("12h");
    if (input->keyDownThisFrame(Key::D))
        raiseAll();
}

}  // namespace poker
