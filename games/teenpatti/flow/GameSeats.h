#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "games/teenpatti/messages/TeenpattiMessage/GamePlayNotif.h"
#include "games/teenpatti/messages/TeenpattiMessage/JackpotWinner.h"
#include "games/teenpatti/messages/TeenpattiMessage/PlayerCardDetails.h"
#include "games/teenpatti/messages/TeenpattiMessage/PotWinners.h"
#include "games/teenpatti/messages/TeenpattiMessage/TableSeat.h"
#include "games/teenpatti/messages/TeenpattiMessage/TableSeats.h"
#include "games/teenpatti/views/PlayerView.h"
#include "games/teenpatti/views/TeenpattiTableParts.h"
#include "table/players/PlayerImageData.h"
#include "table/players/PlayerImageDataSmall.h"

namespace teenpatti {

// The seats of the teen patti table: the server's seat list turned so that the user sits in
// chair 2, the five seat views it fills, the bets and the pot result laid out on them, and the
// players' pictures. One per table scene.
class GameSeats {
  public:
    using TableSeat = TeenpattiMessage::TableSeat;
    using States = PlayerView::PlayerStates;
    static constexpr int32_t kChairs = 5;

    // What the seat list uses of its table.
    struct Table {
        PotView* pot = nullptr;
        JackpotView* jackpot = nullptr;
        VariationView* variation = nullptr;
        // The stored table record has the jackpot.
        std::function<bool()> jackpotEnabled;
        std::function<void(const char* clip)> playSound;
        // Fetches the picture, then calls imageLoadComplete with it.
        std::function<void(table::PlayerImageDataSmall request)> loadImage;
    };

    GameSeats(std::array<PlayerView*, kChairs> playerViews, Table table);

    // The server's list laid on the five chairs: padded with empty seats to five, turned so the
    // user's seat (or, without one, the first seat) is in chair 2, and cut to five. A missing
    // entry is an empty seat.
    static std::vector<TableSeat> rotated(const std::vector<std::optional<TableSeat>>& seats,
                                          int64_t myPlayerID);

    int64_t myPlayerID = 0;
    const std::vector<TableSeat>& seats() const { return tableSeats_; }

    // Replaces the seats with the message's and lays them out.
    void setSeats(const TeenpattiMessage::TableSeats& message);
    void updateSeatsUI();

    int32_t getPlayerViewSize() const { return kChairs; }
    PlayerView* getPlayerView(int32_t position) const;
    const TableSeat* getSeatFromID(int64_t playerId) const;
    // The chair of the player's seat, -1 when the player has none.
    int32_t positionOf(int64_t playerId) const;
    PlayerView* getPlayerViewFromPlayerID(int64_t playerId) const;
    std::vector<PlayerView*> allViews() const;

    void setPlayerState(int32_t position, States state);
    void setPlayerBet(int32_t position, const std::string& betMessage,
                      const TeenpattiMessage::GamePlayNotif& notif, bool isMessageFromServer);
    void clearBetStates();
    void showMyCards(const PlayerView::Cards& cards, const std::optional<PlayerView::Cards>& jokerCards,
                     const PlayerView::Cards& jokersInHandCards, bool isActualTurn);
    void handlePotWinner(TeenpattiMessage::PotWinners& potWinners);
    void handleJackPotWinner(const TeenpattiMessage::JackpotWinner& jackPotWinner);

    // Pictures: one record per player at the table; a player new to it is fetched once.
    void playerProfileLogic(const TeenpattiMessage::TableSeats& message);
    void imageLoadComplete(const table::PlayerImageDataSmall& result);
    void setDefaultPic(const engine::Sprite* picture) { defaultPic_ = picture; }

  private:
    void openCards(PlayerView& view, const TeenpattiMessage::PlayerCardDetails& details) const;

    std::array<PlayerView*, kChairs> playerViews_;
    Table table_;
    std::vector<TableSeat> tableSeats_;
    std::vector<table::PlayerImageData> playerImageDatas_;
    const engine::Sprite* defaultPic_ = nullptr;
};

// The texts of a server's list (card codes, broadcast parameters); missing entries are skipped.
std::vector<std::string> textsOf(const std::optional<std::vector<std::optional<std::string>>>& list);
inline PlayerView::Cards cardsOf(const std::optional<std::vector<std::optional<std::string>>>& list) {
    return textsOf(list);
}

}  // namespace teenpatti
