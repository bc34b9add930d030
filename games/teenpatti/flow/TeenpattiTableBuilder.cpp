/*
 * Builds the views of the table under two layer nodes and hands them back as one
 * TeenpattiTableViews. The order of the steps follows who needs whom: the pot comes before the
 * seats and the jackpot that take it, the seats before the deal layers they are given, and the
 * betting bar before the action cards. Two small drivers put the shared pot and chip widgets
 * behind the PotView and ChipsFlight interfaces that the rest of the game calls.
 */
#include "games/teenpatti/flow/TeenpattiTableBuilder.h"

#include "games/teenpatti/views/CardDealing.h"
#include "games/teenpatti/views/ForceTokensDisplay.h"
#include "games/teenpatti/views/JackpotScript.h"
#include "games/teenpatti/views/NoLimitBonusBtn.h"
#include "games/teenpatti/views/ShowTextBg.h"
#include "games/teenpatti/views/SideShowScript.h"
#include "games/teenpatti/views/TeenpattiBettingBar.h"
#include "games/teenpatti/views/TeenpattiPlayerView.h"
#include "games/teenpatti/views/TeenpattiSeatView.h"
#include "games/teenpatti/views/Variation.h"

#include <array>
#include <string>

#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "shell/assets/Art.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/widgets/ChipsFlying.h"
#include "shell/widgets/LabelTick.h"
#include "table/widgets/SeatView.h"
#include "table/widgets/TablePot.h"
#include "table/widgets/TurnTimer.h"

namespace teenpatti {

namespace {

constexpr engine::Color kPicture{0.08f, 0.10f, 0.12f, 1};
constexpr engine::Color kRingFill{0.20f, 0.75f, 0.95f, 0.45f};
constexpr engine::Color kPotChips{0.85f, 0.65f, 0.15f, 1};

// Takes null, so the result of a find can be passed straight in; a node without an Image is left
// as it is.
void colour(engine::Node* part, engine::Color c) {
    if (part)
        if (auto* image = part->getComponent<engine::Image>())
            image->setColor(c);
}

// Passes PotView calls on to the shared pot widget. The widget is held through a Ref that is
// checked for null at each use, so a call without a widget does nothing.
class TablePotDriver : public PotView {
  public:
    explicit TablePotDriver(table::TablePot& pot) : pot_(&pot) {}
    void addBetToPot(int64_t amount, bool animate) override {
        if (table::TablePot* pot = pot_.get())
            pot->addBetToPot(amount, animate);
    }
    void clear() override {
        // The base part is cleared before the widget is looked up, so it happens even when there
        // is no widget.
        PotView::clear();
        table::TablePot* pot = pot_.get();
        if (!pot)
            return;
        if (shell::LabelTick* label = pot->label()) {
            // The label's value and its text are reset separately; a label without a text still
            // gets its value back to zero.
            label->setInitialValue(0, true);
            if (engine::Text* text = label->text())
                text->setText("0");
        }
        pot->showPot(false);
    }

  private:
    engine::Ref<table::TablePot> pot_;
};

// Same pattern as the pot driver: a null reference turns the call into a no-op.
class ChipsFlightDriver : public ChipsFlight {
  public:
    explicit ChipsFlightDriver(shell::ChipsFlying& chips) : chips_(&chips) {}
    void KillAnim() override {
        if (shell::ChipsFlying* chips = chips_.get())
            chips->KillAnim();
    }

  private:
    engine::Ref<shell::ChipsFlying> chips_;
};

}  // namespace

const engine::Sprite* TeenpattiTableBuilder::commonSprite(std::string_view name) {
    return shell::Art::sprite(name);
}

std::string TeenpattiTableBuilder::seatName(int32_t chair) {
    return chair == 0 ? "PlayerView" : "PlayerView" + std::to_string(chair);
}

// Only the no-limit bonus goes on layer1; the rest hangs under layer2. The returned struct owns
// the view objects made with make_unique here.
TeenpattiTableViews TeenpattiTableBuilder::build(engine::Node& layer1, engine::Node& layer2) {
    TeenpattiTableViews views;
    table::TablePot& pot = table::TablePot::create(layer2, "TablePot");
    if (engine::Node* chips = pot.node().find("PotChips")) {
        chips->setSize({70, 36});
        chips->setLocalPosition({0, 22, 0});
        colour(chips, kPotChips);
    }
    if (engine::Node* amount = pot.node().find("PotText")) {
        amount->setSize({160, 30});
        amount->setLocalPosition({0, -14, 0});
    }
    // The driver lives on the heap, so the reference given to the seats below still points at it
    // after views is moved to the caller.
    views.pot = std::make_unique<TablePotDriver>(pot);

    // The picture of a seat without one, when the common bundle has it; the felt is the table
    // scene's.
    const engine::Sprite* defaultPicture = commonSprite(kDefaultPicture);
    engine::Node& seats = layer2.addChild(kSeatsName);
    // One number serves as the index in views.seats, the chair of the seat and the source of its
    // node's name, so the three must stay in step.
    for (int32_t chair = 0; chair < static_cast<int32_t>(views.seats.size()); ++chair) {
        TeenpattiSeatView& seat = TeenpattiSeatView::create(seats, seatName(chair), chair);
        if (engine::Image* picture = seat.picture())
            picture->setColor(kPicture);
        if (table::TurnTimer* ring = seat.turnTimer()) {
            // The ring lies over the picture: no mask, a see-through fill.
            colour(ring->node().find("MaskImg"), {0, 0, 0, 0});
            colour(ring->colorFill(), kRingFill);
            // The glows and particles have no art yet.
            for (const char* part : {"TopAnimLine", "GlowLine", "GlowStar", "GlowAnim", "GlowWaveAnim",
                                     "BubbleParticles", "Perlin"})
                colour(ring->node().find(part), {0, 0, 0, 0});
        }
        auto view = std::make_unique<TeenpattiPlayerView>(chair, seat, *views.pot, pot);
        view->setDefaultPicture(defaultPicture);
        views.seats[static_cast<std::size_t>(chair)] = std::move(view);
    }

    // The dealing is created after the seats, so giving each seat its deal layer takes a second
    // pass. The cast holds because the loop above filled each slot with a TeenpattiPlayerView.
    auto dealing = std::make_unique<CardDealing>(layer2);
    for (int32_t chair = 0; chair < static_cast<int32_t>(views.seats.size()); ++chair)
        static_cast<TeenpattiPlayerView&>(*views.seats[static_cast<std::size_t>(chair)])
            .setDealLayer(dealing->chairLayer(chair));
    views.dealing = std::move(dealing);

    views.bar = TeenpattiBettingBar::create(layer2);
    views.sideShow = SideShowScript::create(layer2);
    views.actionCards = ForceTokensDisplay::create(layer2, *views.bar);
    views.variation = Variation::create(layer2);
    // The jackpot takes the pot widget itself, not the driver. The seats then get a plain pointer
    // to the jackpot, which views goes on owning.
    views.jackpot = JackpotScript::create(layer2, pot);
    for (auto& seat : views.seats)
        static_cast<TeenpattiPlayerView&>(*seat).setJackpot(views.jackpot.get());
    views.noLimitBonus = NoLimitBonusBtn::create(layer1);
    views.showBanner = std::make_unique<ShowTextBg>(layer2);

    shell::ChipsFlying& chips = shell::ChipsFlying::create(layer2, "ChipsFlying");
    chips.node().setActive(false);
    views.chips = std::make_unique<ChipsFlightDriver>(chips);

    // Comes last, once the views built above are in their places.
    views.fillDefaults();
    return views;
}

}  // namespace teenpatti
