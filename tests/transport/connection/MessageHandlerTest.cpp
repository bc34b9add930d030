/*
 * Drives a MessageHandler with fakes for its session, services, router, login and game tables, and
 * checks what it tells them. Frames and socket statuses go in through the handler's callbacks,
 * sometimes from a second thread; one update then acts on them, and the fakes write what they were
 * told into one shared CallLog. A test usually sets the scene, feeds the handler, calls step() or
 * dispatched(), and compares the returned records. Both helpers empty the log, so a call made
 * outside them has to be checked before the next one. Time moves only when a test advances the
 * manual clock, apart from the loops that wait for a real socket thread to fail.
 */
#include "transport/MessageHandler.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "messages/common/CommonMessage/AccountDetailResponse.h"
#include "messages/common/CommonMessage/ForceTokenDetails.h"
#include "messages/common/CommonMessage/TargetDealConfigResponse.h"
#include "messages/common/CommonMessage/XJMainLobbyResponse.h"
#include "tests/transport/connection/DispatcherFakes.h"
#include "tests/transport/connection/RecordingLog.h"
#include "transport/SocketUtil.h"

namespace CommonLibrary {
namespace {

using namespace testing;
using Status = SocketData::SocketStatus;
using Popup = DisconnectionFlow::DisconnectionStates;

// An empty list in its envelope, as every list property must be sent.
std::string emptyList(const std::string& name) {
    // Returns the bare property without outer braces, so callers can join several with commas and
    // wrap them: "{" + emptyList("totalTime") + "," + emptyList("timeLeft") + "}" is one object
    // with two lists.
    return "\"" + name + "\":{\"entityType\":3,\"messageType\":0,\"elementType\":12,\"jsonObj\":[]}";
}

// The second Frame argument is the receiver id, which stays 0 here; the test that needs numbered
// frames builds its own.
Frame frameOf(std::int32_t id, const std::string& json = "{}") {
    return Frame(id, 0, SocketUtil::stringToByteArray(json));
}

// The popup's neighbours: reconnect requests go to the dispatcher.
class PopupHost : public DisconnectionFlow::Host {
  public:
    PopupHost(CallLog& log, FakeSession& session) : log_(log), session_(session) {}
    bool hasInternetReachability() override { return session_.reachable; }
    void startAutoReconnect() override {
        log_.add("popup.startAutoReconnect");
        // The host is constructed before the handler it points to, so the pointer is null until
        // the fixture's constructor body fills it in; hence the check here and in
        // setAutoReconnect.
        if (handler)
            handler->startAutoReconnect();
    }
    // Writes straight into the handler's socket data. This is how a click on Cancel reaches the
    // reconnect logic, and why tests can read the choice back from socketData().autoReconnect.
    void setAutoReconnect(bool on) override {
        if (handler)
            handler->socketData().autoReconnect = on;
    }
    void setNetConnected(bool on) override { log_.add(std::string("netConnected ") + (on ? "1" : "0")); }
    void hideSwitchGameLoading() override {}
    void playClickSound() override { log_.add("click"); }
    void openSettings() override { log_.add("openSettings"); }
    void debugLog(const std::string&) override {}
    MessageHandler* handler = nullptr;

  private:
    CallLog& log_;
    FakeSession& session_;
};

// The popup's look: only whether it is up.
struct PopupView : DisconnectionFlow::View {
    // Nothing to draw: tests read the popup's state from DisconnectionFlow::currentState()
    // instead.
    void showParts(Popup) override {}
    void openPopup() override { shown = true; }
    void closePopup() override { shown = false; }
    bool isPopupShown() const override { return shown; }
    bool shown = false;
};

// The handler with its neighbours faked. Member order matters: the flow refers to the popup host
// and view, and the handler to nearly everything above it, so each is declared after what it uses
// and is destroyed before it.
struct DispatcherFixture : ::testing::Test {
    DispatcherFixture() {
        handler.setGameHandler(TEENPATTI, &teenpatti);
        handler.setGameHandler(RUMMY, &rummy);
        handler.setGameHandler(POKER, &poker);
        handler.setGameHandler(TWENTYNINE, &twentynine);
        popupHost.handler = &handler;
        // The popup is made on the first call that asks for one with `make` true and reused
        // afterwards. With `make` false the answer is null until then, so merely looking for a
        // popup does not create it.
        handler.setDisconnectionPopupFactory([this](bool make) -> DisconnectionFlow* {
            if (!flow && make)
                flow.emplace(popupHost, popupView);
            return flow ? &*flow : nullptr;
        });
    }
    // Hands the frame over as the socket's reading thread would, but on the test's own thread.
    // Work done on arrival is visible straight after this call; the rest waits for step() or
    // dispatched().
    void receive(std::int32_t id, const std::string& json = "{}") {
        handler.messageReceiver(frameOf(id, json));
    }
    // One frame update; what the neighbours were told, without the automation hook's records.
    std::vector<std::string> step() {
        // Drops whatever was recorded since the last look, so the result holds this update's calls
        // alone. Anything logged by receive() or by a setter is lost here.
        calls.take();
        // Zero seconds: the engine gets its turn without time passing, so waits are moved only by
        // clock.advance().
        engine.step(0);
        handler.update();
        std::vector<std::string> out;
        for (auto& c : calls.take())
            if (c.rfind("automation ", 0) != 0)
                out.push_back(c);
        return out;
    }
    // The class ids dispatched by the next n steps (the automation hook sees every one).
    std::vector<std::int32_t> dispatched(int steps) {
        // Unlike step(), this updates the handler without stepping the engine, and keeps only the
        // hook's records. In "automation 2097409" the prefix with its space is 11 characters, so
        // substr(11) leaves the decimal class id.
        std::vector<std::int32_t> ids;
        for (int i = 0; i < steps; ++i) {
            calls.take();
            handler.update();
            for (auto& c : calls.take())
                if (c.rfind("automation ", 0) == 0)
                    ids.push_back(std::stoi(c.substr(11)));
        }
        return ids;
    }
    // Null until a popup was made, so tests assert on it before using it.
    DisconnectionFlow* popup() { return handler.existingDisconnectionPopup(); }

    // The clock comes first because the engine and the handler both take it by reference.
    engine::ManualClock clock;
    engine::Engine engine{clock};
    RecordingLog log;
    CallLog calls;
    FakeSession session{calls};
    FakeServices services{calls};
    FakeController controller{calls};
    FakeRouter router{calls, controller};
    FakeLogin login{calls};
    FakeGameHandler teenpatti{calls, "teenpatti"}, rummy{calls, "rummy"}, poker{calls, "poker"},
        twentynine{calls, "twentynine"};
    PopupHost popupHost{calls, session};
    PopupView popupView;
    std::optional<DisconnectionFlow> flow;
    // The one services fake fills three of the handler's six neighbour places, so its tracking,
    // stored values and log lines are all looked up in `services`.
    MessageHandler handler{clock,
                           log,
                           {session, services, router, login, services, services},
                           {FrameFormat::MAX_FRAME_BYTES, 2}};
};

// ---------------------------------------------------------------- the received-frame queue

TEST_F(DispatcherFixture, OneFramePerStepInArrivalOrder) {
    for (int id : {0x200101, 0x200102, 0x200103})
        receive(id);
    // Three frames wait, yet one update hands out only the first; the others keep their places for
    // later updates.
    EXPECT_EQ(dispatched(1), std::vector<std::int32_t>{0x200101});
    EXPECT_EQ(dispatched(1), std::vector<std::int32_t>{0x200102});
    // Arrives while 0x200103 still waits and so goes behind it. Three steps for two frames also
    // show that an update on an empty queue dispatches nothing.
    receive(0x200104);
    EXPECT_EQ(dispatched(3), (std::vector<std::int32_t>{0x200103, 0x200104}));
}

TEST_F(DispatcherFixture, NothingIsDispatchedWhileASceneChangeIsPendingOrTheAppIsAway) {
    receive(0x200101);
    receive(0x200102);
    handler.setSceneChangeQueue(true);
    // Three updates would have been enough to empty the queue, so an empty result means the frames
    // were held. The last check then finds both, in order, after the two kinds of hold.
    EXPECT_TRUE(dispatched(3).empty());
    handler.setSceneChangeQueue(false);
    handler.setQueueMessagesOnPause(true);
    EXPECT_TRUE(dispatched(3).empty());
    handler.setQueueMessagesOnPause(false);
    EXPECT_EQ(dispatched(3), (std::vector<std::int32_t>{0x200101, 0x200102}));
}

TEST_F(DispatcherFixture, HeartbeatsAreNeverQueuedAndForceTokensAreStoredAtOnceEvenWhilePaused) {
    handler.setQueueMessagesOnPause(true);
    receive(0x100007);
    receive(0x100008);
    receive(0x20009D, "{\"forceTokenUsed\":3}");
    receive(0x20009D, "not json");  // dropped on the receiving thread with a log line
    // No step has run yet, so the count and the stored object come from the receiving call itself.
    // The unreadable second frame leaves the stored value 3 as it was.
    EXPECT_EQ(handler.pausedCount(), 0u);
    ASSERT_TRUE(session.stored<CommonMessage::ForceTokenDetails>());
    EXPECT_EQ(session.stored<CommonMessage::ForceTokenDetails>()->forceTokenUsed, 3);
    EXPECT_TRUE(log.has("ERROR : ERROR IN PARSING MESSAGE 2097309"));
}

TEST_F(DispatcherFixture, TheLoginFlowGetsEveryFrameWhileItRuns) {
    handler.setLoginFlow(true);
    receive(0x200004, "{\"dayReturnCount\":1}");
    // The login flow takes the frame in place of the common switch: for the same class the routing
    // test expects "busyCursor 0" and the account handler, and neither shows up here.
    EXPECT_EQ(step(), std::vector<std::string>{"login 2097156"});
    handler.clearData();
    EXPECT_FALSE(handler.isLoginFlow());
}

// ---------------------------------------------------------------- the pause queue

TEST_F(DispatcherFixture, FramesHeldWhileAwayAreTrimmedByTheTableAndReplayedFirstInOrder) {
    router.scene = 7;
    // Scene 7 is the rummy table, whose own pause hook decides what stays in the pause queue.
    handler.update();
    handler.setLoginFlow(true);  // the login flow records the frames with their waiting time
    receive(0x600101);
    receive(0x600102);
    // The two frames still waiting are moved to the pause queue ahead of anything that arrives
    // later, which keeps the arrival order across the pause.
    handler.setQueueMessagesOnPause(true);
    EXPECT_TRUE(calls.has("rummy.clearQueue 1"));
    receive(0x600201, "{\"first\":1}");
    receive(0x600202);
    clock.advance(2.0);
    receive(0x600201, "{\"latest\":1}");  // the table keeps only the latest of a kind
    // Five frames came in and four are left: the second 0x600201 replaced the first and took a
    // place at the end, behind 0x600202.
    EXPECT_EQ(handler.pausedCount(), 4u);
    clock.advance(1.0);
    // Replay starts three seconds after 0x600202 arrived and one second after the latest 0x600201,
    // which gives the 3000 and 1000 ms below. Frame 0x600301 arrives after the pause and must wait
    // behind the replayed ones.
    handler.setQueueMessagesOnPause(false);
    receive(0x600301);
    EXPECT_EQ(dispatched(6), (std::vector<std::int32_t>{0x600101, 0x600102, 0x600202, 0x600201, 0x600301}));
    const auto frames = login.received();
    ASSERT_EQ(frames.size(), 5u);
    EXPECT_EQ(frames[3].message(), "{\"latest\":1}");
    EXPECT_EQ(frames[0].receivedTimeDiff(clock), 0) << "moved, not received, while away";
    EXPECT_EQ(frames[2].receivedTimeDiff(clock), 3000);
    EXPECT_EQ(frames[3].receivedTimeDiff(clock), 1000);
    EXPECT_EQ(frames[4].receivedTimeDiff(clock), 0);
}

TEST_F(DispatcherFixture, ADisconnectNoticeWhileAwayEmptiesThePauseQueueAndKeepsOnlyItself) {
    receive(0x200101);
    handler.setQueueMessagesOnPause(true);
    receive(0x200102);
    receive(0x100006);
    receive(0x200103);
    // The notice removed the two frames before it, and the frame after it was not queued, so one
    // is left of four.
    EXPECT_EQ(handler.pausedCount(), 1u);
    EXPECT_TRUE(handler.stopQueuingMessages());
    handler.setQueueMessagesOnPause(false);
    // The notice is acted on only after the return, as the first replayed frame. The two steps
    // that follow find nothing, so the removed frames were not put off but dropped.
    EXPECT_EQ(step(), (std::vector<std::string>{"busyCursor 0", "logoutUser ISMULTIPLELOGIN,"}));
    EXPECT_TRUE(dispatched(2).empty());
    handler.setQueueMessagesOnPause(true);
    EXPECT_FALSE(handler.stopQueuingMessages()) << "each pause starts queuing again";
}

// The same id is sent three times on purpose: at the rummy table above a repeat replaced its
// predecessor, while in these scenes all three have to remain.
TEST_F(DispatcherFixture, AwayFromTheTablesEveryFrameStaysQueued) {
    for (int scene : {1, 3, 4}) {
        router.scene = scene;
        handler.update();
        handler.setQueueMessagesOnPause(true);
        for (int i = 0; i < 3; ++i)
            receive(0x200101);
        EXPECT_EQ(handler.pausedCount(), 3u) << scene;
        handler.setQueueMessagesOnPause(false);
        // Empties the queue so that the next scene's count starts from zero.
        dispatched(3);
    }
}

TEST_F(DispatcherFixture, OnThePokerTableThePauseQueueWaitsForTheTableToReplayIt) {
    router.scene = 9;
    handler.update();
    handler.setQueueMessagesOnPause(true);
    receive(0x800101);
    // On this table the end of the pause replays nothing. The newer frame 0x800102 is dispatched
    // while 0x800101 stays held, and isFlushingOutMessages() reports true until the table asks for
    // the replay.
    handler.setQueueMessagesOnPause(false);
    receive(0x800102);
    EXPECT_EQ(step(), (std::vector<std::string>{"busyCursor 0", "poker.game 8388866"}));
    EXPECT_TRUE(step().empty());
    EXPECT_TRUE(handler.isFlushingOutMessages());
    calls.take();
    // Dispatches the held frame inside the call, without an update. The log is read directly here,
    // so the automation record that step() filters out appears first.
    handler.processAllPauseMessage();
    EXPECT_EQ(calls.take(),
              (std::vector<std::string>{"automation 8388865", "busyCursor 0", "poker.game 8388865"}));
    EXPECT_FALSE(handler.isFlushingOutMessages());
}

TEST_F(DispatcherFixture, PausingWhileFramesPourInNeitherLosesNorReordersAny) {
    constexpr std::int64_t kFrames = 20000;
    std::atomic<std::int64_t> sent{0};
    // Plays the socket's reading thread. Each frame carries its number as receiver id, starting at
    // 1, so a lost, doubled or swapped frame shows up as a wrong id at the end.
    std::thread reader([&] {
        for (std::int64_t i = 1; i <= kFrames; ++i) {
            handler.messageReceiver(Frame(0x200101, i, {}));
            sent = i;
        }
    });
    // Set before this thread's first update, so the login fake records the frames from number 1
    // on.
    handler.setLoginFlow(true);
    while (sent < kFrames / 3)
        handler.update();
    // The pause begins once 6666 of the 20000 frames are sent and ends at 13333, so both switches
    // fall while the reader is still likely to be sending. That is the moment when a frame could
    // slip between the two queues.
    handler.setQueueMessagesOnPause(true);
    while (sent < 2 * kFrames / 3)
        std::this_thread::yield();
    handler.setQueueMessagesOnPause(false);
    reader.join();
    // Frames may sit in either queue after the pause, so both counts have to reach zero before the
    // order is checked.
    while (handler.receivedCount() + handler.pausedCount() > 0)
        handler.update();
    const auto frames = login.received();
    ASSERT_EQ(frames.size(), std::size_t(kFrames));
    for (std::int64_t i = 0; i < kFrames; ++i)
        ASSERT_EQ(frames[std::size_t(i)].receiverID, i + 1);
}

// A table whose pause hook fails on its second frame.
class FailingPauseHook : public GameMessageHandler {
  public:
    void processLobbyMessages(Frame&) override {}
    void processGameMessages(Frame&) override {}
    // The frame is passed by value, so when the second call throws, the hook's own copy goes with
    // it. The handler must still hold the frame to be able to queue it.
    void handleGamePause(Frame frame, std::deque<Frame>& list) override {
        if (++calls == 2)
            throw std::runtime_error("bad frame");
        list.push_back(std::move(frame));
    }
    int calls = 0;
};

TEST_F(DispatcherFixture, AFailingPauseHookKeepsTheFrameOnTheReceivingThread) {
    FailingPauseHook hook;
    handler.setGameHandler(TEENPATTI, &hook);
    router.scene = 5;
    handler.setQueueMessagesOnPause(true);
    for (int i = 0; i < 3; ++i)
        receive(0x400101 + i);
    // Three frames, though the hook itself stored only the first and the third: the handler queued
    // the second one after the failure. The exception must not leave messageReceiver, which runs
    // on the receiving thread.
    EXPECT_EQ(handler.pausedCount(), 3u);
    EXPECT_TRUE(log.has("handleGamePause : bad frame"));
}

TEST_F(DispatcherFixture, TheHeartbeatStopsAcrossADisconnectAndReconnect) {
    handler.startHeartBeat();
    ASSERT_TRUE(handler.connection().checker().running());
    // The checker must not go on beating while there is no connection; otherwise it would report
    // on a socket that is already gone.
    handler.disconnectAndReconnectSocket();
    EXPECT_FALSE(handler.connection().checker().running()) << "until the new connection is up";
}

// ---------------------------------------------------------------- the common switch and the routing

struct RouteCase {
    const char* what;
    // Scene numbers as the cases use them: 1 is the splash, 3 the main lobby, 5, 7 and 11 are the
    // teen patti, rummy and twenty-nine tables, and 6, 8 and 10 the rummy, poker and twenty-nine
    // lobbies.
    int scene;
    std::int32_t classID;
    std::string json;
    // The complete list of calls in order, not a selection: an extra call fails the case as much
    // as an absent one. An empty list means that even "busyCursor 0" must not be sent.
    std::vector<std::string> calls;
};

TEST_F(DispatcherFixture, EachClassReachesItsHandler) {
    // The scene decides as much as the class id: 0x600050 goes to rummy.game in scene 7, to
    // rummy.lobby in scene 6, and nowhere in scenes 3 and 1. In the main lobby answer, "storeFlags
    // 101" mirrors the true, false, true of its JSON.
    const std::vector<RouteCase> cases = {
        {"account details",
         3,
         0x200004,
         R"({"dayReturnCount":4})",
         {"busyCursor 0", "handleAccDetResponce", "trackReturningPlayer 4"}},
        {"no-limit bonus reads the store",
         5,
         0x200080,
         "{" + emptyList("totalTime") + "," + emptyList("timeLeft") + "}",
         {"busyCursor 0", "handleClaimNoLimitBonusResponse"}},
        {"error 2 does nothing", 3, 0x2000E3, R"({"errorCode":2})", {"busyCursor 0"}},
        {"error 1 logs out",
         3,
         0x2000E3,
         R"({"errorCode":1})",
         {"busyCursor 0", "logoutUser 2097379,NFBID,NFBNAME, fb"}},
        {"video answer at a table is dropped", 5, 0x20009F, R"({"showVideo":true})", {"busyCursor 0"}},
        {"video answer in a lobby",
         4,
         0x20009F,
         R"({"showVideo":true})",
         {"busyCursor 0", "ShowVideoResponse"}},
        {"claimed mega bonus",
         3,
         0x2000F9,
         "{}",
         {"busyCursor 0", "megaBonusClaimResponseHandler", "cancelMegaBonusCollectNotif"}},
        {"contextual deal list",
         7,
         0x40002C,
         "{" + emptyList("DealContextList") + "}",
         {"busyCursor 0", "contextualDealList"}},
        {"popup list",
         3,
         0x20006B,
         "{" + emptyList("popupMessages") + "}",
         {"busyCursor 0", "VideoAdsAutoPopup", "showAutoRateUsPopup", "showAutoInviteFriendPopup"}},
        {"table info keeps the busy cursor", 3, 0x200007, "{}", {}},
        {"main lobby answer",
         4,
         0x2000E5,
         R"({"lastbonustime":5,"storedropdown":true,"storeSkin":false,"megaBonusEnabled":true,)" +
             emptyList("mainLobbyItemList") + "}",
         {"storeFlags 101", "switchScene 3"}},
        {"chat at a table", 7, 0x20004A, "{}", {"busyCursor 0", "showChatMessage"}},
        {"rummy table", 7, 0x600050, "{}", {"busyCursor 0", "rummy.game 6291536"}},
        {"rummy lobby", 6, 0x600050, "{}", {"busyCursor 0", "rummy.lobby 6291536"}},
        {"teen patti table", 5, 0x400050, "{}", {"busyCursor 0", "teenpatti.game 4194384"}},
        {"poker lobby", 8, 0x800050, "{}", {"busyCursor 0", "poker.lobby 8388688"}},
        {"twenty-nine lobby", 10, 0xA00050, "{}", {"busyCursor 0", "twentynine.lobby 10485840"}},
        {"twenty-nine table", 11, 0xA00050, "{}", {"busyCursor 0", "twentynine.game 10485840"}},
        {"main lobby has no game handler", 3, 0x600050, "{}", {"busyCursor 0"}},
        {"splash drops it", 1, 0x600050, "{}", {"busyCursor 0"}},
        {"returning bonus",
         3,
         0x2000EE,
         "{" + emptyList("returningBonusInfo") + "}",
         {"busyCursor 0", "returningBonusResponse"}},
    };
    // All cases share one handler and one set of fakes, so stored answers and counters carry over
    // from case to case. The checks after the loop rely on that.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        router.scene = c.scene;
        receive(c.classID, c.json);
        EXPECT_EQ(step(), c.calls);
    }
    EXPECT_TRUE(session.stored<CommonMessage::AccountDetailResponse>());
    EXPECT_EQ(services.getIntValue("returningBonusPopupShown"), 0);
    EXPECT_EQ(services.trackedNamed("NotificationCancelled").at(0).st2, "C_ReminderCollectMB");
}

TEST_F(DispatcherFixture, APopupListDuringAGameSwitchOnlyOffersTheVideoAd) {
    // Outside a game switch the same frame also brings the rate-us and invite-a-friend popups, as
    // the routing cases show.
    session.switchGame = true;
    receive(0x20006B, "{" + emptyList("popupMessages") + "}");
    EXPECT_EQ(step(), (std::vector<std::string>{"busyCursor 0", "VideoAdsAutoPopup"}));
}

TEST_F(DispatcherFixture, ServerTimesLeftAreMadeAbsoluteOnArrival) {
    // The manual clock stands still during the steps, so the stored deadline can be compared
    // exactly: a time left of 60000 ms must become now + 60000, not a few milliseconds more.
    const std::int64_t now = clock.localMillisSince0001();
    receive(0x20008D, R"({"dealExpiryTime":60000})");
    EXPECT_EQ(step(), (std::vector<std::string>{"busyCursor 0", "handleTargetDeal"}));
    EXPECT_EQ(session.stored<CommonMessage::TargetDealConfigResponse>()->dealExpiryTime, now + 60000);
    router.scene = 4;
    receive(0x2000E5, R"({"lastbonustime":1000,)" + emptyList("mainLobbyItemList") + "}");
    step();
    EXPECT_EQ(session.stored<CommonMessage::XJMainLobbyResponse>()->lastbonustime, now + 1000);
}

TEST_F(DispatcherFixture, MegaBonusDetailsKeepTheOriginalTimeAndCancelTheFirstGameReminderOnce) {
    const std::int64_t now = clock.localMillisSince0001();
    receive(0x2000F5, R"({"timeLeft":5000,"isNew":true,"currentGCount":1})");
    // The time left is used twice: 5000 is kept as it came, and the details handler gets the
    // deadline now + 5000. A count of one game played also cancels the reminder to start playing.
    EXPECT_EQ(step(), (std::vector<std::string>{"busyCursor 0", "megaBonusOriginalTimeLeft 5000",
                                                "megaBonusDetailsHandler " + std::to_string(now + 5000),
                                                "cancelMegaBonusStartNotif"}));
    EXPECT_EQ(services.getIntValue("isMegaFirstGamePlayed"), 1);
    EXPECT_EQ(services.getIntValue("isMegaBonusCollectNotifScheduled"), 0);
    EXPECT_EQ(services.trackedNamed("NotificationCancelled").at(0).st2, "C_ReminderNoPlayMB");
    // A later answer with the same game count must not cancel or track the reminder again, so the
    // tracked total stays at one.
    receive(0x2000F5, R"({"timeLeft":4000,"isNew":false,"currentGCount":1})");
    const auto again = step();
    EXPECT_EQ(std::count(again.begin(), again.end(), "cancelMegaBonusStartNotif"), 0);
    EXPECT_EQ(services.trackedNamed("NotificationCancelled").size(), 1u);
}

TEST_F(DispatcherFixture, AHandlerErrorDropsThatFrameWithItsLogLineAndTheNextOneGoesOn) {
    receive(0x200083, "not json");
    receive(0x200004, "{}");
    // Does not matter for the first frame, which already fails in parsing. The second parses and
    // is stored, and only then finds no controller, so its log line carries a different reason.
    router.hasController = false;
    step();
    EXPECT_TRUE(services.logged("ERROR IN PARSING MESSAGE 2097283 :\n"));
    step();
    EXPECT_TRUE(services.logged("ERROR IN PARSING MESSAGE 2097156 :\nno current scene controller"));
    EXPECT_TRUE(session.stored<CommonMessage::AccountDetailResponse>()) << "stored before the handler";
}

TEST_F(DispatcherFixture, PayloadLogsMaskSecrets) {
    // The secret is a JSON number, not a string; the log shows a quoted mask in its place.
    receive(0x200110, R"({"phoneNumber":9876543210})");
    step();
    EXPECT_TRUE(
        services.logged("processedSceneMessage : MobileVerificationPopup : {\"phoneNumber\":\"***\"}"));
    EXPECT_FALSE(services.logged("9876543210"));
}

// ---------------------------------------------------------------- statuses and reconnection

TEST_F(DispatcherFixture, StatusesReportedBetweenStepsAreAllHandledInOrder) {
    // Both statuses are reported before any update runs. If the handler remembered only the latest
    // one, the connect would be lost and login.onSocketConnect would not appear.
    std::thread io([&] {
        handler.socketConnectionCallback(Status::CONNECTED);
        handler.socketConnectionCallback(Status::CONNECTION_LOST);
    });
    io.join();
    const auto calls = step();
    // Only the order of these two calls is checked, since other calls may stand between them.
    const auto connect = std::find(calls.begin(), calls.end(), "login.onSocketConnect");
    const auto stop = std::find(calls.begin(), calls.end(), "login.stop");
    ASSERT_NE(connect, calls.end());
    ASSERT_NE(stop, calls.end());
    EXPECT_LT(connect, stop);
    ASSERT_TRUE(popup());
    EXPECT_EQ(popup()->currentState(), Popup::RECONNECTING);
}

TEST_F(DispatcherFixture, ALostConnectionReconnectsOnceASecondLater) {
    handler.socketConnectionCallback(Status::CONNECTION_LOST);
    step();
    EXPECT_TRUE(calls.all().empty());
    EXPECT_EQ(services.trackedNamed("OnSocketDisconnect").size(), 1u);
    EXPECT_TRUE(handler.reconnectTimerRunning());
    ASSERT_TRUE(popup());
    EXPECT_TRUE(popup()->isShown());
    clock.advance(0.9);
    step();
    // At 0.9 s the redial must still be waiting; the next 0.1 s completes the second and the
    // attempt is made in that step.
    EXPECT_TRUE(services.trackedNamed("SocketConnectAttempt").empty());
    clock.advance(0.1);
    step();
    EXPECT_EQ(services.trackedNamed("SocketConnectAttempt").size(), 1u);
    // The port is 0: the attempt fails and the lost connection comes round again.
    for (int i = 0; i < 200 && services.trackedNamed("OnSocketDisconnect").size() < 2; ++i) {
        // The socket thread fails in real time, which the manual clock does not drive, so the loop
        // polls for at least a second in 5 ms naps. The clock stays put, which keeps the new
        // redial timer from firing meanwhile.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        step();
    }
    EXPECT_EQ(services.trackedNamed("OnSocketDisconnect").size(), 2u);
    EXPECT_TRUE(handler.reconnectTimerRunning());
}

// A send on the connection already lost reports the loss again: the redial waiting for its
// time is not put off. After a close of our own no redial waits, and such a loss redials.
TEST_F(DispatcherFixture, ALossReportedAgainWhileTheRedialWaitsDoesNotPutItOff) {
    handler.socketConnectionCallback(Status::CONNECTION_LOST);
    step();
    clock.advance(0.5);
    handler.socketConnectionCallback(Status::CONNECTION_LOST);
    step();
    EXPECT_EQ(services.trackedNamed("OnSocketDisconnect").size(), 1u);
    // One second after the first loss but only half a second after the second report. Had the
    // repeat restarted the wait, the attempt would come at 1.5 s and the count below would be 0.
    clock.advance(0.5);
    step();
    EXPECT_EQ(services.trackedNamed("SocketConnectAttempt").size(), 1u)
        << "redialled a second after the loss";

    handler.closeSocket();
    EXPECT_FALSE(handler.reconnectTimerRunning());
    // Counted from here, so the check does not depend on how many losses the earlier attempt has
    // reported by now.
    const std::size_t losses = services.trackedNamed("OnSocketDisconnect").size();
    handler.socketConnectionCallback(Status::CONNECTION_LOST);
    step();
    EXPECT_EQ(services.trackedNamed("OnSocketDisconnect").size(), losses + 1);
    EXPECT_TRUE(handler.reconnectTimerRunning());
}

TEST_F(DispatcherFixture, AfterCancelTheNextLossWaitsForTryAgain) {
    handler.socketConnectionCallback(Status::CONNECTION_LOST);
    step();
    // Cancel turns automatic reconnection off but does not stop the redial that is already
    // waiting, which is why one attempt still follows.
    popup()->cancelClicked();
    EXPECT_EQ(popup()->currentState(), Popup::TRY_AGAIN);
    EXPECT_FALSE(handler.socketData().autoReconnect);
    clock.advance(1.0);
    step();  // the attempt already under way runs to its end, and fails (port 0)
    EXPECT_EQ(services.trackedNamed("SocketConnectAttempt").size(), 1u);
    for (int i = 0; i < 200 && services.trackedNamed("OnSocketDisconnect").size() < 2; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        step();
    }
    // The loss after the cancelled attempt starts no timer: with autoReconnect off the handler
    // only notes that there is no connection.
    EXPECT_TRUE(handler.noConnection());
    EXPECT_FALSE(handler.reconnectTimerRunning());
    EXPECT_EQ(popup()->currentState(), Popup::TRY_AGAIN);
    clock.advance(5);
    step();
    EXPECT_EQ(services.trackedNamed("SocketConnectAttempt").size(), 1u) << "nothing until Try again";
    // Acts at once: the popup calls the host, the host calls startAutoReconnect, and the second
    // attempt is counted without another step.
    popup()->tryAgainClicked();
    EXPECT_EQ(services.trackedNamed("SocketConnectAttempt").size(), 2u);
    EXPECT_EQ(popup()->currentState(), Popup::RECONNECTING);
    EXPECT_TRUE(handler.socketData().autoReconnect);
}

TEST_F(DispatcherFixture, ASilentTickWithoutReachabilityLosesTheConnectionOnTheNextStep) {
    session.reachable = false;
    handler.socketConnectionCallback(Status::CHECK_CONNECTION);
    const auto first = step();
    // The failed check only reports a loss, which is handled one update later; so the first step
    // does not stop the login and the second does.
    EXPECT_EQ(std::count(first.begin(), first.end(), "login.stop"), 0);
    const auto second = step();
    EXPECT_EQ(std::count(second.begin(), second.end(), "login.stop"), 1);
    EXPECT_EQ(popup()->currentState(), Popup::NETWORK_OFF) << "no network, whatever was asked";
    session.reachable = true;
    handler.socketConnectionCallback(Status::CHECK_CONNECTION);
    EXPECT_EQ(std::count(step().begin(), step().end(), "login.stop"), 0);
}

TEST_F(DispatcherFixture, ASocketClosedWhileAwayReconnectsOnReturn) {
    handler.socketConnectionCallback(Status::CLOSED_MANUALLY);  // before the pause: nothing
    step();
    handler.setQueueMessagesOnPause(true);
    // The earlier close was already dealt with by the step before the pause, so this return must
    // find nothing to repair.
    handler.setQueueMessagesOnPause(false);
    EXPECT_FALSE(calls.has("login.stop"));
    handler.setQueueMessagesOnPause(true);
    std::thread reader([&] { handler.socketConnectionCallback(Status::CLOSED_MANUALLY); });
    reader.join();
    handler.setQueueMessagesOnPause(false);
    // Read without a step in between: ending the pause itself notices the close and starts the
    // reconnection.
    EXPECT_TRUE(calls.has("login.stop"));
    EXPECT_TRUE(handler.reconnectTimerRunning());
}

TEST_F(DispatcherFixture, ASignalChangeReachesTheTableOnce) {
    router.scene = 7;
    handler.signalStrengthCallback(SignalStrengthLogic::SignalStrengthStates::POOR);
    EXPECT_EQ(step(), std::vector<std::string>{"setSignalStrength POOR"});
    // The change is passed on once, not repeated every frame. In scene 3 below there is no table
    // to show it, so nothing is sent.
    EXPECT_TRUE(step().empty());
    router.scene = 3;
    handler.signalStrengthCallback(SignalStrengthLogic::SignalStrengthStates::GOOD);
    EXPECT_TRUE(step().empty());
}

TEST_F(DispatcherFixture, AConnectionRepeatsTheSocialSignInForTheMarkedId) {
    session.fbUserID = 10000;
    handler.socketConnectionCallback(Status::CONNECTED);
    // For this id the social sign-in runs instead of the usual login.onSocketConnect, not in
    // addition to it.
    const auto c = step();
    EXPECT_NE(std::find(c.begin(), c.end(), "login.fbLogin"), c.end());
    EXPECT_EQ(std::find(c.begin(), c.end(), "login.onSocketConnect"), c.end());
}

TEST_F(DispatcherFixture, TrackingNoticesFromSocketThreadsAreSentOnTheMainThread) {
    handler.connectSocket();  // port 0: the I/O thread reports an error
    for (int i = 0; i < 200 && services.trackedNamed("SocketException").empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // The steps are part of the wait: a notice raised on the socket thread reaches the
        // services only when an update on this thread passes it on.
        step();
    }
    ASSERT_EQ(services.trackedNamed("SocketException").size(), 1u);
    EXPECT_EQ(services.trackedNamed("SocketOptionLevel").at(0).st2, "SettingSocketOptionLevelIPv6");
    for (auto id : services.trackingThreads)
        EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(DispatcherFixture, ConnectAttemptsAreCountedWithTheTimeSinceTheLastOne) {
    handler.TrackSocketConnectCount(false, false);
    clock.advance(90);
    handler.TrackSocketConnectCount(false, false);
    const auto attempts = services.trackedNamed("SocketConnectAttempt");
    ASSERT_EQ(attempts.size(), 2u);
    // The first attempt has no earlier one to measure from and reports -1; the second reports the
    // 90 seconds between them and a running count of 2.
    EXPECT_EQ(attempts[0].st3, "-1");
    EXPECT_EQ(attempts[1].st3, "90");
    EXPECT_EQ(attempts[1].value, "2");
    // A successful connection ends the series: the count returns to 0 and the stored time is
    // cleared, so the next attempt starts afresh.
    handler.TrackSocketConnectCount(true, true);
    EXPECT_EQ(services.trackedNamed("SocketConnectAttempt").back().st2, "Connected");
    EXPECT_EQ(services.getIntValue("SocketConnectCount"), 0);
    EXPECT_EQ(services.getStringValue("SocketConnectTimeStamp"), "");
}

}  // namespace
}  // namespace CommonLibrary
