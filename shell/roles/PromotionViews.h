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
class ReturningBonusResponse;
class TargetDealConfigResponse;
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
    virtual void setData(const CommonMessage::DealContextConfig& /*config*/) {}
    // The next setData fills the button without opening the popup.
    virtual void setHidePopup(bool /*isHide*/) {}
};
class ContextualDealPopup : public PromoWidget {
  public:
    ContextualDealScript* contextualDealScript = nullptr;
};
class RummyLobbyContextualDealPopup : public ContextualDealPopup {};

class MegaBonusView : public PromoWidget {
  public:
    // The view's node, for tables that place it; none for the stand-in.
    virtual engine::Node* node() { return nullptr; }
    virtual void setData(const CommonMessage::MegaBonusDetails& /*details*/) {}
    virtual void OnAppResume() {}
    virtual bool shown() const { return false; }
};
class MegaBonusGotBonus : public PromoWidget {
  public:
    virtual void setData(int32_t /*gid*/, int64_t /*reward*/) {}
};
class MegaBonusTag : public PromoWidget {
  public:
    virtual void setMegaBonusData() {}
    virtual void onAppResume(double /*pauseSeconds*/) {}
    virtual void onMegaBonusClick() {}
};
// The switch bonus offered on the table the player switched to.
class SwitchGameBonusPopup : public PromoWidget {
  public:
    virtual void SetData(const SwitchTableDetailCommon& /*offer*/) {}
    virtual void showPopup(float /*autoCloseSeconds*/) {}
};
class SwitchGameGotBonusPopup : public PromoWidget {
  public:
    virtual void setData(int64_t /*reward*/, const std::string& /*text*/) {}
    virtual void showPopup(float /*autoCloseSeconds*/) {}
};
class TargetDealScript : public PromoWidget {
  public:
    virtual void setData(const CommonMessage::TargetDealConfigResponse& /*config*/) {}
    virtual void openAnimation() {}
    virtual void onAppResume(double /*pauseSeconds*/) {}
};
class TargetDealPopupScript : public PromoWidget {
  public:
    TargetDealScript* targetDealScript = nullptr;
};
class BonusWindow : public PromoWidget {
  public:
    virtual void setData(int32_t /*bonusType*/, const std::string& /*h1*/, const std::string& /*h2*/,
                         const std::string& /*h3*/, int64_t /*bonusChips*/, int64_t /*hammerChips*/) {}
};
class BonusPopUpIFScript : public PromoWidget {
  public:
    virtual void setChipsAmount(const std::string& /*text*/) {}
};
class LobbyBonusScript : public PromoWidget {
  public:
    virtual void setBonusTime(int64_t /*milliseconds*/) {}
    virtual void onAppResume(double /*pauseSeconds*/) {}
};
class ReturningBonusPopup : public PromoWidget {
  public:
    virtual void setData(const CommonMessage::ReturningBonusResponse& /*response*/) {}
};
class RateUsScript : public PromoWidget {};
class AdhocIconScript : public PromoWidget {};
class FreeChipsLobbyBtn : public PromoWidget {};
class AdhocBasePopup : public PromoWidget {
  public:
    virtual void openAnimation() {}
};
// The rummy lobby's new-look welcome overlay and its more-games hint.
class WelcomeNewQZ : public PromoWidget {};
class QZtoXJNuj : public PromoWidget {
  public:
    virtual void showAll() {}
};

}  // namespace shell
