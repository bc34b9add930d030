#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "shell/game/MegaBonusModel.h"

namespace platform {
class NativeCall;
}

namespace store {

using shell::MegaBonusChallenge;
using shell::MegaBonusModel;

// The three mega-bonus reminders as local notifications of the native bridge. A reminder's id is
// its kind (GameConstants::MegaBonus_*): "0" deadline near, "1" start playing, "2" collect.
class MegaBonusNotification {
  public:
    struct Texts {
        std::string title;
        std::string content;
        std::string trackingTag;
    };

    // Without a bridge, the run's bridge at each call (it is made once the platform is set up).
    explicit MegaBonusNotification(platform::NativeCall* bridge = nullptr) : bridge_(bridge) {}

    // Replaces the reminder of that kind, firing millisFromNow from now. Nothing without stored
    // details or for a kind that is not one of the three.
    void schedule(int32_t kind, int64_t millisFromNow);
    // Cancels one kind; other values do nothing.
    void cancel(int32_t kind);
    void cancelAll();

    // The reminder's texts for the challenge; none for an unknown kind. originalTimeLeft is the
    // challenge's time as sent, which the deadline reminder's duration counts from.
    static std::optional<Texts> texts(int32_t kind, const MegaBonusChallenge& challenge,
                                      int64_t millisFromNow, int64_t originalTimeLeft);
    // "1 hr35 mins!" and the like: whole minutes, hours above minsThreshold.
    static std::string timeInHrsAndMins(int64_t millis, int32_t minsThreshold);

  private:
    platform::NativeCall& bridge() const;

    platform::NativeCall* bridge_;
};

}  // namespace store
