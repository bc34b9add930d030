#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "engine/Object.h"
#include "games/rummy/model/ResultWindowLayout.h"
#include "shell/popups/BasePopup.h"

namespace RummyMessage {
class ScoreWindow;
}  // namespace RummyMessage
namespace engine {
class Node;
class Text;
}  // namespace engine

namespace rummy {

class ResultWindowRow;

// The result window of a rummy game: one row per player, the player's own first, each with the
// final hand. It closes by itself after 10 s.
class RummyResultPopup : public shell::BasePopup {
  public:
    static constexpr const char* kNodeName = "RummyScoreWindow";
    static constexpr float AUTO_CLOSE_SECONDS = 10;
    static constexpr std::array<int32_t, ResultWindowLayout::MAX_ROWS> NORMAL_ROW_Y_POS{160, 52, -56, -164,
                                                                                        -272};
    static constexpr std::array<int32_t, ResultWindowLayout::MAX_ROWS> DEALS_ROW_Y_POS{152, 46, -60, -166,
                                                                                       -272};

    struct Parts {
        engine::Ref<engine::Node> rowsHolder, rowsHeader, rowsHeaderDealsRummy;
        engine::Ref<engine::Text> info;
    };

    explicit RummyResultPopup(Parts parts) : parts_(std::move(parts)) {}

    // The window's template: the rows' holder, the two column headers and the info line.
    static RummyResultPopup& build(engine::Node& root);
    // The window on a popup layer, made on first use.
    static RummyResultPopup& on(engine::Node& popupLayer);

    // Fills the rows and opens the window.
    void showPopup(const RummyMessage::ScoreWindow& scoreWindow);
    using BasePopup::showPopup;
    void popupClosed(CloseType closeType) override;

    // Told when the player (or the timeout) closed the window, after its tracking event.
    std::function<void()> onScoreWindowClosed;

    ResultWindowRow* row(std::size_t i) const;

  protected:
    void awake() override;
    void start() override;

  private:
    void instantiateRowHolders();

    Parts parts_;
    std::array<engine::Ref<ResultWindowRow>, ResultWindowLayout::MAX_ROWS> rows_;
    bool built_ = false;
};

}  // namespace rummy
