#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Clock.h"

namespace CommonLibrary {

// One frame as it travels: header values and the body after decompression (UTF-8 JSON).
class Frame {
  public:
    Frame() = default;
    // A received frame: its name is filled in once the body is decoded.
    Frame(std::int32_t classID, std::int64_t receiverID, std::vector<std::uint8_t> payload);
    // A frame to send.
    Frame(std::int32_t classID, std::int64_t receiverID, std::string messageName,
          std::vector<std::uint8_t> payload);

    std::int32_t classID = 0;
    std::int64_t receiverID = 0;
    std::string messageName;
    std::vector<std::uint8_t> payload;
    engine::DateTime receivedTime;
    bool receivedTimeSet = false;
    // The connection a received frame came on (numbered from 1); 0 for frames made here.
    std::uint64_t connection = 0;

    // The payload as text; ill-formed UTF-8 turns into U+FFFD.
    std::string message() const;
    // Whole milliseconds since setReceivedTime, 0 when never stamped. Measured on the monotonic
    // clock, so a change of the device's clock cannot make a frame look older or younger.
    std::int64_t receivedTimeDiff(const engine::Clock& clock) const;
    void setReceivedTime(const engine::Clock& clock);

  private:
    double receivedMonotonicSeconds_ = 0.0;
};

}  // namespace CommonLibrary
