#pragma once

#include <string>

#include "engine/Object.h"
#include "shell/game/MegaBonusModel.h"
#include "shell/popups/BasePopup.h"

namespace engine {
class Animator;
class Image;
class Text;
}  // namespace engine

namespace store {

using shell::MegaBonusChallenge;
using shell::MegaBonusCloseCode;
using shell::MegaBonusModel;
using shell::MegaBonusPopupKeys;

// The challenge's information popup: what to play and by when, its countdown, and the expired
// form once the deadline has passed. Filled from the stored details each time it is set up.
class MegaBonusPopUp : public shell::BasePopup {
  public:
    static constexpr const char* CLASSNAME = "MegaBonusPopUp";

    struct TextGroup {
        engine::Ref<engine::Text> noOfGamesText, gameNameText, bootAmtText;
        engine::Ref<engine::Node> group, chipFrame;
        engine::Ref<engine::Image> chipImg;
    };
    struct Parts {
        engine::Ref<engine::Node> newTag;
        engine::Ref<engine::Text> bonusAmountText, expiredText, expiresInText, btnText, txtTimeLeft;
        engine::Ref<engine::Image> bonusChip;
        TextGroup bonusTextHolder, expiredTextHolder;
        engine::Ref<engine::Animator> megaBonusExpiredAnim;
    };

    explicit MegaBonusPopUp(Parts parts) : parts_(std::move(parts)) {}
    static void build(engine::Node& root);

    // location: "0" main lobby, "1" a game lobby, "2" elsewhere; isAuto: opened by the client.
    void setData(const std::string& location, bool isAuto);
    void OnBtnClicked();
    void popupClosed(CloseType closeType) override;

    const Parts& parts() const { return parts_; }
    const std::string& popupType() const { return popupType_; }
    bool isPlayNow() const { return isPlayNow_; }
    bool isExpired() const { return expired_; }

  protected:
    void update(float dt) override;

  private:
    void fillGroup(const TextGroup& group) const;
    void showCountdown(int64_t remainingMillis);
    void track(const std::string& name, const std::string& suffix) const;
    void expire();

    Parts parts_;
    MegaBonusChallenge challenge_;
    std::string location_ = "0";
    std::string popupType_ = "InfoPopup";
    bool expired_ = false;
    bool isPlayNow_ = false;
    bool counting_ = false;
    bool alerted_ = false;
};

}  // namespace store
