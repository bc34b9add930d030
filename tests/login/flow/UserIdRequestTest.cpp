// The user-id request and the handshake as the records give them: the fallback ids, the id
// types and the edition's application types.
#include <gtest/gtest.h>

#include "engine/Prefs.h"
#include "tests/login/LoginFixture.h"

namespace login::testing {
namespace {

// Sets the shared user, device and game records, builds the user-id request and the handshake from
// them, and compares the fields. Both messages are built from the current state at the moment of
// the call, so a record has to be set before its message is built. The two differ on purpose: the
// request applies fallbacks and edition types, while the handshake takes the device id unchanged
// and keeps application type 1.
class UserIdRequestTest : public LoginFixture {};

TEST_F(UserIdRequestTest, TheDeviceIdFallsBackToTheAdvertisingIdThenTheSessionIdAtThirtySixCharacters) {
    const std::string forty(40, 's');
    const std::string fifty(50, 'd');
    struct Case {
        std::string deviceID, deviceIDType, adID, sessionId;
        std::string wantId;
        int32_t wantType;
    };
    // A fallback id is made 36 characters long: "abc" gets 33 zeros in front, and a 40-character
    // session id loses its last 4. An actual device id is neither padded nor cut, as the
    // 50-character one shows. Type 11 marks the advertising id and 12 the session id; otherwise
    // the stored type text is parsed, and x7, empty text or a value too large for 32 bits gives 0.
    const Case cases[] = {
        {"", "10", "abc", "session", std::string(33, '0') + "abc", 11},
        {"", "10", "", forty, forty.substr(0, 36), 12},
        {"", "10", "", "s1", std::string(34, '0') + "s1", 12},
        {"", "10", std::string(36, 'a'), "s1", std::string(36, 'a'), 11},
        {fifty, "9", "abc", "s1", fifty, 9},
        {"short", "x7", "", "s1", "short", 0},
        {"short", "", "", "s1", "short", 0},
        {"short", "99999999999", "", "s1", "short", 0},
    };
    for (const Case& c : cases) {
        // All four inputs are written for each case, so nothing carries over from the one before.
        auto& device = shell::DeviceData::instance();
        device.deviceID = c.deviceID;
        device.deviceIDType = c.deviceIDType;
        device.adID = c.adID;
        shell::GameData::instance().sessionId = c.sessionId;
        const auto request = LoginFlowUtil::buildUserIDRequest();
        EXPECT_EQ(request.deviceId, c.wantId) << c.deviceID << "/" << c.adID << "/" << c.sessionId;
        EXPECT_EQ(request.idType, c.wantType) << c.deviceID << "/" << c.deviceIDType;
        EXPECT_EQ(request.sessionId, c.sessionId);
        // The handshake always carries the device id as it is.
        EXPECT_EQ(LoginFlowUtil::buildHandShake().deviceId, c.deviceID);
    }
}

TEST_F(UserIdRequestTest, TheRummyEditionsIdentifiersSendAppTypeAndAcquisitionGameTwo) {
    struct Case {
        const char* package;
        int32_t appType, acqGame;
    };
    // The whole identifier is compared, not its beginning: the third one differs in its middle
    // part, and the last one lacks the store suffix, so both get 1 and 0.
    const Case cases[] = {{"com.brennick.palvane.playstore", 2, 2},
                          {"com.brennick.palvane.ios", 2, 2},
                          {"com.brennick.kestova.playstore", 1, 0},
                          {"com.brennick.palvane", 1, 0}};
    for (const Case& c : cases) {
        shell::GameData::instance().app.packageIdentifier = c.package;
        const auto request = LoginFlowUtil::buildUserIDRequest();
        EXPECT_EQ(request.appType, c.appType) << c.package;
        EXPECT_EQ(request.acqGame, c.acqGame) << c.package;
        // The edition changes the user-id request alone; the handshake's type stays at 1 for all
        // four packages.
        EXPECT_EQ(LoginFlowUtil::buildHandShake().appType, 1) << c.package;
    }
}

TEST_F(UserIdRequestTest, ThePlayerSocialIdSecondDeviceIdAndPushTokenComeFromTheirRecords) {
    auto& user = shell::UserData::instance();
    user.playerID = 5;
    user.email = "a@b.c";
    user.firstName = "A";
    user.appScopedFbUserID = 123456;
    user.loginChannel = 2;
    user.fbBusinessToken = "business";
    auto& device = shell::DeviceData::instance();
    device.deviceID = "dev";
    device.deviceID1 = "second";
    // Stored as text and sent as the number 7, like the first id's type.
    device.deviceIDType1 = "7";
    // The push token is read from the preferences and not from the device record.
    prefs().setString("GCMTOKEN", "push-token");
    const auto request = LoginFlowUtil::buildUserIDRequest();
    EXPECT_EQ(request.playerID, 5);
    EXPECT_EQ(request.email, "a@b.c");
    EXPECT_EQ(request.name, "A");
    EXPECT_EQ(request.fbUid, 123456);
    EXPECT_EQ(request.loginChannel, 2);
    EXPECT_EQ(request.fbBusinessToken, "business");
    EXPECT_EQ(request.deviceId1, "second");
    EXPECT_EQ(request.idType1, 7);
    EXPECT_EQ(request.regKey, "push-token");
    // The social id travels in the handshake as well as in the request.
    EXPECT_EQ(LoginFlowUtil::buildHandShake().fbUid, 123456);
}

}  // namespace
}  // namespace login::testing
