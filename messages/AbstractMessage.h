#pragma once

#include <cstdint>
#include <string>

#include "messages/MessageClass.h"

namespace CommonLibrary {

// Base of every wire message. Messages are plain values; the codec finds their properties
// through messageClass().
class AbstractMessage {
  public:
    AbstractMessage(std::int32_t classID, std::int64_t receiverID, std::int64_t playerID)
        : classID(classID), receiverID(receiverID), playerID(playerID) {}
    AbstractMessage(const AbstractMessage&) = default;
    AbstractMessage& operator=(const AbstractMessage&) = default;
    AbstractMessage(AbstractMessage&&) = default;
    AbstractMessage& operator=(AbstractMessage&&) = default;
    virtual ~AbstractMessage() = default;

    std::int32_t classID = 0;
    std::int64_t receiverID = 0;
    std::int64_t playerID = 0;
    // Milliseconds the frame waited between arrival and decoding; local, never written.
    std::int64_t receivedTimeDiff = 0;

    virtual const MessageClass& messageClass() const = 0;
    // Compact JSON text of this object.
    std::string toJSON() const;

    bool operator==(const AbstractMessage&) const = default;
};

}  // namespace CommonLibrary
