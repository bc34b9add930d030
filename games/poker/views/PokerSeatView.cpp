#include "games/poker/views/PokerSeatView.h"

#include <algorithm>
#include <array>

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Scheduler.h"
#include "engine/Text.h"
#include "games/poker/model/PokerCardCode.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/widgets/LabelTick.h"
#include "table/widgets/CardView.h"
#include "table/widgets/TurnTimer.h"

namespace poker {

namespace {
constexpr std::array<const char*, 6> kStateTexts{"JOINED", "LEFT", "OPENCARDS", "DEALME", "FOLDED", "BLIND"};
constexpr std::array<engine::Vec2, 5> kChairs{
    {{-470, -110}, {-300, 170}, {0, -180}, {300, 170}, {470, -110}}};
constexpr engine::Color kEmptyChair{0.03f, 0.20f, 0.11f, 1};
constexpr engine::Color kTakenChair{0.85f, 0.85f, 0.80f, 1};
// Watching, or out of the hand after a fold.
constexpr engine::Color kDimmedChair{0.45f, 0.45f, 0.42f, 1};
constexpr engine::Color kCardBack{0.62f, 0.10f, 0.14f, 1};
constexpr engine::Color kWinnerGold{1.0f, 0.82f, 0.15f, 1};
constexpr const char* kHandHighlight = "HandHighlight";

// The player's cards lie to the right of the picture, the others' towards the middle.
engine::Vec2 holeCardPosition(int32_t chair, int32_t index) {
    const bool mine = chair == PokerSeatView::kMyChair;
    const float side = chair == 3 || chair == 4 ? -1.0f : 1.0f;
    const float first = mine ? 105.0f : 95.0f;
    constexpr float step = 50.0f;
    return {side * (first + step * static_cast<float>(side > 0 ? index : 1 - index)), mine ? -10.0f : 10.0f};
}
}  // namespace

PokerSeatView& PokerSeatView::create(engine::Node& parent, int32_t chair) {
    PokerSeatView& view =
        SeatView::create<PokerSeatView>(parent, "PokerPlayerView" + std::to_string(chair), chair);
    view.buildPoker();
    return view;
}

engine::Vec2 PokerSeatView::chairPosition(int32_t chair) {
    return chair >= 0 && chair < static_cast<int32_t>(kChairs.size())
               ? kChairs[static_cast<std::size_t>(chair)]
               : engine::Vec2{0, 0};
}

std::string PokerSeatView::shortName(const std::string& name) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // A UTF-8 continuation byte belongs to the character before it.
        if ((static_cast<unsigned char>(name[i]) & 0xC0) == 0x80)
            continue;
        if (chars++ == kNameLength)
            return name.substr(0, i);
    }
    return name;
}

void PokerSeatView::buildPoker() {
    const int32_t c = SeatView::chair();
    const engine::Vec2 at = chairPosition(c);
    node().setLocalPosition({at.x, at.y, 0});
    stateText_ = &shell::WidgetBuilder::text(node(), "State", {0, 75}, {140, 22}, 16);
    dealerText_ = &shell::WidgetBuilder::text(node(), "Dealer", {80, 60}, {30, 22}, 18, "D");
    dealerText_->node().setActive(false);
    engine::Node& hand = node().addChild("HoleCards");
    const engine::Vec2 size = c == kMyChair ? engine::Vec2{60, 80} : engine::Vec2{46, 62};
    for (int32_t i = 0; i < 2; ++i) {
        table::CardView& card = table::CardView::create(hand, "Card" + std::to_string(i), size);
        card.sourceFolder = "PokerCards";
        card.setPosition(holeCardPosition(c, i));
        if (engine::Image* back = card.cardBack()->getComponent<engine::Image>())
            back->setColor(kCardBack);
        card.node().setActive(false);
        hole_[static_cast<std::size_t>(i)] = &card;
    }
    engine::Text& winner = shell::WidgetBuilder::text(node(), "Winner", {0, 118}, {140, 28}, 22, "WINNER");
    winner.setColor(kWinnerGold);
    winner_ = &winner.node();
    winner_->setActive(false);
    setState(PlayerStates::LEFT);
}

table::CardView* PokerSeatView::holeCard(int32_t index) const {
    return index == 0 || index == 1 ? hole_[static_cast<std::size_t>(index)] : nullptr;
}

engine::Node* PokerSeatView::balanceNode() const {
    shell::LabelTick* chips = balance();
    return chips ? &chips->node() : nullptr;
}

bool PokerSeatView::winnerShown() const {
    return winner_ && winner_->activeSelf();
}

void PokerSeatView::drawHand() {
    // Face up: the player's own cards, and any cards at the showdown. Face down: in the hand
    // with unknown cards, and another player's fold. The player's own cards stay face up after
    // a fold, only dimmed.
    const bool inHand =
        state_ == PlayerStates::OPENCARDS || state_ == PlayerStates::BLIND || state_ == PlayerStates::FOLD;
    const bool open = state_ == PlayerStates::OPENCARDS ||
                      (state_ == PlayerStates::FOLD && SeatView::chair() == kMyChair && !handCodes_.empty());
    for (int32_t i = 0; i < 2; ++i) {
        table::CardView* card = hole_[static_cast<std::size_t>(i)];
        const std::string code =
            static_cast<std::size_t>(i) < handCodes_.size() ? handCodes_[static_cast<std::size_t>(i)] : "";
        card->changeCard(table::CardData(code, false, open), table::CardCategory::OPENCARD, !open);
        // The sides now, not at the card's first frame.
        open ? card->displayAsOpenCard(true) : card->displayAsClosedCard(true);
        card->setPosition(holeCardPosition(SeatView::chair(), i));
        card->ActDeactGreyoutImag(state_ == PlayerStates::FOLD);
        card->node().setActive(inHand);
    }
}

void PokerSeatView::setState(PlayerStates state) {
    const bool known =
        static_cast<int32_t>(state) >= 0 && static_cast<std::size_t>(state) < kStateTexts.size();
    state_ = state;
    animatePlayerState = true;
    if (!known)
        return;
    if (stateText_)
        stateText_->setText(kStateTexts[static_cast<std::size_t>(state)]);
    if (engine::Image* pic = picture())
        pic->setColor(state == PlayerStates::LEFT
                          ? kEmptyChair
                          : (state == PlayerStates::JOINED || state == PlayerStates::FOLD ? kDimmedChair
                                                                                          : kTakenChair));
    if (state == PlayerStates::LEFT) {
        setPlayerName("");
        setTurn(false, 0);
    }
    if (state == PlayerStates::LEFT || state == PlayerStates::JOINED || state == PlayerStates::DEALME)
        handCodes_.clear();
    if (state == PlayerStates::DEALME)
        clearDealer();
    drawHand();
}

void PokerSeatView::setChip(int64_t chips) {
    chips_ = chips;
    if (shell::LabelTick* label = balance())
        label->setInitialValue(chips, true);
}

void PokerSeatView::setPlayerName(const std::string& name) {
    if (engine::Text* text = nameText())
        text->setText(shortName(name));
}

void PokerSeatView::setPlayerImage(const std::optional<engine::Sprite>& pictureSprite) {
    if (pictureSprite)
        setPicture(*pictureSprite);
}

void PokerSeatView::setDealer(bool /*animate*/) {
    if (dealerText_)
        dealerText_->node().setActive(true);
}

void PokerSeatView::clearDealer() {
    if (dealerText_)
        dealerText_->node().setActive(false);
}

void PokerSeatView::showMyCards(const std::vector<std::string>& cards, bool /*animate*/) {
    handCodes_.clear();
    for (const std::string& c : cards)
        if (handCodes_.size() < hole_.size())
            handCodes_.push_back(PokerCardCode::toCardCode(c));
    setState(PlayerStates::OPENCARDS);
}

void PokerSeatView::setOpenCardsDataVrell(const std::vector<std::string>& cards, bool animate) {
    showMyCards(cards, animate);
}

void PokerSeatView::HighLightFinalCards(const std::vector<std::string>& cards, bool /*isReconnected*/) {
    clearDealer();
    if (cards.empty())
        return;
    undoHandHighlight();
    for (int32_t i = 0; i < 2; ++i) {
        table::CardView* card = hole_[static_cast<std::size_t>(i)];
        const std::string code = card->getCardData();
        const bool wins =
            !code.empty() && std::any_of(cards.begin(), cards.end(), [&code](const std::string& c) {
                return PokerCardCode::toCardCode(c) == code;
            });
        const engine::Vec2 at = holeCardPosition(SeatView::chair(), i);
        card->setPosition(at.x, wins ? at.y + kHandLift : at.y);
        card->ActDeactGreyoutImag(!wins);
    }
    engine::Ref<PokerSeatView> self(this);
    engine().scheduler().invoke(*this, kHandHighlight, kHandHighlightSeconds, [self] {
        if (PokerSeatView* t = self.get())
            t->undoHandHighlight();
    });
}

void PokerSeatView::undoHandHighlight() {
    engine().scheduler().cancel(*this, kHandHighlight);
    for (int32_t i = 0; i < 2; ++i) {
        table::CardView* card = hole_[static_cast<std::size_t>(i)];
        card->setPosition(holeCardPosition(SeatView::chair(), i));
        card->ActDeactGreyoutImag(state_ == PlayerStates::FOLD);
    }
}

void PokerSeatView::landChips(std::function<void()> arrived) {
    engine().scheduler().invoke(*this, "ChipsLand" + std::to_string(++flights_), kChipsLandSeconds,
                                std::move(arrived));
}

void PokerSeatView::ShowWinning_Stars_Vrell(int64_t /*potAmount*/, std::function<void()> arrived) {
    if (winner_)
        winner_->setActive(true);
    landChips(std::move(arrived));
}

void PokerSeatView::ShowPotAnim_vrell(int64_t /*potAmount*/, std::function<void()> arrived) {
    landChips(std::move(arrived));
}

void PokerSeatView::endAnimations() {
    // Only the chip flights and the hand's highlight: the chat bubble's own timer keeps running.
    for (uint64_t i = 1; i <= flights_; ++i)
        engine().scheduler().cancel(*this, "ChipsLand" + std::to_string(i));
    undoHandHighlight();
}

void PokerSeatView::setTurn(bool isTurn, float seconds) {
    isTurn_ = isTurn && seconds > 0;
    turnSeconds_ = isTurn_ ? seconds : 0;
    stopTurn();
    if (isTurn_)
        startTurn(seconds, seconds, SeatView::chair() == kMyChair);
}

void PokerSeatView::shiftTurnTimer(int64_t pauseMs) {
    if (!isTurn_ || !turnTimer())
        return;
    // Whole seconds away, as the ring counts them; a turn that ran out while away ends.
    const float done = turnTimer()->getTimeDone() + static_cast<float>(std::max<int64_t>(pauseMs, 0) / 1000);
    const float left = turnSeconds_ - done;
    if (left <= 0) {
        setTurn(false, 0);
        return;
    }
    stopTurn();
    startTurn(left, turnSeconds_, SeatView::chair() == kMyChair);
}

void PokerSeatView::ResetPlayerForNewGame() {
    clearDealer();
    if (winner_)
        winner_->setActive(false);
    if (state_ != PlayerStates::FOLD)
        undoHandHighlight();
    if (state_ != PlayerStates::LEFT)
        setState(PlayerStates::JOINED);
}

}  // namespace poker
