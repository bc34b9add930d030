/*
 * Adds the lobby popup to a node with parts from buildParts, then hands it to wire.
 */
#include "store/promotions/RummyLobbyContextualDealPopup.h"

#include "engine/Node.h"

namespace store {

void RummyLobbyContextualDealPopup::build(engine::Node& root) {
    wire(root.addComponent<RummyLobbyContextualDealPopup>(buildParts(root)));
}

}  // namespace store
