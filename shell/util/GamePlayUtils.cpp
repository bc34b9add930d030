/*
 * Keeps the list of open popups and carries helpers that the games share for account details,
 * sounds, node positions and short texts. Popups enter through setNewPopup() and leave through
 * removePopupEntry(). The list holds handles that go empty when a popup is destroyed, so the
 * queries prune it first, and the loops that notify every popup walk a copy, since a popup may
 * register or leave while it is being told. Which popup is on top is decided by layer before
 * anything else.
 */
#include "shell/util/GamePlayUtils.h"

#include "shell/game/GameModule.h"
#include "shell/game/GameRegistry.h"

#include <algorithm>
#include <charconv>

#include "engine/Engine.h"
#include "engine/Graphic.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "messages/common/CommonMessage/AccountDetail.h"
#include "messages/common/CommonMessage/DeviceDetails.h"
#include "messages/common/CommonMessage/FacebookDetails.h"
#include "shell/media/AudioPlayer.h"
#include "shell/state/DeviceData.h"
#include "shell/state/GameConstants.h"
#include "shell/state/GameData.h"
#include "shell/state/UserData.h"
#include "shell/util/NumberText.h"

namespace shell {

GamePlayUtils& GamePlayUtils::instance() {
    static GamePlayUtils utils;
    return utils;
}

// A popup destroyed without unregistering leaves an empty handle behind; it no longer counts.
void GamePlayUtils::prune() {
    std::erase_if(openedPopups_, [](const engine::Ref<StackedPopup>& p) { return !p; });
}

// Registering a popup again changes nothing and notifies nobody.
void GamePlayUtils::setNewPopup(StackedPopup& popup) {
    prune();
    for (const auto& entry : openedPopups_)
        if (entry.get() == &popup)
            return;
    openedPopups_.emplace_back(&popup);
    // The copy keeps the loop valid if newPopupAdded() changes the list, and the check below skips
    // a popup destroyed by an earlier call. The new popup is in the list by now, so it is told
    // about itself too.
    const auto entries = openedPopups_;
    for (const auto& entry : entries)
        if (entry)
            entry->newPopupAdded(popup);
}

void GamePlayUtils::removePopupEntry(const StackedPopup& popup) {
    std::erase_if(openedPopups_, [&](const engine::Ref<StackedPopup>& p) { return !p || p.get() == &popup; });
}

bool GamePlayUtils::hasClosedAllPopups() {
    prune();
    return openedPopups_.empty();
}

std::size_t GamePlayUtils::openedPopupCount() {
    prune();
    return openedPopups_.size();
}

bool GamePlayUtils::removeTopPopup(bool fromBackButton) {
    prune();
    if (openedPopups_.empty())
        return false;
    // The first popup sets the starting layer even if it refuses the back key. If it does refuse,
    // and no other popup in its layer or a higher one accepts, nothing closes and the result is
    // false.
    std::size_t topLayer = openedPopups_.front()->layerPosition();
    for (std::size_t i = 1; i < openedPopups_.size(); ++i) {
        const StackedPopup& entry = *openedPopups_[i];
        if (!fromBackButton || entry.backKeyClose())
            topLayer = std::max(topLayer, entry.layerPosition());
    }
    // Within the top layer the popup registered last goes first. The call to it may change the
    // list, so the function returns right after it instead of going on with the iterator.
    for (auto it = openedPopups_.rbegin(); it != openedPopups_.rend(); ++it) {
        StackedPopup* entry = it->get();
        if (entry->layerPosition() != topLayer)
            continue;
        if (!fromBackButton) {
            entry->removeFromOutside();
            return true;
        }
        if (entry->backKeyClose()) {
            entry->removingFromBackKey();
            return true;
        }
    }
    return false;
}

void GamePlayUtils::removeAllPopups() {
    const auto entries = openedPopups_;
    for (const auto& entry : entries)
        if (entry)
            entry->removeFromOutside();
    // Drops whatever is still registered, including a popup that was added during the loop.
    openedPopups_.clear();
}

bool GamePlayUtils::isAnyoneTop(const StackedPopup& popup) {
    prune();
    const std::size_t layer = popup.layerPosition();
    for (const auto& entry : openedPopups_) {
        const std::size_t entryLayer = entry->layerPosition();
        // The comparison within a layer is strict, so a registered popup does not count as being
        // above itself. At layer 2, position 1, it is covered by position 3 of layer 2 or by
        // anything in layer 3.
        const bool below =
            entryLayer == layer ? popup.positionInLayer() < entry->positionInLayer() : layer < entryLayer;
        if (below)
            return true;
    }
    return false;
}

void GamePlayUtils::OnResumeOpenedPopUps() {
    const auto entries = openedPopups_;
    for (const auto& entry : entries)
        if (entry)
            entry->onAppResume();
}

std::string GamePlayUtils::getTrackGameID() const {
    const int32_t gameId = GameData::instance().gameId;
    if (gameId == 0)
        return "Main_Lobby";
    const GameModule* game = GameRegistry::instance().forGame(gameId);
    // The module gets -1 as the scene when no scene hook is set, and a game that is not registered
    // gives an empty id.
    return game ? game->trackGameID(currentSceneIndex ? currentSceneIndex() : -1) : "";
}

CommonMessage::AccountDetail GamePlayUtils::buildAccountDetails(int32_t gameID, const GameData& gameData,
                                                                const UserData& user,
                                                                const DeviceData& device,
                                                                const std::string& regKey) {
    CommonMessage::DeviceDetails details;
    details.connectionType = device.connectionType;
    details.blocked = -1;
    details.deviceId = device.deviceID;
    details.idType = NumberText::toInt32(device.deviceIDType);
    details.deviceId1 = device.deviceID1;
    details.idType1 = NumberText::toInt32(device.deviceIDType1);
    details.googleAdsId = device.adID;
    details.latitude = NumberText::toDouble(device.latitude);
    details.longitude = NumberText::toDouble(device.longitude);
    details.platForm = device.platform;
    details.regKey = regKey;
    details.deviceMake = device.manufacturer;
    details.version = device.osVersion;
    details.resolution = gameData.resolutionText();
    details.deviceModel = device.model;
    details.operatorName = device.networkOperator;

    CommonMessage::FacebookDetails social;
    social.fbUid = user.appScopedFbUserID;
    social.link = user.link;
    social.gender = user.gender;
    social.fName = user.firstName;
    social.lName = user.lastName;
    // Education and work are sent as present but empty messages, not left out.
    social.education.emplace();
    social.work.emplace();
    social.fbBusinessToken = user.fbBusinessToken;

    CommonMessage::AccountDetail account;
    account.sessionId = gameData.sessionId;
    account.acqGame = gameID;
    account.skinId = 1;
    account.name = user.firstName;
    account.email = user.email;
    account.timeZone = user.timezone;
    account.locale = user.locale;
    account.loginChannel = user.loginChannel;
    account.appVersion = gameData.app.appVersion;
    account.isNewSession = gameData.firstTimeLogin;
    account.installerPackage = gameData.app.packageIdentifier;
    account.cityName = device.cityName;
    account.deviceDetails = std::move(details);
    account.facebookDetails = std::move(social);
    return account;
}

void GamePlayUtils::sendAccountDetails(int32_t gameID) {
    GameData& gameData = GameData::instance();
    gameData.gameId = gameID;
    const std::string regKey = pushRegistrationId ? pushRegistrationId() : std::string();
    const auto account =
        buildAccountDetails(gameID, gameData, UserData::instance(), DeviceData::instance(), regKey);
    if (sendMessage)
        sendMessage(account);
    // Cleared only after the details are built, so the first call reports a new session and later
    // ones do not, unless the flag is set again. It is cleared even when no send hook is set.
    gameData.firstTimeLogin = false;
}

void GamePlayUtils::playButtonClickSound() {
    playSound(AudioPlayer::BUTTON_CLICK);
}

void GamePlayUtils::playSound(std::string_view clip) {
    if (AudioPlayer* player = AudioPlayer::instance())
        player->playSound(clip, 0);
}

// No handle comes back to cancel the call with, so whatever the callback captures has to stay
// valid until the delay is over.
void GamePlayUtils::executeAfterTime(engine::Engine& engine, float delayInSeconds,
                                     CommonData::GenericCallback callback) {
    engine.tweens().sequence().insertCallback(delayInSeconds, [callback = std::move(callback)] {
        if (callback)
            callback();
    });
}

bool GamePlayUtils::hasChildren(const engine::Node& node) {
    return node.childCount() > 0;
}

// Lists direct children only, as plain pointers that are good for as long as those children exist.
std::vector<engine::Node*> GamePlayUtils::getChildren(const engine::Node& node) {
    std::vector<engine::Node*> children;
    children.reserve(node.childCount());
    for (std::size_t i = 0; i < node.childCount(); ++i)
        children.push_back(node.child(i));
    return children;
}

void GamePlayUtils::setXPos(engine::Node& node, float xPos) {
    setPosition(node, xPos, node.localPosition().y);
}

void GamePlayUtils::setYPos(engine::Node& node, float yPos) {
    setPosition(node, node.localPosition().x, yPos);
}

void GamePlayUtils::setPosition(engine::Node& node, engine::Vec2 position) {
    setPosition(node, position.x, position.y);
}

// The other position helpers end here, so z becomes 0 even when only x or y is meant to change.
void GamePlayUtils::setPosition(engine::Node& node, float xPos, float yPos) {
    node.setLocalPosition({xPos, yPos, 0});
}

void GamePlayUtils::setAlpha(engine::Graphic& image, float alpha) {
    image.setAlpha(alpha);
}

// Scales pixels to the fixed screen size and moves the origin to the centre: on a 1000 by 500
// screen, (750, 250) gives a quarter of the width and 0. A screen without size gives the origin,
// which avoids dividing by zero.
engine::Vec2 GamePlayUtils::mousePosition(engine::Vec2 pointerPixels, engine::Vec2 screenPixels) {
    if (screenPixels.x <= 0 || screenPixels.y <= 0)
        return {};
    const auto width = static_cast<float>(GameData::TOTAL_SCREEN_WIDTH);
    const auto height = static_cast<float>(GameData::TOTAL_SCREEN_HEIGHT);
    return {pointerPixels.x * width / screenPixels.x - width / 2,
            pointerPixels.y * height / screenPixels.y - height / 2};
}

bool GamePlayUtils::doesIDFallInPath(int64_t id, int32_t path) {
    // A negative id that is not a multiple of four has a negative remainder, which cannot be a
    // shift count.
    const int64_t bit = id % 4;
    if (bit < 0)
        return false;
    const int32_t selected = int32_t{1} << bit;
    int64_t remaining = path;
    // Takes the path apart into powers of two, largest first. Id 6 selects 4, which is found in
    // path 5 (4 + 1) but not in path 3 (2 + 1). A path of 15 or more accepts all four remainders,
    // and one of 0 or less accepts none.
    for (const int32_t power : {8, 4, 2, 1}) {
        if (power > remaining)
            continue;
        if (power == selected)
            return true;
        remaining -= power;
    }
    return false;
}

namespace {

std::string twoDigits(int64_t value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

}  // namespace

// 3725000 ms gives "01:02:05", or "02:05" with noHours, where full hours are dropped. Part seconds
// are dropped, and a negative time counts as 0.
std::string GamePlayUtils::createTimeString(int64_t miliSeconds, bool noHours) {
    const int64_t ms = miliSeconds < 0 ? 0 : miliSeconds;
    const int64_t hours = ms / 3'600'000;
    const int64_t rest = (ms / 1000) % 3600;
    const std::string minutesAndSeconds = twoDigits(rest / 60) + ":" + twoDigits(rest % 60);
    return noHours ? minutesAndSeconds : twoDigits(hours) + ":" + minutesAndSeconds;
}

std::string GamePlayUtils::getZeroTrimmedValue(std::string_view str) {
    if (str.empty())
        return {};
    // The length alone decides the suffix: six characters are read as a four-character number plus
    // "Cr", so "1.50Cr" gives "1.5Cr". Otherwise the last character is the suffix, and "2.50L"
    // gives "2.5L".
    if (str.size() == 6)
        return removeZerosAfterDecimal(str.substr(0, 4)) + "Cr";
    return removeZerosAfterDecimal(str.substr(0, str.size() - 1)) + std::string(str.substr(str.size() - 1));
}

std::string GamePlayUtils::removeZerosAfterDecimal(std::string_view str) {
    std::string_view text = str;
    if (!text.empty() && text.back() == '.')
        text.remove_suffix(1);
    const std::size_t point = text.find('.');
    if (point == std::string_view::npos)
        return std::string(str);

    const std::string_view integerText = text.substr(0, point);
    int32_t integerPart = 0;
    const auto [end, error] =
        std::from_chars(integerText.data(), integerText.data() + integerText.size(), integerPart);
    // The part before the point must be a whole number that fits 32 bits; otherwise the text comes
    // back unchanged, as "1,234.50" does.
    if (integerText.empty() || error != std::errc() || end != integerText.data() + integerText.size())
        return std::string(str);

    std::string_view digits = text.substr(point + 1);
    while (!digits.empty() && (digits.back() == '0' || digits.back() == '.'))
        digits.remove_suffix(1);
    // "-0.5" keeps its sign, which the integer alone has lost.
    const std::string whole =
        integerPart == 0 && integerText.front() == '-' ? std::string("-0") : std::to_string(integerPart);
    // With no decimals left the point goes too: "3.00" gives "3".
    if (digits.empty())
        return whole;
    return whole + "." + std::string(digits);
}

}  // namespace shell
