/*
 * Connects the twenty-nine game to the shell: the facts the module base is built from, the help
 * popup's template, the message handler and the automation's way into the table. The module keeps
 * no table of its own. Its table methods look up the current TwentyNineGameController at each call
 * and give an empty result or do nothing when there is none.
 */
#include "games/twentynine/TwentyNineGameModule.h"

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Templates.h"
#include "games/twentynine/flow/TwentyNineGameController.h"
#include "games/twentynine/flow/TwentyNineMessageHandler.h"
#include "games/twentynine/views/InfoPopup_TwentyNine.h"
#include "games/twentynine/views/TwentyNinePlayerView.h"
#include "games/twentynine/views/TwentyNineTableView.h"
#include "shell/assets/GameLoaderConstants.h"
#include "shell/controller/BaseController.h"
#include "shell/controller/ParentController.h"
#include "shell/state/UserData.h"
#include "table/TableScene.h"
#include "table/widgets/CardView.h"

namespace twentynine {

namespace {
shell::GameModuleBase::Facts twentyNineFacts() {
    shell::GameModuleBase::Facts facts = shell::GameModuleBase::twentyNine();
    facts.registerTable = [](engine::Engine& engine, int index, const std::string& className) {
        // The scene is built later than it is registered, so the builder keeps its own copy of
        // className and not the reference.
        engine.registerScene(index, [className](engine::Engine& e) {
            table::TableScene::build<TwentyNineGameController>(e, className);
        });
    };
    return facts;
}

// Null when the current controller is not a twenty-nine table.
TwentyNineTableView* tableView() {
    TwentyNineGameController* table = TwentyNineGameController::Instance();
    return table ? table->view() : nullptr;
}
}  // namespace

TwentyNineGameModule::TwentyNineGameModule() : GameModuleBase(twentyNineFacts()) {}

TwentyNineGameModule::~TwentyNineGameModule() = default;

void TwentyNineGameModule::registerTemplates(engine::Templates& templates) {
    GameModuleBase::registerTemplates(templates);
    templates.add(InfoPopup_TwentyNine::kTemplatePath, shell::GameLoaderConstants::kCommonAssetBundleName,
                  InfoPopup_TwentyNine::build, false);
}

CommonLibrary::GameMessageHandler* TwentyNineGameModule::messageHandler() {
    // The handler needs the engine's clock, so it can only be made once the base controller
    // exists. Until then the result is null and the next call tries again; after that the same
    // handler is returned.
    if (!routes_)
        if (const shell::BaseController* base = shell::BaseController::Instance()) {
            TwentyNineMessageHandler::Hooks hooks;
            // Looked up through the hook and not stored, so the one handler follows whichever
            // table is open and finds null between tables.
            hooks.table = []() -> TwentyNineTableSink* { return TwentyNineGameController::Instance(); };
            hooks.log = [](const std::string& line) { shell::ParentController::showLog(line); };
            routes_ = std::make_unique<TwentyNineMessageHandler>(base->engine().clock(), std::move(hooks));
        }
    return routes_.get();
}

std::optional<std::string> TwentyNineGameModule::seatViewName(int64_t playerId) const {
    TwentyNineGameController* controller = TwentyNineGameController::Instance();
    if (!controller || !controller->table() || playerId == 0)
        return std::nullopt;
    const auto chair = controller->table()->chairOfPlayer(playerId);
    if (!chair)
        return std::nullopt;
    // Chair 2 gives a path ending in "/Seats/Seat2/". The path is spelled out here, so it has to
    // change together with the node names in the view.
    return controller->className() + "/layer2/" + TwentyNineTableView::kRoot + "/Seats/Seat" +
           std::to_string(*chair) + "/";
}

std::optional<std::string> TwentyNineGameModule::cardCode(const engine::Node& node) const {
    return table::CardView::codeOn(node);
}

void TwentyNineGameModule::touchCard(const std::string& code) {
    if (TwentyNineTableView* view = tableView())
        for (int place = 0; place < TwentyNineTableView::kHandPlaces; ++place)
            if (table::CardView* card = view->handCard(place);
                card && card->node().activeInHierarchy() && card->getCardData() == code) {
                card->automationTouch();
                return;
            }
}

void TwentyNineGameModule::touchHandCard(int index) {
    if (TwentyNineTableView* view = tableView())
        if (table::CardView* card = view->handCard(index); card && card->node().activeInHierarchy())
            card->automationTouch();
}

// Player 0 stands for nobody playing. Without that test, a user whose own id is still 0 would seem
// to have the turn.
bool TwentyNineGameModule::isMyTurn() const {
    TwentyNineGameController* controller = TwentyNineGameController::Instance();
    return controller && controller->table() && controller->table()->playingPlayer() != 0 &&
           controller->table()->playingPlayer() == shell::UserData::instance().playerID;
}

}  // namespace twentynine
