#pragma once

#include <cstdint>

#include "messages/AbstractMessage.h"
#include "transport/ClientServices.h"

namespace rummy {

// What the rummy utilities need of the client around them that the shell's shared state does
// not give: the monotonic clock, the dispatcher's send, tracking, and the two ways out of a
// lobby button (the table scene, or the store for lack of chips).
class RummyShellPort {
  public:
    virtual ~RummyShellPort() = default;

    virtual double monotonicSeconds() const = 0;
    virtual void send(CommonLibrary::AbstractMessage& message) = 0;
    virtual void track(const CommonLibrary::TrackingEvent& event) = 0;
    // The rummy table scene with {"tableType": tableType} as its load data.
    virtual void openTable(int32_t tableType) = 0;
    // The store opened for lack of balance, and the contextual deal over it in the rummy lobby.
    virtual void openStoreForLowBalance() = 0;
};

}  // namespace rummy
