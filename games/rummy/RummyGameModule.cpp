/*
 * Connects the rummy game to the shell. The constructor and registerScenes install callbacks and
 * pointers in shared objects (the card rules, RummyGameData, RummyGameUtils), and the destructor
 * takes them out again, so those objects depend on this module being alive. Incoming messages go
 * through a handler that is built on the first successful request and also published as the table
 * controller's router. The remaining methods are short queries and commands that find the current
 * table, the stored socket messages or the switch-offer routes at the moment of the call, and give
 * an empty, zero or false answer when there is no table or message.
 */
#include "games/rummy/RummyGameModule.h"

#include "games/rummy/RummyGameUtils.h"

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Templates.h"
#include "games/rummy/RummyGameData.h"
#include "games/rummy/flow/RummyGameController.h"
#include "games/rummy/flow/RummyMessageHandler.h"
#include "games/rummy/lobby/RummyLobbyController.h"
#include "games/rummy/messages/RummyMessage/Drop.h"
#include "games/rummy/messages/RummyMessage/GameSetup.h"
#include "games/rummy/messages/RummyMessage/QZUpgradeNUJ.h"
#include "games/rummy/messages/RummyMessage/SwitchGameHandlerRequest.h"
#include "games/rummy/messages/RummyMessage/SwitchPopUpRequest.h"
#include "games/rummy/messages/RummyMessage/SwitchPopUpResponse.h"
#include "games/rummy/views/ResultWindowCard.h"
#include "games/rummy/views/RummyHandCards.h"
#include "games/rummy/views/RummyHelpScript.h"
#include "games/rummy/views/RummyPlayerProfiles.h"
#include "lobby/LobbyScene.h"
#include "shell/assets/GameLoaderConstants.h"
#include "shell/controller/BaseController.h"
#include "shell/controller/ControllerServices.h"
#include "shell/controller/ParentController.h"
#include "shell/state/GameData.h"
#include "table/TableScene.h"
#include "table/flow/SwitchOfferRoutes.h"
#include "table/model/CardRules.h"
#include "table/widgets/CardView.h"
#include "transport/MessageHandler.h"

namespace rummy {

namespace {
using SwitchRoutes =
    table::SwitchOfferRoutes<RummyMessage::SwitchPopUpResponse, RummyMessage::SwitchPopUpRequest,
                             RummyMessage::SwitchGameHandlerRequest>;
}  // namespace

namespace {

// Starts from the shared rummy facts and replaces only the table registration, so that the scene
// is built around RummyGameController.
shell::GameModuleBase::Facts rummyFacts() {
    shell::GameModuleBase::Facts facts = shell::GameModuleBase::rummy();
    facts.registerTable = [](engine::Engine& engine, int index, const std::string& className) {
        // The class name is copied into the scene builder, which therefore does not depend on the
        // caller's string when it runs later.
        engine.registerScene(index, [className](engine::Engine& e) {
            table::TableScene::build<RummyGameController>(e, className);
            // The card height comes from a card view measured once the table is up.
            RummyGameData::Instance().setDummyCard();
        });
    };
    return facts;
}

// Gives null both without a table and for a table that has no hand, so callers need a single
// check.
RummyHandCards* tableHand() {
    RummyGameController* table = RummyGameController::Instance();
    return table ? table->hand() : nullptr;
}

}  // namespace

RummyGameModule::RummyGameModule() : GameModuleBase(rummyFacts()) {
    table::CardRules& rules = table::CardRules::current();
    // The rule callbacks capture nothing and look up RummyGameData on each call, so a changed
    // joker or card height shows without setting the rules again.
    rules.isJokerCard = [](std::string_view code) { return RummyGameData::Instance().isJokerCard(code); };
    rules.cardHeightOf = [] { return RummyGameData::Instance().cardHeight(); };
    // The utilities keep a bare pointer to this member. The module cannot be copied, so the
    // address holds until the destructor withdraws it.
    RummyGameUtils::Instance().setPort(&port_);
}

// The body runs before the members are destroyed, which is why it clears the router and the port
// first: they point at routes_ and port_, and would otherwise dangle. The card rules and the card
// factory are reset here too, so a later module starts from empty ones.
RummyGameModule::~RummyGameModule() {
    RummyGameController::router = nullptr;
    table::CardRules::current() = {};
    RummyGameData::Instance().makeCardView = nullptr;
    RummyGameUtils::Instance().setPort(nullptr);
}

// The factory holds the engine by reference, so the engine must outlive it; the destructor drops
// the factory. Each call of the factory creates a new root and a new card, and hands back the
// card's node, not the holder.
void RummyGameModule::registerScenes(engine::Engine& engine) {
    // The measuring card waits, hidden, in a root of its own.
    RummyGameData::Instance().makeCardView = [&engine]() -> engine::Node* {
        engine::Node& holder = engine.createRoot("RummyCardMeasure");
        holder.setActive(false);
        return &table::CardView::create(holder, "RummyCardView").node();
    };
    GameModuleBase::registerScenes(engine);
    engine.registerScene(lobbyScene(), [](engine::Engine& e) {
        lobby::LobbyScene::build<RummyLobbyController>(e, RummyLobbyController::kRootName);
    });
}

void RummyGameModule::registerTemplates(engine::Templates& templates) {
    GameModuleBase::registerTemplates(templates);
    templates.add(RummyHelpScript::kTemplatePath, shell::GameLoaderConstants::kHelpRummyBundleName,
                  RummyHelpScript::build, false);
}

// Builds the handler on the first call that finds a BaseController and returns that same object
// afterwards. Before then it returns null and leaves nothing half set, so a later call tries
// again. The module keeps ownership; the caller and the router only borrow the pointer.
CommonLibrary::GameMessageHandler* RummyGameModule::messageHandler() {
    if (!routes_)
        if (const shell::BaseController* base = shell::BaseController::Instance()) {
            // Read once and copied into the drop hook, so the hook keeps using this dispatcher for
            // as long as the handler lives. A null one is accepted here and makes the hook do
            // nothing.
            CommonLibrary::MessageHandler* dispatcher = base->dispatcher();
            RummyMessageHandler::Hooks hooks;
            // Looked up on each call and not captured, because the handler can outlast a table;
            // the result is null while no table is up.
            hooks.table = []() -> RummyTableSink* { return RummyGameController::Instance(); };
            hooks.sendDrop = [dispatcher](int64_t tableId, int64_t playerID) {
                // Receiving thread: the table and the player are given, so nothing shared is read.
                if (!dispatcher)
                    return;
                RummyMessage::Drop drop;
                drop.receiverID = tableId;
                drop.playerID = playerID;
                dispatcher->sendMessage(drop);
            };
            hooks.lobbySwitchOffer = [] {
                if (RummyLobbyController* lobby = RummyLobbyController::Instance())
                    lobby->onSwitchPopupRes();
            };
            hooks.log = [](const std::string& line) { shell::ParentController::showLog(line); };
            routes_ = std::make_unique<RummyMessageHandler>(base->engine().clock(), std::move(hooks));
            // Set together with routes_, so the router never points to a handler other than the
            // one owned here.
            RummyGameController::router = routes_.get();
        }
    return routes_.get();
}

// Tries the ordinary card view first and the result window's card second; a node that is neither
// gives no code.
std::optional<std::string> RummyGameModule::cardCode(const engine::Node& node) const {
    if (auto code = table::CardView::codeOn(node))
        return code;
    return ResultWindowCard::codeOn(node);
}

// Answers 0 when no deal set-up is stored, for example after
// RummyGameUtils::removeGameTableMessages().
int32_t RummyGameModule::storedGameSetupGameId() const {
    const auto setup = shell::GameData::instance().getSocketMessage<RummyMessage::GameSetup>();
    return setup ? static_cast<int32_t>(setup->gameId) : 0;
}

bool RummyGameModule::isMyTurn() const {
    RummyGameController* controller = RummyGameController::Instance();
    return controller && controller->table() && controller->table()->isMyTurn();
}

// Builds the scene path of the player's seat view, ending in a slash. A player on chair 2 gives
// the class name, then "/layer2/", the profiles' name and "/RummyPlayerView2/". Player id 0, no
// table or a player without a chair gives no name.
std::optional<std::string> RummyGameModule::seatViewName(int64_t playerId) const {
    RummyGameController* controller = RummyGameController::Instance();
    if (!controller || !controller->table() || playerId == 0)
        return std::nullopt;
    const auto chair = controller->table()->chairOfPlayer(playerId);
    if (!chair)
        return std::nullopt;
    return controller->className() + "/layer2/" + RummyPlayerProfiles::kName + "/RummyPlayerView" +
           std::to_string(*chair) + "/";
}

void RummyGameModule::touchCard(const std::string& code) {
    if (RummyHandCards* hand = tableHand())
        if (table::CardView* card = hand->findCard(code))
            card->automationTouch();
}

// Accepts places from 0 to shownCount() - 1 and ignores others. The sign is tested before the
// cast, since a negative index would turn into a huge unsigned one.
void RummyGameModule::touchHandCard(int index) {
    RummyHandCards* hand = tableHand();
    if (hand && index >= 0 && static_cast<std::size_t>(index) < hand->shownCount())
        hand->cards()[static_cast<std::size_t>(index)]->automationTouch();
}

void RummyGameModule::sendSwitchGameRequest(int32_t bonusId, int32_t newGid, int32_t newTemplateId) {
    SwitchRoutes::leaveFor(bonusId, newGid, newTemplateId);
}

void RummyGameModule::sendSwitchPopUpRequest(int64_t playerId, int32_t templateId) {
    SwitchRoutes::askForOffer(playerId, templateId);
}

std::optional<std::vector<shell::SwitchTableDetailCommon>> RummyGameModule::storedSwitchOffer() const {
    return SwitchRoutes::storedOptions();
}

std::optional<shell::SwitchPopUpResponseCommon> RummyGameModule::storedSwitchPopUp() const {
    return SwitchRoutes::storedPopUp();
}

void RummyGameModule::removeStoredSwitchOffer() {
    SwitchRoutes::removeStored();
}

// The optional is always filled here, with the stake widened from 32 bits.
std::optional<int64_t> RummyGameModule::dealTrackingFigure() const {
    return RummyGameUtils::Instance().getLastPlayedStake();
}

bool RummyGameModule::upgradeOfferStored() const {
    return shell::GameData::instance().getSocketMessage<RummyMessage::QZUpgradeNUJ>() != nullptr;
}

std::string RummyGameModule::trackGameID(int sceneIndex) const {
    // The lobby is tested first, so bet-rummy data that is still set does not change the lobby's
    // own tracking id.
    if (sceneIndex != lobbyScene() && RummyGameData::isBetsRummy())
        return "R_BR";
    return GameModuleBase::trackGameID(sceneIndex);
}

}  // namespace rummy
