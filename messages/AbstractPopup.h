#pragma once

#include <cstdint>

#include "messages/AbstractMessage.h"

namespace CommonLibrary {

// Base of the server-pushed popups. A list of popups decodes into this class alone.
class AbstractPopup : public AbstractMessage {
  public:
    AbstractPopup() : AbstractMessage(0, 0, 0) {}
    AbstractPopup(std::int32_t classID, std::int64_t receiverID, std::int64_t playerID)
        : AbstractMessage(classID, receiverID, playerID) {}

    std::int32_t type = 0;
    float priority = 0.0f;

    static const MessageClass& staticClass();
    const MessageClass& messageClass() const override { return staticClass(); }

    bool operator==(const AbstractPopup&) const = default;
};

}  // namespace CommonLibrary
