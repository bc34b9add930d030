/*
 * Builds a table scene from the shared widgets and keeps it moving without a server. start()
 * places the seat, pot, chips and cards on two layers, then sets off two loops, startTurn and
 * flyChips, each of which schedules its own next run. The widgets are held in Refs that both loops
 * look up again on each run. The message handlers log and then go on to GameParentController.
 */
#include "tests/support/StandInGameTable.h"

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "messages/common/CommonMessage/ChatResponse.h"
#include "messages/common/CommonMessage/DealContextConfig.h"
#include "shell/controller/ControllerServices.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/state/UserData.h"
#include "shell/widgets/ChipsFlying.h"
#include "table/widgets/CardView.h"
#include "table/widgets/SeatView.h"
#include "table/widgets/TurnTimer.h"

namespace table {

namespace {
constexpr engine::Color kRingBack{0.08f, 0.10f, 0.12f, 1};
constexpr engine::Color kRingFill{0.20f, 0.75f, 0.95f, 1};
constexpr engine::Color kPotColor{0.93f, 0.72f, 0.16f, 1};
// These two names, together with the table itself, identify the scheduled calls, so cancelling the
// chips leaves the turn running.
constexpr const char* kTurn = "standInTurn";
constexpr const char* kChips = "standInChips";

// Accepts a null part and one without an Image, so the results of find() can be passed straight
// in.
void colour(engine::Node* part, engine::Color c) {
    if (part)
        if (auto* image = part->getComponent<engine::Image>())
            image->setColor(c);
}
}  // namespace

void StandInGameTable::logReceived(const std::string& what) const {
    shell::ControllerServices::instance().log(CLASSNAME + " : " + what);
}

// Null for an index of 5 or more, and also for a valid one while start() has not filled the cards.
CardView* StandInGameTable::card(std::size_t index) const {
    return index < cards_.size() ? cards_[index].get() : nullptr;
}

// The shared table setup comes first, since the layers are read right after it. If either layer is
// missing, nothing is built and neither loop starts, so the accessors keep returning null.
void StandInGameTable::start() {
    tableStart();
    engine::Node* layer1 = layers().layer1.get();
    engine::Node* layer2 = layers().layer2.get();
    if (!layer1 || !layer2)
        return;

    SeatView& seat = SeatView::create(*layer1, "PlayerSeat", 0);
    seat.node().setLocalPosition({0, 170, 0});
    seat.setPlayer(0, shell::UserData::instance().playerID, "You", 0);
    if (engine::Image* picture = seat.picture())
        picture->setColor(kRingBack);
    if (TurnTimer* ring = seat.turnTimer()) {
        colour(ring->node().find("MaskImg"), kRingBack);
        colour(ring->colorFill(), kRingFill);
        // The glows and particles have no art yet: only the fill and its top line show.
        for (const char* part :
             {"GlowLine", "GlowStar", "GlowAnim", "GlowWaveAnim", "BubbleParticles", "Perlin"})
            colour(ring->node().find(part), {0, 0, 0, 0});
        // Besides being made transparent above, this part is switched off altogether.
        if (engine::Node* wave = ring->node().find("Perlin"))
            wave->setActive(false);
        if (engine::Node* line = ring->topAnimLine())
            line->setSize({117, 4});
    }
    // Must be set before startTurn and flyChips at the end, which find the seat through it.
    seat_ = &seat;

    engine::Image& pot = shell::WidgetBuilder::image(*layer2, "Pot", {0, 0}, {90, 40}, kPotColor);
    pot_ = &pot.node();
    chips_ = &ChipsFlying::create(*layer2, "ChipsFlying");

    engine::Node& row = layer2->addChild("Cards");
    row.setLocalPosition({0, -200, 0});
    // Five cards 120 apart from -240 land at -240, -120, 0, 120 and 240, centred on the row.
    for (std::size_t i = 0; i < kCodes.size(); ++i) {
        CardView& view = CardView::create(row, "Card" + std::to_string(i));
        view.changeCard(CardData(kCodes[i], false, true), CardCategory::HANDCARD, false);
        view.setPosition(-240.0f + 120.0f * static_cast<float>(i), 0);
        cards_[i] = &view;
    }

    startTurn();
    flyChips();
}

// Restarts the full ring every kTurnSeconds, so it never stays run out. The next run is scheduled
// even when the seat is gone.
void StandInGameTable::startTurn() {
    if (SeatView* seat = seat_.get())
        seat->startTurn(kTurnSeconds, kTurnSeconds, false);
    engine().scheduler().invoke(*this, kTurn, kTurnSeconds, [this] { startTurn(); });
}

// Skips the flight if the chips, seat or pot is gone, but still schedules the next one.
void StandInGameTable::flyChips() {
    ChipsFlying* chips = chips_.get();
    SeatView* seat = seat_.get();
    engine::Node* pot = pot_.get();
    if (chips && seat && pot)
        chips->animate(*pot, seat->node(), kChipsFlightSeconds);
    // A test may call this between two scheduled runs. Dropping the pending one keeps a single
    // loop: called one second after a flight, the next comes at four seconds, not at both three
    // and four.
    engine().scheduler().cancel(*this, kChips);
    engine().scheduler().invoke(*this, kChips, kChipsEverySeconds, [this] { flyChips(); });
}

void StandInGameTable::onSceneLoad(const Dictionary& loadData) {
    GameParentController::onSceneLoad(loadData);
    // No table information will come to turn the busy cursor off.
    shell::ControllerServices::instance().busyCursor(false);
    logReceived("onSceneLoad PrevSceneIndex " + std::to_string(prevSceneIndex()));
}

void StandInGameTable::showChatMessage(const CommonMessage::ChatResponse& chatResponse) {
    logReceived("showChatMessage");
    GameParentController::showChatMessage(chatResponse);
}

void StandInGameTable::setSignalStrength(CommonLibrary::SignalStrengthLogic::SignalStrengthStates state) {
    logReceived("setSignalStrength " + std::to_string(static_cast<int>(state)));
    GameParentController::setSignalStrength(state);
}

void StandInGameTable::handleContextualdeal(const CommonMessage::DealContextConfig& dealContextConfig) {
    logReceived("handleContextualdeal " + std::to_string(dealContextConfig.dealId));
    GameParentController::handleContextualdeal(dealContextConfig);
}

}  // namespace table
