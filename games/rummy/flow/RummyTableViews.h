#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "games/rummy/model/CardGroups.h"

namespace RummyMessage {
class Player;
class DealInfo;
class ScoreWindow;
class TrnPlayerDet;
}  // namespace RummyMessage

namespace rummy {

// What the rummy table's flow asks of the views it drives. The table decides nothing the
// server decides; these draw what it was told. Chairs are the five places on the screen, chair 0
// the player's own. Each `done` is called once the animation it belongs to has ended.
using Done = std::function<void()>;

// The tween group of the rummy table's animations, apart from the shell's and the popups'.
inline constexpr const char* kRummyTweenGroup = "RummyTable";

class RummyHandView {
  public:
    virtual ~RummyHandView() = default;
    virtual void setHandCards(const CardGroups& cards, int64_t tableID) = 0;
    virtual void dealCards(const CardGroups& cards, bool animate, Done done) = 0;
    virtual void clearCards() = 0;
    virtual CardGroups handCardsData() const = 0;
    virtual bool isShowing() const = 0;
    virtual void pickACard(const std::string& card, bool isOpenCard) = 0;
    virtual void discardACard(const std::string& card, Done done) = 0;
    virtual void takeOffPickedCard(bool animate) = 0;
    virtual void setTouchEnabled(bool enabled) = 0;
    // The drop overlay.
    virtual void playerDropped() = 0;
    virtual void showJokerSymbol() = 0;
    virtual void setCardsPositionAfterResume() = 0;
};

class RummyDeckView {
  public:
    virtual ~RummyDeckView() = default;
    // Records the game's joker (the wild number becomes known to the game data).
    virtual void setupDeck(const std::string& jokerCard, const std::vector<std::string>& openDeck,
                           float closedDeckSize) = 0;
    virtual void displayCenterClosedDeck(bool animate, Done done) = 0;
    virtual void createOpenCardAndJoker(bool animate, float closedDeckSize, Done done) = 0;
    virtual void showJokerSymbol() = 0;
    virtual void setClosedDeckSize(float percent, bool animate) = 0;
    virtual float closedDeckPercent() const = 0;
    virtual void removeCardFromOpenCard(const std::string& card) = 0;
    virtual void addOpenCard(const std::string& card, bool redraw) = 0;
    virtual void refreshOpenCardView() = 0;
    virtual void setOpenCardsList(const std::vector<std::string>& openDeck, bool show) = 0;
    virtual void onReshuffle(float closedDeckSize, const std::vector<std::string>& openDeck) = 0;
    virtual void clearDeck() = 0;
    virtual void clearOpenDeck() = 0;
    virtual void hideDiscardedCardsPopup() = 0;
    virtual void removePickCardGlow() = 0;
    virtual void stopReshufflingAnim() = 0;
    // A busy loader on the tapped deck until the pick comes back.
    virtual void addPickLoader(bool isOpenCard) = 0;
};

// The five seat views, addressed by chair.
class RummySeatsView {
  public:
    enum class Role { Observer, Playing, KnockedOut };
    virtual ~RummySeatsView() = default;
    virtual void setPlayer(int chair, const RummyMessage::Player& player, int64_t balance, bool animate) = 0;
    virtual void updateBalance(int chair, int64_t balance) = 0;
    // animate: the player left (rather than the chairs being re-seated).
    virtual void clearPlayer(int chair, bool animate) = 0;
    // Every chair back to its look before a game (players stay seated).
    virtual void resetAll() = 0;
    virtual void setRole(int chair, Role role) = 0;
    virtual void startTurnRing(int chair, int64_t secondsLeft, int64_t totalSeconds) = 0;
    virtual void stopAllTurnRings() = 0;
    virtual void showDealer(int chair, bool animate) = 0;
    // The dealer marks and the stake bubbles.
    virtual void clearDealer() = 0;
    virtual void pickACard(int chair, const std::string& card, bool isOpenCard) = 0;
    virtual void discardACard(int chair, const std::string& card, Done done) = 0;
    virtual void clearPickedCard() = 0;
    virtual void showStake(int chair, int64_t stake, bool animate) = 0;
    // The bet-rummy raise arrow beside a chair's stake, kept over a stay in the background.
    virtual bool isHSArrowVisible(int chair) const = 0;
    // Still in this game: in its order of play, neither dropped nor out on a lost declaration.
    virtual bool isPlayingPlayer(int chair) const = 0;
    virtual void showHSArrowOnResume(int chair) = 0;
    virtual void showDropped(int chair, int32_t points, int64_t chips, bool createChips) = 0;
    virtual void showWinner(int chair, bool isRecon) = 0;
    virtual void showState(int chair, int32_t points, int64_t chips, int32_t status, bool animate,
                           bool createChips) = 0;
    virtual void showTournamentWinner(int chair, bool gold) = 0;
    virtual void stopDealsWinAnim() = 0;
    virtual void setMyScore(int32_t score) = 0;
    virtual void showHintBubble(bool show) = 0;
    // The seat shuffle after a toss: the seats fade out and in around the indicator.
    virtual void shuffle(int startChair, int endChair, Done done) = 0;
};

class RummyButtonsView {
  public:
    virtual ~RummyButtonsView() = default;
    virtual void updateDropButtonStates(bool force) = 0;
    virtual void setDropDisabled(bool disabled) = 0;
    virtual void hideDropButton() = 0;
    virtual void showDeclareButton(bool show) = 0;
    virtual void hideAllButtons() = 0;
    virtual void hideEverything() = 0;
    virtual bool isCheckBoxSelected() const = 0;
    virtual void unCheckCheckBox() = 0;
    virtual void setAnimate(bool animate) = 0;
    virtual void removeFinishPopup() = 0;
    virtual void closeFinishToolTip() = 0;
    virtual void onResume() = 0;
};

// The bet-rummy stake display; only driven on a bet-rummy table.
class RummyStakeView {
  public:
    virtual ~RummyStakeView() = default;
    virtual void setActive(bool active) = 0;
    virtual bool isActive() const = 0;
    virtual void showStakeView(bool show) = 0;
    // Shows the stake; the game data's chosen stake follows it.
    virtual void updateChips(int64_t chipValue, bool tick) = 0;
    virtual void showNextButton(bool show, int64_t chipValue) = 0;
    virtual void enableUpArrow(bool enable) = 0;
    virtual bool isUpArrowEnabled() const = 0;
    // The raise arrow glows at the start of the player's turn.
    virtual void glowUpArrow() = 0;
    virtual void enableDownArrow(bool enable) = 0;
    virtual void showHint(int bubbleType, bool show) = 0;
    virtual void hideRaiseAnnouncement() = 0;
    // A seat's stake against the table's, and a raise, each for `seconds`.
    virtual void showPlayerStakeInfo(int64_t playerId, int seconds, int64_t currentBet,
                                     int64_t latestBet) = 0;
    virtual void showRaiseAnnouncement(int64_t playerId, int seconds, int64_t raisedAmount) = 0;
    // The player's hand score, for what losing would cost.
    virtual void updateNewScore(int32_t score) = 0;
    // The player discarded: the cost panels slide away until the next stake.
    virtual void slideOutNextInfo() = 0;
    virtual void onResume() = 0;
};

// The rest of the table: chips, result window, deals views, declare bar, objective panel.
class RummyTableExtrasView {
  public:
    virtual ~RummyTableExtrasView() = default;
    virtual void clearTableChips() = 0;
    virtual void collectAllChips(int chair, int64_t chipsWon) = 0;
    virtual void showLeaverChips(const std::string& playerName, int32_t points, int64_t chips) = 0;
    // A player left the chair: its chips on the table go to the pot first, then `done`.
    virtual void moveLeaverChips(int chair, Done done) = 0;
    virtual void showResult(const RummyMessage::ScoreWindow& scoreWindow) = 0;
    virtual void hideResult() = 0;
    virtual void showDeclareTimer(int64_t totalSeconds, int64_t secondsLeft, Done done) = 0;
    virtual void stopDeclareTimer() = 0;
    virtual bool isDeclareTimerShowing() const = 0;
    virtual void showDealInfo(const RummyMessage::DealInfo& dealInfo, bool animate) = 0;
    virtual void hideDealsView() = 0;
    // The deals view's stake per point.
    virtual void hideDealsStakeView() = 0;
    virtual void showDealsBottomBar(bool show, int64_t minBuyin, int64_t timeMs) = 0;
    virtual void showTournamentResult(const RummyMessage::TrnPlayerDet& record, bool won) = 0;
    virtual void showResultWindowButton(bool show) = 0;
    virtual void showObjective(bool show) = 0;
    virtual void setObjective(int32_t handScore, bool firstSeq, bool secondSeq) = 0;
    virtual void clearObjective() = 0;
    // The objective panel slides open.
    virtual void expandObjective() = 0;
    // The hint bubble: 1 pick hint, 2 discard hint.
    virtual void showDealerMessage(int type, const std::string& text) = 0;
    virtual void removeDealerMessage() = 0;
    // The deals table's leave guard (1 join a new table, 2 exit to the lobby), closing by itself
    // after 10 s.
    virtual void showExitAlert(int alertType) = 0;
    // The deals table's account chip box, shown; without a text it keeps the one it has.
    virtual void showChipBox(const std::optional<std::string>& text) = 0;
};

struct RummyTableViews {
    RummyHandView& hand;
    RummyDeckView& deck;
    RummySeatsView& seats;
    RummyButtonsView& buttons;
    RummyStakeView& stakes;
    RummyTableExtrasView& extras;
};

}  // namespace rummy
