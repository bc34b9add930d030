#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shell/game/SwitchPopUpResponseCommon.h"
#include "shell/game/SwitchTableDetailCommon.h"

namespace engine {
class Engine;
class Node;
class Templates;
}  // namespace engine
namespace CommonLibrary {
class GameMessageHandler;
}

namespace shell {

// One game as the layers below the games see it: its lobby and table scenes, its templates, its
// message handler, its pause policy and the facts and queries the shell, the dispatcher and the
// automation hook ask of it. Each game's folder has one; app/ registers it with the GameRegistry.
// The defaults are those of a game that has not built the part yet.
class GameModule {
  public:
    virtual ~GameModule() = default;

    // The server's game id (GameData::gameId).
    virtual int32_t gameId() const = 0;
    // The scene indexes of the game's lobby and table.
    virtual int lobbyScene() const = 0;
    virtual int tableScene() const = 0;

    // Registers the lobby and table scenes with the engine (each index once).
    virtual void registerScenes(engine::Engine& engine) = 0;
    virtual void registerTemplates(engine::Templates& /*templates*/) {}
    // The handler of the game's own messages, or null; not owned.
    virtual CommonLibrary::GameMessageHandler* messageHandler() { return nullptr; }

    // Pause policy: on the game's table, frames kept while the app was away are handed out
    // before newly received ones.
    virtual bool pausedFramesFirst() const { return true; }

    // --- tracking ---
    // The place code of tracking events while this game is the current one.
    virtual std::string trackGameID(int sceneIndex) const = 0;
    // The game id of the game's stored table set-up, 0 when none.
    virtual int32_t storedGameSetupGameId() const { return 0; }
    // The template id of the game's stored table record (a table being rejoined), none when none.
    virtual std::optional<int32_t> storedTableTemplateId() const { return std::nullopt; }
    // What a deal's tracking carries of the game's table record: the chosen table template (teen
    // patti, poker) or the last played stake (rummy); none when the game keeps no such record.
    virtual std::optional<int64_t> dealTrackingFigure() const { return std::nullopt; }
    // The game's edition-upgrade offer is stored (the rummy edition's way to the other games).
    virtual bool upgradeOfferStored() const { return false; }

    // --- automation ---
    // The name of the seat view of that player on the game's table, or none.
    virtual std::optional<std::string> seatViewName(int64_t /*playerId*/) const { return std::nullopt; }
    // The card code a card view shows, or none when the node shows no card of this game.
    virtual std::optional<std::string> cardCode(const engine::Node& /*node*/) const { return std::nullopt; }
    // Marks the first active card of the player's hand with that code as touchable, then presses
    // and releases it; the same for the card at a position of the hand.
    virtual void touchCard(const std::string& /*cardCode*/) {}
    virtual void touchHandCard(int /*index*/) {}

    // --- table ---
    // The player's turn is running (a contextual deal then waits for its end).
    virtual bool isMyTurn() const { return false; }
    // Switches the table's auto-refill and sends it; does nothing for a game without one.
    virtual void setAutoRefill(bool /*on*/) {}
    // Sends the game's own switch-game request (its catalogue builds it).
    virtual void sendSwitchGameRequest(int32_t /*bonusId*/, int32_t /*newGid*/, int32_t /*newTemplateId*/) {}

    // --- switch-game offer ---
    // Asks the server for an offer at the table (the game's own request).
    virtual void sendSwitchPopUpRequest(int64_t /*playerId*/, int32_t /*templateId*/) {}
    // The options of the game's stored switch offer, in the server's order; none when no offer
    // is stored (an offer with no options is an empty list).
    virtual std::optional<std::vector<SwitchTableDetailCommon>> storedSwitchOffer() const {
        return std::nullopt;
    }
    virtual void removeStoredSwitchOffer() {}
    // The stored offer as the popups show it; by default only its options (a game that keeps the
    // header, text and auto-close time of its response fills them in).
    virtual std::optional<SwitchPopUpResponseCommon> storedSwitchPopUp() const {
        auto options = storedSwitchOffer();
        if (!options)
            return std::nullopt;
        SwitchPopUpResponseCommon offer;
        offer.availableSwitchOPtion = std::move(*options);
        return offer;
    }
};

}  // namespace shell
