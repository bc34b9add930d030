#pragma once

#include <cstdint>

#include "messages/MessageClass.h"

namespace rummy {

// Which message class a frame that reaches the rummy table decodes as. The rummy catalogue
// carries the tournament answer on the common identifier, but the server's answer is the common
// message: that identifier decodes as the common class.
class RummyMessageClasses {
  public:
    RummyMessageClasses() = delete;

    // Null for an identifier neither catalogue names there.
    static const CommonLibrary::MessageClass* forFrame(std::int32_t classID);
};

}  // namespace rummy
