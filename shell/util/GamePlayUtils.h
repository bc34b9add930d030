#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "messages/AbstractMessage.h"
#include "messages/common/CommonMessageIds.h"
#include "shell/util/CommonData.h"
#include "shell/util/StackedPopup.h"

namespace engine {
class Engine;
class Graphic;
class Node;
}  // namespace engine

namespace shell {

class DeviceData;
class GameData;
class UserData;

// The client's shared utilities: the open-popup stack and the network flag the back key reads,
// the place code of tracking events, small node operations, and time and amount texts.
class GamePlayUtils {
  public:
    static GamePlayUtils& instance();

    // --- open-popup stack ---
    // Registers a popup (once); every entry then hears of it.
    void setNewPopup(StackedPopup& popup);
    void removePopupEntry(const StackedPopup& popup);
    bool hasClosedAllPopups();
    // Closes the most recently registered popup of the highest occupied layer; from the back key
    // only popups the back key may close count. True when one was closed.
    bool removeTopPopup(bool fromBackButton);
    // Closes every registered popup and empties the stack at once.
    void removeAllPopups();
    // True when a registered popup lies above the given one.
    bool isAnyoneTop(const StackedPopup& popup);
    void OnResumeOpenedPopUps();
    std::size_t openedPopupCount();

    bool isNetConnected() const { return netConnected_; }
    void setNetConnected(bool connected) { netConnected_ = connected; }

    // --- place code of tracking events ---
    // The scene machine's current scene, for the place code.
    std::function<int()> currentSceneIndex;
    // Its answer, -1 without one.
    int sceneIndex() const { return currentSceneIndex ? currentSceneIndex() : -1; }
    // By GameData's game id: the main lobby's, else the current game module's.
    std::string getTrackGameID() const;

    // --- account details, sent whenever the player enters a game ---
    // The way messages leave (the dispatcher's send) and the push registration id of the
    // native bridge.
    std::function<void(const CommonLibrary::AbstractMessage&)> sendMessage;
    std::function<std::string()> pushRegistrationId;
    // Sets the game, sends the details, then clears firstTimeLogin: only the first request after
    // a login reports a new session.
    void sendAccountDetails(int32_t gameID);
    static CommonMessage::AccountDetail buildAccountDetails(int32_t gameID, const GameData& gameData,
                                                            const UserData& user, const DeviceData& device,
                                                            const std::string& regKey);

    // The button click on the one-shot channel; silent while sound is off.
    static void playButtonClickSound();
    // Any clip on the one-shot channel, the same way.
    static void playSound(std::string_view clip);

    // Calls the callback once after the delay, on a tween timeline of the engine.
    static void executeAfterTime(engine::Engine& engine, float delayInSeconds,
                                 CommonData::GenericCallback callback);

    // --- nodes ---
    static bool hasChildren(const engine::Node& node);
    static std::vector<engine::Node*> getChildren(const engine::Node& node);
    // Local position with z = 0; the one-axis forms keep the other coordinate.
    static void setXPos(engine::Node& node, float xPos);
    static void setYPos(engine::Node& node, float yPos);
    static void setPosition(engine::Node& node, engine::Vec2 position);
    static void setPosition(engine::Node& node, float xPos, float yPos);
    // Keeps the colour.
    static void setAlpha(engine::Graphic& image, float alpha);
    // A pointer position in screen pixels in design units, (0, 0) at the screen's centre; the
    // centre for a screen with no size.
    static engine::Vec2 mousePosition(engine::Vec2 pointerPixels, engine::Vec2 screenPixels);

    // --- texts ---
    // Whether bit (id mod 4) of the path is set; paths above 15 test every bit true.
    static bool doesIDFallInPath(int64_t id, int32_t path);
    // "HH:MM:SS" (hours not limited to 24) or "MM:SS"; a negative time reads as zero.
    static std::string createTimeString(int64_t miliSeconds, bool noHours);
    // "1.50L" -> "1.5L", "2.00K" -> "2K", the six-character "1.00Cr" -> "1Cr".
    static std::string getZeroTrimmedValue(std::string_view str);
    // "3.250" -> "3.25", "0.50" -> "0.5"; "7." and "10" stay. Text that is not a number stays.
    static std::string removeZerosAfterDecimal(std::string_view str);

    void clearData() {}

  private:
    void prune();

    std::vector<engine::Ref<StackedPopup>> openedPopups_;
    bool netConnected_ = true;
};

}  // namespace shell
