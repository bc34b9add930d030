/*
 * Gives the running scene controller as seep's lobby controller, or null when it is another kind.
 */
#include "games/twentynine/seep/SeepLobbyController.h"

namespace twentynine {

SeepLobbyController* SeepLobbyController::Instance() {
    return dynamic_cast<SeepLobbyController*>(shell::ParentController::Instance());
}

}  // namespace twentynine
