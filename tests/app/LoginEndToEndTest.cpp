// The login end to end: cardclient --headless against the fake game server on loopback and a
// local HTTP server for the custom-message configuration, driven through the automation hook.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "engine/ImageCodec.h"
#include "messages/JavaWrapper.h"
#include "messages/common/CommonMessage/ChangeLobbyMessage.h"
#include "messages/common/CommonMessage/CurrentTableInfo.h"
#include "messages/common/CommonMessage/DownTimePage.h"
#include "messages/common/CommonMessage/VersionUpdateResponse.h"
#include "tests/app/ClientProcess.h"
#include "tests/app/GuestSession.h"
#include "tests/engine/TempDir.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/HttpTestServer.h"

namespace {

using namespace std::chrono_literals;
namespace CM = CommonMessage;
using testsupport::ClientProcess;
using testsupport::FakeGameServer;

// Adds nothing to GuestSession, which supplies the start, the sign-in steps, the server's answers
// and the waits, so a change to those helpers reaches each test below. The tests tell scenes apart
// by index: 2 is the sign-in scene and 3 the main lobby.
class LoginEndToEndTest : public testsupport::GuestSession {};
using testsupport::kGuestButton;
using testsupport::member;

TEST_F(LoginEndToEndTest, AGuestReachesTheMainLobbyAndComesBackAfterADrop) {
    auto client = start();
    ASSERT_TRUE(waitForScene(*client, 2)) << log();
    // Only a lower bound, because the client may ask more than once: a configuration it cannot
    // parse is fetched three times.
    EXPECT_GE(configurationFetches(), 1);
    client->send(kGuestButton);
    const std::string request = expectUserIdRequest();
    EXPECT_EQ(member(request, "email"), "desktop.tester@kestova.example");
    EXPECT_EQ(member(request, "name"), "desktop.tester");
    EXPECT_EQ(member(request, "loginChannel"), "1");
    EXPECT_EQ(member(request, "skinId"), "1");
    EXPECT_EQ(member(request, "versionNo"), "0.1.0");
    // The device and session ids have no fixed value to compare with, so here they need only be
    // present; the device id is compared again after the drop.
    EXPECT_FALSE(member(request, "deviceId").empty());
    EXPECT_FALSE(member(request, "sessionId").empty());
    EXPECT_EQ(member(request, "appType"), "1");
    finishLogin();
    ASSERT_TRUE(waitForScene(*client, 3)) << log();

    // The repeated request now has to carry the player id 77 along with the same device id, so the
    // server can tie the new connection to the same player.
    const std::string again = dropAndReconnect(*client);
    EXPECT_EQ(member(again, "playerID"), "77");
    EXPECT_EQ(member(again, "deviceId"), member(request, "deviceId"));
    finishLogin();
    // The scene index alone would not prove the recovery, since it was 3 before the drop as well;
    // the popup going away is the further sign.
    EXPECT_TRUE(waitForVisible(*client, "PopupCanvas/Layer3/DisconnectionPopup", false)) << log();
    EXPECT_TRUE(waitForScene(*client, 3)) << log();
    EXPECT_EQ(client->ask("currentSceneIndex"), "3");
}

// One client goes through three drops in a row, and each step starts from the scene the last one
// left: 7 for the table, then 4 for the lobby, which the notices must leave alone.
TEST_F(LoginEndToEndTest, TheServerRoutesToATableOrALobbyAndShowsItsNotices) {
    auto client = start();
    signInAsGuest(*client);

    dropAndReconnect(*client);
    // The callback puts its messages into the login itself, so the client learns of the table
    // while signing in; gid 2 leads to scene 7.
    finishLogin([&] {
        CM::CurrentTableInfo table;
        table.tableId = 9;
        table.gid = 2;
        answer(table);
    });
    EXPECT_TRUE(waitForScene(*client, 7)) << log();

    dropAndReconnect(*client);
    finishLogin([&] {
        answer(CM::CurrentTableInfo{});  // no table any more
        CM::ChangeLobbyMessage lobby;
        lobby.gid = 21;
        answer(lobby);
    });
    EXPECT_TRUE(waitForScene(*client, 4)) << log();

    // No finishLogin this time: the notices arrive while the repeated user-id request is still
    // without its answer.
    dropAndReconnect(*client);
    CM::DownTimePage downtime;
    downtime.duration = 90500;
    answer(downtime);
    EXPECT_TRUE(waitForVisible(*client, "PopupCanvas/Layer2/MaintenancePopup", true)) << log();
    CM::VersionUpdateResponse update;
    update.updateStatus = true;
    update.header = "Update";
    answer(update);
    EXPECT_TRUE(waitForVisible(*client, "PopupCanvas/Layer2/MandatoryupdatePopup", true)) << log();
    // Both notices are popups over the current scene, so the lobby's index has to stay as it was.
    EXPECT_EQ(client->ask("currentSceneIndex"), "4");
}

// The update notice's button opens a web address as it is; a store link, which only a phone
// opens, falls back to the store's web page of this app.
TEST_F(LoginEndToEndTest, TheUpdateButtonOpensAWebLinkOrTheStoresWebPageForAStoreLink) {
    // The store link below names the same package, so the expected web address holds whichever of
    // the two the client takes the id from.
    auto client = start(0, {"--package", "com.brennick.kestova.playstore"});
    ASSERT_TRUE(waitForScene(*client, 2)) << log();
    client->send(kGuestButton);
    // The request is awaited only to know that the client is connected; the update notice is then
    // sent in place of a login answer.
    expectUserIdRequest();
    const std::string popup = "PopupCanvas/Layer2/MandatoryupdatePopup";
    const std::pair<const char*, const char*> cases[] = {
        {"market://details?id=com.brennick.kestova.playstore",
         "Platform : open https://play.google.com/store/apps/details?id=com.brennick.kestova.playstore"},
        {"https://kestova.example/update", "Platform : open https://kestova.example/update"},
    };
    // Both passes write to one client's log, but the expected addresses differ, so the first
    // pass's line cannot satisfy the second.
    for (const auto& [link, opened] : cases) {
        SCOPED_TRACE(link);
        CM::VersionUpdateResponse update;
        update.updateStatus = true;
        update.header = "Update";
        update.label = "Update";
        update.url = link;
        answer(update);
        ASSERT_TRUE(waitForVisible(*client, popup, true)) << log();
        client->send(R"({"action":0,"path":")" + popup + R"(/PopupPrefab/PopupView/UpdateBtn"})");
        EXPECT_TRUE(waitForLog(opened)) << log();
    }
    EXPECT_EQ(log().find("Platform : open market:"), std::string::npos);
}

// The launch record names the device's make, which the engine's model text gives on a device
// whose native map has no maker of its own.
TEST_F(LoginEndToEndTest, TheLaunchRecordNamesTheDevicesMake) {
    auto client = start();
    ASSERT_TRUE(waitForScene(*client, 2)) << log();
    ASSERT_TRUE(waitForLog("/wc/l?")) << log();
    std::smatch found;
    // The match results point into the searched string, so it needs a name and must outlive them.
    const std::string text = log();
    ASSERT_TRUE(std::regex_search(text, found, std::regex("&make=([^&]*)&model=([^&]*)&"))) << text;
    // With no maker known, the model text stands in: make=X&model=X passes, while make=na&model=X
    // fails here.
    EXPECT_NE(found[1], "na");
    EXPECT_EQ(found[1], found[2]);
}

// A guest is never recognised on its own at start: the second run passes the sign-in scene
// again and signs in with the same identity.
TEST_F(LoginEndToEndTest, ASecondRunWithTheSameDataSignsInWithTheSameIdentity) {
    // Declared outside the block so that the request outlives the first client, which is released
    // before the second starts on the same data.
    std::string first;
    {
        auto client = start();
        first = signInAsGuest(*client);
    }
    auto client = start();
    const std::string second = signInAsGuest(*client);
    EXPECT_EQ(member(second, "deviceId"), member(first, "deviceId"));
    EXPECT_EQ(member(second, "email"), member(first, "email"));
    // The session id belongs to one run, unlike the device id and email, which must carry over.
    EXPECT_NE(member(second, "sessionId"), member(first, "sessionId"));
}

TEST_F(LoginEndToEndTest, ABrokenConfigurationDoesNotBlockTheLogin) {
    // Has to come before start(), as the client fetches the configuration on its way to the
    // sign-in scene.
    serveConfiguration("{broken");
    auto client = start();
    ASSERT_TRUE(waitForScene(*client, 2)) << log();
    // A body that does not parse counts as a failed try; the exact count can be read now because
    // the sign-in scene follows the last of the three.
    EXPECT_EQ(configurationFetches(), 3);
    signInAsGuest(*client);
}

TEST_F(LoginEndToEndTest, ADueCustomMessageWaitsForItsOkButton) {
    // The wide version range, 1 to 100000, is there to take in the running client and make the
    // message due.
    serveConfiguration(R"({"show_custom_msg":"true","app_version_min":"1","app_version_max":"100000",)"
                       R"("button_action":"NA"})");
    auto client = start();
    const std::string popup = "PopupCanvas/Layer1/CustomMessagePopup";
    ASSERT_TRUE(waitForVisible(*client, popup, true)) << log();
    // Gives a client that wrongly ignores the popup time to move on; without the pause, index 1
    // could be read just before the change.
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(client->ask("currentSceneIndex"), "1");
    client->send(R"({"action":0,"path":")" + popup + R"(/PopupPrefab/PopupView/OkBtn"})");
    EXPECT_TRUE(waitForScene(*client, 2)) << log();
    EXPECT_TRUE(waitForVisible(*client, popup, false)) << log();
}

TEST_F(LoginEndToEndTest, ACustomMessageShowsItsImageOnceDownloaded) {
    // A real 8 by 6 image at four bytes a pixel, 192 bytes in all, so the client has something it
    // can decode.
    const engine::Texture texture{8, 6, std::vector<uint8_t>(8 * 6 * 4, 180)};
    const auto png = engine::ImageCodec::encodePng(texture);
    ASSERT_TRUE(png);
    // The image is served under both the live and the staging folder, so the test does not depend
    // on which one the client uses.
    for (const char* folder : {"/custom_msg_config/img/", "/custom_msg_config_staging/img/"})
        http.route(std::string(folder) + "promo.png",
                   {200, std::string(png->begin(), png->end()), {}, 0, 0, false});
    serveConfiguration(R"({"show_custom_msg":"true","app_version_min":"1","app_version_max":"100000",)"
                       R"("is_img_msg":"true","msg_img_url":"promo.png","button_action":"NA"})");
    auto client = start();
    const std::string popup = "PopupCanvas/Layer1/CustomMessagePopup";
    ASSERT_TRUE(waitForVisible(*client, popup, true)) << log();
    EXPECT_TRUE(waitForVisible(*client, popup + "/PopupPrefab/PopupView/DownloadImg", true)) << log();
    // Adding both folders' hits shows a single download, whichever folder it came from.
    EXPECT_EQ(
        http.hits("/custom_msg_config/img/promo.png") + http.hits("/custom_msg_config_staging/img/promo.png"),
        1);
}

}  // namespace
