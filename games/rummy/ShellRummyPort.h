#pragma once

#include "games/rummy/RummyShellPort.h"

namespace rummy {

// The rummy port on the running shell: the application controller's engine clock and scene
// machine, the current scene controller's store, and the controller services' send and tracking.
class ShellRummyPort : public RummyShellPort {
  public:
    static constexpr int RUMMY_LOBBY_SCENE = 6;
    static constexpr int RUMMY_TABLE_SCENE = 7;

    double monotonicSeconds() const override;
    void send(CommonLibrary::AbstractMessage& message) override;
    void track(const CommonLibrary::TrackingEvent& event) override;
    void openTable(int32_t tableType) override;
    void openStoreForLowBalance() override;
};

}  // namespace rummy
