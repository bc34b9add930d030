/*
 * Carries the play from turn to turn. A GamePlayTurn tells what the local player may do and sets
 * up the betting bar, while a GamePlayNotif tells what some player did and drives the pot, seats,
 * side show, sounds and turn timers. Both paths share isMyTurn, changed here through setTurnFlag,
 * and isInDealingState, which ends when the first turn is shown on a seat. A notice with a
 * receivedTimeDiff of zero counts as live; older ones still update the state but skip several
 * animations.
 */
#include "games/teenpatti/flow/TeenpattiTurns.h"

#include <vector>
#include "games/teenpatti/flow/TeenpattiFlow.h"
#include "games/teenpatti/messages/TeenpattiMessage/GamePlayNotif.h"
#include "games/teenpatti/messages/TeenpattiMessage/GamePlayTurn.h"
#include "games/teenpatti/messages/TeenpattiMessage/ShowCardsResponse.h"
#include "games/teenpatti/messages/TeenpattiMessage/SideShowRequest.h"
#include "games/teenpatti/messages/TeenpattiMessage/SideShowResponse.h"
#include "games/teenpatti/messages/TeenpattiMessage/TableInfo.h"
#include "games/teenpatti/messages/TeenpattiMessage/TableSeat.h"
#include "messages/common/CommonMessage/ABFeatures.h"
#include "messages/common/CommonMessage/BroadcastMessage.h"
#include "messages/common/CommonMessage/JackpotBroadcastCriteria.h"
#include "platform/native/NativeCall.h"
#include "shell/media/AudioPlayer.h"
#include "shell/state/GameConstants.h"
#include "shell/state/GameData.h"
#include "shell/state/NameConstants.h"
#include "shell/util/GamePlayConstants.h"
#include "shell/util/LocalStorageUtility.h"
#include "table/widgets/SwitchGameMinScript.h"
#include "table/widgets/TableAnnouncementView.h"

namespace teenpatti {

namespace {

using Table = TeenpattiGameController;
using namespace flow;
using enum TeenpattiGameController::NotifType;

}  // namespace

// The flag is held both by the controller and by the action cards. Changing it here keeps the two
// in step.
void TeenpattiTurns::setTurnFlag(bool value) {
    t_.isMyTurn = value;
    t_.views_.actionCards->setTurnFlag(value);
}

void TeenpattiTurns::killturnAnimation() {
    // Clears all the seats, so callers need not know whose timer was running.
    for (auto& seat : t_.views_.seats)
        seat->setTurn(false, 0);
}

void TeenpattiTurns::initBottomBarStates(const TM::GamePlayTurn* gpt) {
    // Without a turn the player is taken as blind; PACK_CHAAL needs a turn whose blind flag is
    // off.
    t_.views_.bar->setState(gpt && !gpt->blind ? BarStates::PACK_CHAAL : BarStates::PACK_BLIND);
    t_.views_.bar->setUserTurn(false);
}

void TeenpattiTurns::handleGamePlayTurn(const TM::GamePlayTurn& gpt) {
    // A turn without betAmounts is ignored. An empty list is still handled, but not as an actual
    // turn: the bar is updated, while the turn flag, the sound and the hiding of the side show
    // button are left out.
    if (!gpt.betAmounts)
        return;
    const bool actual = !gpt.betAmounts->empty();
    if (actual)
        setTurnFlag(true);
    // Set before setPlayerTurn, which updates the bar. The buttons for a low balance are changed
    // after it, so that update cannot overwrite them.
    t_.views_.bar->isInSufficientChipsState = gpt.lowBal;
    setPlayerTurn(gpt, actual);
    if (gpt.lowBal)
        t_.views_.bar->updateButtonsForInsufficientChips();
}

void TeenpattiTurns::setPlayerTurn(const TM::GamePlayTurn& gpt, bool isActualTurn) {
    // With a side show on offer, the button appears only in the player's own turn and when
    // isAutoCheck is false; when it is true the button stays as it was. Without an offer, only an
    // actual turn hides it.
    if (gpt.sideShow) {
        if (!t_.isMyTurn)
            t_.views_.actionCards->showForceSideShowButton(false);
        else if (!t_.views_.bar->isAutoCheck(gpt, isActualTurn))
            t_.views_.actionCards->showForceSideShowButton(true);
    } else if (isActualTurn) {
        t_.views_.actionCards->showForceSideShowButton(false);
    }
    t_.views_.bar->updateBottomBar(gpt, isActualTurn);
    // Has to follow updateBottomBar: while cards are dealt and it is not the player's turn, the
    // bar goes back to its basic state whatever the update chose.
    if (t_.isInDealingState && !t_.isMyTurn)
        initBottomBarStates(&gpt);
    // An absent joker is passed as nullopt, which keeps it apart from a list of cards that is
    // empty.
    t_.views_.variation->setJokerCards(
        gpt.jokerCard ? std::optional(cardsOf(gpt.jokerCard)) : std::nullopt,
        gpt.jokerInHandCard ? std::optional(cardsOf(gpt.jokerInHandCard)) : std::nullopt);
    // The hand is shown only when the turn is the local player's own and no longer blind.
    if (!gpt.blind && gpt.playerID == myId() && t_.gameSeats_)
        t_.gameSeats_->showMyCards(cardsOf(gpt.playerHandCard),
                                   gpt.jokerCard ? std::optional(cardsOf(gpt.jokerCard)) : std::nullopt,
                                   cardsOf(gpt.jokerInHandCard), isActualTurn);
    if (isActualTurn) {
        t_.playSound(AudioPlayer::PLAYER_TURN);
        // Nothing vibrates on the desktop; the setting is kept for the phones.
    }
}

void TeenpattiTurns::onShowCardResponse(const TM::ShowCardsResponse& response) {
    // Takes the same path as a turn message but never as an actual one, so no turn sound is
    // played. Responses for other players, or without a turn inside, are dropped.
    if (!response.playerTurn || response.playerID != myId())
        return;
    t_.views_.bar->isInSufficientChipsState = response.playerTurn->lowBal;
    setPlayerTurn(*response.playerTurn, false);
    // Comes after setPlayerTurn, whose bar update would otherwise replace this state.
    if (response.playerTurn->lowBal)
        t_.views_.bar->setState(BarStates::ONLY_PACK);
}

void TeenpattiTurns::updateBottombarOnServerResponse(const std::string& buttonName, int64_t playingUser) {
    // The bar belongs to the local player, so the actions of others must not change it.
    if (playingUser == myId())
        t_.views_.bar->updateServerResponse(buttonName);
}

void TeenpattiTurns::showPlayerTurn(int32_t position, const TM::GamePlayNotif& notif) {
    // Never below zero, however long the frame waited.
    const int64_t leftMs = std::max<int64_t>(0, int64_t{notif.playTimeout} - notif.receivedTimeDiff);
    // The division is done in whole numbers, so part seconds are dropped. A playTimeout of 20000
    // with a receivedTimeDiff of 1500 leaves 18500 ms and gives a turn of 18 seconds.
    const float turnTime = static_cast<float>(leftMs / 1000);
    setTurnFlag(notif.playingUser == myId());
    if (t_.gameSeats_)
        if (PlayerView* view = t_.gameSeats_->getPlayerView(position)) {
            // The old timers are stopped before the new one starts, so just one seat shows a turn.
            // If the position has no view, the timers and the dealing flag stay as they are.
            killturnAnimation();
            view->setTurn(true, turnTime);
            t_.isInDealingState = false;
        }
    if (notif.playingUser != myId())
        t_.views_.actionCards->showForceSideShowButton(false);
}

void TeenpattiTurns::sendTurnNotification(const TM::GamePlayNotif& notif) {
    // The reminder is for a player who has the game paused; with the game in front, the table
    // itself shows the turn.
    if (notif.playingUser != myId() || !GameData::instance().isGamePaused())
        return;
    const std::string text = "Hi " + getPlayerName(notif.playingUser) + ", it's your turn to play!";
    platform::NativeCall::Instance().callToPlatform(
        "LOCALNOTIFICATION", std::vector<std::string>{Table::kTurnReminderTitle, text});
}

// Gives an empty string when the seats, the seat, its player or the login ID is missing, so
// callers need no null checks.
std::string TeenpattiTurns::getPlayerName(int64_t playerId) const {
    if (!t_.gameSeats_)
        return "";
    const TM::TableSeat* seat = t_.gameSeats_->getSeatFromID(playerId);
    if (!seat || !seat->player)
        return "";
    return seat->player->loginID.value_or("");
}

void TeenpattiTurns::showShowRequestAnimation(PlayerView& from, PlayerView& to) {
    t_.playSound(AudioPlayer::SHOWSOUND);
    t_.views_.showBanner->fly(from, to);
}

void TeenpattiTurns::killshowShowAnimation() {
    t_.views_.showBanner->hide();
}

void TeenpattiTurns::onUserPacked() {
    // The info bar comes first because it is shown on every pack, while the offer to switch games
    // below depends on the stored features and on a minimised view having been made.
    t_.views_.bar->showInfoBar(true, t_.isPlayingPlayer());
    const auto features = stored<CM::ABFeatures>();
    table::SwitchGameMinScript* min = t_.switchMinMade_ ? t_.switchGameMin() : nullptr;
    if (!features || !features->switchGameEnabled || !min)
        return;
    // With an endGameCount of 3, counts 0 to 2 only play the animation; from 3 on the button is
    // shown and its click handler is called, as if the player had pressed it.
    if (LS::getIntValue(kSwitchPopUpGameCount) < features->endGameCount) {
        min->PlayAnim(true);
    } else {
        min->showTryOtherBtn(true);
        min->onMinBtnClick(true);
    }
}

// Applies one notice to the table. The player and opponent views are looked up once and may be
// null, so the cases that use them directly check them first. A return inside a case also skips
// the step after the switch.
void TeenpattiTurns::handleGamePlayNotifications(const TM::GamePlayNotif& notif) {
    if (!t_.gameSeats_)
        return;
    GameSeats& seats = *t_.gameSeats_;
    const int32_t position = seats.positionOf(notif.playingUser);
    // The total is refreshed for every kind of notice, before the kind is looked at.
    if (const auto info = stored<TM::TableInfo>(); info && info->jackpotEnabled)
        t_.views_.jackpot->showTotalJackpot(notif.jackpotValue, true);
    const bool live = notif.receivedTimeDiff == 0;
    const bool mine = notif.playingUser == myId();
    // Binds the position, the notice and the live flag, so the betting cases differ only in the
    // caption shown at the seat.
    auto bet = [&](const char* message) { seats.setPlayerBet(position, message, notif, live); };
    PlayerView* player = seats.getPlayerView(position);
    PlayerView* opponent = seats.getPlayerViewFromPlayerID(notif.opponentUser);

    switch (notif.notifType) {
        case FORCE_SHOW:
            if (table::TableAnnouncementView* view = t_.tableAnnouncementView())
                view->show(true, "Pot Limit has reached. Forced show begins",
                           static_cast<float>(GamePlayConstants::GAME_ANNOUNCEMENTS_DURATION), {0, -35});
            break;
        case BLIND:
        case CHAAL:
            t_.playSound(AudioPlayer::CHIPS_TO_POT);
            // Stored before the bet is made, so the final pot size is already known while the
            // chips may still be moving; onAppResume uses it to settle the pot.
            t_.views_.pot->newValue = notif.potSize;
            bet(notif.notifType == BLIND ? "BLIND" : "CHAAL");
            updateBottombarOnServerResponse(
                notif.notifType == BLIND ? GamePlayConstants::BLIND : GamePlayConstants::CHAL,
                notif.playingUser);
            killturnAnimation();
            break;
        case PACK:
            t_.playSound(AudioPlayer::PACK);
            // Cleared whoever packed, as the next PLAYER_TURN notice sets it anew.
            setTurnFlag(false);
            // Runs before the seat is marked as packed; onUserPacked asks isPlayingPlayer, so a
            // swap could change the answer it gets.
            if (mine)
                onUserPacked();
            seats.setPlayerState(position, States::PACKED);
            updateBottombarOnServerResponse(GamePlayConstants::PACK, notif.playingUser);
            killturnAnimation();
            break;
        case SHOW:
            t_.playSound(AudioPlayer::CHIPS_TO_POT);
            t_.views_.pot->newValue = notif.potSize;
            bet("Show");
            updateBottombarOnServerResponse(GamePlayConstants::SHOW, notif.playingUser);
            // The banner flies from one seat to the other, so it needs both views, and an old
            // notice does not replay it.
            if (live && player && opponent)
                showShowRequestAnimation(*player, *opponent);
            killturnAnimation();
            break;
        case SIDE_SHOW_REQ:
            t_.playSound(AudioPlayer::CHIPS_TO_POT);
            t_.views_.pot->newValue = notif.potSize;
            bet("Chaal");
            // Milliseconds become whole seconds, 10000 giving 10, and the value is in place before
            // the request animation starts.
            t_.views_.sideShow->sideShowTime = notif.sideShowTimeout / 1000;
            if (!seats.getSeatFromID(notif.opponentUser))
                return;
            t_.views_.sideShow->sideShowRequestAnimation(player, opponent, false, seats.allViews());
            killturnAnimation();
            if (mine)
                t_.views_.sideShow->showSideshowDisplay();
            updateBottombarOnServerResponse(GamePlayConstants::SIDE_SHOW, notif.playingUser);
            killturnAnimation();
            break;
        case SIDE_SHOW_ACCETPTED:
        case SIDE_SHOW_REJECTED:
        case SIDE_SHOW_TIMEOUT:
            // Of the three endings, only the timeout takes over the pot size. The animation gets
            // true just for an accepted request, so a timeout is shown in the same way as a
            // refusal.
            if (notif.notifType == SIDE_SHOW_TIMEOUT)
                t_.views_.pot->newValue = notif.potSize;
            t_.views_.sideShow->killSideShowAnim(false);
            if (live && opponent)
                t_.views_.sideShow->showAcceptRejAnimation(notif.notifType == SIDE_SHOW_ACCETPTED, opponent);
            break;
        case CARD_SEEN:
            seats.setPlayerState(position, States::SEEN);
            t_.playSound(mine ? AudioPlayer::CARDS_REVEALING : AudioPlayer::OPPONENT_SEEN);
            break;
        case PLAYER_TURN:
            showPlayerTurn(position, notif);
            // Closes a force card confirmation that may still be open from the turn before.
            t_.views_.actionCards->showPopup("pTypeForceCardUseConfirm", false);
            sendTurnNotification(notif);
            break;
        // Handled like a pack, except that the player only gets the info bar and not the offer to
        // switch games.
        case PLAY_TIMEOUT:
            t_.playSound(AudioPlayer::PACK);
            setTurnFlag(false);
            if (mine)
                t_.views_.bar->showInfoBar(true, t_.isPlayingPlayer());
            seats.setPlayerState(position, States::PACKED);
            updateBottombarOnServerResponse(GamePlayConstants::PACK, notif.playingUser);
            killturnAnimation();
            break;
        case PLAYER_LEFT:
        case BOOT_OUT:
            t_.showTableAnnouncementView(std::to_string(notif.playingUser) + "has left the table",
                                         GamePlayConstants::GAME_ANNOUNCEMENTS_DURATION);
            // Both kinds are announced, but only a boot-out of the local player asks for the way
            // back to the lobby.
            if (notif.notifType == BOOT_OUT && mine)
                t_.sendToLobbyRequest(false);
            break;
        case SIDE_SHOW_WON:
            t_.views_.sideShow->killSideShowAfterAnim();
            // The winner's cards glow only when the side show was between two other players;
            // neither view may sit in MY_SEAT_POS.
            if (live && player && opponent && player->chairNumber != GamePlayConstants::MY_SEAT_POS &&
                opponent->chairNumber != GamePlayConstants::MY_SEAT_POS)
                player->cardGlowAnimation(0, true, 4);
            if (live)
                t_.playSound(AudioPlayer::SIDESHOW_WON);
            break;
        case FORCE_SIDESHOW:
            // Checked before the pot, the bet and the timers are touched, so a notice naming an
            // opponent without a seat leaves them alone.
            if (!seats.getSeatFromID(notif.opponentUser))
                return;
            killturnAnimation();
            t_.playSound(AudioPlayer::CHIPS_TO_POT);
            t_.views_.pot->newValue = notif.potSize;
            bet("Chaal");
            t_.views_.sideShow->sideShowRequestAnimation(player, opponent, true, seats.allViews());
            updateBottombarOnServerResponse(GamePlayConstants::SHOW, notif.playingUser);
            break;
        case VARIANT_SELECT:
            if (t_.currentScene() == shell::GameConstants::QXT_GAME_SCENE) {
                // The null turn puts the bar in its blind state with the user's turn off while the
                // variation is being chosen.
                initBottomBarStates(nullptr);
                // A new choice: no seat still shows an earlier dealer selecting.
                for (auto& seat : t_.views_.seats)
                    seat->showSelectingVariationAnim(false);
                t_.views_.variation->handleVariationSelection(t_.currentDealerId, myId(), t_.dealerView_,
                                                              notif.playTimeout);
            }
            break;
        case FORCE_SHOW_REFUND:
            t_.playSound(AudioPlayer::CHIPS_TO_POT);
            break;
        default:
            break;
    }
    // Brings the info bar back for a player who is not in the hand when a notice is marked recon.
    // PACK is left out because onUserPacked has already shown the bar.
    if (mine && notif.notifType != PACK && notif.recon && !t_.isPlayingPlayer())
        t_.views_.bar->showInfoBar(true, false);
}

void TeenpattiTurns::onSideShowRequest(const TM::SideShowRequest& request) {
    // Kept so that sendSideShowResponse can name the player who asked.
    t_.sideShowRequest_ = request;
    t_.views_.sideShow->setFromUser(request);
    t_.views_.sideShow->showSideShowLayout(getPlayerName(request.fromUser), request.receivedTimeDiff);
    t_.playSound(AudioPlayer::NOTIFICATION);
}

// Answers the request kept by onSideShowRequest, which therefore has to come first. If no table
// info or request is stored, receiverID or fromUser keeps its default value.
void TeenpattiTurns::sendSideShowResponse(bool accepted) {
    TM::SideShowResponse response;
    if (const auto info = stored<TM::TableInfo>())
        response.receiverID = info->tableID;
    response.playerID = myId();
    if (t_.sideShowRequest_)
        response.fromUser = t_.sideShowRequest_->fromUser;
    response.accepted = accepted ? 1 : 0;
    t_.send(response);
}

void TeenpattiTurns::handleBroadCastMessage(const CM::BroadcastMessage& message) {
    // An exception while the texts are prepared or shown is logged here and does not reach the
    // caller.
    try {
        if (!message.broadcastCriteria)
            return;
        const CM::JackpotBroadcastCriteria* criteria = &*message.broadcastCriteria;
        const auto info = stored<TM::TableInfo>();
        // The message is shown only for messageType 1, at a table with a negative privateTableCode
        // and the same templateId as the criteria. Without stored table info nothing can be
        // compared, so it is dropped.
        if (!criteria || criteria->messageType != 1 || !info || info->privateTableCode >= 0 ||
            criteria->templateId != info->templateId)
            return;
        t_.views_.jackpot->showBroadCastMessage(textsOf(message.paramsList), message.message.value_or(""),
                                                *criteria);
    } catch (const std::exception& e) {
        t_.writeWarning(t_.CLASSNAME + " : handleBroadCastMessage : " + e.what());
    }
}

}  // namespace teenpatti
