#pragma once

#include <optional>
#include <string>

namespace shell {

// One event for the web collector. A field left empty keeps what the shared tracking record
// held before; an empty text clears it.
struct TrackingEvent {
    std::optional<std::string> st1, st2, st3, name, value;
    bool operator==(const TrackingEvent&) const = default;
};

}  // namespace shell
