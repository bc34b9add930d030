#pragma once

#include <cstdint>

#include "messages/MessageClass.h"

namespace teenpatti {

// Which message class a frame that reaches the teen patti table decodes as. The teen patti group
// of identifiers also holds a few common messages (the shared deal classes); those decode as the
// common class.
class TeenpattiMessageClasses {
  public:
    TeenpattiMessageClasses() = delete;

    // Null for an identifier neither catalogue names in the group, and for any other group.
    static const CommonLibrary::MessageClass* forFrame(std::int32_t classID);
};

}  // namespace teenpatti
