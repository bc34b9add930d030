#pragma once

// What the table framework asks of the games above it and of the store and promotions, as small
// interfaces with stand-ins. Each later piece replaces the stand-ins it owns:
//
//   per-game seats        TableSeatLookup     teen patti GameSeats, poker PokerGameSeats, rummy seats
//   quick chat            QuickChatTable      teen patti and poker chat template data
//   table overrides       the virtual hooks of flow/GameParentController.h, which each game's
//                         table controller overrides
//   automation            TableAutomation     the game whose table the automation hook reads
//   header, menu, chat    TablePanels         the table header, back menu and chat pieces
//
// TableNeighbours::instance() holds one of each, stand-ins until a module installs its own.
// The store, promotion and ad widgets sit below the lobbies, in shell/roles/WidgetRoles.h.
// Tracking and the native bridge lie below the table and are used directly.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Node;
}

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

// The table's panels that later pieces build (the header and back menu, the chat window).
class TablePanels {
  public:
    virtual ~TablePanels() = default;
    // The header on scene layer 1, shown.
    virtual void placeHeader(engine::Node& /*layer1*/) {}
    virtual engine::Node* settingsButton() const { return nullptr; }
    // The back menu on popup layer 2, hidden, no scene change under way.
    virtual void placeBackMenu() {}
    // A lobby exit or table switch is under way: the back menu stays shut.
    virtual bool backMenuSceneChanging() const { return false; }
    virtual void showBackMenu(const std::string& /*switchTableLabel*/) {}
    // The back menu's switch-table button pressable or not.
    virtual void enableSwitchTableBut(bool /*isEnabled*/) {}
    // The chat window, hidden, without its quick-message buttons (they come again with the
    // next quick-message list).
    virtual void resetChatContent() {}
    // The chat button: the window shown and told it opened.
    virtual void openChatWindow() {}
};

// One of each, stand-ins by default. A module that owns a role installs its own; the holder
// keeps it for the run.
struct TableNeighbours {
    std::unique_ptr<TableSeatLookup> seats = std::make_unique<TableSeatLookup>();
    std::unique_ptr<QuickChatTable> quickChat = std::make_unique<QuickChatTable>();
    std::unique_ptr<TableAutomation> automation = std::make_unique<TableAutomation>();
    std::unique_ptr<TablePanels> panels = std::make_unique<TablePanels>();

    static TableNeighbours& instance();
    // Back to the stand-ins (test fixtures).
    static void reset() { instance() = TableNeighbours{}; }
};

}  // namespace table
