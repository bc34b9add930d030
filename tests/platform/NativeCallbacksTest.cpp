/*
 * Checks how tagged calls from the native side turn into device data, launch queries, flags,
 * stored preferences, hooks and tracked actions. A test passes a tag and a value to
 * platformToEngine and then reads the shared singletons, the preference store or the addresses
 * recorded by the fake HTTP client. Calls made on the test's own thread have taken effect when
 * platformToEngine returns, while calls from another thread wait in a queue until the next step().
 * Shared state is the way results come back, so the fixture's reset between tests matters as much
 * as the calls themselves.
 */
#include "platform/native/NativeCallbacks.h"

#include <gtest/gtest.h>

#include <thread>

#include "PlatformFixture.h"
#include "shell/util/LocalStorageUtility.h"

namespace platform {
namespace {

using Action = std::vector<std::string>;

// callbacks_ refers to engine_ in the base class. Members of a derived class are destroyed before
// those of its base, so the engine outlives the callbacks.
class NativeCallbacksTest : public PlatformFixture {
  protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        // actions() rebuilds tracked actions from the requests made on http_, so the sender that
        // uses this transport has to be started before a test tracks something.
        startTracking();
    }
    // The launch-URL queries live for the run; tests compare against what was there before.
    static std::map<std::string, std::string, std::less<>> queries() {
        // Returned by value, so a copy taken before the calls stays fixed while the live map
        // changes.
        return shell::GameData::instance().urlQueries();
    }

    NativeCallbacks callbacks_{engine_};
};

// The first field is the id, the second the type, and further fields are dropped:
// "abc,MEID,dropped" gives "abc" and "MEID". Without a comma the type keeps its default "0",
// whereas "abc," does overwrite it, with an empty text.
TEST_F(NativeCallbacksTest, DeviceIdAnswerSplitsAtCommas) {
    struct Case {
        std::string data;
        std::string id, type;
    };
    const Case cases[] = {
        {"356938035643809", "356938035643809", "0"},  // no comma: the type stays
        {"356938035643809,IMEI", "356938035643809", "IMEI"},
        {"abc,MEID,dropped", "abc", "MEID"},
        {",ANDROID", "", "ANDROID"},
        {"abc,", "abc", ""},
    };
    for (const Case& c : cases) {
        // An answer without a comma leaves the type as it was, so each case starts from defaults.
        // Otherwise its result would depend on the order of the table.
        shell::DeviceData::instance() = shell::DeviceData{};
        callbacks_.platformToEngine("DEVICEIDYES", c.data);
        EXPECT_EQ(shell::DeviceData::instance().deviceID, c.id) << c.data;
        EXPECT_EQ(shell::DeviceData::instance().deviceIDType, c.type) << c.data;
    }
    // One grant is tracked per answer, five here, even when the id or the type came out empty.
    const Action granted{"Permissions", "Native", "DeviceInfo", "PermissionGranted", ""};
    EXPECT_EQ(actions(), std::vector<Action>(std::size(cases), granted));
}

// The expected list follows the order of the calls, because actions() keeps the order of the
// requests. Both DEVICEIDNO answers track the same rejection, and the difference between them
// shows in the stored preference.
TEST_F(NativeCallbacksTest, PermissionAnswersAreTracked) {
    callbacks_.platformToEngine("STOREAGEYES", {});
    callbacks_.platformToEngine("STOREAGENO", {});
    callbacks_.platformToEngine("DEVICEIDNO", {});
    callbacks_.platformToEngine("DEVICEIDNO", std::string("NEVERASKAGAIN"));
    EXPECT_EQ(actions(), (std::vector<Action>{
                             {"Permissions", "Native", "Storage", "PermissionGranted", "6"},
                             {"Permissions", "Native", "Storage", "PermissionRejected", "6"},
                             {"Permissions", "Native", "DeviceInfo", "PermissionRejected", ""},
                             {"Permissions", "Native", "DeviceInfo", "PermissionRejected", ""},
                         }));
    // Only the never-ask answer is remembered, as the integer 1.
    EXPECT_EQ(prefs().getInt(NativeCallbacks::READ_PHONE_STATE_NEVER_ASK), 1);
}

// A rejection with no text and one with some other text are both tracked, hence two actions. The
// preference has to stay absent, which is not the same as being stored as 0.
TEST_F(NativeCallbacksTest, RejectionWithoutNeverAskStoresNothing) {
    callbacks_.platformToEngine("DEVICEIDNO", {});
    callbacks_.platformToEngine("DEVICEIDNO", std::string("DENIED"));
    EXPECT_FALSE(prefs().has(NativeCallbacks::READ_PHONE_STATE_NEVER_ASK));
    EXPECT_EQ(actions().size(), 2u);
}

// Pieces are cut at "&" and then at "=". So "a1=x&b1&c1=" gives a1 with "x", and b1 and c1 both
// with an empty value.
TEST_F(NativeCallbacksTest, LaunchUrlFormsBecomeQueries) {
    struct Case {
        std::string data;
        std::map<std::string, std::string> expected;
    };
    const Case cases[] = {
        {"server=10.0.0.5&port=8080", {{"server", "10.0.0.5"}, {"port", "8080"}}},
        {"emptyValue=", {{"emptyValue", ""}}},  // key followed directly by "="
        {"bareKey", {{"bareKey", ""}}},         // no "=": stored whole as a key
        {"a1=x&b1&c1=", {{"a1", "x"}, {"b1", ""}, {"c1", ""}}},
    };
    // Keys from earlier cases remain in the map, so the expected keys are looked up one by one
    // instead of comparing whole maps.
    for (const Case& c : cases) {
        callbacks_.platformToEngine("LAUNCH_URL", c.data);
        const auto& queries = shell::GameData::instance().urlQueries();
        for (const auto& [key, value] : c.expected) {
            // Stops the test on a missing key, since at() on the next line would throw.
            ASSERT_TRUE(queries.count(key)) << c.data << " : " << key;
            EXPECT_EQ(queries.at(key), value) << c.data << " : " << key;
        }
    }
}

// LAUNCH_URL wants text and IS_TESTING_DEVICE wants a bool. Other kinds are not converted: neither
// the text "false" nor the integer 0 clears the flag.
TEST_F(NativeCallbacksTest, ValuesOfTheWrongKindAreIgnored) {
    const auto before = queries();
    callbacks_.platformToEngine("LAUNCH_URL", std::string("kept=1"));
    callbacks_.platformToEngine("LAUNCH_URL", true);
    callbacks_.platformToEngine("IS_TESTING_DEVICE", true);
    callbacks_.platformToEngine("IS_TESTING_DEVICE", std::string("false"));
    callbacks_.platformToEngine("IS_TESTING_DEVICE", std::int64_t{0});
    EXPECT_TRUE(shell::GameData::instance().isTestingDevice);
    // Just "kept" is new. The count relies on no earlier test of the run having used that key.
    EXPECT_EQ(queries().size(), before.size() + 1);
    // A real bool does clear the flag, which shows that the values above were ignored for their
    // kind and not because the flag sticks.
    callbacks_.platformToEngine("IS_TESTING_DEVICE", false);
    EXPECT_FALSE(shell::GameData::instance().isTestingDevice);
}

// Tags match by exact case, so "launch_url" and "PUSHTRACKING" are unknown. Each tag is sent with
// a text and with a bool, so a handler that accepts either kind would be noticed.
TEST_F(NativeCallbacksTest, UnknownAndLowerCaseTagsChangeNothing) {
    bool popup = false;
    PlatformHooks::instance().showZaprCustomPopup = [&] { popup = true; };
    const auto before = queries();
    for (const char* tag :
         {"launch_url", "is_testing_device", "deviceidyes", "storeageyes", "zaprcustompopup", "PUSHTRACKING",
          "YYY", "IMEI_PERMISSION", "SOMETHING_NEW", ""}) {
        callbacks_.platformToEngine(tag, std::string("server=evil.example"));
        callbacks_.platformToEngine(tag, true);
    }
    EXPECT_EQ(queries(), before);
    EXPECT_FALSE(shell::GameData::instance().isTestingDevice);
    EXPECT_EQ(shell::DeviceData::instance().deviceID, "");
    EXPECT_FALSE(popup);
    EXPECT_TRUE(urls().empty());
}

// Missing parts become empty texts, and other JSON values become text: 7 gives "7", true gives
// "True", 2.5 gives "2.5". The space in "a b" shows as "a+b" because actions() returns the query
// parts still encoded.
TEST_F(NativeCallbacksTest, PushTrackingSendsTheObjectsTexts) {
    callbacks_.platformToEngine("pushTracking", std::string(R"({"st1":"Promo","name":"Opened"})"));
    callbacks_.platformToEngine("pushTracking",
                                std::string(R"({"st1":"a b","st2":7,"st3":true,"name":"N","value":2.5})"));
    // An array, a bare string, broken text, empty text and a cut-off object send nothing, which
    // leaves the two actions of the two objects above.
    for (const char* bad : {"[1,2]", "\"text\"", "not json", "", "{\"st1\":"})
        callbacks_.platformToEngine("pushTracking", std::string(bad));
    callbacks_.platformToEngine("pushTracking", {});
    EXPECT_EQ(actions(),
              (std::vector<Action>{{"Promo", "", "", "Opened", ""}, {"a+b", "7", "True", "N", "2.5"}}));
}

// The count ends at 1 and not 2: a popup call that finds no hook is dropped, not kept for a lobby
// that comes later.
TEST_F(NativeCallbacksTest, ZaprPopupGoesToTheCurrentLobby) {
    callbacks_.platformToEngine("ZaprCustomPopup", {});  // no lobby: nothing happens
    int shown = 0;
    PlatformHooks::instance().showZaprCustomPopup = [&] { ++shown; };
    callbacks_.platformToEngine("ZaprCustomPopup", {});
    EXPECT_EQ(shown, 1);
}

// A bridge that counts device-detail requests.
class CountingBridge : public NativeCall {
  public:
    explicit CountingBridge(int& count) : count_(count) {}
    void getDeviceDetails() override { ++count_; }

  private:
    // The count lives in the test because the factory hands each bridge away as a unique_ptr, out
    // of the test's reach.
    int& count_;
};

TEST_F(NativeCallbacksTest, SeveralPermissionsAskedRefreshesTheDeviceAndTracksOnce) {
    int detailRequests = 0;
    int defaults = 0;
    // The factory refers to a local of this test. clearShared() puts an empty factory back, so
    // later tests do not get this one.
    NativeCall::setFactory([&] { return std::make_unique<CountingBridge>(detailRequests); });
    shell::ControllerServices::instance().setDeviceDetails = [&] {
        EXPECT_EQ(detailRequests, 0) << "the defaults come first";
        ++defaults;
    };
    callbacks_.platformToEngine("MULTIPLEPERMISSONSASKED", {});
    EXPECT_EQ(defaults, 1);
    EXPECT_EQ(detailRequests, 1);
    EXPECT_TRUE(AndroidNativeCall::isMultiPermissionAsked);
}

// Fifty launch URLs, one login and one flag are sent from a second thread. They must all wait for
// the frame and then run on the engine's thread.
TEST_F(NativeCallbacksTest, CallsFromOtherThreadsRunOnTheMainThreadInArrivalOrder) {
    std::vector<std::string> order;
    PlatformHooks::instance().guestLoginCallback = [&](const std::string& email, const std::string& locale) {
        EXPECT_TRUE(engine_.onMainThread());
        order.push_back(email + "/" + locale);
    };
    const auto before = queries();
    std::thread platformThread([&] {
        for (int i = 0; i < 50; ++i)
            callbacks_.platformToEngine("LAUNCH_URL", "thread" + std::to_string(i) + "=" + std::to_string(i));
        callbacks_.guestLoginComplete("guest@example.com", "EN_IN");
        callbacks_.platformToEngine("IS_TESTING_DEVICE", true);
    });
    // Joining first means all 52 calls have been made, so the checks below are about the queue and
    // not about timing.
    platformThread.join();
    // Nothing has run yet: the queue is drained at the start of the next frame.
    EXPECT_EQ(queries(), before);
    EXPECT_TRUE(order.empty());
    // A single frame has to run the whole queue, not one call per frame.
    step();
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(queries().at("thread" + std::to_string(i)), std::to_string(i));
    EXPECT_EQ(order, std::vector<std::string>{"guest@example.com/EN_IN"});
    EXPECT_TRUE(shell::GameData::instance().isTestingDevice);
}

// Each pair writes the same place twice, so the end state reveals the order: false and "second"
// remain only if the later call ran last.
TEST_F(NativeCallbacksTest, LaterCallsOverwriteEarlierOnesInOrder) {
    std::thread platformThread([&] {
        callbacks_.platformToEngine("IS_TESTING_DEVICE", true);
        callbacks_.platformToEngine("IS_TESTING_DEVICE", false);
        callbacks_.platformToEngine("LAUNCH_URL", std::string("server=first"));
        callbacks_.platformToEngine("LAUNCH_URL", std::string("server=second"));
    });
    platformThread.join();
    step();
    EXPECT_FALSE(shell::GameData::instance().isTestingDevice);
    EXPECT_EQ(shell::GameData::instance().urlQueries().at("server"), "second");
}

// The receiver is destroyed between the queuing of the call and the frame that would run it. That
// frame must drop the call instead of using the destroyed object.
TEST_F(NativeCallbacksTest, QueuedCallsAreDroppedOnceTheReceiverIsGone) {
    auto receiver = std::make_unique<NativeCallbacks>(engine_);
    // The thread is joined before the reset, so the call is queued while the receiver still
    // exists.
    std::thread([&] { receiver->platformToEngine("IS_TESTING_DEVICE", true); }).join();
    receiver.reset();
    step();
    EXPECT_FALSE(shell::GameData::instance().isTestingDevice);
}

}  // namespace
}  // namespace platform
