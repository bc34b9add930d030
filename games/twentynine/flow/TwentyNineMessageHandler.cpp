/*
 * Passes incoming twenty-nine messages to the table sink and logs each frame that passes through.
 * The constructor ties message types to sink operations; processGameMessages then lets the table
 * base do the dispatching and logs the outcome. The current table id lives in the shared GameData,
 * where table information writes it and currentTableId reads it back.
 */
#include "games/twentynine/flow/TwentyNineMessageHandler.h"

#include "games/twentynine/messages/TwentyNineMessage/TableInfo.h"
#include "shell/state/GameData.h"
#include "transport/PayloadMask.h"

namespace twentynine {

// T is deduced from the sink operation, so one argument registers both type and target. The sink
// is asked for at delivery, not at registration, so a changed scene gets its own messages; with no
// sink the message is dropped.
template <class T>
void TwentyNineMessageHandler::onTable(void (TwentyNineTableSink::*handler)(const T&)) {
    onGame<T>([this, handler](T& message) {
        if (TwentyNineTableSink* table = hooks_.table ? hooks_.table() : nullptr)
            (table->*handler)(message);
    });
}

TwentyNineMessageHandler::TwentyNineMessageHandler(const engine::Clock& clock, Hooks hooks)
    : table::TableMessageHandler(clock), hooks_(std::move(hooks)) {
    using namespace TwentyNineMessage;
    // The id is stored before the sink runs and even when there is no sink, so later frames are
    // matched against the new table.
    onGame<TableInfo>(
        [this](TableInfo& info) {
            shell::GameData::instance().setCurrTableID(info.tableId);
            if (TwentyNineTableSink* table = hooks_.table ? hooks_.table() : nullptr)
                table->onTableInfo(info);
        },
        Tables::Any);
    onTable(&TwentyNineTableSink::onTableSeats);
    onTable(&TwentyNineTableSink::onTableState);
    onTable(&TwentyNineTableSink::onGameSetup);
    onTable(&TwentyNineTableSink::onGamePlayHandCards);
    onTable(&TwentyNineTableSink::onGamePlayBid);
    onTable(&TwentyNineTableSink::onTableTrumpSet);
    onTable(&TwentyNineTableSink::onUserCardOptions);
    onTable(&TwentyNineTableSink::onShowTrumpResponse);
    onTable(&TwentyNineTableSink::onScoreWindow);
    onTable(&TwentyNineTableSink::onGamePlayNotif);
    onTable(&TwentyNineTableSink::onTrickWinner);
    onTable(&TwentyNineTableSink::onGameStatus);
    onTable(&TwentyNineTableSink::onGameWinner);
}

int64_t TwentyNineMessageHandler::currentTableId() const {
    return shell::GameData::instance().currTableID();
}

void TwentyNineMessageHandler::log(const std::string& prefix, const Frame& frame) const {
    if (hooks_.log)
        hooks_.log(prefix + frame.messageName + " : " + CommonLibrary::PayloadMask::mask(frame.message()));
}

void TwentyNineMessageHandler::processGameMessages(Frame& frame) {
    // A placeholder for the log: a frame whose name is not replaced during processing shows up as,
    // say, "Unprocessed 57".
    frame.messageName = "Unprocessed " + std::to_string(frame.classID);
    try {
        table::TableMessageHandler::processGameMessages(frame);
    } catch (...) {
        // The failing frame is logged too, then the exception goes on to the caller unchanged.
        log("processTwentyNineGameMessages : ", frame);
        throw;
    }
    log("processTwentyNineGameMessages : ", frame);
}

void TwentyNineMessageHandler::processLobbyMessages(Frame& frame) {
    // The lobby's own frames are the lobby base's; nothing of the game's is read there.
    frame.messageName = "Unprocessed " + std::to_string(frame.classID);
    log("processTwentyNineLobbyMessages : ", frame);
}

}  // namespace twentynine
