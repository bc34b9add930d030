#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <vector>

#include "messages/common/CommonMessage/BonusInfo.h"
#include "messages/common/CommonMessage/ReturningBonusResponse.h"
#include "messages/common/CommonMessageIds.h"
#include "shell/state/MessageStore.h"

namespace engine {
class Clock;
}

namespace shell {

// State the whole client shares for one run: the message store, session and table ids, the
// selected game, the pause flag, the server configuration, the launch-URL queries and the flags
// one feature sets for another. Nothing is kept across runs except minBuyIn.
class GameData {
  public:
    using Config = std::map<std::string, std::string, std::less<>>;

    static GameData& instance();

    // What the platform reports of the application and the screen; the game initialisation
    // fills it before anything builds a request.
    struct AppFacts {
        std::string packageIdentifier;
        std::string appVersion;
        int32_t screenWidthPixels = 0;
        int32_t screenHeightPixels = 0;
    };
    AppFacts app;

    // Design extents in canvas units, (0, 0) at the centre.
    static inline int32_t TOTAL_SCREEN_WIDTH = 1280;
    static inline int32_t TOTAL_SCREEN_HEIGHT = 720;
    static inline int32_t LEFT_END = -640;
    static inline int32_t RIGHT_END = 640;
    static inline int32_t TOP_END = 360;
    static inline int32_t BOTTOM_END = -360;
    // From the splash panel: the longer side is the width, whichever way the screen is held.
    static void setScreenExtents(int32_t panelWidth, int32_t panelHeight);

    bool firstTimeLogin = true;
    bool isAdhocShow = false;
    bool isShowPromoSale = true;
    int32_t gameId = 0;
    std::string sessionId;
    int32_t currTemplateID = 0;
    bool isTestingDevice = false;
    bool isProductionServer = true;
    bool isStorePrefChanged = false;
    bool isContextuaDealBuy = false;
    int32_t selectedGameId = 0;
    bool isDropDownEnabled = false;
    bool isSwitchGame = false;
    bool isMegaBonus = false;
    int32_t switchGameItem = 0;
    // The game whose offer the chosen option belongs to; the target table reads that game's
    // offer, since by then gameId is the target game.
    int32_t switchSourceGameId = 0;
    bool isNewStoreSkin = false;
    bool isNewUser = false;
    bool isComingFromGS = false;
    bool isMegaBonusEnabled = false;
    int64_t megaBonusOriginalTimeLeft = 0;
    int32_t bundleVersionCode = 0;
    bool isChangeSessionID = false;
    // The bonus records of the user-id response.
    std::optional<std::vector<std::optional<CommonMessage::BonusInfo>>> bonusInfo;
    // The last returning-bonus message.
    std::optional<CommonMessage::ReturningBonusResponse> returningBonusResponse;

    // A switch-game option was tapped: the switch is under way with that option of the current
    // game's offer.
    void chooseSwitchOption(int32_t item) {
        isSwitchGame = true;
        switchGameItem = item;
        switchSourceGameId = gameId;
    }
    // The leave request of a chosen option is out and the server has not answered yet.
    bool awaitingSwitchLeave = false;
    // The switch is over, or it will not happen: the next lobby visit stays in the lobby.
    void clearSwitchGame() {
        isSwitchGame = false;
        awaitingSwitchLeave = false;
    }

    // The main-lobby request from the session, the device record and the application facts.
    CommonMessage::XJMainLobbyRequest getXjMainLobbyRequest(int32_t gid) const;

    // The screen in pixels, "1920x1080".
    std::string resolutionText() const;

    // Read by the receiving thread.
    bool isGamePaused() const { return isGamePaused_.load(); }
    void setGamePaused(bool paused) { isGamePaused_.store(paused); }

    int64_t currTableID() const { return currTableID_; }
    // Against a non-production server a positive id is also shown on the table, through the
    // display that the current table controller registers.
    void setCurrTableID(int64_t tableID);
    std::function<void(int64_t tableID)> tableIdDisplay;

    // --- message store (templates, so that only their callers need the message classes) ---
    // Under the message's runtime class; the decoder's result goes here.
    template <class M>
    void setSocketMessage(std::shared_ptr<M> message) {
        socketMessages_.set(std::move(message));
    }
    // A copy, under its class.
    template <class T>
    void setSocketMessage(const T& message) {
        socketMessages_.set(std::make_shared<T>(message));
    }
    // Under class T; none empties that entry.
    template <class T>
    void setSocketMessageAs(std::shared_ptr<T> message) {
        socketMessages_.setAs<T>(std::move(message));
    }
    template <class T>
    std::shared_ptr<T> getSocketMessage() const {
        return socketMessages_.get<T>();
    }
    template <class T>
    void removeSocketMessage() {
        socketMessages_.remove<T>();
    }
    void clearAllSocketMessages();
    void clearData() { clearAllSocketMessages(); }

    // --- launch URL and configuration ---
    // "a=1&b&c=2=3": each piece split at "=", key then value ("" without one, a second "=" and
    // what follows dropped); a later key replaces an earlier one.
    void setUrlQueries(std::string_view urlQueries);
    const std::map<std::string, std::string, std::less<>>& urlQueries() const { return urlQueries_; }

    void setCurrentConfig(Config config) { currentConfig_ = std::move(config); }
    const std::optional<Config>& currentConfig() const { return currentConfig_; }
    // The value in use, or "" when the configuration lacks the key.
    std::string getCurrentConfig(std::string_view configName) const;

    // The stored account details' time to the next lobby bonus, which the server sends as the
    // milliseconds left, becomes the local time it falls due (milliseconds since 0001-01-01 on
    // the clock). Returns the milliseconds left, for the bonus button's countdown.
    int64_t makeBonusTimeAbsolute(int64_t remainingMs, const engine::Clock& clock);

    // Saved in local storage under "MinBuyIn".
    int32_t minBuyIn() const;
    void setMinBuyIn(int32_t value);

  private:
    std::atomic<bool> isGamePaused_{false};
    int64_t currTableID_ = 0;
    MessageStore<CommonLibrary::AbstractMessage> socketMessages_;
    std::map<std::string, std::string, std::less<>> urlQueries_;
    std::optional<Config> currentConfig_;
};

}  // namespace shell
