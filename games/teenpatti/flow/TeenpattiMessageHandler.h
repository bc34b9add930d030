#pragma once

#include <cstdint>
#include <deque>
#include <functional>

#include "table/flow/TableMessageHandler.h"

namespace teenpatti {

// Routes the teen patti frames the dispatcher hands on: the lobby's (the switch offer, the
// avatar list), the table's to the teen patti table controller, and the trimming of the pause
// queue while the app is away from the table. Frames of other tables are dropped, except those
// that describe or leave a table. It keeps no state of its own.
class TeenpattiMessageHandler : public table::TableMessageHandler {
  public:
    static constexpr const char* CLASSNAME = "TeenpattiMessageHandler";
    // Hands work to the main thread (the engine's post queue); callable from any thread.
    using PostToMain = std::function<void(std::function<void()>)>;

    TeenpattiMessageHandler(const engine::Clock& clock, PostToMain postToMain);

    void processLobbyMessages(Frame& frame) override;
    void processGameMessages(Frame& frame) override;
    // Receiving thread, under the dispatcher's lock: moves frames about and decodes only what
    // it needs; anything for the table goes to the main thread.
    void handleGamePause(Frame frame, std::deque<Frame>& pauseMessageList) override;

    // clearEverything: empties the list; otherwise keeps only the table's record and seats, in
    // their order.
    static void clearMessageQueue(std::deque<Frame>& pauseMessageList, bool clearEverything);

  protected:
    int64_t currentTableId() const override;

  private:
    void log(const std::string& entry, const Frame& frame) const;

    PostToMain postToMain_;
};

}  // namespace teenpatti
