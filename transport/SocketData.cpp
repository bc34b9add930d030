/*
 * Maps each connection status to the spelling of its enumerator.
 */
#include "transport/SocketData.h"

namespace CommonLibrary {

const char* toString(SocketData::SocketStatus status) {
    using T = SocketData::SocketStatus;
    switch (status) {
        case T::CONNECTED:
            return "CONNECTED";
        case T::CONNECTION_LOST:
            return "CONNECTION_LOST";
        case T::CLOSED_MANUALLY:
            return "CLOSED_MANUALLY";
        case T::CHECK_CONNECTION:
            return "CHECK_CONNECTION";
        case T::NONE:
            return "NONE";
        case T::CLOSED_BY_SERVER:
            return "CLOSED_BY_SERVER";
    }
    // Reached only by a value cast from an integer outside 0 to 5, since each enumerator returns
    // from its own case.
    return "UNKNOWN";
}

}  // namespace CommonLibrary
