/*
 * Plugs poker into the shell: it registers the scenes and the help template, hands out the message
 * handler, and answers the shell's questions about the current table. The answers come from three
 * places: messages stored in shell::GameData, the live PokerGameController, and PokerGameData. The
 * controller is looked up on each call and may be absent, so calls that need a table do nothing or
 * return no value without one. Switch-game traffic goes through the SwitchRoutes template,
 * instantiated with poker's own messages.
 */
#include "games/poker/PokerGameModule.h"

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Templates.h"
#include "games/poker/PokerGameController.h"
#include "games/poker/PokerGameData.h"
#include "games/poker/dev/PokerDeveloperScene.h"
#include "games/poker/flow/PokerMessageHandler.h"
#include "games/poker/lobby/PokerLobbyController.h"
#include "games/poker/messages/PokerMessage/GameSetup.h"
#include "games/poker/messages/PokerMessage/SwitchGameHandlerRequest.h"
#include "games/poker/messages/PokerMessage/SwitchPopUpRequest.h"
#include "games/poker/messages/PokerMessage/SwitchPopUpResponse.h"
#include "games/poker/messages/PokerMessage/TableInfo.h"
#include "games/poker/views/PokerInfoHelp.h"
#include "games/poker/views/PokerSeatView.h"
#include "lobby/LobbyParentController.h"
#include "lobby/LobbyScene.h"
#include "shell/assets/GameLoaderConstants.h"
#include "shell/controller/BaseController.h"
#include "shell/controller/ControllerServices.h"
#include "shell/state/GameData.h"
#include "table/TableScene.h"
#include "table/flow/SwitchOfferRoutes.h"
#include "table/widgets/CardView.h"

namespace poker {

namespace {
using SwitchRoutes =
    table::SwitchOfferRoutes<PokerMessage::SwitchPopUpResponse, PokerMessage::SwitchPopUpRequest,
                             PokerMessage::SwitchGameHandlerRequest>;
}  // namespace

namespace PM = PokerMessage;

namespace {
shell::GameModuleBase::Facts pokerFacts() {
    shell::GameModuleBase::Facts facts = shell::GameModuleBase::poker();
    // Starts from the shell's poker facts and replaces just the table registration, so that the
    // table scene is built with PokerGameController. The inner lambda copies className because the
    // scene is built after this call has returned, when the reference may no longer be valid.
    facts.registerTable = [](engine::Engine& engine, int index, const std::string& className) {
        engine.registerScene(index, [className](engine::Engine& e) {
            table::TableScene::build<PokerGameController>(e, className);
        });
    };
    return facts;
}
}  // namespace

PokerGameModule::PokerGameModule() : GameModuleBase(pokerFacts()) {}

// Defined here, where PokerMessageHandler is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete handler_.
PokerGameModule::~PokerGameModule() = default;

void PokerGameModule::registerScenes(engine::Engine& engine) {
    // The base class registers its scenes first, then poker adds its lobby and, in builds without
    // NDEBUG, the developer scene.
    GameModuleBase::registerScenes(engine);
    engine.registerScene(lobbyScene(), [](engine::Engine& e) {
        lobby::LobbyScene::build<PokerLobbyController>(e, PokerLobbyController::kRootName);
    });
#ifndef NDEBUG
    engine.registerScene(PokerDeveloperScene::kSceneIndex, &PokerDeveloperScene::build);
#endif
}

void PokerGameModule::registerTemplates(engine::Templates& templates) {
    GameModuleBase::registerTemplates(templates);
    templates.add(PokerInfoHelp::kTemplatePath, shell::GameLoaderConstants::kHelpPokerBundleName,
                  PokerInfoHelp::build, false);
}

CommonLibrary::GameMessageHandler* PokerGameModule::messageHandler() {
    // Built on the first call that finds a BaseController, because the handler needs the engine's
    // clock. Before that the result is null and a later call tries again; afterwards the same
    // handler is returned and the module keeps ownership. Its ports look up the table and the
    // lobby at the moment of use, so one handler serves successive tables and sees null between
    // them.
    if (!handler_)
        if (const shell::BaseController* base = shell::BaseController::Instance())
            handler_ = std::make_unique<PokerMessageHandler>(
                base->engine().clock(),
                PokerMessageHandler::Ports{
                    []() -> PokerTableSink* { return PokerGameController::Instance(); },
                    [](const std::string& line) { shell::ControllerServices::instance().log(line); },
                    [] {
                        // Shown only by a lobby on the lobby base.
                        if (lobby::LobbyParentController* lobby = lobby::LobbyParentController::Instance())
                            lobby->onSwitchPopupRes();
                    }});
    return handler_.get();
}

void PokerGameModule::setAutoRefill(bool on) {
    // The settings popup stored the new setting first.
    if (PokerGameController* table = PokerGameController::Instance()) {
        // The table takes the new value before the request goes out, so sendAutoRefill runs with
        // the switch already changed. Without a table nothing is sent.
        table->ToggleAutoRefillOption(on);
        table->sendAutoRefill();
    }
}

int32_t PokerGameModule::storedGameSetupGameId() const {
    const auto setup = shell::GameData::instance().getSocketMessage<PM::GameSetup>();
    // 0 means that no GameSetup is stored; callers can't tell it from a stored id of 0.
    return setup ? static_cast<int32_t>(setup->gameId) : 0;
}

std::optional<int32_t> PokerGameModule::storedTableTemplateId() const {
    // Unlike the game id above, a missing record gives an empty optional, so a stored template 0
    // stays distinguishable from none.
    if (const auto info = shell::GameData::instance().getSocketMessage<PM::TableInfo>())
        return info->templateId;
    return std::nullopt;
}

std::optional<std::string> PokerGameModule::seatViewName(int64_t playerId) const {
    const PokerGameController* table = PokerGameController::Instance();
    if (!table || !table->GetPokerSeat())
        return std::nullopt;
    // The cast also covers a player without a chair: a null view stays null through dynamic_cast
    // and ends in the empty result below.
    if (const auto* view =
            dynamic_cast<const PokerSeatView*>(table->GetPokerSeat()->getPlayerViewFromPlayerID(playerId)))
        return view->node().name();
    return std::nullopt;
}

std::optional<std::string> PokerGameModule::cardCode(const engine::Node& node) const {
    return table::CardView::codeOn(node);
}

void PokerGameModule::sendSwitchGameRequest(int32_t bonusId, int32_t newGid, int32_t newTemplateId) {
    SwitchRoutes::leaveFor(bonusId, newGid, newTemplateId);
}

void PokerGameModule::sendSwitchPopUpRequest(int64_t playerId, int32_t templateId) {
    SwitchRoutes::askForOffer(playerId, templateId);
}

std::optional<std::vector<shell::SwitchTableDetailCommon>> PokerGameModule::storedSwitchOffer() const {
    return SwitchRoutes::storedOptions();
}

std::optional<shell::SwitchPopUpResponseCommon> PokerGameModule::storedSwitchPopUp() const {
    return SwitchRoutes::storedPopUp();
}

void PokerGameModule::removeStoredSwitchOffer() {
    SwitchRoutes::removeStored();
}

std::optional<int64_t> PokerGameModule::dealTrackingFigure() const {
    // Reads the template chosen in the lobby rather than the stored TableInfo, so it has a value
    // even before a table record arrives; play-now reports 0.
    return PokerGameData::Instance().templateId;
}

}  // namespace poker
