#include "games/rummy/flow/RummyTable.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/AmountMath.h"
#include "games/rummy/RummyGameData.h"
#include "games/rummy/RummyGameUtils.h"
#include "games/rummy/messages/GroupCards.h"
#include "games/rummy/messages/RummyMessage/ChangeSeatBalance.h"
#include "games/rummy/messages/RummyMessage/DealInfo.h"
#include "games/rummy/messages/RummyMessage/Drop.h"
#include "games/rummy/messages/RummyMessage/GamePlayNotif.h"
#include "games/rummy/messages/RummyMessage/GameSetup.h"
#include "games/rummy/messages/RummyMessage/GameStatus.h"
#include "games/rummy/messages/RummyMessage/GameWinner.h"
#include "games/rummy/messages/RummyMessage/PickC.h"
#include "games/rummy/messages/RummyMessage/Picko.h"
#include "games/rummy/messages/RummyMessage/PingServer.h"
#include "games/rummy/messages/RummyMessage/PlayerSeq.h"
#include "games/rummy/messages/RummyMessage/PlayerState.h"
#include "games/rummy/messages/RummyMessage/PlayerStateDetails.h"
#include "games/rummy/messages/RummyMessage/ResetCards.h"
#include "games/rummy/messages/RummyMessage/ScoreWindow.h"
#include "games/rummy/messages/RummyMessage/StakeUpdate.h"
#include "games/rummy/messages/RummyMessage/TableInfo.h"
#include "games/rummy/messages/RummyMessage/TableSeats.h"
#include "games/rummy/messages/RummyMessage/TableState.h"
#include "games/rummy/messages/RummyMessage/TrnPlayerList.h"
#include "games/rummy/model/RummyStakeLadder.h"
#include "messages/common/CommonMessage/ABFeatures.h"
#include "messages/common/CommonMessage/AccountDetailResponse.h"
#include "messages/common/CommonMessage/XJMainLobbyResponse.h"
#include "shell/media/AudioPlayer.h"
#include "shell/state/GameData.h"
#include "shell/state/UserData.h"
#include "shell/util/ConversionUtility.h"
#include "shell/util/GamePlayConstants.h"
#include "shell/util/GamePlayUtils.h"
#include "shell/util/LocalStorageUtility.h"

namespace rummy {

namespace {
using Notif = RummyGameData::GamePlayNotifTypes;
using shell::LocalStorageUtility;
using Table = RummyGameData::RummyGameTableType;

shell::GameData& store() {
    return shell::GameData::instance();
}
RummyGameData& data() {
    return RummyGameData::Instance();
}
RummyGameUtils& utils() {
    return RummyGameUtils::Instance();
}

template <class T>
std::shared_ptr<T> stored() {
    return store().getSocketMessage<T>();
}

std::vector<std::string> texts(const std::optional<std::vector<std::optional<std::string>>>& list) {
    std::vector<std::string> out;
    if (list)
        for (const auto& s : *list)
            if (s)
                out.push_back(*s);
    return out;
}

std::size_t cardCount(const CardGroups& groups) {
    std::size_t n = 0;
    for (const auto& g : groups)
        n += g.size();
    return n;
}

constexpr const char* kPlayerTurnCount = "playerTurnCount";
constexpr const char* kWaiting = "Waiting for other players to join";
constexpr const char* kNextGame = "Next game starts shortly";
constexpr const char* kNextDeal = "Next deal starts shortly";
constexpr const char* kSwitchGameCount = "SwitchPopUpGameCount";

bool raiseRulesOn() {
    const auto ab = stored<CommonMessage::ABFeatures>();
    return ab && (ab->maxBetsEnabled || ab->autoRaiseEnabled);
}

RummyTable::Chair emptyChair(int32_t seatID) {
    RummyTable::Chair chair;
    chair.seatID = seatID;
    return chair;
}

bool switchGameEnabled() {
    const auto ab = stored<CommonMessage::ABFeatures>();
    return ab && ab->switchGameEnabled;
}
}  // namespace

RummyTable::RummyTable(RummyTableViews views, RummyTableServices& services)
    : views_(views), services_(services) {
    for (int chair = 0; chair < kChairs; ++chair)
        chairs_[chair].seatID = chair;
}

int64_t RummyTable::myID() {
    return shell::UserData::instance().playerID;
}

bool RummyTable::tournament() const {
    return RummyGameData::isDealsRummy() || RummyGameData::isKnockOutRummy();
}

std::optional<int> RummyTable::chairOfPlayer(int64_t playerID) const {
    if (playerID <= 0)
        return std::nullopt;
    for (int chair = 0; chair < kChairs; ++chair)
        if (chairs_[chair].playerID == playerID)
            return chair;
    return std::nullopt;
}

std::optional<int> RummyTable::chairOfSeat(int32_t seatID) const {
    for (int chair = 0; chair < kChairs; ++chair)
        if (chairs_[chair].seatID == seatID)
            return chair;
    return std::nullopt;
}

bool RummyTable::isMyTurn() const {
    return playingPlayer > 0 && playingPlayer == myID();
}

void RummyTable::trackTable(const std::string& name, const std::string& st2, const std::string& st3,
                            const std::string& value) {
    const auto& game = store();
    services_.track(
        {std::to_string(game.currTableID()) + "_" + std::to_string(game.gameId), st2, st3, name, value});
}

std::string RummyTable::waitingText(bool leadingBlank) const {
    std::string text = kWaiting;
    const auto info = stored<RummyMessage::TableInfo>();
    if (tournament() && info) {
        int taken = 0;
        if (const auto seats = stored<RummyMessage::TableSeats>(); seats && seats->seats)
            for (const auto& s : *seats->seats)
                taken += (s && s->state > 0) ? 1 : 0;
        text += std::string(leadingBlank ? " (" : "(") + std::to_string(taken) + "/" +
                std::to_string(info->maxPlayer) + ")";
    }
    return text;
}

// ---------------------------------------------------------------- set-up and seating

void RummyTable::onTableInfo(const RummyMessage::TableInfo& tableInfo) {
    store().setSocketMessage(tableInfo);
    int32_t variant = tableInfo.tableType;
    switch (tableInfo.tableType) {
        case 1:
            variant = static_cast<int32_t>(Table::LOW_STAKES_TABLE);
            break;
        case 2:
            variant = static_cast<int32_t>(Table::EXTREME_STAKES_TABLE);
            break;
        case 4:
            variant = static_cast<int32_t>(Table::DEALS_RUMMY);
            break;
        case 5:
            variant = static_cast<int32_t>(Table::KNOCK_OUT_RUMMY);
            break;
        default:
            break;
    }
    LocalStorageUtility::storeLocally("tableType", variant);
    views_.buttons.updateDropButtonStates(tableInfo.dropDisabled);
    views_.buttons.setDropDisabled(tableInfo.dropDisabled);
    views_.stakes.setActive(RummyGameData::isBetsRummy());
    hasObjective = !RummyGameData::isBetsRummy() && !RummyGameData::isDealsRummy();
    views_.extras.showObjective(hasObjective);
}

void RummyTable::onTableSeats(RummyMessage::TableSeats tableSeats, bool rotateSeats) {
    if (!tableSeats.seats)
        return;
    if (rotateSeats) {
        std::array<int32_t, kChairs> ids{};
        for (int chair = 0; chair < kChairs; ++chair)
            ids[chair] = chairs_[chair].seatID;
        RummyGameUtils::rotateTableSeats(*tableSeats.seats, ids, myID());
        // Chairs keep their players only when they keep their seats.
        std::array<Chair, kChairs> turned{};
        for (int chair = 0; chair < kChairs; ++chair) {
            const auto from = chairOfSeat(ids[chair]);
            turned[chair] = from ? chairs_[*from] : Chair{};
            turned[chair].seatID = ids[chair];
        }
        chairs_ = turned;
    }
    store().setSocketMessage(tableSeats);
    const bool recon = tableSeats.recon;
    int taken = 0;
    for (const auto& seat : *tableSeats.seats) {
        if (!seat)
            continue;
        taken += seat->state > 0 ? 1 : 0;
        const auto chair = chairOfSeat(seat->id);
        if (!chair)
            continue;  // a sixth seat is not drawn: a rummy table has five chairs
        Chair& c = chairs_[*chair];
        if (c.playerID == 0 && seat->state > 0 && seat->player && seat->player->userID > 0) {
            c.playerID = seat->player->userID;
            c.name = seat->player->loginID.value_or("");
            c.balance = seat->seatPlayerBalance;
            views_.seats.setPlayer(*chair, *seat->player, seat->seatPlayerBalance, !recon);
            if (!recon && isMe(c.playerID))
                services_.playSound(shell::AudioPlayer::PLAYER_SIT);
        } else if (c.playerID != 0 && seat->state == 0) {
            c = emptyChair(c.seatID);
            const int left = *chair;
            views_.extras.moveLeaverChips(left, [this, left] {
                // The chair stays drawn while its chips fly; a player seated meanwhile keeps it.
                if (chairs_[left].playerID == 0)
                    views_.seats.clearPlayer(left, true);
            });
        }
    }
    if (const auto state = stored<RummyMessage::TableState>();
        state && state->tableState == static_cast<int32_t>(RummyGameData::TableStatusValues::REGISTERING))
        services_.announce(waitingText(true), RummyTableServices::kUntilRemoved);
}

void RummyTable::onPlayerSeq(RummyMessage::PlayerSeq sequence) {
    const auto seats = stored<RummyMessage::TableSeats>();
    if (!sequence.playerIdList || !seats || !seats->seats) {
        store().setSocketMessage(sequence);
        return;  // an order of play before any seats is ignored
    }
    auto& ids = *sequence.playerIdList;
    const auto seatOf = [&](int64_t id) -> std::optional<int32_t> {
        for (const auto& s : *seats->seats)
            if (id > 0 && s && s->player && s->player->userID == id)
                return s->id;
        return std::nullopt;
    };
    if (std::find(ids.begin(), ids.end(), myID()) != ids.end())
        services_.removeAnnouncement();
    std::erase_if(ids, [&](int64_t id) { return !seatOf(id); });
    store().setSocketMessage(sequence);
    if (ids.empty())
        return;

    views_.seats.setRole(0, RummySeatsView::Role::Observer);
    chairs_[0].playing = false;
    for (int64_t id : ids) {
        if (isMe(id)) {
            views_.seats.setRole(0, RummySeatsView::Role::Playing);
            chairs_[0].playing = true;
            services_.setChatEnabled(true);
            break;
        }
        if (RummyGameData::isKnockOutRummy()) {
            views_.seats.setRole(0, RummySeatsView::Role::KnockedOut);
            services_.setChatEnabled(false);
            services_.removeAnnouncement();
        }
    }
    const int startPos = chairOfPlayer(ids.front()).value_or(0);

    // Chairs in sequence order, then the seats nobody plays in, then turned to the player.
    std::array<int32_t, kChairs> order{};
    std::vector<int32_t> given;
    const std::size_t n = std::min<std::size_t>(ids.size(), kChairs);
    for (std::size_t i = 0; i < n; ++i)
        given.push_back(*seatOf(ids[i]));
    const int32_t firstSeat = given.front();
    for (std::size_t i = 0; i < n; ++i)
        order[i] = given[i];
    std::size_t next = n;
    for (int32_t seatID = 0; seatID < kChairs && next < kChairs; ++seatID)
        if (std::find(given.begin(), given.end(), seatID) == given.end())
            order[next++] = seatID;
    RummyGameUtils::rotateTableSeats(*seats->seats, order, myID());
    for (int chair = 0; chair < kChairs; ++chair)
        chairs_[chair].seatID = order[chair];

    if (animateShuffle && !services_.isReplaying()) {
        const int endPos = chairOfSeat(firstSeat).value_or(0);
        views_.seats.shuffle(startPos, endPos, [this] { setPlayerAfterShuffle(); });
    } else {
        setPlayerAfterShuffle();
    }
    animateShuffle = false;
    services_.setChatEnabled(false);
}

void RummyTable::setPlayerAfterShuffle() {
    for (int chair = 0; chair < kChairs; ++chair) {
        if (chairs_[chair].playerID != 0)
            views_.seats.clearPlayer(chair, false);
        const bool playing = chairs_[chair].playing;
        chairs_[chair] = emptyChair(chairs_[chair].seatID);
        chairs_[chair].playing = chair == 0 && playing;
    }
    auto seats = stored<RummyMessage::TableSeats>();
    if (!seats)
        return;
    seats->recon = true;
    onTableSeats(*seats, false);
}

void RummyTable::setupGame(const RummyMessage::GameSetup& gameSetup) {
    jokerOneTimeFlag = true;
    gameComplete();
    services_.removeAnnouncement();
    store().setSocketMessage(gameSetup);
    const CardGroups cards =
        utils().getLatestCardsList(GroupCards::fromWire(gameSetup.playerHandCard), gameSetup.receiverID);
    const bool animate = !gameSetup.recon && !services_.isReplaying();
    views_.deck.setupDeck(gameSetup.jokerCard.value_or(""), texts(gameSetup.openDeck),
                          gameSetup.closedDeckSize);
    dealCards(cards, animate, gameSetup.closedDeckSize, gameSetup.receiverID);
    showDealerIcon(animate);
    initiatePlayerStake();
    if (!cards.empty() && !cards.front().empty() && chairs_[0].playerID == myID()) {
        chairs_[0].playing = true;
        views_.seats.setRole(0, RummySeatsView::Role::Playing);
    }
    if (!animate && cardCount(cards) > 13) {
        // Rejoined during the own turn after a pick.
        data().cardPicked = true;
        views_.buttons.hideDropButton();
    }
    const auto seq = stored<RummyMessage::PlayerSeq>();
    if (seq && isStatusInProgress && seq->playerIdList &&
        std::find(seq->playerIdList->begin(), seq->playerIdList->end(), myID()) == seq->playerIdList->end())
        services_.announce("Please wait for the next game", RummyTableServices::kStays);
}

void RummyTable::dealCards(const CardGroups& cards, bool animate, float closedDeckSize, int64_t tableID) {
    views_.hand.setHandCards(cards, tableID);
    views_.seats.clearPickedCard();
    views_.deck.displayCenterClosedDeck(animate, [this, cards, animate, closedDeckSize] {
        dealCardsRelated(cards, animate, closedDeckSize);
        views_.deck.setClosedDeckSize(closedDeckSize, true);
    });
    services_.setChatEnabled(true);
}

void RummyTable::dealCardsRelated(const CardGroups& cards, bool animate, float closedDeckSize) {
    views_.hand.dealCards(cards, animate, [this, animate, closedDeckSize] {
        views_.deck.createOpenCardAndJoker(animate, closedDeckSize, [this] {
            views_.deck.showJokerSymbol();
            views_.hand.showJokerSymbol();
            if (data().cardPicked) {
                views_.buttons.hideDropButton();
                hideHSNextButton();
            }
        });
    });
}

void RummyTable::showDealerIcon(bool animate) {
    const auto setup = stored<RummyMessage::GameSetup>();
    if (!setup)
        return;
    if (const auto chair = chairOfPlayer(setup->dealer))
        views_.seats.showDealer(*chair, animate);
}

void RummyTable::onResetCards(const RummyMessage::ResetCards& resetCards) {
    const CardGroups cards =
        utils().getLatestCardsList(GroupCards::fromWire(resetCards.cards), resetCards.receiverID);
    dealCards(cards, false, views_.deck.closedDeckPercent(), resetCards.receiverID);
}

void RummyTable::checkIsValidJoker() {
    const auto setup = stored<RummyMessage::GameSetup>();
    if (!setup)
        return;
    const std::string joker = setup->jokerCard.value_or("");
    const std::string expected = RummyGameData::jokerNumberOf(joker);
    if (data().jokerCardValue == expected)
        return;
    const CardGroups cards =
        utils().getLatestCardsList(GroupCards::fromWire(setup->playerHandCard), setup->receiverID);
    views_.deck.setupDeck(joker, texts(setup->openDeck), setup->closedDeckSize);
    dealCards(cards, false, setup->closedDeckSize, setup->receiverID);
    trackTable("jokerissue", expected, shell::GamePlayUtils::instance().getTrackGameID());
}

void RummyTable::changeSeatBalanceHandler(const RummyMessage::ChangeSeatBalance& seatBalance) {
    if (const auto chair = chairOfPlayer(seatBalance.gplayerID)) {
        chairs_[*chair].balance = seatBalance.updateBal;
        views_.seats.updateBalance(*chair, seatBalance.updateBal);
    }
    if (isMe(seatBalance.gplayerID) && !tournament())
        if (auto account = stored<CommonMessage::AccountDetailResponse>())
            account->chipsStck = seatBalance.updateBal;
    if (auto seats = stored<RummyMessage::TableSeats>(); seats && seats->seats)
        for (auto& s : *seats->seats)
            if (s && s->player && seatBalance.gplayerID > 0 && s->player->userID == seatBalance.gplayerID)
                s->seatPlayerBalance = seatBalance.updateBal;
}

void RummyTable::gameComplete() {
    utils().roundCount = 0;
    views_.hand.clearCards();
    views_.extras.clearTableChips();
    views_.seats.resetAll();
    views_.deck.hideDiscardedCardsPopup();
    data().everyOneDeclaring = false;
    data().AnyOneDeclaring = false;
    utils().clearPlayerTurnTimer();
    utils().clearPlayerStates();
    views_.seats.setMyScore(0);
    store().removeSocketMessage<RummyMessage::GameSetup>();
    store().removeSocketMessage<RummyMessage::PlayerState>();
    views_.seats.clearPickedCard();
    views_.deck.clearDeck();
    views_.buttons.hideEverything();
    views_.buttons.unCheckCheckBox();
    hideHSNextButton();
    clearDeclareTimer(true);
    views_.seats.showHintBubble(false);
    utils().iAmFirstDeclarer = true;
    LocalStorageUtility::storeLocally("hasPlayedMyTurn", false);
}

void RummyTable::initValues() {
    playingPlayer = 0;
    data().cardPicked = false;
    gameComplete();
    views_.stakes.showStakeView(false);
}

// ---------------------------------------------------------------- turns

void RummyTable::onGamePlayNotif(const RummyMessage::GamePlayNotif& notif) {
    const int64_t player = notif.playingUser;
    const bool me = isMe(player);
    const auto type = static_cast<Notif>(notif.notifType);
    if (player > 0 && !chairOfPlayer(player) && type != Notif::PLAYER_LEFT)
        return;
    if (services_.isReplaying())
        views_.deck.setOpenCardsList(texts(notif.openDeck), true);
    if (type != Notif::PICK_O && type != Notif::PICK_C)
        services_.stopLoopSound();
    const int64_t left = static_cast<int32_t>(notif.timeLeft - notif.receivedTimeDiff);
    const std::string card = notif.cardId.value_or("");
    const std::string name = notif.playerName.value_or("");
    switch (type) {
        case Notif::PLAYER_TURN:
            turn(notif, player, me);
            if (std::exchange(jokerOneTimeFlag, false))
                checkIsValidJoker();
            break;
        case Notif::DROP:
        case Notif::BOOT_OUT:
            playerDrop(player, notif.playerScore, notif.chipValue, !notif.recon, me);
            if (notif.recon)
                views_.extras.showLeaverChips(name, notif.playerScore, notif.chipValue);
            break;
        case Notif::PICK_O:
        case Notif::PICK_C:
            playerPickedACard(player, me, card, type == Notif::PICK_O, notif.closedDeckSize,
                              notif.currentStake);
            break;
        case Notif::DISCARD:
            playerDiscardedACard(player, me, card, notif.currentStake, true);
            break;
        case Notif::GAME_WINNER:
            playerDeclared(player, notif.recon, me, false);
            break;
        case Notif::FINISH:
            playerFinished(player, notif, me);
            // The player's own finish has discarded inside the declaring step already; a
            // second pass would put the card on the pile twice.
            if (!me)
                playerDiscardedACard(player, me, card, notif.currentStake, false);
            break;
        case Notif::PLAY_TIMEOUT:
            if (me) {
                playingPlayer = 0;
                views_.hand.takeOffPickedCard(true);
            }
            break;
        case Notif::PLAYER_LEFT:
            if (notif.recon)
                views_.extras.showLeaverChips(name, notif.playerScore, notif.chipValue);
            break;
        case Notif::WRONG_FINISH:
            wrongShow(me);
            if (me) {
                services_.announce("Your declaration is invalid\nand has been eliminated from this round",
                                   RummyTableServices::kNotice);
            } else {
                const auto chair = chairOfPlayer(player);
                services_.announce(
                    (chair ? chairs_[*chair].name : name) +
                        " has made invalid declaration\nand has been eliminated from this round",
                    RummyTableServices::kNotice);
                if (betRummyActive())
                    views_.stakes.showStakeView(true);
            }
            break;
        case Notif::DECLARE:
            startDeclaring(player, notif.playTimeout, left, card, notif.currentStake, me);
            updateWithStakesMessage(false);
            break;
        case Notif::RESHUFFLE:
            views_.deck.onReshuffle(notif.closedDeckSize, texts(notif.openDeck));
            services_.announce("Reshuffling cards", RummyTableServices::kNotice);
            break;
        case Notif::FINISH_DECLARE_TIMEOUT:
            wrongShow(me);
            services_.announce(
                me ? std::string("You have failed to declare\nand has been eliminated from this round")
                   : name + " has failed to declare\nand has been eliminated from this round",
                RummyTableServices::kNotice);
            trackTable("BtnDeclareTimeOut");
            break;
        case Notif::JOKER_PICK:
            services_.announce("You can't pick a Joker Card", RummyTableServices::kNotice);
            data().cardPicked = false;
            break;
        case Notif::DECLARE_TIMEOUT:
            showDeclareTime(left, notif.playTimeout, notif.recon);
            trackTable("BtnDeclareTimeOut");
            break;
        case Notif::NO_SHOW_WINNER:
            playerDeclared(player, notif.recon, me, true);
            break;
        case Notif::CURRENT_STAKE:
            if (const auto chair = chairOfPlayer(player))
                views_.seats.showStake(*chair, notif.currentStake, false);
            views_.buttons.updateDropButtonStates(false);
            break;
        default:
            break;
    }
}

void RummyTable::turn(const RummyMessage::GamePlayNotif& notif, int64_t player, bool me) {
    utils().roundCount = notif.roundCount;
    views_.seats.stopAllTurnRings();
    const auto chair = chairOfPlayer(player);
    if (chair)
        chairs_[*chair].stake = notif.currentStake;
    if (me) {
        services_.playSound(shell::AudioPlayer::PLAYER_TURN);
        services_.vibrate();
        data().myCurrentStake = notif.currentStake;
        if (betRummyActive())
            views_.stakes.showHint(1, true);
        if (!LocalStorageUtility::hasEntry(kPlayerTurnCount)) {
            LocalStorageUtility::storeLocally(kPlayerTurnCount, int32_t{1});
            views_.extras.showDealerMessage(1, "It's your turn, pick a card");
        }
    } else {
        removeTurnNuj();
    }
    views_.buttons.updateDropButtonStates(true);
    data().AnyOneDeclaring = data().everyOneDeclaring = data().isDeclaring = false;
    services_.setChatEnabled(true);
    clearDeclareTimer(true);
    // Whose turn it is is known before the drop panel is recomputed for it, and before a deal
    // that waited for the player's own turn to pass is shown on another player's.
    playingPlayer = player;
    if (!me && LocalStorageUtility::getBooleanValue("contextDealWaitingToShow"))
        services_.checkContextualDealList();
    startPlayerTurn(player, static_cast<int32_t>(notif.timeLeft - notif.receivedTimeDiff), notif.playTimeout);
    views_.buttons.updateDropButtonStates(false);
    updateWithStakesMessage(false);
    if (betRummyActive())
        views_.stakes.glowUpArrow();
    showObjectiveWindow();
}

void RummyTable::showObjectiveWindow() {
    constexpr const char* kShown = "Rummy_Objective_shown";
    constexpr const char* kCount = "Rummy_Objective_shown_Count";
    if (!hasObjective || LocalStorageUtility::getBooleanValue(kShown) ||
        LocalStorageUtility::getIntValue(kCount) > 2)
        return;
    views_.extras.expandObjective();
    LocalStorageUtility::storeLocally(kCount, LocalStorageUtility::getIntValue(kCount) + 1);
    LocalStorageUtility::storeLocally(kShown, true);
}

void RummyTable::startPlayerTurn(int64_t player, int64_t timeLeft, int64_t totalTime) {
    if (isMe(player) && views_.buttons.isCheckBoxSelected()) {
        sendDropRequest();
        return;
    }
    // The snapshot the finish hint and the elapsed times of the tracking events read; in whole
    // seconds, as the ring shows it.
    utils().savePlayerTurnTimer(totalTime / 1000 * 1000, timeLeft / 1000 * 1000);
    if (const auto chair = chairOfPlayer(player))
        views_.seats.startTurnRing(*chair, timeLeft / 1000, totalTime / 1000);
}

void RummyTable::pickCardRequest(bool isOpenCard) {
    removeTurnNuj();
    if (data().isDeclaring || data().everyOneDeclaring || !isMyTurn())
        return;
    if (data().cardPicked) {
        views_.extras.showDealerMessage(2, "Please discard an unwanted card to finish your move");
        return;
    }
    views_.deck.addPickLoader(isOpenCard);
    if (LocalStorageUtility::getIntValue(kPlayerTurnCount) == 1) {
        views_.extras.showDealerMessage(2, "Discard an unwanted card to complete your move");
        LocalStorageUtility::storeLocally(kPlayerTurnCount, int32_t{2});
    }
    const std::string elapsed = std::to_string(utils().getElapsedTurnTime());
    if (isOpenCard) {
        RummyMessage::Picko pick;
        pick.groupCards = GroupCards::toWire(views_.hand.handCardsData());
        services_.send(pick);
    } else {
        RummyMessage::PickC pick;
        pick.groupCards = GroupCards::toWire(views_.hand.handCardsData());
        services_.send(pick);
    }
    // The score label's text; nothing rather than an object's description.
    trackTable(isOpenCard ? "ClickOpenDeck" : "ClickClosedDeck", "Click", "", elapsed);
}

void RummyTable::showPickCardFirst() {
    views_.extras.showDealerMessage(1, "Pick a Card first");
}

void RummyTable::playerPickedACard(int64_t player, bool me, const std::string& card, bool isOpen,
                                   float closedDeckSize, int64_t currentStake) {
    data().cardPicked = me;
    const auto chair = chairOfPlayer(player);
    if (chair)
        chairs_[*chair].stake = currentStake;
    if (me) {
        views_.hand.pickACard(card, isOpen);
        views_.buttons.hideDropButton();
    } else if (chair) {
        views_.seats.pickACard(*chair, card, isOpen);
    }
    if (isOpen)
        views_.deck.removeCardFromOpenCard(card);
    views_.deck.setClosedDeckSize(closedDeckSize, true);
    services_.playSound(shell::AudioPlayer::CARD_PICK);
}

void RummyTable::playerDiscardedACard(int64_t player, bool me, const std::string& card, int64_t currentStake,
                                      bool isNotOnFinish) {
    if (me && RummyGameData::isBetsRummy())
        services_.track(
            {"BetRummy", "Click", "hand_discard", "BubbleStakeTaps", std::to_string(data().myCurrentStake)});
    if (isNotOnFinish)
        playingPlayer = 0;
    data().cardPicked = false;
    if (betRummyActive())
        views_.stakes.enableDownArrow(false);
    views_.deck.addOpenCard(card, false);
    const Done landed = [this] {
        if (!data().cardPicked)
            views_.deck.refreshOpenCardView();
        views_.hand.setTouchEnabled(true);
    };
    const auto chair = chairOfPlayer(player);
    if (me) {
        if (betRummyActive()) {
            views_.stakes.enableUpArrow(false);
            views_.stakes.slideOutNextInfo();
        }
        views_.hand.discardACard(card, landed);
        views_.buttons.updateDropButtonStates(false);
    } else if (chair) {
        views_.seats.discardACard(*chair, card, landed);
    }
    if (chair)
        views_.seats.showStake(*chair, currentStake, false);
    services_.playSound(shell::AudioPlayer::CARD_PICK_FOR_ARRANGEMENT);
    views_.buttons.removeFinishPopup();
}

void RummyTable::playerFinished(int64_t player, const RummyMessage::GamePlayNotif& notif, bool me) {
    views_.buttons.hideDropButton();
    const int64_t left = static_cast<int32_t>(notif.timeLeft - notif.receivedTimeDiff);
    if (me) {
        startDeclaring(player, notif.playTimeout, left, notif.cardId.value_or(""), notif.currentStake, true);
        services_.announce("Please arrange your cards in\nsets/sequences and declare",
                           RummyTableServices::kStays);
    } else {
        startPlayerTurn(player, left, notif.playTimeout);
        services_.playSound("OTHER_PLAYER_DECLARING");
        const auto chair = chairOfPlayer(player);
        services_.announce(
            (chair ? chairs_[*chair].name : notif.playerName.value_or("")) + " is declaring...",
            RummyTableServices::kStays);
        data().AnyOneDeclaring = true;
    }
    if (betRummyActive()) {
        views_.stakes.showStakeView(false);
        views_.stakes.showHint(0, false);
    }
}

void RummyTable::startDeclaring(int64_t player, int64_t totalTime, int64_t timeLeft,
                                const std::string& discardCard, int64_t currentStake, bool me) {
    views_.seats.stopAllTurnRings();
    if (!discardCard.empty())
        playerDiscardedACard(player, me, discardCard, currentStake, true);
    views_.buttons.hideDropButton();
    hideHSNextButton();
    if (me) {
        data().isDeclaring = true;
        startPlayerTurn(player, timeLeft, totalTime);
        views_.buttons.showDeclareButton(true);
    }
}

void RummyTable::playerDeclared(int64_t player, bool isRecon, bool me, bool noShowWinner) {
    const auto chair = chairOfPlayer(player);
    winPlayerStake = chair ? chairs_[*chair].stake : 0;
    utils().clearPlayerTurnTimer();
    if (RummyGameData::isDealsRummy())
        views_.extras.showResultWindowButton(false);
    views_.seats.stopAllTurnRings();
    if (amPlaying())
        services_.removeAnnouncement();
    views_.buttons.showDeclareButton(false);
    views_.buttons.hideDropButton();
    if (betRummyActive()) {
        views_.stakes.showHint(0, false);
        views_.stakes.showStakeView(false);
        hideHSNextButton();
        views_.stakes.enableUpArrow(false);
        views_.stakes.hideRaiseAnnouncement();
    }
    views_.seats.clearDealer();
    removeTurnNuj();
    if (chair)
        views_.seats.showWinner(*chair, isRecon);
    if (noShowWinner)
        return;
    if (me) {
        views_.hand.setTouchEnabled(false);
    } else {
        data().everyOneDeclaring = true;
        views_.deck.createOpenCardAndJoker(true, 0, nullptr);
    }
    playingPlayer = -1;
    if (!me && amPlaying())
        services_.announce((chair ? chairs_[*chair].name : std::string()) +
                               " declared.\nGroup your cards in sets/sequences and declare.",
                           RummyTableServices::kStays);
    updateWithStakesMessage(false);
}

void RummyTable::playerDrop(int64_t player, int32_t points, int64_t chips, bool createChips, bool me) {
    if (const auto chair = chairOfPlayer(player))
        views_.seats.showDropped(*chair, points, chips, createChips);
    if (!me)
        return;
    clearPlayerItems(false, true);
    hideHSNextButton();
    if (betRummyActive())
        views_.stakes.showHint(0, false);
    if (const auto ab = stored<CommonMessage::ABFeatures>(); ab && ab->switchGameEnabled)
        services_.tryOtherGamesAfterDrop(LocalStorageUtility::getIntValue(kSwitchGameCount) >=
                                         ab->endGameCount);
}

void RummyTable::wrongShow(bool me) {
    if (!me)
        return;
    views_.seats.stopAllTurnRings();
    clearPlayerItems(false, true);
    views_.buttons.showDeclareButton(false);
    views_.seats.showHintBubble(true);
}

void RummyTable::clearPlayerItems(bool clearHandCards, bool showDropState) {
    views_.buttons.hideDropButton();
    views_.buttons.hideAllButtons();
    views_.buttons.showDeclareButton(false);
    views_.hand.setTouchEnabled(false);
    if (showDropState)
        views_.hand.playerDropped();
    if (clearHandCards) {
        views_.deck.clearDeck();
        views_.hand.clearCards();
    }
}

void RummyTable::sendDropRequest() {
    RummyMessage::Drop drop;
    services_.send(drop);
}

void RummyTable::showDeclareTime(int64_t timeLeft, int64_t totalTime, bool isRecon) {
    views_.seats.stopAllTurnRings();
    clearDeclareTimer(false);
    data().everyOneDeclaring = true;
    if (isRecon)
        views_.buttons.hideDropButton();
    utils().saveDeclareTimer(totalTime, timeLeft);
    views_.deck.clearDeck();
    views_.extras.showDeclareTimer(totalTime / 1000, timeLeft / 1000, [this] { clearDeclareTimer(true); });
    services_.announce("Waiting for other players to declare", RummyTableServices::kStays);
}

void RummyTable::clearDeclareTimer(bool clearStoredValue) {
    data().everyOneDeclaring = false;
    data().AnyOneDeclaring = false;
    if (views_.extras.isDeclareTimerShowing())
        services_.removeAnnouncement();
    views_.extras.stopDeclareTimer();
    if (clearStoredValue)
        utils().clearDeclareTimer();
}

void RummyTable::setMyHandScore(int32_t handScore, bool isFirstSeq, bool isSecondSeq) {
    views_.seats.setMyScore(handScore);
    if (!betRummyActive())
        views_.extras.setObjective(handScore, isFirstSeq, isSecondSeq);
    else
        views_.stakes.updateNewScore(handScore);
}

void RummyTable::removeTurnNuj() {
    views_.extras.removeDealerMessage();
    views_.deck.removePickCardGlow();
}

// ---------------------------------------------------------------- end of a game

void RummyTable::onTableState(const RummyMessage::TableState& state) {
    using S = RummyGameData::TableStatusValues;
    if (state.tableState < 4 || state.tableState == 10)
        gameComplete();
    switch (static_cast<S>(state.tableState)) {
        case S::TABLE_OPEN:
            if (amPlaying())
                services_.removeAnnouncement();
            break;
        case S::REGISTERING:
            services_.announce(waitingText(true), RummyTableServices::kUntilRemoved);
            if (tournament())
                views_.extras.hideResult();
            break;
        case S::STARTING: {
            views_.stakes.showStakeView(false);
            const auto deal = stored<RummyMessage::DealInfo>();
            const bool nextDeal = (deal && deal->currentDeal > 0 && RummyGameData::isDealsRummy()) ||
                                  RummyGameData::isKnockOutRummy();
            services_.announce(nextDeal ? kNextDeal : kNextGame, RummyTableServices::kUntilRemoved);
            data().myCurrentStake = 0;
            views_.extras.hideResult();
            if (switchGameEnabled()) {
                LocalStorageUtility::storeLocally(kSwitchGameCount,
                                                  LocalStorageUtility::getIntValue(kSwitchGameCount) + 1);
                services_.hideTryOtherBtn();
            }
            isHideTryOtherGames = false;
            break;
        }
        case S::IN_PROGRESS:
            if (amPlaying() && !data().isDeclaring && !data().everyOneDeclaring)
                services_.removeAnnouncement();
            if (std::exchange(isHideTryOtherGames, false))
                services_.hideTryOtherBtn();
            break;
        case S::IN_BETWEEN_MATCHES:
            views_.stakes.showStakeView(false);
            services_.announce(stored<RummyMessage::DealInfo>() && tournament() ? kNextDeal : kNextGame,
                               RummyTableServices::kUntilRemoved);
            break;
        case S::COMPLETED:
            services_.switchGameTable();
            break;
        case S::TOURNEY_END: {
            RummyMessage::PingServer ping;
            if (const auto info = stored<RummyMessage::TableInfo>())
                ping.receiverID = info->tableID;
            ping.playerID = myID();
            services_.send(ping);
            store().removeSocketMessage<RummyMessage::TrnPlayerList>();
            break;
        }
        default:
            break;
    }
}

void RummyTable::onGameStatus(const RummyMessage::GameStatus& status) {
    using S = RummyGameData::GameStatusValues;
    store().setSocketMessage(status);
    if (status.status != static_cast<int32_t>(S::IN_PROGRESS))
        gameComplete();
    isStatusInProgress = false;
    switch (static_cast<S>(status.status)) {
        case S::TOSS:
            animateShuffle = true;
            store().removeSocketMessage<RummyMessage::GameSetup>();
            store().removeSocketMessage<RummyMessage::StakeUpdate>();
            if (tournament())
                data().isTournamentStarted = true;
            break;
        case S::SEAT_SHUFFLE:
            store().removeSocketMessage<RummyMessage::GameSetup>();
            store().removeSocketMessage<RummyMessage::StakeUpdate>();
            break;
        case S::DEALING:
            if (amPlaying())
                services_.removeAnnouncement();
            if (tournament()) {
                showDealsRummyBottomBar(false, 0);
                data().isTournamentStarted = true;
                store().removeSocketMessage<RummyMessage::TrnPlayerList>();
            }
            break;
        case S::IN_PROGRESS:
            isStatusInProgress = true;
            break;
        case S::COMPLETED:
            if (tournament())
                views_.extras.showResultWindowButton(true);
            store().removeSocketMessage<RummyMessage::GameSetup>();
            store().removeSocketMessage<RummyMessage::StakeUpdate>();
            views_.stakes.showStakeView(false);
            views_.extras.removeDealerMessage();
            break;
        default:
            break;
    }
}

void RummyTable::onPlayerStateDetails(const RummyMessage::PlayerStateDetails& details) {
    if (details.winnerId > 0)
        setWinnerState(details.winnerId);
    if (!details.playerDetails)
        return;
    for (const auto& record : *details.playerDetails) {
        if (!record)
            continue;
        setPlayerState(*record, true, true, true);
        if (isMe(record->gPlayerId))
            clearPlayerItems(false, false);
    }
}

void RummyTable::setWinnerState(int64_t winnerID) {
    views_.buttons.hideAllButtons();
    if (const auto chair = chairOfPlayer(winnerID)) {
        views_.seats.showState(*chair, 0, 0, static_cast<int32_t>(RummyGameData::GameResultTypes::WON), true,
                               false);
        if (isMe(winnerID))
            clearPlayerItems(false, false);
    }
}

void RummyTable::setPlayerState(const RummyMessage::PlayerState& record, bool animate, bool createChips,
                                bool saveData) {
    const auto chair = chairOfPlayer(record.gPlayerId);
    if (!chair)
        return;
    views_.seats.showState(*chair, record.points, record.chipValue, record.status, animate, createChips);
    if (saveData)
        utils().savePlayerState(record.gPlayerId, record.points, record.chipValue, record.status);
    if (isMe(record.gPlayerId)) {
        if (record.status != static_cast<int32_t>(RummyGameData::GameResultTypes::PLAYER_DROP))
            utils().clearPlayerTurnTimer();
        if (data().everyOneDeclaring)
            views_.deck.clearDeck();
    }
}

void RummyTable::onGameWinner(const RummyMessage::GameWinner& winner) {
    removeTurnNuj();
    views_.extras.removeDealerMessage();
    views_.deck.clearDeck();
    playingPlayer = 0;
    if (RummyGameData::isDealsRummy())
        views_.extras.hideDealsView();
    const int64_t id = winner.gplayerID;
    const int64_t chips = winner.chipsWon;
    services_.after(0.5, [this, id, chips] {
        if (const auto chair = chairOfPlayer(id)) {
            views_.extras.collectAllChips(*chair, chips);
            views_.stakes.showStakeView(false);
        }
    });
    clearPlayerItems(true, false);
    clearDeclareTimer(true);
    services_.removeAnnouncement();
}

void RummyTable::onScoreWindow(const RummyMessage::ScoreWindow& scoreWindow) {
    views_.extras.hideResult();
    views_.extras.showResult(scoreWindow);
    views_.extras.clearObjective();
    if (const auto list = stored<RummyMessage::TrnPlayerList>())
        showDealsRummyBottomBar(true, list->trnStartTime);
    if (RummyGameData::isDealsRummy())
        views_.seats.stopDealsWinAnim();
}

bool RummyTable::inPlayOrder(int64_t playerID) const {
    const auto sequence = stored<RummyMessage::PlayerSeq>();
    if (playerID == 0 || !sequence || !sequence->playerIdList)
        return false;
    const std::vector<int64_t>& ids = *sequence->playerIdList;
    return std::find(ids.begin(), ids.end(), playerID) != ids.end();
}

void RummyTable::afterResultWindow() {
    const auto status = stored<RummyMessage::GameStatus>();
    if (!status || status->status <= 4)
        return;
    views_.extras.clearTableChips();
    views_.seats.resetAll();
    int playing = 0;
    for (const Chair& c : chairs_)
        playing += inPlayOrder(c.playerID) ? 1 : 0;
    if (playing > 1) {
        if (tournament() && stored<RummyMessage::DealInfo>())
            return;
        services_.announce(kNextGame, RummyTableServices::kUntilRemoved);
    } else {
        services_.announce(waitingText(false), RummyTableServices::kUntilRemoved);
    }
}

void RummyTable::onScoreWindowClosed() {
    if (!RummyGameData::isDealsRummy())
        return;
    const auto list = stored<RummyMessage::TrnPlayerList>();
    if (!list)
        return;
    if (list->playerList)
        for (const auto& record : *list->playerList)
            if (record && isMe(record->trnPlayer)) {
                views_.extras.showTournamentResult(*record, record->status == 1);
                break;
            }
    store().removeSocketMessage<RummyMessage::TrnPlayerList>();
}

void RummyTable::onDealInfo(const RummyMessage::DealInfo& dealInfo) {
    if (!RummyGameData::isDealsRummy())
        return;
    if (dealInfo.currentDeal > 1)
        views_.extras.showResultWindowButton(true);
    views_.extras.showDealInfo(dealInfo, !dealInfo.recon);
}

void RummyTable::onTrnPlayerDetails(const RummyMessage::TrnPlayerList& list) {
    views_.extras.hideResult();
    data().isTournamentStarted = false;
    store().removeSocketMessage<RummyMessage::DealInfo>();
    views_.extras.hideDealsStakeView();
    if (!list.playerList)
        return;
    for (const auto& record : *list.playerList) {
        if (!record)
            continue;
        const auto chair = chairOfPlayer(record->trnPlayer);
        if (chair && record->status == 1)
            views_.seats.showTournamentWinner(*chair, record->rank == 1);
    }
}

void RummyTable::showDealsRummyBottomBar(bool isVisible, int64_t time) {
    if (!RummyGameData::isDealsRummy())
        return;
    const auto info = stored<RummyMessage::TableInfo>();
    views_.extras.showDealsBottomBar(isVisible, info ? info->minBuyin : 0, time);
}

// ---------------------------------------------------------------- bet-rummy stakes

void RummyTable::onStakeUpdate(RummyMessage::StakeUpdate update) {
    RummyStakeLadder::Update u{
        update.currentStake, update.maxStake, update.incrementVal, update.maxRaiseCnt, {}};
    if (update.stakeList)
        u.stakeList = *update.stakeList;
    std::optional<int64_t> chips;
    if (const auto account = stored<CommonMessage::AccountDetailResponse>())
        chips = account->chipsStck;
    const std::vector<int64_t> ladder = RummyStakeLadder::build(u, raiseRulesOn(), chips);
    update.stakeList = ladder;
    update.maxStake = ladder.back();
    store().setSocketMessage(update);
    initiatePlayerStake();
    if (update.raisedPlayer > 0) {
        const bool tick = data().myCurrentStake < RummyStakeLadder::chipCap(chairs_[0].balance);
        updateWithStakesMessage(tick);
        if (const auto chair = chairOfPlayer(update.raisedPlayer)) {
            chairs_[*chair].stake = update.currentStake;
            views_.seats.showStake(*chair, update.currentStake, true);
            showStakeIncreaseAnnoucement(update.raisedPlayer, update.currentStake);
        }
        if (!isMe(update.raisedPlayer) && betRummyActive())
            views_.stakes.showHint(2, true);
    } else {
        updateWithStakesMessage(false);
        if (update.raisedPlayer == -1) {
            if (betRummyActive())
                views_.stakes.showHint(2, true);
            updateWithStakesMessage(true);
        }
    }
    if (betRummyActive())
        views_.stakes.showStakeView(true);
}

namespace {
std::vector<int64_t> storedLadder(const RummyMessage::StakeUpdate& update) {
    return update.stakeList.value_or(std::vector<int64_t>{});
}
}  // namespace

void RummyTable::updateWithStakesMessage(bool tick) {
    const auto update = stored<RummyMessage::StakeUpdate>();
    if (!update || !betRummyActive())
        return;
    const std::vector<int64_t> ladder = storedLadder(*update);
    if (ladder.empty())
        return;
    const int64_t chip = RummyStakeLadder::shown(ladder, isMyTurn(), data().myCurrentStake);
    views_.stakes.enableDownArrow(false);
    updateNewStake(chip, tick);
    views_.stakes.enableUpArrow(!data().isDeclaring && isMyTurn() && chip < update->maxStake);
}

void RummyTable::updateNewStake(int64_t chipValue, bool tick) {
    if (!betRummyActive())
        return;
    views_.stakes.updateChips(chipValue, tick);
    data().myCurrentStake = chipValue;
    if (tick)
        views_.stakes.showNextButton(true, chipValue);
}

void RummyTable::hideHSNextButton() {
    if (betRummyActive())
        views_.stakes.showNextButton(false, 0);
}

void RummyTable::onBetsRummyUpArrowClicked() {
    if (views_.stakes.isUpArrowEnabled()) {
        incrementStake(data().myCurrentStake);
        views_.stakes.showHint(0, false);
    } else if (isMyTurn()) {
        const auto ab = stored<CommonMessage::ABFeatures>();
        if (ab && ab->maxBetsEnabled)
            return;
        // Among the playing seats with chips, the first with the fewest.
        const Chair* least = nullptr;
        for (const Chair& c : chairs_)
            if (inPlayOrder(c.playerID) && c.balance > 0 && (!least || c.balance < least->balance))
                least = &c;
        services_.announce(
            "Can't raise more than the lowest chips (" + (least ? least->name : std::string()) + ")",
            RummyTableServices::kNotice);
    } else {
        services_.announce("You can raise only on your turn.", RummyTableServices::kNotice);
    }
}

void RummyTable::incrementStake(int64_t stake) {
    const auto update = stored<RummyMessage::StakeUpdate>();
    if (!update)
        return;
    const std::vector<int64_t> ladder = storedLadder(*update);
    const int64_t next = RummyStakeLadder::raised(ladder, stake);
    if (next <= stake)
        return;
    views_.stakes.enableDownArrow(true);
    updateNewStake(next, true);
    views_.stakes.enableUpArrow(next < ladder.back());
}

void RummyTable::onBetsRummyDownArrowClicked() {
    const auto update = stored<RummyMessage::StakeUpdate>();
    if (!update)
        return;
    const std::vector<int64_t> ladder = storedLadder(*update);
    const int64_t v = data().myCurrentStake;
    const int64_t chip = RummyStakeLadder::lowered(ladder, v, update->currentStake);
    if (chip < v) {
        views_.stakes.enableUpArrow(true);
        updateNewStake(chip, true);
        views_.stakes.enableDownArrow(chip > update->currentStake);
    }
    if (chip == update->currentStake && chairs_[0].stake >= chip)
        hideHSNextButton();
}

void RummyTable::initiatePlayerStake() {
    const auto update = stored<RummyMessage::StakeUpdate>();
    if (!update)
        return;
    for (Chair& c : chairs_)
        if (c.playerID != 0 && c.playing && c.stake == 0)
            c.stake = update->currentStake;
}

void RummyTable::showPlayerExtreamStakeInfo(int64_t playerId, int64_t currentBet) {
    const auto update = stored<RummyMessage::StakeUpdate>();
    if (!update || !betRummyActive())
        return;
    views_.stakes.showPlayerStakeInfo(playerId, 5, currentBet, update->currentStake);
}

void RummyTable::showStakeIncreaseAnnoucement(int64_t playerId, int64_t chips) {
    if (betRummyActive())
        views_.stakes.showRaiseAnnouncement(playerId, 5, chips);
}

// ---------------------------------------------------------------- deals tournament

void RummyTable::showTournamentExitAlert(int alertType) {
    views_.extras.showExitAlert(alertType);
}

void RummyTable::onTournamentAlertYesClick(int alertType) {
    data().isTournamentStarted = false;
    const auto info = stored<RummyMessage::TableInfo>();
    const auto deal = stored<RummyMessage::DealInfo>();
    const bool exit = alertType == shell::GamePlayConstants::TOURNAMENT_ALERT_EXIT_TO_LOBBY;
    services_.track({info ? std::to_string(info->tableID) + "_" + std::to_string(info->gameNo) : "",
                     deal ? std::to_string(deal->currentDeal) : "-1",
                     info ? std::to_string(info->maxPlayer) : "", exit ? "DRGameLeave" : "DRGameSwitch",
                     std::to_string(chairs_[0].balance)});
    store().removeSocketMessage<RummyMessage::TrnPlayerList>();
    if (exit) {
        data().isExitFromGame = true;
        services_.leaveTable();
    } else {
        services_.switchGameTable();
    }
}

std::string RummyTable::chipBoxText(int64_t chips) {
    return chips < 100000 ? shell::ConversionUtility::getLocalizedNumber(static_cast<double>(chips), true)
                          : shell::ConversionUtility::getNormalizedNumber(chips, 2, 4);
}

void RummyTable::updateMainChipCount() {
    std::optional<int64_t> chips;
    if (const auto account = stored<CommonMessage::AccountDetailResponse>())
        chips = account->chipsStck;
    else if (const auto lobby = stored<CommonMessage::XJMainLobbyResponse>())
        chips = lobby->tokens;
    views_.extras.showChipBox(chips ? std::optional(chipBoxText(*chips)) : std::nullopt);
}

void RummyTable::updateChipsAfterTournamentPopup(int64_t wonChipAmount) {
    if (!RummyGameData::isDealsRummy())
        return;
    const auto account = stored<CommonMessage::AccountDetailResponse>();
    views_.extras.showChipBox(
        account ? std::optional(chipBoxText(engine::AmountMath::add(account->chipsStck, wonChipAmount)))
                : std::nullopt);
}

// ---------------------------------------------------------------- back from the background

void RummyTable::redrawAfterResume() {
    std::array<int64_t, kChairs> stakes{};
    for (int chair = 0; chair < kChairs; ++chair)
        stakes[chair] = chairs_[chair].stake;
    std::array<int32_t, kChairs> seatIds{};
    for (int chair = 0; chair < kChairs; ++chair)
        seatIds[chair] = chairs_[chair].seatID;
    views_.seats.resetAll();
    setPlayerAfterShuffle();
    views_.seats.clearPickedCard();
    for (int i = 0; i < kChairs; ++i)
        if (const auto chair = chairOfSeat(seatIds[i]); chair && chairs_[*chair].playerID != 0) {
            chairs_[*chair].stake = stakes[i];
            if (stakes[i] > 0)
                views_.seats.showStake(*chair, stakes[i], false);
        }
    for (const auto& state : utils().getPlayerState())
        setPlayerState(state, false, false, false);
    if (!isMyTurn() && views_.hand.isShowing())
        views_.hand.takeOffPickedCard(false);
    showDealerIcon(false);
    views_.extras.hideResult();
    views_.deck.stopReshufflingAnim();
    views_.deck.createOpenCardAndJoker(false, views_.deck.closedDeckPercent(), nullptr);
    views_.deck.hideDiscardedCardsPopup();
    services_.after(0.3, [this] {
        if (data().everyOneDeclaring)
            views_.deck.clearOpenDeck();
    });
    // Whole seconds left decide: a ring with less than a second left is not started.
    const int64_t total = utils().getTotalTurnTime();
    const int64_t left = utils().getLeftTurnTime();
    if (left / 1000 > 0)
        if (const auto chair = chairOfPlayer(playingPlayer))
            views_.seats.startTurnRing(*chair, left / 1000, total / 1000);
    views_.buttons.setAnimate(true);
    if (betRummyActive())
        views_.stakes.onResume();
    views_.hand.setCardsPositionAfterResume();
    removeTurnNuj();
    views_.buttons.onResume();
    if (data().isDeclaring || data().everyOneDeclaring) {
        const int64_t declareLeft = utils().getLeftDeclareTime();
        if (declareLeft > 0)
            showDeclareTime(declareLeft, utils().getTotalDeclareTime(), false);
    }
    if (data().onGameCompleteOnPause) {
        views_.extras.clearTableChips();
        gameComplete();
        LocalStorageUtility::storeLocally("hasPlayedMyTurn", false);
    }
    data().onGameCompleteOnPause = false;
    views_.buttons.closeFinishToolTip();
}

}  // namespace rummy
