#include "games/teenpatti/views/TeenpattiHandCards.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "shell/controller/ControllerServices.h"
#include "table/model/CardData.h"
#include "table/model/HandGroups.h"

namespace teenpatti {

namespace {

constexpr int32_t kMyChair = 2;
constexpr engine::Color kCardEdge{0.93f, 0.90f, 0.86f, 1};

// The server may name the ace 14; the shared card reads only 1 to 13.
std::string drawnCode(const std::string& code) {
    return code.size() == 3 && code.compare(0, 2, "14") == 0 ? "1" + code.substr(2) : code;
}

}  // namespace

TeenpattiHandCards& TeenpattiHandCards::create(engine::Node& parent, int32_t chair) {
    engine::Node& n = parent.addChild("HandCards");
    auto& hand = n.addComponent<TeenpattiHandCards>();
    hand.chair_ = chair;
    const bool mine = chair == kMyChair;
    // Other players' cards lie below their name and balance.
    n.setLocalPosition(mine ? engine::Vec3{200, -40, 0} : engine::Vec3{35, -165, 0});
    n.setLocalScale(mine ? 1.0f : kOthersScale);
    hand.resetCards();
    // A light edge round the pattern, so overlapping backs read as three cards.
    for (table::CardView* card : hand.cards())
        if (engine::Node* back = card->cardBack()) {
            if (auto* image = back->getComponent<engine::Image>())
                image->setColor(kCardEdge);
            engine::Node& pattern = back->addChild("Pattern");
            pattern.setSize({kCardSize.x - 10, kCardSize.y - 10});
            pattern.addComponent<engine::Image>().setColor(kCardBack);
        }
    return hand;
}

void TeenpattiHandCards::resetCards() {
    setHand(table::HandGroups({table::HandGroups::Group(kCards, "")}), false);
    open_ = false;
}

void TeenpattiHandCards::setOpenCardsData(const std::vector<std::string>& cards,
                                          const std::vector<std::string>& jokers) {
    std::vector<std::string> codes;
    for (std::size_t i = 0; i < std::min(cards.size(), kCards); ++i)
        codes.push_back(drawnCode(cards[i]));
    codes.resize(kCards);
    setHand(table::HandGroups({codes}), open_);
    for (std::size_t i = 0; i < kCards; ++i) {
        const bool joker = std::any_of(jokers.begin(), jokers.end(),
                                       [&](const std::string& j) { return drawnCode(j) == codes[i]; });
        table::CardData data(codes[i], joker, open_);
        if (!data.hasFace() && !codes[i].empty())
            shell::ControllerServices::instance().log("HandCards : a card code without a face : \"" +
                                                      codes[i] + "\"");
        table::CardView* card = this->cards()[i];
        card->changeCard(std::move(data), category, !open_);
    }
}

void TeenpattiHandCards::setOpen(bool open, bool animate) {
    const bool flip = animate && open != open_;
    open_ = open;
    for (std::size_t i = 0; i < shownCount(); ++i) {
        table::CardView* card = cards()[i];
        if (flip) {
            card->flipCard(open, 0, static_cast<int>(i), false, "", nullptr, true, category);
            continue;
        }
        engine().tweens().killTarget(card);
        if (open)
            card->displayAsOpenCard(true);
        else
            card->displayAsClosedCard(true);
        card->setCategoricView(category);
    }
}

void TeenpattiHandCards::setGrey(bool grey) {
    for (table::CardView* card : cards())
        card->ActDeactGreyoutImag(grey);
}

void TeenpattiHandCards::killAnimations() {
    setOpen(open_, false);
}

void TeenpattiHandCards::layout() {
    // The last card sits on the hand's spot; the others fan out to its left.
    const float divisor = chair_ == kMyChair ? 1.55f : 1.7f;
    for (std::size_t i = 0; i < shownCount(); ++i) {
        const float x = -static_cast<float>(kCards - 1 - i) * kCardSize.x / divisor;
        cards()[i]->setPosition(x, 0);
        cards()[i]->setZIndex(static_cast<int>(i));
    }
}

}  // namespace teenpatti
