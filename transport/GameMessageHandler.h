#pragma once

#include <deque>

#include "messages/Frame.h"

namespace CommonLibrary {

// A game's own message handling (teen patti, rummy, poker, twenty-nine): the lobby's and the
// table's messages, and the trimming of the pause queue while the app is away on its table.
class GameMessageHandler {
  public:
    virtual ~GameMessageHandler() = default;
    // Main thread. Each decodes the frame itself; an error ends up in the dispatcher's log.
    virtual void processLobbyMessages(Frame& frame) = 0;
    virtual void processGameMessages(Frame& frame) = 0;
    // Receiving thread, under the lock of the frame lists: decides whether to append the frame
    // and which queued frames to drop. Must not block and must not call back into the dispatcher.
    virtual void handleGamePause(Frame frame, std::deque<Frame>& pauseMessageList) = 0;
    // Empties the handler's own kept pause frames (rummy keeps some); called at pause and resume.
    virtual void clearQueue(bool /*clearEverything*/) {}
};

}  // namespace CommonLibrary
