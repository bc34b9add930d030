// The custom-message configuration: the document, the show rule, and the download with its
// retries, against a scripted HTTP client.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "login/LoginServices.h"
#include "login/flow/LoadJsonFromURL.h"
#include "login/notices/CustomMessageDetails.h"
#include "shell/state/GameData.h"
#include "tests/support/HttpFakeClient.h"

namespace login {
namespace {

// Parses the custom-message document, decides whether its message is due for an application
// version, and runs the download that feeds both. loadJson() fetches the text, parses it, keeps
// the details in static storage and tells a callback either to show the popup or to go on to the
// login. The parser and the show rule are tested on plain values; the download runs on a manual
// clock with scripted replies, so its retries take no real time.
TEST(CustomMessageDetailsTest, ADocumentKeepsDefaultsForMissingKeysAndNoneForNull) {
    // Three situations are kept apart: a missing key keeps its default, such as "0" for the upper
    // bound, an explicit null becomes none, and an unknown key such as "extra" is ignored.
    const auto details = CustomMessageDetails::parse(
        R"({"show_custom_msg":"TRUE","app_version_min":"10","button_action":null,"msg_img_url":"a.png","extra":5})");
    ASSERT_TRUE(details);
    EXPECT_EQ(details->show_custom_msg, "TRUE");
    EXPECT_EQ(details->app_version_min, "10");
    EXPECT_EQ(details->app_version_max, "0");
    EXPECT_EQ(details->app_id, "QZ");
    EXPECT_FALSE(details->button_action.has_value());
    EXPECT_EQ(details->msg_img_url, "a.png");
    EXPECT_FALSE(details->lf_msg_img_url.has_value());
}

TEST(CustomMessageDetailsTest, TextThatIsNotTheDocumentIsRefused) {
    // The fields have to be JSON strings, so a bare true or 10 is refused along with arrays, plain
    // text and a document cut off before its closing brace.
    for (const char* text : {"", "not json", "[1,2]", "\"text\"", R"({"show_custom_msg":true})",
                             R"({"app_version_min":10})", R"({"show_custom_msg":"true")"})
        EXPECT_FALSE(CustomMessageDetails::parse(text)) << text;
}

TEST(CustomMessageDetailsTest, TheMessageIsDueOnlyInsideItsVersionRange) {
    struct Case {
        const char *show, *min, *max;
        int32_t version;
        std::optional<bool> due;
    };
    // Both bounds are inclusive: 10 and 20 are due in 10-20, while 9 and 21 are not. The switch is
    // compared without regard to case. A bound or version of 0, a negative bound or a reversed
    // range is not due. An unreadable bound, such as "2O" with a letter O, gives none, but a
    // message switched off is false before its bounds are read.
    const Case cases[] = {
        {"TRUE", "10", "20", 10, true},         {"true", "10", "20", 20, true},
        {"True", "10", "20", 9, false},         {"true", "10", "20", 21, false},
        {"false", "10", "20", 15, false},       {"yes", "10", "20", 15, false},
        {"true", "0", "20", 15, false},         {"true", "10", "0", 15, false},
        {"true", "10", "20", 0, false},         {"true", "20", "10", 15, false},
        {"true", "-5", "20", 15, false},        {"true", "x", "20", 15, std::nullopt},
        {"true", "10", "2O", 15, std::nullopt}, {"false", "x", "y", 15, false},
    };
    for (const Case& c : cases) {
        CustomMessageDetails details;
        details.show_custom_msg = c.show;
        details.app_version_min = c.min;
        details.app_version_max = c.max;
        EXPECT_EQ(details.isDue(c.version), c.due)
            << c.show << " " << c.min << "-" << c.max << " @" << c.version;
    }
}

// What the login handler hears.
struct RecordingCallback : LoadJsonFromURL::JsonLoadedCallBackInterface {
    // The order is part of the check: JsonLoaded has to come before the decision to show or go on.
    std::vector<std::string> calls;
    void JsonLoaded() override { calls.push_back("JsonLoaded"); }
    void JsonLoadFailed(const std::optional<LoadJsonFromURL::Dictionary>&) override {
        calls.push_back("JsonLoadFailed");
    }
    void ShowCustomMsgPopup() override { calls.push_back("ShowCustomMsgPopup"); }
    void ProceedToLoginScrn(const std::optional<LoadJsonFromURL::Dictionary>&) override {
        calls.push_back("ProceedToLoginScrn");
    }
};

// Puts one loader in an engine with a manual clock, with version 15 and the production server as
// the starting point. The details and the services are static, so they are reset on both sides of
// a test.
class LoadJsonFromURLTest : public ::testing::Test {
  protected:
    void SetUp() override {
        LoginServices::instance().reset();
        LoginServices::instance().http = &http;
        LoadJsonFromURL::setCustomMessageDetails(std::nullopt);
        shell::GameData::instance().isProductionServer = true;
        shell::GameData::instance().bundleVersionCode = 15;
        // The static loadJson() works through this component, so it has to exist before a test
        // calls it.
        engine.createRoot("Loader").addComponent<LoadJsonFromURL>();
        // Taken after the server flag is set, because the address depends on it.
        url = LoadJsonFromURL::JSON_FILE_URL();
    }
    void TearDown() override {
        LoginServices::instance().reset();
        LoadJsonFromURL::setCustomMessageDetails(std::nullopt);
        shell::GameData::instance().bundleVersionCode = 0;
    }
    // Moves the engine on in steps of 0.05 s, so the replies and the retry delays pass inside the
    // loop.
    void run(float seconds) {
        for (float t = 0; t < seconds; t += 0.05f)
            engine.step(0.05f);
    }

    // The order of declaration matters: the engine is built on the clock and the client on the
    // engine, and members are initialised in that order.
    engine::ManualClock clock;
    engine::Engine engine{clock};
    HttpFakeClient http{engine};
    std::shared_ptr<RecordingCallback> callback = std::make_shared<RecordingCallback>();
    std::string url;
};

TEST_F(LoadJsonFromURLTest, TheLocationFollowsTheServerInUse) {
    EXPECT_EQ(url, LoadJsonFromURL::ASSET_HOST + "/custom_msg_config/json/qz_gp_custom_msg_config.json");
    shell::GameData::instance().isProductionServer = false;
    // Asked for again, because url still holds the production address taken in SetUp().
    EXPECT_EQ(LoadJsonFromURL::JSON_FILE_URL(),
              LoadJsonFromURL::STAGING_HOST + "/custom_msg_config_staging/json/qz_gp_custom_msg_config.json");
    EXPECT_EQ(LoadJsonFromURL::imageBaseUrl(),
              LoadJsonFromURL::STAGING_HOST + "/custom_msg_config_staging/img/");
    shell::GameData::instance().isProductionServer = true;
}

TEST_F(LoadJsonFromURLTest, ADueMessageIsShownAndAnotherGoesOn) {
    http.script(url,
                {200, R"({"show_custom_msg":"true","app_version_min":"10","app_version_max":"20"})", ""});
    LoadJsonFromURL::loadJson(callback);
    run(0.2f);
    // Version 15 lies within 10-20, so the message is due.
    EXPECT_EQ(callback->calls, (std::vector<std::string>{"JsonLoaded", "ShowCustomMsgPopup"}));
    ASSERT_TRUE(LoadJsonFromURL::customMessageDetails());

    // One past the upper bound. The document still loads, but the message is not due and the login
    // goes on.
    shell::GameData::instance().bundleVersionCode = 21;
    callback->calls.clear();
    LoadJsonFromURL::loadJson(callback);
    run(0.2f);
    EXPECT_EQ(callback->calls, (std::vector<std::string>{"JsonLoaded", "ProceedToLoginScrn"}));
}

// Failed downloads, empty bodies, broken documents and unreadable bounds are tried three times
// in all, 0.2 s apart, and then the login goes on.
TEST_F(LoadJsonFromURLTest, EveryKindOfFailureIsTriedThreeTimesThenGoesOn) {
    // One reply for each way to fail: no connection, an error status, an empty body, broken JSON,
    // and a well-formed document whose lower bound is not a number.
    const HttpFakeClient::Reply failures[] = {
        {0, "", "connection refused"},
        {404, "missing", ""},
        {200, "", ""},
        {200, "{broken", ""},
        {200, R"({"show_custom_msg":"true","app_version_min":"ten","app_version_max":"20"})", ""},
    };
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.body + failure.error);
        callback->calls.clear();
        // The client's count runs on through the loop, so each case measures from its own start.
        const int before = http.count(url);
        http.script(url, failure);
        LoadJsonFromURL::loadJson(callback);
        // Shorter than the 0.2 s wait, so the first attempt has failed and the second has not
        // begun. The callback must still be silent.
        run(0.1f);
        EXPECT_EQ(http.count(url) - before, 1);
        EXPECT_TRUE(callback->calls.empty());
        // Long enough for both remaining attempts and any further one, so a count of 3 shows that
        // the retries stop.
        run(1.0f);
        EXPECT_EQ(http.count(url) - before, 3);
        EXPECT_EQ(callback->calls, std::vector<std::string>{"JsonLoadFailed"});
        // Back at 0, so the next load gets its full three attempts again.
        EXPECT_EQ(LoadJsonFromURL::Instance()->attemptCount(), 0);
        EXPECT_FALSE(LoadJsonFromURL::customMessageDetails());
    }
}

TEST_F(LoadJsonFromURLTest, ASuccessAtTheSecondDownloadIsUsedNormally) {
    http.script(url, {500, "", ""});
    LoadJsonFromURL::loadJson(callback);
    run(0.1f);
    // Replaced between the attempts: the first got the 500, and the retry finds a good document.
    http.script(url, {200, R"({"show_custom_msg":"false"})", ""});
    run(0.5f);
    EXPECT_EQ(http.count(url), 2);
    // No failure is reported for the first attempt, since a later one succeeded.
    EXPECT_EQ(callback->calls, (std::vector<std::string>{"JsonLoaded", "ProceedToLoginScrn"}));
}

TEST_F(LoadJsonFromURLTest, WithoutAnHttpClientTheLoginGoesOnAtOnce) {
    LoginServices::instance().http = nullptr;
    LoadJsonFromURL::loadJson(callback);
    // The engine is not stepped here, so the callback has to be called within loadJson() itself.
    EXPECT_EQ(callback->calls, std::vector<std::string>{"ProceedToLoginScrn"});
}

}  // namespace
}  // namespace login
