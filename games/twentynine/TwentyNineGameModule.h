#pragma once

#include <memory>
#include <optional>
#include <string>

#include "shell/game/GameModuleBase.h"

namespace twentynine {

class TwentyNineMessageHandler;

// The twenty-nine game as the layers below it see it: its table scene (11) with the table
// controller and views, its message handler, and the automation's reach into the table (seat
// views by player, card codes, taps on hand cards). Its lobby (10) is the lobby layer's.
class TwentyNineGameModule : public shell::GameModuleBase {
  public:
    TwentyNineGameModule();
    ~TwentyNineGameModule() override;
    TwentyNineGameModule(const TwentyNineGameModule&) = delete;
    TwentyNineGameModule& operator=(const TwentyNineGameModule&) = delete;

    // The table's help popup lives with the common popups, which are loaded at every table.
    void registerTemplates(engine::Templates& templates) override;
    CommonLibrary::GameMessageHandler* messageHandler() override;
    std::optional<std::string> seatViewName(int64_t playerId) const override;
    std::optional<std::string> cardCode(const engine::Node& node) const override;
    void touchCard(const std::string& cardCode) override;
    void touchHandCard(int index) override;
    bool isMyTurn() const override;

  private:
    std::unique_ptr<TwentyNineMessageHandler> routes_;
};

}  // namespace twentynine
