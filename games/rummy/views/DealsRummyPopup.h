#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/Object.h"
#include "messages/common/CommonMessage/RummyTournamentDet.h"
#include "shell/popups/BasePopup.h"

namespace CommonMessage {
class TournamentResponse;
}  // namespace CommonMessage

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

namespace rummy {

// The deals-tournament list of the rummy lobby: one row per tournament (its prizes, seats, deals
// and joining amount) with a join button. Rows past the server's list are hidden.
class DealsRummyPopup : public shell::BasePopup {
  public:
    static constexpr const char* CLASSNAME = "DealsRummyPopup";
    static constexpr const char* kNodeName = "DealsRummyPopup";
    static constexpr std::size_t kRows = 5;

    struct Row {
        engine::Ref<engine::Node> root;
        engine::Ref<engine::Text> prizes, seats, deals;
        engine::Ref<engine::Button> join;
    };
    struct Parts {
        std::array<Row, kRows> rows;
    };

    explicit DealsRummyPopup(Parts parts) : parts_(std::move(parts)) {}
    static DealsRummyPopup& build(engine::Node& root);
    // The one popup under that popup layer, made on first use (hidden).
    static DealsRummyPopup& on(engine::Node& popupLayer);

    void setData(const CommonMessage::TournamentResponse& response);
    // Row i's join button; the row's tournament goes to onJoin.
    void joinClicked(std::size_t i);
    std::function<void(const CommonMessage::RummyTournamentDet&)> onJoin;
    const Parts& parts() const { return parts_; }

  private:
    Parts parts_;
    std::vector<CommonMessage::RummyTournamentDet> shown_;
};

}  // namespace rummy
