#pragma once

#include <deque>
#include <functional>
#include <string>

#include "transport/GameMessageHandler.h"

namespace twentynine {

// Seep (game 4) has no messages, screens or play of its own; its handler only logs what it would
// be given. Nothing routes to it: seep's scene numbers are the poker lobby's and table's.
class SeepMessageHandler : public CommonLibrary::GameMessageHandler {
  public:
    using Log = std::function<void(const std::string&)>;
    explicit SeepMessageHandler(Log log) : log_(std::move(log)) {}

    void processLobbyMessages(CommonLibrary::Frame& frame) override;
    void processGameMessages(CommonLibrary::Frame& frame) override;
    // Keeps the frame in the dispatcher's list, so none is lost should seep ever be routed.
    void handleGamePause(CommonLibrary::Frame frame,
                         std::deque<CommonLibrary::Frame>& pauseMessageList) override;

  private:
    void log(const std::string& prefix, CommonLibrary::Frame& frame) const;

    Log log_;
};

}  // namespace twentynine
