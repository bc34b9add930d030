/*
 * Answers the dispatcher's questions about table, player, device and connection by reading the
 * shared state objects at the moment of the call, and writes the messages and flags it receives
 * back into GameData. These methods keep no copy, so an answer is as fresh as the state behind it.
 */
#include "shell/controller/DispatcherSession.h"

#include "engine/Platform.h"
#include "messages/common/CommonMessage/ReturningBonusResponse.h"
#include "shell/controller/ControllerServices.h"
#include "shell/state/DeviceData.h"
#include "shell/state/GameData.h"
#include "shell/state/UserData.h"

namespace shell {

void DispatcherSession::storeMessage(std::shared_ptr<CommonLibrary::AbstractMessage> message) {
    // The argument is moved on, so message must not be used after this line.
    GameData::instance().setSocketMessage(std::move(message));
}

std::int64_t DispatcherSession::currTableID() const {
    return GameData::instance().currTableID();
}

std::int64_t DispatcherSession::playerID() const {
    return UserData::instance().playerID;
}

bool DispatcherSession::isFBLogin() const {
    return UserData::instance().isFBLogin();
}

std::int64_t DispatcherSession::appScopedFbUserID() const {
    return UserData::instance().appScopedFbUserID;
}

std::string DispatcherSession::firstName() const {
    return UserData::instance().firstName;
}

std::string DispatcherSession::deviceId() const {
    return DeviceData::instance().deviceID;
}

std::string DispatcherSession::getCurrentConfig(std::string_view name) const {
    return GameData::instance().getCurrentConfig(name);
}

bool DispatcherSession::isSwitchGame() const {
    return GameData::instance().isSwitchGame;
}

bool DispatcherSession::hasInternetReachability() const {
    const engine::Platform* platform = ControllerServices::instance().platform;
    // Without a platform the answer is true, so a client that has none set counts as online.
    return !platform || platform->internetReachable();
}

void DispatcherSession::setStoreFlags(bool isDropDownEnabled, bool isNewStoreSkin, bool isMegaBonusEnabled) {
    // ParentController reads two of these: isDropDownEnabled lets the store reopen on a remembered
    // game, and isMegaBonusEnabled gates the countdown and its popup.
    GameData& data = GameData::instance();
    data.isDropDownEnabled = isDropDownEnabled;
    data.isNewStoreSkin = isNewStoreSkin;
    data.isMegaBonusEnabled = isMegaBonusEnabled;
}

void DispatcherSession::setMegaBonusOriginalTimeLeft(std::int64_t timeLeft) {
    GameData::instance().megaBonusOriginalTimeLeft = timeLeft;
}

void DispatcherSession::setReturningBonusResponse(
    std::shared_ptr<CommonMessage::ReturningBonusResponse> response) {
    // The response is copied, so later changes through the caller's pointer do not show; null
    // clears the stored one.
    if (response)
        GameData::instance().returningBonusResponse = *response;
    else
        GameData::instance().returningBonusResponse.reset();
}

}  // namespace shell
