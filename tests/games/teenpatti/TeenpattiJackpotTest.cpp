#include "games/teenpatti/views/JackpotScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "games/teenpatti/messages/TeenpattiMessage/TableInfo.h"
#include "games/teenpatti/model/JackpotTexts.h"
#include "messages/common/CommonMessage/JackpotBroadcastCriteria.h"
#include "shell/controller/ControllerServices.h"
#include "shell/state/GameData.h"
#include "shell/util/LocalStorageUtility.h"
#include "tests/games/teenpatti/StandInTable.h"
#include "tests/shell/PrefsFixture.h"

namespace teenpatti {
namespace {

using LS = shell::LocalStorageUtility;

TEST(JackpotTextsTest, TheBannerShortensLongNamesAndFormsTheAmountByItsDigits) {
    struct Case {
        std::vector<std::string> params;
        std::string name, amount;
    };
    // Names longer than six characters are cut to six plus two dots, so Ravinder becomes Ravind..
    // while the six letters of Meenaa stay. Amounts of four digits are grouped and five digits
    // take the short form: 12345 gives 12.3K.
    for (const Case& c :
         {Case{{"Ravinder", "1234"}, "Ravind..", "1,234"}, Case{{"Meenaa", "12345"}, "Meenaa", "12.3K"},
          Case{{"Om", "999"}, "Om", "999"}, Case{{"", "5"}, "", "5"},
          // Seven characters in Devanagari, three bytes each: cut after the sixth character.
          Case{{"\xE0\xA4\xB0\xE0\xA4\xBE\xE0\xA4\x9C\xE0\xA5\x87\xE0\xA4\xB6\xE0\xA4\x95\xE0\xA5\x81", "7"},
               "\xE0\xA4\xB0\xE0\xA4\xBE\xE0\xA4\x9C\xE0\xA5\x87\xE0\xA4\xB6\xE0\xA4\x95..",
               "7"}}) {
        const auto banner = JackpotTexts::banner(c.params);
        // The result is optional and is dereferenced below, so a missing banner has to end the
        // test here.
        ASSERT_TRUE(banner) << c.params[0];
        EXPECT_EQ(banner->name, c.name);
        EXPECT_EQ(banner->amount, c.amount) << c.params[1];
    }
    // Entries the server left out or that are no number: no banner, nothing read past the list.
    for (const std::vector<std::string>& params :
         std::vector<std::vector<std::string>>{{}, {"Ravi"}, {"Ravi", "12a"}, {"Ravi", ""}, {"Ravi", "1 2"}})
        EXPECT_FALSE(JackpotTexts::banner(params)) << params.size();
}

// The sources are tried in order: the avatar named in the third parameter, then the social picture
// if the id is not zero, then the bot's picture. With none of them the address is empty.
TEST(JackpotTextsTest, TheWinnersPictureIsTheAvatarTheSocialPictureOrTheBotWithNamesEscaped) {
    const std::string avatar = JackpotTexts::pictureUrl({"Ravi", "100", "a b/../x"}, 42, "bot1");
    // The slashes are escaped too, so the whole avatar name stays a single path segment.
    EXPECT_NE(avatar.find("/images/avatar/a%20b%2F..%2Fx.png"), std::string::npos) << avatar;
    // "na" in any letter case names no avatar.
    for (const char* none : {"na", "NA", "Na", ""}) {
        const std::string social = JackpotTexts::pictureUrl({"Ravi", "100", none}, 42, "bot1");
        EXPECT_NE(social.find("/42/picture"), std::string::npos) << none << ": " << social;
    }
    // Without a third parameter and with id 0 only the bot's name is left, and its ampersand is
    // escaped to %26.
    const std::string bot = JackpotTexts::pictureUrl({"Ravi", "100"}, 0, "bot&1");
    EXPECT_NE(bot.find("bot%261.jpg"), std::string::npos) << bot;
    EXPECT_EQ(JackpotTexts::pictureUrl({"Ravi", "100"}, 0, "na"), "");
    EXPECT_EQ(JackpotTexts::pictureUrl({"Ravi", "100"}, 0, ""), "");
}

TEST(JackpotTextsTest, AmountsSwitchToTheShortFormAtTheirOwnLengths) {
    // Nine digits take the short form, 123456789 being 12.3 crore, while eight are still written
    // in full. The banner's amount already shortens at five digits.
    EXPECT_EQ(JackpotTexts::consolationText(123456789), "12.3Cr");
    EXPECT_EQ(JackpotTexts::consolationText(12345678), "1,23,45,678");
    EXPECT_EQ(JackpotTexts::shareText(1234), "1,234");
    EXPECT_EQ(JackpotTexts::shareText(999), "999");
    for (int32_t type = 1; type <= 6; ++type)
        EXPECT_TRUE(JackpotTexts::consolationLine(type)) << type;
    EXPECT_EQ(
        *JackpotTexts::consolationLine(2),
        "If you lose in Show/Sideshow with a Pure Run or better hand, you win a portion of the Jackpot");
    // 0 and 7 lie just outside the valid types 1 to 6.
    EXPECT_FALSE(JackpotTexts::consolationLine(0));
    EXPECT_FALSE(JackpotTexts::consolationLine(7));
}

class TeenpattiJackpotTest : public shell::PrefsFixture, protected StandInTable {
  protected:
    void SetUp() override {
        shell::PrefsFixture::SetUp();
        auto& services = shell::ControllerServices::instance();
        services.reset();
        services.writeLog = [](const std::string&) {};
        services.trackAction = [this](const CommonLibrary::TrackingEvent& e) {
            // Records are kept as name and st3 joined by a colon; an event whose st3 is empty is
            // therefore counted as "SawJackpotHelp:", with the colon at the end.
            tracked.push_back(e.name + ":" + e.st3);
        };
        // GameData is a singleton, so messages stored by an earlier test would otherwise still be
        // there for this one.
        shell::GameData::instance().clearAllSocketMessages();
        info = std::make_shared<TeenpattiMessage::TableInfo>();
        info->jackpotEnabled = true;
        info->jackpotWinningCardType = 1;
        shell::GameData::instance().setSocketMessage(info);
        buildTable();
        engine.step(1.0f / 60);
    }
    void TearDown() override {
        shell::ControllerServices::instance().reset();
        shell::GameData::instance().clearAllSocketMessages();
        shell::PrefsFixture::TearDown();
    }
    engine::Node* part(const std::string& path) {
        return engine.find("TeenpattiGameController/layer2/Jackpot/" + path);
    }
    bool shown(const std::string& path) { return shownAt("TeenpattiGameController/layer2/Jackpot/" + path); }
    // Neither this nor click checks for null, so the path must name an existing node that carries
    // the component.
    std::string text(const std::string& path) { return part(path)->getComponent<engine::Text>()->text(); }
    void click(const std::string& path) { part(path)->getComponent<engine::Button>()->clicked.emit(); }
    // Compares whole records, so the st3 part must match as well as the name.
    int count(const std::string& record) {
        return static_cast<int>(std::count(tracked.begin(), tracked.end(), record));
    }

    std::shared_ptr<TeenpattiMessage::TableInfo> info;
    std::vector<std::string> tracked;
};

// The meter shows its first value at once; the user's share then rises from the pot, the meter
// counts up by it once, and the hint opens; it closes itself after 15 s and counts the closing.
TEST_F(TeenpattiJackpotTest, TheSharePlaysOnceIntoTheMeterAndTheHintClosesItselfCountingTheClose) {
    views.jackpot->showTotalJackpot(50000, true);
    ASSERT_TRUE(shown("JackpotMeter"));
    EXPECT_EQ(text("JackpotMeter/Value"), "50,000");
    // The split has to be set before the animation starts, since the call itself takes no amount.
    views.jackpot->jackPotSplit = 1234;
    views.jackpot->showWintextAnimation();
    views.jackpot->showWintextAnimation();
    EXPECT_TRUE(shown("WinningText"));
    EXPECT_EQ(text("WinningText/Text"), "1,234");
    run(3.5f);
    // 50,000 plus 1,234; had the second call counted as well, the meter would read 52,468.
    EXPECT_EQ(text("JackpotMeter/Value"), "51,234") << "the share is added once";
    ASSERT_TRUE(shown("JackpotHint"));
    EXPECT_EQ(count("SawJackpotHelp:"), 1);
    // The hint opened during the 3.5 s before this, so a run of its full time is certain to pass
    // its end.
    run(JackpotScript::kHintSeconds);
    EXPECT_FALSE(shown("JackpotHint"));
    EXPECT_EQ(LS::getIntValue(JackpotTexts::kHintKey), 1);
    // A hint that runs out by itself is recorded with 3; the next test's ticked hint is recorded
    // with 1.
    EXPECT_EQ(count("ClosedAboutPopup:3"), 1);
}

// Ticking don't-show-again stores the limit at once; past it neither share nor hint shows, but
// the meter still follows the server. The end of the round shortens an open hint to 5 s.
TEST_F(TeenpattiJackpotTest, TheDontShowTickEndsTheHintAndTheShareForGood) {
    views.jackpot->jackPotSplit = 500;
    views.jackpot->showWintextAnimation();
    run(3);
    ASSERT_TRUE(shown("JackpotHint"));
    // Without this the hint would have its full 15 s and still be open after the short run below.
    views.jackpot->handleHintCloseTime();
    click("JackpotHint/DontShowButton");
    run(JackpotScript::kHintAfterRound + 0.1f);
    EXPECT_FALSE(shown("JackpotHint"));
    // Read after the hint has closed: the value is still exactly one past the limit, so closing a
    // ticked hint adds nothing to it.
    EXPECT_EQ(LS::getIntValue(JackpotTexts::kHintKey), JackpotTexts::kCountAllowed + 1);
    EXPECT_EQ(count("ClosedAboutPopup:1"), 1);

    // The round ends: the share's group goes.
    views.jackpot->showWinningText(false);
    views.jackpot->showTotalJackpot(1000, true);
    views.jackpot->jackPotSplit = 700;
    views.jackpot->showWintextAnimation();
    run(3);
    EXPECT_FALSE(shown("WinningText"));
    EXPECT_FALSE(shown("JackpotHint"));
    views.jackpot->showTotalJackpot(2000, true);
    run(1);
    // The share of 700 was not added; the meter shows just the server's latest total.
    EXPECT_EQ(text("JackpotMeter/Value"), "2,000");
}

// A winner at the same stake shows the banner for 5 s; while the hint is open, or at a table
// without the jackpot, a broadcast shows nothing.
TEST_F(TeenpattiJackpotTest, TheWinnerBannerShowsFiveSecondsUnlessTheHintIsOpen) {
    CommonMessage::JackpotBroadcastCriteria criteria;
    views.jackpot->showBroadCastMessage({"Ravinder", "25000", "na"}, "won", criteria);
    ASSERT_TRUE(shown("JackpotWinner"));
    EXPECT_EQ(text("JackpotWinner/Text1"), "Ravind.. has won Jackpot");
    EXPECT_EQ(text("JackpotWinner/Text2"), "25K");
    run(JackpotScript::kBannerSeconds + 0.1f);
    EXPECT_FALSE(shown("JackpotWinner"));

    // With a single parameter JackpotTexts::banner yields nothing, and the view leaves the banner
    // closed.
    views.jackpot->showBroadCastMessage({"Ravi"}, "won", criteria);
    EXPECT_FALSE(shown("JackpotWinner")) << "no amount in the parameters";
    info->jackpotEnabled = false;
    views.jackpot->showBroadCastMessage({"Ravi", "100"}, "won", criteria);
    EXPECT_FALSE(shown("JackpotWinner"));
    // The jackpot is switched on again so that the open hint is the only thing left that can hold
    // back the last broadcast.
    info->jackpotEnabled = true;
    views.jackpot->jackPotSplit = 10;
    views.jackpot->showWintextAnimation();
    // Long enough for the share to finish and open the hint, and far short of the hint's own 15 s.
    run(3);
    ASSERT_TRUE(shown("JackpotHint"));
    views.jackpot->showBroadCastMessage({"Ravi", "100"}, "won", criteria);
    EXPECT_FALSE(shown("JackpotWinner"));
}

}  // namespace
}  // namespace teenpatti
