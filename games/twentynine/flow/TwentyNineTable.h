#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "games/twentynine/flow/TwentyNineTableServices.h"
#include "games/twentynine/flow/TwentyNineTableViews.h"
#include "games/twentynine/messages/TwentyNineMessage/GamePlayBid.h"
#include "games/twentynine/messages/TwentyNineMessage/GamePlayNotif.h"
#include "games/twentynine/messages/TwentyNineMessage/GamePlayerHandCards.h"
#include "games/twentynine/messages/TwentyNineMessage/GameSetup.h"
#include "games/twentynine/messages/TwentyNineMessage/GameWinner.h"
#include "games/twentynine/messages/TwentyNineMessage/Player.h"
#include "games/twentynine/messages/TwentyNineMessage/ScoreWindow.h"
#include "games/twentynine/messages/TwentyNineMessage/ShowTrumpResponse.h"
#include "games/twentynine/messages/TwentyNineMessage/TableSeats.h"
#include "games/twentynine/messages/TwentyNineMessage/TableState.h"
#include "games/twentynine/messages/TwentyNineMessage/TrickWinner.h"
#include "games/twentynine/messages/TwentyNineMessage/UserCardOptions.h"
#include "games/twentynine/model/TrickPile.h"
#include "games/twentynine/model/TwentyNineGameData.h"
#include "table/model/SeatMap.h"

namespace twentynine {

// The twenty-nine table without the engine: it keeps what the server told it (the seats, the
// hand, the trick, who owns the trump) and drives the views from each message and from the
// player's four choices (bid, trump, card, show trump). Every rule is the server's.
class TwentyNineTable {
  public:
    static constexpr int kChairs = 4;
    static constexpr int kHandPlaces = 8;
    static constexpr int32_t kSeventhCardTrump = 7;
    static constexpr int32_t kTrumpChooserSeconds = 10;
    static constexpr std::size_t kNameLength = 6;
    static constexpr int64_t kSocialIdAbove = 1000;

    TwentyNineTable(TwentyNineTableViews views, TwentyNineTableServices& services);

    // --- the server's messages ---
    void onTableSeats(const TwentyNineMessage::TableSeats& message);
    void onTableState(const TwentyNineMessage::TableState& message);
    void onGameSetup(const TwentyNineMessage::GameSetup& message);
    void onHandCards(const TwentyNineMessage::GamePlayerHandCards& message);
    void onGamePlayBid(const TwentyNineMessage::GamePlayBid& message);
    void onTableTrumpSet();
    void onUserCardOptions(const TwentyNineMessage::UserCardOptions& message);
    void onShowTrumpResponse(const TwentyNineMessage::ShowTrumpResponse& message);
    void onScoreWindow(const TwentyNineMessage::ScoreWindow& message);
    void onGamePlayNotif(const TwentyNineMessage::GamePlayNotif& message);
    void onTrickWinner(const TwentyNineMessage::TrickWinner& message);
    void onGameWinner(const TwentyNineMessage::GameWinner& message);

    // --- the player's choices ---
    // A bid button (its bid) or the pass button (0).
    void bid(int32_t amount);
    void chooseTrump(int32_t symbol);
    void showTrump();
    void tapCard(int place);

    // --- desk checks without a server (debug builds' developer keys) ---
    // The player owns the trump and the seventh card "7s" is turned up for all.
    void revealSeventhAsMine();
    // The trick's count closes, as a highlight does: the next card starts a new trick.
    void closeTrickCount() { trick_.closeCount(); }

    // --- what the table shows now ---
    // The chair showing that player, or none.
    std::optional<int> chairOfPlayer(int64_t playerId) const;
    // The server seat id each chair shows.
    int32_t seatIdAt(int chair) const { return chairs_[static_cast<std::size_t>(chair)].seatId; }
    int64_t playerAt(int chair) const { return chairs_[static_cast<std::size_t>(chair)].playerId; }
    const std::vector<std::string>& handCards() const { return hand_; }
    bool inHand(int place) const;
    bool playable(int place) const;
    bool iAmTrumpOwner() const { return iAmTrumpOwner_; }
    int64_t playingPlayer() const { return playingPlayer_; }
    int32_t maxBid() const { return maxBid_; }
    int32_t minBid() const { return minBid_; }
    const TrickPile& trick() const { return trick_; }
    // The state box's text for a table state; none hides the box; unchanged for other values.
    static std::optional<std::optional<std::string>> stateText(int32_t tableState);
    // A name as the seat shows it: its first six characters (whole UTF-8 characters).
    static std::string seatName(const std::string& name);

  private:
    struct Chair {
        int32_t seatId = 0;
        int64_t playerId = 0;
        bool taken = false;
    };

    void resetPlayerData();
    void rotateSeats(const TwentyNineMessage::TableSeats& message);
    void sitDown(int chair, const TwentyNineMessage::Player& player, int64_t balance);
    std::string pictureOf(const TwentyNineMessage::Player& player);
    void stopAllTurnRings();
    void hideAllBidMarks();
    void onPlayerTurn(const TwentyNineMessage::GamePlayNotif& n);
    void onDiscard(const TwentyNineMessage::GamePlayNotif& n);
    // The card at that hand place goes to the trick; the request goes out only when the player
    // played it (the server's own play for the player needs no answer).
    void playFromHand(int place);
    void makeHandUnplayable();
    std::optional<int> handPlaceOf(const std::string& code) const;

    TwentyNineTableViews views_;
    TwentyNineTableServices& services_;
    std::array<Chair, kChairs> chairs_;
    std::vector<std::string> hand_;
    std::vector<bool> inHand_;
    std::vector<bool> playable_;
    TrickPile trick_;
    bool iAmTrumpOwner_ = false;
    int64_t playingPlayer_ = 0;
    int32_t maxBid_ = 0;
    int32_t minBid_ = 0;
};

}  // namespace twentynine
