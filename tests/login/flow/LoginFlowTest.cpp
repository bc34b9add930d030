// The login flow against the fake game server: the three exchanges, the routing after them, the
// login error, the notices and a reconnection.
#include <gtest/gtest.h>

#include <algorithm>

#include "messages/common/CommonMessage/AccountDetail.h"
#include "messages/common/CommonMessage/ChangeLobbyMessage.h"
#include "messages/common/CommonMessage/CurrentTableInfo.h"
#include "messages/common/CommonMessage/DownTimePage.h"
#include "messages/common/CommonMessage/ErrorDet.h"
#include "messages/common/CommonMessage/GetUserIDRequest.h"
#include "messages/common/CommonMessage/HandShake.h"
#include "messages/common/CommonMessage/HandShakeResponse.h"
#include "messages/common/CommonMessage/MegaBonusDetails.h"
#include "messages/common/CommonMessage/UserIDResponse.h"
#include "messages/common/CommonMessage/VersionUpdateResponse.h"
#include "messages/common/CommonMessage/XJMainLobbyRequest.h"
#include "messages/common/CommonMessage/XJMainLobbyResponse.h"
#include "shell/util/LocalStorageUtility.h"
#include "tests/login/LoginFixture.h"

namespace login::testing {
namespace {

namespace CM = CommonMessage;
using shell::GameData;
using shell::UserData;

// Each test plays the server's side of a login by hand: it starts the flow, takes the client's
// next message with expect, replies with answer, then checks what the reply changed. Messages have
// to be taken and answered in the order of the flow: user id, handshake, main lobby. Results are
// read from the handler, flow and data singletons and from what the fixture records, such as scene
// loads, asset loads and payment calls.
class LoginFlowTest : public LoginFixture {
  protected:
    void SetUp() override {
        LoginFixture::SetUp();
        settle();  // the splash; the login handler stays out of the way
    }
    // Only the newest load counts, so a scene passed on the way does not satisfy the wait, and the
    // load must also have finished. The empty check comes first because back() on an empty vector
    // is undefined. A finished load of the same scene from an earlier login would satisfy this at
    // once, so a test that expects the same scene twice must clear loads in between.
    bool reached(int target) {
        return pump([&] { return !loads.empty() && loads.back().scene == target && !base->isLoading(); });
    }
};

TEST_F(LoginFlowTest, TheThreeExchangesRunInOrderWithTheirFieldsAndEndOnTheMainLobby) {
    // Set before the flow starts, because the first request carries both values. The id type is
    // held as text and goes out as a number: "10" becomes 10.
    shell::DeviceData::instance().deviceID = "device-1";
    shell::DeviceData::instance().deviceIDType = "10";
    // The guest result fills the user record that the first request is built from: the name is the
    // part of the email before the @, the channel is 1 and the social id is -1.
    LoginHandler::instance().guestLoginCallback(std::string("player@example.com"), "EN_IN");
    LoginFlowUtil::instance().startLogin();
    EXPECT_TRUE(dispatcher->isLoginFlow());

    auto request = expect<CM::GetUserIDRequest>();
    ASSERT_TRUE(request);
    EXPECT_TRUE(LoginFlowUtil::instance().runningLoginFlow());
    EXPECT_EQ(request->email, "player@example.com");
    EXPECT_EQ(request->name, "player");
    EXPECT_EQ(request->loginChannel, 1);
    EXPECT_EQ(request->fbUid, -1);
    EXPECT_EQ(request->deviceId, "device-1");
    EXPECT_EQ(request->idType, 10);
    EXPECT_EQ(request->sessionId, "session-0");
    EXPECT_EQ(request->versionNo, "1.2.3");
    EXPECT_EQ(request->skinId, 1);
    EXPECT_EQ(request->regKey, "");
    EXPECT_FALSE(request->source.has_value());

    // The reply gives a name different from "player", so the check below proves that the server's
    // name replaces the one taken from the email.
    CM::UserIDResponse user = userIdResponse(77);
    user.name = "Server Name";
    user.fbBonusChips = 5000;
    user.firstUser = true;
    answer(user);
    auto handShake = expect<CM::HandShake>();
    ASSERT_TRUE(handShake);
    // These checks need no wait of their own: the client has already applied the user id reply by
    // the time its handshake reaches the server.
    EXPECT_EQ(UserData::instance().playerID, 77);
    EXPECT_EQ(UserData::instance().firstName, "Server Name");
    EXPECT_TRUE(GameData::instance().isNewUser);
    EXPECT_EQ(shell::LocalStorageUtility::getIntValue(shell::NameConstants::LOGIN_FBBONUS), 5000);
    EXPECT_EQ(handShake->serviceID, 1);
    EXPECT_EQ(handShake->gameId, 1);
    EXPECT_FALSE(handShake->recon);
    EXPECT_EQ(handShake->appType, 1);
    EXPECT_EQ(handShake->sessionId, "session-0");
    EXPECT_EQ(handShake->deviceId, "device-1");

    answer(CM::HandShakeResponse{});
    auto lobbyRequest = expect<CM::XJMainLobbyRequest>();
    ASSERT_TRUE(lobbyRequest);
    EXPECT_EQ(lobbyRequest->sessionId, "session-0");
    EXPECT_EQ(lobbyRequest->playerID, 77);

    CM::XJMainLobbyResponse lobby = lobbyResponse();
    lobby.lastbonustime = 1000;
    lobby.storedropdown = true;
    lobby.megaBonusEnabled = true;
    // Read before the answer is sent, to give the lower bound for the arrival time. The client
    // adds its own clock to the 1000 in the response, so the stored value must lie between 1000
    // plus this reading and 1000 plus a reading taken after the login.
    const int64_t sent = clock.localMillisSince0001();
    answer(lobby);
    ASSERT_TRUE(reached(3));
    EXPECT_FALSE(dispatcher->isLoginFlow());
    EXPECT_FALSE(LoginFlowUtil::instance().runningLoginFlow());
    EXPECT_TRUE(GameData::instance().isDropDownEnabled);
    EXPECT_TRUE(GameData::instance().isMegaBonusEnabled);
    auto stored = GameData::instance().getSocketMessage<CM::XJMainLobbyResponse>();
    ASSERT_TRUE(stored);
    // Made absolute when it arrived.
    EXPECT_GE(stored->lastbonustime, 1000 + sent);
    EXPECT_LE(stored->lastbonustime, 1000 + clock.localMillisSince0001());
    // No table was sent during this login, so the scene is loaded without the set-up flag that the
    // table routes carry.
    EXPECT_FALSE(loads.back().data.count("sendSetup"));
}

// What is stored before the main-lobby response decides where the login ends.
TEST_F(LoginFlowTest, TheStoredTableOrLobbyDecidesTheRoute) {
    // One row holds what the server sends before the main lobby response, and then the expected
    // scene, the asset loads in order, and whether the scene data asks for the table set-up. An
    // empty optional means that the message is not sent at all.
    struct Case {
        std::optional<CM::CurrentTableInfo> table;
        std::optional<int32_t> lobby;
        int scene;
        std::vector<int32_t> assets;
        bool sendSetup;
        // The purchase service starts after every login, whatever the route.
        std::vector<std::string> purchase;
    };
    auto table = [](int64_t id, int32_t gid) {
        CM::CurrentTableInfo t;
        t.tableId = id;
        t.gid = gid;
        return t;
    };
    // A table with a non-zero id wins and its game picks the scene: id 5 with game 2 gives scene
    // 7. Id 0 counts as no table, so the same game with lobby 22 ends on scene 6. An unknown game
    // does not fall back to the lobby: game 9 with lobby 22 ends on scene 3, as an unknown lobby
    // or no message does. Lobbies 2 and 22 both lead to scene 6.
    const Case cases[] = {
        {table(5, 1), {}, 5, {1}, true, {"InitPurchasing", "resume"}},
        {table(5, 2), {}, 7, {2}, true, {"InitPurchasing", "resume"}},
        {table(5, 3), {}, 9, {3}, true, {"InitPurchasing", "resume"}},
        {table(5, 4), {}, 9, {}, true, {"InitPurchasing", "resume"}},
        {table(5, 5), {}, 11, {}, true, {"InitPurchasing", "resume"}},
        {table(5, 9), 22, 3, {}, false, {"InitPurchasing", "resume"}},  // a game this client does not know
        {table(0, 2), 22, 6, {2}, false, {"InitPurchasing", "resume"}},
        {{}, 2, 6, {2}, false, {"InitPurchasing", "resume"}},
        {{}, 21, 4, {1}, false, {"InitPurchasing", "resume"}},
        {{}, 23, 8, {3}, false, {"InitPurchasing", "resume"}},
        {{}, 7, 3, {}, false, {"InitPurchasing", "resume"}},
        {{}, {}, 3, {}, false, {"InitPurchasing", "resume"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("case for scene " + std::to_string(c.scene));
        // The rows share one fixture, so the records are emptied for each. Otherwise the lists
        // would hold the calls of earlier rows, and two neighbouring rows with the same scene,
        // such as the two for scene 9, could pass on the older load.
        assetLoads.clear();
        payment.calls.clear();
        loads.clear();
        loginAsGuest([&] {
            if (c.table)
                answer(*c.table);
            if (c.lobby) {
                CM::ChangeLobbyMessage lobby;
                lobby.gid = *c.lobby;
                answer(lobby);
            }
        });
        ASSERT_TRUE(reached(c.scene));
        EXPECT_EQ(assetLoads, c.assets);
        EXPECT_EQ(loads.back().data.count("sendSetup") == 1, c.sendSetup);
        EXPECT_EQ(payment.calls, c.purchase);
        EXPECT_FALSE(LoginFlowUtil::instance().runningLoginFlow());
        // Only the table routes go on to send the account detail message. Reading c.table without
        // a check relies on each row with sendSetup set also having a table; keep that true when
        // adding rows.
        if (c.sendSetup) {
            EXPECT_TRUE(expect<CM::AccountDetail>());
            EXPECT_EQ(GameData::instance().gameId, c.table->gid);
        }
    }
}

TEST_F(LoginFlowTest, ALoginErrorOfCodeOneLogsOutToTheSignInSceneAndOtherCodesAreIgnored) {
    // An error with code 2 arrives in the middle of the login, which must still finish on the main
    // lobby.
    loginAsGuest([&] {
        CM::ErrorDet ignored;
        ignored.errorCode = 2;
        answer(ignored);
    });
    ASSERT_TRUE(reached(3));

    LoginHandler::instance().guestLoginCallback(std::string("player@example.com"), "EN_IN");
    LoginFlowUtil::instance().startLogin();
    ASSERT_TRUE(expect<CM::GetUserIDRequest>());
    CM::ErrorDet error;
    error.errorCode = 1;
    error.errorInfo = "{\"text\":\"limit\"}";
    answer(error);
    // loads still ends with scene 3 from the first login, but no clearing is needed here because
    // the wait is for a different scene.
    ASSERT_TRUE(reached(2));
    EXPECT_FALSE(dispatcher->isLoginFlow());
    EXPECT_FALSE(LoginFlowUtil::instance().runningLoginFlow());
    EXPECT_FALSE(UserData::instance().isLoggedIn());
    const auto& data = loads.back().data;
    ASSERT_TRUE(data.count("2097379"));
    // The scene data holds std::any values, and any_cast throws unless the type matches exactly.
    // The error therefore has to be stored as a shared pointer to a const message, and the id
    // below as int64_t.
    EXPECT_EQ(std::any_cast<std::shared_ptr<const CM::ErrorDet>>(data.at("2097379"))->errorInfo,
              "{\"text\":\"limit\"}");
    EXPECT_EQ(std::any_cast<int64_t>(data.at("NFBID")), -1);
    EXPECT_EQ(std::any_cast<std::string>(data.at("NFBNAME")), "player");
}

TEST_F(LoginFlowTest, NoticesShowTheirPopupsAndTheFlowWaits) {
    LoginHandler::instance().guestLoginCallback(std::string("player@example.com"), "EN_IN");
    LoginFlowUtil::instance().startLogin();
    ASSERT_TRUE(expect<CM::GetUserIDRequest>());
    CM::DownTimePage downtime;
    downtime.duration = 90500;
    answer(downtime);
    answer(CM::VersionUpdateResponse{});
    // Both notices are sent back to back and the wait is for the second, so the first can be
    // checked afterwards without a wait of its own. The duration reaches the popup as it was sent,
    // 90500.
    ASSERT_TRUE(pump([&] { return views.called("showMandatoryUpdate"); }));
    EXPECT_TRUE(views.called("showMaintenance 90500"));
    EXPECT_TRUE(dispatcher->isLoginFlow());
    EXPECT_TRUE(LoginFlowUtil::instance().runningLoginFlow());
    EXPECT_EQ(scene(), 1);
}

TEST_F(LoginFlowTest, AStartWhileRunningIsIgnoredAndALostConnectionLogsInAgain) {
    loginAsGuest();
    ASSERT_TRUE(reached(3));
    ASSERT_EQ(server.connectionCount(), 1);

    server.dropConnection();
    // The loss ends the flow at once; the redial a second later starts the next one.
    ASSERT_TRUE(pump([&] { return !LoginFlowUtil::instance().runningLoginFlow(); }));
    ASSERT_TRUE(pump([&] { return server.connectionCount() == 2; }));
    auto again = expect<CM::GetUserIDRequest>();
    ASSERT_TRUE(again);
    // The new request carries the id from the first login. A fresh guest sign-in would have reset
    // it to 0, so this shows that the reconnection keeps the user record.
    EXPECT_EQ(again->playerID, 77);
    EXPECT_TRUE(LoginFlowUtil::instance().runningLoginFlow());
    LoginFlowUtil::instance().startLogin();  // ignored: the flow runs
    // Gives a wrongly accepted second start thirty steps in which to open a connection; the count
    // must stay at 2.
    step(30);
    EXPECT_EQ(server.connectionCount(), 2);

    answer(userIdResponse(77));
    ASSERT_TRUE(expect<CM::HandShake>());
    answer(CM::HandShakeResponse{});
    ASSERT_TRUE(expect<CM::XJMainLobbyRequest>());
    // Without this the scene 3 load of the first login would satisfy the wait below before the
    // second login had finished.
    loads.clear();
    answer(lobbyResponse());
    ASSERT_TRUE(reached(3));
}

TEST_F(LoginFlowTest, MegaBonusDetailsDuringLoginResetTheRemindersOnce) {
    // Set beforehand so that finding it false at the end proves that the details message reset it.
    shell::LocalStorageUtility::storeLocally(shell::NameConstants::IS_MEGA_BONUS_START_NOTIF_SCHEDULED, true);
    loginAsGuest([&] {
        CM::MegaBonusDetails details;
        details.isNew = true;
        details.currentGCount = 1;
        details.timeLeft = 60000;
        answer(details);
    });
    ASSERT_TRUE(reached(3));
    using shell::LocalStorageUtility;
    EXPECT_TRUE(LocalStorageUtility::getBooleanValue(shell::NameConstants::IS_MEGA_1ST_GAME_PLAYED));
    EXPECT_FALSE(
        LocalStorageUtility::getBooleanValue(shell::NameConstants::IS_MEGA_BONUS_START_NOTIF_SCHEDULED));
    // Each matching event adds 1, as the bool converts to int. Exactly one cancellation is
    // tracked, although the reminder itself is cancelled twice, as counted below.
    int cancelled = 0;
    for (const auto& e : tracked)
        cancelled += e.name == "NotificationCancelled" && e.st2 == "C_ReminderNoPlayMB";
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(GameData::instance().megaBonusOriginalTimeLeft, 60000);
    // Once for the first game, once more as the lobby response leaves the mega bonus off.
    EXPECT_EQ(std::count(views.calls.begin(), views.calls.end(), "cancelMegaBonusReminder 1"), 2);
}

// The product of an unfinished purchase decides how the purchase service starts.
TEST_F(LoginFlowTest, TheStoredProductStartsThePurchaseServiceAndAnUnreadableOneIsCleared) {
    UserData::instance().playerID = 42;
    // The key is "productID" followed by the player id, so it must match the id set above.
    const std::string key = "productID42";
    struct Case {
        std::optional<std::string> stored;
        std::vector<std::string> calls;
        bool keptAfter;
    };
    // The whole text has to be a number that fits. "17abc" is not read as 17, and 99999999999 is
    // above the 32-bit limit of 2147483647. Both are erased and start the service as if nothing
    // were stored, while a readable product stays stored after the start.
    const Case cases[] = {
        {{}, {"InitPurchasing", "resume"}, false},
        {"17", {"single 17", "resume"}, true},
        {"17abc", {"InitPurchasing", "resume"}, false},
        {"99999999999", {"InitPurchasing", "resume"}, false},
    };
    for (const Case& c : cases) {
        payment.calls.clear();
        // Makes each row independent of the one before it, since the readable product is left in
        // storage.
        shell::LocalStorageUtility::clearData(key);
        if (c.stored)
            shell::LocalStorageUtility::storeLocally(key, *c.stored);
        LoginFlowUtil::instance().initPurchase();
        EXPECT_EQ(payment.calls, c.calls) << c.stored.value_or("none");
        EXPECT_EQ(shell::LocalStorageUtility::hasEntry(key), c.keptAfter) << c.stored.value_or("none");
    }
}

}  // namespace
}  // namespace login::testing
