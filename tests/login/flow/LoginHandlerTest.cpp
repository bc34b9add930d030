// The login handler: the guest sign-in, the configuration gate and the post-login step.
#include <gtest/gtest.h>

#include <regex>

#include "engine/Button.h"

#include "messages/common/CommonMessage/GetUserIDRequest.h"
#include "tests/login/LoginFixture.h"

namespace login::testing {
namespace {

using shell::UserData;

// The handler is a singleton steered by public flags, so these tests set a flag, run some steps
// and look at it again: a flag that is still set is waiting, and a cleared one has been consumed.
// loadAssetComplete stands for a configuration still to be handled, while processLoginFlow and
// processSignIn each ask for one run of the post-login step. Scenes, web requests and tracked
// events are read from the fixture.
class LoginHandlerTest : public LoginFixture {
  protected:
    LoginHandler& handler() { return LoginHandler::instance(); }
};

TEST_F(LoginHandlerTest, TheGuestResultSetsTheRecordWithChannelOneOnEveryPlatform) {
    struct Case {
        std::optional<std::string> email;
        engine::RunningPlatform platform;
        std::string wantEmail, wantName;  // a name of "Guest_" is followed by 0 to 99
    };
    // The name is everything before the first @: "a@b@c" gives "a", "@leading" gives an empty
    // name, and text without an @ is used whole. An empty email and a missing one are treated
    // alike: both get the guest address and a numbered name.
    const Case cases[] = {
        {std::string("john.doe@mail.example"), engine::RunningPlatform::Android, "john.doe@mail.example",
         "john.doe"},
        {std::string("a@b@c"), engine::RunningPlatform::IOS, "a@b@c", "a"},
        {std::string("no-at-sign"), engine::RunningPlatform::Other, "no-at-sign", "no-at-sign"},
        {std::string("@leading"), engine::RunningPlatform::Android, "@leading", ""},
        {std::string(""), engine::RunningPlatform::Android, LoginHandler::GUEST_EMAIL, "Guest_"},
        {std::nullopt, engine::RunningPlatform::IOS, LoginHandler::GUEST_EMAIL, "Guest_"},
    };
    for (const Case& c : cases) {
        setPlatform(c.platform);
        // Leftovers of an earlier sign-in, planted for each row so that the checks for -1 and 0
        // prove a reset and not just a default.
        UserData::instance().appScopedFbUserID = 123456;
        UserData::instance().playerID = 9;
        // Lowered for each row, since the previous row's callback raised it and the check below
        // would otherwise prove nothing.
        handler().processSignIn = false;
        handler().guestLoginCallback(c.email, "EN_IN");
        const UserData& user = UserData::instance();
        EXPECT_EQ(user.email, c.wantEmail);
        // regex_match has to cover the whole name, so "Guest_7" and "Guest_42" pass while
        // "Guest_07" and "Guest_100" do not.
        if (c.wantName == "Guest_")
            EXPECT_TRUE(std::regex_match(user.firstName, std::regex("Guest_([0-9]|[1-9][0-9])")))
                << user.firstName;
        else
            EXPECT_EQ(user.firstName, c.wantName);
        EXPECT_EQ(user.loginChannel, 1);
        EXPECT_EQ(user.locale, "EN_IN");
        EXPECT_EQ(user.appScopedFbUserID, -1);
        EXPECT_EQ(user.playerID, 0);
        EXPECT_TRUE(user.isLoggedIn());
        EXPECT_TRUE(handler().processSignIn);
        EXPECT_TRUE(handler().IsLoginComplete());
    }
    // Each guest result logs out of the social SDK once, whatever the platform, so the total
    // equals the number of rows.
    EXPECT_EQ(sdk.logOuts, static_cast<int>(std::size(cases)));
}

TEST_F(LoginHandlerTest, TheDesktopGuestSignInUsesTheTesterIdentityAndTheAndroidOneAsksThePlatform) {
    int nativeLogins = 0;
    LoginServices::instance().loginAsGuest = [&] { ++nativeLogins; };
    handler().fbLogin();  // no social SDK on the desktop: a guest sign-in
    EXPECT_EQ(UserData::instance().email, LoginHandler::TESTER_EMAIL);
    EXPECT_EQ(nativeLogins, 0);
    EXPECT_TRUE(sdk.calls.empty() || sdk.calls == std::vector<std::string>{});

    setPlatform(engine::RunningPlatform::Android);
    // The desktop sign-in above filled the record. It is emptied so that the checks below show
    // what the Android call does by itself.
    UserData::instance() = UserData{};
    handler().guestLogin();
    // On Android the call only asks the platform. The user record stays empty until a result comes
    // back through guestLoginCallback, so the login is not complete yet.
    EXPECT_EQ(nativeLogins, 1);
    EXPECT_FALSE(UserData::instance().isLoggedIn());
    EXPECT_FALSE(handler().IsLoginComplete());
}

TEST_F(LoginHandlerTest, AFailedConfigurationOpensTheGateAndNobodyKnownGoesToTheSignInScene) {
    http->script(LoadJsonFromURL::JSON_FILE_URL(), {404, "", ""});
    settle();
    // Five steps without the common assets must not send a single web request: the configuration
    // is not even asked for until they are in.
    step(5);
    EXPECT_TRUE(handler().loadAssetComplete);  // waits for the common assets
    EXPECT_EQ(http->requests().size(), 0u);
    commonAssetsIn = true;
    step();
    EXPECT_FALSE(handler().loadAssetComplete);
    ASSERT_TRUE(pump([&] { return scene() == 2 && !base->isLoading(); }));
    // A failing configuration is requested three times in all, and the login then goes on without
    // it.
    EXPECT_EQ(http->count(LoadJsonFromURL::JSON_FILE_URL()), 3);
    EXPECT_TRUE(handler().isSignInScreen);

    // The guest button's result runs the post-login step once on the sign-in scene.
    handler().guestLoginCallback(std::string("player@example.com"), "EN_IN");
    step();
    EXPECT_FALSE(handler().processSignIn);
    EXPECT_TRUE(dispatcher->isLoginFlow());
    EXPECT_TRUE(expect<CommonMessage::GetUserIDRequest>().has_value());
}

TEST_F(LoginHandlerTest, ADueCustomMessageHoldsTheGateUntilItsOkButton) {
    // Version 15 lies between the minimum 10 and the maximum 20 of the scripted configuration,
    // which is what makes the message due.
    shell::GameData::instance().bundleVersionCode = 15;
    http->script(LoadJsonFromURL::JSON_FILE_URL(),
                 {200,
                  R"({"show_custom_msg":"true","app_version_min":"10","app_version_max":"20",)"
                  R"("button_action":"NA","msg_img_url":"promo.png"})",
                  ""});
    settle();
    commonAssetsIn = true;
    // Enough steps for the popup to appear. The scene is still 1 afterwards, which shows that the
    // open popup holds back the move to the sign-in scene.
    step(30);
    CustomMessagePopupScript* popup = livePopup<CustomMessagePopupScript>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isShown());
    EXPECT_EQ(popup->popupType(), CustomMessagePopupScript::TYPE_CUSTOM_MESSAGE);
    EXPECT_EQ(scene(), 1);
    // Showing the popup is tracked once, with the image name in st1 and the button action in st2,
    // both taken from the configuration.
    ASSERT_EQ(trackedOnPath.size(), 1u);
    EXPECT_EQ(trackedOnPath[0].first.name, "UserSeesPreLoginPopup");
    EXPECT_EQ(trackedOnPath[0].first.st1, "promo.png");
    EXPECT_EQ(trackedOnPath[0].first.st2, "NA");

    popup->parts().okBtn->press();
    EXPECT_FALSE(popup->isShown());
    ASSERT_TRUE(pump([&] { return scene() == 2 && !base->isLoading(); }));
}

TEST_F(LoginHandlerTest, TheStepWaitsForTheCommonAssetsAndFiresOnceForEachTrigger) {
    settle();
    handler().loadAssetComplete = false;  // the configuration is handled
    commonAssetsIn = false;
    handler().processLoginFlow = true;
    // The trigger must survive the steps without assets. If it were dropped here, the login would
    // never go on once the assets arrived.
    step(3);
    EXPECT_TRUE(handler().processLoginFlow);
    commonAssetsIn = true;
    step();
    EXPECT_FALSE(handler().processLoginFlow);
    // Nobody is signed in, so the step that was released leads to the sign-in scene.
    settle();
    EXPECT_EQ(scene(), 2);
    loads.clear();

    // A sign-in result outside the sign-in screen's run waits; on it, it runs once.
    handler().isSignInScreen = false;
    handler().processSignIn = true;
    step(3);
    EXPECT_TRUE(handler().processSignIn);
    handler().isSignInScreen = true;
    step();
    EXPECT_FALSE(handler().processSignIn);
}

TEST_F(LoginHandlerTest, AFailedSocialSignInShowsTheFailurePopupOnlyWithTheNetwork) {
    commonAssetsIn = true;
    settle();
    // Marks the configuration as handled, so that the steps below act on the failed sign-in and
    // not on the configuration gate.
    handler().loadAssetComplete = false;
    handler().loginFailed = true;
    platform.setInternetReachable(false);
    handler().processLoginFlow = true;
    step();
    // Without a network the failure is kept, not discarded, and nothing is tracked, so it can
    // still be reported later.
    EXPECT_TRUE(handler().loginFailed);
    EXPECT_TRUE(trackedOnPath.empty());
    platform.setInternetReachable(true);
    // Raised again because a step that runs consumes the trigger. With the network back, the same
    // pending failure now shows its popup and is cleared.
    handler().processLoginFlow = true;
    step();
    EXPECT_FALSE(handler().loginFailed);
    CustomMessagePopupScript* popup = livePopup<CustomMessagePopupScript>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isShown());
    EXPECT_EQ(popup->popupType(), CustomMessagePopupScript::TYPE_LOGIN_FAILURE);
    ASSERT_EQ(trackedOnPath.size(), 1u);
    EXPECT_EQ(trackedOnPath[0].first.name, "UserUnableToFBLoginPopup");
    EXPECT_EQ(trackedOnPath[0].second, "/cf");
}

TEST_F(LoginHandlerTest, APostLoginStepForAKnownGuestRunsOnlyOnTheSplashOrTheSignInScene) {
    handler().guestLoginCallback(std::string("player@example.com"), "EN_IN");
    showScene(3);
    handler().postLoginProcess(std::nullopt);
    step(5);
    EXPECT_FALSE(dispatcher->isLoginFlow());
    EXPECT_EQ(scene(), 3);
    // Zero connections shows that the flow was not even begun, rather than begun and then stopped.
    EXPECT_EQ(server.connectionCount(), 0);

    // The same call with the same user now starts the login, so the scene alone makes the
    // difference.
    showScene(2);
    handler().postLoginProcess(std::nullopt);
    EXPECT_TRUE(dispatcher->isLoginFlow());
}

TEST_F(LoginHandlerTest, LogoutClearsThePlayerAndShowsTheSignInSceneWithItsReason) {
    UserData::instance().email = "player@example.com";
    showScene(7);
    int leaves = 0;
    // Replaces the service with a counter, so the test sees whether a logout leaves the table.
    LoginServices::instance().leaveTable = [&] { ++leaves; };
    // The second argument asks for the table to be left. The dictionary travels on as data of the
    // sign-in scene load, where the scene can find the reason for the logout.
    handler().logoutUser(shell::CommonData::Dictionary{{"ISMULTIPLELOGIN", true}}, true);
    EXPECT_EQ(leaves, 1);
    EXPECT_FALSE(UserData::instance().isLoggedIn());
    settle();
    ASSERT_EQ(scene(), 2);
    EXPECT_TRUE(loads.back().data.count("ISMULTIPLELOGIN"));

    handler().logoutUser(std::nullopt, false);  // the dispatcher's multiple-login path leaves no table
    EXPECT_EQ(leaves, 1);
}

}  // namespace
}  // namespace login::testing
