/*
 * Drives message routing, the pause queue and rejoin state by hand, with no network and no real
 * waiting. Frames built here go into a handler subclass that turns its callbacks into log lines,
 * so a test compares text instead of side effects. The queue test reduces a deque to its class ids
 * to check order. The handler and the snapshot are both given a ManualClock, and the snapshot's
 * countdown moves when the test advances it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Clock.h"
#include "messages/JavaWrapper.h"
#include "messages/common/CommonMessage/HandShake.h"
#include "table/flow/PauseQueueTrim.h"
#include "table/flow/RejoinSnapshot.h"
#include "table/flow/TableMessageHandler.h"

namespace table {
namespace {

using CommonLibrary::Frame;

// The receiver is what the handler compares with its table id. The default body is enough for raw
// routes, whose lambdas below ignore the frame; a typed route needs real JSON.
Frame frame(int32_t classID, int64_t receiver, const std::string& body = "{}") {
    return Frame(classID, receiver, std::vector<uint8_t>(body.begin(), body.end()));
}

// A game's handler as a module writes it: one line per message.
class FakeTableHandler : public TableMessageHandler {
  public:
    explicit FakeTableHandler(const engine::Clock& clock) : TableMessageHandler(clock) {
        onGame(0x600001, [this](Frame&) { log.push_back("turn"); });
        // Tables::Any lets this class through whatever the receiver, which the case sent to table
        // 41 relies on. The route above leaves it out and is refused there.
        onGame(
            0x600002, [this](Frame&) { log.push_back("tableInfo"); }, Tables::Any);
        // No class id is passed: the typed form is found by the message's own CLASS_ID and hands
        // the lambda a decoded message.
        onGame<CommonMessage::HandShake>([this](CommonMessage::HandShake& m) {
            log.push_back("handshake " + std::to_string(m.serviceID));
        });
        onLobby(0x2000B6, [this](Frame&) { log.push_back("avatars"); });
    }
    int64_t table = 42;
    std::vector<std::string> log;

  protected:
    int64_t currentTableId() const override { return table; }
    void unrouted(Frame& f) override { log.push_back("unrouted " + std::to_string(f.classID)); }
    void wrongTable(Frame& f) override { log.push_back("other table " + std::to_string(f.receiverID)); }
};

TEST(TableMessageHandler, RoutesByClassAndKeepsOtherTablesOut) {
    engine::ManualClock clock;
    FakeTableHandler handler(clock);
    CommonMessage::HandShake shake;
    // The 7 goes out through the JSON writer and comes back through the typed route, so "handshake
    // 7" shows that the body was decoded, not just that the class matched.
    shake.serviceID = 7;
    const std::string json = CommonLibrary::JavaWrapper::write(shake);
    struct Case {
        Frame f;
        bool lobby;
        std::string expect;
    };
    // Unrouted ids are logged in decimal: 0x600099 is 6291609 and 0x600001 is 6291457. The avatars
    // frame passes with receiver 0, so the lobby path does not hold it to table 42. The last row
    // sends a game class through the lobby entry, where it finds no route.
    std::vector<Case> cases = {
        {frame(0x600001, 42), false, "turn"},
        {frame(0x600001, 41), false, "other table 41"},
        {frame(0x600002, 41), false, "tableInfo"},
        {frame(CommonMessage::HandShake::CLASS_ID, 42, json), false, "handshake 7"},
        {frame(0x600099, 42), false, "unrouted 6291609"},
        {frame(0x2000B6, 0), true, "avatars"},
        {frame(0x600001, 42), true, "unrouted 6291457"},
    };
    for (Case& c : cases) {
        handler.log.clear();
        if (c.lobby)
            handler.processLobbyMessages(c.f);
        else
            handler.processGameMessages(c.f);
        // Comparing the whole log also catches a frame that sets off two callbacks.
        EXPECT_EQ(handler.log, std::vector<std::string>{c.expect});
    }
    EXPECT_TRUE(handler.routesGame(0x600002));
    EXPECT_FALSE(handler.routesLobby(0x600002));
    // A typed route decodes: a body that is no message is the dispatcher's to log.
    Frame broken = frame(CommonMessage::HandShake::CLASS_ID, 42, "not json");
    EXPECT_ANY_THROW(handler.processGameMessages(broken));
    // The base pause rule keeps everything in order.
    std::deque<Frame> queue;
    handler.handleGamePause(frame(1, 42), queue);
    handler.handleGamePause(frame(1, 42), queue);
    EXPECT_EQ(queue.size(), 2u);
}

std::vector<int32_t> classes(const std::deque<Frame>& queue) {
    std::vector<int32_t> out;
    for (const Frame& f : queue)
        out.push_back(f.classID);
    return out;
}

TEST(PauseQueueTrim, NewestOfAKeyMovesToTheEndAndRulesDropTheRest) {
    std::deque<Frame> queue;
    // The queue grows to 1,2,3; the second 2 makes it 1,3,2 and the second 1 makes it 3,2,1.
    for (int32_t c : {1, 2, 3, 2, 1})
        PauseQueueTrim::replaceByKey(queue, frame(c, 0), PauseQueueTrim::classKey);
    EXPECT_EQ(classes(queue), (std::vector<int32_t>{3, 2, 1}));
    // An empty key keeps every frame of it.
    const auto keepFives = [](const Frame& f) {
        return f.classID == 5 ? std::string() : std::to_string(f.classID);
    };
    PauseQueueTrim::replaceByKey(queue, frame(5, 0), keepFives);
    PauseQueueTrim::replaceByKey(queue, frame(5, 0), keepFives);
    EXPECT_EQ(classes(queue), (std::vector<int32_t>{3, 2, 1, 5, 5}));
    // The result counts dropped frames: both 5s go, and the absent 9 adds nothing.
    EXPECT_EQ(PauseQueueTrim::dropClasses(queue, {5, 9}), 2u);
    // This also returns the number dropped, not the number kept: 2 goes, while 3 and 1 stay.
    EXPECT_EQ(PauseQueueTrim::keepOnly(queue, [](const Frame& f) { return f.classID != 2; }), 1u);
    EXPECT_EQ(classes(queue), (std::vector<int32_t>{3, 1}));
}

TEST(RejoinSnapshot, KeepsTimersWorthRestartingAndCountsThemDown) {
    engine::ManualClock clock;
    RejoinSnapshot snapshot(clock);
    // The total comes first, then the time left. The limit is strict: 1000 ms left is not worth
    // keeping, 1001 is.
    snapshot.saveTimer("turn", 30000, 1000);
    EXPECT_FALSE(snapshot.hasTimer("turn"));
    snapshot.saveTimer("turn", 30000, 1001);
    EXPECT_TRUE(snapshot.hasTimer("turn"));
    snapshot.saveTimer("declare", 45000, 20000);
    // After 5500 ms "declare" has 20000 - 5500 = 14500 left, while its total stays 45000. "turn"
    // had 1001 and is held at 0 instead of going negative.
    clock.advance(5.5);
    EXPECT_EQ(snapshot.timeLeftMs("declare"), 14500);
    EXPECT_EQ(snapshot.totalMs("declare"), 45000);
    EXPECT_EQ(snapshot.timeLeftMs("turn"), 0);
    EXPECT_EQ(snapshot.timeLeftMs("none"), 0);
    // A shorter save over a kept timer clears it.
    snapshot.saveTimer("declare", 45000, 900);
    EXPECT_FALSE(snapshot.hasTimer("declare"));
    snapshot.savePlayerState(7, "dropped");
    EXPECT_EQ(snapshot.playerState(7), "dropped");
    EXPECT_EQ(snapshot.playerState(8), std::nullopt);
    snapshot.clear();
    EXPECT_FALSE(snapshot.hasTimer("turn"));
    EXPECT_EQ(snapshot.playerState(7), std::nullopt);
}

}  // namespace
}  // namespace table
