#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "games/rummy/messages/RummyMessage/GamePlayNotif.h"
#include "games/rummy/model/CardGroups.h"
#include "tests/support/ScriptedServer.h"

namespace testsupport {

// A game server that plays one rummy hand with the player: it answers the rummy lobbies, seats the player
// with two others (Asha and Ravi) at a five-seat table, deals 13 cards, answers the player's picks, discards,
// drop, finish and declare, plays the others' turns and ends the hand with its scores; leaving the table
// takes the player back to the rummy lobby. A connection dropped during the hand rejoins the table with the
// hand as the player last arranged it. DEALS RUMMY lists one tournament, and BET RUMMY offers two stakes;
// their tables play the same hand, and at the bet-rummy table Asha raises the stake. Switch Table deals
// the same hand anew at the next table.
class RummyHandScript : public ScriptedServer {
  public:
    static constexpr int64_t kAsha = 11;
    static constexpr int64_t kRavi = 12;
    // The first table; each switch moves the player to the next id.
    static constexpr int64_t kTable = 500;
    static constexpr int32_t kTournamentTemplate = 60;
    // The lower of the two bet-rummy stakes offered.
    static constexpr int32_t kBetTemplate = 41;
    // The deal, in the server's order, and the cut joker.
    static const std::vector<std::string>& dealtHand();
    static constexpr const char* kJoker = "8c";
    // The player's picks from the closed deck, in turn order.
    static const std::vector<std::string>& closedDeckForPlayer();

    RummyHandScript(FakeGameServer& server, Options options);
    ~RummyHandScript() override;

    // The card groups the player last sent (with a pick, a discard, a finish or the declare).
    rummy::CardGroups lastGroups() const;

  private:
    enum class Stage { Lobby, Playing, Declaring, Over };
    enum class Variant { Points, Bet, Deals };

    void onFrame(const CommonLibrary::Frame& frame) override;
    std::optional<RunningTable> runningTable() const override;
    // A turn notification with the turn's time, the closed deck and the open pile as they are.
    RummyMessage::GamePlayNotif notif(int32_t type, int64_t player, const std::string& card = "") const;
    void answerLobby();
    // The table, its seats and the order of play.
    void seatAtTable(bool recon);
    // The player's cards, the joker and the piles, and the game under way.
    void deal(const rummy::CardGroups& hand, bool recon);
    void openTable(Variant variant);
    void offerBetRummyStakes();
    // The bet-rummy stake goes up to `to`, raised by `player` (0: the table's opening stake).
    void raise(int64_t player, int64_t to);
    void rejoinTable();
    void playersTurn();
    void othersPlay();
    void endHand(int64_t winner);

    rummy::CardGroups groups_;

    // Only the script's thread touches these.
    Stage stage_ = Stage::Lobby;
    Variant variant_ = Variant::Points;
    int32_t betTemplate_ = kBetTemplate;
    int64_t stake_ = 0;
    bool dropped_ = false;
    std::size_t picks_ = 0;
    std::size_t thrown_ = 0;
    std::vector<std::string> openPile_;
    int64_t turnOf_ = 0;
};

}  // namespace testsupport
