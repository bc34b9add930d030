/*
 * Assembles the developer scene from the live table's own views, with log lines in place of server
 * requests. The board is built first, because it creates the seats that are then handed to
 * PokerDummySetup together with the board and the logger. The card row goes on the same layer, and
 * the driver is added to the root last, once its parts are complete.
 */
#include "games/poker/dev/PokerDeveloperScene.h"

#include <string>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "games/poker/dev/PokerDummySetup.h"
#include "games/poker/dev/TableCardsThrow.h"
#include "games/poker/views/PokerSeatView.h"
#include "games/poker/views/PokerTableBoard.h"
#include "shell/controller/ControllerServices.h"
#include "table/TableScene.h"

namespace poker {

void PokerDeveloperScene::build(engine::Engine& engine) {
    engine::Node& root = table::TableScene::buildRoot(engine, kRootName);
    engine::Node* layer2 = root.find("layer2");
    if (!layer2)
        return;
    const auto log = [](const std::string& line) { shell::ControllerServices::instance().log(line); };
    engine::Ref<engine::Node> layer(layer2);
    PokerTableBoard::Ports ports{
        [log](int32_t actionType, int64_t amount) {
            log("PokerDummySetup : action " + std::to_string(actionType) + " " + std::to_string(amount));
        },
        // The deal's end turns the player's dummy cards up.
        [layer](bool animate) {
            // The deal can end after the layer is gone, so the reference and the lookup are tested
            // each time. For a seat whose chair() is 2 the cards are 7c and 8c.
            engine::Node* l = layer.get();
            engine::Node* mine = l ? l->find("PokerPlayerProfiles/PokerPlayerView2") : nullptr;
            if (auto* seat = mine ? mine->getComponent<PokerSeatView>() : nullptr)
                seat->showMyCards(PokerDummySetup::dummyCards(seat->chair(), "c"), animate);
        }};
    const PokerGameController::Views views = PokerTableBoard::build(*layer2, std::move(ports));
    PokerDummySetup::Parts parts;
    parts.board = dynamic_cast<PokerTableBoard*>(views.table);
    // A view of another type, or none, becomes null here; the driver skips null seats.
    for (std::size_t c = 0; c < parts.seats.size(); ++c)
        parts.seats[c] = dynamic_cast<PokerSeatView*>(views.seats[c]);
    parts.log = log;
    TableCardsThrow::create(*layer2);
    root.addComponent<PokerDummySetup>(std::move(parts));
}

}  // namespace poker
