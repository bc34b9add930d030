#pragma once

// What the table framework asks of the games above it and of the store and promotions, as small
// interfaces with stand-ins. Each later piece replaces the stand-ins it owns:
//
//   per-game seats        TableSeatLookup     the stand-in table's; each game's controller answers
//   quick chat            QuickChatTable      for its own seats and chat texts through the base's
//                                             showChatOnSeat and quickChatText hooks
//   table overrides       the virtual hooks of flow/GameParentController.h, which each game's
//                         table controller overrides
//   automation            TableAutomation     the game whose table the automation hook reads
//
// TableNeighbours::instance() holds one of each, stand-ins until a module installs its own.
// The store, promotion and ad widgets sit below the lobbies, in shell/roles/WidgetRoles.h.
// Tracking and the native bridge lie below the table and are used directly.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace table {

class SeatView;

// ---- games ----

// The seat manager of the game at the table: where a player sits and the view showing them.
class TableSeatLookup {
  public:
    virtual ~TableSeatLookup() = default;
    // -1 when the player has no seat.
    virtual int32_t seatOfPlayer(int64_t /*playerId*/) const { return -1; }
    virtual SeatView* seatView(int32_t /*index*/) const { return nullptr; }
    // The seat's chat bubble; false when the player has no seat here.
    virtual bool showChatText(int64_t /*playerId*/, const std::string& /*text*/) { return false; }
};

// A game's quick-chat texts by key; "" for a key it lacks.
class QuickChatTable {
  public:
    virtual ~QuickChatTable() = default;
    virtual std::string chatTemplate(std::string_view /*key*/) const { return ""; }
};

// What the automation hook reads of the table in play.
class TableAutomation {
  public:
    virtual ~TableAutomation() = default;
    // The seat view's name for a player ("" without one).
    virtual std::string seatViewName(int64_t /*playerId*/) const { return ""; }
    // Taps a hand card by its code; false when the hand has no such card.
    virtual bool tapHandCard(std::string_view /*code*/) { return false; }
};

// One of each, stand-ins by default. A module that owns a role installs its own; the holder
// keeps it for the run.
struct TableNeighbours {
    std::unique_ptr<TableSeatLookup> seats = std::make_unique<TableSeatLookup>();
    std::unique_ptr<QuickChatTable> quickChat = std::make_unique<QuickChatTable>();
    std::unique_ptr<TableAutomation> automation = std::make_unique<TableAutomation>();

    static TableNeighbours& instance();
    // Back to the stand-ins (test fixtures).
    static void reset() { instance() = TableNeighbours{}; }
};

}  // namespace table
