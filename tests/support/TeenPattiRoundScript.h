#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>

#include "games/teenpatti/messages/TeenpattiMessage/GamePlayTurn.h"
#include "games/teenpatti/messages/TeenpattiMessage/PlayerCardDetails.h"
#include "tests/support/ScriptedServer.h"
#include "tests/support/TeenPattiRound.h"

namespace testsupport {

// A game server that plays the teen patti round with the player, round after round: TEEN PATTI
// and PLAY NOW seat the player with Ravi and Meena and deal. The player may look at the cards,
// play blind or chaal, raise, pack, and answer Ravi's side show; Meena shows at the end. The
// player's pair of kings beats both hands; a player who packs watches Ravi win. Switch Table deals
// the round anew at the next table.
class TeenPattiRoundScript : public ScriptedServer, private TeenPattiRound {
  public:
    TeenPattiRoundScript(FakeGameServer& server, Options options);
    ~TeenPattiRoundScript() override;

  private:
    void onFrame(const CommonLibrary::Frame& frame) override;
    std::optional<RunningTable> runningTable() const override { return std::nullopt; }

    void deal();
    // The player's turn: blind until the cards are seen, a show once one other is left.
    TeenpattiMessage::GamePlayTurn turn() const;
    void playersTurn();
    void onPlayersBet(int64_t amount);
    void othersBet();
    void bet(int64_t player, int32_t notifType, int64_t amount);
    void packs(int64_t player);
    // A show bet against another player, whose cards are then compared.
    void shows(int64_t player, int64_t against, int64_t amount);
    void onSideShowAnswer(bool accepted);
    // The last other player shows against the player, or the player against the last other.
    void showdown(int64_t shownBy);
    void endRound(int64_t winner, TeenpattiMessage::PlayerCardDetails winning,
                  TeenpattiMessage::PlayerCardDetails losing);
    static TeenpattiMessage::PlayerCardDetails handOf(int64_t player);

    // Only the script's thread touches these.
    bool atTable_ = false;
    bool playing_ = false;
    bool userIn_ = false;
    bool seen_ = false;
    bool playersTurn_ = false;
    bool sideShowAsked_ = false;
    int bets_ = 0;
    int64_t pot_ = 0;
    std::set<int64_t> othersIn_;
    std::map<int64_t, int64_t> balances_;
};

}  // namespace testsupport
