// The social sign-in against a scripted SDK, through the login handler.
#include <gtest/gtest.h>

#include "login/social/FBConstants.h"
#include "tests/login/LoginFixture.h"

namespace login::testing {
namespace {

using shell::UserData;

// The fake SDK runs its callbacks inside the call, so fbLogin() has gone through sign-in, profile
// and app requests by the time it returns. That is why most tests check results without stepping
// frames.
class FacebookConnectionTest : public LoginFixture {
  protected:
    void SetUp() override {
        LoginFixture::SetUp();
        setPlatform(engine::RunningPlatform::Android);
        settle();
        // Scene 2 keeps the tests away from the splash, where an offline error is handled
        // differently.
        showScene(2);
        // Both graph paths need an answer here, because the fake replies to an unlisted path with
        // an error. Tests change single entries afterwards.
        sdk.graph[FBConstants::FB_ME_REQUEST] = {std::nullopt, profile("123456789")};
        sdk.graph["/me/apprequests"] = {std::nullopt,
                                        {{"data", std::vector<std::any>{std::any(int64_t{5})}}}};
    }
    // The id is text, as the graph sends it, and must end up as a number in the player record.
    static SocialSdk::Result profile(const std::string& id) {
        return {{"id", id},
                {"email", std::string("fb@mail.example")},
                {"first_name", std::string("Asha")},
                {"last_name", std::string("Rao")},
                {"gender", std::string("female")},
                {"link", std::string("https://social.example/asha")},
                {"timezone", 5.5},
                {"token_for_business", std::string("business-token")}};
    }
    FacebookConnection& connection() { return FacebookConnection::instance(); }
    LoginHandler& handler() { return LoginHandler::instance(); }
};

TEST_F(FacebookConnectionTest, AProfileFillsThePlayerRecordByPlatform) {
    struct Case {
        engine::RunningPlatform platform;
        int32_t channel;
    };
    // The same profile gives login channel 2 on Android and 4 on iOS; the other fields must not
    // depend on the platform.
    for (const Case& c : {Case{engine::RunningPlatform::Android, 2}, Case{engine::RunningPlatform::IOS, 4}}) {
        setPlatform(c.platform);
        // The first pass leaves the fake's session open, so it is closed and the call list emptied
        // to give the second pass the same start.
        sdk.session = false;
        sdk.calls.clear();
        handler().fbLogin();
        // The order matters: permissions first, joined with "|" by the fake, then the profile,
        // then the app requests.
        EXPECT_EQ(sdk.calls, (std::vector<std::string>{"logIn public_profile|email",
                                                       "graph " + std::string(FBConstants::FB_ME_REQUEST),
                                                       "graph /me/apprequests"}));
        const UserData& user = UserData::instance();
        EXPECT_EQ(user.appScopedFbUserID, 123456789);
        EXPECT_EQ(user.playerID, -1);
        EXPECT_EQ(user.loginChannel, c.channel);
        EXPECT_EQ(user.email, "fb@mail.example");
        EXPECT_EQ(user.firstName, "Asha");
        EXPECT_EQ(user.lastName, "Rao");
        EXPECT_EQ(user.gender, "female");
        EXPECT_EQ(user.timezone, 5.5);
        EXPECT_EQ(user.fbBusinessToken, "business-token");
        EXPECT_TRUE(user.requestedUsers.empty());  // the requests are walked, not read
        EXPECT_TRUE(user.isFBLogin());
        EXPECT_TRUE(handler().processSignIn);
        EXPECT_FALSE(handler().loginFailed);
    }
    // The fake hands out its token only while a session is open, so this also shows that the last
    // sign-in left one.
    EXPECT_EQ(connection().accessToken(), "secret-token");
}

TEST_F(FacebookConnectionTest, ASecondSocialSignInInTheSameRunMakesANewSession) {
    // The first sign-in of a run makes no new session and only remembers the id in prevFBId.
    handler().fbLogin();
    EXPECT_EQ(sessions, 0);
    EXPECT_EQ(handler().prevFBId, 123456789);
    // Closing the SDK session and changing the profile id stands for another player signing in
    // during the same run.
    sdk.session = false;
    sdk.graph[FBConstants::FB_ME_REQUEST].result = profile("987654321");
    handler().fbLogin();
    EXPECT_EQ(sessions, 1);
    EXPECT_EQ(shell::GameData::instance().sessionId, "session-1");
    EXPECT_EQ(UserData::instance().appScopedFbUserID, 987654321);
    EXPECT_TRUE(shell::GameData::instance().firstTimeLogin);

    // After the settings' account switch the first sign-in makes one too.
    handler().prevFBId = 0;
    // With prevFBId back at 0 the earlier reason is gone, so the flag alone must bring the count
    // to 2, and it is used up by doing so.
    shell::GameData::instance().isChangeSessionID = true;
    sdk.session = false;
    handler().fbLogin();
    EXPECT_EQ(sessions, 2);
    EXPECT_FALSE(shell::GameData::instance().isChangeSessionID);
}

TEST_F(FacebookConnectionTest, SdkErrorsBecomeThePlayersTextsAndOnlyAnOfflineOneKeepsTheSession) {
    struct Case {
        std::optional<std::string> sdkError;
        std::string text;
        bool loggedOut;
    };
    // Matching is case-sensitive: "Login Cancelled" has its own text, while "login cancelled"
    // falls to the general failure. Blank and empty strings are still errors, because the optional
    // holds a value. Only the two offline rows keep the SDK session.
    const Case cases[] = {
        {"java.net.UnknownHostException: Unable to resolve host \"graph\"", FacebookConnection::NO_INTERNET,
         false},
        {"net::ERR_INTERNET_DISCONNECTED", FacebookConnection::NO_INTERNET, false},
        {"Error: the user has changed the password", FacebookConnection::PASSWORD_CHANGED, true},
        {"Login Cancelled", FacebookConnection::LOGIN_CANCELLED, true},
        {"login cancelled", FacebookConnection::LOGIN_FAILED, true},
        {"   ", FacebookConnection::LOGIN_FAILED, true},
        {"", FacebookConnection::LOGIN_FAILED, true},
        {"something odd", FacebookConnection::LOGIN_FAILED, true},
    };
    for (const Case& c : cases) {
        // The log-out count and the toasts start afresh for each row, while the tracked events are
        // left to add up for the total below.
        sdk.logOuts = 0;
        toasts.clear();
        sdk.loginError = c.sdkError;
        handler().fbLogin();
        EXPECT_EQ(toasts, std::vector<std::string>{c.text}) << c.sdkError.value_or("none");
        EXPECT_EQ(sdk.logOuts > 0, c.loggedOut) << c.sdkError.value_or("none");
        EXPECT_TRUE(handler().loginFailed);
    }
    int failures = 0;
    for (const auto& e : tracked)
        failures += e.name == "FBConnectFailed";
    // One failure event for each row, eight in all, so no error goes untracked or is tracked
    // twice.
    EXPECT_EQ(failures, static_cast<int>(std::size(cases)));
}

TEST_F(FacebookConnectionTest, ACancelledSignInToastsTwiceAndReportsTheCancel) {
    // The fake then reports no error but opens no session, so the cancel can be told only from the
    // missing session.
    sdk.cancel = true;
    handler().fbLogin();
    EXPECT_EQ(toasts, (std::vector<std::string>{"Login Cancelled", "Login Cancelled"}));
    EXPECT_TRUE(handler().loginFailed);
    EXPECT_TRUE(handler().processSignIn);
    EXPECT_FALSE(UserData::instance().isFBLogin());
}

TEST_F(FacebookConnectionTest, AnOfflineErrorAwayFromTheSplashSetsTheMarkerAndReconnects) {
    sdk.loginError = "connect timeout";
    handler().fbLogin();
    // The marker takes the place of a real id, which makes isFBLogin() true before any profile has
    // arrived.
    EXPECT_EQ(UserData::instance().appScopedFbUserID, LoginHandler::kFbLoginMarker);
    EXPECT_TRUE(UserData::instance().isFBLogin());
    // The socket step then repeats the social sign-in instead of the login flow.
    sdk.loginError.reset();
    // Emptied before pumping, so the first entry recorded can only come from the repeated sign-in.
    sdk.calls.clear();
    ASSERT_TRUE(pump([&] { return !sdk.calls.empty(); }));
    EXPECT_EQ(sdk.calls.front(), "logIn public_profile|email");
    // The profile's id has replaced the marker. The fake answers at once, so the whole sign-in is
    // over when the pump sees its first call.
    EXPECT_EQ(UserData::instance().appScopedFbUserID, 123456789);
}

TEST_F(FacebookConnectionTest, AnErrorOnTheSplashNeverSetsTheMarker) {
    // Scene 1 is the splash. The assertion on the scene number keeps the test from passing merely
    // because the switch did not happen.
    shell::BaseController::SwitchScene(1);
    settle();
    ASSERT_EQ(scene(), 1);
    platform.setInternetReachable(false);
    sdk.loginError = "Network is unreachable";
    handler().fbLogin();
    EXPECT_NE(UserData::instance().appScopedFbUserID, LoginHandler::kFbLoginMarker);
    // No reconnect is attempted from here either.
    EXPECT_EQ(server.connectionCount(), 0);
}

TEST_F(FacebookConnectionTest, AProfileWithoutEmailOrAppRequestsStillCompletes) {
    auto p = profile("123456789");
    // Works on a copy of the profile; a missing email has to become an empty string and not stop
    // the sign-in.
    p.erase("email");
    sdk.graph[FBConstants::FB_ME_REQUEST].result = p;
    // A failed app-request call comes after the profile is stored and must not mark the login as
    // failed.
    sdk.graph["/me/apprequests"] = {SocialSdk::Error("HTTP 500"), {}};
    handler().fbLogin();
    EXPECT_EQ(UserData::instance().email, "");
    EXPECT_EQ(UserData::instance().appScopedFbUserID, 123456789);
    EXPECT_FALSE(handler().loginFailed);
}

TEST_F(FacebookConnectionTest, StartUpWithASessionSendsTheProfileAndWithoutOneNothing) {
    sdk.session = true;
    // An open session is enough: the profile is fetched at start-up without a new sign-in.
    connection().initializeSDK(&handler());
    EXPECT_EQ(UserData::instance().appScopedFbUserID, 123456789);
    EXPECT_EQ(sdk.events, std::vector<std::string>{"fb_mobile_activate_app"});

    // Record and flag are reset so that what follows can come only from the second start-up, which
    // still calls the handler back but signs nobody in.
    UserData::instance() = UserData{};
    handler().processSignIn = false;
    sdk.session = false;
    connection().initializeSDK(&handler());
    EXPECT_TRUE(handler().processSignIn);
    EXPECT_FALSE(UserData::instance().isLoggedIn());

    // An SDK that did not start makes no callback at all.
    handler().processSignIn = false;
    // The fake still calls done here; it is isInitialized() returning false that has to stop the
    // handler's callback.
    sdk.initialized = false;
    connection().initializeSDK(&handler());
    EXPECT_FALSE(handler().processSignIn);
}

// The first three names carry the number in the event, so 5 gives USER_PLAYED_5_NL_GAMES. The
// install event ignores its number, a purchase goes through the SDK's purchase call in INR, and an
// unknown name sends nothing: six calls, five events.
TEST_F(FacebookConnectionTest, AppEventsAndPurchasesReachTheSdk) {
    connection().trackFbAppEvents("nthGamePlayed", 5);
    connection().trackFbAppEvents("purchaseWithinXHours", 24);
    connection().trackFbAppEvents("moreThanXPurchase", 3);
    connection().trackFbAppEvents("appinstalls", 0);
    connection().trackFbAppEvents("purchases", 499);
    connection().trackFbAppEvents("unknown", 1);
    EXPECT_EQ(sdk.events, (std::vector<std::string>{"USER_PLAYED_5_NL_GAMES", "PURCHASE_WITHIN_24_HOURS",
                                                    "REVENUE_GREATER_3", "fb_mobile_install_app",
                                                    "purchase 499.000000 INR"}));
}

}  // namespace
}  // namespace login::testing
