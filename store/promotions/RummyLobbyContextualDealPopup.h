#pragma once

#include "store/promotions/ContextualDealPopup.h"

namespace store {

// The rummy lobby's contextual-deal popup (popup layer 3); it behaves as the tables' one.
class RummyLobbyContextualDealPopup : public ContextualDealPopup {
  public:
    static constexpr const char* CLASSNAME = "RummyLobbyContextualDealPopup";
    using ContextualDealPopup::ContextualDealPopup;
    static void build(engine::Node& root);
};

}  // namespace store
