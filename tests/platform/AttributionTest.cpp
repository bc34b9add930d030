/*
 * Checks which attribution events and SDK calls AttributionTracker produces, using a fake SDK that
 * records them and sends nothing. The fixture attaches a tracker to the platform node and hands it
 * the fake, so a test calls the tracker and then reads the recorded lists. Events keep their
 * names, values and order, while the other SDK calls are flattened into short text lines. Player
 * and device data come from shared singletons, which are filled in before the tracker is used.
 */
#include "platform/attribution/AttributionTracker.h"

#include <gtest/gtest.h>

#include "PlatformFixture.h"
#include "shell/state/GameConstants.h"

namespace platform {
namespace {

// Records what the client asks of the attribution SDK.
class FakeAttributionSdk : public AttributionSdk {
  public:
    // The defaulted comparison covers name and values, so a whole list of events can be checked in
    // one EXPECT_EQ, including its order.
    struct Event {
        std::string name;
        Values values;
        bool operator==(const Event&) const = default;
    };
    // Start-up calls, kept apart from the events so that their sequence can be compared as plain
    // text.
    std::vector<std::string> calls;
    std::vector<Event> events;

    void setIsDebug(bool on) override { calls.push_back(on ? "debug on" : "debug off"); }
    void validateAndSendInAppPurchase(const std::string& publicKey, const std::string& signature,
                                      const std::string& purchaseData, const std::string& price,
                                      const std::string& currency, const Values& extra,
                                      AttributionListener* receiver) override {
        // The extra map and the receiver add a word just when they are present. An expected line
        // without " extra" therefore also proves that the map was empty.
        calls.push_back("validate " + publicKey + " " + signature + " " + purchaseData + " " + price + " " +
                        currency + (extra.empty() ? "" : " extra") + (receiver ? " to listener" : ""));
    }
    void setCurrencyCode(const std::string& code) override { calls.push_back("currency " + code); }
    void setCustomerUserId(const std::string& id) override { calls.push_back("user " + id); }
    void initSDK(const std::string& key, const std::string& app, AttributionListener* receiver) override {
        calls.push_back("init " + key + " " + app + (receiver ? " to listener" : ""));
    }
    void startSDK() override { calls.push_back("start"); }
    void sendEvent(const std::string& name, const Values& values) override {
        events.push_back({name, values});
    }

    // For tests where the order of names matters and the values are checked separately.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : events)
            out.push_back(e.name);
        return out;
    }
};

class AttributionTest : public PlatformFixture {
  protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        // Shows up as af_customer_user_id "9001" in the purchase, return and game events below.
        shell::UserData::instance().playerID = 9001;
        tracker_ = &platformNode().addComponent<AttributionTracker>(sdk_);
    }
    FakeAttributionSdk sdk_;
    // Not owned: the component belongs to the platform node, and this pointer is a shortcut for
    // the tests.
    AttributionTracker* tracker_ = nullptr;
};

// Padding sets a minimum width and does not cut anything off: 7 becomes 007 and 42 becomes 042,
// while 1000 and 123456 keep all their digits.
TEST_F(AttributionTest, CountedNamesArePaddedToThreeDigitsBelowAThousand) {
    const std::pair<std::int64_t, std::string> cases[] = {
        {0, "vd_game_no_000"},   {7, "vd_game_no_007"},     {42, "vd_game_no_042"},
        {999, "vd_game_no_999"}, {1000, "vd_game_no_1000"}, {123456, "vd_game_no_123456"}};
    for (const auto& [count, name] : cases)
        EXPECT_EQ(AttributionTracker::generateEventName(AttributionTracker::VD_GAME_NO_EVENT_PREFIX, count),
                  name);
}

TEST_F(AttributionTest, LoginEventsFollowTheLoginCount) {
    // Two events are expected per login: the general af_login and then one chosen by the count. A
    // count of 1 gives vd_first_login and 5 gives vd_subsequent_login, with the count itself sent
    // as af_param_2.
    tracker_->trackLogin(1);
    tracker_->trackLogin(5);
    const AttributionSdk::Values first = {
        {"af_customer_user_id", ""}, {"af_param_2", "1"}, {"af_param_10", ""}};
    const AttributionSdk::Values fifth = {
        {"af_customer_user_id", ""}, {"af_param_2", "5"}, {"af_param_10", ""}};
    EXPECT_EQ(sdk_.events, (std::vector<FakeAttributionSdk::Event>{{"af_login", first},
                                                                   {"vd_first_login", first},
                                                                   {"af_login", fifth},
                                                                   {"vd_subsequent_login", fifth}}));
}

TEST_F(AttributionTest, RevenueEventsCarryTheSlabAndTheFirstPurchaseMark) {
    // The last argument ends up in the event name, so 3 gives vd_purchase_slab_3. The flag before
    // it marks a first purchase.
    tracker_->trackRevenue(12, "99.00", false, 3);
    AttributionSdk::Values values = {{"af_customer_user_id", "9001"},
                                     {"af_content_id", "12"},
                                     {"af_revenue", "99.00"},
                                     {"af_param_10", ""}};
    EXPECT_EQ(sdk_.events, (std::vector<FakeAttributionSdk::Event>{{"af_purchase", values},
                                                                   {"vd_purchase_slab_3", values}}));
    // Without clearing, the two events of the ordinary purchase would still head the list in the
    // next comparison.
    sdk_.events.clear();
    tracker_->trackRevenue(12, "99.00", true, 3);
    // The mark goes into all three events of a first purchase, not just into the additional
    // vd_first_purchase_slab_3, which is sent ahead of the other two.
    values["af_param_4"] = "FirstPurchase";
    EXPECT_EQ(sdk_.events, (std::vector<FakeAttributionSdk::Event>{{"vd_first_purchase_slab_3", values},
                                                                   {"af_purchase", values},
                                                                   {"vd_purchase_slab_3", values}}));
}

TEST_F(AttributionTest, ReturnDaysAndGameCountsAreCounted) {
    // Each call sends a general event followed by a counted name, so day 2 ends in 002 and game
    // 1000 needs no padding. The general events are at indexes 0 and 2, where the values are
    // checked below.
    tracker_->trackReturningPlayer(2);
    tracker_->trackGamePlay(1000);
    EXPECT_EQ(sdk_.names(), (std::vector<std::string>{"af_re_engage", "vd_return_day_002",
                                                      "af_level_achieved", "vd_game_no_1000"}));
    EXPECT_EQ(
        sdk_.events[0].values,
        (AttributionSdk::Values{{"af_customer_user_id", "9001"}, {"af_param_1", "2"}, {"af_param_10", ""}}));
    EXPECT_EQ(
        sdk_.events[2].values,
        (AttributionSdk::Values{{"af_customer_user_id", "9001"}, {"af_level", "1000"}, {"af_param_10", ""}}));
}

TEST_F(AttributionTest, EveryLoginStartsTheSdkWithThePlatformsIdentity) {
    // The two identifiers differ, so the recorded user line reveals which one was chosen:
    // androidID on Android and deviceID on iOS.
    shell::DeviceData::instance().androidID = "android-7";
    shell::DeviceData::instance().deviceID = "ios-device";
    const std::string key = shell::GameConstants::AFAppID;
    tracker_->initForLogin(engine::RunningPlatform::Android, "com.brennick.kestova.playstore");
    // The order is part of the check: debug mode, currency and user are set before init, and start
    // comes last.
    const std::vector<std::string> android = {
        "debug off",
        "validate publicKey signature purchaseData price currency to listener",
        "currency INR",
        "user android-7",
        "init " + key + " com.brennick.kestova.playstore to listener",
        "start"};
    EXPECT_EQ(sdk_.calls, android);
    tracker_->initForLogin(engine::RunningPlatform::Android, "com.brennick.kestova.playstore");
    EXPECT_EQ(sdk_.calls.size(), 2 * android.size());  // a second login starts it again
    sdk_.calls.clear();
    tracker_->initForLogin(engine::RunningPlatform::IOS, "com.brennick.kestova.ios");
    EXPECT_EQ(sdk_.calls[3], "user ios-device");
    // On iOS the app is identified by APPLE_ID, and the package name passed in does not appear. On
    // Android the passed name is used as it is.
    EXPECT_EQ(sdk_.calls[4], "init " + key + " " + shell::GameConstants::APPLE_ID + " to listener");
    sdk_.calls.clear();
    tracker_->initForLogin(engine::RunningPlatform::Other, "com.brennick.kestova.playstore");
    // On a platform that is neither Android nor iOS the SDK is left alone completely, without even
    // the debug call.
    EXPECT_TRUE(sdk_.calls.empty());
}

}  // namespace
}  // namespace platform
