#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace poker {

// What the poker table and lobby share for the whole run: the action buttons' names and the
// action each sends, the quick-chat texts, the stake chosen in the lobby and the minimum buy-in
// of the table being entered. Main thread only.
class PokerGameData {
  public:
    // GamePlayNotif.notifType, GamePlayMessage.actionType and PlayerBet.betType.
    enum GameNotifType : int32_t {
        e_PlayerTurn = 1,
        e_SmallBlind = 2,
        e_BigBlind = 3,
        e_Fold = 4,
        e_Call = 5,
        e_Raise = 6,
        e_AllIn = 7,
        e_Check = 8,
        e_PlayTimeOut = 9,
        e_PotUpdate = 10,
        e_PlayerLeft = 11,
        e_PlayingPlayer = 12,
        e_Bet = 13,
    };
    // GameStatus.status.
    enum class GameState : int32_t {
        e_NotStarted = 1,
        e_Dealing = 2,
        e_InProgress = 3,
        e_NearToCompletion = 4,
        e_Completed = 5,
        e_Crash = 100,
    };
    // TableState.tableState (there is no 8).
    enum class TableState : int32_t {
        e_TableOpen = 1,
        e_Registering = 2,
        e_Starting = 3,
        e_InProgress = 4,
        e_InBetweenMatches = 5,
        e_Completed = 6,
        e_WaitingForGameEnd = 7,
        e_Crashed = 9,
        e_TurnEnd = 10,
        e_InBetweenYourDeal = 11,
    };
    // The lobby's table index in the scene's load data.
    enum GameTableType : int32_t { LOW_STAKES_TABLE = 0, HIGH_STAKES_TABLE = 1 };
    // The lobby's item ids.
    enum LobbyButtonList : int32_t { PLAY_NOW = 1, HIGH_STAKES = 2 };

    static constexpr const char* FOLD = "fold";
    static constexpr const char* CHK_FOLD = "checkFold";
    static constexpr const char* CALL = "call";
    static constexpr const char* CHECK_CALL = "checkCall";
    static constexpr const char* CALL_ANY = "callAny";
    static constexpr const char* RAISE = "raise";
    static constexpr const char* BET_ACTIVE = "betActive";
    static constexpr const char* CHECK = "check";
    static constexpr const char* CHECK_CHK = "checkChk";
    static constexpr const char* CHECK_OR_FOLD = "checkOrFold";
    static constexpr const char* BET = "bet";
    static constexpr const char* ALL_IN = "allIn";
    static constexpr const char* ALL_IN_RAISE = "allInRaise";
    // Amounts above this show in the short form on the table.
    static constexpr int64_t kTableAmountLimit = 999;

    static PokerGameData& Instance();

    // The action a button sends; none, with a log line, for a name that is no button.
    std::optional<int32_t> getActionTypeFromButton(std::string_view buttonName) const;
    // "" for a key outside the quick-chat list.
    std::string getChatTemplateData(std::string_view key) const;
    // Above maxLimit the short form with K, L and Cr; otherwise the digits grouped.
    static std::string getFormattedAmountString(int64_t amount, int64_t maxLimit);

    // The stake template chosen in the lobby, 0 for the play-now table.
    int32_t templateId = 0;
    // The social sign-in offer has filled in its chip values; cleared at every table load.
    bool fbGrpChipUpdated = false;
    // The minimum buy-in of the table being entered.
    int32_t pokerMinBuyIn = 0;

    void reset();

  private:
    PokerGameData();

    std::map<std::string, std::string, std::less<>> chatTemplate_;
};

}  // namespace poker
