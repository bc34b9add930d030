#include "shell/state/GameData.h"

#include "engine/AmountMath.h"
#include "engine/Clock.h"
#include "messages/common/CommonMessage/AccountDetailResponse.h"
#include "messages/common/CommonMessage/XJMainLobbyRequest.h"
#include "shell/state/DeviceData.h"
#include "shell/state/NameConstants.h"
#include "shell/util/LocalStorageUtility.h"
#include "shell/util/NumberText.h"

namespace shell {

GameData& GameData::instance() {
    static GameData data;
    return data;
}

// A panel of 720 by 1280 gives width 1280 and height 720, hence ends at -640, 640, 360 and -360.
// Odd sizes round toward zero, so both sides stay symmetric.
void GameData::setScreenExtents(int32_t panelWidth, int32_t panelHeight) {
    const int32_t width = panelWidth >= panelHeight ? panelWidth : panelHeight;
    const int32_t height = panelWidth >= panelHeight ? panelHeight : panelWidth;
    TOTAL_SCREEN_WIDTH = width;
    TOTAL_SCREEN_HEIGHT = height;
    LEFT_END = -width / 2;
    RIGHT_END = width / 2;
    TOP_END = height / 2;
    BOTTOM_END = -height / 2;
}

// Empties the message store only; bonusInfo, returningBonusResponse and the flags keep their
// values.
void GameData::clearAllSocketMessages() {
    socketMessages_.clear();
}

// The id is stored in any case, also 0 or below; the conditions limit only the display.
void GameData::setCurrTableID(int64_t tableID) {
    currTableID_ = tableID;
    if (tableID > 0 && !isProductionServer && tableIdDisplay)
        tableIdDisplay(tableID);
}

void GameData::setUrlQueries(std::string_view urlQueries) {
    while (true) {
        const std::size_t amp = urlQueries.find('&');
        const std::string_view piece = urlQueries.substr(0, amp);
        const std::size_t eq = piece.find('=');
        const std::string_view key = piece.substr(0, eq);
        std::string_view value;
        // For "c=2=3" the text after the first "=" is "2=3", cut at its own first "=" to "2".
        if (eq != std::string_view::npos)
            value = piece.substr(eq + 1).substr(0, piece.substr(eq + 1).find('='));
        // Skips the empty pieces that "&&" or a trailing "&" leaves. Queries from earlier calls
        // stay unless their key comes again.
        if (!piece.empty())
            urlQueries_.insert_or_assign(std::string(key), std::string(value));
        if (amp == std::string_view::npos)
            break;
        urlQueries.remove_prefix(amp + 1);
    }
}

std::string GameData::getCurrentConfig(std::string_view configName) const {
    // No configuration chosen yet reads the same as a missing key: an empty text.
    if (!currentConfig_)
        return {};
    const auto it = currentConfig_->find(configName);
    return it == currentConfig_->end() ? std::string() : it->second;
}

std::string GameData::resolutionText() const {
    return std::to_string(app.screenWidthPixels) + "x" + std::to_string(app.screenHeightPixels);
}

CommonMessage::XJMainLobbyRequest GameData::getXjMainLobbyRequest(int32_t gid) const {
    const DeviceData& device = DeviceData::instance();
    CommonMessage::XJMainLobbyRequest request;
    request.sessionId = sessionId;
    request.googleAdsId = device.adID;
    request.cityName = device.cityName;
    request.connectionType = device.connectionType;
    request.deviceMake = device.manufacturer;
    request.deviceModel = device.model;
    request.operatorName = device.networkOperator;
    request.platForm = device.platform;
    request.version = device.osVersion;
    request.installerPackage = app.packageIdentifier;
    request.isNewSession = firstTimeLogin;
    request.latitude = NumberText::toDouble(device.latitude);
    request.longitude = NumberText::toDouble(device.longitude);
    request.resolution = resolutionText();
    request.appVersion = app.appVersion;
    request.gid = gid;
    return request;
}

int64_t GameData::makeBonusTimeAbsolute(int64_t remainingMs, const engine::Clock& clock) {
    if (const auto stored = getSocketMessage<CommonMessage::AccountDetailResponse>())
        stored->timeduration = engine::AmountMath::add(remainingMs, clock.localMillisSince0001());
    return remainingMs;
}

int32_t GameData::minBuyIn() const {
    return LocalStorageUtility::getIntValue(NameConstants::MIN_BUY_IN);
}

void GameData::setMinBuyIn(int32_t value) {
    LocalStorageUtility::storeLocally(NameConstants::MIN_BUY_IN, value);
}

}  // namespace shell
