#pragma once

#include <cstdint>
#include <string>

#include "shell/controller/DispatcherServices.h"

namespace platform {

// The dispatcher's services with the platform's part filled in: every dispatched frame reaches the
// automation hook's message bank, the returning-player day reaches the attribution service, and
// the video-ad completion reaches the rewarded-ad controller.
class PlatformDispatcherServices : public shell::DispatcherServices {
  public:
    void setSocketMessage(std::int32_t classID, const std::string& text) override;
    void trackReturningPlayer(std::int32_t dayReturnCount) override;
    void showVideoCompleteResponse(const CommonMessage::AdvVideoCompleteResponse& message) override;
};

}  // namespace platform
