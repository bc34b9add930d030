#pragma once

#include <cstddef>
#include <functional>
#include <string>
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
class ScrollList;
class Text;
}  // namespace engine

namespace rummy {

// The deals-tournament list of the rummy lobby: a scrolling list with one row per tournament
// (its first and second prize, players, deals and joining amount on the join button), the
// account's balance and an info button that opens the help at the deals section.
class DealsRummyPopup : public shell::BasePopup {
  public:
    static constexpr const char* CLASSNAME = "DealsRummyPopup";
    static constexpr const char* kNodeName = "DealsRummyPopup";
    static constexpr float kRowHeight = 76;
    static constexpr float kRowGap = 12;

    struct Row {
        engine::Ref<engine::Node> root;
        engine::Ref<engine::Text> firstPrizeCount, secondPrizeCount, playersCount, dealsCount;
        engine::Ref<engine::Node> secondPrizeObj, dealsCountBg;
        engine::Ref<engine::Button> join;
    };
    struct Parts {
        engine::Ref<engine::ScrollList> scrollRect;
        engine::Ref<engine::Node> itemPanel;
        engine::Ref<engine::Text> playerBalance;
        engine::Ref<engine::Button> info;
    };

    explicit DealsRummyPopup(Parts parts) : parts_(std::move(parts)) {}
    static DealsRummyPopup& build(engine::Node& root);
    // The one popup under that popup layer, made on first use (hidden).
    static DealsRummyPopup& on(engine::Node& popupLayer);

    // One row per tournament, made as the list grows and reused after; the rows past the list
    // are hidden, and the list shows its top.
    void setData(const CommonMessage::TournamentResponse& response);
    // Row i's join button: the list is left for that tournament.
    void joinClicked(std::size_t i);
    void onInfoBtnClick();
    void hidePopup() override;
    void popupClosed(CloseType closeType) override;

    std::function<void(const CommonMessage::RummyTournamentDet&)> onJoin;
    // The help, asked of the lobby.
    std::function<void()> onInfo;

    const std::vector<Row>& rows() const { return rows_; }

    // A prize or joining amount as the row shows it: grouped up to 99,999, short above.
    static std::string prizeText(int64_t amount);
    static std::string joiningText(int64_t amount);
    static std::string dealsText(int32_t deals);

  private:
    Row& row(std::size_t i);

    Parts parts_;
    std::vector<Row> rows_;
    std::vector<CommonMessage::RummyTournamentDet> shown_;
};

}  // namespace rummy
