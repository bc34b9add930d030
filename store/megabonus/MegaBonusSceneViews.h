#pragma once

#include <cstdint>
#include <string>

#include "store/megabonus/MegaBonusNotification.h"

namespace store {

// The mega bonus's part of the promotion views: its information popup on popup layer 1 and its
// reminders through the native bridge.
class MegaBonusSceneViews {
  public:
    explicit MegaBonusSceneViews(platform::NativeCall* bridge = nullptr) : notification_(bridge) {}

    void showMegaBonusPopup(const std::string& location, bool isAuto, float autoCloseSeconds);
    void scheduleMegaBonusReminder(int32_t kind, int64_t millisFromNow) {
        notification_.schedule(kind, millisFromNow);
    }
    void cancelMegaBonusReminder(int32_t kind) { notification_.cancel(kind); }

  private:
    MegaBonusNotification notification_;
};

}  // namespace store
