#pragma once

#include "shell/roles/PromotionViews.h"
#include "store/megabonus/MegaBonusSceneViews.h"

namespace store {

class ContextualDealScript;
class ContextualDealPopup;

// The contextual-deal widget as the tables and the rummy lobby reach it: the deal's button on
// the scene (a table's layer 2, the rummy lobby's layer 1) and its popup (popup layer 1 at a
// table, 3 in the rummy lobby), made when first needed and linked to each other.
class ContextualDealRole : public shell::ContextualDealScript {
  public:
    void show() override;
    void hide() override;
    void setData(const CommonMessage::DealContextConfig& config) override;
    void setHidePopup(bool isHide) override;
    void setDealButtonVisible(bool visible);

    // The scene's deal button, made and linked when missing; null off a table or lobby.
    static store::ContextualDealScript* placed();
    static store::ContextualDealPopup* popupOfScene(bool isActive);
};

// The popup half: the tables hide it when they make the widget.
class ContextualDealPopupRole : public shell::ContextualDealPopup {
  public:
    void hide() override;
};

// The promotion views of the scene controllers: the deal button is the contextual deal's, the
// mega bonus its own views'.
class PromotionSceneViews : public shell::PromotionViews {
  public:
    explicit PromotionSceneViews(MegaBonusSceneViews& others) : others_(others) {}
    void setDealButtonVisible(bool visible) override;
    void showMegaBonusPopup(const std::string& location, bool isAuto, float autoCloseSeconds) override {
        others_.showMegaBonusPopup(location, isAuto, autoCloseSeconds);
    }
    void scheduleMegaBonusReminder(int32_t kind, int64_t millisFromNow) override {
        others_.scheduleMegaBonusReminder(kind, millisFromNow);
    }
    void cancelMegaBonusReminder(int32_t kind) override { others_.cancelMegaBonusReminder(kind); }

  private:
    MegaBonusSceneViews& others_;
};

}  // namespace store
