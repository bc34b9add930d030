/*
 * Declares the popup that owns the row of day tiles and the two buttons. It keeps a copy of the
 * server's response, and the private helpers work out today, tomorrow and the last day from that
 * copy each time they are asked.
 */
#pragma once

#include <optional>
#include <vector>

#include "engine/Object.h"
#include "messages/common/CommonMessage/ReturningBonusResponse.h"
#include "shell/popups/BasePopup.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

namespace store {

class ReturningBonusDayItem;

// The returning player's calendar: one tile per day, today's reward collected with one tap and
// claimed from the server once per calendar, also when the popup is closed without collecting.
class ReturningBonusPopup : public shell::BasePopup {
  public:
    static constexpr const char* CLASSNAME = "ReturningBonusPopup";
    static constexpr std::size_t kTiles = 7;
    // Seconds from the tap until today's tile turns into a collected one.
    static constexpr float kCollectedStepDelay = 1.5f;
    // Must stay above kCollectedStepDelay, or tomorrow's tile would light up while today's still
    // glows.
    static constexpr float kTomorrowStepDelay = 2.5f;

    // Widgets made by build; the code checks each reference for null before using it.
    struct Parts {
        std::vector<engine::Ref<ReturningBonusDayItem>> dayItems;
        engine::Ref<engine::Button> collectBtn, okButton;
        engine::Ref<engine::Node> launchInfoGroup, winningInfoGroup, lastDayLaunchInfoGroup;
        engine::Ref<engine::Text> winningAmt, bottomInfoAfterCollect, weekendInfo;
    };

    explicit ReturningBonusPopup(Parts parts) : parts_(std::move(parts)) {}
    static void build(engine::Node& root);

    void setData(const CommonMessage::ReturningBonusResponse& rbResponse);
    void onCollectedBtnClicked();
    void onOkButtonClick();
    void hidePopup() override;

    const Parts& parts() const { return parts_; }
    bool claimSent() const { return isServerReqSent_; }

  private:
    std::size_t days() const;
    bool todayIsLastDay() const;
    ReturningBonusDayItem* todayTile() const;
    ReturningBonusDayItem* tomorrowTile() const;
    void startCollectWiggle();
    void stopCollectWiggle();
    void notifyServer();

    Parts parts_;
    std::optional<CommonMessage::ReturningBonusResponse> rbResponse_;
    // True when closing should be tracked as "Close"; the OK button clears it.
    bool isFireTrackingOnClose_ = true;
    // Limits claiming to one attempt per response; setData resets it.
    bool isServerReqSent_ = false;
    // Resting height of the collect button, saved by startCollectWiggle and restored by
    // stopCollectWiggle.
    float collectBtnYPos_ = 0;
};

}  // namespace store
