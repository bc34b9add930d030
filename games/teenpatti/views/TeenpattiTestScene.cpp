/*
 * Plays fixed seat states and effects on the table's views without a server. Most run methods only
 * schedule their work through after() and return at once; a step may schedule the next, so nested
 * delays add up. The views are borrowed by reference and used without null tests, so they must
 * outlive the bench and have every slot filled before a step runs.
 */
#include "games/teenpatti/views/TeenpattiTestScene.h"

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "shell/media/TimeTicker.h"
#include "shell/popups/WidgetBuilder.h"

namespace teenpatti {

namespace {
using States = PlayerView::PlayerStates;
}  // namespace

// Chairs 1 to 3 have their own cards; any other number, such as 0 or 4, gets the default three.
std::array<std::string, 3> TeenpattiTestScene::dummyCards(int32_t chair) {
    switch (chair) {
        case 1:
            return {"4c", "5c", "6s"};
        case 2:
            return {"7c", "8c", "9s"};
        case 3:
            return {"10c", "11c", "12s"};
        default:
            return {"1c", "2c", "3s"};
    }
}

// The delay counts from this call, not from the start of the run, which is why a call made inside
// a step adds to the time already passed.
void TeenpattiTestScene::after(float seconds, std::function<void()> step) {
    engine().tweens().delayedCall(seconds, std::move(step)).setTarget(this);
}

// The pointers are borrowed, in chair-slot order. The list is made anew on each call, so a delayed
// step sees the seats as they are when it runs.
SeatViews TeenpattiTestScene::seats() const {
    SeatViews all;
    for (const auto& seat : views_.seats)
        all.push_back(seat.get());
    return all;
}

void TeenpattiTestScene::setAll(States state) {
    // These states show the hand, so the cards are set before setState below and are already there
    // when the state changes.
    const bool openCards = state == States::WINNERWITHOPEN || static_cast<int32_t>(state) >= 8;
    if (state == States::WINNERWITHOPEN)
        views_.jackpot->jackPotSplit = kDummyJackpotSplit;
    for (PlayerView* seat : seats()) {
        if (openCards) {
            const auto cards = dummyCards(seat->chairNumber);
            seat->setOpenCardsData({cards.begin(), cards.end()}, std::nullopt, {});
        }
        seat->setState(state);
    }
}

// The second step is scheduled inside the first, so the win comes at 2 + 2 = 4 s.
void TeenpattiTestScene::runStates() {
    after(kStep, [this] {
        setAll(States::BLIND);
        after(kStep, [this] { setAll(States::WINNERWITHOPEN); });
    });
}

void TeenpattiTestScene::runDealing() {
    after(kStep, [this] {
        // Only seats waiting for cards are dealt to; they are shown first.
        for (PlayerView* seat : seats()) {
            seat->setState(States::JOINED);
            seat->setState(States::DEALME);
        }
        // Must follow the loop: with a delay of 0 the deal begins in this same step, when every
        // seat has to be waiting already.
        views_.dealing->doCardDealing(0, seats());
    });
}

void TeenpattiTestScene::runChatBubbles() {
    after(kStep, [this] {
        for (PlayerView* seat : seats())
            seat->showChatText(kChatLine);
    });
}

void TeenpattiTestScene::runDealerIcons() {
    after(kStep, [this] {
        for (PlayerView* seat : seats())
            seat->showDealerIcon(true, true);
    });
}

// All the calls are scheduled together with growing delays: slot 0 at 2 s, slot 4 at 10 s. The
// index is captured by value, so each step keeps its own seat.
void TeenpattiTestScene::runSideShowStamps() {
    for (std::size_t i = 0; i < views_.seats.size(); ++i)
        after(kStep * static_cast<float>(i + 1),
              [this, i] { views_.sideShow->showAcceptRejAnimation(true, views_.seats[i].get()); });
}

void TeenpattiTestScene::runForceSideShow() {
    after(3.0f, [this] {
        views_.sideShow->sideShowRequestAnimation(views_.seats[3].get(), views_.seats[0].get(), true,
                                                  seats());
    });
}

// The calls come at 2, 5, 8 and 11 s. As the hint has a limit per device, later ones may open
// nothing.
void TeenpattiTestScene::runJackpotHint() {
    for (int i = 0; i < 4; ++i)
        after(kStep + 3.0f * static_cast<float>(i), [this] { views_.jackpot->showHint(true); });
}

void TeenpattiTestScene::runJackpotWinnerPopup() {
    after(kStep, [this] {
        views_.jackpot->showJackpotWinnerPopup(kConsolations[0]);
        // Comes 10 s after the start. This amount does not fit in 32 bits, so it also tries the
        // popup with a wide number.
        after(8.0f, [this] { views_.jackpot->showJackpotWinnerPopup(kConsolations[1]); });
    });
}

void TeenpattiTestScene::runJackpotTotal() {
    after(kStep, [this] {
        views_.jackpot->showTotalJackpot(kMeterValues[0], true);
        after(kStep, [this] { views_.jackpot->showTotalJackpot(kMeterValues[1], true); });
    });
}

void TeenpattiTestScene::runJackpotWinner() {
    after(5.0f, [this] { views_.jackpot->showWinnerBanner(kWinnerName, kWinnerAmount, ""); });
}

void TeenpattiTestScene::runTimeTicker() {
    after(kStep, [this] {
        // Found by name, so a second run reuses the text and restarts its countdown instead of
        // adding another. A node of this name must carry a TimeTicker, since the pointer below is
        // used untested.
        engine::Node* holder = node().find(kTickerName);
        if (!holder) {
            engine::Text& text = shell::WidgetBuilder::text(node(), kTickerName, {0, 120}, {200, 40}, 28);
            holder = &text.node();
            holder->addComponent<shell::TimeTicker>().setText(&text);
        }
        auto* ticker = holder->getComponent<shell::TimeTicker>();
        ticker->setTime(kTickerMs);
        ticker->startCountdown();
    });
}

void TeenpattiTestScene::showShowRequestAnimation(PlayerView& from, PlayerView& to) {
    views_.showBanner->fly(from, to);
}

// Starts at once, with no delay, unlike the other runs.
void TeenpattiTestScene::runShowCaption() {
    showShowRequestAnimation(*views_.seats[2], *views_.seats[0]);
}

}  // namespace teenpatti
