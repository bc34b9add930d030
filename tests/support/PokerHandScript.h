#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "games/poker/messages/PokerMessage/GamePlayTurn.h"
#include "tests/support/HoldemHand.h"
#include "tests/support/ScriptedServer.h"

namespace testsupport {

// A game server that plays the hold'em hand with the player, hand after hand: POKER and PLAY NOW
// seat the player with Asha and Ravi and deal. The player calls, raises or folds; Asha raises,
// Ravi goes all in and Asha calls whatever the player bet; the board runs out and the pots go to
// Ravi's kings and (when the player stayed in) the player's queens. Switch Table deals the hand
// anew at the next table.
class PokerHandScript : public ScriptedServer, private HoldemHand {
  public:
    PokerHandScript(FakeGameServer& server, Options options);
    ~PokerHandScript() override;

  private:
    void onFrame(const CommonLibrary::Frame& frame) override;
    std::optional<RunningTable> runningTable() const override { return std::nullopt; }

    // The high-stakes chooser's stakes.
    void offerHighStakes();
    void deal();
    void playersTurn(PokerMessage::GamePlayTurn options);
    // A player puts `amount` more in, announced as `type`.
    void bets(int64_t player, int32_t type, int64_t amount);
    void onPlayersAction(int32_t type, int64_t amount);
    void ashaRaises();
    void raviGoesAllIn();
    void showdown();

    // Only the script's thread touches these.
    bool atTable_ = false;
    bool playersTurn_ = false;
    bool folded_ = false;
    int step_ = 0;
    std::map<int64_t, int64_t> chips_, in_;
};

}  // namespace testsupport
