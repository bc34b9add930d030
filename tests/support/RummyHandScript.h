#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "games/rummy/messages/RummyMessage/GamePlayNotif.h"
#include "games/rummy/model/CardGroups.h"
#include "messages/AbstractMessage.h"
#include "messages/Frame.h"
#include "tests/support/FakeGameServer.h"

namespace testsupport {

// A game server that plays one rummy hand with the player, on a FakeGameServer: it answers the
// guest login and the lobbies, seats the player with two others (Asha and Ravi) at a five-seat
// table, deals 13 cards, answers the player's picks, discards, drop, finish and declare, plays
// the others' turns and ends the hand with its scores; leaving the table takes the player back
// to the rummy lobby. A connection dropped during the hand rejoins the table with the hand as the
// player last arranged it. DEALS RUMMY lists one tournament, and BET RUMMY offers two stakes;
// their tables play the same hand, and at the bet-rummy table Asha raises the stake.
//
// Its answers run on its own thread. The frames the client sent are kept for tests to read.
class RummyHandScript {
  public:
    static constexpr int64_t kPlayer = 77;
    static constexpr int64_t kAsha = 11;
    static constexpr int64_t kRavi = 12;
    static constexpr int64_t kTable = 500;
    static constexpr int32_t kTournamentTemplate = 60;
    // The lower of the two bet-rummy stakes offered.
    static constexpr int32_t kBetTemplate = 41;
    // The deal, in the server's order, and the cut joker.
    static const std::vector<std::string>& dealtHand();
    static constexpr const char* kJoker = "8c";
    // The player's picks from the closed deck, in turn order.
    static const std::vector<std::string>& closedDeckForPlayer();

    struct Options {
        // How long each of the others takes for a step of a turn (a person watching needs time).
        std::chrono::milliseconds othersStep{0};
    };

    RummyHandScript(FakeGameServer& server, Options options);
    ~RummyHandScript();
    RummyHandScript(const RummyHandScript&) = delete;
    RummyHandScript& operator=(const RummyHandScript&) = delete;

    // The next frame of that class the client sent; the frames before it are passed over.
    std::optional<CommonLibrary::Frame> expect(int32_t classID, std::chrono::milliseconds timeout);
    // The card groups the player last sent (with a pick, a discard, a finish or the declare).
    rummy::CardGroups lastGroups() const;

  private:
    enum class Stage { Lobby, Playing, Declaring, Over };
    enum class Variant { Points, Bet, Deals };

    void run();
    void onFrame(const CommonLibrary::Frame& frame);
    // A turn notification with the turn's time, the closed deck and the open pile as they are.
    RummyMessage::GamePlayNotif notif(int32_t type, int64_t player, const std::string& card = "") const;
    void toClient(const CommonLibrary::AbstractMessage& message, int64_t receiver = 0);
    void toTable(const CommonLibrary::AbstractMessage& message) { toClient(message, kTable); }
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
    void pause();

    FakeGameServer& server_;
    Options options_;

    mutable std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<CommonLibrary::Frame> received_;
    rummy::CardGroups groups_;
    bool stop_ = false;

    // Only the script's thread touches these.
    Stage stage_ = Stage::Lobby;
    Variant variant_ = Variant::Points;
    int64_t stake_ = 0;
    bool dropped_ = false;
    std::size_t picks_ = 0;
    std::size_t thrown_ = 0;
    std::vector<std::string> openPile_;
    int64_t turnOf_ = 0;

    // Last, so that it starts after everything it reads is made.
    std::thread thread_;
};

}  // namespace testsupport
