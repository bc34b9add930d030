/*
 * Routes poker messages to the table's controller and decides what survives in the queue while the
 * game is paused. The constructor registers one handler per message class, and the base class's
 * process methods run them. Each table handler asks the table port for the controller when its
 * message arrives, so with no table up the call is skipped. Switch offers and the current table id
 * go to the shared GameData, where later handlers read them. handleGamePause works apart from this
 * routing: it trims and fills the queue without running a handler.
 */
#include "games/poker/flow/PokerMessageHandler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "games/poker/flow/PokerTableSink.h"
#include "games/poker/messages/PokerMessage/ChangeSeatBalance.h"
#include "games/poker/messages/PokerMessage/DealCards.h"
#include "games/poker/messages/PokerMessage/GamePlayNotif.h"
#include "games/poker/messages/PokerMessage/GamePlayTurn.h"
#include "games/poker/messages/PokerMessage/GameSetup.h"
#include "games/poker/messages/PokerMessage/GameStatus.h"
#include "games/poker/messages/PokerMessage/PlayerBetList.h"
#include "games/poker/messages/PokerMessage/PotWinnerList.h"
#include "games/poker/messages/PokerMessage/SwitchGameBonusResponse.h"
#include "games/poker/messages/PokerMessage/SwitchGameHandlerResponse.h"
#include "games/poker/messages/PokerMessage/SwitchPopUpResponse.h"
#include "games/poker/messages/PokerMessage/TableInfo.h"
#include "games/poker/messages/PokerMessage/TableSeats.h"
#include "games/poker/messages/PokerMessage/TableState.h"
#include "games/poker/messages/PokerMessage/TakeToLobby.h"
#include "messages/JavaWrapper.h"
#include "messages/common/CommonMessage/ABFeatures.h"
#include "messages/common/CommonMessage/AccountDetailResponse.h"
#include "messages/common/CommonMessage/PlayNowFailure.h"
#include "shell/game/GameModule.h"
#include "shell/game/GameRegistry.h"
#include "shell/state/GameData.h"
#include "table/flow/PauseQueueTrim.h"

namespace poker {

namespace PM = PokerMessage;
namespace CM = CommonMessage;
using shell::GameData;

namespace {
constexpr int32_t kTableReset = 5;

// Counts as off until an ABFeatures message has been stored.
bool switchGameEnabled() {
    const auto features = GameData::instance().getSocketMessage<CM::ABFeatures>();
    return features && features->switchGameEnabled;
}

void removeEveryStoredOffer() {
    for (shell::GameModule* game : shell::GameRegistry::instance().modules())
        game->removeStoredSwitchOffer();
}
}  // namespace

PokerMessageHandler::PokerMessageHandler(const engine::Clock& clock, Ports ports)
    : TableMessageHandler(clock), ports_(std::move(ports)) {
    // In the lobby an offer is announced only after it is stored, so the display can read it from
    // GameData. With the feature off, or no lobbyOffer port, nothing is announced.
    onLobby(PM::SwitchPopUpResponse::CLASS_ID, [this](Frame& frame) {
        if (keepSwitchOffer(frame, this->clock()) && ports_.lobbyOffer)
            ports_.lobbyOffer();
    });

    // Messages for whichever table: the new table's information, the way back to the lobby and
    // the switch-game offer and answer.
    onGame(
        CM::PlayNowFailure::CLASS_ID,
        [this](Frame&) {
            // A failed play-now takes the same way out as a server's take-to-lobby: an empty
            // message with bootout false stands in for the one the server did not send.
            if (PokerTableSink* t = table()) {
                PM::TakeToLobby back;
                back.bootout = false;
                t->takePlayerToLobby(back);
            }
        },
        Tables::Any);
    onGame<PM::TableInfo>(
        [this](PM::TableInfo& info) {
            // The id is stored before the controller hears of the table, and even when no
            // controller is up, because currentTableId() answers from it. A controller that asks
            // for the current table inside onTableInfo thus gets the new one.
            GameData& data = GameData::instance();
            data.setCurrTableID(info.tableID);
            data.currTemplateID = info.templateId;
            if (PokerTableSink* t = table())
                t->onTableInfo(info);
        },
        Tables::Any);
    onGame<PM::TakeToLobby>(
        [this](PM::TakeToLobby& back) {
            if (PokerTableSink* t = table())
                t->takePlayerToLobby(back);
        },
        Tables::Any);
    onGame(
        PM::SwitchPopUpResponse::CLASS_ID,
        [this](Frame& frame) {
            // keepSwitchOffer has already decoded the frame, so the offer is read back from the
            // store instead of being decoded a second time.
            if (!keepSwitchOffer(frame, this->clock()))
                return;
            if (PokerTableSink* t = table())
                if (const auto offer = GameData::instance().getSocketMessage<PM::SwitchPopUpResponse>())
                    t->onSwitchPopupRes(*offer);
        },
        Tables::Any);
    onGame<PM::SwitchGameBonusResponse>(
        [this](PM::SwitchGameBonusResponse& bonus) {
            if (PokerTableSink* t = table())
                t->onSwitchGameBonusResponse(bonus);
        },
        Tables::Any);
    onGame<PM::SwitchGameHandlerResponse>(
        [this](PM::SwitchGameHandlerResponse& answer) {
            PokerTableSink* t = table();
            if (!t)
                return;
            if (answer.isLeaveTableSuccess)
                t->onSwitchGameHandResponce();
            else
                t->onSwitchGameRefused();
        },
        Tables::Any);

    // Messages for the current table only.
    auto to = [this](auto handler) {
        // Wraps a controller method as a message handler. The method pointer is copied into the
        // lambda, since the argument is gone once the constructor ends, and the controller is
        // looked up per message, so one handler serves successive tables.
        return [this, handler](auto& message) {
            if (PokerTableSink* t = table())
                (t->*handler)(message);
        };
    };
    onGame<PM::GamePlayTurn>(to(&PokerTableSink::onGamePlayTurn));
    onGame<PM::GamePlayNotif>(to(&PokerTableSink::onGamePlayNotif));
    onGame<PM::GameStatus>(to(&PokerTableSink::onGameStatus));
    onGame<PM::TableSeats>(to(&PokerTableSink::onTableSeats));
    onGame<PM::TableState>(to(&PokerTableSink::onTableState));
    onGame<PM::GameSetup>(to(&PokerTableSink::onGameSetup));
    onGame<PM::DealCards>(to(&PokerTableSink::OnCommunityCardsReceive));
    onGame<PM::ChangeSeatBalance>(to(&PokerTableSink::changeSeatBalanceHandler));
    onGame<PM::PotWinnerList>(to(&PokerTableSink::HandlePotWinners));
    onGame<PM::PlayerBetList>(to(&PokerTableSink::OnBetListReceived));
}

PokerTableSink* PokerMessageHandler::table() const {
    return ports_.table ? ports_.table() : nullptr;
}

int64_t PokerMessageHandler::currentTableId() const {
    return GameData::instance().currTableID();
}

// The old offers go before the feature test, so a message that arrives with the feature off still
// clears them. They also go before the new offer is stored, so that the removal cannot take the
// new one with it. Returns true only when the offer was stored.
bool PokerMessageHandler::keepSwitchOffer(Frame& frame, const engine::Clock& clock) {
    removeEveryStoredOffer();
    if (!switchGameEnabled())
        return false;
    GameData::instance().setSocketMessage(
        CommonLibrary::MessageReader::getMessage<PM::SwitchPopUpResponse>(frame, clock));
    return true;
}

void PokerMessageHandler::processLobbyMessages(Frame& frame) {
    // Set before the base runs, as a default: a frame whose name nobody replaces is logged as, for
    // example, "Unprocessed 42". The log line comes after the base call so that it shows the final
    // name.
    frame.messageName = "Unprocessed " + std::to_string(frame.classID);
    TableMessageHandler::processLobbyMessages(frame);
    if (ports_.log)
        ports_.log("processPokerLobbyMessages : " + frame.messageName + " : " + frame.message());
}

void PokerMessageHandler::processGameMessages(Frame& frame) {
    frame.messageName = "Unprocessed " + std::to_string(frame.classID);
    TableMessageHandler::processGameMessages(frame);
    if (ports_.log)
        ports_.log("processPokerGameMessages : " + frame.messageName + " : " + frame.message());
}

void PokerMessageHandler::clearMessageQueue(std::deque<Frame>& pauseMessageList,
                                            std::initializer_list<int32_t> keep) {
    table::PauseQueueTrim::keepOnly(pauseMessageList, [&](const Frame& queued) {
        return std::find(keep.begin(), keep.end(), queued.classID) != keep.end();
    });
}

// Trims what the new frame makes pointless, then appends the frame, so a frame is never dropped by
// its own trim. With TableInfo, AccountDetailResponse and DealCards waiting, a TakeToLobby leaves
// AccountDetailResponse and TakeToLobby. With TableSeats, DealCards and TableInfo waiting, a
// TableState of 5 leaves TableSeats, TableInfo and TableState. Any other state, and any other
// class, is just appended.
void PokerMessageHandler::handleGamePause(Frame frame, std::deque<Frame>& pauseMessageList) {
    if (frame.classID == CM::PlayNowFailure::CLASS_ID || frame.classID == PM::TakeToLobby::CLASS_ID) {
        clearMessageQueue(pauseMessageList, {CM::AccountDetailResponse::CLASS_ID});
    } else if (frame.classID == PM::TableState::CLASS_ID) {
        // A state that does not decode trims nothing: the frame still joins the queue, and the
        // replay reports the decode error on the main thread.
        bool reset = false;
        try {
            reset =
                CommonLibrary::JavaWrapper::read<PM::TableState>(frame.message()).tableState == kTableReset;
        } catch (const std::exception&) {
            reset = false;
        }
        if (reset)
            clearMessageQueue(pauseMessageList, {PM::TableSeats::CLASS_ID, PM::TableInfo::CLASS_ID,
                                                 CM::AccountDetailResponse::CLASS_ID});
    }
    // The frame is moved from here, so its class id and text must be read above this line.
    pauseMessageList.push_back(std::move(frame));
}

}  // namespace poker
