#pragma once

#include "shell/roles/PromotionViews.h"
#include "store/megabonus/MegaBonusNotification.h"

namespace store {

// The mega bonus's part of the promotion views: its information popup on popup layer 1 and its
// reminders through the native bridge. The deal button stays with the views given.
class MegaBonusSceneViews : public shell::PromotionViews {
  public:
    explicit MegaBonusSceneViews(shell::PromotionViews& others, platform::NativeCall* bridge = nullptr)
        : others_(others), notification_(bridge) {}

    void setDealButtonVisible(bool visible) override { others_.setDealButtonVisible(visible); }
    void showMegaBonusPopup(const std::string& location, bool isAuto, float autoCloseSeconds) override;
    void scheduleMegaBonusReminder(int32_t kind, int64_t millisFromNow) override {
        notification_.schedule(kind, millisFromNow);
    }
    void cancelMegaBonusReminder(int32_t kind) override { notification_.cancel(kind); }

  private:
    shell::PromotionViews& others_;
    MegaBonusNotification notification_;
};

}  // namespace store
