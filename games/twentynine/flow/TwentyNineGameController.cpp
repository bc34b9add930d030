/*
 * Runs the twenty-nine table scene: it makes the view and the TwentyNineTable flow, asks for a
 * table and passes the server's messages on to the flow. A scene load goes through the base class
 * and ends either in a wait for a table or in a FindMeAGame request. The first table message ends
 * the wait; if none comes, the timer leads back to the lobby. The message methods use table_
 * directly, so ensureTable has to come before them, and both start and onSceneLoad call it. The
 * controller is also the flow's TwentyNineTableServices, through which the flow reaches the shell.
 */
#include "games/twentynine/flow/TwentyNineGameController.h"

#include <charconv>

#include "engine/Assets.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "engine/Templates.h"
#include "games/twentynine/messages/TwentyNineMessage/GamePlayBid.h"
#include "games/twentynine/messages/TwentyNineMessage/GamePlayNotif.h"
#include "games/twentynine/messages/TwentyNineMessage/GamePlayerHandCards.h"
#include "games/twentynine/messages/TwentyNineMessage/GameSetup.h"
#include "games/twentynine/messages/TwentyNineMessage/GameStatus.h"
#include "games/twentynine/messages/TwentyNineMessage/GameWinner.h"
#include "games/twentynine/messages/TwentyNineMessage/ScoreWindow.h"
#include "games/twentynine/messages/TwentyNineMessage/ShowTrumpResponse.h"
#include "games/twentynine/messages/TwentyNineMessage/TableInfo.h"
#include "games/twentynine/messages/TwentyNineMessage/TableSeats.h"
#include "games/twentynine/messages/TwentyNineMessage/TableState.h"
#include "games/twentynine/messages/TwentyNineMessage/TableTrumpSet.h"
#include "games/twentynine/messages/TwentyNineMessage/TrickWinner.h"
#include "games/twentynine/messages/TwentyNineMessage/UserCardOptions.h"
#include "games/twentynine/views/InfoPopup_TwentyNine.h"
#include "games/twentynine/views/TeamHighlight.h"
#include "games/twentynine/views/TwentyNineTableView.h"
#include "messages/JavaWrapper.h"
#include "messages/common/CommonMessage/AccountDetailResponse.h"
#include "messages/common/CommonMessage/FindMeAGame.h"
#include "messages/common/CommonMessage/GetAllTemplateResponse.h"
#include "messages/common/CommonMessage/TemplateDetailResponse.h"
#include "shell/ShellHooks.h"
#include "shell/assets/GameLoader.h"
#include "shell/controller/BaseController.h"
#include "shell/controller/ControllerServices.h"
#include "shell/media/ImageURLGenerator.h"
#include "shell/popups/PopupLayer.h"
#include "shell/state/GameConstants.h"
#include "shell/state/GameData.h"
#include "shell/state/TeenPattiGameData.h"
#include "shell/state/UserData.h"
#include "shell/util/GamePlayConstants.h"
#include "table/widgets/GameHeader.h"

namespace twentynine {

namespace {
using shell::GamePlayConstants;
constexpr int kSocialPictureSize = 72;

shell::GameData& store() {
    return shell::GameData::instance();
}

// A number kept in the load data: a whole number of any width, or a text holding one.
std::optional<int64_t> numberIn(const table::GameParentController::Dictionary& data, const std::string& key) {
    const auto it = data.find(key);
    if (it == data.end())
        return std::nullopt;
    // The pointer form of any_cast matches the exact type only and gives null otherwise, so each
    // width needs its own try.
    const std::any& v = it->second;
    if (const auto* i = std::any_cast<int32_t>(&v))
        return *i;
    if (const auto* i = std::any_cast<int64_t>(&v))
        return *i;
    if (const auto* i = std::any_cast<int16_t>(&v))
        return *i;
    std::string text;
    if (const auto* s = std::any_cast<std::string>(&v))
        text = *s;
    else if (const auto* c = std::any_cast<const char*>(&v); c && *c)
        text = *c;
    int64_t out = 0;
    // The whole text has to be a number: "12" gives 12, while "12a" stops early and is refused, as
    // are " 12", "+12", an empty text and a value too large for 64 bits.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return out;
}

// Lists the keys alone, as in "{a, b}", because a std::any has no general text form.
std::string keysOf(const table::GameParentController::Dictionary& data) {
    std::string out;
    for (const auto& [key, value] : data)
        out += (out.empty() ? "" : ", ") + key;
    return "{" + out + "}";
}
}  // namespace

TwentyNineGameController::TwentyNineGameController(std::string className, Layers layers)
    : GameParentController(std::move(className), std::move(layers)) {}

TwentyNineGameController::~TwentyNineGameController() = default;

// The cast gives null when the current controller belongs to another game, so callers have to test
// the result.
TwentyNineGameController* TwentyNineGameController::Instance() {
    return dynamic_cast<TwentyNineGameController*>(shell::ParentController::Instance());
}

void TwentyNineGameController::start() {
    tableStart();
    ensureTable();
}

// Can be called again without harm: the first call makes the view and the flow, later ones return
// at once. That lets start and onSceneLoad run in either order.
void TwentyNineGameController::ensureTable() {
    if (table_)
        return;
    engine::Node* layer = layers().layer2.get();
    // Without a second layer the view goes under the controller's own node.
    if (!layer)
        layer = &node();
    // The view comes first, because the flow is constructed on the parts it hands out.
    view_ = &TwentyNineTableView::create(*layer);
    table_ = std::make_unique<TwentyNineTable>(view_->views(), static_cast<TwentyNineTableServices&>(*this));
    // The view's callbacks hold the flow's bare address, so code that replaced table_ would have
    // to set the choices again.
    TwentyNineTable* flow = table_.get();
    view_->setChoices({[flow](int32_t bid) { flow->bid(bid); },
                       [flow](int32_t symbol) { flow->chooseTrump(symbol); }, [flow] { flow->showTrump(); },
                       [flow](int place) { flow->tapCard(place); }});
    view_->teamHighlight().setLog([this](const std::string& line) { log(line); });
}

void TwentyNineGameController::update(float dt) {
    GameParentController::update(dt);
#ifndef NDEBUG
    // Compiled in only when NDEBUG is not defined, so the keys do not exist in a build that
    // defines it.
    developerKeys();
#endif
}

// Keyboard shortcuts that set off table effects by hand. They act on the local flow and view and
// send no request from here.
void TwentyNineGameController::developerKeys() {
    const engine::Input* input = engine().input();
    if (!input || !table_ || !view_)
        return;
    using engine::Key;
    if (input->keyDownThisFrame(Key::O))
        table_->revealSeventhAsMine();
    if (input->keyDownThisFrame(Key::B))
        view_->runSymbolAnimations(true);
    if (input->keyDownThisFrame(Key::C))
        view_->runSymbolAnimations(false);
    if (input->keyDownThisFrame(Key::P)) {
        table_->closeTrickCount();
        view_->highlightTrickWinner();
        log("developer key P : the trick's count closes");
    }
    if (input->keyDownThisFrame(Key::Space))
        view_->teamHighlight().HighlightTeams();
}

// Finds or makes the help popup on popup layer 1, ties it to the header's info button and shows
// it. If the layer, the loader or the component is missing, it returns without showing anything.
void TwentyNineGameController::showInfoPopup(float autoCloseTimeInSeconds) {
    shell::PopupLayer* layers = shell::PopupLayer::Instance();
    engine::Node* layer = layers ? layers->layer(1) : nullptr;
    if (!layer)
        return;
    // The popup layer outlives the table, so a popup made at an earlier visit is used again.
    engine::Node* made = layer->find(InfoPopup_TwentyNine::kTemplatePath);
    if (!made) {
        shell::GameLoader* loader = shell::GameLoader::Instance();
        if (!loader)
            return;
        // Works from the template that TwentyNineGameModule::registerTemplates adds under the same
        // path. A failure is written as a warning and the table goes on without the popup.
        auto built = loader->assets().templates().instantiate(InfoPopup_TwentyNine::kTemplatePath, layer);
        if (!built) {
            writeWarning(CLASSNAME + " : showInfoPopup : " + built.error());
            return;
        }
        made = *built;
    }
    auto* popup = made->getComponent<InfoPopup_TwentyNine>();
    if (!popup)
        return;
    const table::GameHeader* bar = header();
    const engine::Button* info = bar ? bar->InfoButton() : nullptr;
    // Set at every opening, because a popup kept from an earlier table would otherwise still point
    // at that table's button. Without a header or button the point is null.
    popup->setOpenClosePoint(info ? &info->node() : nullptr);
    popup->showPopup(autoCloseTimeInSeconds);
}

// ---------------------------------------------------------------- scene load and table request

void TwentyNineGameController::onSceneLoad(const Dictionary& loadData) {
    // The flow has to exist before the base class goes on, since that can start the request whose
    // answers the flow handles.
    ensureTable();
    // Only the presence of the key counts: an entry that holds false still means a switch.
    const bool switchTable = loadData.count(GamePlayConstants::SWITCH_TABLE) != 0;
    const bool sendSetup = loadData.count(GamePlayConstants::SEND_SETUP) != 0;
    log("onSceneLoad : loadData = " + (loadData.empty() ? std::string() : keysOf(loadData)));
    if (!loadData.empty())
        log("onSceneLoad : switchTable = " + std::string(switchTable ? "true" : "false") +
            " : setUp = " + (sendSetup ? "true" : "false"));
    log("onSceneLoad : switchTable = " + std::string(switchTable ? "true" : "false"));
    // The base hands the load data on: a rejoin, a switch, or a table a lobby asked for.
    GameParentController::onSceneLoad(loadData);
}

// Sends nothing itself; it only starts the wait for the server's table messages.
void TwentyNineGameController::requestTableSetup() {
    waitForTable();
}

// Both arguments go unused, because a switch is a wait here as well.
void TwentyNineGameController::sendSwitchTableRequest(int64_t, int32_t) {
    waitForTable();
}

// Reached for load data the base class has not dealt with itself. Anything that is not a switch
// becomes a request for a new table.
void TwentyNineGameController::continueSceneLoad(const Dictionary& loadData) {
    // A switch whose ids were lost still asks for nothing: the table has no request for it.
    if (loadData.count(GamePlayConstants::SWITCH_TABLE) != 0) {
        waitForTable();
        return;
    }
    triggerFindMeAGameRequest(loadData);
}

void TwentyNineGameController::waitForTable() {
    waitingForTable_ = true;
    // A second call starts the time again. Without the cancel, the earlier timer could end the new
    // wait too soon.
    engine().scheduler().cancel(*this, kTableWait);
    engine().scheduler().invoke(*this, kTableWait, kTableWaitSeconds, [this] {
        if (!waitingForTable_)
            return;
        waitingForTable_ = false;
        log("onSceneLoad : no table came; back to the lobby");
        // The cursor is normally released by onTableInfo, which has not come in this case.
        shell::ControllerServices::instance().busyCursor(false);
        openMainLobby();
    });
}

// Called first by each message method, so any table message proves that the table is there. After
// the first one it returns at once.
void TwentyNineGameController::tableHeard() {
    if (!waitingForTable_)
        return;
    waitingForTable_ = false;
    engine().scheduler().cancel(*this, kTableWait);
}

void TwentyNineGameController::triggerFindMeAGameRequest(const Dictionary& loadData) {
    // The id remembered in TeenPattiGameData is the fallback; one chosen by the user in the load
    // data replaces it.
    int32_t templateId = shell::TeenPattiGameData::instance().templateId;
    const int64_t tableIndex =
        numberIn(loadData, GamePlayConstants::TABLE_INDEX).value_or(kDefaultTableIndex);
    if (const auto id = numberIn(loadData, GamePlayConstants::USER_SELECTED_TEMPLATE_ID))
        templateId = static_cast<int32_t>(*id);
    int32_t tableType = kDefaultTableType;
    // A private table keeps the default type, even when the load data names another.
    if (tableIndex != kPrivateTableIndex)
        if (const auto type = numberIn(loadData, GamePlayConstants::USER_SELECTED_TABLE_TYPE))
            tableType = static_cast<int32_t>(*type);
    tabletype = tableType;
    sendFindMeAGameRequest(tableIndex, tableType, templateId);
}

void TwentyNineGameController::sendFindMeAGameRequest(int64_t tableIndex, int32_t tableType,
                                                      int32_t templateId) {
    tabletype = tableType;
    const auto found = getTemplateDetail(tableIndex);
    // The private index sends no request from here, though tabletype has been set and the lookup
    // has written its log lines by now.
    if (tableIndex == kPrivateTableIndex)
        return;
    CommonMessage::FindMeAGame request;
    // Without an account record chipsBal keeps the message's own default, and the request is still
    // sent.
    if (const auto account = store().getSocketMessage<CommonMessage::AccountDetailResponse>())
        request.chipsBal = account->chipsStck;
    // Needs both the default table type and a found template whose fixedLimit is 1. Index 0
    // matches only templates with 0 or 2, so it always leaves the flag false.
    request.fixedLimit = found && tableType == kDefaultTableType && found->fixedLimit == 1;
    request.isPremium = false;
    request.templateID = templateId;
    request.isRealPlayer = true;
    request.gameId = kGameId;
    request.receiverID = -1;
    request.playerID = myPlayerId();
    request.bonusId = 0;
    request.isMegaBonus = false;
    send(request);
}

// Returns a copy of the first template that fits the index, or nothing when the list is missing or
// no entry fits.
std::optional<CommonMessage::TemplateDetailResponse> TwentyNineGameController::getTemplateDetail(
    int64_t tableIndex) {
    const auto all = store().getSocketMessage<CommonMessage::GetAllTemplateResponse>();
    if (!all)
        return std::nullopt;
    log("getTemplateDetail : GetAllTemplateResponse = " + CommonLibrary::JavaWrapper::write(*all));
    if (!all->getAllTemplate)
        return std::nullopt;
    std::string list;
    // Null entries are written as "null" in the log, so the logged list keeps its positions; the
    // search below skips them.
    for (const auto& t : *all->getAllTemplate)
        list += (list.empty() ? "" : ",") + (t ? CommonLibrary::JavaWrapper::write(*t) : std::string("null"));
    log("getTemplateDetail : templateDetailResponseList = [" + list + "]");
    for (const auto& t : *all->getAllTemplate) {
        if (!t)
            continue;
        // Index 0 takes fixedLimit 0 or 2, whichever comes first in the list. Every other index
        // needs an equal value, so index 2 passes over a template with 0.
        const bool match =
            tableIndex == 0 ? (t->fixedLimit == 0 || t->fixedLimit == 2) : t->fixedLimit == tableIndex;
        if (match)
            return *t;
    }
    return std::nullopt;
}

void TwentyNineGameController::onExitToLobbyClicked() {
    // The player can always leave: there is no leave request to wait on.
    waitingForTable_ = false;
    // The wait ends before the scene changes, or its timer could open the lobby a second time.
    engine().scheduler().cancel(*this, kTableWait);
    openMainLobby();
}

void TwentyNineGameController::openMainLobby() {
    shell::BaseController::SwitchScene(shell::GameConstants::MAIN_LOBBY_SCENE);
}

// ---------------------------------------------------------------- messages

void TwentyNineGameController::onTableInfo(const TwentyNineMessage::TableInfo& m) {
    tableHeard();
    // The table is here: the busy cursor of the scene load goes.
    shell::ControllerServices::instance().busyCursor(false);
    // The record is kept in the store for later readers and is not handed to the flow.
    store().setSocketMessage(m);
}
void TwentyNineGameController::onTableSeats(const TwentyNineMessage::TableSeats& m) {
    tableHeard();
    // The flow sees the new seats before they are stored, so anything that reads the store during
    // this call still finds the earlier record.
    table_->onTableSeats(m);
    store().setSocketMessage(m);
}
void TwentyNineGameController::onTableState(const TwentyNineMessage::TableState& m) {
    tableHeard();
    table_->onTableState(m);
}
void TwentyNineGameController::onGameSetup(const TwentyNineMessage::GameSetup& m) {
    tableHeard();
    table_->onGameSetup(m);
}
void TwentyNineGameController::onGamePlayHandCards(const TwentyNineMessage::GamePlayerHandCards& m) {
    tableHeard();
    table_->onHandCards(m);
}
void TwentyNineGameController::onGamePlayBid(const TwentyNineMessage::GamePlayBid& m) {
    tableHeard();
    table_->onGamePlayBid(m);
}
void TwentyNineGameController::onTableTrumpSet(const TwentyNineMessage::TableTrumpSet&) {
    tableHeard();
    // Only the fact that the trump is set goes on; the message's content is not used.
    table_->onTableTrumpSet();
}
void TwentyNineGameController::onUserCardOptions(const TwentyNineMessage::UserCardOptions& m) {
    tableHeard();
    table_->onUserCardOptions(m);
}
void TwentyNineGameController::onShowTrumpResponse(const TwentyNineMessage::ShowTrumpResponse& m) {
    tableHeard();
    table_->onShowTrumpResponse(m);
}
void TwentyNineGameController::onScoreWindow(const TwentyNineMessage::ScoreWindow& m) {
    tableHeard();
    table_->onScoreWindow(m);
}
void TwentyNineGameController::onGamePlayNotif(const TwentyNineMessage::GamePlayNotif& m) {
    tableHeard();
    table_->onGamePlayNotif(m);
}
void TwentyNineGameController::onTrickWinner(const TwentyNineMessage::TrickWinner& m) {
    tableHeard();
    table_->onTrickWinner(m);
}
// Counts as a sign that the table is there and has no other effect.
void TwentyNineGameController::onGameStatus(const TwentyNineMessage::GameStatus&) {
    tableHeard();
}
void TwentyNineGameController::onGameWinner(const TwentyNineMessage::GameWinner& m) {
    tableHeard();
    table_->onGameWinner(m);
}

// ---------------------------------------------------------------- services

void TwentyNineGameController::send(CommonLibrary::AbstractMessage& message) {
    // The hook may be unset; the message is then dropped without an error.
    if (const auto& sendMessage = shell::ControllerServices::instance().sendMessage)
        sendMessage(message);
}

int64_t TwentyNineGameController::myPlayerId() const {
    return shell::UserData::instance().playerID;
}

void TwentyNineGameController::log(const std::string& line) {
    shell::ParentController::showLog(CLASSNAME + " : " + line);
}

void TwentyNineGameController::playClick() {
    // The sound hook is optional too, and without it the click is silent.
    if (const auto& click = shell::ControllerServices::instance().playClickSound)
        click();
}

std::string TwentyNineGameController::socialPictureUrl(int64_t fbuid) {
    // The token is asked for at each call, so the address uses the current one. Without the hook
    // an empty token is passed.
    const auto& token = shell::ShellHooks::instance().socialAccessToken;
    return shell::ImageURLGenerator::getFbProfilePicUrl(fbuid, token ? token() : std::string(),
                                                        kSocialPictureSize);
}

std::string TwentyNineGameController::playerPictureUrl(const std::string& name) {
    return shell::ImageURLGenerator::getBotURL(name);
}

}  // namespace twentynine
