#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "games/teenpatti/views/TeenpattiTableViews.h"

namespace teenpatti {

// A developer's bench for the table's views, with no server: it plays seat states and effects
// on the table's own seats. Debug builds start it from the table's keys; nothing else does.
class TeenpattiTestScene : public engine::Component {
  public:
    static constexpr float kStep = 2.0f;
    static constexpr int64_t kDummyJackpotSplit = 8989;
    static constexpr const char* kChatLine = "aaaaaaaaaaabbbbbbbbbbbccccccccccccc";

    explicit TeenpattiTestScene(TeenpattiTableViews& views) : views_(views) {}

    // Every seat plays blind after 2 s, and wins with open dummy cards 2 s later.
    void runStates();
    // After 2 s every seat is shown waiting for cards, and the cards are dealt to them.
    void runDealing();
    // After 2 s every seat shows the test chat line.
    void runChatBubbles();
    // After 2 s every seat shows its dealer icon.
    void runDealerIcons();
    // The accepted stamp beside each seat in turn, 2 s apart.
    void runSideShowStamps();
    // After 3 s the forced side show's frames fly from chair 3 to chair 0.
    void runForceSideShow();

    // The fixed cards a seat shows in this bench, by chair.
    static std::array<std::string, 3> dummyCards(int32_t chair);

  private:
    void setAll(PlayerView::PlayerStates state);
    void after(float seconds, std::function<void()> step);
    SeatViews seats() const;

    TeenpattiTableViews& views_;
};

}  // namespace teenpatti
