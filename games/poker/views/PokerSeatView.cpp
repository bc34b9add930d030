#include "games/poker/views/PokerSeatView.h"

#include <array>

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Scheduler.h"
#include "engine/Text.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/widgets/LabelTick.h"

namespace poker {

namespace {
constexpr std::array<const char*, 6> kStateTexts{"JOINED", "LEFT", "OPENCARDS", "DEALME", "FOLDED", "BLIND"};
constexpr std::array<engine::Vec2, 5> kChairs{
    {{-470, -110}, {-300, 170}, {0, -230}, {300, 170}, {470, -110}}};
constexpr engine::Color kEmptyChair{0.03f, 0.20f, 0.11f, 1};
constexpr engine::Color kTakenChair{0.85f, 0.85f, 0.80f, 1};

std::string joined(const std::vector<std::string>& cards) {
    std::string text;
    for (const std::string& c : cards)
        text += (text.empty() ? "" : " ") + c;
    return text;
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

void PokerSeatView::buildPoker() {
    const engine::Vec2 at = chairPosition(SeatView::chair());
    node().setLocalPosition({at.x, at.y, 0});
    stateText_ = &shell::WidgetBuilder::text(node(), "State", {0, 75}, {140, 22}, 16);
    cardsText_ = &shell::WidgetBuilder::text(node(), "Cards", {0, -125}, {160, 22}, 18);
    dealerText_ = &shell::WidgetBuilder::text(node(), "Dealer", {80, 60}, {30, 22}, 18, "D");
    dealerText_->node().setActive(false);
    setState(PlayerStates::LEFT);
}

void PokerSeatView::setState(PlayerStates state) {
    state_ = state;
    animatePlayerState = true;
    if (stateText_)
        stateText_->setText(kStateTexts[static_cast<std::size_t>(state)]);
    if (engine::Image* pic = picture())
        pic->setColor(state == PlayerStates::LEFT ? kEmptyChair : kTakenChair);
    if (state == PlayerStates::LEFT) {
        setPlayerName("");
        if (cardsText_)
            cardsText_->setText("");
    }
}

void PokerSeatView::setChip(int64_t chips) {
    chips_ = chips;
    if (shell::LabelTick* label = balance())
        label->setInitialValue(chips, true);
}

void PokerSeatView::setPlayerName(const std::string& name) {
    if (engine::Text* text = nameText())
        text->setText(name);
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
    if (cardsText_)
        cardsText_->setText(joined(cards));
    setState(PlayerStates::OPENCARDS);
}

void PokerSeatView::setOpenCardsDataVrell(const std::vector<std::string>& cards, bool animate) {
    showMyCards(cards, animate);
}

void PokerSeatView::HighLightFinalCards(const std::vector<std::string>& /*cards*/, bool /*isReconnected*/) {}

void PokerSeatView::landChips(std::function<void()> arrived) {
    engine().scheduler().invoke(*this, "ChipsLand" + std::to_string(++flights_), kChipsLandSeconds,
                                std::move(arrived));
}

void PokerSeatView::ShowWinning_Stars_Vrell(int64_t /*potAmount*/, std::function<void()> arrived) {
    landChips(std::move(arrived));
}

void PokerSeatView::ShowPotAnim_vrell(int64_t /*potAmount*/, std::function<void()> arrived) {
    landChips(std::move(arrived));
}

void PokerSeatView::endAnimations() {
    // Only the chip flights: the chat bubble's own timer keeps running.
    for (uint64_t i = 1; i <= flights_; ++i)
        engine().scheduler().cancel(*this, "ChipsLand" + std::to_string(i));
}

void PokerSeatView::ResetPlayerForNewGame() {
    clearDealer();
    if (cardsText_)
        cardsText_->setText("");
    if (state_ != PlayerStates::LEFT)
        setState(PlayerStates::JOINED);
}

}  // namespace poker
