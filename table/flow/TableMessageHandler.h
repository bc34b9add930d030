#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <unordered_map>

#include "engine/Clock.h"
#include "messages/Frame.h"
#include "messages/MessageReader.h"
#include "transport/GameMessageHandler.h"

namespace table {

// The shape of every game's message handler: a table from class id to handler, filled once when
// the game's module starts, instead of a switch per game. Table messages reach their handler
// only when they are addressed to the current table, unless the route takes any table (table
// information, take-to-lobby, switch offers). Frames with no route go to unrouted.
class TableMessageHandler : public CommonLibrary::GameMessageHandler {
  public:
    using Frame = CommonLibrary::Frame;
    using Route = std::function<void(Frame&)>;
    enum class Tables { Current, Any };

    explicit TableMessageHandler(const engine::Clock& clock) : clock_(clock) {}

    void processLobbyMessages(Frame& frame) override;
    void processGameMessages(Frame& frame) override;
    // Keeps every frame in arrival order; games replace this with their trimming rules.
    void handleGamePause(Frame frame, std::deque<Frame>& pauseMessageList) override;

    bool routesLobby(int32_t classID) const { return lobbyRoutes_.count(classID) != 0; }
    bool routesGame(int32_t classID) const { return gameRoutes_.count(classID) != 0; }

  protected:
    void onLobby(int32_t classID, Route route) { lobbyRoutes_[classID] = std::move(route); }
    void onGame(int32_t classID, Route route, Tables tables = Tables::Current) {
        gameRoutes_[classID] = {std::move(route), tables};
    }
    // Typed routes: the frame is decoded as T (its class id is T's) before the handler sees it.
    template <class T>
    void onLobby(std::function<void(T&)> handler) {
        onLobby(T::CLASS_ID, decoding<T>(std::move(handler)));
    }
    template <class T>
    void onGame(std::function<void(T&)> handler, Tables tables = Tables::Current) {
        onGame(T::CLASS_ID, decoding<T>(std::move(handler)), tables);
    }

    // The table the player sits at; table messages for any other one are dropped.
    virtual int64_t currentTableId() const = 0;
    virtual void unrouted(Frame& /*frame*/) {}
    virtual void wrongTable(Frame& /*frame*/) {}

    const engine::Clock& clock() const { return clock_; }

  private:
    struct GameRoute {
        Route route;
        Tables tables = Tables::Current;
    };

    template <class T>
    Route decoding(std::function<void(T&)> handler) const {
        return [this, handler = std::move(handler)](Frame& frame) {
            T message = CommonLibrary::MessageReader::getMessage<T>(frame, clock_);
            handler(message);
        };
    }

    const engine::Clock& clock_;
    std::unordered_map<int32_t, Route> lobbyRoutes_;
    std::unordered_map<int32_t, GameRoute> gameRoutes_;
};

}  // namespace table
