/*
 * Checks the reminders scheduled for a stored bonus challenge by recording what reaches the native
 * bridge. The notifier takes its figures from the shared game data when schedule() is called,
 * cancels the old reminder of the same id, then schedules the new one. A recording bridge keeps
 * both kinds of call in one list, so their order is checked along with their text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "messages/common/CommonMessage/MegaBonusDetails.h"
#include "platform/native/NativeCall.h"
#include "shell/state/GameData.h"
#include "store/megabonus/MegaBonusNotification.h"

namespace store {
namespace {

// Each call becomes one string, which lets a test compare ids, delays, tags and wording in a
// single vector comparison.
class RecordingBridge : public platform::NativeCall {
  public:
    void ScheduleLocalNotification(const std::string& title, const std::string& content,
                                   const std::string& delay, const std::string& id,
                                   const std::string& tag) override {
        calls.push_back("schedule " + id + " " + delay + " " + tag + " | " + title + " | " + content);
    }
    void CancelLocalNotifis(const std::string& id) override { calls.push_back("cancel " + id); }
    std::vector<std::string> calls;
};

class MegaBonusNotificationTest : public ::testing::Test {
  protected:
    // GameData is shared by the process, so stored messages are cleared on both sides of a test; a
    // leftover challenge would defeat the case that needs none.
    void SetUp() override { shell::GameData::instance().clearAllSocketMessages(); }
    void TearDown() override { shell::GameData::instance().clearAllSocketMessages(); }

    void storeDetails(int32_t gid, int64_t bonus) {
        CommonMessage::MegaBonusDetails d;
        d.gid = gid;
        d.targetedGCount = 5;
        d.bonusAmount = bonus;
        shell::GameData::instance().setSocketMessage(d);
        // Four hours in milliseconds. The expiry reminder works out its remaining time from this
        // value, not from the challenge message.
        shell::GameData::instance().megaBonusOriginalTimeLeft = 4 * 3600000;
    }

    RecordingBridge bridge;
    // Declared after the bridge it points to, so the bridge is built first and destroyed last.
    MegaBonusNotification notification{&bridge};
};

TEST_F(MegaBonusNotificationTest, SchedulingReplacesTheReminderOfItsId) {
    storeDetails(2, 25000);
    notification.schedule(1, 60000);
    // The delay is 10,800,000 - 5,700,000 = 5,100,000 ms, or 85 minutes. The text tells the time
    // left when the reminder appears: 240 - 85 = 155 minutes, read as 2 hrs35 mins.
    notification.schedule(0, 3 * 3600000 - 95 * 60000);
    notification.schedule(2, 1000);
    const std::vector<std::string> expected = {
        "cancel 1",
        "schedule 1 60000 C_ReminderNoPlayMB | Win 25,000 Rummy Chips! | Play 5 Rummy games and win a MEGA "
        "BONUS of 25,000 Rummy Chips!",
        "cancel 0",
        "schedule 0 5100000 C_ReminderOneHourLeftMB | Your MEGA BONUS will expire in 2 hrs35 mins! | Play 5 "
        "Rummy games now and win 25,000 Rummy Chips!",
        "cancel 2",
        "schedule 2 1000 C_ReminderCollectMB | Collect your MEGA BONUS now! | You have won 25,000 Rummy "
        "Chips! Don't miss it!",
    };
    EXPECT_EQ(bridge.calls, expected);
}

TEST_F(MegaBonusNotificationTest, ReadsTheLatestChallengeAndNothingWithoutOne) {
    notification.schedule(1, 60000);
    // Without a stored challenge not even the cancel goes out.
    EXPECT_TRUE(bridge.calls.empty());
    storeDetails(3, 12000000);
    notification.schedule(2, 5);
    ASSERT_EQ(bridge.calls.size(), 2u);
    // Entry 0 is the cancel, so the text is in entry 1. Game id 3 names Poker Chips, and
    // 12,000,000 is shortened to 1.2Cr.
    EXPECT_NE(bridge.calls[1].find("You have won 1.2Cr Poker Chips!"), std::string::npos) << bridge.calls[1];
}

TEST_F(MegaBonusNotificationTest, UnknownKindsDoNothingAndCancelAllCancelsTheThree) {
    // A challenge is stored so that the silence below comes from the unknown kinds and not from
    // missing data.
    storeDetails(1, 100);
    notification.schedule(3, 60000);
    notification.schedule(-1, 60000);
    notification.cancel(7);
    EXPECT_TRUE(bridge.calls.empty());
    notification.cancelAll();
    EXPECT_EQ(bridge.calls, (std::vector<std::string>{"cancel 0", "cancel 1", "cancel 2"}));
}

TEST(MegaBonusNotificationText, DurationInHoursAndMinutes) {
    struct Case {
        int64_t minutes;
        const char* text;
    };
    // The limit passed below is 90 minutes: 90 still reads as minutes, while 91 is split into 1
    // hr31. The added 59,999 ms show that a started minute is not rounded up. Both 0 and 1 use the
    // singular "min".
    const Case cases[] = {{95, "1 hr35 mins!"}, {150, "2 hrs30 mins!"}, {120, "2 hrs0 mins!"},
                          {91, "1 hr31 mins!"}, {90, "90 mins!"},       {2, "2 mins!"},
                          {1, "1 min!"},        {0, "0 min!"}};
    for (const Case& c : cases)
        EXPECT_EQ(MegaBonusNotification::timeInHrsAndMins(c.minutes * 60000 + 59999, 90), c.text)
            << c.minutes;
}

}  // namespace
}  // namespace store
