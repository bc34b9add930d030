#pragma once

#include <cstdint>
#include <string>

#include "engine/Object.h"
#include "games/rummy/views/DealsRummyEndPopup.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace rummy {

// A deals tournament ended without a prize for the player: the place they finished in.
class DealsRummyTournamentLostPopup : public DealsRummyEndPopup {
  public:
    static constexpr const char* kNodeName = "DealsRummyTournamentLostPopup";

    DealsRummyTournamentLostPopup(Buttons buttons, engine::Ref<engine::Text> infoText)
        : DealsRummyEndPopup(std::move(buttons), "0"), infoText_(infoText) {}
    static DealsRummyTournamentLostPopup& build(engine::Node& root);
    // The one popup under that popup layer, made on first use (hidden).
    static DealsRummyTournamentLostPopup& on(engine::Node& popupLayer);

    // "1st" to "5th"; empty for any other rank.
    static std::string ordinal(int32_t rank);
    // The rank, and the buttons of the scene it shows on.
    void setData(int32_t rank, int32_t scene);
    int32_t rank() const { return rank_; }
    const engine::Text* infoText() const { return infoText_.get(); }

  private:
    engine::Ref<engine::Text> infoText_;
    int32_t rank_ = 0;
};

}  // namespace rummy
