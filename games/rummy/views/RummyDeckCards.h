#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/TweenHandle.h"
#include "games/rummy/flow/RummyTableViews.h"

namespace engine {
class Node;
}  // namespace engine
namespace table {
class CardView;
}  // namespace table

namespace rummy {

class RummyDiscardedCardsPopup;

// The middle of the rummy table: the closed deck as a stack whose layers show how much is left,
// the open pile's top card, and the cut joker behind the stack. A tap on either deck asks for a
// pick; the server owns the deck, so this only draws what the table passes on. Moves end at once.
class RummyDeckCards : public engine::Component, public RummyDeckView {
  public:
    static constexpr const char* kName = "Deck";
    // The closed-deck percentages at or above which layer 0, 1, 2, 3 of the stack shows.
    static constexpr std::array<float, 4> DECK_PERCENT{0.1f, 5, 30, 80};
    static constexpr float LOADER_DELAY = 1;
    static constexpr float APPEAR_DELAY = 1;
    static constexpr float LAYER_FADE = 0.05f;
    static constexpr float DECLARE_MOVE = 0.5f;
    static constexpr float GLOW_PULSE = 0.5f;
    static constexpr float ARROW_RISE = 40;
    static constexpr float RESHUFFLE_SHOW = 3;

    // The deck's node under `parent`, with its cards, buttons and loaders.
    static RummyDeckCards& create(engine::Node& parent);

    // A tap on a deck: true for the open pile.
    std::function<void(bool isOpenCard)> onPick;
    // Whether the player plays this game: only then does the declaring phase animate.
    std::function<bool()> amIPlaying;
    bool isAnimating() const { return animation_.isActive(); }

    void setupDeck(const std::string& jokerCard, const std::vector<std::string>& openDeck,
                   float closedDeckSize) override;
    void displayCenterClosedDeck(bool animate, Done done) override;
    void createOpenCardAndJoker(bool animate, float closedDeckSize, Done done) override;
    void showJokerSymbol() override;
    void setClosedDeckSize(float percent, bool showView) override;
    float closedDeckPercent() const override { return closedDeckPercent_; }
    void removeCardFromOpenCard(const std::string& card) override;
    void addOpenCard(const std::string& card, bool updateView) override;
    void refreshOpenCardView() override;
    void setOpenCardsList(const std::vector<std::string>& openDeck, bool showView) override;
    void onReshuffle(float closedDeckSize, const std::vector<std::string>& openDeck) override;
    void clearDeck() override;
    void clearOpenDeck() override;
    void hideDiscardedCardsPopup() override;
    // Opens the pile's list by suit on popup layer 1, made on first use.
    void clickedDiscardedCardsButton();
    void removePickCardGlow() override;
    // The glows behind both decks pulse and arrows bob over them, from `delay` seconds on; only
    // for a player of this game and not at a bet-rummy table.
    void showPickCardGlow(float delay);
    bool isGlowing() const;
    // The pile's old cards sliding under the closed deck, or the shuffle shown after it.
    bool isReshuffling() const;
    void stopReshufflingAnim() override;
    void addPickLoader(bool isOpenCard) override;

    const std::vector<std::string>& openCards() const { return openCards_; }
    // How many layers of the closed stack show.
    int shownLayers() const;
    bool loaderShown(bool isOpenCard) const;
    // The action buttons hid, or the deck changed: the waiting loader is not needed.
    void removeBusyLoader();

  private:
    void clearClosedDeck();
    void clearJokerCard();
    void setClosedDeckX(float x);
    void setDeclaringPhase(bool animate, const Done& done);
    void turnUpOpenCardAndJoker(const Done& done);
    void killAnimations();
    void startGlow();
    void startWaitingGlow();
    // The closed deck stands at its place beside the open pile.
    bool pilesInPlace() const;
    void removeArrowAnimation();

    std::vector<std::string> openCards_;
    float closedDeckPercent_ = 0;
    engine::Ref<engine::Node> closedDeck_, openDeck_, jokerHolder_, openLoader_, closedLoader_;
    engine::Ref<engine::Node> openGlow_, closedGlow_, openArrow_, closedArrow_, shuffling_;
    engine::Ref<table::CardView> dummy_;
    engine::TweenHandle reshuffle_;
    std::array<engine::Ref<engine::Node>, 4> layers_;
    engine::Ref<table::CardView> openCard_, joker_;
    engine::Ref<engine::Node> discardCardsButton_;
    engine::Ref<RummyDiscardedCardsPopup> discardedCardsPopup_;
    engine::TweenHandle animation_;
    bool glowWaits_ = false;
};

}  // namespace rummy
