/*
 * Dispatches each frame by class id through the lobby or the game route map, and hands it to a
 * hook when no route takes it.
 */
#include "table/flow/TableMessageHandler.h"

namespace table {

void TableMessageHandler::processLobbyMessages(Frame& frame) {
    const auto it = lobbyRoutes_.find(frame.classID);
    if (it == lobbyRoutes_.end()) {
        unrouted(frame);
        return;
    }
    it->second(frame);
}

void TableMessageHandler::processGameMessages(Frame& frame) {
    const auto it = gameRoutes_.find(frame.classID);
    if (it == gameRoutes_.end()) {
        unrouted(frame);
        return;
    }
    // Checked before the route runs, so a Current route never decodes a frame addressed to another
    // table.
    if (it->second.tables == Tables::Current && frame.receiverID != currentTableId()) {
        wrongTable(frame);
        return;
    }
    it->second.route(frame);
}

void TableMessageHandler::handleGamePause(Frame frame, std::deque<Frame>& pauseMessageList) {
    pauseMessageList.push_back(std::move(frame));
}

}  // namespace table
