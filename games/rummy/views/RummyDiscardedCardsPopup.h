#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "games/rummy/model/DiscardedCardLines.h"
#include "shell/popups/BasePopup.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace rummy {

// The open pile listed by suit, two lines per suit, so the player sees which cards have gone out
// of play. The panel slides in from the left at opening and follows the pile while open.
class RummyDiscardedCardsPopup : public shell::BasePopup {
  public:
    static constexpr const char* kNodeName = "RummyDiscardedCardsPopup";
    static constexpr float BASE_WIDTH = 120;
    static constexpr float ACTUAL_WIDTH = 424;
    static constexpr float ANIMATE_DURATION = 0.5f;
    static constexpr float BASE_MASK_POSITION = 212;
    static constexpr float HEIGHT = 300;
    static constexpr int FONT_SIZE = 24;
    // Line names in order: spades, diamonds, hearts, clubs, two each.
    static constexpr std::array<const char*, DiscardedCardLines::LINES> LINE_NAMES{
        "spade1", "spade2", "diamonds1", "diamonds2", "hearts1", "hearts2", "clubs1", "clubs2"};

    struct Parts {
        engine::Ref<engine::Node> masker, displayBG;
        std::array<engine::Ref<engine::Text>, DiscardedCardLines::LINES> lines;
    };

    explicit RummyDiscardedCardsPopup(Parts parts) : parts_(std::move(parts)) {}

    static RummyDiscardedCardsPopup& build(engine::Node& root);
    static RummyDiscardedCardsPopup& on(engine::Node& popupLayer);
    // The popup alive at the moment, or null.
    static RummyDiscardedCardsPopup* Instance() { return instance_.get(); }

    // The open pile in pile order, read at every refresh.
    std::function<std::vector<std::string>()> openPile;

    // Rebuilds the lines from the pile; nothing while the popup is not shown.
    void refreshDiscardedCards();
    void startPopupOpen() override;
    void hidePopup() override;

    float panelWidth() const { return popupSize().x; }

  protected:
    void awake() override;
    void onDestroy() override;

  private:
    void slide(bool in, float seconds);

    Parts parts_;
    float maxWidth_ = 0;
    static inline engine::Ref<RummyDiscardedCardsPopup> instance_;
};

}  // namespace rummy
