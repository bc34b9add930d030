/*
 * Tests the NativeCall bridge in its iOS, desktop and Android forms. Desktop bridges work on a
 * temporary folder and a captured log, while Android bridges talk to a scripted Java side that
 * answers from tables and records the calls. Results are read back from the bridge, from the
 * recorded calls, or from the shared DeviceData and GameData that the bridges and callbacks fill.
 * Callbacks that arrive on another thread take effect only at the next engine step, so tests of
 * them check the state both before and after step().
 */
#include "platform/native/NativeCall.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "FakeJavaBridge.h"
#include "PlatformFixture.h"
#include "platform/desktop/DesktopNativeCall.h"
#include "platform/ios/IOSNativeCall.h"
#include "platform/native/NativeCallbacks.h"
#include "shell/state/ServerConfiguration.h"

namespace platform {
namespace {

class NativeCallTest : public PlatformFixture {
  protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        // mkdtemp writes the chosen name over the XXXXXX in place, so the pattern has to be a
        // writable string and holds the real folder name afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "platform-data-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dataDir_ = pattern;
    }
    void TearDown() override {
        // Passing an error code keeps a failed clean-up from throwing, so the base tear-down still
        // runs.
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
        PlatformFixture::TearDown();
    }

    // Builds a desktop bridge on the test's own folder unless the test names another. The log
    // setting is always replaced. The bridge keeps a pointer to callbacks_ and a logger that uses
    // this fixture, so it must not outlive the test.
    DesktopNativeCall desktop(DesktopNativeCall::Settings settings = {}) {
        if (settings.privateDataFolder.empty())
            settings.privateDataFolder = dataDir_;
        settings.log = [this](const std::string& line) { log_.push_back(line); };
        return DesktopNativeCall(std::move(settings), &callbacks_);
    }

    std::filesystem::path dataDir_;
    std::vector<std::string> log_;
    NativeCallbacks callbacks_{engine_};
};

// True for exactly 32 lowercase hex digits; uppercase digits fail.
bool isHexId(const std::string& id) {
    return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

TEST_F(NativeCallTest, PlatformsWithoutABridgeAnswerWithTheBaseResults) {
    IOSNativeCall ios;
    // Calling through the base type shows what shared code gets: empty strings, false and 0, with
    // no exception.
    NativeCall& bridge = ios;
    bridge.getDeviceDetails();
    bridge.initEngineCallBackSystem();
    bridge.callToPlatform("LOCALNOTIFICATION", std::vector<std::string>{"t", "b"});
    EXPECT_EQ(bridge.getSessionID(), "");
    EXPECT_EQ(bridge.getGCMID(), "");
    EXPECT_EQ(bridge.notifRef(), "");
    EXPECT_EQ(bridge.notiCode(), "");
    EXPECT_EQ(bridge.GetAndroidArchitecture(), "");
    EXPECT_FALSE(bridge.isNotifLaunch());
    EXPECT_FALSE(bridge.checkPermission("storage"));
    EXPECT_FALSE(bridge.getAutomationVariable());
    EXPECT_EQ(bridge.getLaunchTime(), 0);
    EXPECT_EQ(shell::DeviceData::instance().deviceID, "");
    bridge.SetBundleVersionCode();
    // 200 is the value from before the call, which this platform leaves as it was.
    EXPECT_EQ(shell::GameData::instance().bundleVersionCode, 200);
}

TEST_F(NativeCallTest, InstanceIsMadeOnceByTheInstalledFactory) {
    int made = 0;
    NativeCall::setFactory([&] {
        ++made;
        return std::make_unique<IOSNativeCall>();
    });
    // The factory runs on the first Instance() call and not when it is installed; the second call
    // returns the same object.
    NativeCall* first = &NativeCall::Instance();
    EXPECT_EQ(first, &NativeCall::Instance());
    EXPECT_EQ(made, 1);
    EXPECT_NE(dynamic_cast<IOSNativeCall*>(first), nullptr);
}

TEST_F(NativeCallTest, DesktopSessionIdIsRandomPerRunAndRenewedOnRequest) {
    DesktopNativeCall a = desktop();
    // Two bridges play two runs. They share a data folder and still differ, so the session id is
    // not kept there.
    DesktopNativeCall b = desktop();
    const std::string first = a.getSessionID();
    EXPECT_TRUE(isHexId(first)) << first;
    EXPECT_EQ(a.getSessionID(), first);
    EXPECT_NE(b.getSessionID(), first);
    // Asking again returns the same id until a new one is requested here.
    a.generateSessionID();
    EXPECT_NE(a.getSessionID(), first);
    EXPECT_TRUE(isHexId(a.getSessionID()));
}

TEST_F(NativeCallTest, DesktopDeviceIdIsKeptPerInstallOwnerOnly) {
    DesktopNativeCall first = desktop();
    first.getDeviceDetails();
    // The stored id is the whole 32 digits; the device record carries its first 20.
    const std::string id = first.deviceId();
    EXPECT_TRUE(isHexId(id)) << id;
    EXPECT_EQ(shell::DeviceData::instance().deviceID, id.substr(0, DesktopNativeCall::DEVICE_ID_LENGTH));
    EXPECT_FALSE(shell::DeviceData::instance().osVersion.empty());
    struct stat info {};
    ASSERT_EQ(::stat((dataDir_ / DesktopNativeCall::DEVICE_ID_FILE).c_str(), &info), 0);
    // The mask leaves the permission bits: 0600 lets the owner read and write, and nobody else.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // A later run reads the same id.
    DesktopNativeCall second = desktop();
    EXPECT_EQ(second.deviceId(), id);
}

TEST_F(NativeCallTest, DesktopDeviceIdFileThatIsNotAnIdIsReplaced) {
    // Each content breaks the form of an id in its own way: nothing, too few characters, letters
    // outside the hex digits, and a path.
    for (const char* content : {"", "short", "ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ", "../../etc/passwd"}) {
        std::ofstream(dataDir_ / DesktopNativeCall::DEVICE_ID_FILE) << content;
        const std::string id = desktop().deviceId();
        EXPECT_TRUE(isHexId(id)) << content;
        // A new bridge returns the same id, so the replacement was written to the file and not
        // just held in memory.
        EXPECT_EQ(desktop().deviceId(), id) << content;
    }
}

TEST_F(NativeCallTest, DesktopDeviceIdWithoutAWritableFolderHoldsForTheRun) {
    DesktopNativeCall::Settings settings;
    // The folder setting names an ordinary file, so nothing can be created below it, whatever
    // rights the user running the test has.
    settings.privateDataFolder = dataDir_ / "file-in-the-way";
    std::ofstream(settings.privateDataFolder) << "x";
    DesktopNativeCall bridge = desktop(settings);
    const std::string id = bridge.deviceId();
    EXPECT_TRUE(isHexId(id));
    EXPECT_EQ(bridge.deviceId(), id);
    // The id was asked for twice but the failure is logged once, since the id made for this run is
    // reused.
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_NE(log_[0].find("for this run only"), std::string::npos);
}

TEST_F(NativeCallTest, DesktopHasNothingToAskAndLogsWhatAPhoneWouldShow) {
    DesktopNativeCall bridge = desktop();
    // The desktop grants the permission, unlike the base class, which answers false.
    EXPECT_TRUE(bridge.checkPermission("storage"));
    EXPECT_FALSE(bridge.getAutomationVariable());
    bridge.showToast("Connecting to : 10.0.0.5");
    bridge.ScheduleLocalNotification("Bonus", "Collect it", "3600000", "2", "C_ReminderCollectMB");
    bridge.CancelLocalNotifis("2");
    bridge.callToPlatform("LOCALNOTIFICATION", std::vector<std::string>{"Your turn", "Play now"});
    // Four lines for four actions: the permission and automation queries above write nothing to
    // the log.
    ASSERT_EQ(log_.size(), 4u);
    EXPECT_NE(log_[0].find("toast : Connecting to : 10.0.0.5"), std::string::npos);
    EXPECT_NE(log_[1].find("local notification 2 in 3600000 ms : Bonus : Collect it"), std::string::npos);
    EXPECT_NE(log_[2].find("local notification 2 cancelled"), std::string::npos);
    // The two parts of the list are joined with " | " into one line.
    EXPECT_NE(log_[3].find("Your turn | Play now"), std::string::npos);
}

TEST_F(NativeCallTest, DesktopLaunchQueryForms) {
    const std::pair<std::string, std::string> cases[] = {
        {"cardclient://open?server=10.0.0.5&port=9000", "server=10.0.0.5&port=9000"},
        {"https://x.example/p?a=1#frag", "a=1"},
        {"server=h&port=1", "server=h&port=1"},
        {"cardclient://open", ""},
        {"?", ""},
        {"", ""},
    };
    for (const auto& [url, query] : cases)
        EXPECT_EQ(DesktopNativeCall::launchQuery(url), query) << url;
}

TEST_F(NativeCallTest, DesktopLaunchDataIsInPlaceBeforeTheServerIsChosen) {
    DesktopNativeCall::Settings settings;
    settings.launchUrl = "cardclient://open?server=10.0.0.5&port=9000";
    // The launch server is used because this flag is set; the next test leaves the flag out and
    // gets production.
    settings.testingDevice = true;
    settings.automation = true;
    DesktopNativeCall bridge = desktop(settings);
    EXPECT_TRUE(bridge.getAutomationVariable());
    // This call must come before setupServer(), which reads the testing flag and the launch data
    // from GameData.
    bridge.initEngineCallBackSystem();
    // No frame has run: the callbacks were handled on the calling thread.
    const auto outcome = shell::ServerConfiguration::setupServer(shell::GameData::instance(),
                                                                 "com.brennick.kestova.playstore", false);
    EXPECT_FALSE(outcome.isProduction);
    EXPECT_EQ(outcome.config.at("server"), "10.0.0.5");
    EXPECT_EQ(outcome.config.at("port"), "9000");
}

TEST_F(NativeCallTest, DesktopWithoutTheTestingFlagKeepsProduction) {
    DesktopNativeCall::Settings settings;
    // The launch data names a server just as in the test before, but without the testing flag it
    // does not move the client off production.
    settings.launchUrl = "server=10.0.0.5&port=9000";
    DesktopNativeCall bridge = desktop(settings);
    bridge.initEngineCallBackSystem();
    EXPECT_FALSE(shell::GameData::instance().isTestingDevice);
    const auto outcome = shell::ServerConfiguration::setupServer(shell::GameData::instance(),
                                                                 "com.brennick.kestova.playstore", false);
    EXPECT_TRUE(outcome.isProduction);
}

// ---------------------------------------------------------------- Android

class AndroidNativeCallTest : public NativeCallTest {
  protected:
    static constexpr const char* kMapClass = "java.util.HashMap";

    void SetUp() override {
        NativeCallTest::SetUp();
        // Tracking is on for the Android tests, so that actions() can show what a bridge call
        // reported.
        startTracking();
    }

    // java_ is declared before bridge_ because the bridge is constructed with it. Members are
    // destroyed in reverse order, so the Java side also outlives the bridge.
    FakeJavaBridge java_;
    AndroidNativeCall bridge_{java_, callbacks_};
};

// A Java side whose device-data map answers each key with a value made from it.
struct DeviceMapJava : FakeJavaBridge {
    NativeValue call(const JavaObject& target, std::string_view method, std::string_view signature,
                     std::vector<NativeValue> args) override {
        // Called for its recording; the table answer is ignored and replaced by the value made
        // below.
        FakeJavaBridge::call(target, method, signature, args);
        // The base class ignores the signature, so it is checked here.
        EXPECT_EQ(signature, AndroidNativeCall::MAP_GET_SIGNATURE);
        // The key is part of the value, so a value stored in the wrong field is noticed:
        // "key_CITY" gives "value_of_key_CITY".
        return "value_of_" + *textOf(args.at(0));
    }
};

TEST_F(AndroidNativeCallTest, DeviceDetailsReadTheTwelveKeysInOrder) {
    // The order of the rows matters, because the keys asked for are compared with them one by one.
    const std::vector<std::pair<std::string, std::string shell::DeviceData::*>> fields = {
        {"DEVICE_ID", &shell::DeviceData::deviceID},
        {"DEVICE_ID1", &shell::DeviceData::deviceID1},
        {"DEVICE_ID_TYPE", &shell::DeviceData::deviceIDType},
        {"DEVICE_ID_TYPE1", &shell::DeviceData::deviceIDType1},
        {"NETWORK_OPERATOR", &shell::DeviceData::networkOperator},
        {"LATITUDE", &shell::DeviceData::latitude},
        {"LONGITUDE", &shell::DeviceData::longitude},
        {"CITY", &shell::DeviceData::cityName},
        {"ANDROIDID", &shell::DeviceData::androidID},
        {"MODEL", &shell::DeviceData::model},
        {"VERSION", &shell::DeviceData::osVersion},
        {"MANUFACTURER", &shell::DeviceData::manufacturer},
    };
    // A Java side of its own takes the place of java_, since the map has to answer by argument and
    // the tables answer by name alone.
    DeviceMapJava java;
    // The Java side names its keys; the client asks the map with those names.
    for (const auto& [constant, field] : fields)
        java.statics[std::string(AndroidNativeCall::DEVICE_INFO_CONSTANTS) + "." + constant] =
            "key_" + constant;
    java.statics[std::string(AndroidNativeCall::GET_DEVICE_DETAILS) + ".getDeviceData"] =
        JavaObject{kMapClass, 7};
    AndroidNativeCall bridge(java, callbacks_);
    bridge.getDeviceDetails();
    std::vector<std::string> asked;
    // The recorded calls also hold the static lookups of the key names, so the map reads are
    // picked out by their method name.
    for (const auto& c : java.calls)
        if (c.member == "get")
            asked.push_back(*textOf(c.args.at(0)));
    // Checked with ASSERT because the loop indexes both lists with one counter.
    ASSERT_EQ(asked.size(), fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // The constant DEVICE_ID holds "key_DEVICE_ID", and that text must be sent to the map. A
        // bridge that sent the constant's own name would fail here.
        EXPECT_EQ(asked[i], "key_" + fields[i].first);
        EXPECT_EQ(shell::DeviceData::instance().*fields[i].second, "value_of_key_" + fields[i].first);
    }
}

TEST_F(AndroidNativeCallTest, DeviceDetailsWithoutTheMapFail) {
    // No tables are filled, so getDeviceData answers with an empty value. The bridge reports that
    // as an error and does not fill the record with blanks.
    EXPECT_THROW(bridge_.getDeviceDetails(), JavaError);
    EXPECT_EQ(shell::DeviceData::instance().deviceIDType, "0");
}

TEST_F(AndroidNativeCallTest, UtilityCallsPassTheirArgumentsAndResultsThrough) {
    const std::string util = AndroidNativeCall::NATIVE_UTILITY;
    java_.statics[util + ".getSessionID"] = "native-session";
    java_.statics[util + ".getGCMID"] = "reg-id";
    java_.statics[util + ".isNotifLaunch"] = true;
    java_.statics[util + ".notiCode"] = "gpredirect_1";
    java_.statics[util + ".isPermissionAllowed"] = true;
    java_.statics[util + ".getLaunchTime"] = std::int64_t{1234};
    EXPECT_EQ(bridge_.getSessionID(), "native-session");
    EXPECT_EQ(bridge_.getGCMID(), "reg-id");
    EXPECT_TRUE(bridge_.isNotifLaunch());
    EXPECT_EQ(bridge_.notiCode(), "gpredirect_1");
    EXPECT_EQ(bridge_.notifRef(), "");  // a Java null reads as ""
    EXPECT_TRUE(bridge_.checkPermission("storage"));
    EXPECT_EQ(bridge_.getLaunchTime(), 1234);
    bridge_.showToast("hello");
    bridge_.askSingleAndroidPermission("deviceid");
    bridge_.ScheduleLocalNotification("T", "C", "10000", "1", "track");
    bridge_.CancelLocalNotifis("1");
    const auto& calls = java_.calls;
    ASSERT_GE(calls.size(), 4u);
    // The last four calls are found by counting from the end, so the getters recorded before them
    // do not matter.
    const auto& n = calls.size();
    EXPECT_EQ(calls[n - 4].member, "showToast");
    EXPECT_EQ(calls[n - 4].args, std::vector<NativeValue>{std::string("hello")});
    EXPECT_EQ(calls[n - 3].member, "requestSinglePermission");
    EXPECT_EQ(calls[n - 2].target, AndroidNativeCall::LOCAL_NOTIFICATION);
    // All five arguments go over as text in the order given, the delay and the id included.
    EXPECT_EQ(calls[n - 2].args,
              (std::vector<NativeValue>{std::string("T"), std::string("C"), std::string("10000"),
                                        std::string("1"), std::string("track")}));
    EXPECT_EQ(calls[n - 1].member, "CancelLocalNotifis");
    // One permission check makes one Java call.
    EXPECT_EQ(java_.count(util + ".isPermissionAllowed"), 1);
}

TEST_F(AndroidNativeCallTest, JavaFailuresReachTheCaller) {
    // The fake throws a JavaError when a table entry holds this text.
    java_.statics[std::string(AndroidNativeCall::NATIVE_UTILITY) + ".isPermissionAllowed"] = "<throw>";
    EXPECT_THROW(bridge_.checkPermission("storage"), JavaError);
    // A boolean where text is expected must also fail and not be converted.
    java_.statics[std::string(AndroidNativeCall::NATIVE_UTILITY) + ".getSessionID"] = true;  // wrong type
    EXPECT_THROW(bridge_.getSessionID(), JavaError);
}

TEST_F(AndroidNativeCallTest, CallbackSystemIsLookedUpOnDemandAndOnce) {
    const std::string system = AndroidNativeCall::ENGINE_CALLBACK_SYSTEM;
    java_.statics[system + ".getInstance"] = JavaObject{system, 9};
    // Sent before the callback system is initialised on purpose: the bridge must look the system
    // up itself at first need.
    bridge_.callToPlatform("SHARE_THROUGH_OTHER_APP", std::string("Join me"));
    bridge_.initEngineCallBackSystem();
    bridge_.callToPlatform("LOCALNOTIFICATION", std::vector<std::string>{"Title", "Body"});
    // Three uses share one lookup, so the object found is kept.
    EXPECT_EQ(java_.count(system + ".getInstance"), 1);
    EXPECT_EQ(java_.count(system + ".callToPlatform"), 2);
    EXPECT_EQ(java_.count(system + ".setEngineCallback"), 1);
    // The list goes over as one argument holding two texts, not as two arguments.
    EXPECT_EQ(java_.calls.back().args, (std::vector<NativeValue>{std::string("LOCALNOTIFICATION"),
                                                                 std::vector<std::string>{"Title", "Body"}}));
}

TEST_F(AndroidNativeCallTest, WithoutACallbackSystemNothingIsCalled) {
    // getInstance has no table entry and gives an empty value; the bridge then does nothing and
    // does not throw, unlike getDeviceDetails().
    bridge_.initEngineCallBackSystem();
    bridge_.callToPlatform("LOCALNOTIFICATION", std::string("x"));
    EXPECT_TRUE(java_.proxies.empty());
    EXPECT_EQ(java_.count(std::string(AndroidNativeCall::ENGINE_CALLBACK_SYSTEM) + ".callToPlatform"), 0);
}

TEST_F(AndroidNativeCallTest, EngineCallbackIsHandledAtOnceOnTheMainThreadAndQueuedOtherwise) {
    const std::string system = AndroidNativeCall::ENGINE_CALLBACK_SYSTEM;
    java_.statics[system + ".getInstance"] = JavaObject{system, 9};
    bridge_.initEngineCallBackSystem();
    // An ASSERT, because at() on the next line throws if the bridge handed no callback over.
    ASSERT_TRUE(java_.proxies.count(AndroidNativeCall::ENGINE_CALLBACK));
    auto proxy = java_.proxies.at(AndroidNativeCall::ENGINE_CALLBACK);
    // During set-up, on the calling thread.
    proxy->invoke("platformToEngine", {std::string("IS_TESTING_DEVICE"), true});
    EXPECT_TRUE(shell::GameData::instance().isTestingDevice);
    // Later, from the Java side's own thread.
    std::thread([&] {
        // The id is the part before the comma, so "imei-1,IMEI" is stored as "imei-1".
        proxy->invoke("platformToEngine", {std::string("DEVICEIDYES"), std::string("imei-1,IMEI")});
    }).join();
    // The thread has been joined, so the callback has returned; the id is still empty because the
    // change waits for a frame on the main thread.
    EXPECT_EQ(shell::DeviceData::instance().deviceID, "");
    step();
    EXPECT_EQ(shell::DeviceData::instance().deviceID, "imei-1");
}

TEST_F(AndroidNativeCallTest, GuestLoginAnswerReachesTheLoginOnTheMainThread) {
    const std::string guest = AndroidNativeCall::GUEST_LOGIN;
    java_.statics[guest + ".getInstance"] = JavaObject{guest, 3};
    std::vector<std::string> answers;
    // The hook is in place before the login starts and writes to a local list, so it may run only
    // during this test.
    PlatformHooks::instance().guestLoginCallback = [&](const std::string& email, const std::string& locale) {
        answers.push_back(email + " " + locale);
    };
    bridge_.loginAsGuest();
    ASSERT_TRUE(java_.proxies.count(AndroidNativeCall::GUEST_LOGIN_CALLBACK));
    auto proxy = java_.proxies.at(AndroidNativeCall::GUEST_LOGIN_CALLBACK);
    std::thread([&] {
        proxy->invoke("guestLoginComplete", {std::string("g@x.example"), std::string("EN_IN")});
    }).join();
    // Still empty after the join: the answer is queued, and step() delivers it on the main thread.
    EXPECT_TRUE(answers.empty());
    step();
    EXPECT_EQ(answers, std::vector<std::string>{"g@x.example EN_IN"});
}

TEST_F(AndroidNativeCallTest, BundleVersionCodeComesFromThePackageInfo) {
    const std::string activity = java_.activity.className;
    java_.members[activity + ".getPackageManager"] = JavaObject{"android.content.pm.PackageManager", 4};
    java_.members[activity + ".getPackageName"] = "com.brennick.kestova.playstore";
    java_.members["android.content.pm.PackageManager.getPackageInfo"] =
        JavaObject{"android.content.pm.PackageInfo", 5};
    // The fake keeps fields and methods in one table, so the field versionCode is set like a
    // method result.
    java_.members["android.content.pm.PackageInfo.versionCode"] = std::int64_t{317};
    bridge_.SetBundleVersionCode();
    EXPECT_EQ(shell::GameData::instance().bundleVersionCode, 317);
    // The fake does not record currentActivity(), so the package manager and package name calls
    // come first, and index 2 is getPackageInfo with the name and 0 as its flags.
    EXPECT_EQ(java_.calls[2].args,
              (std::vector<NativeValue>{std::string("com.brennick.kestova.playstore"), std::int64_t{0}}));
}

TEST_F(AndroidNativeCallTest, SeveralPermissionsRequestIsTrackedOnceAtTheNextLobby) {
    // Nothing has been asked for yet, so this call reports nothing.
    bridge_.trackMultiPermision();
    EXPECT_TRUE(actions().empty());
    // The callback notes that the permissions were asked for but sends nothing itself; the next
    // trackMultiPermision() reports it.
    callbacks_.platformToEngine("MULTIPLEPERMISSONSASKED", {});
    bridge_.trackMultiPermision();
    // The first of the two calls uses the note up, so the second adds no action and the list below
    // holds one entry.
    bridge_.trackMultiPermision();
    EXPECT_EQ(
        actions(),
        (std::vector<std::vector<std::string>>{{"Permissions", "Native", "All", "PermissionRequested", ""}}));
}

}  // namespace
}  // namespace platform
