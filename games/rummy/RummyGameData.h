#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class Node;
}

namespace rummy {

// The rummy game's shared state and vocabulary for the whole run: the flags and values the
// table, the hand, the deck, the seats, the buttons and the rummy lobby pass to each other, the
// card size and the fixed table positions, the wild-joker test, the quick-chat texts and the
// tests of which variant is played. It keeps no game rule; the server decides those.
class RummyGameData {
  public:
    static RummyGameData& Instance();

    // The variant stored under "tableType".
    enum class RummyGameTableType : int32_t {
        LOW_STAKES_TABLE = 1,
        HIGH_STAKES_TABLE = 2,
        TUTORIAL = 3,
        EXTREME_STAKES_TABLE = 4,
        DEALS_RUMMY = 5,
        KNOCK_OUT_RUMMY = 6,
    };
    // The server's numbering of the table type.
    enum class RummyLobbyItemList : int32_t {
        LOW_STAKES_TABLE = 1,
        EXTREME_STAKES_TABLE = 2,
        TUTORIAL = 3,
        DEALS_RUMMY = 4,
        KNOCK_OUT_RUMMY = 5,
    };
    enum class GameStatusValues : int32_t {
        TOSS = 1,
        SEAT_SHUFFLE = 2,
        DEALING = 3,
        IN_PROGRESS = 4,
        NEAR_COMPLETION = 5,
        COMPLETED = 6,
    };
    enum class GameResultTypes : int32_t { LOST = 0, WON = 1, PLAYER_DROP = 2, PLAYER_DECLARING = 3 };
    enum class TableStatusValues : int32_t {
        TABLE_OPEN = 1,
        REGISTERING = 2,
        STARTING = 3,
        IN_PROGRESS = 4,
        IN_BETWEEN_MATCHES = 5,
        COMPLETED = 6,
        WAITING_FOR_GAME_END = 7,
        TOURNEY_END = 10,
    };
    enum class GamePlayNotifTypes : int32_t {
        PLAYER_TURN = 1,
        DROP = 2,
        PICK_O = 3,
        PICK_C = 4,
        DISCARD = 5,
        GAME_WINNER = 6,
        FINISH = 7,
        PLAY_TIMEOUT = 8,
        PLAYER_LEFT = 9,
        BOOT_OUT = 10,
        WRONG_FINISH = 11,
        DECLARE = 12,
        RESHUFFLE = 13,
        FINISH_DECLARE_TIMEOUT = 14,
        JOKER_PICK = 15,
        DECLARE_TIMEOUT = 16,
        NO_SHOW_WINNER = 17,
        CURRENT_STAKE = 18,
    };

    static constexpr int32_t TOTAL_PLAYERS = 5;
    static constexpr int32_t MY_CHAIR_NO = 0;
    static constexpr int32_t SINGLE_DROP = 20;
    static constexpr int32_t DOUBLE_DROP = 40;
    static constexpr int32_t JOKER_JUMP_HEIGHT = 80;
    static constexpr const char* SEAT_OPEN = "Seat\nOpen";
    static constexpr const char* PLAYING_PLAYER = "Playing Player";
    static constexpr const char* DROPPED_PLAYER = "Dropped Player";
    static constexpr const char* LOST_PLAYER = "Lost Player";
    static constexpr const char* WON_PLAYER = "Won Player";
    static constexpr const char* OBSERVER = "Observer";
    static constexpr const char* RESULT_TYPE_DROP = "DROP";
    static constexpr const char* RESULT_TYPE_LOST = "LOST";
    static constexpr const char* RESULT_TYPE_WON = "WON";
    static constexpr int32_t NUJ_HUD_BUBBLE = 1;
    static constexpr int32_t NUJ_NEXT_STAKE_BUBBLE = 2;
    static constexpr int32_t NUJ_SHOW_TIMER = 15;
    static constexpr int32_t NEW_DROP = 1;
    static constexpr int32_t NEW_SCORE = 2;
    static constexpr int32_t NEXT_INFO_SHOW_INTERVAL = 3;
    // Where the hand-card view template lives among the rummy assets.
    static constexpr const char* CARD_VIEW_TEMPLATE = "Prefabs/Rummy/RummyCardView";

    // --- card size and layout, in table units ---
    float cardWidth() const { return cardWidth_; }
    float cardHeight() const { return cardHeight_; }
    int32_t closedDeckHeight = 0;
    static inline float CARDS_AREA = 0;
    static inline float CARD_START_X = 0;
    static inline int32_t CARD_START_Y = -264;
    // The group bars along the hand's lower edge, and a little air above them.
    static constexpr float GROUP_BAR_HEIGHT = 22;
    static constexpr float GROUP_BAR_CLEARANCE = 4;
    engine::Vec2 BETS_RUMMY_CHIP_POS{-545, 75};
    engine::Vec2 centerDeckPosition{0, 45};
    engine::Vec2 jokerDeclarationPosition{0, 40};
    engine::Vec2 closedDeckPosition{-170, 45};
    engine::Vec2 openDeckPosition{200, 35};
    engine::Vec2 jokerCardPosition{-230, 40};
    engine::Vec2 closedDeckScale{0.9f, 0.9f};
    // The joker mark inside a card's upper right corner, clear of the index and the middle pip:
    // the corner a hand's neighbour and the cut joker's place under the closed deck leave open.
    static constexpr engine::Vec2 JOKER_MARK_AT{24, 36};
    static constexpr engine::Vec2 JOKER_MARK_SIZE{34, 34};

    // Makes one hand-card view from the loaded rummy assets; the table's card view fills it.
    std::function<engine::Node*()> makeCardView;
    // Measures the hand-card view. One view is made on the first call and kept for the run;
    // later calls measure that same view. Without a view the size stays as it was.
    void setDummyCard();

    // --- wild joker ---
    // Number part of the game's wild joker; "" while none is known.
    std::string jokerCardValue;
    // The wild number a joker card names: "1" for the printed joker "j", else the code without
    // its suit letter; "" for no card.
    static std::string jokerNumberOf(std::string_view jokerCard);
    // The printed joker, or a card of the wild number (compared as text).
    bool isJokerCard(std::string_view cardValue) const;

    // --- turn and declaration flags ---
    bool cardPicked = false;
    bool isDeclaring = false;
    bool AnyOneDeclaring = false;
    bool everyOneDeclaring = false;
    bool onGameCompleteOnPause = false;

    // --- stakes and templates ---
    int64_t myCurrentStake = 0;
    int32_t brSelectedTemplateID = 0;
    int32_t rummyMinBuyIn = 0;

    // --- tournament and lobby flow ---
    bool isTournamentStarted = false;
    bool isTrnPopupOpened = false;
    bool isReturningFromGame = false;
    bool isHelpOpenedFromTournament = false;
    bool isExitFromGame = false;
    bool fbGrpChipUpdated = false;

    // --- objective hints, shown at most once a run ---
    bool isObjectiveToolTip1Shown = false;
    bool isObjectiveToolTip2Shown = false;
    bool isObjectiveToolTip3Shown = false;

    // The quick-chat text of a key; "" for any other key.
    static std::string getChatTemplateData(std::string_view key);

    // --- variant tests; each reads "tableType" anew ---
    static bool isDealsRummy();
    static bool isKnockOutRummy();
    static bool isBetsRummy();
    static bool isPlayNow();
    // Bet rummy with the feature switch on; false before the switches arrive.
    static bool isMaxBets();

  private:
    RummyGameData() = default;
    static int32_t storedTableType();

    float cardWidth_ = 0;
    float cardHeight_ = 0;
    engine::Ref<engine::Node> dummyCard_;
};

}  // namespace rummy
