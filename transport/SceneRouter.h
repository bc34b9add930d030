#pragma once

#include "transport/SceneControllerSinks.h"

namespace CommonLibrary {

// The scene machine and the controller of the current scene, as the dispatcher sees them.
// Main thread only.
class SceneRouter {
  public:
    virtual ~SceneRouter() = default;
    virtual int currentSceneIndex() const = 0;
    // The current scene controller, or null between scenes.
    virtual CommonMessageSink* currentController() = 0;
    // The current controller when it is a lobby (or a table) controller, else null.
    virtual LobbyMessageSink* currentLobby() = 0;
    virtual TableMessageSink* currentTable() = 0;
    // The one way to change scenes (refused while the connection is down).
    virtual void switchScene(int index) = 0;
};

}  // namespace CommonLibrary
