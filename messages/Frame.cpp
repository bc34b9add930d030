/*
 * Carries a frame's header and body and measures how long a received frame waited:
 * setReceivedTime() stamps it, and receivedTimeDiff() later subtracts that stamp on the same
 * clock.
 */
#include "messages/Frame.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "messages/Utf8.h"

namespace CommonLibrary {

Frame::Frame(std::int32_t classID, std::int64_t receiverID, std::vector<std::uint8_t> payload)
    : classID(classID), receiverID(receiverID), payload(std::move(payload)) {}

Frame::Frame(std::int32_t classID, std::int64_t receiverID, std::string messageName,
             std::vector<std::uint8_t> payload)
    : classID(classID),
      receiverID(receiverID),
      messageName(std::move(messageName)),
      payload(std::move(payload)) {}

std::string Frame::message() const {
    return Utf8::decode(payload);
}

std::int64_t Frame::receivedTimeDiff(const engine::Clock& clock) const {
    if (!receivedTimeSet)
        return 0;
    const double elapsed = (clock.monotonicSeconds() - receivedMonotonicSeconds_) * 1000.0;
    // Written as a negation so that NaN also ends up as 0.
    if (!(elapsed > 0.0))
        return 0;
    // Casting a double beyond the int64 range is undefined.
    if (elapsed >= 9.0e18)
        return INT64_MAX;
    // The nudge lets 4.9999999, a rounding error short of 5, floor to 5.
    return static_cast<std::int64_t>(std::floor(elapsed + 1e-6));
}

void Frame::setReceivedTime(const engine::Clock& clock) {
    receivedTime = clock.localDateTime();
    receivedMonotonicSeconds_ = clock.monotonicSeconds();
    receivedTimeSet = true;
}

}  // namespace CommonLibrary
