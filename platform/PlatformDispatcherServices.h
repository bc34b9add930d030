#pragma once

#include <cstdint>
#include <string>

#include "transport/PlatformReports.h"

namespace platform {

// The platform's part of the dispatcher's services: every dispatched frame reaches the automation
// hook's message bank, the returning-player day reaches the attribution service, and the video-ad
// completion reaches the rewarded-ad controller.
class PlatformDispatcherServices : public CommonLibrary::PlatformReports {
  public:
    void setSocketMessage(std::int32_t classID, const std::string& text) override;
    void trackReturningPlayer(std::int32_t dayReturnCount) override;
    void showVideoCompleteResponse(const CommonMessage::AdvVideoCompleteResponse& message) override;
};

}  // namespace platform
