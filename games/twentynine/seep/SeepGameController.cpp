/*
 * Gives the running scene controller as seep's table controller, or null when it is another kind.
 */
#include "games/twentynine/seep/SeepGameController.h"

namespace twentynine {

SeepGameController* SeepGameController::Instance() {
    return dynamic_cast<SeepGameController*>(shell::ParentController::Instance());
}

}  // namespace twentynine
