#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "messages/AbstractMessage.h"
#include "messages/Frame.h"
#include "tests/support/FakeGameServer.h"

namespace testsupport {

// A game server that plays a scripted game with a guest, on a FakeGameServer: it answers the
// guest login (player 77, "Guest"), the main lobby with the game's tile and the requests the lobby
// and table screens make in any game (the shop and a pack's purchase, the free chips and a friend's
// code, the daily claim, the quick-chat list), and hands every other frame to the game's script. A player
// whose game is under way is sent back to its table on the way into the main lobby; a player who asks for
// another table (Switch Table) moves to a new table id of the same template.
//
// Its answers run on its own thread, started by `start()` once the script is made. The frames
// the client sent are kept for tests to read.
class ScriptedServer {
  public:
    static constexpr int64_t kPlayer = 77;

    struct Options {
        // How long each of the others takes for a step of a turn (a person watching needs time).
        std::chrono::milliseconds othersStep{0};
    };

    virtual ~ScriptedServer();
    ScriptedServer(const ScriptedServer&) = delete;
    ScriptedServer& operator=(const ScriptedServer&) = delete;

    // The next frame of that class the client sent; the frames before it are passed over.
    std::optional<CommonLibrary::Frame> expect(int32_t classID, std::chrono::milliseconds timeout);

  protected:
    // `tiles`: the main lobby's; `table`: the first table the game is played at.
    ScriptedServer(FakeGameServer& server, Options options, std::vector<int32_t> tiles, int64_t table);
    // Starts answering; the last step of the script's constructor.
    void start();
    // Stops answering; the first step of the script's destructor, before its members go.
    void stop();

    // A frame other than the login's and the main lobby's.
    virtual void onFrame(const CommonLibrary::Frame& frame) = 0;
    // The game and table a player coming back belongs at, while a game is under way.
    struct RunningTable {
        int32_t gid = 0;
        int64_t table = 0;
    };
    virtual std::optional<RunningTable> runningTable() const = 0;

    void toClient(const CommonLibrary::AbstractMessage& message, int64_t receiver = 0);
    // The table the player sits at now, and a record addressed to it.
    int64_t table() const { return table_; }
    void toTable(const CommonLibrary::AbstractMessage& message) { toClient(message, table_); }
    // The template the frame asks a seat at: PLAY NOW's request, or a switch, which leaves the
    // current table for the next one. Either ends what was still due at the old table.
    std::optional<int32_t> seatAsked(const CommonLibrary::Frame& frame);
    // Runs `step` between frames once that many of the others' steps have passed; a later call
    // takes its place, `cancelLater()` drops it.
    void later(int steps, std::function<void()> step);
    void cancelLater() { later_.reset(); }
    // Waits one of the others' steps, or less when the server stops.
    void pause();
    // A game lobby's arrival: the coins convert to chips one for one, the account holds 5,000
    // chips, and the lobby shows `items`.
    void answerLobbyArrival(std::vector<int32_t> items);

    FakeGameServer& server_;
    const Options options_;
    mutable std::mutex mutex_;

  private:
    void run();
    void onLoginFrame(const CommonLibrary::Frame& frame);
    // False when the frame is none of the screens' common requests.
    bool answerScreenRequest(const CommonLibrary::Frame& frame);

    const std::vector<int32_t> tiles_;
    // Only the script's thread touches it.
    int64_t table_;
    struct Later {
        std::chrono::steady_clock::time_point due;
        std::function<void()> step;
    };
    std::optional<Later> later_;
    int orders_ = 0;
    std::condition_variable arrived_;
    std::deque<CommonLibrary::Frame> received_;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace testsupport
