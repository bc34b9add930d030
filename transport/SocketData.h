#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace CommonLibrary {

// Where the connection goes and whether a lost one comes back by itself.
struct SocketData {
    // Connection states as the connection reports them to the dispatcher.
    enum class SocketStatus : std::int32_t {
        CONNECTED = 0,
        CONNECTION_LOST = 1,
        CLOSED_MANUALLY = 2,
        CHECK_CONNECTION = 3,
        NONE = 4,
        // The server closed or reset the connection; the socket has been shut down.
        CLOSED_BY_SERVER = 5,
    };

    // Set by the dispatcher on the main thread before each connection it opens.
    std::string Host;
    std::int32_t Port = 0;
    // Read and written by the dispatcher and the disconnection popup.
    std::atomic<bool> autoReconnect{true};
};

const char* toString(SocketData::SocketStatus status);

}  // namespace CommonLibrary
