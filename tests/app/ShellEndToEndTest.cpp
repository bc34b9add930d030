// The shell in the running client: the boot scene's persistent components, sound, the back key
// and its exit question, the settings and about popups, entering a game lobby, pause and resume,
// and toasts. cardclient --headless --automation against the fake game server, driven through
// the automation hook and its desktop test extensions.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "messages/common/CommonMessage/AccountDetail.h"
#include "messages/common/CommonMessage/InviteBounsResponse.h"
#include "tests/app/GuestSession.h"

namespace {

using namespace std::chrono_literals;
namespace CM = CommonMessage;
using testsupport::ClientProcess;
using testsupport::kGuestButton;

class ShellEndToEndTest : public testsupport::GuestSession {
  protected:
    static std::string visible(const std::string& path) { return R"({"action":2,"path":")" + path + R"("})"; }
    static std::string press(const std::string& path) { return R"({"action":0,"path":")" + path + R"("})"; }
    static std::string text(const std::string& path) { return R"({"action":1,"path":")" + path + R"("})"; }

    // Asks until the answer is the one wanted (about 10 s at most).
    static bool waitForAnswer(ClientProcess& client, const std::string& command, const std::string& wanted) {
        for (int i = 0; i < 500; ++i) {
            if (client.ask(command) == wanted)
                return true;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }
    // Waits until the log holds the text (about 10 s at most).
    bool waitForLog(const std::string& needle) const {
        for (int i = 0; i < 500; ++i) {
            if (log().find(needle) != std::string::npos)
                return true;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }
    // The collector's records whose query holds the text.
    int collected(const std::string& needle) const {
        const auto targets = http.targets();
        return static_cast<int>(std::count_if(targets.begin(), targets.end(), [&](const std::string& t) {
            return t.starts_with("/wc/") && t.find(needle) != std::string::npos;
        }));
    }

    static constexpr const char* kExitPopup = "PopupCanvas/Layer3/ConfirmationPopup";
    static constexpr const char* kExitButtons = "PopupCanvas/Layer3/ConfirmationPopup/PopupPrefab/PopupView/";
};

// The splash names the running edition: the rummy edition's title on its packages, the other
// title on every other.
TEST_F(ShellEndToEndTest, TheSplashShowsTheRunningEditionsTitle) {
    const std::pair<const char*, bool> editions[] = {{"com.brennick.kestova.playstore", false},
                                                     {"com.brennick.palvane.playstore", true}};
    for (const auto& [package, rummy] : editions) {
        SCOPED_TRACE(package);
        auto client = start(0, {"--package", package});
        ASSERT_TRUE(waitForScene(*client, 1)) << log();
        EXPECT_EQ(client->ask(R"({"action":2,"path":"Splash/Panel/Title"})"), rummy ? "False" : "True");
        EXPECT_EQ(client->ask(R"({"action":2,"path":"Splash/Panel/TitleRummy"})"), rummy ? "True" : "False");
    }
}

TEST_F(ShellEndToEndTest, TheBootSceneHoldsEveryPersistentComponent) {
    auto client = start();
    ASSERT_TRUE(waitForScene(*client, 1)) << log();
    EXPECT_EQ(client->ask("test:components Boot"),
              R"(["BaseController","AudioPlayer","AndroidBackKey","DPIUtil","ImageDownloader","UtilLayer",)"
              R"("GameLoader","InitScenePrefab"])");
    EXPECT_EQ(client->ask("test:components PopupCanvas"), R"(["PopupLayer"])");
    EXPECT_EQ(client->ask("test:components PopupCanvas/Toast"), R"(["ToastMessageScript"])");
    EXPECT_EQ(client->ask("test:components PopupCanvas/TopLayerButton"), R"(["TopLayerButtonController"])");
    EXPECT_EQ(log().find("InitScenePrefab :"), std::string::npos) << "the profile background was not made";
    EXPECT_EQ(client->ask("test:components NoSuchObject"), "[]");
    // The extensions answer once each, and a wrong one says so.
    EXPECT_EQ(client->ask("test:key NoSuchKey"), "unknown key");
    EXPECT_EQ(client->ask("test:pause soon"), "bad time");
    EXPECT_EQ(client->ask("test:whatever"), "unknown command");
    // The hook still answers real questions; by now the boot scene may have handed over to the
    // sign-in scene, so either index is right.
    const std::string scene = client->ask("currentSceneIndex");
    EXPECT_TRUE(scene == "1" || scene == "2") << scene;
}

TEST_F(ShellEndToEndTest, AClickAndTheSceneLoadsReachTheAudioBackend) {
    auto client = start();
    signInAsGuest(*client);
    const std::string played = client->ask("test:audio");
    // The guest button's click on the one-shot channel, and the loop channel stopped as each
    // scene loads.
    EXPECT_NE(played.find("\"play 0 BUTTON_CLICK\""), std::string::npos) << played;
    EXPECT_NE(played.find("\"stop 1\""), std::string::npos) << played;
}

TEST_F(ShellEndToEndTest, EscapeAsksWhetherToLeaveAndYesEndsTheRun) {
    auto client = start();
    ASSERT_TRUE(waitForScene(*client, 2)) << log();
    EXPECT_EQ(client->ask("test:key Escape"), "ok");
    ASSERT_TRUE(waitForAnswer(*client, visible(kExitPopup), "True")) << log();
    EXPECT_EQ(client->ask(text(std::string(kExitButtons) + "Header/HeaderText")), "Game Exit");
    // No only closes it; the sign-in goes on.
    client->send(press(std::string(kExitButtons) + "NoButton"));
    ASSERT_TRUE(waitForAnswer(*client, visible(kExitPopup), "False")) << log();

    client->send(kGuestButton);
    expectUserIdRequest();
    finishLogin();
    ASSERT_TRUE(waitForScene(*client, 3)) << log();
    EXPECT_EQ(client->ask("test:key Escape"), "ok");
    ASSERT_TRUE(waitForAnswer(*client, visible(kExitPopup), "True")) << log();
    client->send(press(std::string(kExitButtons) + "YesButton"));
    EXPECT_EQ(client->wait(), 0) << log();
}

TEST_F(ShellEndToEndTest, TheSettingsAndAboutPopupsOpen) {
    auto client = start();
    signInAsGuest(*client);
    EXPECT_EQ(client->ask("test:controller showSettingsPopup"), "ok");
    ASSERT_TRUE(waitForAnswer(*client, visible("PopupCanvas/Layer1/SettingsPopup"), "True")) << log();
    // The settings popup's about button hides it and opens the about popup with the version.
    client->send(press("PopupCanvas/Layer1/SettingsPopup/PopupPrefab/PopupView/AboutButton"));
    ASSERT_TRUE(waitForAnswer(*client, visible("PopupCanvas/Layer1/AboutUsPopup"), "True")) << log();
    EXPECT_TRUE(waitForAnswer(*client, visible("PopupCanvas/Layer1/SettingsPopup"), "False"));
    EXPECT_EQ(client->ask(text("PopupCanvas/Layer1/AboutUsPopup/PopupPrefab/PopupView/Version")), "v0.1.0");
    // Over the version, the name of the edition it belongs to.
    EXPECT_EQ(client->ask(visible("PopupCanvas/Layer1/AboutUsPopup/PopupPrefab/PopupView/Title")), "True");
    EXPECT_EQ(client->ask(visible("PopupCanvas/Layer1/AboutUsPopup/PopupPrefab/PopupView/TitleRummy")),
              "False");
    EXPECT_EQ(client->ask(text("PopupCanvas/Layer1/AboutUsPopup/PopupPrefab/PopupView/Title")), "Kestova");
    EXPECT_EQ(client->ask("test:controller showAboutUsPopup false"), "ok");
    EXPECT_TRUE(waitForAnswer(*client, visible("PopupCanvas/Layer1/AboutUsPopup"), "False"));
}

TEST_F(ShellEndToEndTest, PlayNowLoadsTheGameBundleAndEntersItsLobby) {
    auto client = start();
    signInAsGuest(*client);
    EXPECT_EQ(client->ask("test:controller playNowButtonClicked RUMMY"), "ok");
    ASSERT_TRUE(waitForScene(*client, 6)) << log();
    auto details = server.expectFrame(CM::AccountDetail::CLASS_ID, 10s);
    ASSERT_TRUE(details) << log();
    EXPECT_EQ(testsupport::member(details->message(), "acqGame"), "2");
}

TEST_F(ShellEndToEndTest, APauseHoldsFramesAndReplaysThemInOrderAtResume) {
    auto client = start();
    signInAsGuest(*client);
    ASSERT_EQ(client->ask("test:pause 2000"), "paused");
    for (int64_t amount : {5, 6}) {
        CM::InviteBounsResponse bonus;
        bonus.bonusAmt = amount;
        answer(bonus);
    }
    // While the app is paused nothing is handled: a log read before an answer that says the
    // pause still holds shows no toast.
    int checks = 0;
    for (int i = 0; i < 500; ++i) {
        const std::string before = log();
        if (client->ask("test:paused") != "True")
            break;
        ++checks;
        EXPECT_EQ(before.find("Instant Share Bonus Added"), std::string::npos) << before;
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_GT(checks, 0);
    EXPECT_EQ(client->ask("test:paused"), "False");
    ASSERT_TRUE(waitForLog("toast : 6 Instant Share Bonus Added")) << log();
    const std::string text = log();
    const auto first = text.find("toast : 5 Instant Share Bonus Added");
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_LT(first, text.find("toast : 6 Instant Share Bonus Added"));
    // The collector heard the player leave and come back.
    for (int i = 0; i < 500 && collected("UserReturns") == 0; ++i)
        std::this_thread::sleep_for(20ms);
    EXPECT_EQ(collected("UserLeaves"), 1);
    EXPECT_EQ(collected("UserReturns"), 1);
}

TEST_F(ShellEndToEndTest, AToastShowsOverTheSceneAndGoes) {
    auto client = start();
    signInAsGuest(*client);
    // The login's own toast ("Connecting to ...") goes first.
    ASSERT_TRUE(waitForAnswer(*client, visible("PopupCanvas/Toast"), "False"));
    CM::InviteBounsResponse bonus;
    bonus.bonusAmt = 250;
    answer(bonus);
    ASSERT_TRUE(waitForAnswer(*client, visible("PopupCanvas/Toast"), "True")) << log();
    EXPECT_EQ(client->ask(text("PopupCanvas/Toast/ToastText")), "250 Instant Share Bonus Added");
    EXPECT_TRUE(waitForLog("toast : 250 Instant Share Bonus Added"));
    EXPECT_TRUE(waitForAnswer(*client, visible("PopupCanvas/Toast"), "False"));
}

TEST_F(ShellEndToEndTest, ARequestTheServerNeverAnswersFreesTheClientAfterTheAnswerBudget) {
    auto client = start(0, {"--login-timeout", "2"});
    signInAsGuest(*client);
    ASSERT_TRUE(waitForAnswer(*client, visible("PopupCanvas/Toast"), "False"));
    // The store asks for the shop; this server never answers.
    EXPECT_EQ(client->ask("test:controller showStorePopup"), "ok");
    ASSERT_TRUE(waitForAnswer(*client, visible("PopupCanvas/BusyCursor"), "True")) << log();
    // It shows that it waits, and it holds the back key meanwhile.
    EXPECT_EQ(client->ask(visible("PopupCanvas/BusyCursor/BusySpinner")), "True");
    EXPECT_EQ(client->ask("test:key Escape"), "ok");
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(client->ask(visible(kExitPopup)), "False");
    const auto shown = std::chrono::steady_clock::now();
    ASSERT_TRUE(waitForAnswer(*client, visible("PopupCanvas/BusyCursor"), "False")) << log();
    EXPECT_GE(std::chrono::steady_clock::now() - shown, 1s) << "gone before the budget";
    EXPECT_EQ(client->ask(visible("PopupCanvas/Toast")), "True");
    EXPECT_EQ(client->ask(text("PopupCanvas/Toast/ToastText")), "The server did not answer");
    // The client answers the player again.
    EXPECT_EQ(client->ask("test:key Escape"), "ok");
    EXPECT_TRUE(waitForAnswer(*client, visible(kExitPopup), "True")) << log();
}

// The client copied beside its packaged bundles, with the rummy bundle cut short: the splash
// cannot finish, so it says so and its one button leaves.
TEST_F(ShellEndToEndTest, ABrokenPackagedBundleEndsOnTheDownloadFailedNotice) {
    namespace fs = std::filesystem;
    const fs::path build = fs::path(CARDCLIENT_BINARY).parent_path();
    const fs::path copy = data / "client";
    fs::create_directories(copy);
    fs::copy_file(CARDCLIENT_BINARY, copy / "cardclient");
    fs::copy(build / "packaged", copy / "packaged", fs::copy_options::recursive);
    const fs::path rummy = copy / "packaged/AssetBundles/Android/xjrummy";
    ASSERT_TRUE(fs::exists(rummy));
    fs::resize_file(rummy, fs::file_size(rummy) / 2);

    ClientProcess client(arguments(), data / "broken.log", copy / "cardclient");
    ASSERT_TRUE(client.started());
    const std::string popup = "PopupCanvas/Layer3/InformationPopup";
    const std::string view = popup + "/PopupPrefab/PopupView/";
    ASSERT_TRUE(waitForAnswer(client, visible(popup), "True"));
    EXPECT_EQ(client.ask(text(view + "Header/HeaderText")), "Download Failed.");
    EXPECT_EQ(client.ask("currentSceneIndex"), "1");
    EXPECT_EQ(client.ask(visible(view + "CloseButton")), "False");
    client.send(press(view + "OkayButton"));
    EXPECT_EQ(client.wait(), 0);
}

}  // namespace
