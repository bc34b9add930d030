#pragma once

#include <string>

#include "table/flow/GameParentController.h"

namespace twentynine {

// Seep's table controller: the table base unchanged. No scene uses it.
class SeepGameController : public table::GameParentController {
  public:
    using GameParentController::GameParentController;
    // The current scene controller when it is a seep table, else null.
    static SeepGameController* Instance();
};

}  // namespace twentynine
