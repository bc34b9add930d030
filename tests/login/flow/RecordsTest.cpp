// The device record's fill from the engine and the records' text forms.
#include <gtest/gtest.h>

#include "engine/Platform.h"
#include "login/flow/InfoFromDevice.h"
#include "login/flow/RecordText.h"
#include "shell/state/DeviceData.h"
#include "shell/state/UserData.h"

namespace login {
namespace {

using engine::RunningPlatform;

// Fills the shared device record through InfoFromDevice, and prints device and player records
// through RecordText, comparing the printed text in full. The device record is a single shared
// instance, so the tests that fill it assign a fresh one first, while the text tests build local
// records. The platform decides the id type and the id's length: on desktop a 40-character id is
// cut to 20 and a 12-character one is left alone, while Android and iOS keep all 40.
TEST(InfoFromDeviceTest, TheEngineStepSetsTheIdTypeAndPlatformAndCutsDesktopIds) {
    const std::string forty(40, 'x');
    struct Case {
        RunningPlatform platform;
        std::string id;
        std::string wantId, wantType, wantPlatform;
    };
    const Case cases[] = {
        {RunningPlatform::Other, forty, forty.substr(0, 20), "10", "Desktop"},
        {RunningPlatform::Other, "twelve-chars", "twelve-chars", "10", "Desktop"},
        {RunningPlatform::Android, forty, forty, "1", "Android"},
        {RunningPlatform::IOS, forty, forty, "9", "iOS"},
    };
    for (const Case& c : cases) {
        // A fresh record for each case, so that values left by the one before cannot satisfy the
        // checks.
        shell::DeviceData::instance() = shell::DeviceData{};
        InfoFromDevice::setDeviceDetails(c.platform, "Model X", "Linux 6", c.id);
        const auto& device = shell::DeviceData::instance();
        EXPECT_EQ(device.deviceID, c.wantId);
        EXPECT_EQ(device.deviceIDType, c.wantType);
        EXPECT_EQ(device.platform, c.wantPlatform);
        EXPECT_EQ(device.model, "Model X");
        // The manufacturer is filled from the model text too, as setDeviceDetails() is given no
        // separate one.
        EXPECT_EQ(device.manufacturer, "Model X");
        EXPECT_EQ(device.osVersion, "Linux 6");
    }
}

TEST(InfoFromDeviceTest, AnAdvertisingIdWithAnErrorKeepsTheOneThereIs) {
    shell::DeviceData::instance() = shell::DeviceData{};
    InfoFromDevice::adIdReceived("ad-1", true, "");
    // The non-empty error text outweighs the true flag beside it, so ad-2 is dropped and ad-1
    // stays.
    InfoFromDevice::adIdReceived("ad-2", true, "no play services");
    EXPECT_EQ(shell::DeviceData::instance().adID, "ad-1");
}

TEST(RecordTextTest, ThePlayerTextMasksTheEmailAndBusinessToken) {
    shell::UserData user;
    user.playerID = 5;
    user.appScopedFbUserID = 123;
    user.fbBusinessToken = "token-value";
    user.firstName = "Asha";
    user.email = "asha@mail.example";
    user.timezone = 5.5;
    user.loginChannel = 2;
    user.requestedUsers = {7, 8};
    user.loginCount = 3;
    const std::string text = RecordText::toString(user);
    EXPECT_EQ(text,
              "{playerID:5,appScopedFbUserID:123,fbBusinessToken:***,firstName:Asha,lastName:,email:***,"
              "timezone:5.5,gender:,link:,locale:,loginChannel:2,apprequests:[7,8]logincong:3,}");
    // Searched apart from the exact text, so a leak is still caught if the layout and its expected
    // string change together.
    EXPECT_EQ(text.find("asha@"), std::string::npos);
    EXPECT_EQ(text.find("token-value"), std::string::npos);

    user.clearData();
    // A cleared record holds "na" as its email, and that is printed as it is; the mask is for an
    // actual address.
    EXPECT_NE(RecordText::toString(user).find("email:na,"), std::string::npos);
}

TEST(RecordTextTest, TheDeviceTextListsEveryFieldInOrder) {
    shell::DeviceData device;
    device.model = "M";
    device.deviceID = "D";
    device.adID = "A";
    device.pushToken = "push";
    // Unset fields are still printed, the id types as 0 and the coordinates as 0.0, while the push
    // token is masked.
    EXPECT_EQ(RecordText::ToString(device),
              "{model:M,osVersion:,manufacturer:,androidID:,deviceID:D,deviceIDType:0,deviceID1:,"
              "deviceIDType1:0,networkOperator:,platform:,pushToken:***,connectionType:,longitude:0.0,"
              "latitude:0.0,cityName:,adID:A}");
}

}  // namespace
}  // namespace login
