/*
 * Tests two users of push messaging against a scripted SDK: a script that registers once the
 * services are available, and an iOS notice that asks the player before it listens. FakePush
 * records what is requested and lets a test fire the check's answer, tokens and messages from a
 * thread of its choice, which shows that work from other threads waits for the next step(). The
 * notice tests imitate app starts by creating and destroying the component and moving the wall
 * clock in between. Preferences carry the player's answer from one start to the next.
 */
#include <gtest/gtest.h>

#include <thread>

#include "PlatformFixture.h"
#include "platform/push/DesktopPushMessaging.h"
#include "platform/push/FirebaseMan.h"
#include "platform/push/PushNotificationScript.h"
#include "shell/util/CommonUtility.h"

namespace platform {
namespace {

// A scripted push SDK: the dependency check waits for the test to answer it, from any thread.
class FakePush : public PushMessaging {
  public:
    void checkAndFixDependencies(std::function<void(const std::string&)> done) override {
        check = std::move(done);
    }
    void setDeliveryMetricsExportEnabled(bool on) override { metrics = on; }
    // The id is the index in the vector, so entries must not be erased or moved.
    int listen(Listener l) override {
        listeners.push_back(std::move(l));
        return int(listeners.size()) - 1;
    }
    // Empties the slot instead of erasing it, which keeps the other ids valid. token() and
    // message() then skip its empty callbacks, and at() throws for an id that was never given out.
    void stopListening(int id) override { listeners.at(std::size_t(id)) = {}; }
    // Answers at once on the caller's thread, unlike the dependency check, so no extra frame is
    // needed for the result.
    void subscribe(const std::string& t, std::function<void(const PushTaskResult&)> done) override {
        topics.push_back(t);
        done(subscribeResult);
    }
    void requestPermission(std::function<void(const PushTaskResult&)> done) override {
        ++permissionRequests;
        done({});
    }
    bool tokenRegistrationOnInitEnabled() const override { return registration; }
    void setTokenRegistrationOnInitEnabled(bool on) override { registration = on; }

    // The listeners run on the calling thread. A test picks the main thread or an SDK thread by
    // where it makes this call.
    void token(const std::string& t) {
        for (auto& l : listeners)
            if (l.tokenReceived)
                l.tokenReceived(t);
    }
    void message(const PushMessage& m) {
        for (auto& l : listeners)
            if (l.messageReceived)
                l.messageReceived(m);
    }

    std::function<void(const std::string&)> check;
    std::vector<Listener> listeners;
    std::vector<std::string> topics;
    PushTaskResult subscribeResult;
    int permissionRequests = 0;
    bool metrics = false;
    bool registration = false;
};

class PushTest : public PlatformFixture {
  protected:
    // The frame runs the component's start, which hands over the callback kept in push_.check.
    // Calling check before that would throw, as an empty std::function does.
    PushNotificationScript& startPush() {
        auto& script = engine_.createRoot("Push").addComponent<PushNotificationScript>(push_);
        step();
        return script;
    }
    // Destroyed before the engine in the base class. Components made by startPush() refer to it,
    // and TearDown destroys their nodes while it still exists.
    FakePush push_;
};

// One AVAILABLE answer sets off everything checked at the end: metrics export, the topic, a single
// permission request and registration.
TEST_F(PushTest, AvailableServicesSubscribeAskAndSwitchRegistrationOn) {
    auto& script = startPush();
    ASSERT_TRUE(push_.check);
    std::thread([&] { push_.check(PushMessaging::AVAILABLE); }).join();
    EXPECT_FALSE(script.isFirebaseInitialized) << "the check's end waits for the main thread";
    step();
    EXPECT_TRUE(script.isFirebaseInitialized);
    EXPECT_TRUE(push_.metrics);
    EXPECT_EQ(push_.topics, std::vector<std::string>{"TestTopic"});
    EXPECT_EQ(push_.permissionRequests, 1);
    EXPECT_TRUE(push_.registration);
}

// push_ outlives the three components, so registration is already on when the second start begins.
// Code that flipped the switch instead of setting it would turn it off in run 1 and fail there.
TEST_F(PushTest, RegistrationStaysOnAcrossStarts) {
    for (int run = 0; run < 3; ++run) {
        auto& script = startPush();
        // Answered on the main thread, so it takes effect without waiting for a frame.
        push_.check(PushMessaging::AVAILABLE);
        EXPECT_TRUE(push_.registration) << "run " << run;
        script.node().destroy();
        step();
    }
}

// A token from another thread is stored at the next frame, one from the main thread at once, and
// the later token replaces the earlier.
TEST_F(PushTest, TokensFromTheSdkThreadAreStoredNeverLogged) {
    startPush();
    push_.check(PushMessaging::AVAILABLE);
    shell::CommonUtility::debugLog();
    std::thread([&] { push_.token("secret-token-1"); }).join();
    EXPECT_FALSE(prefs().has(PushNotificationScript::GCMTOKEN));
    step();
    EXPECT_EQ(prefs().getString(PushNotificationScript::GCMTOKEN), "secret-token-1");
    push_.token("secret-token-2");
    EXPECT_EQ(prefs().getString(PushNotificationScript::GCMTOKEN), "secret-token-2");
    // The search uses the part both tokens share, so a trace of either would be found.
    EXPECT_EQ(shell::CommonUtility::debugLog().find("secret-token"), std::string::npos);
}

// When the services are unavailable, the reason goes to the error log. A token from an earlier run
// must survive, since no new one arrives to replace it.
TEST_F(PushTest, UnavailableServicesLeaveTheStoredTokenAlone) {
    prefs().setString(PushNotificationScript::GCMTOKEN, "from-an-earlier-run");
    DesktopPushMessaging desktop;
    auto& script = engine_.createRoot("Push").addComponent<PushNotificationScript>(desktop);
    step();
    EXPECT_FALSE(script.isFirebaseInitialized);
    EXPECT_NE(shell::CommonUtility::errorLog().find(DesktopPushMessaging::UNAVAILABLE), std::string::npos);
    EXPECT_EQ(prefs().getString(PushNotificationScript::GCMTOKEN), "from-an-earlier-run");
}

// An error is logged as its name, a colon and its message, so {"InvalidTopic", "bad name"} gives
// "Error.InvalidTopic: bad name". A result made from {} counts as completed.
TEST_F(PushTest, RequestOutcomesAreLoggedUnderTheirNames) {
    shell::CommonUtility::debugLog();
    PushNotificationScript::logTaskCompletion("SubscribeAsync", {PushTaskResult::Outcome::Canceled, {}});
    PushNotificationScript::logTaskCompletion(
        "SubscribeAsync", {PushTaskResult::Outcome::Failed, {{"InvalidTopic", "bad name"}, {"", "plain"}}});
    PushNotificationScript::logTaskCompletion("RequestPermissionAsync", {});
    const std::string log = shell::CommonUtility::debugLog();
    for (const char* line : {"SubscribeAsync canceled.", "SubscribeAsync encounted an error.",
                             "Error.InvalidTopic: bad name", ": plain", "RequestPermissionAsync completed"})
        EXPECT_NE(log.find(line), std::string::npos) << line;
}

// Even with a deeplink and rewards in its data, a message leaves the preferences as they were. The
// notification mark is set by FirebaseMan when it listens, not by this script.
TEST_F(PushTest, MessagesAreOnlyLogged) {
    startPush();
    push_.check(PushMessaging::AVAILABLE);
    prefs().setString("keep", "same");
    push_.message(
        {"sender", "Title", "Body", "chan", "https://x.example", {{"deeplink", "lobby"}, {"rewards", "5"}}});
    EXPECT_EQ(prefs().getString("keep"), "same");
    EXPECT_FALSE(prefs().has(FirebaseMan::DID_APP_OPENED_ON_NOTIF));
}

// ---------------------------------------------------------------- the iOS notice

class ScriptedDialog : public NativeDialog {
  public:
    // Keeps onClose instead of calling it, so a test can answer later, or not at all, as when the
    // app ends with the dialog still open.
    void show(const std::string& title, const std::string& body, std::function<void(int)> onClose) override {
        shown.push_back(title + " | " + body);
        answer = std::move(onClose);
    }
    std::vector<std::string> shown;
    std::function<void(int)> answer;
};

class NoticeTest : public PushTest {
  protected:
    // One start of the app: the component is made, asked, and the run ends.
    bool start(std::optional<int> reply, engine::RunningPlatform running = engine::RunningPlatform::IOS) {
        // The dialog appears while the component is being added, before any frame, so comparing
        // the count right after addComponent tells whether this start asked. Without a reply the
        // dialog stays unanswered.
        const std::size_t before = dialog_.shown.size();
        auto& man = engine_.createRoot("Firebase").addComponent<FirebaseMan>(push_, dialog_, running);
        const bool shown = dialog_.shown.size() > before;
        if (shown && reply)
            dialog_.answer(*reply);
        // Read before destroy(), because a component that stops listening on its way out would
        // empty the slot.
        listening_ = !push_.listeners.empty() && push_.listeners.back().tokenReceived != nullptr;
        man.node().destroy();
        step();
        return shown;
    }
    // A day has 24 * 60 * 60 * 1000 = 86400000 ms, so half a day moves the clock by 43200000.
    void laterBy(double days) { clock_.jumpWallClock(static_cast<int64_t>(days * 86400000)); }

    ScriptedDialog dialog_;
    bool listening_ = false;
};

// Counted from the first no, the starts fall on days 0, 0.5, 1, 3.9, 4 and 5, and the dialog shows
// on days 0, 1 and 4. On day 5 a full day has passed since the latest no and it still stays quiet,
// so the one-day wait holds only after the first no.
TEST_F(NoticeTest, AfterANoItAsksADayLaterThenEveryThreeDays) {
    EXPECT_TRUE(start(FirebaseMan::NO));
    EXPECT_EQ(dialog_.shown[0], std::string(FirebaseMan::Title) + " | " + FirebaseMan::Body);
    laterBy(0.5);
    EXPECT_FALSE(start(std::nullopt)) << "same day";
    laterBy(0.5);
    EXPECT_TRUE(start(FirebaseMan::NO)) << "a day after the no";
    laterBy(2.9);
    EXPECT_FALSE(start(std::nullopt));
    laterBy(0.1);
    EXPECT_TRUE(start(FirebaseMan::NO)) << "three days after the latest no";
    laterBy(1);
    EXPECT_FALSE(start(std::nullopt));
    EXPECT_FALSE(listening_);
}

// The yes is stored as 1. Ten days is longer than either wait that follows a no, yet the next
// start listens without showing the dialog.
TEST_F(NoticeTest, AfterAYesItListensAtEveryStartAndNeverAsks) {
    EXPECT_TRUE(start(FirebaseMan::YES));
    EXPECT_TRUE(listening_);
    laterBy(10);
    EXPECT_FALSE(start(std::nullopt));
    EXPECT_TRUE(listening_);
    EXPECT_EQ(prefs().getInt(FirebaseMan::DID_PERM_GRANTED), 1);
}

// A reply that is neither yes nor no leaves the preference absent, which differs from the 0 of a
// no, so no waiting time applies and the next start asks again.
TEST_F(NoticeTest, OtherAnswersChangeNothing) {
    EXPECT_TRUE(start(4));
    EXPECT_FALSE(prefs().has(FirebaseMan::DID_PERM_GRANTED));
    EXPECT_TRUE(start(std::nullopt)) << "still unanswered: asks again";
}

// A stored 0 means an earlier no, so asking depends on the stored time. Plain words, a month 13, a
// 30th of February and a "T" in place of the space are all refused as times, and the notice then
// stays silent.
TEST_F(NoticeTest, AnUnreadableNoTimeShowsNothing) {
    prefs().setInt(FirebaseMan::DID_PERM_GRANTED, 0);
    for (const char* bad :
         {"yesterday", "2025-13-01 10:00:00", "2025-02-30 10:00:00", "2025-01-01T10:00:00"}) {
        prefs().setString(FirebaseMan::NO_CLICKED_DATE_TIME, bad);
        EXPECT_FALSE(start(std::nullopt)) << bad;
    }
}

// Clearing the mark does not depend on the dialog: neither of these starts shows it, and the mark
// is gone afterwards.
TEST_F(NoticeTest, OnlyIOSAsksAndEveryStartClearsTheNotificationMark) {
    prefs().setInt(FirebaseMan::DID_APP_OPENED_ON_NOTIF, 1);
    EXPECT_FALSE(start(std::nullopt, engine::RunningPlatform::Android));
    EXPECT_FALSE(start(std::nullopt, engine::RunningPlatform::Other));
    EXPECT_FALSE(prefs().has(FirebaseMan::DID_APP_OPENED_ON_NOTIF));
}

TEST_F(NoticeTest, ListeningStoresTokensAndMarksMessages) {
    auto& man = engine_.createRoot("Firebase")
                    .addComponent<FirebaseMan>(push_, dialog_, engine::RunningPlatform::IOS);
    // Listening begins as soon as the yes is given, so the SDK thread can deliver a token and a
    // message without a frame in between.
    dialog_.answer(FirebaseMan::YES);
    std::thread([&] {
        push_.token("ios-token");
        push_.message({"sender-9", "", "", "", "", {{"k", "v"}}});
    }).join();
    // Both deliveries came from another thread, so the fields of man and the preferences are
    // checked after this frame.
    step();
    EXPECT_TRUE(man.DidTokenReceived);
    EXPECT_EQ(man.frm, "sender-9");
    EXPECT_EQ(prefs().getString(PushNotificationScript::GCMTOKEN), "ios-token");
    EXPECT_EQ(prefs().getInt(FirebaseMan::DID_APP_OPENED_ON_NOTIF), 1);
}

}  // namespace
}  // namespace platform
