#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "games/poker/messages/PokerMessage/TableSeat.h"
#include "games/poker/messages/PokerMessage/TableSeats.h"
#include "games/poker/views/PokerPlayerView.h"
#include "table/players/PlayerImageData.h"
#include "table/players/PlayerImageDataSmall.h"

namespace poker {

// The seats of one poker table: the server's seat list turned so that the player sits in chair
// 2, the five chairs' views by player id, and the players' pictures, each fetched once while the
// player stays at the table. Lives as long as the table scene; main thread only.
class PokerGameSeats {
  public:
    static constexpr int32_t kViews = 5;
    using Views = std::array<PokerPlayerView*, kViews>;
    using States = PokerPlayerView::PlayerStates;
    struct Ports {
        // Fetches a picture request; the answer comes back through imageLoadComplete.
        std::function<void(table::PlayerImageDataSmall request)> loadImage;
        // The player's own chair turned occupied.
        std::function<void()> playerSeated;
    };

    PokerGameSeats(Views views, int64_t myPlayerID, Ports ports);

    PokerPlayerView* getPlayerView(int32_t position) const;
    PokerPlayerView* GetMyPlayerView() const { return getPlayerView(2); }
    int32_t getPlayerViewSize() const { return kViews; }
    // The first seat of that player in the last list, or none (also before the first list).
    const PokerMessage::TableSeat* getSeatFromID(int64_t playerId) const;
    PokerPlayerView* getPlayerViewFromPlayerID(int64_t playerID) const;
    void setPlayerState(int32_t playerPos, States state, bool animate);
    void SetDealer_Vrell(int64_t playerId, bool animate);
    // The player's hole cards on chair 2, unless its cards are open already or it folded.
    void showMyCardsVrell(const std::vector<std::string>& cardsData, bool shouldAnimate);

    // Takes the seats of a new list (an empty place stays an empty seat) and redraws.
    void setTableSeats(const PokerMessage::TableSeats& seats);
    // Redraws from the seats kept; join animations for others only when animate is set.
    void updateSeatsUI(bool animate);
    // Starts the pictures of players new to the table and forgets those who left.
    void playerProfileLogic(const PokerMessage::TableSeats& seats);
    void imageLoadComplete(const table::PlayerImageDataSmall& record);

    bool hasSeats() const { return hasSeats_; }
    const std::vector<PokerMessage::TableSeat>& getTableSeats() const { return tableSeats_; }
    int64_t getMyPlayerID() const { return myPlayerID_; }
    void setMyPlayerID(int64_t id) { myPlayerID_ = id; }
    const Views& views() const { return views_; }

  private:
    Views views_;
    int64_t myPlayerID_;
    Ports ports_;
    bool hasSeats_ = false;
    std::vector<PokerMessage::TableSeat> tableSeats_;
    std::vector<table::PlayerImageData> playerImageDatas_;
};

}  // namespace poker
