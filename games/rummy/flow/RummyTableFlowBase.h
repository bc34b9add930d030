#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "games/rummy/RummyGameData.h"
#include "games/rummy/RummyGameUtils.h"
#include "games/rummy/flow/RummyTable.h"
#include "shell/state/GameData.h"

namespace rummy {

// What the pieces of the rummy table's flow share: the table's chairs, views, services and flags,
// and the queries on them. A step one piece asks of another runs in the piece that owns it,
// reached through the table.
class RummyTableFlowBase {
  protected:
    using Chair = RummyTable::Chair;
    static constexpr int kChairs = RummyTable::kChairs;

    explicit RummyTableFlowBase(RummyTable& table);
    ~RummyTableFlowBase() = default;
    RummyTableFlowBase(const RummyTableFlowBase&) = delete;
    RummyTableFlowBase& operator=(const RummyTableFlowBase&) = delete;

    // --- the table's state ---
    RummyTable& table_;
    RummyTableViews& views_;
    RummyTableServices& services_;
    std::array<Chair, kChairs>& chairs_;
    int64_t& playingPlayer;
    bool& animateShuffle;
    bool& isStatusInProgress;
    bool& isHideTryOtherGames;
    bool& jokerOneTimeFlag;
    bool& hasObjective;
    int64_t& winPlayerStake;

    // --- queries ---
    static int64_t myID();
    bool isMe(int64_t playerID) const { return playerID > 0 && playerID == myID(); }
    bool tournament() const;
    std::optional<int> chairOfPlayer(int64_t playerID) const { return table_.chairOfPlayer(playerID); }
    std::optional<int> chairOfSeat(int32_t seatID) const { return table_.chairOfSeat(seatID); }
    bool isMyTurn() const { return table_.isMyTurn(); }
    bool amPlaying() const { return table_.amPlaying(); }
    bool inPlayOrder(int64_t playerID) const { return table_.inPlayOrder(playerID); }
    bool betRummyActive() const { return views_.stakes.isActive(); }
    std::string waitingText(bool leadingBlank) const;
    void trackTable(const std::string& name, const std::string& st2 = "", const std::string& st3 = "",
                    const std::string& value = "");
    static std::string chipBoxText(int64_t chips) { return RummyTable::chipBoxText(chips); }

    // --- shared helpers ---
    static shell::GameData& store() { return shell::GameData::instance(); }
    static RummyGameData& data() { return RummyGameData::Instance(); }
    static RummyGameUtils& utils() { return RummyGameUtils::Instance(); }
    template <class T>
    static std::shared_ptr<T> stored() {
        return store().getSocketMessage<T>();
    }
    static std::vector<std::string> texts(const std::optional<std::vector<std::optional<std::string>>>& list);
    static std::size_t cardCount(const CardGroups& groups);
    // The raise rules of the feature switches limit the stake ladder.
    static bool raiseRulesOn();
    static bool switchGameEnabled();
    static Chair emptyChair(int32_t seatID);
    // The chair's stake as its bubble shows it; the drop price and the resume redraw read it.
    void showChairStake(int chair, int64_t stake, bool animate);

    static constexpr const char* kPlayerTurnCount = "playerTurnCount";
    static constexpr const char* kWaiting = "Waiting for other players to join";
    static constexpr const char* kNextGame = "Next game starts shortly";
    static constexpr const char* kNextDeal = "Next deal starts shortly";
    static constexpr const char* kSwitchGameCount = "SwitchPopUpGameCount";
};

}  // namespace rummy
