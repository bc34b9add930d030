#pragma once

#include "transport/SceneControllerSinks.h"

namespace CommonLibrary {

// The scene up now as the dispatcher routes by it: what kind of scene it is, whose game it
// shows and that game's pause policy. The game id is only a key of setGameHandler.
struct CurrentScene {
    enum class Kind { Other, MainLobby, GameLobby, Table };
    Kind kind = Kind::Other;
    int gameId = 0;
    // Frames kept while the app was away go before newly received ones.
    bool pausedFramesFirst = true;
    bool operator==(const CurrentScene&) const = default;
};

// The scene machine and the controller of the current scene, as the dispatcher sees them.
// Main thread only.
class SceneRouter {
  public:
    virtual ~SceneRouter() = default;
    virtual CurrentScene currentScene() const = 0;
    // The current scene controller, or null between scenes.
    virtual CommonMessageSink* currentController() = 0;
    // The current controller when it is a lobby (or a table) controller, else null.
    virtual LobbyMessageSink* currentLobby() = 0;
    virtual TableMessageSink* currentTable() = 0;
    // Switches to the main lobby (refused while the connection is down).
    virtual void showMainLobby() = 0;
};

}  // namespace CommonLibrary
