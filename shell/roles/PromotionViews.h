#pragma once

#include <cstdint>
#include <string>

#include "shell/game/SwitchTableDetailCommon.h"
#include "shell/roles/PromoWidget.h"

namespace engine {
class Node;
}
namespace CommonMessage {
class DealContextConfig;
class MegaBonusDetails;
}  // namespace CommonMessage

namespace shell {

// The deal button and the mega bonus; the promotions implement them.
class PromotionViews {
  public:
    virtual ~PromotionViews() = default;
    virtual void setDealButtonVisible(bool visible) = 0;
    // location: "0" main lobby, "1" game lobby, "2" elsewhere.
    virtual void showMegaBonusPopup(const std::string& location, bool isAuto, float autoCloseSeconds) = 0;
    // kind: the mega-bonus reminder kinds of GameConstants.
    virtual void scheduleMegaBonusReminder(int32_t kind, int64_t millisFromNow) = 0;
    virtual void cancelMegaBonusReminder(int32_t kind) = 0;
};

// ---- the promotion widgets the lobbies and tables make, fill and open ----

// The contextual-deal button and its popup, linked to each other by the table.
class ContextualDealScript : public PromoWidget {
  public:
    virtual void setData(const CommonMessage::DealContextConfig& config) = 0;
    // The next setData fills the button without opening the popup.
    virtual void setHidePopup(bool isHide) = 0;
};
class ContextualDealPopup {
  public:
    virtual ~ContextualDealPopup() = default;
    virtual void hide() = 0;
    ContextualDealScript* contextualDealScript = nullptr;
};

// The mega-bonus counter at a table.
class MegaBonusView : public PromoWidget {
  public:
    // The view's node, for tables that place it; none while it is not made.
    virtual engine::Node* node() = 0;
    virtual void setData(const CommonMessage::MegaBonusDetails& details) = 0;
    virtual void OnAppResume() = 0;
    virtual bool shown() const = 0;
};

// The switch bonus offered on the table the player switched to.
class SwitchGameBonusPopup {
  public:
    virtual ~SwitchGameBonusPopup() = default;
    virtual void SetData(const SwitchTableDetailCommon& offer) = 0;
    virtual void showPopup(float autoCloseSeconds) = 0;
    virtual void hide() = 0;
};
class SwitchGameGotBonusPopup : public PromoWidget {
  public:
    virtual void setData(int64_t reward, const std::string& text) = 0;
    virtual void showPopup(float autoCloseSeconds) = 0;
};

}  // namespace shell
