/*
 * Logs seep's lobby and game frames with their payload masked, and queues the frames that are
 * handed over during a pause.
 */
#include "games/twentynine/seep/SeepMessageHandler.h"

#include "messages/Frame.h"
#include "transport/PayloadMask.h"

namespace twentynine {

void SeepMessageHandler::log(const std::string& prefix, CommonLibrary::Frame& frame) const {
    // The name is written into the caller's frame even when no log is set.
    frame.messageName = "Unprocessed " + std::to_string(frame.classID);
    if (log_)
        log_(prefix + frame.messageName + " : " + CommonLibrary::PayloadMask::mask(frame.message()));
}

void SeepMessageHandler::processLobbyMessages(CommonLibrary::Frame& frame) {
    log("processSeepLobbyMessages : ", frame);
}

void SeepMessageHandler::processGameMessages(CommonLibrary::Frame& frame) {
    log("processSeepGameMessages : ", frame);
}

void SeepMessageHandler::handleGamePause(CommonLibrary::Frame frame,
                                         std::deque<CommonLibrary::Frame>& pauseMessageList) {
    // The frame came by value, so it can be moved to the back of the list, which keeps arrival
    // order.
    pauseMessageList.push_back(std::move(frame));
}

}  // namespace twentynine
