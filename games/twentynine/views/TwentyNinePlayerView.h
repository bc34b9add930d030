#pragma once

#include <cstdint>
#include <string>

#include "engine/Object.h"
#include "table/widgets/SeatView.h"

namespace engine {
class CanvasGroup;
class Node;
class Text;
}  // namespace engine

namespace table {
class RayEffect;
class WinSparkles;
}  // namespace table

namespace twentynine {

class TrumpFiguring;

// One seat of the twenty-nine table on the shared seat view: besides the picture, name, chips
// and turn ring, the dealer mark, the chips block, the bid mark (bid label, amount, pass sign),
// the question mark while the player bids, the trump symbols while the player sets the trump,
// the point view, the state label and the winner's stars, ray and sparks. An empty seat is transparent.
class TwentyNinePlayerView : public table::SeatView {
  public:
    static constexpr const char* kSeatOpen = "Seat\nOpen";
    static constexpr const char* kPlayingPlayer = "Playing Player";
    static constexpr const char* kDroppedPlayer = "Dropped Player";
    static constexpr const char* kLostPlayer = "Lost Player";
    static constexpr const char* kWonPlayer = "Won Player";
    static constexpr const char* kObserver = "Observer";
    static constexpr const char* kResultDrop = "Drop";
    static constexpr const char* kResultLost = "Lost";
    static constexpr const char* kResultWon = "Won";
    static constexpr const char* kJoined = "JOINED";
    static constexpr int64_t kChipsShortFrom = 99999;

    enum PlayerStates : int32_t {
        JOINED = 0,
        SEAT_OPEN = 1,
        PLAYING_PLAYER = 2,
        DROPPED_PLAYER = 3,
        LOST_PLAYER = 4,
        WON_PLAYER = 5,
        OBSERVER = 6,
    };
    enum GameResultTypes : int32_t {
        LOST = 0,
        WON = 1,
        PLAYER_DROP = 2,
        PLAYER_DECLARING = 3,
    };

    // The seat's node under parent; its marks are children named as the fields below.
    static TwentyNinePlayerView& create(engine::Node& parent, std::string name, int32_t chair);

    void sitDown(int64_t playerId, const std::string& name, bool animate);
    void leave(bool animate);
    void setChips(int64_t balance);
    void showDealer(bool shown);
    void showChipsBlock(bool shown);
    void hideBidMark();
    // 0 is a pass.
    void showBidMark(int32_t bid);
    void showQuestionMark(bool shown);
    void showTrumpFiguring(bool shown);
    void showPointView(bool shown);
    void setPoints(const std::string& points);
    void showWinner();
    void showRayEffect(bool shown);
    // The result banner: "Won" without a score, "Lost" or "Drop" with it.
    void showPlayerBanner(int32_t score, int32_t resultType);
    // Shows the banner again for a result state word, hides it for any other.
    void resetPlayerProfile(bool resetBanner);
    void removeBanner();
    void setState(int32_t state);

    // The address of the picture the seat waits for or shows; "" for none.
    std::string profilePicURL;

    bool taken() const { return taken_; }
    const std::string& stateWord() const { return stateWord_; }
    int32_t currentState() const { return currentState_; }
    engine::Node* banner() const { return banner_; }
    engine::Node* bidMark() const { return bidMark_; }
    engine::Node* trumpOrigin() const { return trumpOrigin_; }
    TrumpFiguring* questionMark() const { return question_; }
    TrumpFiguring* trumpFiguring() const { return figuring_; }
    table::WinSparkles* sparkles() const { return sparkles_; }

  protected:
    void start() override;

  private:
    void buildMarks();
    // Opaque with a player, transparent without, at scale 1, no banner or ring.
    void resetPlayer();
    // The profile plate grows in and the seat fades to its resting look; only once.
    void joinAnimation();

    engine::CanvasGroup* group_ = nullptr;
    engine::Node* dealer_ = nullptr;
    engine::Node* chipsBlock_ = nullptr;
    engine::Node* bidMark_ = nullptr;
    engine::Text* bidLabel_ = nullptr;
    engine::Text* bidAmount_ = nullptr;
    engine::Text* passSign_ = nullptr;
    engine::Node* pointView_ = nullptr;
    engine::Text* points_ = nullptr;
    engine::Node* stars_ = nullptr;
    table::RayEffect* ray_ = nullptr;
    table::WinSparkles* sparkles_ = nullptr;
    engine::Node* trumpOrigin_ = nullptr;
    engine::Text* state_ = nullptr;
    engine::Node* profileBg_ = nullptr;
    engine::Node* scoreBg_ = nullptr;
    engine::Node* banner_ = nullptr;
    engine::Node* bannerScorePart_ = nullptr;
    engine::Node* bannerWinPart_ = nullptr;
    engine::Text* bannerScore_ = nullptr;
    engine::Text* bannerText_ = nullptr;
    int32_t score_ = 0;
    int32_t currentState_ = SEAT_OPEN;
    TrumpFiguring* question_ = nullptr;
    TrumpFiguring* figuring_ = nullptr;
    void setStateWord(const char* word);
    std::string stateWord_ = kSeatOpen;
    bool taken_ = false;
};

}  // namespace twentynine
