#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "transport/ClientServices.h"

namespace platform {

// The tracking event the platform sends with a push message: a JSON object with the members
// "st1", "st2", "st3", "name" and "value".
class PushTracking {
  public:
    // Each member's text ("" when absent); none when the text is not a JSON object.
    static std::optional<CommonLibrary::TrackingEvent> parse(std::string_view json);
};

}  // namespace platform
