// The sign-in scene: its buttons, the reward text, the logout reasons and the device-id notices.
#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Text.h"
#include "login/scene/FBSigninGrp.h"
#include "login/scene/NfbloginScript.h"
#include "messages/common/CommonMessage/ABFeatures.h"
#include "messages/common/CommonMessage/ErrorDet.h"
#include "messages/common/CommonMessage/GetUserIDRequest.h"
#include "shell/popups/InformationPopup.h"
#include "shell/util/LocalStorageUtility.h"
#include "tests/login/LoginFixture.h"

namespace login::testing {
namespace {

namespace CM = CommonMessage;

// Each test opens scene 2 through open(), which builds the real sign-in controller, then presses
// its buttons and reads what the base fixture gathered in members such as tracked, sessions and
// views.
class SigninSceneTest : public LoginFixture {
  protected:
    // The device id is set here because without one the scene puts up a permission notice and the
    // guest button explains instead of signing in. Tests about that case clear it again before
    // open().
    void SetUp() override {
        LoginFixture::SetUp();
        shell::DeviceData::instance().deviceID = "device-1";
        settle();
    }
    // Only scene 2 gets the real sign-in build; every other index keeps what the base fixture
    // makes of it.
    void buildScene(engine::Engine& e, int i) override {
        if (i == 2)
            SigninController::build(e);
        else
            LoginFixture::buildScene(e, i);
    }
    // Looked up on each call and not kept, so a test that opens the scene twice works with the
    // controller of the latest load. Call it only after open().
    SigninController& signin() {
        SigninController* controller = SigninController::Instance();
        EXPECT_NE(controller, nullptr);
        return *controller;
    }
    // The optional dictionary is handed to the scene as its start data, which is how a logout
    // reason reaches it. The ASSERT leaves only this helper when it fails; the calling test still
    // runs on.
    void open(std::optional<shell::CommonData::Dictionary> data = std::nullopt) {
        shell::BaseController::SwitchScene(2, std::move(data));
        settle();
        ASSERT_EQ(scene(), 2);
    }
    // Keeps the order of recording, which the check on the last event relies on.
    std::vector<std::string> trackedNames() const {
        std::vector<std::string> names;
        for (const auto& e : tracked)
            names.push_back(e.name);
        return names;
    }
};

// A stored bonus above zero decides the text whatever the edition. With 0 stored, the palvane ids
// fall back to 150000 on either store, written 1,50,000 in Indian grouping, and the kestova id
// gives no text at all.
TEST_F(SigninSceneTest, TheRewardTextFollowsTheStoredBonusAndTheEdition) {
    const std::string rummy = "com.brennick.palvane.playstore";
    const std::string multi = "com.brennick.kestova.playstore";
    EXPECT_EQ(SigninController::rewardText(150000, multi), "1,50,000 reward");
    EXPECT_EQ(SigninController::rewardText(0, rummy), "1,50,000 reward");
    EXPECT_EQ(SigninController::rewardText(0, "com.brennick.palvane.ios"), "1,50,000 reward");
    EXPECT_EQ(SigninController::rewardText(0, multi), std::nullopt);
    // Only the ending and the absence of the grouped digits are checked, so the exact wording of
    // the short form may change without breaking this test.
    const auto large = SigninController::rewardText(2500000, multi);
    ASSERT_TRUE(large);
    EXPECT_TRUE(large->ends_with(" reward"));
    EXPECT_EQ(large->find("25,00,000"), std::string::npos);  // the short form, not the grouped one

    // Stored before open(), so the value is in place when the scene fills its label.
    shell::LocalStorageUtility::storeLocally(shell::NameConstants::LOGIN_FBBONUS, int32_t{150000});
    open();
    EXPECT_EQ(signin().parts().rewardFb->text(), "1,50,000 reward");
}

TEST_F(SigninSceneTest, StartingClosesTheSocketMakesTheButtonsLiveAndTracks) {
    open();
    EXPECT_TRUE(signin().parts().guestLoginBtn->interactable());
    EXPECT_TRUE(signin().parts().facebookLoginBtn->interactable());
    const auto names = trackedNames();
    // Ends the test on too short a list, since back() on an empty vector is undefined.
    ASSERT_GE(names.size(), 2u);
    EXPECT_NE(std::find(names.begin(), names.end(), "SignInLoaded"), names.end());
    EXPECT_EQ(names.back(), "AppOpened");
    for (const auto& e : tracked) {
        if (e.name == "SignInLoaded") {
            // The suffix follows the pointer width of the running build: 8-byte pointers give
            // "_64", others "_32".
            EXPECT_TRUE(e.st2.ends_with(sizeof(void*) == 8 ? "_64" : "_32")) << e.st2;
        }
    }
    EXPECT_FALSE(dispatcher->isLoginFlow());
}

TEST_F(SigninSceneTest, TheGuestButtonStartsTheLoginOnce) {
    open();
    LoginHandler::instance().isSignInScreen = true;  // as the gate left it
    LoginHandler::instance().loadAssetComplete = false;
    // With this flag raised, the press has to make one new session and lower the flag again; both
    // are checked below.
    shell::GameData::instance().isChangeSessionID = true;
    signin().parts().guestLoginBtn->press();
    EXPECT_FALSE(signin().parts().guestLoginBtn->interactable());
    EXPECT_TRUE(busyCursor);
    EXPECT_EQ(sessions, 1);
    EXPECT_FALSE(shell::GameData::instance().isChangeSessionID);
    EXPECT_EQ(shell::UserData::instance().email, LoginHandler::TESTER_EMAIL);
    // The connection count of 1 at the end shows that this second press started no second login.
    signin().parts().guestLoginBtn->press();  // not interactable any more
    // The user id request is awaited only once the common assets are marked as in, and it must
    // carry the session made by the press.
    commonAssetsIn = true;
    auto request = expect<CM::GetUserIDRequest>();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->sessionId, "session-1");
    EXPECT_EQ(request->email, LoginHandler::TESTER_EMAIL);
    EXPECT_EQ(server.connectionCount(), 1);
}

TEST_F(SigninSceneTest, TheSocialButtonSignsInHalfASecondLater) {
    open();
    signin().parts().facebookLoginBtn->press();
    EXPECT_FALSE(signin().parts().facebookLoginBtn->interactable());
    // Still signed out straight after the press, which proves the sign-in waits and does not run
    // inside the click handler.
    EXPECT_FALSE(shell::UserData::instance().isLoggedIn());
    // 36 frames at 60 a second make 0.6 s, just past the half-second delay.
    step(36);  // 0.6 s
    // No social SDK on the desktop: the guest sign-in.
    EXPECT_EQ(shell::UserData::instance().email, LoginHandler::TESTER_EMAIL);
    const auto names = trackedNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "ClickedFconnect"), names.end());
}

TEST_F(SigninSceneTest, WithoutADeviceIdTheGuestButtonExplainsAndTheSplashAsksForThePermission) {
    // Undoes the id from SetUp; this has to come before open(), because the notice is decided as
    // the scene starts.
    shell::DeviceData::instance().deviceID.clear();
    std::vector<std::string> asked;
    shell::ControllerServices::instance().askSingleAndroidPermission = [&](const std::string& p) {
        asked.push_back(p);
    };
    open();  // from the splash
    auto* info = livePopup<shell::InformationPopup>();
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->isShown());
    EXPECT_EQ(info->headerText(), "Device info permission needed! ");
    info->parts().btnOkay->press();
    // Sixty frames, about a second, give the popup time to act on the press before the result is
    // read.
    step(60);
    EXPECT_EQ(asked, std::vector<std::string>{"deviceid"});

    signin().parts().guestLoginBtn->press();
    // The same popup object is shown again with another header, so the pointer taken earlier is
    // still the one to check.
    EXPECT_TRUE(info->isShown());
    EXPECT_EQ(info->headerText(), "Login with Facebook");
    // Unlike a press that starts a login, this one leaves the button live, so the player can try
    // again.
    EXPECT_TRUE(signin().parts().guestLoginBtn->interactable());
    EXPECT_FALSE(shell::UserData::instance().isLoggedIn());
    info->parts().btnOkay->press();
    step(60);
    EXPECT_EQ(asked.size(), 1u);  // the no-guest notice asks for nothing
}

TEST_F(SigninSceneTest, ThePermissionNoticeIsLeftOutAwayFromTheSplashOrWhenRefusedForGood) {
    shell::DeviceData::instance().deviceID.clear();
    // Coming from scene 3 instead of the splash, scene 1, is enough to suppress the notice.
    shell::BaseController::SwitchScene(3);
    settle();
    open();
    auto* info = livePopup<shell::InformationPopup>();
    // Either no popup was ever made or it exists but is hidden; both count as left out.
    EXPECT_TRUE(!info || !info->isShown());

    // Back to the splash first, so the stored refusal is the only thing left that can hold the
    // notice back.
    shell::BaseController::SwitchScene(1);
    settle();
    shell::LocalStorageUtility::storeLocally(SigninController::READ_PHONE_STATE_NEVER_ASK, true);
    open();
    info = livePopup<shell::InformationPopup>();
    EXPECT_TRUE(!info || !info->isShown());
}

TEST_F(SigninSceneTest, TheLogoutReasonShowsItsNoticeAndTheMultipleLoginOneWins) {
    auto error = std::make_shared<const CM::ErrorDet>([] {
        CM::ErrorDet e;
        e.errorCode = 1;
        e.errorInfo = R"({"text":"Too many accounts","imageURL":"limit.png"})";
        return e;
    }());
    // Both reasons are present: the multiple-login panel shows and the limited-login view is never
    // called.
    open(shell::CommonData::Dictionary{{"ISMULTIPLELOGIN", true},
                                       {"2097379", error},
                                       {"NFBID", int64_t{123}},
                                       {"NFBNAME", std::string("Asha")}});
    EXPECT_TRUE(signin().parts().multiplelogin->activeSelf());
    EXPECT_FALSE(views.called("showLimitedLogin"));

    // The same error without the flag now reaches the view, which receives the decoded text, the
    // id and the name in that order.
    open(shell::CommonData::Dictionary{
        {"2097379", error}, {"NFBID", int64_t{123}}, {"NFBNAME", std::string("Asha")}});
    EXPECT_FALSE(signin().parts().multiplelogin->activeSelf());
    EXPECT_TRUE(views.called("showLimitedLogin Too many accounts 123 Asha"));
    auto* notice = livePopup<NfbloginScript>();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isShown());
    EXPECT_EQ(notice->parts().name->text(), "Asha");
    EXPECT_EQ(notice->parts().text2->text(), "limit.png");
    EXPECT_EQ(http->count(NfbloginScript::GRAPH_HOST + "/123/picture?height=100&width=100"), 1);

    // An error whose details do not decode shows nothing.
    views.clear();
    auto broken = std::make_shared<const CM::ErrorDet>([] {
        CM::ErrorDet e;
        e.errorInfo = "not json";
        return e;
    }());
    open(shell::CommonData::Dictionary{{"2097379", broken}});
    // rfind from position 0 matches only at the very start, so this checks a prefix. The calls
    // were cleared above because the valid error had already recorded such a call.
    for (const auto& call : views.calls)
        EXPECT_NE(call.rfind("showLimitedLogin", 0), 0u) << call;
}

TEST_F(SigninSceneTest, TheLobbyWidgetScalesTheBonusInsideAGameAndHidesForASocialPlayer) {
    shell::LocalStorageUtility::storeLocally(shell::NameConstants::LOGIN_FBBONUS, int32_t{200000});
    auto& data = shell::GameData::instance();
    data.gameId = 2;
    EXPECT_EQ(FBSigninGrp::bonus(), 200000);  // no features stored
    auto features = std::make_shared<CM::ABFeatures>();
    // Inside a game the bonus is multiplied by the rate: 200000 * 0.5 = 100000. With gameId 0 the
    // stored rate is ignored and 200000 comes back.
    features->exchangeRate = 0.5;
    data.setSocketMessage(features);
    EXPECT_EQ(FBSigninGrp::bonus(), 100000);
    data.gameId = 0;
    EXPECT_EQ(FBSigninGrp::bonus(), 200000);

    // Set back to a game before the build, so the label shows the scaled 1,00,000.
    data.gameId = 2;
    engine::Node& lobby = engine->createRoot("Lobby");
    FBSigninGrp::build(lobby);
    step();
    EXPECT_EQ(lobby.getComponent<FBSigninGrp>()->parts().tokenText->text(), "1,00,000");
    EXPECT_TRUE(lobby.activeSelf());

    // A social id makes the widget switch its own node off when it starts. A second root is used
    // because the first widget has already started as a guest's.
    shell::UserData::instance().appScopedFbUserID = 123456;
    engine::Node& social = engine->createRoot("SocialLobby");
    FBSigninGrp::build(social);
    step();
    EXPECT_FALSE(social.activeSelf());
}

}  // namespace
}  // namespace login::testing
