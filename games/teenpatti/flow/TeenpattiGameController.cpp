/*
 * Runs the teen patti table scene between the server's messages and the table's views. start()
 * builds the views, connects their callbacks to outgoing requests and makes the seat list, so it
 * has to run before the message handlers, which use the views without testing them. The scene load
 * then asks the server for a table by a switch, a rejoin or a search. Later messages are handled
 * here for the table and its seats, while those of the round, the turns and the table's services
 * pass to three helpers that work on this controller. Shared facts such as the table record are
 * read from the message store when needed.
 */
#include "games/teenpatti/flow/TeenpattiGameController.h"

#include <any>
#include <charconv>
#include <exception>
#include <vector>

#include "engine/Assets.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "engine/TweenManager.h"
#include "games/teenpatti/flow/TeenpattiFlow.h"
#include "games/teenpatti/flow/TeenpattiRound.h"
#include "games/teenpatti/flow/TeenpattiTableBuilder.h"
#include "games/teenpatti/flow/TeenpattiTableServices.h"
#include "games/teenpatti/flow/TeenpattiTurns.h"
#include "games/teenpatti/messages/TeenpattiMessage/ChangeSeatBalance.h"
#include "games/teenpatti/messages/TeenpattiMessage/GamePlayMessage.h"
#include "games/teenpatti/messages/TeenpattiMessage/GamePlayNotif.h"
#include "games/teenpatti/messages/TeenpattiMessage/GamePlayTurn.h"
#include "games/teenpatti/messages/TeenpattiMessage/GameSetup.h"
#include "games/teenpatti/messages/TeenpattiMessage/GameStatus.h"
#include "games/teenpatti/messages/TeenpattiMessage/JackpotSideshowWinner.h"
#include "games/teenpatti/messages/TeenpattiMessage/JackpotWinner.h"
#include "games/teenpatti/messages/TeenpattiMessage/LeaveTable.h"
#include "games/teenpatti/messages/TeenpattiMessage/PotWinners.h"
#include "games/teenpatti/messages/TeenpattiMessage/Setup.h"
#include "games/teenpatti/messages/TeenpattiMessage/ShowCardsRequest.h"
#include "games/teenpatti/messages/TeenpattiMessage/ShowCardsResponse.h"
#include "games/teenpatti/messages/TeenpattiMessage/SideShowRequest.h"
#include "games/teenpatti/messages/TeenpattiMessage/SideShowResponse.h"
#include "games/teenpatti/messages/TeenpattiMessage/SwitchGameBonusResponse.h"
#include "games/teenpatti/messages/TeenpattiMessage/SwitchPopUpResponse.h"
#include "games/teenpatti/messages/TeenpattiMessage/TableInfo.h"
#include "games/teenpatti/messages/TeenpattiMessage/TableSeat.h"
#include "games/teenpatti/messages/TeenpattiMessage/TableSeats.h"
#include "games/teenpatti/messages/TeenpattiMessage/TableState.h"
#include "games/teenpatti/messages/TeenpattiMessage/TakeToLobby.h"
#include "games/teenpatti/messages/TeenpattiMessage/VariationSelectRequest.h"
#include "games/teenpatti/messages/TeenpattiMessage/VariationSelectResponse.h"
#include "games/teenpatti/views/InfoHelp.h"
#include "games/teenpatti/views/NolimitCountPopup.h"
#include "games/teenpatti/views/TeenpattiBettingBar.h"
#include "games/teenpatti/views/TeenpattiTracking.h"
#include "login/flow/NumberData.h"
#include "messages/common/CommonMessage/ABFeatures.h"
#include "messages/common/CommonMessage/AccountDetailResponse.h"
#include "messages/common/CommonMessage/BroadcastMessage.h"
#include "messages/common/CommonMessage/ClaimNoLimitBonus.h"
#include "messages/common/CommonMessage/ClaimNoLimitBonusResponse.h"
#include "messages/common/CommonMessage/CurrentTableInfo.h"
#include "messages/common/CommonMessage/DealContextConfig.h"
#include "messages/common/CommonMessage/FindMeAGame.h"
#include "messages/common/CommonMessage/GetAllTemplate.h"
#include "messages/common/CommonMessage/GetAllTemplateResponse.h"
#include "messages/common/CommonMessage/JackpotBroadcastCriteria.h"
#include "messages/common/CommonMessage/MegaBonusDetails.h"
#include "messages/common/CommonMessage/NLBootRequest.h"
#include "messages/common/CommonMessage/NLBootResponse.h"
#include "messages/common/CommonMessage/SwitchTable.h"
#include "messages/common/CommonMessage/TemplateDetailResponse.h"
#include "platform/attribution/AttributionTracker.h"
#include "platform/native/NativeCall.h"
#include "shell/assets/GameLoader.h"
#include "shell/assets/PrefabInstantiator.h"
#include "shell/controller/BaseController.h"
#include "shell/controller/ControllerServices.h"
#include "shell/media/AudioPlayer.h"
#include "shell/roles/LobbyPopupRoles.h"
#include "shell/roles/PromotionViews.h"
#include "shell/state/GameConstants.h"
#include "shell/state/GameData.h"
#include "shell/state/NameConstants.h"
#include "shell/state/TeenPattiGameData.h"
#include "shell/state/UserData.h"
#include "shell/util/CommonData.h"
#include "shell/util/GamePlayConstants.h"
#include "shell/util/GamePlayUtils.h"
#include "shell/util/LocalStorageUtility.h"
#include "table/players/PlayerImageFetcher.h"
#include "table/popups/BackMenu.h"
#include "table/popups/SwitchPopupScript.h"
#include "table/widgets/GameHeader.h"
#include "table/widgets/SignalStrengthIndicator.h"
#include "table/widgets/SwitchGameMinScript.h"
#include "table/widgets/TableAnnouncementView.h"
#include "transport/MessageHandler.h"

namespace teenpatti {

namespace {

using namespace flow;

constexpr const char* kTeenpattiPlayed = "isTeenpattiPlayed";
// A key in local storage, so its spelling has to stay as it is: with another one the count already
// saved would not be found.
constexpr const char* kVariationShown = "varitionshow";
// The name under which the scheduler holds the delayed return to the lobby. Cancelling works by
// the same name.
constexpr const char* kSwitchFallback = "switchTableFallback";
constexpr int32_t kPrivateTable = GamePlayConstants::PRIVATE_TABLE;
constexpr int32_t kVariationsTable = 3;

// Counts as off until the features message has been stored.
bool switchingOn() {
    const auto features = stored<CM::ABFeatures>();
    return features && features->switchGameEnabled;
}

// A load-data number as the lobby hands it over, or as text; none when it does not read.
std::optional<int32_t> intOf(const shell::CommonData::Dictionary& data, const char* key) {
    const auto it = data.find(key);
    if (it == data.end())
        return std::nullopt;
    const std::any& value = it->second;
    // std::any_cast matches the exact type held, so every form in which a number may arrive needs
    // its own try.
    if (const auto* i = std::any_cast<int32_t>(&value))
        return *i;
    if (const auto* l = std::any_cast<int64_t>(&value))
        return static_cast<int32_t>(*l);
    const std::string* text = std::any_cast<std::string>(&value);
    std::string literal;
    // A C string is stored in the any as a pointer, which may itself be null, hence the second
    // test. It is copied into literal, declared outside the block so that text still points to
    // something when it is parsed below.
    if (!text)
        if (const auto* c = std::any_cast<const char*>(&value); c && *c) {
            literal = *c;
            text = &literal;
        }
    if (text) {
        int32_t parsed = 0;
        const char* end = text->data() + text->size();
        const auto [ptr, ec] = std::from_chars(text->data(), end, parsed);
        // The whole text has to be a number. "12" gives 12, while "12a" stops before the end, and
        // an empty text or a number too large for 32 bits sets an error, so these give none.
        if (ec == std::errc() && ptr == end)
            return parsed;
    }
    return std::nullopt;
}

bool boolOf(const shell::CommonData::Dictionary& data, const char* key) {
    const auto it = data.find(key);
    if (it == data.end())
        return false;
    // A bool holding true is the one value that counts. The number 1 or the text "true" reads as
    // false.
    const auto* b = std::any_cast<bool>(&it->second);
    return b && *b;
}

}  // namespace

// The helpers receive this controller while it is still being constructed, so their constructors
// must not touch the views or the seat list, which start() fills in.
TeenpattiGameController::TeenpattiGameController(std::string className, Layers layers)
    : GameParentController(std::move(className), std::move(layers)),
      round_(std::make_unique<TeenpattiRound>(*this)),
      turns_(std::make_unique<TeenpattiTurns>(*this)),
      tableServices_(std::make_unique<TeenpattiTableServices>(*this)) {}

// Defined here, where the helpers' headers are included, because a unique_ptr needs the complete
// type to delete what it owns.
TeenpattiGameController::~TeenpattiGameController() = default;

// Null when there is no current controller or when it belongs to another kind of table, so callers
// have to test it.
TeenpattiGameController* TeenpattiGameController::Instance() {
    return dynamic_cast<TeenpattiGameController*>(ParentController::Instance());
}

void TeenpattiGameController::playSound(const char* clip) const {
    if (AudioPlayer* player = AudioPlayer::instance())
        player->playSound(clip, 0);
}

// ---------------------------------------------------------------- scene start

void TeenpattiGameController::start() {
    tableStart();
    // This table's announcements read in its own yellow, on a dark band.
    if (table::TableAnnouncementView* announcement = tableAnnouncementView()) {
        announcement->init(getAnnouncementViewPosition(), true);
        if (engine::Node* band = announcement->node().find("AnnouncementsView"))
            if (auto* image = band->getComponent<engine::Image>())
                image->setColor(kAnnouncementBand);
    }
    engine::Node* layer1 = layers().layer1.get();
    engine::Node* layer2 = layers().layer2.get();
    if (layer1 && layer2)
        views_ = viewBuilder ? viewBuilder(*layer1, *layer2) : TeenpattiTableBuilder::build(*layer1, *layer2);
    // Runs on the result of either builder, or on empty views when a layer was not there. The
    // wiring below dereferences the views without a test and relies on this step.
    views_.fillDefaults();
#ifndef NDEBUG
    // Made in debug builds only. developerKeys() does nothing while this pointer is null.
    testScene_ = &node().addComponent<TeenpattiTestScene>(views_);
#endif
    // Above the betting bar's row, at the right edge.
    if (layer1)
        makeSignalIndicator(*layer1, {590, TeenpattiBettingBar::kRowY + 132, 0});
    // The view callbacks from here on hold a bare this, so a view must not call them once the
    // controller is gone.
    views_.bar->onSend = [this](int32_t actionType, int64_t betAmount) {
        sendGamePlayMessage(actionType, betAmount);
    };
    views_.bar->onCheckBox = [this](const std::string& buttonId, bool selected) {
        const auto info = stored<TM::TableInfo>();
        // The label joins table and game number: table 812 in game 4 is tracked as "812_4".
        // Without a table record it is empty, but the click is still tracked.
        services().track({info ? std::to_string(info->tableID) + "_" + std::to_string(getGameNumber()) : "",
                          buttonId, shell::GamePlayUtils::instance().getTrackGameID(),
                          selected ? "ButtonSelected" : "ButtonUnselected", ""});
    };
    views_.seats[GamePlayConstants::MY_SEAT_POS]->seeClicked = [this] { sendShowCardsRequest(); };
    views_.sideShow->onAnswer = [this](bool accepted) { sendSideShowResponse(accepted); };
    views_.variation->onChoice = [this](int32_t variationType) {
        TM::VariationSelectRequest request;
        request.variationType = variationType;
        send(request);
    };
    views_.variation->onIndicator = [this] { showInfoPopup(0); };
    // Without a table record the claim is still sent, with the receiver left at the message's
    // default.
    views_.noLimitBonus->onClaim = [this] {
        CM::ClaimNoLimitBonus claim;
        if (const auto info = stored<TM::TableInfo>())
            claim.receiverID = info->receiverID;
        claim.playerID = myId();
        claim.gid = shell::GameConstants::QXT_GAME_ID;
        claim.chipstype = 1;
        send(claim);
    };
    views_.noLimitBonus->showCountLeft = [this](int32_t count) { showBonusCountLeft(count); };
    views_.noLimitBonus->showBonus = [this](const std::string& message, int64_t chips) {
        showLobbyBonosWindow(0, message, chips, 0);
    };
    views_.sideShow->onHammerClick = [this](int32_t chair) {
        views_.actionCards->showPopup("pTypeForceShow", true);
        TeenpattiTracking::send("ForceIcon", "", "", std::to_string(chair));
    };
    // Asked for at the moment of use, so the bar works with the latest stored account message. It
    // gets none before the first one has arrived.
    views_.bar->chips = [this]() -> std::optional<int64_t> {
        if (const auto account = stored<CM::AccountDetailResponse>())
            return account->chipsStck;
        return std::nullopt;
    };

    // The order has to match the chair numbers, because the seat list uses the index as the chair
    // and expects the user's view at MY_SEAT_POS.
    std::array<PlayerView*, GameSeats::kChairs> seats{};
    for (std::size_t i = 0; i < seats.size(); ++i)
        seats[i] = views_.seats[i].get();
    // The seat list gets plain pointers and owns none of the views, so views_ has to keep them
    // alive as long as gameSeats_ is used.
    GameSeats::Table table;
    table.pot = views_.pot.get();
    table.jackpot = views_.jackpot.get();
    table.variation = views_.variation.get();
    table.jackpotEnabled = [] {
        const auto info = stored<TM::TableInfo>();
        return info && info->jackpotEnabled;
    };
    table.playSound = [this](const char* clip) { playSound(clip); };
    // A picture can arrive long after it was asked for, so this callback goes through a reference
    // that it tests before use, unlike the view callbacks above.
    engine::Ref<TeenpattiGameController> self(this);
    table.loadImage = [self](table::PlayerImageDataSmall request) {
        if (TeenpattiGameController* controller = self.get())
            controller->loadImage(std::move(request));
    };
    gameSeats_ = std::make_unique<GameSeats>(seats, std::move(table));
    gameSeats_->setDefaultPic(TeenpattiTableBuilder::commonSprite(TeenpattiTableBuilder::kDefaultPicture));
    // A first value for lookups before any seats arrive. onTableSeats sets it again before every
    // turn of the chairs.
    gameSeats_->myPlayerID = myId();
}

void TeenpattiGameController::update(float dt) {
    GameParentController::update(dt);
#ifndef NDEBUG
    developerKeys();
#endif
}

void TeenpattiGameController::developerKeys() {
    const engine::Input* input = engine().input();
    if (!input || !testScene_)
        return;
    using engine::Key;
    struct Routine {
        Key key;
        const char* name;
        void (TeenpattiTestScene::*run)();
    };
    // Pairs a key with a member function of the test scene. Several keys pressed in the same frame
    // run one after another in this order.
    const Routine routines[] = {
        {Key::T, "T", &TeenpattiTestScene::runStates},
        {Key::D, "D", &TeenpattiTestScene::runDealing},
        {Key::C, "C", &TeenpattiTestScene::runChatBubbles},
        {Key::I, "I", &TeenpattiTestScene::runDealerIcons},
        {Key::S, "S", &TeenpattiTestScene::runSideShowStamps},
        {Key::F, "F", &TeenpattiTestScene::runForceSideShow},
        {Key::J, "J", &TeenpattiTestScene::runJackpotHint},
        {Key::P, "P", &TeenpattiTestScene::runJackpotWinnerPopup},
        {Key::M, "M", &TeenpattiTestScene::runJackpotTotal},
        {Key::W, "W", &TeenpattiTestScene::runJackpotWinner},
        {Key::K, "K", &TeenpattiTestScene::runTimeTicker},
        {Key::H, "H", &TeenpattiTestScene::runShowCaption},
    };
    for (const Routine& r : routines)
        if (input->keyDownThisFrame(r.key)) {
            services().log(CLASSNAME + " : developer key " + r.name);
            (testScene_->*r.run)();
        }
}

// Brings the result back to the seat list whether or not a download takes place. The seat list is
// looked up again when the callback runs, since the controller may be gone by then.
void TeenpattiGameController::loadImage(table::PlayerImageDataSmall request) {
    engine::Ref<TeenpattiGameController> self(this);
    auto done = [self](table::PlayerImageDataSmall& result) {
        if (TeenpattiGameController* controller = self.get())
            if (GameSeats* seats = controller->gameSeats())
                seats->imageLoadComplete(result);
    };
    // With an empty address, or when the fetcher does not take the request, the request itself is
    // handed back as the result. The seat list then shows the default picture if it holds none.
    if (request.getDownloadURL().empty() || !table::PlayerImageFetcher::fetch(request, done))
        done(request);
}

// ---------------------------------------------------------------- scene load

void TeenpattiGameController::onSceneLoad(const Dictionary& loadData) {
    // Stored before the base call below, because the hooks that the base runs from there read both
    // loadData_ and followingSwitch_.
    loadData_ = loadData;
    const GameData& data = GameData::instance();
    followingSwitch_ = data.isSwitchGame || data.isMegaBonus;
    // The base runs the switch and mega-bonus follow-ups, then one of the request hooks below.
    GameParentController::onSceneLoad(loadData);
    services().log(CLASSNAME + " : onSceneLoad : " + std::to_string(loadData.size()) + " load values");
    views_.actionCards->init();
    if (!LS::getBooleanValue(kTeenpattiPlayed))
        LS::storeLocally(kTeenpattiPlayed, true);
    login::NumberData::popupLocation = 2;
}

// Asks for the templates unless the answer is already stored, so several steps of a scene load can
// call it. The template search and the buy-in limit in onTableInfo read that answer.
void TeenpattiGameController::sendGetAllTemplateWhenMissing() {
    if (stored<CM::GetAllTemplateResponse>())
        return;
    CM::GetAllTemplate request;
    request.gameId = GameData::instance().gameId;
    send(request);
}

void TeenpattiGameController::requestTableSetup() {
    // A switch asked for in the same load wins over a rejoin.
    if (const auto it = loadData_.find(GamePlayConstants::SWITCH_TABLE); it != loadData_.end()) {
        // The presence of the key is enough, whatever its value. The zeros are not used: the
        // template comes from the stored table record.
        sendSwitchTableRequest(0, 0);
        return;
    }
    sendGetAllTemplateWhenMissing();
    // A rejoin comes next, and a search for a new table last. While a switch or a mega bonus is
    // being followed, no search is sent, because the base has already acted on it and a second
    // request could seat the user elsewhere.
    if (boolOf(loadData_, GamePlayConstants::SEND_SETUP))
        sendSetupRequest();
    else if (!followingSwitch_)
        triggerFindMeAGameRequest(loadData_);
}

void TeenpattiGameController::sendSwitchTableRequest(int64_t /*oldTableId*/, int32_t /*oldTemplateId*/) {
    sendGetAllTemplateWhenMissing();
    const auto info = stored<TM::TableInfo>();
    // Template 0 goes with an absent table record, and sendSwitchTable then sends no request but
    // starts its wait for the lobby.
    sendSwitchTable(info ? info->templateId : 0);
}

// The same search as in requestTableSetup, for the path on which no switch key or rejoin has to be
// considered.
void TeenpattiGameController::continueSceneLoad(const Dictionary& loadData) {
    sendGetAllTemplateWhenMissing();
    if (!followingSwitch_)
        triggerFindMeAGameRequest(loadData);
}

void TeenpattiGameController::sendSwitchTable(int32_t templateId) {
    services().busyCursor(true);
    const auto info = stored<TM::TableInfo>();
    if (!info) {
        // Nothing to switch from: rather than a busy cursor for ever, the lobby after a while
        // unless a table turns up meanwhile.
        engine().scheduler().cancel(*this, kSwitchFallback);
        // Any earlier wait was cancelled just above, so a repeated call starts the time anew
        // instead of adding a second return to the lobby. onTableInfo cancels it as soon as a
        // table arrives.
        engine().scheduler().invoke(*this, kSwitchFallback, kSwitchFallbackSeconds, [this] {
            if (stored<TM::TableInfo>())
                return;
            writeWarning(CLASSNAME + " : switch table without a table record : back to the lobby");
            services().busyCursor(false);
            shell::BaseController::SwitchScene(static_cast<int16_t>(shell::GameConstants::QXT_LOBBY_SCENE));
        });
        return;
    }
    CM::SwitchTable request;
    request.receiverID = info->tableID;
    request.playerID = myId();
    request.ispremium = false;
    request.templateId = templateId;
    const auto features = stored<CM::ABFeatures>();
    const bool noLimit = shell::TeenPattiGameData::instance().isNoLimitTable();
    // The value 2 needs both the feature switch and a no-limit table. A no-limit table without the
    // feature sends 0, just as a fixed-limit table does, and the two then differ by fixedLimit
    // alone.
    request.nlType = features && features->nlVariableBoot && noLimit ? 2 : 0;
    request.fixedLimit = !noLimit;
    request.gameId = shell::GameConstants::QXT_GAME_ID;
    send(request);
}

// False means that the speaker has no chair here, or that the seats are not made yet, and that
// nothing was shown.
bool TeenpattiGameController::showChatOnSeat(int64_t playerId, const std::string& text) {
    PlayerView* view = gameSeats_ ? gameSeats_->getPlayerViewFromPlayerID(playerId) : nullptr;
    if (!view)
        return false;
    view->showChatText(text);
    return true;
}

std::string TeenpattiGameController::quickChatText(std::string_view key) const {
    return shell::TeenPattiGameData::getChatTemplateData(key);
}

void TeenpattiGameController::sendShowCardsRequest() {
    // The See button shows only while a round runs, when the table record is there.
    const auto info = stored<TM::TableInfo>();
    if (!info)
        return;
    TM::ShowCardsRequest request;
    request.receiverID = info->receiverID;
    request.playerID = myId();
    send(request);
}

// Sends the user's action and ends the turn's prompts at once, without waiting for the server's
// answer.
void TeenpattiGameController::sendGamePlayMessage(int32_t actionType, int64_t betAmount) {
    TM::GamePlayMessage message;
    // Without a table record the dispatcher addresses the current table.
    const auto info = stored<TM::TableInfo>();
    message.receiverID = info ? info->receiverID : -1;
    message.actionType = actionType;
    message.betAmount = betAmount;
    send(message);
    // The offer of a forced side show belongs to the turn that this action has just used up.
    views_.actionCards->showForceSideShowButton(false);
    // The turn timer's alert loops on channel 1.
    if (AudioPlayer* player = AudioPlayer::instance())
        player->stopSound(1);
}

void TeenpattiGameController::sendSetupRequest() {
    TM::Setup request;
    // A rejoin takes the table from CurrentTableInfo, so it does not depend on this game's own
    // table record. Without it the request goes out with the default receiver and game.
    if (const auto table = stored<CM::CurrentTableInfo>()) {
        request.receiverID = table->tableId;
        request.gameId = table->gid;
    }
    request.playerID = myId();
    request.recon = true;
    send(request);
}

void TeenpattiGameController::triggerFindMeAGameRequest(const Dictionary& loadData) {
    // The shared template is the starting value, and a template chosen in the load data replaces
    // it.
    int32_t templateId = shell::TeenPattiGameData::instance().templateId;
    const int32_t index =
        intOf(loadData, GamePlayConstants::TABLE_INDEX).value_or(GamePlayConstants::NORMAL_GAME);
    if (const auto chosen = intOf(loadData, GamePlayConstants::USER_SELECTED_TEMPLATE_ID))
        templateId = *chosen;
    int32_t tableType = GamePlayConstants::OPTION_DEFAULT;
    // A private table ignores the chosen table type and keeps the default.
    if (index != kPrivateTable)
        tableType = intOf(loadData, GamePlayConstants::USER_SELECTED_TABLE_TYPE)
                        .value_or(GamePlayConstants::OPTION_DEFAULT);
    sendFindMeAGameRequest(index, tableType, templateId);
    // Tracked for a private table too, although sendFindMeAGameRequest sends nothing for it.
    // Template 0, meaning none chosen, is reported as "-1".
    services().track({"Lobby", "", "", "PlayNowTable", templateId == 0 ? "-1" : std::to_string(templateId)});
}

// Looks up the first template that fits the kind of table and derives the request's limit flag
// from it. The template id that is sent remains the one passed in, not that of the template found.
void TeenpattiGameController::sendFindMeAGameRequest(int32_t index, int32_t tableType, int32_t templateId) {
    std::optional<CM::TemplateDetailResponse> detail;
    if (const auto templates = stored<CM::GetAllTemplateResponse>(); templates && templates->getAllTemplate)
        for (const auto& t : *templates->getAllTemplate) {
            if (!t)
                continue;
            // The no-limit kind covers two values of the template's fixedLimit, 0 and 2. Any other
            // index has to equal it, so index 1 matches a template with 1.
            const bool matches = index == GamePlayConstants::NO_LIMIT_TABLE
                                     ? (t->fixedLimit == 0 || t->fixedLimit == 2)
                                     : t->fixedLimit == index;
            if (matches) {
                detail = *t;
                break;
            }
        }
    // Nothing is sent for a private table, so no table will come as a result of this call.
    if (index == kPrivateTable)
        return;
    CM::FindMeAGame request;
    if (const auto account = stored<CM::AccountDetailResponse>())
        request.chipsBal = account->chipsStck;
    // False needs three things together: a template was found, the table type is the default, and
    // the template's fixedLimit is not 1. A found template with 2 and the default type gives
    // false, while the same template with another type, or no template at all, gives true.
    request.fixedLimit =
        !(detail && tableType == GamePlayConstants::OPTION_DEFAULT && detail->fixedLimit != 1);
    request.isPremium = false;
    request.templateID = templateId;
    request.isRealPlayer = true;
    request.gameId = shell::GameConstants::QXT_GAME_ID;
    request.receiverID = -1;
    request.playerID = myId();
    request.bonusId = 0;
    request.isMegaBonus = false;
    send(request);
}

// ---------------------------------------------------------------- the table

void TeenpattiGameController::onTableInfo(const TM::TableInfo& tableInfo) {
    GameData& data = GameData::instance();
    // Stored before the views are updated, so that whatever reads the table record from the store
    // during the calls below gets this table and not the one before.
    data.setSocketMessage(tableInfo);
    // A table has arrived, so the delayed return to the lobby must not fire.
    engine().scheduler().cancel(*this, kSwitchFallback);
    lockSwitchTableForAWhile();
    views_.bar->updateInfoBar(tableInfo);
    if (tableInfo.jackpotEnabled)
        views_.jackpot->showTotalJackpot(tableInfo.jackpotValue, true);
    changeBottomInfoBarState();
    // One limit of zero or less is enough: a chaal limit of 0 with a pot limit of 5000 still marks
    // the seats as no-limit.
    if (tableInfo.chaalLimit <= 0 || tableInfo.potLimit <= 0)
        for (auto& seat : views_.seats)
            seat->setNoLimitRelated();
    views_.actionCards->updateData();
    if (tableInfo.isVariant) {
        const int32_t shown = LS::getIntValue(kVariationShown);
        // Counting from 0, the help opens by itself at 0, 1 and 2, which makes three variant
        // tables, and the stored 3 ends it. It is given 10 seconds before it closes.
        if (shown <= 2) {
            showInfoPopup(10);
            LS::storeLocally(kVariationShown, shown + 1);
        }
    }
    claimNoLimitBonusLogic(false);
    // The loop does not stop at a match, so the last template with the current id sets the limit.
    // Without a match the earlier value stays.
    if (const auto templates = stored<CM::GetAllTemplateResponse>(); templates && templates->getAllTemplate)
        for (const auto& t : *templates->getAllTemplate)
            if (t && t->templateID == data.currTemplateID)
                shell::TeenPattiGameData::instance().teenpattiMaxBuyIn = t->maxBuyin;
    if (data.isMegaBonusEnabled && tableInfo.megaBonusEnabled) {
        showMegaBonusView();
        const auto details = stored<CM::MegaBonusDetails>();
        // The information for a new bonus opens once. The flag is stored before the popup is
        // shown, and the other two flags are cleared so that their notices can appear again for
        // this bonus.
        if (details && details->isNew && !LS::getBooleanValue(NameConstants::IS_MEGA_BONUS_NEW_INFO_SHOWN)) {
            LS::storeLocally(NameConstants::IS_MEGA_BONUS_NEW_INFO_SHOWN, true);
            LS::storeLocally(NameConstants::IS_MEGA_BONUS_INTERMEDIATE_SHOWN, false);
            LS::storeLocally(NameConstants::IS_MEGA_BONUS_EXPIRY_SHOWN, false);
            showMegaBonusPopUp();
        }
    }
}

void TeenpattiGameController::onTableSeats(const TM::TableSeats& tableSeats) {
    if (!gameSeats_)
        return;
    // Set before setSeats, which turns the chairs around the seat with this id.
    gameSeats_->myPlayerID = myId();
    gameSeats_->setSeats(tableSeats);
    // After the seats, because the bar depends on the state of the user's chair. The pictures come
    // last, as they find their views through the new seats.
    changeBottomInfoBarState();
    gameSeats_->playerProfileLogic(tableSeats);
}

void TeenpattiGameController::onTableState(const TM::TableState& tableState) {
    if (tableState.tableState == kStateNextRound) {
        isFirstGame = false;
        // The wait is kept for later use as well as given to the announcement, which gets the same
        // number.
        nextGameDuration = static_cast<float>(tableState.timeDiff);
        showTableAnnouncementView("Next game starts shortly", tableState.timeDiff);
        if (switchingOn()) {
            // The count of games since the last switch offer goes up once for every such state
            // message, and only while switching is enabled.
            LS::storeLocally(kSwitchPopUpGameCount, LS::getIntValue(kSwitchPopUpGameCount) + 1);
            // Tested first so that the widget is not asked for before it has been made.
            if (switchMinMade_)
                if (table::SwitchGameMinScript* min = switchGameMin())
                    min->showTryOtherBtn(false);
        }
    } else if (tableState.tableState == kStateWaiting) {
        // No known start time while waiting, so a duration left from an earlier round is cleared.
        nextGameDuration = 0;
        showTableAnnouncementView("Waiting for other players to join", 0);
    }
}

void TeenpattiGameController::showingTableAnnouncement() {
    // One announcement at a time: the line's, else the information bar's own next-game line.
    const table::TableAnnouncementView* line = tableAnnouncementView();
    if (views_.bar)
        views_.bar->showNextGameMessage(!line || !line->isShowing());
}

// The information bar shows when the user is not in the round, or is in it with a chair that is
// JOINED or PACKED. A user in the round whose chair is SEEN therefore does not get it, and gets it
// back after packing. Before the seats are made, only the first condition counts.
void TeenpattiGameController::changeBottomInfoBarState() {
    const bool playing = isPlayingPlayer();
    bool show = !playing;
    if (PlayerView* mine = gameSeats_ ? gameSeats_->getPlayerView(GamePlayConstants::MY_SEAT_POS) : nullptr)
        show = show || mine->getState() == States::JOINED || mine->getState() == States::PACKED;
    views_.bar->showInfoBar(show, playing);
}

// Decided by the player list of the stored game setup, so a user who has packed still counts as
// playing until that setup is replaced or removed.
bool TeenpattiGameController::isPlayingPlayer() const {
    const auto setup = stored<TM::GameSetup>();
    if (!setup || !setup->playerSeq)
        return false;
    for (int64_t id : *setup->playerSeq)
        if (id == myId())
            return true;
    return false;
}

void TeenpattiGameController::onExitToLobbyClicked() {
    // The switch offer is taken down at once, so it does not stay over the table while the leave
    // request is under way.
    if (table::SwitchPopupScript* popup = getSwitchPopup(); popup && popup->isShown())
        popup->HidePopupWithoutAnim();
    sendToLobbyRequest(false);
}

void TeenpattiGameController::sendToLobbyRequest(bool closeSocket) {
    TM::LeaveTable leave;
    // Sent before the socket is closed, since it could not go out afterwards.
    send(leave);
    // When the socket is closed as well, an answer to the leave request must not change the scene.
    // takePlayerToLobby reads this flag and clears it.
    ignoreToLobbyResponse = closeSocket;
    if (closeSocket)
        GameParentController::closeSocket();
}

void TeenpattiGameController::takePlayerToLobby(const std::optional<TM::TakeToLobby>& takeToLobby) {
    GameData& data = GameData::instance();
    // The table data is cleared even when no scene change follows, so a later look into the store
    // does not find a table the user has left.
    data.removeSocketMessage<TM::TableInfo>();
    data.setCurrTableID(0);
    data.currTemplateID = 0;
    // An empty message or an ignored answer does the clearing above and nothing more. Otherwise
    // bootout travels to the lobby in its load data.
    if (takeToLobby && !ignoreToLobbyResponse)
        shell::BaseController::SwitchScene(static_cast<int16_t>(shell::GameConstants::QXT_LOBBY_SCENE),
                                           toLobbyData(takeToLobby->bootout));
    // The flag holds for one answer. Left set, it would keep the next one from bringing the user
    // to the lobby.
    ignoreToLobbyResponse = false;
}

// ---------------------------------------------------------------- the round

// ---------------------------------------------------------------- turns

// ---------------------------------------------------------------- services

// ---------------------------------------------------------------- the round, the turns, the services

void TeenpattiGameController::setupGame(const TeenpattiMessage::GameSetup& gameSetup) {
    // From here on the controller passes calls unchanged to its helpers and stays the one place
    // that the message handler and the views need to know. The helpers exist from the constructor
    // on, so no test for null is needed.
    round_->setupGame(gameSetup);
}

void TeenpattiGameController::handleGameStatusMessage(const TeenpattiMessage::GameStatus& gameStatus) {
    round_->handleGameStatusMessage(gameStatus);
}

void TeenpattiGameController::potWinnersHandler(const TeenpattiMessage::PotWinners& winners) {
    round_->potWinnersHandler(winners);
}

void TeenpattiGameController::changeSeatBalanceHandler(const TeenpattiMessage::ChangeSeatBalance& csb) {
    round_->changeSeatBalanceHandler(csb);
}

void TeenpattiGameController::handleJackPotWinner(const TeenpattiMessage::JackpotWinner& jackpotWinner) {
    round_->handleJackPotWinner(jackpotWinner);
}

void TeenpattiGameController::showJackpotWinnerPopup(const TeenpattiMessage::JackpotSideshowWinner& winner) {
    round_->showJackpotWinnerPopup(winner);
}

void TeenpattiGameController::variationsResponseHandler(
    const TeenpattiMessage::VariationSelectResponse& vsr) {
    round_->variationsResponseHandler(vsr);
}

void TeenpattiGameController::setTablePotVal(int64_t value) {
    round_->setTablePotVal(value);
}

void TeenpattiGameController::handleGamePlayTurn(const TeenpattiMessage::GamePlayTurn& gpt) {
    // The turn messages and the side show share one helper, so what one of them leaves there is at
    // hand for the next.
    turns_->handleGamePlayTurn(gpt);
}

void TeenpattiGameController::onShowCardResponse(const TeenpattiMessage::ShowCardsResponse& response) {
    turns_->onShowCardResponse(response);
}

void TeenpattiGameController::sendTurnNotification(const TeenpattiMessage::GamePlayNotif& notif) {
    turns_->sendTurnNotification(notif);
}

std::string TeenpattiGameController::getPlayerName(int64_t playerId) const {
    return turns_->getPlayerName(playerId);
}

void TeenpattiGameController::handleGamePlayNotifications(const TeenpattiMessage::GamePlayNotif& notif) {
    turns_->handleGamePlayNotifications(notif);
}

void TeenpattiGameController::onSideShowRequest(const TeenpattiMessage::SideShowRequest& request) {
    turns_->onSideShowRequest(request);
}

void TeenpattiGameController::sendSideShowResponse(bool accepted) {
    // Reached from the side-show view when the user accepts or refuses, through the callback set
    // in start().
    turns_->sendSideShowResponse(accepted);
}

void TeenpattiGameController::handleBroadCastMessage(const CommonMessage::BroadcastMessage& message) {
    turns_->handleBroadCastMessage(message);
}

void TeenpattiGameController::handleAccDetResponce(const CommonMessage::AccountDetailResponse& acr) {
    tableServices_->handleAccDetResponce(acr);
}

void TeenpattiGameController::onABFeatures(const CommonMessage::ABFeatures& abFeatures) {
    tableServices_->onABFeatures(abFeatures);
}

void TeenpattiGameController::handleNLBootRes(const CommonMessage::NLBootResponse& nlBootResponse) {
    tableServices_->handleNLBootRes(nlBootResponse);
}

void TeenpattiGameController::handleClaimNoLimitBonusResponse() {
    tableServices_->handleClaimNoLimitBonusResponse();
}

void TeenpattiGameController::claimNoLimitBonusLogic(bool isServer) {
    // onTableInfo passes false here, since that call comes from entering a table and not from a
    // server message about the bonus.
    tableServices_->claimNoLimitBonusLogic(isServer);
}

void TeenpattiGameController::showLobbyBonosWindow(int32_t bonusType, const std::string& bonusMessage,
                                                   int64_t chipsVal, int64_t hammer) {
    // The no-limit bonus view reaches this with bonus type 0 and hammer 0, giving just its text
    // and chips.
    tableServices_->showLobbyBonosWindow(bonusType, bonusMessage, chipsVal, hammer);
}

void TeenpattiGameController::showBonusCountLeft(int32_t count) {
    tableServices_->showBonusCountLeft(count);
}

void TeenpattiGameController::showInfoPopup(float autoCloseTimeInSeconds) {
    // The help opened by itself on a variant table passes 10, while a click on the variation
    // indicator passes 0.
    tableServices_->showInfoPopup(autoCloseTimeInSeconds);
}

void TeenpattiGameController::handleContextualdeal(
    const CommonMessage::DealContextConfig& dealContextConfig) {
    tableServices_->handleContextualdeal(dealContextConfig);
}

void TeenpattiGameController::showMegaBonusView() {
    tableServices_->showMegaBonusView();
}

engine::Node* TeenpattiGameController::balanceChip() {
    return tableServices_->balanceChip();
}

void TeenpattiGameController::onAppResume(int64_t pauseTime) {
    tableServices_->onAppResume(pauseTime);
}

void TeenpattiGameController::onSwitchPopupRes(const TeenpattiMessage::SwitchPopUpResponse& response) {
    tableServices_->onSwitchPopupRes(response);
}

void TeenpattiGameController::onSwitchGameBonusResponse(
    const TeenpattiMessage::SwitchGameBonusResponse& response) {
    tableServices_->onSwitchGameBonusResponse(response);
}

}  // namespace teenpatti
