#pragma once

#include "table/flow/TableMessageHandler.h"

namespace rummy {

// The rummy table's message routes built so far: the switch-game offer, kept when the feature
// is on (every game's stored offer goes first), and the server's answer to the player's choice,
// which opens the chosen game. The rest of the rummy routing joins this table.
class RummySwitchRoutes : public table::TableMessageHandler {
  public:
    explicit RummySwitchRoutes(const engine::Clock& clock);

  protected:
    int64_t currentTableId() const override;
};

}  // namespace rummy
