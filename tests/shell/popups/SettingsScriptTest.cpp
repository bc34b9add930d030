/*
 * Drives the settings popup through its buttons and click handlers and checks what the player
 * sees, what lands in local storage and which tracking events go out. The fixture replaces the
 * shell's sound and URL outlets with counters and lists, so side effects show up as plain data.
 * Game, session and player state sits in singletons that the popup reads, which is why tests set
 * it before the click or showing that should notice it. Delayed effects and animations move only
 * when a test steps frames or settles.
 */
#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Text.h"
#include "messages/common/CommonMessage/ABFeatures.h"
#include "messages/common/CommonMessage/UserIDResponse.h"
#include "shell/popups/AboutScript.h"
#include "shell/popups/ConfirmationPopup.h"
#include "shell/settings/SettingsScript.h"
#include "shell/state/GameConstants.h"
#include "shell/state/UserData.h"
#include "shell/util/LocalStorageUtility.h"
#include "tests/shell/popups/PopupFixture.h"
#include "tests/support/FakeGameModule.h"

namespace shell {
namespace {

class SettingsTest : public PopupFixture {
  protected:
    // The hooks go in after the base set-up, because ShellFixture::SetUp resets ShellHooks and
    // would drop them.
    void SetUp() override {
        PopupFixture::SetUp();
        ShellHooks::instance().playClickSound = [this] { ++clicks; };
        ShellHooks::instance().stopSound = [this](int channel) { stopped.push_back(channel); };
        // Records the URL in place of opening it and answers true, as an opener that succeeded
        // would.
        platform.setUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        // An id of 0 makes the player a guest. Player 777 and session s1 reappear in the support
        // mail as "s1/777".
        UserData::instance().appScopedFbUserID = 0;
        UserData::instance().playerID = 777;
        GameData::instance().sessionId = "s1";
        // Starts false so that the social button test can see a confirmed switch turn it on.
        GameData::instance().isChangeSessionID = false;
    }
    void TearDown() override {
        // UserData outlives the test, so the ids are put back to 0 before another test reads them.
        UserData::instance().appScopedFbUserID = 0;
        UserData::instance().playerID = 0;
        PopupFixture::TearDown();
    }
    // Puts the popup on layer 1, shows it and lets the opening run out, so tests start from a
    // popup at rest.
    SettingsScript& open() {
        auto* s = PrefabInstantiator::Instance().getLoadedPrefab<SettingsScript>(layer->layer1(), true);
        EXPECT_NE(s, nullptr);
        s->showPopup();
        settle();
        return *s;
    }
    // Goes through the node's Button, not the handler, so a missing connection between the two
    // fails the test as well. The node must carry a Button.
    static void press(const engine::Ref<engine::Node>& node) {
        node->getComponent<engine::Button>()->press();
    }
    // Gives null when the live instance under that name is not a ConfirmationPopup.
    ConfirmationPopup* question() {
        return dynamic_cast<ConfirmationPopup*>(
            PrefabInstantiator::Instance().liveInstance("ConfirmationPopup"));
    }

    int clicks = 0;
    std::vector<int> stopped;
    std::vector<std::string> opened;
};

TEST_F(SettingsTest, AFreshInstallShowsEverythingOnAndStoresIt) {
    SettingsScript& s = open();
    EXPECT_TRUE(s.isSoundOn() && s.isVibrateOn() && s.isAutoRefillOn());
    // Merely showing the popup must write the defaults: after the first opening each key holds 1,
    // with no switch pressed.
    for (const char* key : {"soundPrefValue", "vibrationPrefValue", "pokerautorefill"})
        EXPECT_EQ(LocalStorageUtility::getIntValue(key), 1) << key;
    EXPECT_TRUE(s.parts().soundOnImg->activeSelf());
    EXPECT_FALSE(s.parts().soundOffImg->activeSelf());
    EXPECT_FALSE(s.parts().autoRefillContainer->activeSelf()) << "the auto-refill row is for poker only";
    EXPECT_EQ(s.parts().fbLoginText->text(), "SIGN IN");

    // The same popup is hidden and shown again after the game, the account and the stored switch
    // have changed. It must read all three afresh on each showing, not keep what it found the
    // first time.
    s.hidePopup();
    settle();
    GameData::instance().gameId = 3;
    UserData::instance().appScopedFbUserID = 123456;
    LocalStorageUtility::storeLocally("pokerautorefill", false);
    s.showPopup();
    // Checked without settling, so the row, the switch and the label must be right as soon as
    // showPopup returns.
    EXPECT_TRUE(s.parts().autoRefillContainer->activeSelf());
    EXPECT_FALSE(s.isAutoRefillOn());
    EXPECT_TRUE(s.parts().autoRefillOffImg->activeSelf());
    EXPECT_EQ(s.parts().fbLoginText->text(), "Logout");
}

TEST_F(SettingsTest, EachSwitchFlipsStoresAndTracks) {
    GameData::instance().gameId = 3;  // at a poker table, where the auto-refill row shows
    SettingsScript& s = open();
    scene = 9;
    testing_support::FakeGameModule poker(3, 8, 9);
    poker.place = "P_GT";
    // A switch is two nodes of which one is active: pressing onImg turns it off, pressing offImg
    // turns it on. A null option means that no SettingsOptionChanged event is expected, so
    // secondEvent is then the only one.
    struct Case {
        const char* name;
        engine::Ref<engine::Node> onImg, offImg;
        const char* key;
        const char* option;
        const char* secondEvent;
    } cases[] = {
        {"sound", s.parts().soundOnImg, s.parts().soundOffImg, "soundPrefValue", "sound", "SoundBtnClck"},
        {"vibration", s.parts().vibrationOnImg, s.parts().vibrationOffImage, "vibrationPrefValue",
         "Vibration", "SoundBtnClck"},
        {"auto refill", s.parts().autoRefillOnImg, s.parts().autoRefillOffImg, "pokerautorefill", nullptr,
         "AutoRefillBtnClick"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Off comes first because a fresh install starts with everything on. The second press
        // restores that state.
        for (bool turnOff : {true, false}) {
            events.clear();
            // The count keeps growing over all six presses, so each press is measured against the
            // count just before it.
            const int clicksBefore = clicks;
            press(turnOff ? c.onImg : c.offImg);
            EXPECT_EQ(c.onImg->activeSelf(), !turnOff);
            EXPECT_EQ(c.offImg->activeSelf(), turnOff);
            EXPECT_EQ(LocalStorageUtility::getIntValue(c.key), turnOff ? 0 : 1);
            EXPECT_EQ(clicks, clicksBefore + 1);
            const std::string value = turnOff ? "0" : "1";
            // Two events for sound and vibration, one for auto refill. This must be an ASSERT,
            // since the lines below index into events and call back(), which an empty list does
            // not allow.
            ASSERT_EQ(events.size(), c.option ? 2u : 1u);
            if (c.option) {
                EXPECT_EQ(events[0].name, "SettingsOptionChanged");
                EXPECT_EQ(events[0].st2, c.option);
                EXPECT_EQ(events[0].st3, "P_GT");
                EXPECT_FALSE(events[0].st1) << "left as the record held it";
                EXPECT_EQ(events[0].value, value);
            }
            const TrackingEvent& last = events.back();
            EXPECT_EQ(last.name, c.secondEvent);
            EXPECT_EQ(last.st1, "Lobby");
            EXPECT_EQ(last.st2, "Click");
            EXPECT_EQ(last.st3, "1000");
            EXPECT_EQ(last.value, value);
        }
    }
    // Six presses leave a single entry, channel 1, from turning sound off. Turning it on again and
    // both vibration presses add nothing.
    EXPECT_EQ(stopped, std::vector<int>{1}) << "only switching sound off stops the music channel";
    // Only the auto-refill switch reaches the game module, once for each press and with the new
    // value.
    EXPECT_EQ(poker.calls, (std::vector<std::string>{"autoRefill 0", "autoRefill 1"}));
}

TEST_F(SettingsTest, TheSupportMailNamesTheSceneAndThePlayerAndIsEncoded) {
    // With this message alone in GameData the subject ends in PYSR.
    auto paid = std::make_shared<CommonMessage::UserIDResponse>();
    paid->isPaidUser = true;
    GameData::instance().setSocketMessage(paid);
    // The scene picks the word in brackets and the package picks the name and the address.
    // Decoded, the first subject ends in "(XJC) - ID: s1/777PYSR": %20 is a space, %28 and %29 are
    // the brackets, %3A is the colon and %2F the slash.
    struct Case {
        int scene;
        const char* package;
        bool vip;
        std::string want;
    } cases[] = {
        {11, "com.brennick.kestova.playstore", false,
         "mailto:" + SettingsScript::MAILTO_ADRESS +
             "?subject=Kestova%20Support%20%28XJC%29%20-%20ID%3A%20s1%2F777PYSR"},
        {7, "com.brennick.palvane.playstore", false,
         "mailto:" + SettingsScript::QZ_MAILTO_ADRESS +
             "?subject=Palvane%20Support%20%28Rummy%29%20-%20ID%3A%20s1%2F777PYSR"},
        {4, "com.brennick.kestova.playstore", true,
         "mailto:" + SettingsScript::MAILTO_ADRESS +
             "?subject=Kestova%20Support%20%28TeenPatti%29%20-%20ID%3A%20s1%2F777VIP"},
    };
    for (const auto& c : cases) {
        GameData::instance().app.packageIdentifier = c.package;
        // The features message stays in GameData from here on, so the VIP row has to come last.
        // The paid message is still stored too, which shows that VIP wins over PYSR, and the mail
        // sent from the popup below ends in VIP for the same reason.
        if (c.vip) {
            auto features = std::make_shared<CommonMessage::ABFeatures>();
            features->vipdeal = true;
            GameData::instance().setSocketMessage(features);
        }
        EXPECT_EQ(SettingsScript::supportMailUrl(c.scene), c.want);
    }

    GameData::instance().app.packageIdentifier = "com.brennick.kestova.playstore";
    scene = 9;
    SettingsScript& s = open();
    events.clear();
    // The click starts the closing and reports at once, but the mail is opened later.
    s.onSupportBtnClick();
    EXPECT_TRUE(s.isClosing());
    EXPECT_EQ(eventNames(), std::vector<std::string>{"Support"});
    EXPECT_EQ(events[0].st1, "Settings");
    // 20 frames at 1/60 make a third of a second, still short of the half second. The next 20
    // bring it to two thirds.
    step(20);
    EXPECT_TRUE(opened.empty()) << "the mail waits half a second";
    step(20);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "mailto:" + SettingsScript::MAILTO_ADRESS +
                             "?subject=Kestova%20Support%20%28Poker%29%20-%20ID%3A%20s1%2F777VIP");
    // Refused for a raw space in the address, then for a scheme that is not mailto.
    EXPECT_FALSE(platform.openMailto("mailto:a@b?subject=two words"));
    EXPECT_FALSE(platform.openMailto("https://not.mail"));
}

TEST_F(SettingsTest, TheSocialButtonAsksFirstThenSignsInOrOut) {
    // The hooks hold these locals by reference, so they may run only while the test body does.
    // ShellFixture::TearDown resets them.
    int logins = 0, logouts = 0;
    ShellHooks::instance().fbLogin = [&] { ++logins; };
    ShellHooks::instance().logoutUser = [&] { ++logouts; };
    SettingsScript& s = open();

    // A guest confirming: the sign-in starts half a second later.
    events.clear();
    // The click only puts up the question, on the layer above the settings. Neither hook runs
    // until Yes is pressed.
    s.onFbBtnClick();
    ConfirmationPopup* q = question();
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->node().parent(), layer->layer2());
    EXPECT_EQ(q->headerText(), "Login using Fconnect?");
    EXPECT_EQ(eventNames(), (std::vector<std::string>{"ClickedFconnect", "AccountSwitchPopup"}));
    settle();
    q->parts().btnYes->press();
    // Yes marks the session change at once but holds the sign-in back. 32 frames at 1/60 are about
    // 0.53 seconds, just past the delay.
    EXPECT_EQ(logins, 0);
    EXPECT_TRUE(GameData::instance().isChangeSessionID);
    step(32);
    EXPECT_EQ(logins, 1);
    EXPECT_EQ(events.back().name, "AccountSwitched");
    EXPECT_EQ(events.back().st2, "Guest");
    EXPECT_EQ(events.back().value, "1");

    // Signed in: No only reports; Yes logs out.
    UserData::instance().appScopedFbUserID = 99999;
    settle();
    s.onFbBtnClick();
    // The pointer from the first question is used again without a new lookup: the popup instance
    // is kept between showings and only its text changes.
    EXPECT_EQ(q->headerText(), "Logout Fconnect?");
    settle();
    q->parts().btnNo->press();
    // The event names the account held when the question was answered, and its value is 1 for Yes
    // and 0 for No.
    EXPECT_EQ(events.back().st2, "facebook");
    EXPECT_EQ(events.back().value, "0");
    settle();
    s.onFbBtnClick();
    settle();
    q->parts().btnYes->press();
    // Logging out happens within the press, with no frame stepped, unlike signing in. A count of 1
    // also proves that the earlier No did not log out.
    EXPECT_EQ(logouts, 1);
    EXPECT_EQ(events.back().value, "1");
    EXPECT_EQ(logins, 1);
}

TEST_F(SettingsTest, AboutAndCloseLeaveTheSettings) {
    SettingsScript& s = open();
    events.clear();
    // About takes the place of the settings on the same layer, so after settling one is hidden and
    // the other shown.
    s.onAboutBtnClick();
    settle();
    EXPECT_FALSE(s.isShown());
    auto* about = dynamic_cast<AboutScript*>(PrefabInstantiator::Instance().liveInstance("AboutScript"));
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isShown());
    EXPECT_EQ(about->node().parent(), layer->layer1());
    EXPECT_EQ(events.back().name, "AboutClicked");
    // Changed while About is already open, so the terms page must be chosen at the click.
    GameData::instance().app.packageIdentifier = "com.brennick.palvane.ios";
    about->onServiceBtnclick();
    EXPECT_FALSE(about->isShown()) << "gone at once";
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], GameConstants::QZ_TERMS_AND_CONDITIONS_URL);

    // The hidden settings popup can be shown again through the same reference.
    s.showPopup();
    settle();
    s.onCloseBtnclick();
    // The close is reported by the click itself, before the closing has run out.
    EXPECT_EQ(events.back().name, "SettingsClose");
    EXPECT_EQ(events.back().value, "459999");
    settle();
    EXPECT_FALSE(s.isShown());
}

}  // namespace
}  // namespace shell
