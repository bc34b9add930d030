/*
 * Binds each teen patti frame type to the code that acts on it, and decides what stays queued
 * while the app is paused. The constructor registers the routes once; a route looks up the scene's
 * controller when its frame arrives, so no controller is held across a scene change. TableInfo
 * writes the table id that currentTableId() reports, and the routes bound to the player's own
 * table depend on it. In a pause, handleGamePause() may trim the queue or pass pot and turn news
 * on early, then queues the frame.
 */
#include "games/teenpatti/flow/TeenpattiMessageHandler.h"

#include <exception>

#include "games/teenpatti/flow/TeenpattiGameController.h"
#include "games/teenpatti/messages/TeenpattiMessage/ChangeSeatBalance.h"
#include "games/teenpatti/messages/TeenpattiMessage/GamePlayNotif.h"
#include "games/teenpatti/messages/TeenpattiMessage/GamePlayTurn.h"
#include "games/teenpatti/messages/TeenpattiMessage/GameSetup.h"
#include "games/teenpatti/messages/TeenpattiMessage/GameStatus.h"
#include "games/teenpatti/messages/TeenpattiMessage/JackpotSideshowWinner.h"
#include "games/teenpatti/messages/TeenpattiMessage/JackpotWinner.h"
#include "games/teenpatti/messages/TeenpattiMessage/PotWinners.h"
#include "games/teenpatti/messages/TeenpattiMessage/ShowCardsResponse.h"
#include "games/teenpatti/messages/TeenpattiMessage/SideShowRequest.h"
#include "games/teenpatti/messages/TeenpattiMessage/SmileResponse.h"
#include "games/teenpatti/messages/TeenpattiMessage/SwitchGameBonusResponse.h"
#include "games/teenpatti/messages/TeenpattiMessage/SwitchGameHandlerResponse.h"
#include "games/teenpatti/messages/TeenpattiMessage/SwitchPopUpResponse.h"
#include "games/teenpatti/messages/TeenpattiMessage/TableInfo.h"
#include "games/teenpatti/messages/TeenpattiMessage/TableSeats.h"
#include "games/teenpatti/messages/TeenpattiMessage/TableState.h"
#include "games/teenpatti/messages/TeenpattiMessage/TakeToLobby.h"
#include "games/teenpatti/messages/TeenpattiMessage/VariationSelectResponse.h"
#include "lobby/TeenpattiLobbyController.h"
#include "messages/MessageReader.h"
#include "messages/common/CommonMessage/ABFeatures.h"
#include "messages/common/CommonMessage/AvatarList.h"
#include "messages/common/CommonMessage/BroadcastMessage.h"
#include "messages/common/CommonMessage/PlayNowFailure.h"
#include "shell/controller/ControllerServices.h"
#include "shell/game/GameModule.h"
#include "shell/game/GameRegistry.h"
#include "shell/media/AudioPlayer.h"
#include "shell/state/GameData.h"
#include "table/flow/GameParentController.h"
#include "table/flow/PauseQueueTrim.h"

namespace teenpatti {

namespace {

namespace TM = TeenpattiMessage;
namespace CM = CommonMessage;
using shell::GameData;
using Tables = table::TableMessageHandler::Tables;

TeenpattiGameController* table() {
    return TeenpattiGameController::Instance();
}

// Every game's stored offer goes before a new one is looked at.
void dropStoredOffers() {
    for (shell::GameModule* game : shell::GameRegistry::instance().modules())
        game->removeStoredSwitchOffer();
}

// False until an ABFeatures message has been stored, so offers that come before the features are
// known are dropped.
bool switchingOn() {
    const auto features = GameData::instance().getSocketMessage<CM::ABFeatures>();
    return features && features->switchGameEnabled;
}

// A table route: decoded, then handed to the table controller when it is the current scene.
template <class T>
std::function<void(T&)> toTable(void (TeenpattiGameController::*handler)(const T&)) {
    // Captures only the member pointer, as routes are made once and the controller is found when a
    // message comes. With no table scene the message is dropped.
    return [handler](T& message) {
        if (TeenpattiGameController* controller = table())
            (controller->*handler)(message);
    };
}

}  // namespace

TeenpattiMessageHandler::TeenpattiMessageHandler(const engine::Clock& clock, PostToMain postToMain)
    : TableMessageHandler(clock), postToMain_(std::move(postToMain)) {
    onLobby<TM::SwitchPopUpResponse>([](TM::SwitchPopUpResponse& response) {
        // The old offers go before the check, so with switching off a new offer still wipes them
        // and leaves nothing in their place. The response is stored before the lobby is told,
        // since onSwitchPopupRes() takes no argument here.
        dropStoredOffers();
        if (!switchingOn())
            return;
        GameData::instance().setSocketMessage(response);
        if (lobby::LobbyParentController* lobby = lobby::LobbyParentController::Instance())
            lobby->onSwitchPopupRes();
    });
    onLobby<CM::AvatarList>([](CM::AvatarList& list) {
        if (lobby::TeenpattiLobbyController* lobby = lobby::TeenpattiLobbyController::Instance())
            lobby->handleAvatarList(list);
    });

    // Taken whatever table they name.
    onGame<CM::BroadcastMessage>(toTable(&TeenpattiGameController::handleBroadCastMessage), Tables::Any);
    // Bound by class ID, so the route gets the raw frame and decodes nothing: its arrival is all
    // that counts. A default TakeToLobby then sends the player out by the same call as a real one.
    onGame(
        CM::PlayNowFailure::CLASS_ID,
        [](Frame&) {
            if (TeenpattiGameController* controller = table())
                controller->takePlayerToLobby(TM::TakeToLobby{});
        },
        Tables::Any);
    // Must accept any table, since it is what makes a table current. Example: the player is at
    // table 7 and TableInfo for table 9 arrives; matched against 7 it would be dropped, the id
    // would stay 7, and table 9's seats and state would be dropped too. The ids are set before
    // onTableInfo(), and even when no table scene is up.
    onGame<TM::TableInfo>(
        [](TM::TableInfo& info) {
            GameData& data = GameData::instance();
            data.setCurrTableID(info.tableID);
            data.currTemplateID = info.templateId;
            if (TeenpattiGameController* controller = table())
                controller->onTableInfo(info);
        },
        Tables::Any);
    onGame<TM::TakeToLobby>(
        [](TM::TakeToLobby& message) {
            if (TeenpattiGameController* controller = table())
                controller->takePlayerToLobby(message);
        },
        Tables::Any);
    // Unlike the lobby route, this one does not store the response in GameData but hands it
    // straight to the table.
    onGame<TM::SwitchPopUpResponse>(
        [](TM::SwitchPopUpResponse& response) {
            dropStoredOffers();
            if (switchingOn())
                if (TeenpattiGameController* controller = table())
                    controller->onSwitchPopupRes(response);
        },
        Tables::Any);
    onGame<TM::SwitchGameBonusResponse>(toTable(&TeenpattiGameController::onSwitchGameBonusResponse),
                                        Tables::Any);
    // Looked up through the parent class, so the answer is not tied to the teen patti controller.
    // The switch goes on only if leaving the old table succeeded; otherwise the controller is told
    // of the refusal.
    onGame<TM::SwitchGameHandlerResponse>(
        [](TM::SwitchGameHandlerResponse& response) {
            table::GameParentController* controller = table::GameParentController::Instance();
            if (!controller)
                return;
            if (response.isLeaveTableSuccess)
                controller->onSwitchGameHandResponce();
            else
                controller->onSwitchGameRefused();
        },
        Tables::Any);

    // Only for the table the player sits at.
    onGame<TM::GamePlayTurn>(toTable(&TeenpattiGameController::handleGamePlayTurn));
    onGame<TM::GamePlayNotif>(toTable(&TeenpattiGameController::handleGamePlayNotifications));
    onGame<TM::ShowCardsResponse>(toTable(&TeenpattiGameController::onShowCardResponse));
    onGame<TM::SideShowRequest>(toTable(&TeenpattiGameController::onSideShowRequest));
    onGame<TM::TableSeats>(toTable(&TeenpattiGameController::onTableSeats));
    onGame<TM::TableState>(toTable(&TeenpattiGameController::onTableState));
    onGame<TM::GameSetup>(toTable(&TeenpattiGameController::setupGame));
    onGame<TM::GameStatus>(toTable(&TeenpattiGameController::handleGameStatusMessage));
    onGame<TM::ChangeSeatBalance>(toTable(&TeenpattiGameController::changeSeatBalanceHandler));
    onGame<TM::PotWinners>(toTable(&TeenpattiGameController::potWinnersHandler));
    onGame<TM::JackpotWinner>(toTable(&TeenpattiGameController::handleJackPotWinner));
    onGame<TM::JackpotSideshowWinner>(toTable(&TeenpattiGameController::showJackpotWinnerPopup));
    onGame<TM::VariationSelectResponse>(toTable(&TeenpattiGameController::variationsResponseHandler));
}

int64_t TeenpattiMessageHandler::currentTableId() const {
    return GameData::instance().currTableID();
}

void TeenpattiMessageHandler::log(const std::string& entry, const Frame& frame) const {
    shell::ControllerServices::instance().log(std::string(CLASSNAME) + " : " + entry + " : " +
                                              std::to_string(frame.classID) + " : " + frame.message());
}

void TeenpattiMessageHandler::processLobbyMessages(Frame& frame) {
    log("processQXTLobbyMessages", frame);
    TableMessageHandler::processLobbyMessages(frame);
}

void TeenpattiMessageHandler::processGameMessages(Frame& frame) {
    log("processQXTGameMessages", frame);
    // Every other frame ends the turn ring's alert.
    if (frame.classID != TM::ShowCardsResponse::CLASS_ID && frame.classID != TM::GamePlayNotif::CLASS_ID &&
        frame.classID != TM::SmileResponse::CLASS_ID)
        if (shell::AudioPlayer* player = shell::AudioPlayer::instance())
            player->stopSound(1);
    // Dispatch comes after the stop, so a sound that this frame's handler starts is not cut off by
    // the same frame.
    TableMessageHandler::processGameMessages(frame);
}

void TeenpattiMessageHandler::clearMessageQueue(std::deque<Frame>& pauseMessageList, bool clearEverything) {
    if (clearEverything) {
        pauseMessageList.clear();
        return;
    }
    // Example: TableInfo, GameSetup, TableSeats, GamePlayTurn becomes TableInfo, TableSeats. Which
    // table this is and who sits there still matter after a round has ended.
    table::PauseQueueTrim::keepOnly(pauseMessageList, [](const Frame& queued) {
        return queued.classID == TM::TableInfo::CLASS_ID || queued.classID == TM::TableSeats::CLASS_ID;
    });
}

// The cases may trim the queue or act early, but the frame is appended in every case. The push
// comes after the trim, so the frame that caused a trim survives it.
void TeenpattiMessageHandler::handleGamePause(Frame frame, std::deque<Frame>& pauseMessageList) {
    switch (frame.classID) {
        case CM::PlayNowFailure::CLASS_ID:
        case TM::TakeToLobby::CLASS_ID:
            clearMessageQueue(pauseMessageList, true);
            break;
        case TM::GamePlayNotif::CLASS_ID:
            try {
                // Decoding is done on a copy, so the queued frame stays as received and can be
                // decoded again at replay.
                Frame copy = frame;
                const auto notif = CommonLibrary::MessageReader::getMessage<TM::GamePlayNotif>(copy, clock());
                // The pot is right before the queue is replayed, and a turn of the user's is
                // reminded now, while the app is away: both on the main thread.
                if (postToMain_)
                    postToMain_([notif] {
                        // The lambda holds its own copy of notif because it may run after this
                        // call has returned, and it looks the controller up only then. The pot is
                        // updated for every notification type, the reminder is for PLAYER_TURN
                        // alone.
                        if (TeenpattiGameController* controller = table()) {
                            controller->setTablePotVal(notif.potSize);
                            if (notif.notifType == TeenpattiGameController::PLAYER_TURN)
                                controller->sendTurnNotification(notif);
                        }
                    });
            } catch (const std::exception&) {
                // The frame stays queued; its replay reports the decode error.
            }
            break;
        case TM::GameStatus::CLASS_ID:
            try {
                Frame copy = frame;
                const auto status = CommonLibrary::MessageReader::getMessage<TM::GameStatus>(copy, clock());
                // Example: TableInfo, GameSetup and GamePlayNotif are queued and status 5 arrives;
                // only TableInfo is left, then the status is appended, so the replay skips the
                // finished round's play. A status that fails to decode trims nothing and is still
                // queued.
                if (status.status == TeenpattiGameController::kStatusCompleted)
                    clearMessageQueue(pauseMessageList, false);
            } catch (const std::exception&) {
            }
            break;
        default:
            break;
    }
    pauseMessageList.push_back(std::move(frame));
}

}  // namespace teenpatti
