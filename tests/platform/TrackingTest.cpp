/*
 * Drives the event sender end to end against a fake HTTP layer and checks the exact URLs it asks
 * for. Events reach the sender as a shared record, as five positional values through track(), or
 * as a dictionary; the path picks the collector's endpoint, and the sender appends sid and uid to
 * the query. startTracking() has to run before events can leave, because without a sender
 * component they stay in the record. The record, base URL, session id and player data are reached
 * through statics and singletons, so a test sets what it needs before sending.
 */
#include <gtest/gtest.h>

#include "PlatformFixture.h"
#include "engine/Platform.h"
#include "shell/state/GameConstants.h"
#include "shell/util/CommonUtility.h"

namespace platform {
namespace {

using Parts = std::vector<std::pair<std::string, std::string>>;

class TrackingTest : public PlatformFixture {};

TEST_F(TrackingTest, EscapingKeepsEveryValueOneParameter) {
    // Pairs of raw input and expected query text. A space becomes "+", so a literal plus has to
    // become %2B to stay distinct, and "%" itself becomes %25: "1+1#2%" gives "1%2B1%232%25".
    // Bytes outside ASCII are escaped one by one, so the two UTF-8 bytes of the accented e give
    // %C3%A9.
    const std::pair<std::string, std::string> cases[] = {
        {"plain_Value-1.5,x:y", "plain_Value-1.5,x:y"},
        {"a b", "a+b"},
        {"a&b=c", "a%26b%3Dc"},
        {"1+1#2%", "1%2B1%232%25"},
        {"line\nbreak\ttab\x7f", "line%0Abreak%09tab%7F"},
        {"caf\xc3\xa9", "caf%C3%A9"},
        {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(TrackingData::escape(in), out) << in;
}

TEST_F(TrackingTest, ARecordWithOnlyANameSendsSevenParts) {
    startTracking();
    // Set before the send, since the uid part of the URL carries this id; in the tests that leave
    // it alone the URL ends in uid=0.
    shell::UserData::instance().playerID = 4711;
    TrackingData& record = TrackingData::Instance();
    record.setName("AppOpened");
    TrackingUtility::getInstance()->trackAction(record);
    ASSERT_EQ(urls().size(), 1u);
    // Unset fields are still sent, as empty parameters: st1, st2, st3, n and v from the record,
    // then sid and uid from the sender, which makes the seven parts.
    EXPECT_EQ(urls()[0], "https://collector.test/a?st1=&st2=&st3=&n=AppOpened&v=&sid=S1&uid=4711");
    // A sent record comes back blank. The instance is shared, so a field left over here would
    // travel with the next event.
    for (const std::string* field :
         {&record.st1(), &record.st2(), &record.st3(), &record.eventName(), &record.value()})
        EXPECT_EQ(*field, "");
}

TEST_F(TrackingTest, EachPathCarriesItsEvents) {
    startTracking();
    TrackingUtility& sender = *TrackingUtility::getInstance();
    TrackingData& record = TrackingData::Instance();
    record.setSt1("one");
    // The same record type can go to different endpoints: this path ends in "cf", while
    // trackAction() uses "a".
    sender.trackData(record, TrackingUtility::LOGIN_FAIL_PATH);
    record.setSt1("two");
    sender.trackAction(record);
    // A dictionary replaces the record's five fields with its own pairs, but the sender still adds
    // sid and uid behind them, hence "gt=2&sid=S1&uid=0".
    sender.trackData(TrackingUtility::Dictionary{{"gt", "2"}}, TrackingUtility::LAUNCH);
    ASSERT_EQ(urls().size(), 3u);
    EXPECT_TRUE(urls()[0].starts_with("https://collector.test/cf?st1=one&"));
    EXPECT_TRUE(urls()[1].starts_with("https://collector.test/a?st1=two&"));
    EXPECT_EQ(urls()[2], "https://collector.test/l?gt=2&sid=S1&uid=0");
}

TEST_F(TrackingTest, ValuesWithSeparatorsStayOneParameter) {
    startTracking();
    // Overrides the S1 that startTracking() leaves in place, to show that the session id is
    // escaped like the event's own values: "s&id=1" arrives as "s%26id%3D1".
    TrackingUtility::setSessionID("s&id=1");
    TrackingUtility::track({"Tom & Jerry", "a=b", "x y", "n#1", "100%"});
    ASSERT_EQ(urls().size(), 1u);
    // queryOf() leaves the values encoded, so the comparison covers the escaping itself as well as
    // the split into seven parameters.
    EXPECT_EQ(queryOf(urls()[0]), (Parts{{"st1", "Tom+%26+Jerry"},
                                         {"st2", "a%3Db"},
                                         {"st3", "x+y"},
                                         {"n", "n%231"},
                                         {"v", "100%25"},
                                         {"sid", "s%26id%3D1"},
                                         {"uid", "0"}}));
}

TEST_F(TrackingTest, WithoutASenderTheEventIsDroppedAndTheRecordKept) {
    // No startTracking() here, so there is no sender component. track() still fills the shared
    // record before it finds that nothing can be sent, and because the clearing belongs to a
    // successful send, the values remain readable afterwards.
    TrackingUtility::track({"a", "b", "c", "Early", "v"});
    step();
    EXPECT_TRUE(urls().empty());
    EXPECT_EQ(TrackingData::Instance().eventName(), "Early");
    EXPECT_EQ(TrackingData::Instance().st3(), "c");
}

TEST_F(TrackingTest, LaunchDictionaryInOrderWithEmptyValuesAsNa) {
    startTracking();
    shell::DeviceData& device = shell::DeviceData::instance();
    device.deviceID = "dev1";
    device.manufacturer = "Maker";
    device.model = "M 1";
    device.platform = "Linux";
    device.osVersion = "6.1";
    device.connectionType = "WIFI";
    device.cityName = "Pune";
    // The launch dictionary takes its sid from here. The sender appends another one, which is why
    // the expected query holds sid twice, once in the middle and once before uid.
    shell::GameData::instance().sessionId = "S1";
    // Fixed facts keep the result independent of the machine running the test; screenPixels {1920,
    // 1080} comes out as res=1920x1080.
    engine::PlatformFacts facts;
    facts.appIdentifier = "com.brennick.kestova.playstore";
    facts.versionText = "1.2.3";
    facts.screenPixels = {1920, 1080};
    engine::Platform platform(facts);
    NativeCall base;
    TrackingUtility::getInstance()->trackData(TrackingUtility::launchDictionary(base, platform),
                                              TrackingUtility::LAUNCH);
    ASSERT_EQ(urls().size(), 1u);
    EXPECT_TRUE(urls()[0].starts_with("https://collector.test/l?"));
    // Order matters in this comparison, as Parts is a vector of pairs. Values without content,
    // such as nid and carrier, are sent as "na" instead of an empty parameter.
    EXPECT_EQ(queryOf(urls()[0]), (Parts{{"gt", "2"},
                                         {"did", "dev1"},
                                         {"sid", "S1"},
                                         {"lflags", "0"},
                                         {"nid", "na"},
                                         {"make", "Maker"},
                                         {"model", "M+1"},
                                         {"pf", "Linux"},
                                         {"ver", "6.1"},
                                         {"res", "1920x1080"},
                                         {"conn", "WIFI"},
                                         {"carrier", "na"},
                                         {"location", "0.0,0.0"},
                                         {"appver", "1.2.3"},
                                         {"instsrc", "com.brennick.kestova.playstore"},
                                         {"city", "Pune"},
                                         {"sid", "S1"},
                                         {"uid", "0"}}));
}

TEST_F(TrackingTest, AnEmptyDictionarySendsNothing) {
    startTracking();
    // An empty dictionary suppresses the request altogether; it doesn't go out with just the sid
    // and uid that the sender would add.
    TrackingUtility::getInstance()->trackData(TrackingUtility::Dictionary{}, TrackingUtility::LAUNCH);
    EXPECT_TRUE(urls().empty());
}

TEST_F(TrackingTest, TheEditionPicksTheCollectorUntilTheServerSetUp) {
    const struct {
        const char* app;
        std::string expected;
    } cases[] = {{shell::GameConstants::QZ_PACKAGE_ANDROID, shell::GameConstants::QZ_WEBCOLLECTOR_URL},
                 {shell::GameConstants::QZ_PACKAGE_IOS, shell::GameConstants::QZ_WEBCOLLECTOR_URL},
                 {"com.brennick.kestova.playstore", shell::GameConstants::WEBCOLLECTOR_URL}};
    for (const auto& c : cases) {
        // A fresh sender per edition, because the base URL is chosen from the app identifier when
        // a sender comes up. The step after destroy() lets the old one go before the next is
        // created.
        engine::Node& node = engine_.createRoot(c.app);
        node.addComponent<TrackingUtility>(http_, c.app);
        step();
        EXPECT_EQ(TrackingUtility::baseURL(), c.expected) << c.app;
        node.destroy();
        step();
    }
    engine::Node& node = engine_.createRoot("sender");
    node.addComponent<TrackingUtility>(http_, "com.brennick.kestova.playstore");
    step();
    // Has to follow the sender's start, which sets the edition's own URL and would otherwise
    // replace this one. The endpoint is joined with a slash: ".../wc" becomes ".../wc/a?".
    TrackingUtility::setBaseURL("https://configured.test/wc");
    TrackingUtility::track({"", "", "", "After", ""});
    ASSERT_EQ(urls().size(), 1u);
    EXPECT_TRUE(urls()[0].starts_with("https://configured.test/wc/a?")) << urls()[0];
}

TEST_F(TrackingTest, RequestsInFlightAreCappedAndAnswersFreeTheirPlace) {
    startTracking();
    // Three more events than the cap allows. None is answered yet, so the first MAX_IN_FLIGHT go
    // out and the last three are dropped.
    for (int i = 0; i < TrackingUtility::MAX_IN_FLIGHT + 3; ++i)
        TrackingUtility::track({"", "", "", "E" + std::to_string(i), ""});
    ASSERT_EQ(urls().size(), std::size_t(TrackingUtility::MAX_IN_FLIGHT));
    // The dropped event stays in the record, as after any failed send.
    EXPECT_EQ(TrackingData::Instance().eventName(), "E" + std::to_string(TrackingUtility::MAX_IN_FLIGHT + 2));
    // One success and one timeout with status 0: a failed request must give its place back too, or
    // repeated failures would block the sender for good. The count is read after a step.
    http_.complete(http_.requests()[0], {200, "ok", ""});
    http_.complete(http_.requests()[1], {0, "", "timed out"});
    step();
    EXPECT_EQ(TrackingUtility::getInstance()->requestsInFlight(), TrackingUtility::MAX_IN_FLIGHT - 2);
    TrackingUtility::track({"", "", "", "Later", ""});
    // urls() lists the requests made so far, not those still open, so one more event raises it to
    // the cap plus one although two places were free.
    EXPECT_EQ(urls().size(), std::size_t(TrackingUtility::MAX_IN_FLIGHT) + 1);
    const auto& options = http_.requests().back()->options();
    EXPECT_EQ(options.connectTimeoutSeconds, TrackingUtility::CONNECT_TIMEOUT_SECONDS);
    EXPECT_EQ(options.totalTimeoutSeconds, TrackingUtility::TOTAL_TIMEOUT_SECONDS);
}

TEST_F(TrackingTest, VerificationResultsSendThePhoneNumberButNeverLogIt) {
    startTracking();
    shell::CommonUtility::debugLog();
    for (const char* name : {"BonusPopupSeen", "InvalidOtpSeen", "OtherEvent"})
        TrackingUtility::track({"2", "5000", "1", name, "9876543210"});
    ASSERT_EQ(urls().size(), 3u);
    // The trailing "&" belongs to the sid parameter that follows, so the match proves the whole
    // number was sent and not a masked or shortened one.
    for (const auto& url : urls())
        EXPECT_NE(url.find("&v=9876543210&"), std::string::npos) << "the collector counts on the number";
    // The requests are answered before the log is read, so that lines written on completion are
    // searched as well.
    for (std::size_t i = 0; i < 3; ++i)
        http_.complete(http_.requests()[i], {200, "ok", ""});
    step();
    const std::string log = shell::CommonUtility::debugLog();
    EXPECT_NE(log.find("n=BonusPopupSeen&v=****"), std::string::npos) << log;
    EXPECT_NE(log.find("n=InvalidOtpSeen&v=****"), std::string::npos) << log;
    // Both masked event names end in "Seen", so one search covers them both.
    EXPECT_EQ(log.find("Seen&v=9876543210"), std::string::npos) << log;
}

}  // namespace
}  // namespace platform
