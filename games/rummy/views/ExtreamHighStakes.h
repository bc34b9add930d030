#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "games/rummy/flow/RummyTableViews.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Node;
class Text;
}  // namespace engine

namespace rummy {

// The bet-rummy stake display: the stake per point with its raise and lower arrows, two panels
// that take turns telling what a drop or a loss would now cost, two first-use hint bubbles, a
// seat's stake bubble and the raise announcement. The table works out the ladder and the arrow
// states; this shows them and reports the arrows' presses.
class ExtreamHighStakes : public engine::Component, public RummyStakeView {
  public:
    static constexpr const char* kName = "ExtreamHighStakes";
    static constexpr int NUJ_HUD_BUBBLE = 1;
    static constexpr int NUJ_NEXT_STAKE_BUBBLE = 2;
    static constexpr int NEW_DROP = 1;
    static constexpr int NEW_SCORE = 2;
    static constexpr float kNujShowSeconds = 15;
    static constexpr float kNujTextSeconds = 5;
    static constexpr float kSwapSeconds = 3;
    static constexpr float kSlideSeconds = 0.8f;
    static constexpr float kPanelShift = 160;
    static constexpr int64_t kDoubleDrop = 40;

    // Built inactive under `parent`; it runs its set-up the first time it is made active.
    static ExtreamHighStakes& create(engine::Node& parent);

    // The arrows' presses, for the table.
    std::function<void()> onRaise, onLower;
    // Whether the player plays this round: the panels and bubbles are for a playing seat only.
    std::function<bool()> amIPlaying;
    std::function<bool()> isMyTurn;
    // The short name of a player's seat, for the bubbles.
    std::function<std::string(int64_t)> playerName;

    // --- the table's calls ---
    void setActive(bool active) override;
    bool isActive() const override;
    void showStakeView(bool show) override;
    void updateChips(int64_t chipValue, bool tick) override;
    void showNextButton(bool show, int64_t chipValue) override;
    void enableUpArrow(bool enable) override;
    bool isUpArrowEnabled() const override;
    void glowUpArrow() override { playArrowGlowAnim(true); }
    void enableDownArrow(bool enable) override;
    void showHint(int bubbleType, bool show) override;
    void hideRaiseAnnouncement() override;
    void showPlayerStakeInfo(int64_t playerId, int seconds, int64_t currentBet, int64_t latestBet) override;
    void showRaiseAnnouncement(int64_t playerId, int seconds, int64_t raisedAmount) override;
    void updateNewScore(int32_t score) override;
    void slideOutNextInfo() override;
    void onResume() override;

    void playArrowGlowAnim(bool animate);
    void showHSNUJBubble(int bubbleType, bool isShowNextNUJ, bool isSendAutoTracking);
    void hideHSNUJBubble();
    // A press on an arrow: "btnRaise" or "btnDecrease", and whether that arrow was lit.
    void buttonClicked(const std::string& buttonName, bool buttonEnabled);
    // A tap on either panel.
    void panelTapped();

    // Under 16 characters whole, else the first 13.
    static std::string shortName(const std::string& name);

    int currentShownNextInfo() const { return currentShownNextInfo_; }
    bool isDownArrowClickable() const { return downClickable_; }
    bool isRaiseAnimating() const { return isAnimateUpArrow_; }

  protected:
    void update(float dt) override;

  private:
    struct Parts {
        engine::Ref<engine::Node> info, header, dropGroup, scoreGroup, bubbleGroup, nujTextOne, nujTextTwo;
        engine::Ref<engine::Node> stakeInfo, announcement, raiseBet, raiseAnim;
        engine::Ref<engine::CanvasGroup> dropFade, scoreFade;
        engine::Ref<engine::Text> chips, dropChips, scoreChips, scorePoints;
        engine::Ref<engine::Text> stakeName, stakeCurrent, stakeLatest, announceName, announceAmount;
        engine::Ref<engine::Image> upArrow, downArrow, glow, background, raiseAnimImage;
    };

    void build();
    void firstActivation();
    bool forPlayingSeat() const;
    void startRaiseAnimation();
    void stopRaiseAnimation();
    void bringBackNextDrop();
    void startSwapTimer();
    void cancelSwapTimer();
    void swapNextInfo();
    void hideHSNextButton();
    void showHSNextInfo(int64_t chipValue);
    void placePanels(float x);
    void trackHide();
    void hideTimed(const engine::Ref<engine::Node>& node, const std::string& name, float seconds,
                   std::function<void()> after);
    engine::Vec3 dropPosition() const;

    Parts parts_;
    bool started_ = false;
    int64_t currentScore_ = 0;
    int currentShownNextInfo_ = NEW_DROP;
    bool isShowNextInfo_ = false, isHsInfoAnimating_ = false, isAnimateUpArrow_ = false;
    bool isAnimationShow_ = false, animationShowOnMinMax_ = false, isNewDropNujShow_ = false;
    bool downClickable_ = false;
    float newDropXPOS_ = 0, animateTo_ = 0;
    float timeElapsed_ = 0;
    int nextFrameIndex_ = 0;
    int maxNujShowCount_ = 0;
};

}  // namespace rummy
