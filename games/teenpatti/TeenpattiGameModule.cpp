/*
 * Answers the shell's questions about the teen patti game by reading the stored socket messages,
 * the shared game data or the live table controller at the moment of the call, so no table data is
 * kept here. The facts given to the base constructor say how the table scene is registered, and
 * the constructor also lends a table hook to the shared game data, which the destructor takes
 * back. The module's one member is the message handler, made on the first request that finds a
 * base controller. The switch-offer methods go straight to the shared routes, bound here to this
 * game's three message types.
 */
#include "games/teenpatti/TeenpattiGameModule.h"

#include "engine/Engine.h"
#include "engine/Templates.h"
#include "games/teenpatti/flow/TeenpattiGameController.h"
#include "games/teenpatti/flow/TeenpattiMessageHandler.h"
#include "games/teenpatti/flow/TeenpattiTableBuilder.h"
#include "games/teenpatti/messages/TeenpattiMessage/GameSetup.h"
#include "games/teenpatti/messages/TeenpattiMessage/SwitchGameHandlerRequest.h"
#include "games/teenpatti/messages/TeenpattiMessage/SwitchPopUpRequest.h"
#include "games/teenpatti/messages/TeenpattiMessage/SwitchPopUpResponse.h"
#include "games/teenpatti/messages/TeenpattiMessage/TableInfo.h"
#include "games/teenpatti/views/ForceCardUseConfirmPopup.h"
#include "games/teenpatti/views/ForceShowPopup.h"
#include "games/teenpatti/views/InfoHelp.h"
#include "games/teenpatti/views/JackPotInsurancePopup.h"
#include "games/teenpatti/views/JackpotWinningPopup.h"
#include "games/teenpatti/views/NolimitCountPopup.h"
#include "shell/assets/GameLoaderConstants.h"
#include "shell/controller/BaseController.h"
#include "shell/controller/ControllerServices.h"
#include "shell/state/GameData.h"
#include "shell/state/TeenPattiGameData.h"
#include "table/TableScene.h"
#include "table/flow/SwitchOfferRoutes.h"
#include "table/widgets/CardView.h"

namespace teenpatti {

namespace {
using SwitchRoutes =
    table::SwitchOfferRoutes<TeenpattiMessage::SwitchPopUpResponse, TeenpattiMessage::SwitchPopUpRequest,
                             TeenpattiMessage::SwitchGameHandlerRequest>;
}  // namespace

namespace {

namespace TM = TeenpattiMessage;

// Null while no table record is stored, which the callers below read as not being at a table.
std::shared_ptr<TM::TableInfo> storedTable() {
    return shell::GameData::instance().getSocketMessage<TM::TableInfo>();
}

shell::GameModuleBase::Facts teenpattiFacts() {
    shell::GameModuleBase::Facts facts = shell::GameModuleBase::teenPatti();
    // The inner lambda copies the class name, because the scene is built later, when the reference
    // passed in here may no longer be valid.
    facts.registerTable = [](engine::Engine& engine, int index, const std::string& className) {
        engine.registerScene(index, [className](engine::Engine& e) {
            table::TableScene::build<TeenpattiGameController>(e, className);
        });
    };
    return facts;
}

}  // namespace

TeenpattiGameModule::TeenpattiGameModule() : GameModuleBase(teenpattiFacts()) {
    // The hook looks the record up at every call, so it follows a change of table without being
    // set again. An empty result means there is no table record.
    shell::TeenPattiGameData::instance().storedTable = []() -> std::optional<shell::TeenPattiTable> {
        const auto info = storedTable();
        if (!info)
            return std::nullopt;
        return shell::TeenPattiTable{info->isVariant, info->chaalLimit, info->potLimit};
    };
}

TeenpattiGameModule::~TeenpattiGameModule() {
    // The shared game data outlives this module. After this the hook is empty, so a reader has to
    // test it before calling.
    shell::TeenPattiGameData::instance().storedTable = nullptr;
}

void TeenpattiGameModule::registerScenes(engine::Engine& engine) {
    GameModuleBase::registerScenes(engine);
}

void TeenpattiGameModule::registerTemplates(engine::Templates& templates) {
    GameModuleBase::registerTemplates(templates);
    using Names = shell::GameLoaderConstants;
    templates.add(InfoHelp::kTemplatePath, Names::kHelpTeenpattiBundleName, InfoHelp::build, false);
    templates.add(NolimitCountPopup::kTemplatePath, Names::kTeenpattiAssetBundleName,
                  NolimitCountPopup::build, false);
    templates.add(ForceShowPopup::kTemplatePath, Names::kTeenpattiAssetBundleName, ForceShowPopup::build,
                  false);
    templates.add(ForceCardUseConfirmPopup::kTemplatePath, Names::kTeenpattiAssetBundleName,
                  ForceCardUseConfirmPopup::build, false);
    templates.add(JackpotWinningPopup::kTemplatePath, Names::kTeenpattiAssetBundleName,
                  JackpotWinningPopup::build, false);
    templates.add(JackPotInsurancePopup::kTemplatePath, Names::kTeenpattiAssetBundleName,
                  JackPotInsurancePopup::build, false);
}

// Can return null: without a base controller nothing is made, and the next call tries again. Once
// made, the same handler is returned for the module's lifetime, and the module keeps ownership.
CommonLibrary::GameMessageHandler* TeenpattiGameModule::messageHandler() {
    if (!handler_)
        if (shell::BaseController* base = shell::BaseController::Instance()) {
            engine::Engine& engine = base->engine();
            // The second argument lets the handler queue work on the engine instead of running it
            // on the spot. It holds the engine by reference, so the handler must not be used after
            // the engine is gone.
            handler_ = std::make_unique<TeenpattiMessageHandler>(
                engine.clock(), [&engine](std::function<void()> work) { engine.post(std::move(work)); });
        }
    return handler_.get();
}

std::string TeenpattiGameModule::trackGameID(int sceneIndex) const {
    // At a table the place tells the kind of table; without one every place is the lobby's.
    if (const auto info = storedTable(); info && sceneIndex == tableScene())
        return shell::TeenPattiTable{info->isVariant, info->chaalLimit, info->potLimit}.placeCode();
    // Also reached when a table record is stored but the scene asked about is not the table scene.
    return GameModuleBase::trackGameID(sceneIndex);
}

int32_t TeenpattiGameModule::storedGameSetupGameId() const {
    const auto setup = shell::GameData::instance().getSocketMessage<TM::GameSetup>();
    // With no setup stored the answer is 0, which a caller cannot tell from a stored game id of 0.
    return setup ? static_cast<int32_t>(setup->gameId) : 0;
}

std::optional<int32_t> TeenpattiGameModule::storedTableTemplateId() const {
    if (const auto info = storedTable())
        return info->templateId;
    return std::nullopt;
}

std::optional<std::string> TeenpattiGameModule::seatViewName(int64_t playerId) const {
    const TeenpattiGameController* controller = TeenpattiGameController::Instance();
    if (!controller || !controller->gameSeats())
        return std::nullopt;
    // This is the chair after the seats were turned for the user, not the index in the server's
    // list. For chair 2 the path ends in seatName(2) and a slash.
    const int32_t chair = controller->gameSeats()->positionOf(playerId);
    if (chair < 0)
        return std::nullopt;
    return std::string(TeenpattiGameController::kClassName) + "/layer2/" + TeenpattiTableBuilder::kSeatsName +
           "/" + TeenpattiTableBuilder::seatName(chair) + "/";
}

bool TeenpattiGameModule::isMyTurn() const {
    const TeenpattiGameController* controller = TeenpattiGameController::Instance();
    // False as well when another game's table is the current one, since Instance() then gives
    // null.
    return controller && controller->isMyTurn;
}

std::optional<std::string> TeenpattiGameModule::cardCode(const engine::Node& node) const {
    return table::CardView::codeOn(node);
}

void TeenpattiGameModule::sendSwitchGameRequest(int32_t bonusId, int32_t newGid, int32_t newTemplateId) {
    SwitchRoutes::leaveFor(bonusId, newGid, newTemplateId);
}

void TeenpattiGameModule::sendSwitchPopUpRequest(int64_t playerId, int32_t templateId) {
    SwitchRoutes::askForOffer(playerId, templateId);
}

std::optional<std::vector<shell::SwitchTableDetailCommon>> TeenpattiGameModule::storedSwitchOffer() const {
    return SwitchRoutes::storedOptions();
}

std::optional<shell::SwitchPopUpResponseCommon> TeenpattiGameModule::storedSwitchPopUp() const {
    return SwitchRoutes::storedPopUp();
}

void TeenpattiGameModule::removeStoredSwitchOffer() {
    SwitchRoutes::removeStored();
}

std::optional<int64_t> TeenpattiGameModule::dealTrackingFigure() const {
    // Read from the shared game data and not from the stored table record, so it has a value even
    // when storedTableTemplateId() gives none.
    return shell::TeenPattiGameData::instance().templateId;
}

}  // namespace teenpatti
