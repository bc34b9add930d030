#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Node;
}
namespace CommonLibrary {
class AbstractMessage;
}

namespace platform {

// The roads from the platform services to features that sit above them or beside them (the
// login, the lobbies, the tables, the scene machine, the popups). Each hook may be empty; an
// empty hook does nothing and reads as "none". The application fills them at start-up; the
// busy cursor, the send and the device defaults are the controller services'.
class PlatformHooks {
  public:
    static PlatformHooks& instance();

    // --- login ---
    // The native guest login's answer.
    std::function<void(const std::string& email, const std::string& locale)> guestLoginCallback;

    // --- lobbies ---
    // The current lobby controller's audio-consent popup, when a lobby is current.
    std::function<void()> showZaprCustomPopup;
    // The current lobby's video-ad button and its free-chips video popup, when it has them.
    std::function<void()> hideLobbyAdButton;
    std::function<void()> hideFreeChipsVideoPopup;

    // --- scene machine and server configuration ---
    std::function<int()> currentSceneIndex;
    // Runs the server set-up again with a server from the automation hook.
    std::function<void(const std::string& server)> setupServer;

    void reset() { *this = PlatformHooks{}; }
    std::vector<std::string> emptyRequired() const;
};

}  // namespace platform
