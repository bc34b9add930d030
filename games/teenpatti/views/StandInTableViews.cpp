/*
 * Builds the table's views on the second layer and wraps the shared seat, pot and chip widgets in
 * small adapters, so that the controller can drive them through the game's own view interfaces. An
 * adapter holds a weak reference to its widget and tests it on each call, so a call that comes
 * after the widget has gone leaves it alone. The seats also share the pot adapter: a bet played on
 * a seat is passed on to it. That is why the pot is made before the seats and has to outlive their
 * use of it.
 */
#include "games/teenpatti/views/StandInTableViews.h"

#include "games/teenpatti/views/TeenpattiBettingBar.h"

#include <array>
#include <string>

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "games/teenpatti/messages/TeenpattiMessage.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/widgets/ChipsFlying.h"
#include "shell/widgets/LabelTick.h"
#include "table/model/TurnClock.h"
#include "table/widgets/SeatView.h"
#include "table/widgets/TablePot.h"
#include "table/widgets/TurnTimer.h"

namespace teenpatti {

namespace {

using States = PlayerView::PlayerStates;

// Indexed by chair number: 0 and 4 are the outer left and right, 1 and 3 the upper pair, 2 the
// bottom centre. The loop in build reads one entry for each seat in the views, so the two sizes
// must agree.
constexpr std::array<engine::Vec2, 5> kChairPositions{
    {{-480, -40}, {-300, 190}, {0, -170}, {300, 190}, {480, -40}}};
constexpr engine::Color kPicture{0.08f, 0.10f, 0.12f, 1};
constexpr engine::Color kRingFill{0.20f, 0.75f, 0.95f, 1};

// A null part or a part without an image is passed over, so the result of a find can be handed in
// unchecked.
void colour(engine::Node* part, engine::Color c) {
    if (part)
        if (auto* image = part->getComponent<engine::Image>())
            image->setColor(c);
}

// A seat on the shared seat view; its ring runs on the turn's clock, so a return from the
// background picks the ring up where the turn really is.
class StandInPlayerView : public PlayerView {
  public:
    StandInPlayerView(int32_t chair, table::SeatView& seat, PotView& pot)
        : PlayerView(chair), seat_(&seat), pot_(pot) {
        // The seat stays hidden until setState brings a state other than LEFT.
        seat.node().setActive(false);
    }

    void setState(States state) override {
        PlayerView::setState(state);
        if (table::SeatView* seat = seat_.get())
            seat->node().setActive(state != States::LEFT);
    }
    // Hides the seat without going through setState, so the base class's state is not changed
    // here.
    void initLeftState() override {
        if (table::SeatView* seat = seat_.get())
            seat->node().setActive(false);
    }
    void setTurn(bool isTurn, float configTurnTime) override {
        table::SeatView* seat = seat_.get();
        if (!seat)
            return;
        // The clock is stopped with the ring; otherwise a later fixTurn would find it running and
        // start the ring again for a turn that is over.
        if (!isTurn) {
            clock_.stop();
            seat->stopTurn();
            return;
        }
        // The turn time comes in seconds and the clock counts in milliseconds: 15 seconds become
        // 15000. The ring is then started with its full time, as nothing has gone yet.
        const auto ms = static_cast<int64_t>(configTurnTime * 1000);
        clock_.start(ms, ms, 0, now());
        seat->startTurn(configTurnTime, configTurnTime, chairNumber == 2);
    }
    // The pause length is not needed, because the clock is asked against the current time. With 5
    // seconds left of a 15 second turn the ring starts again at 5 of 15; if the turn ran out
    // meanwhile, the ring is stopped instead.
    void fixTurn(int64_t /*pauseTimeMs*/) override {
        table::SeatView* seat = seat_.get();
        if (!seat || !clock_.running(now())) {
            if (seat)
                seat->stopTurn();
            return;
        }
        // The clock counts the time away already: the ring goes on from the turn's share.
        seat->startTurn(static_cast<float>(clock_.secondsLeft(now())),
                        static_cast<float>(clock_.totalSeconds()), chairNumber == 2);
    }
    void setChips(int64_t chips) override {
        if (table::SeatView* seat = seat_.get())
            if (shell::LabelTick* balance = seat->balance())
                balance->setInitialValue(chips, true);
    }
    void setPlayerName(const std::string& playerName) override {
        if (table::SeatView* seat = seat_.get())
            if (engine::Text* name = seat->nameText())
                name->setText(playerName);
    }
    // Without a picture the seat keeps the one it has; the show flag has no effect here.
    void setPlayerImage(bool /*show*/, const engine::Sprite* picture) override {
        if (table::SeatView* seat = seat_.get(); seat && picture)
            seat->setPicture(*picture);
    }
    // No chip flies yet: the pot moves to its target at once.
    void playBet(int64_t amount, const std::string& /*betType*/, bool animate) override {
        // The pot gets its new total, not the size of this bet, so newValue has to be up to date
        // before the call. A bet of 0 leaves the pot as it is.
        if (amount != 0)
            pot_.addBetToPot(pot_.newValue, animate);
    }
    void showChatText(const std::string& message) override {
        if (table::SeatView* seat = seat_.get())
            seat->showChatText(message);
    }
    engine::Node* node() const override {
        table::SeatView* seat = seat_.get();
        return seat ? &seat->node() : nullptr;
    }

  private:
    // setTurn and fixTurn must read the same clock for the time left to come out right. It is
    // monotonic, so a change of the system's time does not shift a turn. Both test the seat before
    // they ask, so the 0 is only a fallback.
    double now() const {
        table::SeatView* seat = seat_.get();
        return seat ? seat->engine().clock().monotonicSeconds() : 0;
    }

    engine::Ref<table::SeatView> seat_;
    // A plain reference to the adapter that the views own through a pointer; moving the views does
    // not move the adapter, so the reference stays good while they keep it.
    PotView& pot_;
    table::TurnClock clock_;
};

class StandInPot : public PotView {
  public:
    explicit StandInPot(table::TablePot& pot) : pot_(&pot) {}
    void addBetToPot(int64_t amount, bool animate) override {
        if (table::TablePot* pot = pot_.get())
            pot->addBetToPot(amount, animate);
    }
    // The base class is cleared even when the widget has gone. The label is put back to 0 before
    // the pot is hidden, so the next showing does not begin with the old amount.
    void clear() override {
        PotView::clear();
        table::TablePot* pot = pot_.get();
        if (!pot)
            return;
        if (shell::LabelTick* label = pot->label()) {
            label->setInitialValue(0, true);
            if (engine::Text* text = label->text())
                text->setText("0");
        }
        pot->showPot(false);
    }

  private:
    engine::Ref<table::TablePot> pot_;
};

class StandInChips : public ChipsFlight {
  public:
    explicit StandInChips(shell::ChipsFlying& chips) : chips_(&chips) {}
    void KillAnim() override {
        if (shell::ChipsFlying* chips = chips_.get())
            chips->KillAnim();
    }

  private:
    engine::Ref<shell::ChipsFlying> chips_;
};

}  // namespace

std::string StandInTableViews::seatName(int32_t chair) {
    return chair == 0 ? "PlayerView" : "PlayerView" + std::to_string(chair);
}

TeenpattiTableViews StandInTableViews::build(engine::Node& /*layer1*/, engine::Node& layer2) {
    TeenpattiTableViews views;
    table::TablePot& pot = table::TablePot::create(layer2, "TablePot");
    views.pot = std::make_unique<StandInPot>(pot);

    // The seats get a parent node of their own, under a public name by which they can be found.
    engine::Node& seats = layer2.addChild(kSeatsName);
    for (int32_t chair = 0; chair < static_cast<int32_t>(views.seats.size()); ++chair) {
        table::SeatView& seat = table::SeatView::create(seats, seatName(chair), chair);
        const engine::Vec2 at = kChairPositions[static_cast<std::size_t>(chair)];
        seat.node().setLocalPosition({at.x, at.y, 0});
        if (engine::Image* picture = seat.picture())
            picture->setColor(kPicture);
        // The ring is optional, and so are its parts: colour skips what find does not return.
        if (table::TurnTimer* ring = seat.turnTimer()) {
            colour(ring->node().find("MaskImg"), kPicture);
            colour(ring->colorFill(), kRingFill);
            // The glows and particles have no art yet.
            for (const char* part :
                 {"GlowLine", "GlowStar", "GlowAnim", "GlowWaveAnim", "BubbleParticles", "Perlin"})
                colour(ring->node().find(part), {0, 0, 0, 0});
        }
        views.seats[static_cast<std::size_t>(chair)] =
            std::make_unique<StandInPlayerView>(chair, seat, *views.pot);
    }

    views.bar = TeenpattiBettingBar::create(layer2);

    shell::ChipsFlying& chips = shell::ChipsFlying::create(layer2, "ChipsFlying");
    chips.node().setActive(false);
    views.chips = std::make_unique<StandInChips>(chips);

    // Comes last, when the views made above are already in their places.
    views.fillDefaults();
    return views;
}

}  // namespace teenpatti
