/*
 * Answers the shell's questions about a game from public fields that a test sets, and notes the
 * commands it receives so the test can check them afterwards. Construction puts the object in the
 * shared game registry and destruction takes it out, so code that looks games up there can reach
 * it while it lives. Most commands become lines of text in one list, in call order; pop-up
 * requests are only counted.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "shell/game/GameModule.h"
#include "shell/game/GameRegistry.h"

namespace testing_support {

// A game module whose answers the test sets and whose calls it records; it registers itself with
// the game registry for its lifetime.
class FakeGameModule : public shell::GameModule {
  public:
    FakeGameModule(int32_t gameId, int lobbyScene, int tableScene)
        : gameId_(gameId), lobby_(lobbyScene), table_(tableScene) {
        shell::GameRegistry::instance().add(*this);
    }
    ~FakeGameModule() override { shell::GameRegistry::instance().remove(*this); }
    // A copy would run the destructor's remove without ever having called add, so copying is ruled
    // out.
    FakeGameModule(const FakeGameModule&) = delete;
    FakeGameModule& operator=(const FakeGameModule&) = delete;

    int32_t gameId() const override { return gameId_; }
    int lobbyScene() const override { return lobby_; }
    int tableScene() const override { return table_; }
    void registerScenes(engine::Engine&) override {}
    bool pausedFramesFirst() const override { return pausedFirst; }
    std::string trackGameID(int) const override { return place; }
    int32_t storedGameSetupGameId() const override { return setupGameId; }
    std::optional<std::string> seatViewName(int64_t playerId) const override {
        // Only the one configured player has a seat; any other id gets nullopt, which is distinct
        // from an empty name.
        if (playerId != seatPlayer)
            return std::nullopt;
        return seatPrefix;
    }
    std::optional<std::string> cardCode(const engine::Node& node) const override {
        if (node.name() != cardNode)
            return std::nullopt;
        return cardShown;
    }
    void touchCard(const std::string& code) override { calls.push_back("card " + code); }
    void touchHandCard(int index) override { calls.push_back("index " + std::to_string(index)); }
    bool isMyTurn() const override { return myTurn; }
    void setAutoRefill(bool on) override { calls.push_back(std::string("autoRefill ") + (on ? "1" : "0")); }
    void sendSwitchGameRequest(int32_t bonusId, int32_t newGid, int32_t newTemplateId) override {
        // The module's own game id comes first: game 7 asked with (1, 2, 3) records "switch 7 1 2
        // 3".
        calls.push_back("switch " + std::to_string(gameId_) + " " + std::to_string(bonusId) + " " +
                        std::to_string(newGid) + " " + std::to_string(newTemplateId));
    }

    std::optional<std::vector<shell::SwitchTableDetailCommon>> storedSwitchOffer() const override {
        return switchOffer;
    }
    // After this the stored offer reads as nullopt, not as an empty list.
    void removeStoredSwitchOffer() override { switchOffer.reset(); }
    void sendSwitchPopUpRequest(int64_t, int32_t) override { ++popUpRequests; }

    bool pausedFirst = true;
    int popUpRequests = 0;
    std::optional<std::vector<shell::SwitchTableDetailCommon>> switchOffer;
    std::string place;
    int32_t setupGameId = 0;
    int64_t seatPlayer = -1;
    std::string seatPrefix;
    std::string cardNode, cardShown;
    bool myTurn = false;
    std::vector<std::string> calls;

  private:
    int32_t gameId_;
    int lobby_, table_;
};

}  // namespace testing_support
