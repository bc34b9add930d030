#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <string>

#include "table/flow/TableMessageHandler.h"

namespace poker {

class PokerTableSink;

// The poker entry of the dispatcher: the lobby's switch offer, the table's messages routed to the
// session controller by class id, and the pause queue's trim while the app is away from the
// table. It keeps no state: the current table id and the stored messages are the shell's.
class PokerMessageHandler : public table::TableMessageHandler {
  public:
    using TableSource = std::function<PokerTableSink*()>;
    // The session controller of the table up now (none elsewhere), the log of every frame, and
    // the lobby's display of the offer just kept.
    struct Ports {
        TableSource table;
        std::function<void(const std::string& line)> log;
        std::function<void()> lobbyOffer;
    };

    PokerMessageHandler(const engine::Clock& clock, Ports ports);

    void processLobbyMessages(Frame& frame) override;
    void processGameMessages(Frame& frame) override;
    // Receiving thread, under the queue's lock: a take-to-lobby keeps only the account details,
    // a table reset keeps the seats, the table and the account details; the frame then joins.
    void handleGamePause(Frame frame, std::deque<Frame>& pauseMessageList) override;

    // Drops every frame whose class is not in keep; the survivors keep their order.
    static void clearMessageQueue(std::deque<Frame>& pauseMessageList, std::initializer_list<int32_t> keep);

  protected:
    int64_t currentTableId() const override;

  private:
    PokerTableSink* table() const;
    // Every game's stored offer goes; with the feature on this one is kept.
    static bool keepSwitchOffer(Frame& frame, const engine::Clock& clock);

    Ports ports_;
};

}  // namespace poker
