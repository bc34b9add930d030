/*
 * Runs one poker table scene. Server messages reach the handlers, which store many of them in
 * GameData, where later steps read them back, and pass them to the seats (seats_) and the board
 * (views_.table). start() has to run first: it fills views_ and seats_, and several handlers use
 * seats_ without a null test. A winner list starts a sequence that steps through pots, then
 * through the winners of a pot, then pays out; the callbacks of the views move it on. Delayed work
 * holds an engine::Ref and tests it, since the controller may be gone by then.
 */
#include "games/poker/PokerGameController.h"

#include <any>

#include "engine/AmountMath.h"
#include "engine/Assets.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "engine/TweenManager.h"
#include "games/poker/PokerGameData.h"
#include "games/poker/messages/PokerMessage/ChangeSeatBalance.h"
#include "games/poker/messages/PokerMessage/DealCards.h"
#include "games/poker/messages/PokerMessage/GamePlayMessage.h"
#include "games/poker/messages/PokerMessage/GamePlayNotif.h"
#include "games/poker/messages/PokerMessage/GamePlayTurn.h"
#include "games/poker/messages/PokerMessage/GameSetup.h"
#include "games/poker/messages/PokerMessage/GameStatus.h"
#include "games/poker/messages/PokerMessage/LeaveTable.h"
#include "games/poker/messages/PokerMessage/PlayerBetList.h"
#include "games/poker/messages/PokerMessage/PotWinnerList.h"
#include "games/poker/messages/PokerMessage/PotWinners.h"
#include "games/poker/messages/PokerMessage/Setup.h"
#include "games/poker/messages/PokerMessage/SwitchGameBonusResponse.h"
#include "games/poker/messages/PokerMessage/SwitchPopUpResponse.h"
#include "games/poker/messages/PokerMessage/TableInfo.h"
#include "games/poker/messages/PokerMessage/TableSeats.h"
#include "games/poker/messages/PokerMessage/TableState.h"
#include "games/poker/messages/PokerMessage/TakeToLobby.h"
#include "games/poker/views/AutoRefillButton.h"
#include "games/poker/views/AutoRefillMask.h"
#include "games/poker/views/MainChipContainer.h"
#include "games/poker/views/PokerInfoHelp.h"
#include "games/poker/views/PokerTableBoard.h"
#include "messages/common/CommonMessage/ABFeatures.h"
#include "messages/common/CommonMessage/AccountDetailResponse.h"
#include "messages/common/CommonMessage/AutoRefill.h"
#include "messages/common/CommonMessage/CurrentTableInfo.h"
#include "messages/common/CommonMessage/FindMeAGame.h"
#include "messages/common/CommonMessage/GetAllTemplate.h"
#include "messages/common/CommonMessage/GetAllTemplateResponse.h"
#include "messages/common/CommonMessage/MegaBonusDetails.h"
#include "messages/common/CommonMessage/SwitchTable.h"
#include "messages/common/CommonMessage/XJMainLobbyResponse.h"
#include "shell/assets/GameLoader.h"
#include "shell/assets/PrefabInstantiator.h"
#include "shell/controller/BaseController.h"
#include "shell/controller/ControllerServices.h"
#include "shell/controller/SceneViews.h"
#include "shell/media/AudioPlayer.h"
#include "shell/popups/PopupLayer.h"
#include "shell/state/GameConstants.h"
#include "shell/state/GameData.h"
#include "shell/state/NameConstants.h"
#include "shell/state/UserData.h"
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

namespace poker {

namespace PM = PokerMessage;
namespace CM = CommonMessage;
using shell::GameData;
using LS = shell::LocalStorageUtility;
using States = PokerPlayerView::PlayerStates;

namespace {

// Built on first use, so setting it does not depend on the order in which static objects are
// initialised. It is empty until setViewFactory fills it, and start() then builds a
// PokerTableBoard instead.
PokerGameController::ViewFactory& viewFactory() {
    static PokerGameController::ViewFactory factory;
    return factory;
}

// While this is empty, onAppResume lets the dispatcher process the messages held during the pause.
std::function<void()>& pausedFrameReplay() {
    static std::function<void()> replay;
    return replay;
}

shell::ControllerServices& services() {
    return shell::ControllerServices::instance();
}

// A load-data number as the lobby or the login put it there; 0 when absent or of another kind.
int32_t loadInt(const shell::CommonData::Dictionary& data, const char* key) {
    const auto it = data.find(key);
    if (it == data.end())
        return 0;
    // any_cast on a pointer gives null on another type instead of throwing, so the kinds can be
    // tried in turn. The match is exact: a stored int64_t is not found as an int32_t.
    if (const auto* v = std::any_cast<int32_t>(&it->second))
        return *v;
    if (const auto* v = std::any_cast<int64_t>(&it->second))
        return static_cast<int32_t>(*v);
    // A flag counts as 1 or 0, so a SEND_SETUP of true passes the non-zero test in onSceneLoad.
    if (const auto* v = std::any_cast<bool>(&it->second))
        return *v ? 1 : 0;
    // Text, a double or any other kind ends here, so a caller cannot tell a value of the wrong
    // type from a missing key or a real 0.
    return 0;
}

// Chip sums go through AmountMath; a bare + on int64_t is undefined behaviour when it overflows.
int64_t addChips(int64_t chips, int64_t amount) {
    return engine::AmountMath::add(chips, amount);
}

// Card codes of a server list; an empty place is no card.
std::vector<std::string> codes(const std::optional<std::vector<std::optional<std::string>>>& list) {
    // Places are not kept: a list of card, nothing, card gives two codes. An absent list and a
    // list of empty places both give an empty vector, which startWinners and openOpponentCards
    // read as no cards.
    std::vector<std::string> out;
    if (list)
        for (const auto& code : *list)
            if (code)
                out.push_back(*code);
    return out;
}

// Zero and negative differences count as on time. The handlers use this to drop animations: a late
// message is shown in its final state.
bool late(int64_t receivedTimeDiff) {
    return receivedTimeDiff > 0;
}

// Without an audio player the sound is skipped silently.
void playSound(const char* clip) {
    if (shell::AudioPlayer* player = shell::AudioPlayer::instance())
        player->playSound(clip, 0);
}

}  // namespace

// Has to be called before start(), which reads the factory once. An empty function brings back the
// default board.
void PokerGameController::setViewFactory(ViewFactory factory) {
    viewFactory() = std::move(factory);
}

// A replay set here takes the place of the dispatcher's own processing of paused messages, it does
// not run in addition to it.
void PokerGameController::setPausedFrameReplay(std::function<void()> replay) {
    pausedFrameReplay() = std::move(replay);
}

// No views exist after construction; views_ and seats_ are filled by start().
PokerGameController::PokerGameController(std::string className, Layers layers)
    : GameParentController(std::move(className), std::move(layers)) {}

PokerGameController::~PokerGameController() = default;

// Null when there is no current controller and also when it belongs to another game, because
// dynamic_cast fails quietly on pointers.
PokerGameController* PokerGameController::Instance() {
    return dynamic_cast<PokerGameController*>(ParentController::Instance());
}

// ---------------------------------------------------------------- scene start and load

void PokerGameController::start() {
    tableStart();
    // The table's announcements read in yellow on a dark band, over the felt and the cards alike.
    if (table::TableAnnouncementView* announcement = tableAnnouncementView()) {
        announcement->init(getAnnouncementViewPosition(), true);
        if (engine::Node* band = announcement->node().find("AnnouncementsView"))
            if (auto* image = band->getComponent<engine::Image>())
                image->setColor(kAnnouncementBand);
    }
    // The views have to be there before seats_ is made below, since it is built from views_.seats.
    views_ = viewFactory() ? viewFactory()(*this) : PokerTableBoard::build(*this);
    // Lets the first seat list after this start play the seated sound once in onTableSeats.
    OneTimePlay = false;
    // The callbacks may run after the controller has gone, so they keep this Ref and test get()
    // instead of holding a bare this.
    engine::Ref<PokerGameController> self(this);
    PokerGameSeats::Ports ports;
    ports.loadImage = [self](table::PlayerImageDataSmall request) {
        auto done = [self](table::PlayerImageDataSmall& answer) {
            if (PokerGameController* t = self.get())
                t->seats_->imageLoadComplete(answer);
        };
        // Both ids are read before the request is moved into fetch; the fallback answer below
        // still needs them to find its seat.
        const int64_t player = request.getPlayerID(), social = request.getPlayerFBID();
        // An address that cannot be fetched shows the default picture.
        if (!table::PlayerImageFetcher::fetch(std::move(request), done))
            if (PokerGameController* t = self.get())
                t->seats_->imageLoadComplete(table::PlayerImageDataSmall(std::nullopt, player, social, ""));
    };
    ports.playerSeated = [] { playSound(shell::AudioPlayer::PLAYER_SEATED); };
    seats_ = std::make_unique<PokerGameSeats>(views_.seats, shell::UserData::instance().playerID,
                                              std::move(ports));
    // The header views come before startAutoRefillIntro, which moves them into the header and sets
    // the state of the switch.
    buildHeaderViews();
    if (engine::Node* layer2 = layers().layer2.get())
        makeSignalIndicator(*layer2, {kSignalIndicatorAt.x, kSignalIndicatorAt.y, 0});
    // This stores the default setting that sendAutoRefill then reads back from local storage. On a
    // first launch the message therefore carries true.
    startAutoRefillIntro();
    sendAutoRefill();
}

// Creates the views on layer1; startAutoRefillIntro moves them to the header afterwards. With no
// layer1 the three members stay unset, which is why their users test get() first.
void PokerGameController::buildHeaderViews() {
    engine::Node* layer1 = layers().layer1.get();
    if (!layer1)
        return;
    engine::Ref<PokerGameController> self(this);
    mainChip_ = &MainChipContainer::create(*layer1, [self] {
        if (PokerGameController* t = self.get())
            t->onBuyButtonClick();
    });
    autoRefillMask_ = &AutoRefillMask::create(*layer1).node();
    AutoRefillButton::Ports ports;
    ports.checkBoxClicked = [self] {
        if (PokerGameController* t = self.get())
            t->ToggleAutoRefillButton();
    };
    ports.closeClicked = [self] {
        if (PokerGameController* t = self.get())
            t->CloseToolTip();
    };
    autoRefill_ = &AutoRefillButton::create(*layer1, std::move(ports));
}

// Two stored flags work together: POKER_AUTO_REFIL is the setting, POKER_AUTO_REFIL_NUJ says
// whether the introduction is still due. On a first launch both are missing and become true, so
// the switch shows. If the setting was stored as false, the second flag becomes false too and the
// switch stays hidden.
void PokerGameController::startAutoRefillIntro() {
    // Auto-refill is on until the player turns it off; its introduction is then not due.
    if (!LS::hasEntry(shell::NameConstants::POKER_AUTO_REFIL_NUJ))
        LS::storeLocally(shell::NameConstants::POKER_AUTO_REFIL_NUJ, true);
    if (!LS::hasEntry(shell::NameConstants::POKER_AUTO_REFIL))
        LS::storeLocally(shell::NameConstants::POKER_AUTO_REFIL, true);
    else if (!LS::getBooleanValue(shell::NameConstants::POKER_AUTO_REFIL))
        LS::storeLocally(shell::NameConstants::POKER_AUTO_REFIL_NUJ, false);
    // Visibility follows the introduction flag, not the setting: once hideAutoRefillNUJAnim has
    // stored false, the next start hides the switch even while auto-refill is on.
    EnableAutoRefill(LS::getBooleanValue(shell::NameConstants::POKER_AUTO_REFIL_NUJ));
    EnableAutoRefillToolTip(false);
    if (MainChipContainer* chips = mainChip_.get())
        AddToGameHeader(chips->node());
    if (AutoRefillButton* sw = autoRefill_.get())
        AddToGameHeader(sw->node());
    if (engine::Node* mask = autoRefillMask_.get())
        AddToGameHeader(*mask);
    engine::Ref<PokerGameController> self(this);
    // Until this fires the switch hangs directly on the header; ResetAutoRefill then puts it under
    // the mask.
    engine().scheduler().invoke(*this, kResetAutoRefill, kResetAutoRefillSeconds, [self] {
        if (PokerGameController* t = self.get())
            t->ResetAutoRefill();
    });
    updateMainChipCount();
}

void PokerGameController::AddToGameHeader(engine::Node& objectToBeAdded) {
    table::GameHeader* bar = header();
    if (!bar)
        return;
    objectToBeAdded.setParent(&bar->node());
    // Read after the new parent is set, so y = 0 is measured from the header and puts the object
    // on the header's own line. x and z stay as setParent left them.
    engine::Vec3 at = objectToBeAdded.localPosition();
    at.y = 0;
    objectToBeAdded.setLocalPosition(at);
}

// The switch is moved first and its tooltip second, so the tooltip ends on layer2 and not under
// the mask with the switch. Without a layer2 the tooltip stays where it was.
void PokerGameController::ResetAutoRefill() {
    AutoRefillButton* sw = autoRefill_.get();
    if (!sw)
        return;
    if (engine::Node* mask = autoRefillMask_.get())
        sw->node().setParent(mask, true);
    if (engine::Node* tip = sw->toolTip())
        if (engine::Node* layer2 = layers().layer2.get())
            tip->setParent(layer2, true);
}

// Hiding the switch has to hide the tooltip as well: after ResetAutoRefill the tooltip hangs on
// layer2 and no longer follows the switch's node. Showing the switch does not bring the tooltip
// back.
void PokerGameController::EnableAutoRefill(bool value) {
    if (AutoRefillButton* sw = autoRefill_.get()) {
        sw->node().setActive(value);
        if (!value)
            EnableAutoRefillToolTip(false);
    }
}

// A request to show is refused while the switch itself is off, so changeSeatBalanceHandler can
// pass true without checking first.
void PokerGameController::EnableAutoRefillToolTip(bool value) {
    AutoRefillButton* sw = autoRefill_.get();
    engine::Node* tip = sw ? sw->toolTip() : nullptr;
    if (!tip)
        return;
    tip->setActive(value && sw->node().activeSelf());
}

// The new state is stored before sendAutoRefill, which reads the setting from storage and not from
// the switch; the other way round the server would get the old value. Using the switch also ends
// its introduction.
void PokerGameController::ToggleAutoRefillButton() {
    AutoRefillButton* sw = autoRefill_.get();
    if (!sw)
        return;
    const bool on = sw->toggle();
    EnableAutoRefillToolTip(false);
    LS::storeLocally(shell::NameConstants::POKER_AUTO_REFIL, on);
    sendAutoRefill();
    hideAutoRefillNUJAnim();
}

// Only changes what the switch displays: unlike ToggleAutoRefillButton, it neither stores the
// setting nor sends it to the server.
void PokerGameController::ToggleAutoRefillOption(bool enable) {
    AutoRefillButton* sw = autoRefill_.get();
    if (!sw)
        return;
    sw->setChecked(enable);
    if (sw->node().activeSelf())
        hideAutoRefillNUJAnim();
}

// Closing the tooltip counts as having seen the introduction, so the switch is hidden from the
// next start on.
void PokerGameController::CloseToolTip() {
    EnableAutoRefillToolTip(false);
    hideAutoRefillNUJAnim();
}

// The timer set after a refill is cancelled first, so a tap or a close before it fires does not
// end the introduction twice. The flag is stored even when the switch is not visible; just the
// animation needs a visible one.
void PokerGameController::hideAutoRefillNUJAnim() {
    engine().scheduler().cancel(*this, kHideAutoRefillNUJAnim);
    LS::storeLocally(shell::NameConstants::POKER_AUTO_REFIL_NUJ, false);
    if (AutoRefillButton* sw = autoRefill_.get(); sw && sw->node().activeInHierarchy())
        sw->hideAutoRefillAnim();
}

void PokerGameController::updateMainChipCount() {
    MainChipContainer* chips = mainChip_.get();
    if (!chips)
        return;
    const GameData& data = GameData::instance();
    std::optional<int64_t> count;
    // Account details win over the lobby's figure when both are stored. With neither, show() gets
    // an empty count instead of a made-up zero.
    if (const auto account = data.getSocketMessage<CM::AccountDetailResponse>())
        count = account->chipsStck;
    else if (const auto lobby = data.getSocketMessage<CM::XJMainLobbyResponse>())
        count = lobby->tokens;
    chips->show(count);
}

void PokerGameController::onBuyButtonClick() {
    shell::GamePlayUtils::playButtonClickSound();
    showStorePopup(false, false);
    services().track({tableGameNumberTag(), "", "", "ChipsBuySelectContainer", chipsText()});
}

// Sends the stored setting, so a change has to be stored before this is called. With no TableInfo
// stored the receiver is -1.
void PokerGameController::sendAutoRefill() {
    CM::AutoRefill message;
    const auto info = GameData::instance().getSocketMessage<PM::TableInfo>();
    message.receiverID = info ? info->receiverID : -1;
    message.playerID = shell::UserData::instance().playerID;
    message.autoRefill = LS::getBooleanValue(shell::NameConstants::POKER_AUTO_REFIL);
    message.isRebuy = false;
    send(message);
}

void PokerGameController::showMegaBonusView() {
    // The base call comes first because megaBonusViewAt measures the node of the mega bonus view.
    GameParentController::showMegaBonusView();
    placeMegaBonusView(megaBonusViewAt());
}

// Gives the centre point of the view, hence the half sizes: a view of 200 by 80 gets x = LEFT_END
// + 100 and y = kMegaBonusLift + 40. Without a node the size counts as zero.
engine::Vec2 PokerGameController::megaBonusViewAt() {
    shell::MegaBonusView* view = megaBonusView();
    engine::Node* node = view ? view->node() : nullptr;
    const engine::Vec2 size = node ? node->rectSize() : engine::Vec2{};
    // At the left edge, its lower edge just above the left chair's picture.
    return {static_cast<float>(GameData::LEFT_END) + size.x / 2, kMegaBonusLift + size.y / 2};
}

engine::Node* PokerGameController::balanceChip() {
    // The account's chips are counted in the header, so a bonus lands there.
    MainChipContainer* chips = mainChip_.get();
    return chips ? chips->chipIcon() : nullptr;
}

// Returns false when the player has no seat view, and also before start() has made seats_.
bool PokerGameController::showChatOnSeat(int64_t playerId, const std::string& text) {
    PokerPlayerView* view = seats_ ? seats_->getPlayerViewFromPlayerID(playerId) : nullptr;
    if (!view)
        return false;
    view->showChatText(text);
    return true;
}

std::string PokerGameController::quickChatText(std::string_view key) const {
    return PokerGameData::Instance().getChatTemplateData(key);
}

void PokerGameController::onSceneLoad(const Dictionary& loadData) {
    const GameData& data = GameData::instance();
    // Set before the base call, because continueSceneLoad runs from inside it and reads this flag.
    findsOwnGame_ = data.isSwitchGame || data.isMegaBonus;
    // The base runs the switch and mega-bonus follow-ups, then one of the three hooks below. A
    // switch is read before a rejoin, and a rejoin only when the login asked for one.
    Dictionary read = loadData;
    // Afterwards SEND_SETUP is present only if its number is not zero and no SWITCH_TABLE is
    // given. A value of 1 alone stays; a value of false, or 1 next to SWITCH_TABLE, is erased. The
    // work is done on a copy, as loadData is const.
    if (read.count(shell::GamePlayConstants::SWITCH_TABLE) ||
        loadInt(read, shell::GamePlayConstants::SEND_SETUP) == 0)
        read.erase(shell::GamePlayConstants::SEND_SETUP);
    GameParentController::onSceneLoad(read);
    PokerGameData::Instance().fbGrpChipUpdated = false;
    if (!LS::getBooleanValue(kPokerPlayed))
        LS::storeLocally(kPokerPlayed, true);
}

// Skipped once an answer is stored, so several paths can call it freely. onTableInfo needs that
// answer to find the minimum buy-in of the table.
void PokerGameController::askForTemplates() {
    if (GameData::instance().getSocketMessage<CM::GetAllTemplateResponse>())
        return;
    CM::GetAllTemplate request;
    request.gameId = GameData::instance().gameId;
    send(request);
}

// The table to rejoin comes from the stored CurrentTableInfo. Without one no setup is sent and
// just a warning is written, though the templates may already have been asked for.
void PokerGameController::requestTableSetup() {
    askForTemplates();
    const auto table = GameData::instance().getSocketMessage<CM::CurrentTableInfo>();
    if (!table) {
        writeWarning(CLASSNAME + " : requestTableSetup : no table to rejoin");
        return;
    }
    PM::Setup setup;
    setup.receiverID = table->tableId;
    setup.playerID = shell::UserData::instance().playerID;
    setup.recon = true;
    setup.gameId = table->gid;
    send(setup);
}

// The table is taken from the stored TableInfo, with -1 as the receiver when there is none.
void PokerGameController::sendGamePlayMessage(int32_t actionType, int64_t amount) {
    PM::GamePlayMessage message;
    const auto info = GameData::instance().getSocketMessage<PM::TableInfo>();
    message.receiverID = info ? info->receiverID : -1;
    message.actionType = actionType;
    message.betAmount = amount;
    if (services().stopSound)
        services().stopSound(1);
    send(message);
}

// Both arguments are ignored: the table and template to leave are those of the stored TableInfo,
// the record last set by onTableInfo.
void PokerGameController::sendSwitchTableRequest(int64_t /*oldTableId*/, int32_t /*oldTemplateId*/) {
    askForTemplates();
    services().busyCursor(true);
    const auto info = GameData::instance().getSocketMessage<PM::TableInfo>();
    if (!info) {
        // Nothing to switch from: the lobby, unless a table turns up meanwhile.
        writeWarning(CLASSNAME + " : sendSwitchTableRequest : no poker table stored");
        engine::Ref<PokerGameController> self(this);
        // onTableInfo cancels this same key, so a table that arrives in time keeps the player in
        // the scene. Otherwise the busy cursor set above is taken down before the scene changes.
        engine().scheduler().invoke(*this, kSwitchFallback, kSwitchFallbackSeconds, [self] {
            if (self.get()) {
                shell::ControllerServices::instance().busyCursor(false);
                shell::BaseController::SwitchScene(shell::GameConstants::POKER_LOBBY_SCENE);
            }
        });
        return;
    }
    CM::SwitchTable request;
    // Addressed with tableID, whereas play and auto-refill messages use the receiverID of the same
    // record.
    request.receiverID = info->tableID;
    request.playerID = shell::UserData::instance().playerID;
    request.ispremium = false;
    request.templateId = info->templateId;
    request.gameId = gameID;
    // Poker sends the limits a table with no teen patti record gives; what the server wants here
    // for poker is its own to say.
    request.fixedLimit = true;
    request.nlType = 0;
    send(request);
}

void PokerGameController::continueSceneLoad(const Dictionary& loadData) {
    askForTemplates();
    // On a table switch or a mega bonus the game is found another way, so a search here would ask
    // for a second table.
    if (findsOwnGame_)
        return;
    CM::FindMeAGame request;
    if (const auto account = GameData::instance().getSocketMessage<CM::AccountDetailResponse>())
        request.chipsBal = account->chipsStck;
    request.isRealPlayer = true;
    request.gameId = gameID;
    request.fixedLimit =
        loadInt(loadData, shell::GamePlayConstants::TABLE_INDEX) == PokerGameData::HIGH_STAKES_TABLE;
    // With no template chosen, loadInt gives 0 and that is what is sent.
    request.templateID = loadInt(loadData, shell::GamePlayConstants::USER_SELECTED_TEMPLATE_ID);
    // No table exists yet that could be addressed, hence -1.
    request.receiverID = -1;
    request.playerID = shell::UserData::instance().playerID;
    send(request);
}

// The setting is sent again here because an earlier message, such as the one from start(), may
// have gone out before a table was known.
void PokerGameController::handleAccDetResponce(const CM::AccountDetailResponse& account) {
    GameParentController::handleAccDetResponce(account);
    GameData::instance().makeBonusTimeAbsolute(account.timeduration, engine().clock());
    updateMainChipCount();
    sendAutoRefill();
}

// Uses the minimum that onTableInfo refreshes, so after a switch the popup names the buy-in of the
// new table.
void PokerGameController::showNotEnoughChipsPopup() {
    showNotEnoughChipsPopup(PokerGameData::Instance().pokerMinBuyIn);
}

// The event is tracked even when there are no scene views to show the popup.
void PokerGameController::showNotEnoughChipsPopup(int32_t minBuyin) {
    if (shell::SceneViews* views = services().views)
        views->showNotEnoughChips(minBuyin);
    services().track({"Store", "", std::to_string(minBuyin), "InsufficientLoaded", chipsText()});
}

void PokerGameController::showInfoPopup(float autoCloseTimeInSeconds) {
    shell::GameLoader* loader = shell::GameLoader::Instance();
    if (!loader)
        return;
    using Loader = shell::GameLoader;
    engine::Ref<PokerGameController> self(this);
    // Runs when loading ends, perhaps after the controller has gone. Any status other than loaded
    // leaves the popup closed.
    auto opened = [self, autoCloseTimeInSeconds](Loader::Cat, Loader::LoadStatus status) {
        PokerGameController* t = self.get();
        if (!t || status != Loader::LoadStatus::k_eLoaded)
            return;
        PokerInfoHelp* help = shell::PrefabInstantiator::Instance().getLoadedPopup<PokerInfoHelp>(1, false);
        if (!help)
            return;
        const table::GameHeader* bar = t->header();
        if (const engine::Button* info = bar ? bar->InfoButton() : nullptr)
            help->setOpenClosePoint(&info->node());
        help->showPopup(autoCloseTimeInSeconds);
    };
    // A request turned down at once is seen in this result and logged; a load that fails later
    // reaches the callback through its status.
    const auto result = loader->loadAssetsAsync(Loader::Cat::k_ePokerHelpAssets, nullptr, std::move(opened));
    if (!result.ok())
        writeWarning(CLASSNAME + " : showInfoPopup : " + result.error());
}

// ---------------------------------------------------------------- table messages

void PokerGameController::onTableInfo(PM::TableInfo& info) {
    // A table has turned up, so the return to the lobby that sendSwitchTableRequest may have
    // scheduled has to be dropped.
    engine().scheduler().cancel(*this, kSwitchFallback);
    if (views_.table)
        views_.table->showTableInfo(info);
    GameData& data = GameData::instance();
    // Stored because sendGamePlayMessage, sendAutoRefill and sendSwitchTableRequest take their ids
    // from this record.
    data.setSocketMessage(info);
    data.setCurrTableID(info.tableID);
    data.currTemplateID = info.templateId;
    // Every table info, not only the first: after a switch the buy-in asked of the player is the
    // new table's, not the one chosen in the lobby.
    PokerGameData& poker = PokerGameData::Instance();
    // If the templates have not arrived or none matches the table, the previous minimum stays.
    // Should two templates share the id, the later one wins.
    if (const auto templates = data.getSocketMessage<CM::GetAllTemplateResponse>())
        if (templates->getAllTemplate)
            for (const auto& t : *templates->getAllTemplate)
                if (t && t->templateID == data.currTemplateID)
                    poker.pokerMinBuyIn = t->minBuyin;
    if (data.isMegaBonusEnabled && info.megaBonusEnabled) {
        showMegaBonusView();
        const auto details = data.getSocketMessage<CM::MegaBonusDetails>();
        // The popup for a new bonus is shown once: its flag is stored before it opens, and the
        // intermediate and expiry flags go back to false in the same step.
        if (details && details->isNew &&
            !LS::getBooleanValue(shell::NameConstants::IS_MEGA_BONUS_NEW_INFO_SHOWN)) {
            LS::storeLocally(shell::NameConstants::IS_MEGA_BONUS_NEW_INFO_SHOWN, true);
            LS::storeLocally(shell::NameConstants::IS_MEGA_BONUS_INTERMEDIATE_SHOWN, false);
            LS::storeLocally(shell::NameConstants::IS_MEGA_BONUS_EXPIRY_SHOWN, false);
            showMegaBonusPopUp();
        }
    }
}

void PokerGameController::onTableSeats(PM::TableSeats& seats) {
    // Read before tsGlobal_ is overwritten: it is false for the first seat list and true for later
    // ones. Read afterwards it would be true every time.
    const bool hadSeats = tsGlobal_.has_value();
    tsGlobal_ = seats;
    // The seats take the new data first; the UI update and the profile logic after it work from
    // that data.
    seats_->setTableSeats(seats);
    seats_->updateSeatsUI(hadSeats);
    seats_->playerProfileLogic(seats);
    // Marks the first seat list since start(); later lists do not play the sound from here.
    if (!OneTimePlay) {
        OneTimePlay = true;
        playSound(shell::AudioPlayer::PLAYER_SEATED);
    }
    if (views_.table)
        views_.table->disableLeaveTableButtons();
}

// True while the table counts as crowded and, if a table state is stored, that state is Starting.
// Two seats in state 1 are crowded, one is not. With no seat list yet the table is taken as
// crowded.
bool PokerGameController::canDisableLeaveOption() const {
    bool crowded = true;
    if (tsGlobal_ && tsGlobal_->seats) {
        int occupied = 0;
        for (const auto& seat : *tsGlobal_->seats)
            if (seat && seat->state == 1)
                ++occupied;
        crowded = occupied > 1;
    }
    if (const auto state = GameData::instance().getSocketMessage<PM::TableState>())
        return crowded && state->tableState == static_cast<int32_t>(PokerGameData::TableState::e_Starting);
    return crowded;
}

void PokerGameController::onTableState(PM::TableState& state) {
    GameData::instance().setSocketMessage(state);
    // Between matches the sequence goes before the table clears.
    if (state.tableState == static_cast<int32_t>(PokerGameData::TableState::e_InBetweenMatches))
        HardReset();
    if (views_.table) {
        // The all-in display is reset before the board handles the new state.
        if (state.tableState == static_cast<int32_t>(PokerGameData::TableState::e_Starting))
            views_.table->BetViewAllInReset();
        views_.table->onTableState(state);
    }
    if (state.tableState == static_cast<int32_t>(PokerGameData::TableState::e_Starting)) {
        const auto features = GameData::instance().getSocketMessage<CM::ABFeatures>();
        if (features && features->switchGameEnabled) {
            // Counts starting hands while switching is enabled. The number is kept in local
            // storage, and onPlayerFold compares it with endGameCount to choose what to offer.
            LS::storeLocally(kSwitchGameCount, LS::getIntValue(kSwitchGameCount) + 1);
            hideTryOtherBtn();
        }
    }
}

void PokerGameController::onGameSetup(PM::GameSetup& setup) {
    // Has to be stored now: startDeal and OpenSelfCards read the player order and the hand from
    // GameData, not from this call.
    GameData::instance().setSocketMessage(setup);
    // The table is cleared before the seats are put into DEALME, so the clearing cannot undo the
    // new state.
    if (views_.table)
        views_.table->clearTable();
    if (setup.playerSeq)
        for (int64_t player : *setup.playerSeq)
            if (PokerPlayerView* view = seats_->getPlayerViewFromPlayerID(player)) {
                view->animatePlayerState = true;
                view->setState(States::DEALME);
            }
    // The dealer button moves with animation just for a live setup. A reconnect or a late message
    // places it at once.
    seats_->SetDealer_Vrell(setup.dealer, !setup.recon && !late(setup.receivedTimeDiff));
}

void PokerGameController::onGameStatus(PM::GameStatus& status) {
    // A dealing status replayed from the background deals too: the seats would wait for their
    // cards all hand otherwise.
    if (views_.table)
        views_.table->onGameStatus(status);
}

void PokerGameController::onGamePlayTurn(PM::GamePlayTurn& turn) {
    // Only a real turn of the player has time on it.
    if (turn.time > 0)
        playSound(shell::AudioPlayer::PLAYER_TURN);
    if (views_.table)
        views_.table->onGamePlayTurn(turn);
}

void PokerGameController::onGamePlayNotif(PM::GamePlayNotif& notif) {
    // Changed in the message itself and before the board sees it, so the board treats a late
    // action like one seen on a reconnect.
    if (late(notif.receivedTimeDiff))
        notif.recon = true;
    if (views_.table)
        views_.table->onGamePlayNotif(notif);
    // Only the local player's own fold leads to the offer of another table; folds of others stop
    // here.
    if (notif.notifType == PokerGameData::e_Fold && notif.playingUser == shell::UserData::instance().playerID)
        onPlayerFold();
}

void PokerGameController::OnCommunityCardsReceive(PM::DealCards& cards) {
    // Late cards are marked before the board gets them, so they appear in place instead of being
    // dealt one by one.
    if (late(cards.receivedTimeDiff)) {
        cards.recon = true;
        cards.dealType = kDealWithoutAnimation;
    }
    if (views_.table)
        views_.table->showCommunityCards(cards);
}

void PokerGameController::OnBetListReceived(PM::PlayerBetList& bets) {
    if (views_.table)
        views_.table->onBetList(bets);
}

// An ordinary change is written to the seat at once. A live refill instead sends chips from the
// header to the seat and holds the new balance back until the flight is over, so the number
// changes as the chips land.
void PokerGameController::changeSeatBalanceHandler(PM::ChangeSeatBalance& balance) {
    PokerPlayerView* view = seats_->getPlayerViewFromPlayerID(balance.gplayerID);
    if (!view) {
        writeWarning(CLASSNAME + " : changeSeatBalanceHandler : player " + std::to_string(balance.gplayerID) +
                     " has no seat");
        return;
    }
    if (!balance.refill || late(balance.receivedTimeDiff) || !views_.table) {
        // updateBal is the whole new balance, not a difference: a seat showing 500 that gets 700
        // shows 700, not 1200.
        view->setChip(balance.updateBal);
        return;
    }
    // Without a chip icon in the header nothing flies, but the balance still waits for the same
    // time.
    if (MainChipContainer* chips = mainChip_.get(); chips && chips->chipIcon())
        views_.table->flyRefillChips(*chips->chipIcon(), *view, kRefillFlightSeconds);
    // The refill is the moment to explain the switch, while the introduction is still due.
    EnableAutoRefillToolTip(true);
    // The closing timer is needed just while the switch is showing; a hidden switch has no tooltip
    // to take down.
    if (AutoRefillButton* sw = autoRefill_.get(); sw && sw->node().activeSelf()) {
        engine::Ref<PokerGameController> intro(this);
        engine().scheduler().invoke(*this, kHideAutoRefillNUJAnim, kRefillIntroEndSeconds, [intro] {
            if (PokerGameController* t = intro.get())
                t->hideAutoRefillNUJAnim();
        });
    }
    // Kept in a member rather than in the timer's callback, so that onAppPause can apply it early.
    refill_ = {view, balance.updateBal};
    engine::Ref<PokerGameController> self(this);
    // A second refill during the flight restarts the wait, so the earlier timer cannot write the
    // new balance before its chips arrive.
    engine().scheduler().cancel(*this, kRefillBalance);
    engine().scheduler().invoke(*this, kRefillBalance, kRefillFlightSeconds, [self] {
        if (PokerGameController* t = self.get())
            t->applyPendingRefill();
    });
}

// Reached from the timer or from onAppPause. Clearing refill_ makes a second call harmless, and a
// negative balance is not written.
void PokerGameController::applyPendingRefill() {
    if (refill_.seat && refill_.balance >= 0)
        refill_.seat->setChip(refill_.balance);
    refill_ = {};
}

// ---------------------------------------------------------------- the deal

void PokerGameController::startDeal(bool isFromServer) {
    const auto setup = GameData::instance().getSocketMessage<PM::GameSetup>();
    // Needs a stored GameSetup for the dealing order, and ignores calls that do not come from the
    // server.
    if (!setup || !isFromServer || !views_.table)
        return;
    // A player without a seat view leaves a null entry, so the places in this list still match
    // those in playerSeq.
    std::vector<PokerPlayerView*> dealt;
    if (setup->playerSeq)
        for (int64_t player : *setup->playerSeq)
            dealt.push_back(seats_->getPlayerViewFromPlayerID(player));
    engine::Ref<PokerGameController> self(this);
    views_.table->dealHoleCards(dealt, kDealDelaySeconds, [self] {
        if (PokerGameController* t = self.get())
            t->dealingComplete();
    });
}

// Runs as the completion callback of the hole card deal, so the blinds are switched on after the
// last card.
void PokerGameController::dealingComplete() {
    if (views_.table)
        views_.table->setBlindState(true);
}

// The hand comes from the stored GameSetup; before one has arrived nothing happens.
void PokerGameController::OpenSelfCards(bool shouldAnimate) {
    const auto setup = GameData::instance().getSocketMessage<PM::GameSetup>();
    if (setup)
        seats_->showMyCardsVrell(codes(setup->playerHandCard), shouldAnimate);
}

// ---------------------------------------------------------------- leaving

void PokerGameController::takePlayerToLobby(const PM::TakeToLobby& takeToLobby) {
    GameData& data = GameData::instance();
    // The table is forgotten even when the scene change below is skipped, so that later messages
    // are not addressed to a table the player has left.
    data.removeSocketMessage<PM::TableInfo>();
    data.setCurrTableID(0);
    data.currTemplateID = 0;
    if (!ignoreToLobbyResponse)
        shell::BaseController::SwitchScene(shell::GameConstants::POKER_LOBBY_SCENE,
                                           toLobbyData(takeToLobby.bootout));
    // The flag covers a single answer: sendToLobbyRequest(true) sets it, the next TakeToLobby
    // changes no scene, and the one after that works as usual.
    ignoreToLobbyResponse = false;
}

void PokerGameController::onExitToLobbyClicked() {
    if (table::SwitchPopupScript* popup = existingSwitchPopup(); popup && popup->isShown())
        popup->HidePopupWithoutAnim();
    sendToLobbyRequest(false);
}

// Looks the popup up by node name and creates nothing. A missing popup layer, node or component
// gives null.
table::SwitchPopupScript* PokerGameController::existingSwitchPopup() const {
    shell::PopupLayer* popups = shell::PopupLayer::Instance();
    engine::Node* layer1 = popups ? popups->layer(1) : nullptr;
    engine::Node* made = layer1 ? layer1->find(table::SwitchPopupScript::kNodeName) : nullptr;
    return made ? made->getComponent<table::SwitchPopupScript>() : nullptr;
}

void PokerGameController::sendToLobbyRequest(bool closeSocket) {
    PM::LeaveTable leave;
    // Sent before the socket is closed, since afterwards there would be no connection to carry it.
    send(leave);
    ignoreToLobbyResponse = closeSocket;
    if (closeSocket)
        GameParentController::closeSocket();
}

void PokerGameController::onSwitchPopupRes(PM::SwitchPopUpResponse& /*offer*/) {
    // The handler stored the offer: the table's minimised button and popup show it.
    GameParentController::onSwitchPopupRes();
}

void PokerGameController::onPlayerFold() {
    const auto features = GameData::instance().getSocketMessage<CM::ABFeatures>();
    table::SwitchGameMinScript* min = madeSwitchGameMin();
    if (!features || !features->switchGameEnabled || !min)
        return;
    // With an endGameCount of 3, a stored count of 2 goes to the branch below and a count of 3
    // shows the button for another table. A count above the limit keeps offering it on each fold.
    if (LS::getIntValue(kSwitchGameCount) >= features->endGameCount) {
        min->showTryOtherBtn(true);
        min->onMinBtnClick(true);
    } else if (table::SwitchPopupScript* popup = existingSwitchPopup(); popup && !popup->isShown()) {
        // Reached when the popup already exists but is not on screen, while the count is still
        // below the limit.
        min->PlayAnim(true);
    }
}

void PokerGameController::hideTryOtherBtn() {
    if (table::SwitchGameMinScript* min = madeSwitchGameMin())
        min->showTryOtherBtn(false);
}

void PokerGameController::onSwitchGameBonusResponse(PM::SwitchGameBonusResponse& bonus) {
    showSwitchGameGotBonus(bonus.reward, bonus.text.value_or(""), 5);
}

void PokerGameController::onSwitchGameHandResponce() {
    GameParentController::onSwitchGameHandResponce();
}

void PokerGameController::onSwitchGameRefused() {
    GameParentController::onSwitchGameRefused();
}

// ---------------------------------------------------------------- pause and resume

void PokerGameController::onAppPause() {
    GameParentController::onAppPause();
    // Chips on their way land now, so the seat is right whatever the app finds on return.
    engine().scheduler().cancel(*this, kRefillBalance);
    applyPendingRefill();
}

// The order matters. Running animations end first, then timers and cards are put right, then an
// unfinished winner sequence is restarted with the time away counted in. Only after that are the
// messages held during the pause handled, because they are newer and must act on a restored table.
// The seats' own resetAfterResume comes last.
void PokerGameController::onAppResume(int64_t pauseTime) {
    GameParentController::onAppResume(pauseTime);
    if (services().stopSound)
        services().stopSound(0);
    // A switch button caught sliding out ends out of the way.
    if (table::SwitchGameMinScript* min = madeSwitchGameMin(); min && !min->IsClickable())
        min->hideBtn();
    updateMainChipCount();
    if (MainChipContainer* chips = mainChip_.get())
        chips->FadeGlowAnimation();
    if (AutoRefillButton* sw = autoRefill_.get())
        sw->OnAppResume();
    // Every running animation ends without its callbacks; the table is redrawn from here on.
    engine().tweens().killGroup(PokerTableView::kTweenGroup);
    if (views_.table)
        views_.table->endAllAnimations();
    for (PokerPlayerView* view : views_.seats)
        if (view) {
            view->endAnimations();
            // A flag left over from the stopped celebration would let setWinChips move the
            // sequence on too early; celebrate sets it anew.
            view->ShouldIcallFirst = false;
        }
    for (PokerPlayerView* view : views_.seats)
        if (view)
            view->shiftTurnTimer(pauseTime);
    if (views_.table) {
        views_.table->stopChipFlight();
        views_.table->resetCommunityCardsAndPots();
    }
    if (sequenceRunning()) {
        // A copy, because startWinners replaces unprocessed_. The time away is added to what the
        // list already carries, so pauses of 2000 and then 3000 during one sequence count as 5000.
        PM::PotWinnerList again = unprocessed_;
        again.recon = true;
        again.receivedTimeDiff += pauseTime;
        winnerPlayerCounter_ = currentPot_ = -1;
        // Passing true keeps paid_, so winners whose chips were credited before the pause are not
        // credited again.
        startWinners(std::move(again), true);
    }
    if (pausedFrameReplay())
        pausedFrameReplay()();
    else if (shell::BaseController* base = shell::BaseController::Instance())
        if (CommonLibrary::MessageHandler* dispatcher = base->dispatcher())
            dispatcher->processAllPauseMessage();
    shell::GamePlayUtils::instance().OnResumeOpenedPopUps();
    for (PokerPlayerView* view : views_.seats)
        if (view)
            view->resetAfterResume();
}

// ---------------------------------------------------------------- the winner sequence

const PM::PotWinners* PokerGameController::winnerRecord(std::size_t entry) const {
    if (!unprocessed_.potWinners || entry >= unprocessed_.potWinners->size())
        return nullptr;
    const auto& record = (*unprocessed_.potWinners)[entry];
    return record ? &*record : nullptr;
}

// Passes a copy, since startWinners alters the list and keeps it for replays.
void PokerGameController::HandlePotWinners(PM::PotWinnerList& winners) {
    startWinners(winners, false);
}

// Starts the sequence for a fresh list or, with replay set, again for one that a pause cut off.
// Winners are grouped into pots. A late or reconnected list shows just the pots the planner still
// finds time for and credits the rest directly; a live list shows every pot.
void PokerGameController::startWinners(PM::PotWinnerList list, bool replay) {
    if (views_.table) {
        views_.table->BetViewAllInReset();
        views_.table->disablePlayButtons();
    }
    // Both counters name the item being shown, and the next one is counter + 1, so -1 makes the
    // sequence begin at 0.
    winnerPlayerCounter_ = currentPot_ = -1;
    // A first pot still waiting from an earlier list would otherwise step into the new sequence.
    engine().scheduler().cancel(*this, kTriggerPotWin);
    if (views_.table)
        views_.table->RemoveTurnTimerForAll();
    // paid_ remembers which entries have been credited. Clearing it on a replay would pay those
    // winners twice.
    if (!replay)
        paid_.clear();

    std::vector<Planner::Winner> winners;
    if (list.potWinners)
        for (std::size_t i = 0; i < list.potWinners->size(); ++i)
            if (const auto& w = (*list.potWinners)[i]) {
                // The index i travels with the winner, so after the grouping winnerRecord and
                // paid_ can still find the server's record.
                winners.push_back({i, w->playerID, w->potType, w->potAmount, w->winnerCardType});
                if (PokerPlayerView* view = seats_->getPlayerViewFromPlayerID(w->playerID))
                    view->AmiAWinner = true;
            }
    const std::vector<Planner::Pot> pots = Planner::group(winners);
    // A replay after a resume counts its time from the budget too, even after no time away.
    if (late(list.receivedTimeDiff) || replay) {
        // Despite its name the field receives the time left: with a budget of 9000 and a
        // difference of 4000 it becomes 5000. The planner uses it to decide which pots are still
        // shown.
        list.elapsedTime = engine::AmountMath::sub(Planner::budgetMs(pots), list.receivedTimeDiff);
        list.recon = true;
    }
    // From here on the list is read through unprocessed_, as list has been moved from.
    unprocessed_ = std::move(list);

    // Also taken when the server itself marked the list as a reconnect; elapsedTime is then the
    // server's own value.
    if (unprocessed_.recon) {
        openOpponentCards(false);
        const Planner::Plan plan = Planner::replay(pots, unprocessed_.elapsedTime);
        // The short form is kept in the records, so a later replay keeps it too.
        for (const Planner::Pot& pot : plan.shown)
            for (const Planner::Winner& w : pot.winners)
                if (w.winnerCardType == Planner::kShortFormMark)
                    if (auto& record = (*unprocessed_.potWinners)[w.entry])
                        record->winnerCardType = Planner::kShortFormMark;
        // Skipped winners are credited before the rest is shown, and also when nothing is left to
        // show.
        creditSkipped(plan);
        wonPots_ = plan.shown;
        if (wonPots_.empty())
            endSequence();
        else
            TriggerPotWin();
    } else {
        openOpponentCards(true);
        wonPots_ = pots;
        // The first pot waits kFirstPotDelaySeconds when every listed hand has cards, and with no
        // list at all. One absent hand, or a hand of empty places, makes the sequence start at
        // once.
        bool everyHandHasCards = true;
        if (unprocessed_.opponentCardList)
            for (const auto& hand : *unprocessed_.opponentCardList)
                if (!hand || codes(hand->playerHandCard).empty())
                    everyHandHasCards = false;
        if (everyHandHasCards) {
            engine::Ref<PokerGameController> self(this);
            engine().scheduler().invoke(*this, kTriggerPotWin, kFirstPotDelaySeconds, [self] {
                if (PokerGameController* t = self.get())
                    t->TriggerPotWin();
            });
        } else {
            TriggerPotWin();
        }
    }
    if (views_.table)
        views_.table->disablePreSelections();
}

// The player's own hand is left out; it is shown from the GameSetup by OpenSelfCards. Hands
// without any card code leave their seat as it is.
void PokerGameController::openOpponentCards(bool animate) {
    if (!unprocessed_.opponentCardList)
        return;
    const int64_t me = shell::UserData::instance().playerID;
    for (const auto& hand : *unprocessed_.opponentCardList) {
        if (!hand || hand->playerID == me)
            continue;
        const std::vector<std::string> cards = codes(hand->playerHandCard);
        if (cards.empty())
            continue;
        for (PokerPlayerView* view : views_.seats)
            if (view && view->playerID == hand->playerID)
                view->setOpenCardsDataVrell(cards, animate);
    }
}

void PokerGameController::creditSkipped(const Planner::Plan& plan) {
    for (const Planner::Credit& credit : plan.credits) {
        PokerPlayerView* view = seats_->getPlayerViewFromPlayerID(credit.playerId);
        // The view is tested before pay(), so an entry is not marked as paid when there is no seat
        // to credit. potChipsArrived uses the same record, which keeps an entry from being
        // credited by both.
        if (view && paid_.pay(credit.entry))
            view->setChip(addChips(view->getChip(), credit.amount));
    }
    if (plan.clearedPotTypes.empty() || !views_.table)
        return;
    // The table keeps only the pots it is given: those still to be shown. A pot paid directly
    // leaves the table; with none left to show, none stays.
    std::vector<int32_t> keep;
    // With pots 1 and 2 still to be shown the list is 1, 2. With none it holds kNoPot, so the
    // board is not handed an empty list.
    for (const Planner::Pot& pot : plan.shown)
        keep.push_back(pot.potType);
    if (keep.empty())
        keep.push_back(kNoPot);
    views_.table->ClearUnhandledPots(keep);
}

// Moves to the next pot. With two pots currentPot_ goes from -1 to 0 and 1, and the third call
// ends the sequence. The early return covers callbacks that arrive after a reset has emptied the
// list.
void PokerGameController::TriggerPotWin() {
    if (wonPots_.empty())
        return;
    const auto next = static_cast<std::size_t>(currentPot_ + 1);
    if (next >= wonPots_.size()) {
        endSequence();
        return;
    }
    currentPot_ = static_cast<int32_t>(next);
    potWinners_ = wonPots_[next].winners;
    showNextWinner();
}

// Called when the board has finished one winner's animation. If a reset emptied the list
// meanwhile, the sequence stops here.
void PokerGameController::TriggerPlayerWin() {
    if (!potWinners_.empty())
        showNextWinner();
}

// Shows the winners of the current pot one after another, then hands over to celebrate. With two
// winners the counter goes 0, 1; the next index, 2, has no record, so the counter returns to -1
// and the payout begins.
void PokerGameController::showNextWinner() {
    const auto next = static_cast<std::size_t>(winnerPlayerCounter_ + 1);
    const PM::PotWinners* record =
        next < potWinners_.size() ? winnerRecord(potWinners_[next].entry) : nullptr;
    // A short-form winner skips the display of the winning hand and goes straight to the payout.
    if (!record || potWinners_[next].winnerCardType == Planner::kShortFormMark) {
        winnerPlayerCounter_ = -1;
        celebrate();
        return;
    }
    winnerPlayerCounter_ = static_cast<int32_t>(next);
    const std::vector<std::string> cards =
        record->winnerCardList ? codes(record->winnerCardList->playerHandCard) : std::vector<std::string>{};
    for (PokerPlayerView* view : views_.seats)
        if (view && view->state() == States::OPENCARDS)
            view->HighLightFinalCards(cards, false);
    if (!views_.table) {
        // With no board there is no animation to wait for, so the next winner follows directly;
        // the calls nest one level per winner until celebrate.
        TriggerPlayerWin();
        return;
    }
    engine::Ref<PokerGameController> self(this);
    views_.table->performWinAnimation(*record, [self] {
        if (PokerGameController* t = self.get())
            t->TriggerPlayerWin();
    });
}

// Pays the current pot to its winners, all at the same time. The pot leaves the board first, then
// each seated winner gets a payout in three steps: the chips fly, they arrive and are credited,
// and the seat reports that it is done.
void PokerGameController::celebrate() {
    if (potWinners_.empty())
        return;
    if (views_.table && currentPot_ >= 0 && static_cast<std::size_t>(currentPot_) < wonPots_.size())
        views_.table->payOutPot(wonPots_[static_cast<std::size_t>(currentPot_)].potType);
    bool anySeated = false;
    engine::Ref<PokerGameController> self(this);
    // A view may hand the sequence on at once and start the next pot, which replaces the list.
    const std::vector<Planner::Winner> winners = potWinners_;
    for (const Planner::Winner& w : winners)
        for (PokerPlayerView* view : views_.seats) {
            // Id 0 is no player here; without this test such a winner would match a view whose
            // playerID is 0.
            if (!view || w.playerId == 0 || view->playerID != w.playerId)
                continue;
            // Just the first matching seat gets the flag, so with several winners one of the done
            // callbacks starts the next pot and the others do nothing. It is set before the
            // animation starts, because that may call done at once.
            if (!anySeated)
                view->ShouldIcallFirst = true;
            anySeated = true;
            PokerPlayerView::PotPayout payout;
            payout.fly = [self, view, potType = w.potType, amount = w.potAmount] {
                PokerGameController* t = self.get();
                if (!t)
                    return;
                if (t->views_.table)
                    t->views_.table->flyPotToSeat(potType, *view, amount);
                if (MainChipContainer* chips = t->mainChip_.get(); chips && view->chair() == kPlayerChair)
                    chips->glowAnimation();
            };
            // Entry and amount are copied into the callback, as potWinners_ may already hold the
            // next pot when the chips arrive.
            payout.arrived = [self, view, entry = w.entry, amount = w.potAmount] {
                if (PokerGameController* t = self.get())
                    t->potChipsArrived(*view, entry, amount);
            };
            payout.done = [self, view] {
                if (PokerGameController* t = self.get())
                    t->setWinChips(*view);
            };
            if (w.winnerCardType == Planner::kShortFormMark)
                view->ShowPotAnim_vrell(w.potAmount, std::move(payout));
            else
                view->ShowWinning_Stars_Vrell(w.potAmount, std::move(payout));
        }
    // No seat means no done callback, so the sequence has to be moved on from here or it would
    // stop at this pot.
    if (!anySeated)
        TriggerPotWin();
}

// The balance is read on arrival, so changes made during the flight are kept. An entry is credited
// once: 1000 plus 250 gives 1250, and a second call for that entry leaves 1250. A player who wins
// two pots has two entries and gets both.
void PokerGameController::potChipsArrived(PokerPlayerView& view, std::size_t entry, int64_t amount) {
    if (paid_.pay(entry))
        view.setChip(addChips(view.getChip(), amount));
}

// The flag is cleared before the next pot starts, because that pot may set it on this same view
// within the call.
void PokerGameController::setWinChips(PokerPlayerView& view) {
    if (view.ShouldIcallFirst) {
        view.ShouldIcallFirst = false;
        TriggerPotWin();
    }
}

// Emptying unprocessed_ drops the records a resume would replay, so a finished sequence is not
// shown again.
void PokerGameController::endSequence() {
    currentPot_ = -1;
    potWinners_.clear();
    wonPots_.clear();
    unprocessed_ = PM::PotWinnerList{};
    resetSeats();
}

// Stops a sequence midway. A first-pot timer or a view callback that still arrives finds the lists
// empty and does nothing.
void PokerGameController::HardReset() {
    winnerPlayerCounter_ = currentPot_ = -1;
    potWinners_.clear();
    wonPots_.clear();
    resetSeats();
}

// Takes back the winner mark set by startWinners and the flag set by celebrate, so a late done
// callback cannot start another pot. A hole card deal still under way is stopped as well.
void PokerGameController::resetSeats() {
    for (PokerPlayerView* view : views_.seats)
        if (view) {
            view->ResetPlayerForNewGame();
            view->AmiAWinner = false;
            view->ShouldIcallFirst = false;
        }
    if (views_.table)
        views_.table->killHoleCardDeal();
}

}  // namespace poker
