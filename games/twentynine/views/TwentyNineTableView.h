#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "games/twentynine/flow/TwentyNineTableViews.h"
#include "table/widgets/CardView.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine
namespace shell {
class TimeTicker;
}
namespace table {
class TablePot;
}

namespace twentynine {

class TeamHighlight;
class TwentyNinePlayerView;

// The twenty-nine table built in code under the table's layer: four seats round the table (the
// player's at the bottom), the player's hand of eight below the trick area of four slots, the
// trump holder with its card and the Show Trump button on the right, the team score board and
// the pot at the top, the state box, and the bid popup and trump chooser over the middle. It
// draws what the table flow tells it and hands the player's taps back through Choices.
class TwentyNineTableView : public engine::Component,
                            public TwentyNineSeatsView,
                            public TwentyNineHandView,
                            public TwentyNineTrickView,
                            public TwentyNineBiddingView,
                            public TwentyNineTrumpView,
                            public TwentyNineBoardView,
                            public table::CardTouchListeners {
  public:
    static constexpr const char* kRoot = "TwentyNineTable";
    static constexpr int kChairs = 4;
    static constexpr int kHandPlaces = 8;
    static constexpr int kSymbols = 5;
    static constexpr float kHandSpacing = 100;
    static constexpr float kFlightSeconds = 1.2f;
    static constexpr float kFlipDelay = 0.25f;
    // The pot's corner, below the header's right-hand buttons; the share shows beside it.
    static constexpr float kPotX = 430;
    static constexpr float kPotY = 215;
    static constexpr float kServiceX = 570;
    static constexpr float kServiceRise = 70;
    // The share rises from beside the winners' amount and stops below the table's id line.
    static constexpr float kServiceY = kPotY - 50;
    // Each card of a trick lands turned a little about the screen's axis, as a card thrown in
    // from its seat does; the trick gathers upright.
    static constexpr std::array<float, kChairs> kTrickAngles = {0, 8, -5, -8};
    static constexpr float kDealFlipDelay = 1.0f;
    static constexpr float kSeventhToHolderDelay = 3.0f;
    static constexpr const char* kHandFolder = "TwentyNineHandCards";
    static constexpr const char* kSuitGlyphs[kSymbols] = {"\u2660", "\u2665", "\u2663", "\u2666", "\u2605"};

    struct Choices {
        std::function<void(int32_t bid)> bid;
        std::function<void(int32_t symbol)> trump;
        std::function<void()> showTrump;
        std::function<void(int place)> tapCard;
    };

    // The table's node under layer, built at once.
    static TwentyNineTableView& create(engine::Node& layer);

    TwentyNineTableViews views() { return {*this, *this, *this, *this, *this, *this}; }
    void setChoices(Choices choices) { choices_ = std::move(choices); }

    TwentyNinePlayerView* seat(int chair) const;
    table::CardView* handCard(int place) const;
    table::CardView* trickCard(int slot) const;
    // The hand place of a card view, or none.
    std::optional<int> placeOf(const table::CardView& card) const;

    // --- seats ---
    void setPlayer(int chair, int64_t playerId, const std::string& name, const std::string& pictureUrl,
                   bool animate) override;
    void clearPlayer(int chair, bool animate) override;
    void setBalance(int chair, int64_t balance) override;
    void showDealer(int chair, bool shown) override;
    void showChipsBlock(int chair, bool shown) override;
    void startTurnRing(int chair, int32_t secondsLeft, int32_t totalSeconds) override;
    void stopTurnRing(int chair) override;
    void hideBidMark(int chair) override;
    void showBidMark(int chair, int32_t bid) override;
    void showQuestionMark(int chair, bool shown) override;
    void showTrumpFiguring(int chair, bool shown) override;
    void showPointView(int chair, bool shown) override;
    void setPoints(int chair, const std::string& points) override;
    void showWinner(int chair) override;
    std::string nameOf(int chair) const override;
    // --- hand ---
    void dealHand(const std::vector<std::string>& codes, std::optional<int> seventh,
                  std::function<void()> seventhAtHolder) override;
    void setPlayable(int place, bool playable) override;
    void makeCardsUnclickable() override;
    void removeCard(int place) override;
    void hideAllCards() override;
    void putSeventhBack() override;
    // --- trick ---
    void layCard(int slot, const std::string& code, int stackPlace,
                 std::optional<int> fromHandPlace) override;
    void gatherTrick(int winnerSlot) override;
    void clearTrick() override;
    // --- bidding ---
    void showBidPopup(const std::vector<bool>& buttons, bool passAllowed, int32_t barSeconds,
                      int32_t turnMs) override;
    void hideBidPopup() override;
    void showTrumpChooser(int32_t seconds) override;
    void hideTrumpChooser() override;
    // --- trump ---
    void flyTrumpCard(int fromChair, bool mine, int32_t symbol) override;
    void showTrumpButton(bool shown) override;
    void revealTrump(int32_t symbol, const std::string& seventhCard, bool mine) override;
    void resetTrump() override;
    // --- board ---
    void setScores(const std::vector<std::string>& four) override;
    void showState(const std::optional<std::string>& text) override;
    void playBootPot(int64_t boot, int64_t pot, int64_t service, int64_t winners) override;
    void showWinnerPot(bool shown) override;

    // --- desk checks (debug builds' developer keys) ---
    // Starts (or stops) every symbol animation in view.
    void runSymbolAnimations(bool run);
    // The trick's winning card, while it is the highest, lights up again.
    void highlightTrickWinner();
    TeamHighlight& teamHighlight() const { return *teamHighlight_; }

    // --- card touches ---
    void onMouseDown(table::CardView& card) override;
    void onMouseDrag() override {}
    void onMouseUp(table::CardView&) override {}

  private:
    struct Popup {
        engine::Node* root = nullptr;
        engine::Node* bar = nullptr;
        shell::TimeTicker* countdown = nullptr;
    };

    void build();
    void buildSeats(engine::Node& root);
    void buildHand(engine::Node& root);
    void buildTrick(engine::Node& root);
    void buildTrump(engine::Node& root);
    void buildBoard(engine::Node& root);
    Popup buildPopup(engine::Node& root, const std::string& name, engine::Vec2 size,
                     const std::string& title);
    void buildBidPopup(engine::Node& root);
    void buildTrumpChooser(engine::Node& root);
    void runTimer(Popup& popup, float barSeconds, int64_t countdownMs);
    void stopTimer(Popup& popup);
    void layoutHand();
    void seventhToHolder(std::function<void()> atHolder);
    void showSymbol(int32_t symbol);
    void growBanner(engine::Node& banner, bool mine);
    // The trump card turns over after a short wait, with the flip's sound; done runs when it lies.
    void flipTrumpCard(bool toFront, std::function<void()> done);
    void downloadPicture(int chair, const std::string& url);
    // The trick's winning card, face down, goes to its winner's side and away.
    void returnTrickWinner(int slot, int round);
    void lightWinnerPot();
    engine::Vec3 worldOf(const engine::Node* node) const;

    Choices choices_;
    std::array<TwentyNinePlayerView*, kChairs> seats_{};
    TeamHighlight* teamHighlight_ = nullptr;
    // The trick slot whose card won, until that card is put away.
    std::optional<int> highest_;
    std::array<table::CardView*, kHandPlaces> hand_{};
    std::array<bool, kHandPlaces> handShown_{};
    std::array<table::CardView*, kChairs> trick_{};
    std::array<engine::Vec3, kChairs> trickRest_{};
    std::array<int, kChairs> trickRound_{};
    engine::Node* handRoot_ = nullptr;
    engine::Node* trickRoot_ = nullptr;
    table::CardView* seventhCard_ = nullptr;
    std::optional<int> seventhPlace_;
    int dealRound_ = 0;

    engine::Node* trumpCard_ = nullptr;
    engine::Node* trumpFront_ = nullptr;
    engine::Node* trumpBack_ = nullptr;
    table::CardView* trumpFace_ = nullptr;
    engine::Node* trumpHolder_ = nullptr;
    std::array<engine::Node*, kSymbols> trumpSymbols_{};
    engine::Node* trumpHeading_ = nullptr;
    engine::Node* trumpHeading7_ = nullptr;
    engine::Node* showTrumpButton_ = nullptr;
    table::CardView* seventhDisplay_ = nullptr;
    engine::Vec3 trumpFlightStart_{};

    std::array<engine::Text*, 4> scores_{};
    engine::Node* stateBox_ = nullptr;
    engine::Text* stateText_ = nullptr;
    engine::Node* bootLabel_ = nullptr;
    engine::Text* bootText_ = nullptr;
    table::TablePot* pot_ = nullptr;
    engine::Vec3 potRest_{};
    engine::Node* servicePot_ = nullptr;
    engine::Text* serviceText_ = nullptr;
    engine::Node* winnerPot_ = nullptr;
    engine::Text* winnerText_ = nullptr;
    engine::Node* winnerLight_ = nullptr;

    Popup bidPopup_;
    std::vector<engine::Node*> bidButtons_;
    engine::Button* passButton_ = nullptr;
    bool passAllowed_ = false;
    Popup trumpChooser_;
};

}  // namespace twentynine
