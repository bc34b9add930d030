/*
 * Keeps the game server's latest messages for the automation hook and sends the answers.
 * setSocketMessage fills the stores; the sendDataToAndroid overload with a class identifier looks
 * a message up and passes its text to the other overload, the one place that reaches the channel.
 */
#include "platform/automation/MessageBank.h"

#include "platform/automation/AutomationChannel.h"

namespace platform {

MessageBank& MessageBank::instance() {
    static MessageBank bank;
    return bank;
}

void MessageBank::setSocketMessage(std::int32_t classID, std::string message) {
    if (!AUTOMATION)
        return;
    if (classID == POKER_GAMEPLAY_NOTIF) {
        // Copied here because the same text is moved into the map below. A sixth notification
        // pushes out the oldest, which leaves places 0 to 4.
        gameplayNotifList_.push_front(message);
        if (gameplayNotifList_.size() > MAX_GAMEPLAY_NOTIFS)
            gameplayNotifList_.pop_back();
    }
    socketMessages_.insert_or_assign(classID, std::move(message));
}

std::optional<std::string> MessageBank::getSocketMessage(std::int32_t classID) const {
    const auto it = socketMessages_.find(classID);
    if (it == socketMessages_.end())
        return std::nullopt;
    return it->second;
}

void MessageBank::removeSocketMessage(std::int32_t classID) {
    socketMessages_.erase(classID);
}

void MessageBank::sendDataToAndroid(std::int32_t classID, bool toRemove, std::optional<std::int32_t> index) {
    if (index) {
        if (classID != POKER_GAMEPLAY_NOTIF)
            return;
        const bool held = *index >= 0 && static_cast<std::size_t>(*index) < gameplayNotifList_.size();
        sendDataToAndroid(held ? gameplayNotifList_[static_cast<std::size_t>(*index)] : std::string(NONE));
        return;
    }
    // This is a copy, so the stored entry can be erased before the text is sent. Erasing it leaves
    // the list of poker notifications untouched.
    const auto message = getSocketMessage(classID);
    if (message && toRemove)
        removeSocketMessage(classID);
    sendDataToAndroid(message.value_or(NONE));
}

void MessageBank::sendDataToAndroid(const std::string& text) {
    if (AUTOMATION && channel_)
        channel_->bankData(text);
}

void MessageBank::clear() {
    socketMessages_.clear();
    gameplayNotifList_.clear();
}

}  // namespace platform
