/*
 * Covers two jobs of GameData: keeping the latest server message of each class, and building the
 * main lobby request from session, device and app data. The message tests use two types with the
 * same short name in different namespaces, so a store keyed by short name would mix them up. The
 * request test fills the shared DeviceData and restores it afterwards.
 */
#include <gtest/gtest.h>

#include "messages/AbstractMessage.h"
#include "messages/common/CommonMessage/XJMainLobbyRequest.h"
#include "shell/state/GameData.h"

namespace shell {
namespace {

// messageClass() returns a reference, so the object must outlive the call. One static placeholder
// serves both test messages.
const CommonLibrary::MessageClass& noClass() {
    static const CommonLibrary::MessageClass c{"Test", "Test", 0, {}, nullptr};
    return c;
}

namespace rummy {
struct TableInfo : CommonLibrary::AbstractMessage {
    TableInfo() : AbstractMessage(0x600001, 0, 0) {}
    const CommonLibrary::MessageClass& messageClass() const override { return noClass(); }
};
}  // namespace rummy
namespace poker {
struct TableInfo : CommonLibrary::AbstractMessage {
    TableInfo() : AbstractMessage(0x800001, 0, 0) {}
    const CommonLibrary::MessageClass& messageClass() const override { return noClass(); }
};
}  // namespace poker

// The second rummy message replaces the first, so 2 is read and not 1, while the poker one keeps
// its 9.
TEST(GameData, StoresMessagesByTheirOwnClass) {
    GameData data;
    rummy::TableInfo first;
    first.receiverID = 1;
    data.setSocketMessage(first);
    poker::TableInfo pokerTable;
    pokerTable.receiverID = 9;
    data.setSocketMessage(pokerTable);
    // As the decoder hands it over: the base pointer, stored under the runtime class.
    auto second = std::make_unique<rummy::TableInfo>();
    second->receiverID = 2;
    // The static type here is only the base class. The later lookup by rummy::TableInfo works only
    // if the store goes by the type of the object itself.
    data.setSocketMessage(std::shared_ptr<CommonLibrary::AbstractMessage>(std::move(second)));

    EXPECT_EQ(data.getSocketMessage<rummy::TableInfo>()->receiverID, 2);
    EXPECT_EQ(data.getSocketMessage<poker::TableInfo>()->receiverID, 9);
    // The type has to be named, because a null pointer has no runtime class to store it under.
    data.setSocketMessageAs<poker::TableInfo>(nullptr);
    EXPECT_EQ(data.getSocketMessage<poker::TableInfo>(), nullptr);
    data.clearAllSocketMessages();
    EXPECT_EQ(data.getSocketMessage<rummy::TableInfo>(), nullptr);
}

}  // namespace
}  // namespace shell

#include "shell/state/DeviceData.h"

namespace shell {
namespace {

TEST(GameData, MainLobbyRequestFromSessionDeviceAndApp) {
    GameData data;
    data.sessionId = "s-1";
    data.app = {"com.brennick.kestova.playstore", "3.4.1", 1920, 1080};
    DeviceData& device = DeviceData::instance();
    // DeviceData is shared by the whole process, so a copy is kept and put back on the last line.
    const DeviceData saved = device;
    device.adID = "ad";
    device.cityName = "Pune";
    device.connectionType = "WiFi";
    device.manufacturer = "Maker";
    device.model = "Model";
    device.networkOperator = "Op";
    device.platform = "Desktop";
    device.osVersion = "Linux";
    device.latitude = "18.52";
    // Not a number on purpose: the request must carry 0.0, while the text "18.52" becomes the
    // number 18.52.
    device.longitude = "east";

    auto request = data.getXjMainLobbyRequest(2);
    EXPECT_EQ(request.classID, 0x2000E4);
    EXPECT_EQ(request.sessionId, "s-1");
    EXPECT_EQ(request.googleAdsId, "ad");
    EXPECT_EQ(request.deviceMake, "Maker");
    EXPECT_EQ(request.operatorName, "Op");
    // This field takes the system version. The version of the app travels separately in
    // appVersion.
    EXPECT_EQ(request.version, "Linux");
    EXPECT_EQ(request.installerPackage, "com.brennick.kestova.playstore");
    // A new GameData counts as a first login. Clearing firstTimeLogin below turns the flag off.
    EXPECT_TRUE(request.isNewSession);
    EXPECT_DOUBLE_EQ(request.latitude, 18.52);
    EXPECT_EQ(request.longitude, 0.0);
    // Built from the app's width and height, in that order.
    EXPECT_EQ(request.resolution, "1920x1080");
    EXPECT_EQ(request.appVersion, "3.4.1");
    EXPECT_EQ(request.gid, 2);

    data.firstTimeLogin = false;
    EXPECT_FALSE(data.getXjMainLobbyRequest(0).isNewSession);
    device = saved;
}

}  // namespace
}  // namespace shell
