#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>

namespace platform {

class AutomationChannel;

// The automation hook's memory of the game server's messages: the JSON text of the latest
// message of each class identifier and the last five poker game-play notifications, and the
// road for answers. It stores and answers only while the hook is on. Main thread only.
class MessageBank {
  public:
    static constexpr std::int32_t POKER_GAMEPLAY_NOTIF = 0x800003;
    static constexpr std::size_t MAX_GAMEPLAY_NOTIFS = 5;
    static constexpr const char* NONE = "null";

    static MessageBank& instance();

    void init(bool value) { AUTOMATION = value; }
    bool isOn() const { return AUTOMATION; }
    // Not owned; none drops every answer.
    void setChannel(AutomationChannel* channel) { channel_ = channel; }

    // Every received frame, before it is dispatched.
    void setSocketMessage(std::int32_t classID, std::string message);
    std::optional<std::string> getSocketMessage(std::int32_t classID) const;
    void removeSocketMessage(std::int32_t classID);
    // With an index: the poker game-play notification at that place (0 the newest), no answer for
    // any other identifier. Without: the stored text, removed when asked. "null" when none.
    void sendDataToAndroid(std::int32_t classID, bool toRemove, std::optional<std::int32_t> index);
    void sendDataToAndroid(const std::string& text);

    void clear();

  private:
    bool AUTOMATION = false;
    std::map<std::int32_t, std::string> socketMessages_;
    std::deque<std::string> gameplayNotifList_;  // newest first
    AutomationChannel* channel_ = nullptr;
};

}  // namespace platform
