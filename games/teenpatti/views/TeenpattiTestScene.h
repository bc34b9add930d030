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
    // The jackpot hint four times: after 2 s, then every 3 s.
    void runJackpotHint();
    // The jackpot consolation popup after 2 s with 12,300,000, and 8 s later with 9,999,999,999.
    void runJackpotWinnerPopup();
    // The jackpot meter after 2 s at 1,000,000, and 2 s later at 40,000,000.
    void runJackpotTotal();
    // After 5 s a jackpot winner's banner; the bench fetches nothing, so it has the default picture.
    void runJackpotWinner();
    // After 2 s the countdown text counts down from three minutes.
    void runTimeTicker();
    // The show caption flies from one seat to the other (the user's to chair 0 from the keys).
    void showShowRequestAnimation(PlayerView& from, PlayerView& to);
    void runShowCaption();

    static constexpr int64_t kConsolations[] = {12300000, 9999999999};
    static constexpr int64_t kMeterValues[] = {1000000, 40000000};
    static constexpr const char* kWinnerName = "AAAAAA";
    static constexpr const char* kWinnerAmount = "100000000";
    static constexpr int64_t kTickerMs = 180000;
    static constexpr const char* kTickerName = "OmbrelText";

    // The fixed cards a seat shows in this bench, by chair.
    static std::array<std::string, 3> dummyCards(int32_t chair);

  private:
    void setAll(PlayerView::PlayerStates state);
    void after(float seconds, std::function<void()> step);
    SeatViews seats() const;

    TeenpattiTableViews& views_;
};

}  // namespace teenpatti
