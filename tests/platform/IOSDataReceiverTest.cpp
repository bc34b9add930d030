/*
 * Checks how named text messages from the iOS side end up in the device record, the game data and
 * the tracking. A test hands a message name and a text to receive() and then reads the shared
 * DeviceData or GameData instance. Tracking is started before the receiver is added, so that
 * actions() can show what a message reported.
 */
#include "platform/ios/IOSDataReceiver.h"

#include <gtest/gtest.h>

#include "PlatformFixture.h"

namespace platform {
namespace {

class IOSDataReceiverTest : public PlatformFixture {
  protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        startTracking();
        // The callback reads onLocalNetwork_ when it is called, so a test can change the network
        // between two messages without a new receiver.
        receiver_ = &platformNode().addComponent<IOSDataReceiver>([this] { return onLocalNetwork_; });
    }
    bool onLocalNetwork_ = true;
    IOSDataReceiver* receiver_ = nullptr;
};

TEST_F(IOSDataReceiverTest, MessagesFillTheDeviceRecord) {
    // The member pointer names the field a message must fill, so one loop can check them all.
    const struct {
        const char* message;
        const char* text;
        std::string shell::DeviceData::*field;
    } cases[] = {
        {"OnNetworkNameReceive", "Carrier", &shell::DeviceData::networkOperator},
        {"OnDeviceModelReceive", "iPhone14,2", &shell::DeviceData::model},
        {"OnDeviceSystemVersionReceive", "17.2", &shell::DeviceData::osVersion},
        {"OnConnectionTypeReceive", "4G", &shell::DeviceData::connectionType},
        {"OnAdvIdReceive", "ad-1", &shell::DeviceData::adID},
    };
    for (const auto& c : cases) {
        receiver_->receive(c.message, c.text);
        EXPECT_EQ(shell::DeviceData::instance().*c.field, c.text) << c.message;
    }
    // Five messages were sent but one action is recorded: the advertising id is reported, the
    // other four are just stored.
    EXPECT_EQ(actions(), (std::vector<std::vector<std::string>>{{"ad-1", "", "2", "AdvertiserId", ""}}));
}

TEST_F(IOSDataReceiverTest, DeviceIdBringsTheFixedStandIns) {
    // The message carries the id alone; the other fields checked here get fixed words, not values
    // from the device.
    receiver_->receive("OnDeviceIDReceive", "uuid-1");
    const shell::DeviceData& d = shell::DeviceData::instance();
    EXPECT_EQ(d.deviceID, "uuid-1");
    EXPECT_EQ(d.deviceIDType, "Device-ID Type");
    EXPECT_EQ(d.deviceID1, "Device-ID1");
    EXPECT_EQ(d.deviceIDType1, "Device-ID Type1");
    EXPECT_EQ(d.latitude, "latitude");
    EXPECT_EQ(d.longitude, "longitude");
    EXPECT_EQ(d.cityName, "city");
    EXPECT_EQ(d.androidID, "AndroidID");
    EXPECT_EQ(d.manufacturer, "Manufacturer");
}

TEST_F(IOSDataReceiverTest, MissingConnectionTypeIsDecidedByReachability) {
    // An empty text, a single space and the word "null" all count as no connection type.
    for (const char* blank : {"", " ", "null"}) {
        onLocalNetwork_ = true;
        receiver_->receive("OnConnectionTypeReceive", blank);
        EXPECT_EQ(shell::DeviceData::instance().connectionType, "WIFI") << '"' << blank << '"';
        onLocalNetwork_ = false;  // cellular only
        // The earlier "WIFI" is overwritten, so the network is asked again for each blank message.
        receiver_->receive("OnConnectionTypeReceive", blank);
        EXPECT_EQ(shell::DeviceData::instance().connectionType, "NoNetwork") << '"' << blank << '"';
    }
}

TEST_F(IOSDataReceiverTest, SessionIdReachesGameDataAndTracking) {
    receiver_->receive("OnSessionIDReceive", "ios-session");
    // One message must update three places: the receiver's own field, the game data and the
    // tracking.
    EXPECT_EQ(receiver_->Sessionid, "ios-session");
    EXPECT_EQ(shell::GameData::instance().sessionId, "ios-session");
    EXPECT_EQ(TrackingUtility::sessionID(), "ios-session");
}

TEST_F(IOSDataReceiverTest, BundleVersionCodeOnlyFromADecimalNumber) {
    // A known start value shows that refused texts leave the number alone and do not set it to 0.
    // 99999999999 is all digits but beyond the 32-bit range, and " 5" is refused for its leading
    // space.
    shell::GameData::instance().bundleVersionCode = 200;
    for (const char* bad : {"", "12a", " 5", "1.5", "99999999999", "-"})
        receiver_->receive("onBundleVersionCodeReceive", bad);
    EXPECT_EQ(shell::GameData::instance().bundleVersionCode, 200);
    receiver_->receive("onBundleVersionCodeReceive", "317");
    EXPECT_EQ(shell::GameData::instance().bundleVersionCode, 317);
}

TEST_F(IOSDataReceiverTest, OtherMessagesChangeNothing) {
    // This must be a copy; a reference to the instance would be compared with itself below.
    const shell::DeviceData before = shell::DeviceData::instance();
    // Names are matched with their case: "ondeviceidreceive" differs from "OnDeviceIDReceive" in
    // nothing else and must not set the id.
    for (const char* name :
         {"OnGameReopened", "OnDeviceSystemNameReceive", "onPopUpCallBack", "ondeviceidreceive", "Unknown"})
        receiver_->receive(name, "HOME");
    receiver_->receive("onPopUpCallBack", "1");
    receiver_->receive("OnGameReopened", "LOCK");  // no connection exists: nothing to report
    EXPECT_EQ(shell::DeviceData::instance().deviceID, before.deviceID);
    EXPECT_EQ(shell::DeviceData::instance().osVersion, before.osVersion);
    EXPECT_TRUE(urls().empty());
}

TEST_F(IOSDataReceiverTest, TheReceiverIsKeptAcrossScenes) {
    // This receiver is made after the fixture's, and instance() returns the newer one.
    auto& receiver = engine_.createRoot("iOSDataReceiver").addComponent<IOSDataReceiver>(nullptr);
    EXPECT_EQ(IOSDataReceiver::instance(), &receiver);
    engine_.loadScene(0);
    step();
    EXPECT_EQ(IOSDataReceiver::instance(), &receiver);
}

}  // namespace
}  // namespace platform
