/*
 * Builds the rummy table's views, joins them with callbacks, and passes server messages to the
 * parts of the game flow that act on them. ensureTable does the building once; the scene start,
 * the scene load and the table info message all go through it, so whichever comes first makes the
 * table. The views don't know each other: a tap or a change in one reaches another through a
 * lambda set here, and most server messages go on to table_'s seating, turns, stakes or gameEnd.
 * The controller is also the services object handed to table_, which is why sending, tracking,
 * sounds and delayed work sit at the end. Leaving a table, pausing and resuming depend on the
 * order of their steps, since stored messages and flags are read again later.
 */
#include "games/rummy/flow/RummyGameController.h"

#include <any>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "games/rummy/RummyGameData.h"
#include "games/rummy/RummyGameUtils.h"
#include "games/rummy/flow/RummyBetStakes.h"
#include "games/rummy/flow/RummyGameEnd.h"
#include "games/rummy/flow/RummyTableSeating.h"
#include "games/rummy/flow/RummyTurnFlow.h"
#include "games/rummy/messages/RummyMessage/ChangeSeatBalance.h"
#include "games/rummy/messages/RummyMessage/DealInfo.h"
#include "games/rummy/messages/RummyMessage/GamePlayNotif.h"
#include "games/rummy/messages/RummyMessage/GameSetup.h"
#include "games/rummy/messages/RummyMessage/GameStatus.h"
#include "games/rummy/messages/RummyMessage/GameWinner.h"
#include "games/rummy/messages/RummyMessage/GetScoreBoard.h"
#include "games/rummy/messages/RummyMessage/LeaveTable.h"
#include "games/rummy/messages/RummyMessage/PlayerSeq.h"
#include "games/rummy/messages/RummyMessage/PlayerStateDetails.h"
#include "games/rummy/messages/RummyMessage/ResetCards.h"
#include "games/rummy/messages/RummyMessage/ScoreWindow.h"
#include "games/rummy/messages/RummyMessage/Setup.h"
#include "games/rummy/messages/RummyMessage/StakeUpdate.h"
#include "games/rummy/messages/RummyMessage/SwitchGameBonusResponse.h"
#include "games/rummy/messages/RummyMessage/SwitchPopUpResponse.h"
#include "games/rummy/messages/RummyMessage/TableInfo.h"
#include "games/rummy/messages/RummyMessage/TableSeats.h"
#include "games/rummy/messages/RummyMessage/TableState.h"
#include "games/rummy/messages/RummyMessage/TakeToLobby.h"
#include "games/rummy/messages/RummyMessage/TrnPlayerList.h"
#include "games/rummy/model/RummyHandCardsModel.h"
#include "games/rummy/views/ExtreamHighStakes.h"
#include "games/rummy/views/PickACardNuj.h"
#include "games/rummy/views/RummyDeckCards.h"
#include "games/rummy/views/RummyDropOnHandCards.h"
#include "games/rummy/views/RummyGamePlayButtons.h"
#include "games/rummy/views/RummyGroupHolder.h"
#include "games/rummy/views/RummyHandCards.h"
#include "games/rummy/views/RummyHelpScript.h"
#include "games/rummy/views/RummyPlayerProfiles.h"
#include "games/rummy/views/RummyPlayerView.h"
#include "games/rummy/views/RummyResultPopup.h"
#include "games/rummy/views/RummyTableChips.h"
#include "games/rummy/views/RummyTableExtras.h"
#include "games/rummy/views/SeatShuffleIndicator.h"
#include "messages/JavaWrapper.h"
#include "messages/common/CommonMessage/AccountDetailResponse.h"
#include "messages/common/CommonMessage/CurrentTableInfo.h"
#include "messages/common/CommonMessage/DealContextConfig.h"
#include "messages/common/CommonMessage/GetAllTemplateResponse.h"
#include "messages/common/CommonMessage/MegaBonusDetails.h"
#include "messages/common/CommonMessage/NLBootResponse.h"
#include "messages/common/CommonMessage/SwitchTable.h"
#include "shell/assets/GameLoader.h"
#include "shell/assets/PrefabInstantiator.h"
#include "shell/controller/BaseController.h"
#include "shell/controller/ControllerServices.h"
#include "shell/media/AudioPlayer.h"
#include "shell/popups/PopupLayer.h"
#include "shell/roles/PromotionViews.h"
#include "shell/roles/WidgetRoles.h"
#include "shell/state/GameData.h"
#include "shell/state/NameConstants.h"
#include "shell/state/UserData.h"
#include "shell/util/GamePlayConstants.h"
#include "shell/util/GamePlayUtils.h"
#include "shell/util/LocalStorageUtility.h"
#include "shell/widgets/LabelTick.h"
#include "table/popups/SwitchPopupScript.h"
#include "table/widgets/ChatButton.h"
#include "table/widgets/GameHeader.h"
#include "table/widgets/MegaBonusView.h"
#include "table/widgets/SwitchGameMinScript.h"
#include "table/widgets/TableAnnouncementView.h"
#include "transport/MessageHandler.h"

namespace rummy {

namespace {
using LS = shell::LocalStorageUtility;
using shell::GamePlayConstants;
using shell::NameConstants;
// This is a key in local storage, so it has to stay as it is: under a changed key the stored mark
// would not be found and the first-visit help would open again for players who have had it.
constexpr const char* kHelpFirstTimeShown = "Rummy_Help_First_Time_shown";
constexpr const char* kRemoveDealButton = "RummyRemoveContextualDealButton";

shell::GameData& store() {
    return shell::GameData::instance();
}
// Gives the table and game part of a tracking event, table first: table 512 in game 7 becomes
// "512_7". It reads the current table ID at the moment of the call, so build it before anything
// that changes or clears that ID.
std::string tableAndGame() {
    return std::to_string(store().currTableID()) + "_" + std::to_string(store().gameId);
}
}  // namespace

RummyGameController::RummyGameController(std::string className, Layers layers)
    : GameParentController(std::move(className), std::move(layers)) {}

// Defined here, where the types of the owned table objects are complete, because destroying them
// through their owning pointers needs the full types.
RummyGameController::~RummyGameController() = default;

// Returns null when there is no parent controller or when the current one belongs to another game,
// since dynamic_cast gives null in both cases. Callers have to check the result.
RummyGameController* RummyGameController::Instance() {
    return dynamic_cast<RummyGameController*>(shell::ParentController::Instance());
}

void RummyGameController::start() {
    tableStart();
    // Must come before the deals branch below, which uses views_ and table_ without checking them.
    // If the scene load has already built the table, this call does nothing.
    ensureTable();
    // The table's notice line reads in white on a dark band.
    if (table::TableAnnouncementView* announcement = tableAnnouncementView())
        if (engine::Node* band = announcement->node().find("AnnouncementsView"))
            if (auto* image = band->getComponent<engine::Image>())
                image->setColor(kAnnouncementBand);
    // At the right edge under the header, above the minimised try-other-games button.
    if (engine::Node* layer1 = layers().layer1.get())
        makeSignalIndicator(*layer1, {600, 215, 0});
    // The variant known at this point may still change: onTableInfo makes the bar again with true
    // once the server has named the table's variant.
    if (RummyGameData::isDealsRummy()) {
        views_->makeDealsBottomBar(false);
        table_->updateMainChipCount();
    }
}

void RummyGameController::AddToGameHeader(engine::Node& widget) {
    table::GameHeader* bar = header();
    if (!bar)
        return;
    // Only y is reset after the move to the header, so the widget lines up with the header's own
    // origin in height and keeps the x it has once reparented. Without a header the widget stays
    // under its old parent.
    widget.setParent(&bar->node(), true);
    engine::Vec3 at = widget.localPosition();
    at.y = 0;
    widget.setLocalPosition(at);
}

void RummyGameController::showingTableAnnouncement() {
    // The line reads over the chairs, the deck and the chips on the table, under the hand and the
    // buttons.
    table::TableAnnouncementView* line = tableAnnouncementView();
    RummyTableChips* chips = views_ ? views_->tableChips.get() : nullptr;
    // Sibling indexes can be compared only between children of one parent, so nothing is moved
    // when the notice line and the chips hang under different nodes, or when either is absent.
    if (!line || !chips || line->node().parent() != chips->node().parent())
        return;
    const std::size_t at = chips->node().siblingIndex();
    // Puts the line directly above the chips. Taking a lower line out shifts the chips down by
    // one, so the target differs by side: with chips at 4, a line at 1 goes to 4 while the chips
    // slip to 3, and a line at 7 goes to 5 while the chips stay at 4.
    line->node().setSiblingIndex(line->node().siblingIndex() < at ? at : at + 1);
}

void RummyGameController::setChatEnabled(bool enabled) {
    if (table::ChatButton* chat = chatButton())
        chat->activate(enabled);
}

void RummyGameController::ensureTable() {
    // table_ marks the whole build as done. Without this return a second call would create another
    // set of views and replace the ones already wired.
    if (table_)
        return;
    engine::Node* layer = layers().layer2.get();
    // Falls back to the controller's own node when there is no second layer, so the code below can
    // rely on a valid parent.
    if (!layer)
        layer = &node();
    views_ = std::make_unique<RummyTableExtras>(*layer);
    // The callbacks below hold a Ref and not a bare pointer, and ask it for the controller at each
    // call. A view that fires late then finds null and does nothing, where a bare this would
    // dangle.
    engine::Ref<RummyGameController> self(this);
    views_->onExitAlertYes = [self](int alertType) {
        if (RummyGameController* table = self.get())
            table->onTournamentAlertYesClick(alertType);
    };
    views_->showResultWindow = [self](const RummyMessage::ScoreWindow& scoreWindow) {
        if (RummyGameController* table = self.get())
            if (RummyResultPopup* popup = table->resultPopup()) {
                // The header's result button is set as the open and close point before the popup
                // is shown. With no header or button the popup still opens, just without that
                // point being set.
                if (table::GameHeader* header = table::GameHeader::Instance())
                    if (engine::Button* button = header->ResultButton())
                        popup->setOpenClosePoint(&button->node());
                popup->showPopup(scoreWindow);
            }
    };
    // Reads the cached popup directly and not through resultPopup(), which would build a popup
    // merely to hide it.
    views_->hideResultWindow = [self] {
        if (RummyGameController* table = self.get())
            if (RummyResultPopup* popup = table->resultPopup_.get())
                popup->hidePopup();
    };
    views_->onObjectiveHelp = [self] {
        if (RummyGameController* table = self.get())
            table->showInfoPopup(0);
    };
    views_->chipBoxHome = [self](engine::Node& box) {
        if (RummyGameController* table = self.get())
            table->AddToGameHeader(box);
    };
    views_->onExitToLobby = [self] {
        if (RummyGameController* table = self.get())
            table->onExitToLobbyClicked();
    };
    views_->onTournamentChipsLanded = [self](int64_t won) {
        if (RummyGameController* table = self.get(); table && table->table_)
            table->table_->gameEnd().updateChipsAfterTournamentPopup(won);
    };
    // Drawn in this order: the chairs, the deck, the hand with its bars, the buttons.
    engine::Node* under = layers().layer1.get();
    // The shuffle indicator goes in the lower layer when there is one, and otherwise shares the
    // table's layer. It is created before the seats so that it can be handed to them at once.
    SeatShuffleIndicator& needle = SeatShuffleIndicator::create(under ? *under : *layer);
    RummyPlayerProfiles& seats = RummyPlayerProfiles::create(*layer);
    seats.setShuffleIndicator(needle);
    seats_ = engine::Ref<RummyPlayerProfiles>(&seats);
    for (int chair = 0; chair < RummyPlayerProfiles::kChairs; ++chair)
        if (RummyPlayerView* view = seats.view(chair))
            view->onStakeClicked = [self](int64_t playerId, int64_t stake) {
                if (RummyGameController* table = self.get(); table && table->table_)
                    table->table_->stakes().showPlayerExtreamStakeInfo(playerId, stake);
            };
    RummyDeckCards& deck = RummyDeckCards::create(*layer);
    RummyTableChips& chips = RummyTableChips::create(*layer);
    // Kept in views_ so that the notice line's placing and the resume code can find the chips
    // later; both check for null first.
    views_->tableChips = &chips;
    seats.setTableChips(chips);
    engine::Ref<RummyPlayerProfiles> seatsRef(&seats);
    // The chips ask the seats for what they need through these callbacks and hold no seat state of
    // their own here. If the seats are gone, the count is 0 and no chair counts as playing.
    chips.playingPlayers = [seatsRef] {
        const RummyPlayerProfiles* s = seatsRef.get();
        return s ? s->playingPlayers() : 0;
    };
    chips.chairPlaying = [seatsRef](int chair) {
        const RummyPlayerProfiles* s = seatsRef.get();
        const RummyPlayerView* v = s ? s->view(chair) : nullptr;
        return v && v->occupied() && v->isPlayingPlayer();
    };
    // The range check comes before the array access, so a chair outside 0 to kChairs - 1, such as
    // -1, gives the centre of the table and does not read past the array.
    chips.chairPosition = [](int chair) {
        return chair >= 0 && chair < RummyPlayerProfiles::kChairs
                   ? RummyPlayerProfiles::PLAYER_POSITION[static_cast<std::size_t>(chair)]
                   : RummyTableChips::CENTER_CHIP_POS;
    };
    chips.addToBalance = [seatsRef](int chair, int64_t added) {
        if (RummyPlayerProfiles* s = seatsRef.get())
            if (RummyPlayerView* v = s->view(chair))
                v->appendPlayerChipBalance(added);
    };
    RummyHandCards& hand = RummyHandCards::create(*layer);
    hand_ = &hand;
    hand.setGroupHolder(RummyGroupHolder::create(*layer));
    RummyDropOnHandCards& dropOverlay = RummyDropOnHandCards::create(*layer);
    hand.setDropOverlay(dropOverlay);
    dropOverlay.onSwitch = [self] {
        if (RummyGameController* table = self.get())
            table->onDropSwitchClick();
    };
    RummyGamePlayButtons& buttons = RummyGamePlayButtons::create(*layer);
    buttons_ = &buttons;
    PickACardNuj& hint = PickACardNuj::create(*layer);
    engine::Ref<PickACardNuj> hintRef(&hint);
    engine::Ref<RummyDeckCards> glowDeck(&deck);
    // The hint and the deck are separate views, so the glow on the deck is started through this
    // callback, with the delay passed on unchanged.
    hint.startPickGlow = [glowDeck](float delay) {
        if (RummyDeckCards* d = glowDeck.get())
            d->showPickCardGlow(delay);
    };
    views_->onDealerMessage = [hintRef](int type, const std::string& text) {
        if (PickACardNuj* h = hintRef.get())
            h->showDealerMessage(type, text, 0);
    };
    views_->onRemoveDealerMessage = [hintRef] {
        if (PickACardNuj* h = hintRef.get())
            h->removeDealerMessage();
    };
    ExtreamHighStakes& stakes = ExtreamHighStakes::create(*layer);
    // Needs the hand, deck, seats, buttons and stakes, so it has to follow their creation. The
    // controller passes itself as the services, which means table_ calls back into send, track,
    // announce and the other service methods of this class.
    table_ = std::make_unique<RummyTable>(views_->views(hand, deck, seats, buttons, stakes),
                                          static_cast<RummyTableServices&>(*this));
    wireStakes(stakes);
    // The hand's score and sequences, as the hand is arranged, reach the table's aids.
    RummyHandCardsModel::Instance().onHandScore = [self](int32_t score, bool firstSeq, bool secondSeq) {
        // The model is reached through a global instance, so this handler can stay in it after the
        // table is gone. The Ref and table_ checks turn a late score into a no-op.
        if (RummyGameController* table = self.get(); table && table->table_)
            table->table_->turns().setMyHandScore(score, firstSeq, secondSeq);
    };
    // The deck and the hand ask whether the player is in the game, or on turn, at the moment of a
    // tap. They get false while table_ is not there, so a tap is not taken for a valid move.
    deck.amIPlaying = [self] {
        RummyGameController* table = self.get();
        return table && table->table_ && table->table_->amPlaying();
    };
    deck.onPick = [self](bool isOpenCard) {
        if (RummyGameController* table = self.get(); table && table->table_)
            table->table_->turns().pickCardRequest(isOpenCard);
    };
    hand.send = [self](CommonLibrary::AbstractMessage& message) {
        if (RummyGameController* table = self.get())
            table->send(message);
    };
    hand.isMyTurn = [self] {
        RummyGameController* table = self.get();
        return table && table->table_ && table->table_->isMyTurn();
    };
    hand.onPickFirst = [self] {
        if (RummyGameController* table = self.get(); table && table->table_)
            table->table_->turns().showPickCardFirst();
    };
    engine::Ref<RummyDeckCards> deckRef(&deck);
    hand.onThrown = [deckRef] {
        if (RummyDeckCards* d = deckRef.get())
            d->addPickLoader(true);
    };
    engine::Ref<RummyPlayerProfiles> chairs(&seats);
    buttons.hideHintBubble = [chairs] {
        if (RummyPlayerProfiles* s = chairs.get())
            s->showHintBubble(false);
    };
    buttons.removeDeckLoader = [deckRef] {
        if (RummyDeckCards* d = deckRef.get())
            d->removeBusyLoader();
    };
    // Has to come after hand.send is set above, because wireButtons assigns that same function to
    // the buttons. Run earlier, it would hand them an empty one.
    wireButtons(buttons, hand);
}

bool RummyGameController::showsScoreBoardButton() const {
    // The header's score board button is left out in deals rummy. The answer can change when the
    // table info arrives, so onTableInfo asks again if the variant differs from before.
    return !RummyGameData::isDealsRummy();
}

void RummyGameController::requestScoreBoard() {
    RummyMessage::GetScoreBoard request;
    send(request);
    CommonLibrary::TrackingEvent event;
    event.st1 = tableAndGame();
    event.st2 = std::to_string(RummyGameUtils::Instance().roundCount);
    event.name = "GameBtnScoreBoard";
    track(event);
}

bool RummyGameController::showChatOnSeat(int64_t playerId, const std::string& text) {
    RummyPlayerProfiles* seats = seats_.get();
    return seats && seats->showChatText(playerId, text);
}

std::string RummyGameController::quickChatText(std::string_view key) const {
    return RummyGameData::getChatTemplateData(key);
}

RummyResultPopup* RummyGameController::resultPopup() {
    // The popup is built on first use and then reused. The cached Ref is checked each time, so if
    // the popup has been destroyed a new one is made and wired again.
    if (RummyResultPopup* popup = resultPopup_.get())
        return popup;
    shell::PopupLayer* layers = shell::PopupLayer::Instance();
    engine::Node* layer = layers ? layers->layer(1) : nullptr;
    // Nothing is cached on this path, so a later call tries again once the popup layer exists.
    // Callers must expect null.
    if (!layer)
        return nullptr;
    RummyResultPopup& popup = RummyResultPopup::on(*layer);
    engine::Ref<RummyGameController> self(this);
    // The popup reports two separate events, its own closing and the closing of the score window,
    // and each goes to a different step of gameEnd. Joining them would run one step at the wrong
    // moment.
    popup.setPopupCloseCallback([self] {
        if (RummyGameController* table = self.get(); table && table->table_)
            table->table_->gameEnd().afterResultWindow();
    });
    popup.onScoreWindowClosed = [self] {
        if (RummyGameController* table = self.get(); table && table->table_)
            table->table_->gameEnd().onScoreWindowClosed();
    };
    resultPopup_ = &popup;
    return &popup;
}

void RummyGameController::wireButtons(RummyGamePlayButtons& buttons, RummyHandCards& hand) {
    engine::Ref<RummyGameController> self(this);
    engine::Ref<RummyHandCards> handRef(&hand);
    // The state is put together afresh at each call, so the buttons don't work from an old turn or
    // stake. Without a table they get a default TableState.
    buttons.tableState = [self] {
        RummyGamePlayButtons::TableState state;
        if (RummyGameController* controller = self.get(); controller && controller->table_) {
            const RummyTable& table = *controller->table_;
            state.myTurn = table.isMyTurn();
            state.playing = table.amPlaying();
            // Chair 0 is the local player's seat, here as in balanceChip and in the first-visit
            // tracking.
            state.myStake = table.chairs()[0].stake;
        }
        return state;
    };
    buttons.onDrop = [self] {
        if (RummyGameController* controller = self.get(); controller && controller->table_)
            controller->table_->turns().sendDropRequest();
    };
    buttons.onGroup = [handRef] {
        if (RummyHandCards* h = handRef.get())
            h->groupSelected(-1);
    };
    // Discard and finish share one path in the hand, sendSelected; the flag alone tells them
    // apart, false for a discard and true for a finish. Swapping the two would send the wrong
    // move.
    buttons.onDiscard = [handRef] {
        if (RummyHandCards* h = handRef.get())
            h->sendSelected(false);
    };
    buttons.onFinish = [handRef] {
        if (RummyHandCards* h = handRef.get())
            h->sendSelected(true);
    };
    // An empty set of groups stands in once the hand is gone, so the buttons need no null check.
    buttons.handGroups = [handRef] {
        const RummyHandCards* h = handRef.get();
        return h ? h->handCardsData() : CardGroups{};
    };
    // Takes the function the hand already uses, so messages from both views leave through the
    // controller's send.
    buttons.send = hand.send;
    buttons.announce = [self](const std::string& text, int closeSeconds) {
        if (RummyGameController* controller = self.get())
            controller->announce(text, closeSeconds);
    };
    engine::Ref<RummyGamePlayButtons> buttonsRef(&buttons);
    hand.onSelectedCount = [buttonsRef](int32_t count) {
        if (RummyGamePlayButtons* b = buttonsRef.get())
            b->selectedCards(count);
    };
    hand.onFinishHint = [buttonsRef](bool show) {
        if (RummyGamePlayButtons* b = buttonsRef.get()) {
            if (show)
                b->showFinishToolTip();
            else
                b->closeFinishToolTip();
        }
    };
    // One lambda serves both the hand and the buttons, so their events go through the same
    // tracking call and stop once the controller is gone.
    auto track = [self](const CommonLibrary::TrackingEvent& event) {
        if (RummyGameController* controller = self.get())
            controller->track(event);
    };
    hand.track = track;
    buttons.track = track;
    hand.isReplaying = [self] {
        RummyGameController* controller = self.get();
        return controller && controller->isReplaying();
    };
}

void RummyGameController::onDropSwitchClick() {
    // Tracked before the switch, because tableAndGame reads the current table ID and the event
    // should name the table being left. The event is filled by position, so a change in the order
    // of TrackingEvent's fields would shift these values without an error if the types still
    // match.
    track({tableAndGame(), std::to_string(RummyGameUtils::Instance().roundCount), "", "GameDropSwitch", ""});
    switchGameTable();
    // An open switch offer would only repeat what the player just chose.
    hideOpenSwitchPopup();
}

// Looks the offer up by its node name and lets a missing layer, node or script fall through as
// null. An offer that isn't shown is left alone, and a shown one goes at once, without its closing
// animation.
void RummyGameController::hideOpenSwitchPopup() {
    shell::PopupLayer* popups = shell::PopupLayer::Instance();
    engine::Node* layer1 = popups ? popups->layer(1) : nullptr;
    engine::Node* offer = layer1 ? layer1->find(table::SwitchPopupScript::kNodeName) : nullptr;
    if (auto* popup = offer ? offer->getComponent<table::SwitchPopupScript>() : nullptr;
        popup && popup->isShown())
        popup->HidePopupWithoutAnim();
}

void RummyGameController::onSceneLoad(const Dictionary& loadData) {
    ensureTable();
    if (store().isSwitchGame)
        RummyGameData::Instance().isReturningFromGame = true;
    // The seating starts from fresh values before the base asks for the new table; run after that
    // request, the reset could wipe what the answer had set.
    table_->seating().initValues();
    // The base runs the switch follow-ups and then asks for the table the load data names.
    GameParentController::onSceneLoad(loadData);
    RummyGameUtils::removeGameTableMessages();
    store().removeSocketMessage<CommonMessage::GetAllTemplateResponse>();
    store().removeSocketMessage<CommonMessage::NLBootResponse>();
    store().removeSocketMessage<RummyMessage::TrnPlayerList>();
    // The round count is part of the tracking events, so it starts from 0 for each scene load and
    // does not carry on from the earlier table.
    RummyGameUtils::Instance().roundCount = 0;
    RummyGameData::Instance().fbGrpChipUpdated = false;
    showContextualDealWindow(true);
    if (!LS::getBooleanValue("isRummyPlayed"))
        LS::storeLocally("isRummyPlayed", true);
    if (!RummyGameData::isDealsRummy())
        if (table::GameHeader* header = table::GameHeader::Instance())
            header->showFreeChipsBtn();
    // A pause outcome left by an earlier table is not this table's.
    if (router)
        router->pauseStore().takeOutcome();
}

void RummyGameController::requestTableSetup() {
    RummyMessage::Setup setup;
    setup.multiTableSwitch = false;
    setup.gameId = kRummyGameId;
    setup.recon = true;
    setup.requestType = 0;
    // The setup is addressed to the stored current table. When none is stored, receiverID keeps
    // its default and the request is still sent.
    if (const auto current = store().getSocketMessage<CommonMessage::CurrentTableInfo>())
        setup.receiverID = current->tableId;
    send(setup);
}

void RummyGameController::sendSwitchTableRequest(int64_t oldTableId, int32_t oldTemplateId) {
    // The old table's info is dropped before the request goes out, so nothing can read it as the
    // info of the new table while the answer is on its way.
    store().removeSocketMessage<RummyMessage::TableInfo>();
    CommonMessage::SwitchTable request;
    request.fixedLimit = false;
    request.gameId = kRummyGameId;
    request.ispremium = false;
    request.receiverID = oldTableId;
    request.templateId = oldTemplateId;
    send(request);
}

void RummyGameController::beforeSwitchTable() {
    if (table_)
        table_->gameEnd().showDealsRummyBottomBar(false, 0);
}

std::string RummyGameController::switchTableLabel() const {
    return RummyGameData::isDealsRummy() ? kJoinNewTable : kSwitchTable;
}

void RummyGameController::onExitToLobbyClicked() {
    hideOpenSwitchPopup();
    RummyGameData& data = RummyGameData::Instance();
    // In a running deals tournament the player is asked first. The early return leaves the exit
    // flag, the stored player list and the leave request untouched, so declining the alert needs
    // no undoing.
    if (RummyGameData::isDealsRummy() && data.isTournamentStarted) {
        showTournamentExitAlert(GamePlayConstants::TOURNAMENT_ALERT_EXIT_TO_LOBBY);
        return;
    }
    data.isExitFromGame = true;
    store().removeSocketMessage<RummyMessage::TrnPlayerList>();
    sendToLobbyRequest(false);
}

// True means the alert has been opened in place of the switch. Outside deals rummy, or before the
// tournament has started, it returns false and shows nothing.
bool RummyGameController::holdSwitchTableForTournament() {
    if (RummyGameData::isDealsRummy() && RummyGameData::Instance().isTournamentStarted) {
        showTournamentExitAlert(GamePlayConstants::TOURNAMENT_ALERT_JOIN_NEW_TABLE);
        return true;
    }
    return false;
}

void RummyGameController::forgetTournamentPlayers() {
    store().removeSocketMessage<RummyMessage::TrnPlayerList>();
}

void RummyGameController::showTournamentExitAlert(int alertType) {
    ensureTable();
    table_->showTournamentExitAlert(alertType);
}

void RummyGameController::onTournamentAlertYesClick(int alertType) {
    ensureTable();
    table_->onTournamentAlertYesClick(alertType);
}

void RummyGameController::sendToLobbyRequest(bool closeSocket) {
    RummyMessage::LeaveTable leave;
    // The leave message has to go out before the socket is closed below, or it would have no
    // connection to travel on.
    send(leave);
    // Tells takePlayerToLobby whether to act on the server's reply: after a leave with closeSocket
    // true it skips opening the lobby, after one with false it opens it.
    ignoreToLobbyResponse = closeSocket;
    // The parameter hides the method of the same name, so this-> is needed to call the method.
    if (closeSocket)
        this->closeSocket();
}

void RummyGameController::takePlayerToLobby(const RummyMessage::TakeToLobby& message) {
    // The stored table info, table ID and template ID are cleared before the lobby is opened, so
    // the next scene doesn't start with the table just left still marked as current.
    store().removeSocketMessage<RummyMessage::TableInfo>();
    store().setCurrTableID(0);
    store().currTemplateID = 0;
    if (!ignoreToLobbyResponse)
        openLobby(message.bootout);
    // The flag holds for one reply. After sendToLobbyRequest(true) the next lobby message clears
    // the table but opens nothing, and the one after that opens the lobby as usual.
    ignoreToLobbyResponse = false;
    if (table_)
        table_->gameEnd().showDealsRummyBottomBar(false, 0);
}

void RummyGameController::wireStakes(ExtreamHighStakes& stakes) {
    engine::Ref<RummyGameController> self(this);
    stakes.onRaise = [self] {
        if (RummyGameController* table = self.get(); table && table->table_)
            table->table_->stakes().onBetsRummyUpArrowClicked();
    };
    stakes.onLower = [self] {
        if (RummyGameController* table = self.get(); table && table->table_)
            table->table_->stakes().onBetsRummyDownArrowClicked();
    };
    stakes.amIPlaying = [self] {
        RummyGameController* table = self.get();
        return table && table->table_ && table->table_->amPlaying();
    };
    stakes.isMyTurn = [self] {
        RummyGameController* table = self.get();
        return table && table->table_ && table->table_->isMyTurn();
    };
    // Gives an empty name when the table is gone or the player has no chair. chairOfPlayer returns
    // an optional, so the chair must be tested before it is used as an index.
    stakes.playerName = [self](int64_t playerId) {
        RummyGameController* table = self.get();
        if (!table || !table->table_)
            return std::string();
        const auto chair = table->table_->chairOfPlayer(playerId);
        return chair ? table->table_->chairs()[static_cast<std::size_t>(*chair)].name : std::string();
    };
}

void RummyGameController::handleAccDetResponce(const CommonMessage::AccountDetailResponse& account) {
    // The base handles the account first. The bonus duration is then made absolute against the
    // engine clock, and the chip count is refreshed last, in deals rummy only.
    GameParentController::handleAccDetResponce(account);
    store().makeBonusTimeAbsolute(account.timeduration, engine().clock());
    if (RummyGameData::isDealsRummy() && table_)
        table_->updateMainChipCount();
}

// ---------------------------------------------------------------- side features

void RummyGameController::showInfoPopup(float autoCloseTimeInSeconds) {
    // Taken before loading starts, so that helpLoaded can report how long the player waited from
    // the request to the open popup.
    const double askedAt = engine().timeSinceStart();
    engine::Ref<RummyGameController> self(this);
    const auto result = RummyHelpScript::load([self, autoCloseTimeInSeconds, askedAt] {
        if (RummyGameController* table = self.get())
            table->helpLoaded(autoCloseTimeInSeconds, askedAt);
    });
    // A failed load only writes a warning here; the caller gets no result and has to do without
    // the popup.
    if (!result.ok())
        writeWarning(CLASSNAME + " : showInfoPopup : " + result.error());
}

void RummyGameController::helpLoaded(float autoCloseTimeInSeconds, double askedAt) {
    ensureTable();
    // Section 0 is the default, used when the table is neither bet rummy nor deals rummy.
    int section = 0;
    if (RummyGameData::isBetsRummy())
        section = kBetRummyHelpSection;
    else if (RummyGameData::isDealsRummy())
        section = kDealsHelpSection;
    engine::Button* info = header() ? header()->InfoButton() : nullptr;
    RummyHelpScript::open(autoCloseTimeInSeconds, section, info ? &info->node() : nullptr);
    // A help window the game opened by itself is not counted as a tap. showInfoPopupOnFirstLaunch
    // clears the flag, and this branch sets it again, so the next opening is tracked.
    if (!isSendInfoTracking_) {
        isSendInfoTracking_ = true;
        return;
    }
    // The wait is turned from seconds into whole milliseconds: asked at 12.0 and open at 13.25
    // gives 1250.
    const auto waited = static_cast<int64_t>((engine().timeSinceStart() - askedAt) * 1000);
    track({tableAndGame(), "", "", "RummyInfoTap", std::to_string(waited)});
}

void RummyGameController::showInfoPopupOnFirstLaunch() {
    // The bet rummy check returns before the mark is stored, so a first visit to a bet table
    // doesn't use up the help; it still opens at the first table of another kind.
    if (LS::getBooleanValue(kHelpFirstTimeShown) || RummyGameData::isBetsRummy())
        return;
    LS::storeLocally(kHelpFirstTimeShown, true);
    isSendInfoTracking_ = false;
    showInfoPopup(0);
    track(
        {tableAndGame(), "", "", "RummyInfoShown", std::to_string(table_ ? table_->chairs()[0].balance : 0)});
}

void RummyGameController::handleContextualdeal(const CommonMessage::DealContextConfig& dealContextConfig) {
    isContextualDealHandled = takeContextualDeal(dealContextConfig);
}

void RummyGameController::showMegaBonusView() {
    GameParentController::showMegaBonusView();
    // The place follows from the view's own size: two widths to the left of 0, and half a height
    // below TOP_END. A view 100 wide and 80 high with TOP_END at 360 would go to -200, 320.
    const engine::Vec2 size = table::MegaBonusView::kSize;
    placeMegaBonusView({-2 * size.x, static_cast<float>(shell::GameData::TOP_END) - 0.5f * size.y});
}

engine::Node* RummyGameController::balanceChip() {
    RummyPlayerProfiles* seats = seats_.get();
    RummyPlayerView* mine = seats ? seats->view(0) : nullptr;
    // Null when the seats, the player's own view or its balance label is missing, so the caller
    // has to check before using the node.
    return mine && mine->balance() ? &mine->balance()->node() : nullptr;
}

void RummyGameController::onAppPause() {
    GameParentController::onAppPause();
    // In the background the buttons jump rather than slide.
    if (RummyGamePlayButtons* buttons = buttons_.get())
        buttons->setAnimate(false);
    // The pause store works on the receiving thread: it gets what it needs now.
    if (router && table_)
        router->pauseStore().setPauseContext(shell::UserData::instance().playerID,
                                             table_->isAutoDropSelected());
}

void RummyGameController::applyPauseOutcome() {
    if (!router || !table_)
        return;
    // takeOutcome hands over what was gathered during the pause, and the fields are applied one by
    // one since each may be set without the others. The early return above leaves the outcome in
    // the store when there is no table to apply it to.
    RummyPauseStore::Outcome outcome = router->pauseStore().takeOutcome();
    // One clock reading serves both timers, so the time left on the turn and on the declaration is
    // worked out for the same moment.
    const double now = engine().clock().monotonicSeconds();
    RummyGameUtils& utils = RummyGameUtils::Instance();
    if (outcome.turnTimer)
        utils.savePlayerTurnTimer(outcome.turnTimer->totalMs, outcome.turnTimer->leftAt(now));
    if (outcome.declareTimer)
        utils.saveDeclareTimer(outcome.declareTimer->totalMs, outcome.declareTimer->leftAt(now));
    if (outcome.gameCompleted)
        RummyGameData::Instance().onGameCompleteOnPause = true;
    if (outcome.hideTryOtherGames)
        table_->isHideTryOtherGames = true;
    if (outcome.forgetStakeUpdate)
        store().removeSocketMessage<RummyMessage::StakeUpdate>();
    if (outcome.autoDropCleared)
        table_->resetAutoDropInPause();
}

void RummyGameController::onAppResume(int64_t pauseTime) {
    // No relaunch check at the rummy table.
    ensureTable();
    views_->onAppResume(pauseTime);
    if (store().isMegaBonusEnabled)
        if (shell::MegaBonusView* megaBonus = megaBonusView())
            megaBonus->OnAppResume();
    // Must run before the seats resume and the table redraws below: it writes the timers and flags
    // gathered during the pause, and a redraw done first would show the state from before it.
    applyPauseOutcome();
    if (RummyPlayerProfiles* seats = seats_.get())
        seats->onResume();
    table_->redrawAfterResume();
    if (RummyTableChips* chips = views_ ? views_->tableChips.get() : nullptr)
        chips->resetView();
    shell::GamePlayUtils::instance().OnResumeOpenedPopUps();
}

// ---------------------------------------------------------------- messages

void RummyGameController::onTableInfo(const RummyMessage::TableInfo& m) {
    ensureTable();
    lockSwitchTableForAWhile();
    // Read before seating handles the message, since that call can change the variant. Afterwards
    // there would be nothing to compare with, and the header's button would stay as it was for the
    // old variant.
    const bool wasDeals = RummyGameData::isDealsRummy();
    table_->seating().onTableInfo(m);
    // A rejoin learns the variant only now, after the header has started.
    if (RummyGameData::isDealsRummy() != wasDeals)
        if (table::GameHeader* header = table::GameHeader::Instance())
            header->showResultWindowButton(showsScoreBoardButton());
    if (RummyGameData::isDealsRummy())
        views_->makeDealsBottomBar(true);
    if (store().isMegaBonusEnabled && m.megaBonusEnabled) {
        showMegaBonusView();
        const auto details = store().getSocketMessage<CommonMessage::MegaBonusDetails>();
        // The popup for a new bonus opens once, guarded by a stored mark. The marks for the
        // intermediate and expiry notices are set back to false at the same time, so those can
        // appear again for this bonus.
        if (details && details->isNew && !LS::getBooleanValue(NameConstants::IS_MEGA_BONUS_NEW_INFO_SHOWN)) {
            LS::storeLocally(NameConstants::IS_MEGA_BONUS_NEW_INFO_SHOWN, true);
            LS::storeLocally(NameConstants::IS_MEGA_BONUS_INTERMEDIATE_SHOWN, false);
            LS::storeLocally(NameConstants::IS_MEGA_BONUS_EXPIRY_SHOWN, false);
            showMegaBonusPopUp();
        }
    }
    // The variant is known now: the first visit's help.
    showInfoPopupOnFirstLaunch();
}
void RummyGameController::onTrnPlayerDetails(const RummyMessage::TrnPlayerList& m) {
    // The handlers that pass a message straight to table_ do not check it, so the table must have
    // been built before they are called. onTableInfo is the one handler here that builds it
    // itself.
    table_->gameEnd().onTrnPlayerDetails(m);
}
void RummyGameController::onSwitchPopupRes(const RummyMessage::SwitchPopUpResponse& m) {
    store().setSocketMessage(m);
    // The table's minimised button and popup, from the offer just stored.
    GameParentController::onSwitchPopupRes();
}
// With askNow false the minimised button just plays its animation. With true it is shown and then
// opened as if the player had clicked it, in that order, so the popup has a visible button behind
// it.
void RummyGameController::tryOtherGamesAfterDrop(bool askNow) {
    table::SwitchGameMinScript* min = madeSwitchGameMin();
    if (!min)
        return;
    if (!askNow) {
        min->PlayAnim(true);
        return;
    }
    min->showTryOtherBtn(true);
    min->onMinBtnClick(true);
}
void RummyGameController::hideTryOtherBtn() {
    if (table::SwitchGameMinScript* min = madeSwitchGameMin())
        min->showTryOtherBtn(false);
}
void RummyGameController::onSwitchGameBonusResponse(const RummyMessage::SwitchGameBonusResponse& m) {
    // The text is optional in the message; an absent one is passed on as an empty string.
    showSwitchGameGotBonus(m.reward, m.text.value_or(""), 10);
}
void RummyGameController::onSwitchGameHandResponce() {
    GameParentController::onSwitchGameHandResponce();
}
void RummyGameController::onTableSeats(const RummyMessage::TableSeats& m) {
    table_->seating().onTableSeats(m, true);
}
void RummyGameController::onTableState(const RummyMessage::TableState& m) {
    table_->gameEnd().onTableState(m);
}
void RummyGameController::setupGame(const RummyMessage::GameSetup& m) {
    table_->seating().setupGame(m);
}
void RummyGameController::onGameStatus(const RummyMessage::GameStatus& m) {
    table_->gameEnd().onGameStatus(m);
}
void RummyGameController::changeSeatBalanceHandler(const RummyMessage::ChangeSeatBalance& m) {
    table_->seating().changeSeatBalanceHandler(m);
}
void RummyGameController::onScoreWindow(const RummyMessage::ScoreWindow& m) {
    table_->gameEnd().onScoreWindow(m);
}
void RummyGameController::onGamePlayNotif(const RummyMessage::GamePlayNotif& m) {
    table_->turns().onGamePlayNotif(m);
}
void RummyGameController::onPlayerSeq(const RummyMessage::PlayerSeq& m) {
    table_->seating().onPlayerSeq(m);
}
void RummyGameController::onPlayerStateDetails(const RummyMessage::PlayerStateDetails& m) {
    table_->gameEnd().onPlayerStateDetails(m);
}
void RummyGameController::onGameWinner(const RummyMessage::GameWinner& m) {
    table_->gameEnd().onGameWinner(m);
}
void RummyGameController::onStakeUpdate(const RummyMessage::StakeUpdate& m) {
    table_->stakes().onStakeUpdate(m);
}
void RummyGameController::onDealInfo(const RummyMessage::DealInfo& m) {
    table_->gameEnd().onDealInfo(m);
}
void RummyGameController::onResetCards(const RummyMessage::ResetCards& m) {
    table_->seating().onResetCards(m);
}

// ---------------------------------------------------------------- services

void RummyGameController::send(CommonLibrary::AbstractMessage& message) {
    // With no sender installed the message is dropped without a warning. The check is needed
    // because calling an empty function object would throw.
    if (const auto& sendMessage = shell::ControllerServices::instance().sendMessage)
        sendMessage(message);
}

void RummyGameController::track(const CommonLibrary::TrackingEvent& event) {
    shell::ControllerServices::instance().track(event);
}

void RummyGameController::announce(const std::string& text, int closeSeconds) {
    showTableAnnouncementView(text, closeSeconds);
}

void RummyGameController::removeAnnouncement() {
    removeTableAnnouncementView();
}

void RummyGameController::playSound(const std::string& clip) {
    if (shell::AudioPlayer* audio = shell::AudioPlayer::instance())
        audio->playSound(clip, 0);
}

void RummyGameController::stopLoopSound() {
    if (shell::AudioPlayer* audio = shell::AudioPlayer::instance())
        audio->stopSound(1);
}

void RummyGameController::after(double seconds, std::function<void()> work) {
    // The work dies with the table.
    engine::Ref<RummyGameController> self(this);
    // The delay is narrowed to float for the engine's timer. The work is moved into the callback,
    // which keeps whatever the work captured alive until the timer lets go of it.
    shell::GamePlayUtils::executeAfterTime(engine(), static_cast<float>(seconds),
                                           [self, work = std::move(work)] {
                                               if (self.get())
                                                   work();
                                           });
}

// True while the dispatcher is flushing out held messages. Without a base controller or a
// dispatcher the answer is false, so the hand then treats messages as live.
bool RummyGameController::isReplaying() const {
    const shell::BaseController* base = shell::BaseController::Instance();
    return base && base->dispatcher() && base->dispatcher()->isFlushingOutMessages();
}

void RummyGameController::openLobby(bool bootout) {
    shell::BaseController::SwitchScene(kLobbyScene, toLobbyData(bootout));
}

void RummyGameController::closeSocket() {
    GameParentController::closeSocket();
}

}  // namespace rummy
