/*
 * Carries a round from turn to turn: server notifications change the table's state and drive the
 * views, while the player's taps become pick and drop requests. onGamePlayNotif is the entry for
 * what the server says and hands each type to a step such as turn, playerPickedACard or
 * playerDeclared. Requests do not move cards themselves; the notification that answers them does.
 * The steps share playingPlayer, the chairs' stakes and the game data's picked and declaring
 * flags, so the order in which they are set matters.
 */
#include "games/rummy/flow/RummyTurnFlow.h"

#include <utility>
#include "games/rummy/flow/RummyBetStakes.h"
#include "games/rummy/flow/RummyTableSeating.h"

#include "games/rummy/RummyGameData.h"
#include "games/rummy/messages/GroupCards.h"
#include "games/rummy/messages/RummyMessage/Drop.h"
#include "games/rummy/messages/RummyMessage/GamePlayNotif.h"
#include "games/rummy/messages/RummyMessage/PickC.h"
#include "games/rummy/messages/RummyMessage/Picko.h"
#include "messages/common/CommonMessage/ABFeatures.h"
#include "shell/media/AudioPlayer.h"
#include "shell/util/LocalStorageUtility.h"

namespace rummy {

namespace {
using Notif = RummyGameData::GamePlayNotifTypes;
using shell::LocalStorageUtility;
}  // namespace

RummyTurnFlow::RummyTurnFlow(RummyTable& table) : RummyTableFlowBase(table) {}

void RummyTurnFlow::onGamePlayNotif(const RummyMessage::GamePlayNotif& notif) {
    const int64_t player = notif.playingUser;
    const bool me = isMe(player);
    const auto type = static_cast<Notif>(notif.notifType);
    // A player without a chair is ignored, except one who left, whose chips can still be shown by
    // name. Notices with an id of 0 or less pass, as they need not concern a seat.
    if (player > 0 && !chairOfPlayer(player) && type != Notif::PLAYER_LEFT)
        return;
    // During a replay the notification's own open pile replaces the displayed one before its type
    // is handled.
    if (services_.isReplaying())
        views_.deck.setOpenCardsList(texts(notif.openDeck), true);
    if (type != Notif::PICK_O && type != Notif::PICK_C)
        services_.stopLoopSound();
    // Milliseconds, less the notification's time difference: 30000 with a difference of 1200
    // leaves 28800.
    const int64_t left = static_cast<int32_t>(notif.timeLeft - notif.receivedTimeDiff);
    const std::string card = notif.cardId.value_or("");
    const std::string name = notif.playerName.value_or("");
    switch (type) {
        case Notif::PLAYER_TURN:
            turn(notif, player, me);
            // The exchange reads and clears the flag in one step, so the joker check runs once for
            // each time it is set, and only after the turn has been set up.
            if (std::exchange(jokerOneTimeFlag, false))
                table_.seating().checkIsValidJoker();
            break;
        case Notif::DROP:
        case Notif::BOOT_OUT:
            // Chips are created at the seat only when this is not a recon notice; on recon the
            // leaver's chips are shown by name instead.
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
                // Ids of 0 or less never count as the player, so 0 stands for nobody's turn.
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
                // The chair's name is preferred; the notification's own name serves when the id
                // has no chair.
                const auto chair = chairOfPlayer(player);
                services_.announce(
                    (chair ? chairs_[*chair].name : name) +
                        " has made invalid declaration\nand has been eliminated from this round",
                    RummyTableServices::kNotice);
                // playerFinished hid the stake view for the declaration; play goes on after
                // another player's invalid one, so it comes back.
                if (betRummyActive())
                    views_.stakes.showStakeView(true);
            }
            break;
        case Notif::DECLARE:
            startDeclaring(player, notif.playTimeout, left, card, notif.currentStake, me);
            table_.stakes().updateWithStakesMessage(false);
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
            // The pick did not count. With the flag cleared, pickCardRequest can send another pick
            // instead of asking for a discard.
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
            // The new stake is recorded before the drop buttons are worked out, because the drop
            // price reads it.
            if (const auto chair = chairOfPlayer(player))
                showChairStake(*chair, notif.currentStake, false);
            views_.buttons.updateDropButtonStates(false);
            break;
        default:
            break;
    }
}

void RummyTurnFlow::turn(const RummyMessage::GamePlayNotif& notif, int64_t player, bool me) {
    utils().roundCount = notif.roundCount;
    views_.seats.stopAllTurnRings();
    const auto chair = chairOfPlayer(player);
    // Only the record changes here, in time for the drop buttons below; the bubble is drawn by
    // showChairStake.
    if (chair)
        chairs_[*chair].stake = notif.currentStake;
    if (me) {
        services_.playSound(shell::AudioPlayer::PLAYER_TURN);
        services_.vibrate();
        data().myCurrentStake = notif.currentStake;
        if (betRummyActive())
            views_.stakes.showHint(1, true);
        // The stored count takes a new player through two hints. No entry shows the pick hint and
        // stores 1; the first pick request then shows the discard hint and stores 2, after which
        // neither appears again.
        if (!LocalStorageUtility::hasEntry(kPlayerTurnCount)) {
            LocalStorageUtility::storeLocally(kPlayerTurnCount, int32_t{1});
            views_.extras.showDealerMessage(1, "It's your turn, pick a card");
        }
    } else {
        removeTurnNuj();
    }
    views_.buttons.updateDropButtonStates(true);
    // A new turn ends any declaring phase. Left set, isDeclaring or everyOneDeclaring would make
    // pickCardRequest refuse the player's taps.
    data().AnyOneDeclaring = data().everyOneDeclaring = data().isDeclaring = false;
    services_.setChatEnabled(true);
    clearDeclareTimer(true);
    // Whose turn it is is known before the drop panel is recomputed for it, and before a deal
    // that waited for the player's own turn to pass is shown on another player's.
    playingPlayer = player;
    if (!me && LocalStorageUtility::getBooleanValue("contextDealWaitingToShow"))
        services_.checkContextualDealList();
    // This may send a drop instead of starting the ring, when the player ticked the drop box
    // beforehand.
    startPlayerTurn(player, static_cast<int32_t>(notif.timeLeft - notif.receivedTimeDiff), notif.playTimeout);
    views_.buttons.updateDropButtonStates(false);
    table_.stakes().updateWithStakesMessage(false);
    if (betRummyActive())
        views_.stakes.glowUpArrow();
    showObjectiveWindow();
}

void RummyTurnFlow::showObjectiveWindow() {
    constexpr const char* kShown = "Rummy_Objective_shown";
    constexpr const char* kCount = "Rummy_Objective_shown_Count";
    // Counts of 0, 1 and 2 pass, so the panel opens by itself three times at most. The shown flag
    // blocks it sooner, for as long as it stays set.
    if (!hasObjective || LocalStorageUtility::getBooleanValue(kShown) ||
        LocalStorageUtility::getIntValue(kCount) > 2)
        return;
    views_.extras.expandObjective();
    LocalStorageUtility::storeLocally(kCount, LocalStorageUtility::getIntValue(kCount) + 1);
    LocalStorageUtility::storeLocally(kShown, true);
}

void RummyTurnFlow::startPlayerTurn(int64_t player, int64_t timeLeft, int64_t totalTime) {
    // A drop chosen in advance is sent as soon as the player's turn starts; the early return
    // leaves this turn without a ring or a timer snapshot.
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

void RummyTurnFlow::pickCardRequest(bool isOpenCard) {
    removeTurnNuj();
    // Out of turn or while declaring, the tap is refused silently, though the hints have already
    // been removed.
    if (data().isDeclaring || data().everyOneDeclaring || !isMyTurn())
        return;
    // playerPickedACard sets this flag when the player's own pick comes back. Until the discard, a
    // further tap brings only the hint and no request.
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
    // Both requests carry the hand's current grouping; the message type alone tells the open deck
    // from the closed one.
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

void RummyTurnFlow::showPickCardFirst() {
    views_.extras.showDealerMessage(1, "Pick a Card first");
}

void RummyTurnFlow::playerPickedACard(int64_t player, bool me, const std::string& card, bool isOpen,
                                      float closedDeckSize, int64_t currentStake) {
    // True only after the player's own pick; another player's pick resets it.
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

void RummyTurnFlow::playerDiscardedACard(int64_t player, bool me, const std::string& card,
                                         int64_t currentStake, bool isNotOnFinish) {
    if (me && RummyGameData::isBetsRummy())
        services_.track(
            {"BetRummy", "Click", "hand_discard", "BubbleStakeTaps", std::to_string(data().myCurrentStake)});
    // False comes only from another player's finish, where that player stays the one in play while
    // declaring.
    if (isNotOnFinish)
        playingPlayer = 0;
    data().cardPicked = false;
    if (betRummyActive())
        views_.stakes.enableDownArrow(false);
    // The card joins the pile's list without a redraw. The pile is refreshed once the discard
    // animation ends, or the card would lie there before it arrived.
    views_.deck.addOpenCard(card, false);
    const Done landed = [this] {
        // If the player has picked a card by the time the animation ends, the refresh is skipped;
        // touch returns either way.
        if (!data().cardPicked)
            views_.deck.refreshOpenCardView();
        views_.hand.setTouchEnabled(true);
    };
    const auto chair = chairOfPlayer(player);
    if (chair)
        showChairStake(*chair, currentStake, false);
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
    services_.playSound(shell::AudioPlayer::CARD_PICK_FOR_ARRANGEMENT);
    views_.buttons.removeFinishPopup();
}

void RummyTurnFlow::playerFinished(int64_t player, const RummyMessage::GamePlayNotif& notif, bool me) {
    views_.buttons.hideDropButton();
    const int64_t left = static_cast<int32_t>(notif.timeLeft - notif.receivedTimeDiff);
    if (me) {
        startDeclaring(player, notif.playTimeout, left, notif.cardId.value_or(""), notif.currentStake, true);
        services_.announce("Please arrange your cards in\nsets/sequences and declare",
                           RummyTableServices::kStays);
    } else {
        // The other player's ring is started again with the declaring time. The discard follows in
        // onGamePlayNotif, after this step returns.
        startPlayerTurn(player, left, notif.playTimeout);
        services_.playSound("OTHER_PLAYER_DECLARING");
        const auto chair = chairOfPlayer(player);
        services_.announce(
            (chair ? chairs_[*chair].name : notif.playerName.value_or("")) + " is declaring...",
            RummyTableServices::kStays);
        // Cleared by the next turn or by clearDeclareTimer.
        data().AnyOneDeclaring = true;
    }
    if (betRummyActive()) {
        views_.stakes.showStakeView(false);
        views_.stakes.showHint(0, false);
    }
}

// Total time comes before time left here, while startPlayerTurn and showDeclareTime take them the
// other way round. All are plain 64-bit integers, so a swapped pair compiles without complaint.
void RummyTurnFlow::startDeclaring(int64_t player, int64_t totalTime, int64_t timeLeft,
                                   const std::string& discardCard, int64_t currentStake, bool me) {
    views_.seats.stopAllTurnRings();
    // An empty card means there is nothing to discard. Otherwise the discard also sets
    // playingPlayer to 0.
    if (!discardCard.empty())
        playerDiscardedACard(player, me, discardCard, currentStake, true);
    // This has to follow the discard, which recomputes the drop buttons for the player and could
    // bring the button back.
    views_.buttons.hideDropButton();
    table_.stakes().hideHSNextButton();
    if (me) {
        data().isDeclaring = true;
        // The rings were stopped at the top, so this one now counts the declaring time.
        startPlayerTurn(player, timeLeft, totalTime);
        views_.buttons.showDeclareButton(true);
    }
}

void RummyTurnFlow::playerDeclared(int64_t player, bool isRecon, bool me, bool noShowWinner) {
    const auto chair = chairOfPlayer(player);
    // The stake of the declaring player is kept for later use; it is 0 when the player has no
    // chair.
    winPlayerStake = chair ? chairs_[*chair].stake : 0;
    utils().clearPlayerTurnTimer();
    if (RummyGameData::isDealsRummy())
        views_.extras.showResultWindowButton(false);
    views_.seats.stopAllTurnRings();
    // Someone only watching keeps the current announcement.
    if (amPlaying())
        services_.removeAnnouncement();
    views_.buttons.showDeclareButton(false);
    views_.buttons.hideDropButton();
    if (betRummyActive()) {
        views_.stakes.showHint(0, false);
        views_.stakes.showStakeView(false);
        table_.stakes().hideHSNextButton();
        views_.stakes.enableUpArrow(false);
        views_.stakes.hideRaiseAnnouncement();
    }
    views_.seats.clearDealer();
    removeTurnNuj();
    if (chair)
        views_.seats.showWinner(*chair, isRecon);
    // A win without a show ends here: there is no declaring phase, so the hand, the declaring flag
    // and playingPlayer stay as they are.
    if (noShowWinner)
        return;
    if (me) {
        views_.hand.setTouchEnabled(false);
    } else {
        // Another player's valid declaration puts everyone into the declaring phase, which blocks
        // pickCardRequest.
        data().everyOneDeclaring = true;
        views_.deck.createOpenCardAndJoker(true, 0, nullptr);
    }
    // Unlike the 0 left by a discard between turns, -1 marks that a declaration has ended the
    // turns. Neither can match a real player id.
    playingPlayer = -1;
    if (!me && amPlaying())
        services_.announce((chair ? chairs_[*chair].name : std::string()) +
                               " declared.\nGroup your cards in sets/sequences and declare.",
                           RummyTableServices::kStays);
    table_.stakes().updateWithStakesMessage(false);
}

void RummyTurnFlow::playerDrop(int64_t player, int32_t points, int64_t chips, bool createChips, bool me) {
    if (const auto chair = chairOfPlayer(player))
        views_.seats.showDropped(*chair, points, chips, createChips);
    if (!me)
        return;
    // The cards stay on the table under the drop overlay; only the controls and touch go.
    clearPlayerItems(false, true);
    table_.stakes().hideHSNextButton();
    if (betRummyActive())
        views_.stakes.showHint(0, false);
    // With an endGameCount of 3, a stored count of 3 asks for an offer at once, while 2 only makes
    // the minimised button wiggle. Without the feature message nothing is offered.
    if (const auto ab = stored<CommonMessage::ABFeatures>(); ab && ab->switchGameEnabled)
        services_.tryOtherGamesAfterDrop(LocalStorageUtility::getIntValue(kSwitchGameCount) >=
                                         ab->endGameCount);
}

void RummyTurnFlow::wrongShow(bool me) {
    // Another player's failed declaration leaves this player's controls and rings alone; the
    // announcement is made by the caller.
    if (!me)
        return;
    views_.seats.stopAllTurnRings();
    clearPlayerItems(false, true);
    views_.buttons.showDeclareButton(false);
    views_.seats.showHintBubble(true);
}

void RummyTurnFlow::clearPlayerItems(bool clearHandCards, bool showDropState) {
    views_.buttons.hideDropButton();
    views_.buttons.hideAllButtons();
    views_.buttons.showDeclareButton(false);
    views_.hand.setTouchEnabled(false);
    if (showDropState)
        views_.hand.playerDropped();
    // Both calls in this flow pass false, which keeps the cards visible; true empties the deck and
    // the hand as well.
    if (clearHandCards) {
        views_.deck.clearDeck();
        views_.hand.clearCards();
    }
}

// Nothing changes on the table yet; the DROP notification brings the player here through
// playerDrop.
void RummyTurnFlow::sendDropRequest() {
    RummyMessage::Drop drop;
    services_.send(drop);
}

void RummyTurnFlow::showDeclareTime(int64_t timeLeft, int64_t totalTime, bool isRecon) {
    views_.seats.stopAllTurnRings();
    clearDeclareTimer(false);
    // Set after clearDeclareTimer, which resets this flag; the other way round, picks would no
    // longer be blocked.
    data().everyOneDeclaring = true;
    if (isRecon)
        views_.buttons.hideDropButton();
    // Saved in milliseconds, whereas the view below takes seconds: 25000 becomes 25.
    utils().saveDeclareTimer(totalTime, timeLeft);
    views_.deck.clearDeck();
    // When the bar runs out, the callback ends the phase and forgets the saved times too.
    views_.extras.showDeclareTimer(totalTime / 1000, timeLeft / 1000, [this] { clearDeclareTimer(true); });
    services_.announce("Waiting for other players to declare", RummyTableServices::kStays);
}

void RummyTurnFlow::clearDeclareTimer(bool clearStoredValue) {
    data().everyOneDeclaring = false;
    data().AnyOneDeclaring = false;
    // Asked before the timer is stopped, since afterwards it would no longer count as showing. The
    // check also keeps a call without a running timer, as at each new turn, from removing an
    // unrelated announcement.
    if (views_.extras.isDeclareTimerShowing())
        services_.removeAnnouncement();
    views_.extras.stopDeclareTimer();
    // showDeclareTime passes false because it saves new times right after; a turn or an expired
    // bar passes true.
    if (clearStoredValue)
        utils().clearDeclareTimer();
}

void RummyTurnFlow::setMyHandScore(int32_t handScore, bool isFirstSeq, bool isSecondSeq) {
    // The seat's score is updated on every kind of table. Of the two panels only one follows, and
    // an active stake display takes precedence over the objective.
    views_.seats.setMyScore(handScore);
    // A deals table has no objective panel: nothing would tick, and no tool tip's count be spent.
    if (betRummyActive())
        views_.stakes.updateNewScore(handScore);
    else if (hasObjective)
        views_.extras.setObjective(handScore, isFirstSeq, isSecondSeq);
}

// Takes away both prompts to pick, the hint bubble and the deck's glow. Besides a declaration, the
// player's own tap and another player's turn lead here.
void RummyTurnFlow::removeTurnNuj() {
    views_.extras.removeDealerMessage();
    views_.deck.removePickCardGlow();
}

}  // namespace rummy
