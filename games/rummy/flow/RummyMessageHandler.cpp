/*
 * Routes rummy frames to the table controller and keeps the parts of them that other code reads
 * later in the shared game data. The constructor registers one handler per message type, and each
 * handler asks hooks_.table for the controller when its frame arrives, so without a controller the
 * frame is at most stored. While the app is away from the table, frames go to the pause store
 * instead. The two process methods wrap the base class's dispatch, naming the frame before it and
 * logging it afterwards.
 */
#include "games/rummy/flow/RummyMessageHandler.h"

#include "games/rummy/messages/RummyMessage/DealInfo.h"
#include "games/rummy/messages/RummyMessage/QZUpgradeNUJ.h"
#include "games/rummy/messages/RummyMessage/SwitchGameHandlerResponse.h"
#include "games/rummy/messages/RummyMessage/SwitchPopUpResponse.h"
#include "games/rummy/messages/RummyMessage/TableInfo.h"
#include "games/rummy/messages/RummyMessage/TableState.h"
#include "games/rummy/messages/RummyMessage/TakeToLobby.h"
#include "games/rummy/messages/RummyMessage/TrnPlayerList.h"
#include "messages/common/CommonMessage/ABFeatures.h"
#include "shell/game/GameModule.h"
#include "shell/game/GameRegistry.h"
#include "shell/state/GameData.h"
#include "transport/PayloadMask.h"

namespace rummy {

namespace {
shell::GameData& store() {
    return shell::GameData::instance();
}
}  // namespace

// T is deduced from the member pointer and also selects the message type to decode. For example,
// passing &RummyTableSink::onTableSeats registers a handler for TableSeats frames.
template <class T>
void RummyMessageHandler::onTable(void (RummyTableSink::*handler)(const T&), Tables tables) {
    onGame<T>(
        [this, handler](T& message) {
            if (RummyTableSink* table = hooks_.table ? hooks_.table() : nullptr)
                (table->*handler)(message);
        },
        tables);
}

// pauseStore_ is built from hooks_.sendDrop, not from the parameter that has been moved from, so
// hooks_ must stay declared before pauseStore_ in the class.
RummyMessageHandler::RummyMessageHandler(const engine::Clock& clock, Hooks hooks)
    : table::TableMessageHandler(clock), hooks_(std::move(hooks)), pauseStore_(clock, hooks_.sendDrop) {
    using namespace RummyMessage;
    // Accepted for any table.
    onGame(
        kPlayNowFailure,
        [this](Frame&) {
            // The failure frame is not decoded. An empty TakeToLobby takes its place, so the table
            // leaves by the same route as for a real one.
            if (RummyTableSink* table = hooks_.table ? hooks_.table() : nullptr)
                table->takePlayerToLobby(TakeToLobby{});
        },
        Tables::Any);
    onGame<TableInfo>(
        [this](TableInfo& info) {
            // The id and template are set even when no controller is up, and before the controller
            // runs. currentTableId() reports this id from here on.
            store().setCurrTableID(info.tableID);
            store().currTemplateID = info.templateId;
            if (RummyTableSink* table = hooks_.table ? hooks_.table() : nullptr)
                table->onTableInfo(info);
        },
        Tables::Any);
    onTable(&RummyTableSink::takePlayerToLobby, Tables::Any);
    onGame<TrnPlayerList>(
        [this](TrnPlayerList& list) {
            store().setSocketMessage(list);
            if (RummyTableSink* table = hooks_.table ? hooks_.table() : nullptr)
                table->onTrnPlayerDetails(list);
        },
        Tables::Any);
    onGame<QZUpgradeNUJ>([](QZUpgradeNUJ& notice) { store().setSocketMessage(notice); }, Tables::Any);
    onGame<SwitchPopUpResponse>(
        [this](SwitchPopUpResponse& offer) {
            // Old offers go before the feature check, so nothing stale stays stored when the
            // feature is off.
            forgetSwitchOffers();
            if (!switchGameEnabled())
                return;
            if (RummyTableSink* table = hooks_.table ? hooks_.table() : nullptr)
                table->onSwitchPopupRes(offer);
        },
        Tables::Any);
    onTable(&RummyTableSink::onSwitchGameBonusResponse, Tables::Any);
    onGame<SwitchGameHandlerResponse>(
        [this](SwitchGameHandlerResponse& response) {
            RummyTableSink* table = hooks_.table ? hooks_.table() : nullptr;
            if (!table)
                return;
            // A reply without success is not ignored: the table is told of the refusal as well.
            if (response.isLeaveTableSuccess)
                table->onSwitchGameHandResponce();
            else
                table->onSwitchGameRefused();
        },
        Tables::Any);

    // The current table only.
    onTable(&RummyTableSink::onTableSeats);
    onGame<TableState>([this](TableState& state) {
        // The table sees the previous state stored while it handles this one.
        if (RummyTableSink* table = hooks_.table ? hooks_.table() : nullptr)
            table->onTableState(state);
        store().setSocketMessage(state);
    });
    onTable(&RummyTableSink::setupGame);
    onTable(&RummyTableSink::onGameStatus);
    onTable(&RummyTableSink::changeSeatBalanceHandler);
    onTable(&RummyTableSink::onScoreWindow);
    onTable(&RummyTableSink::onGamePlayNotif);
    onTable(&RummyTableSink::onPlayerSeq);
    onTable(&RummyTableSink::onPlayerStateDetails);
    onTable(&RummyTableSink::onGameWinner);
    onTable(&RummyTableSink::onStakeUpdate);
    onGame<DealInfo>([this](DealInfo& info) {
        // Stored before the table is called, the reverse of the table state above, so a table that
        // reads the store while handling this finds the new deal.
        store().setSocketMessage(info);
        if (RummyTableSink* table = hooks_.table ? hooks_.table() : nullptr)
            table->onDealInfo(info);
    });
    onTable(&RummyTableSink::onResetCards);

    // The rummy lobby.
    onLobby<SwitchPopUpResponse>([this](SwitchPopUpResponse& offer) {
        forgetSwitchOffers();
        if (!switchGameEnabled())
            return;
        // The lobby hook takes no argument, so the offer has to be in the store before the hook
        // runs.
        store().setSocketMessage(offer);
        if (hooks_.lobbySwitchOffer)
            hooks_.lobbySwitchOffer();
    });
    onLobby<QZUpgradeNUJ>([](QZUpgradeNUJ& notice) { store().setSocketMessage(notice); });
}

int64_t RummyMessageHandler::currentTableId() const {
    return store().currTableID();
}

void RummyMessageHandler::forgetSwitchOffers() {
    // Each game keeps its own offer type; every game's stored offer goes.
    for (shell::GameModule* game : shell::GameRegistry::instance().modules())
        game->removeStoredSwitchOffer();
    store().removeSocketMessage<RummyMessage::SwitchPopUpResponse>();
}

bool RummyMessageHandler::switchGameEnabled() {
    // Without the switches the feature counts as off.
    const auto ab = store().getSocketMessage<CommonMessage::ABFeatures>();
    return ab && ab->switchGameEnabled;
}

// Only the prefix and the message name are logged as they are; the payload passes through the mask
// first.
void RummyMessageHandler::log(const std::string& prefix, const Frame& frame) const {
    if (hooks_.log)
        hooks_.log(prefix + frame.messageName + " : " + CommonLibrary::PayloadMask::mask(frame.message()));
}

void RummyMessageHandler::processGameMessages(Frame& frame) {
    // The placeholder is set before dispatch, so a frame whose name nothing replaces is logged by
    // its class id, for example "Unprocessed 42".
    frame.messageName = "Unprocessed " + std::to_string(frame.classID);
    try {
        table::TableMessageHandler::processGameMessages(frame);
    } catch (...) {
        // A frame that fails is logged too, and the exception goes on to the caller unchanged.
        log("processRummyGameMessages : ", frame);
        throw;
    }
    log("processRummyGameMessages : ", frame);
}

void RummyMessageHandler::processLobbyMessages(Frame& frame) {
    frame.messageName = "Unprocessed " + std::to_string(frame.classID);
    table::TableMessageHandler::processLobbyMessages(frame);
    log("processRummyLobbyMessages : ", frame);
}

// The store takes over the frame and rebuilds pauseMessageList from everything it keeps, rather
// than appending to it.
void RummyMessageHandler::handleGamePause(Frame frame, std::deque<Frame>& pauseMessageList) {
    pauseStore_.handleGamePause(std::move(frame), pauseMessageList);
}

void RummyMessageHandler::clearQueue(bool clearEverything) {
    pauseStore_.clearQueue(clearEverything);
}

}  // namespace rummy
