#pragma once

#include <cstdint>
#include <string>

#include "transport/PlatformReports.h"

namespace testing_support {

// The platform's reports for fixtures without the platform services: nothing is recorded.
class StandInPlatformReports : public CommonLibrary::PlatformReports {
  public:
    void setSocketMessage(std::int32_t, const std::string&) override {}
    void trackReturningPlayer(std::int32_t) override {}
    void showVideoCompleteResponse(const CommonMessage::AdvVideoCompleteResponse&) override {}
};

}  // namespace testing_support
