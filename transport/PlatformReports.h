#pragma once

#include <cstdint>
#include <string>

namespace CommonMessage {
class AdvVideoCompleteResponse;
}

namespace CommonLibrary {

// What the dispatcher reports to the platform services: the automation hook's record of every
// dispatched frame, the returning player for attribution and the rewarded video's completion.
// Main thread only.
class PlatformReports {
  public:
    virtual ~PlatformReports() = default;
    virtual void setSocketMessage(std::int32_t classID, const std::string& text) = 0;
    virtual void trackReturningPlayer(std::int32_t dayReturnCount) = 0;
    virtual void showVideoCompleteResponse(const CommonMessage::AdvVideoCompleteResponse& message) = 0;
};

}  // namespace CommonLibrary
