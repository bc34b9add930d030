#pragma once

#include <string>

#include "lobby/LobbyParentController.h"

namespace twentynine {

// Seep's lobby controller: the lobby base unchanged. No scene uses it.
class SeepLobbyController : public lobby::LobbyParentController {
  public:
    using LobbyParentController::LobbyParentController;
    // The current scene controller when it is a seep lobby, else null.
    static SeepLobbyController* Instance();
};

}  // namespace twentynine
