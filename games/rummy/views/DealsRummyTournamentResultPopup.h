#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Object.h"
#include "games/rummy/messages/RummyMessage/TrnPlayerDet.h"
#include "games/rummy/views/DealsRummyEndPopup.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

namespace rummy {

// A deals tournament ended with a prize for the player: the place's badge and the chips won.
class DealsRummyTournamentResultPopup : public DealsRummyEndPopup {
  public:
    static constexpr const char* kNodeName = "DealsRummyTournamentResultPopup";

    struct Parts {
        std::array<engine::Ref<engine::Image>, 3> ranks;
        engine::Ref<engine::Text> chipValue;
        // The chips that fly up out of the popup towards the chip box.
        engine::Ref<engine::Node> chipFlyAnim;
    };
    static constexpr int kFlyingChips = 5;

    DealsRummyTournamentResultPopup(Buttons buttons, Parts parts)
        : DealsRummyEndPopup(std::move(buttons), "1"), parts_(std::move(parts)) {}
    static DealsRummyTournamentResultPopup& build(engine::Node& root);
    // The one popup under that popup layer, made on first use (hidden).
    static DealsRummyTournamentResultPopup& on(engine::Node& popupLayer);

    // The player's entry, and the buttons of the scene it shows on.
    void setData(const RummyMessage::TrnPlayerDet& entry, int32_t scene);
    // After 1 s the chips fly, after 1.6 s their sound plays and a second later they land.
    void showPopup(float autoCloseInSeconds = 0) override;
    void hidePopup() override;
    // At a table: the chips won join the chip box as they land.
    std::function<void(int64_t chipsWon)> onChipsLanded;
    const RummyMessage::TrnPlayerDet& entry() const { return entry_; }

  protected:
    std::string trackValue() const override;

  private:
    void hideRanks();
    void flyChips();

    Parts parts_;
    RummyMessage::TrnPlayerDet entry_;
};

}  // namespace rummy
