/*
 * Tests the behaviour that scene controllers share: app pauses, mega bonus and contextual deal
 * timers, invitations, game switching and notices. A typical test shows a scene, stores a server
 * message in GameData or hands it straight to the current controller, moves frames or the clock,
 * and compares the recorded view calls, events, tracking and stored preferences. Preferences and
 * GameData last through a whole test, so loops over cases reset what the previous round left.
 * Several tests depend on whether a message is stored before or after its scene loads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "messages/JavaWrapper.h"
#include "messages/common/CommonMessage/ABFeatures.h"
#include "messages/common/CommonMessage/AccountDetailResponse.h"
#include "messages/common/CommonMessage/DealContextConfig.h"
#include "messages/common/CommonMessage/DealList.h"
#include "messages/common/CommonMessage/EarnChipsResponse.h"
#include "messages/common/CommonMessage/InviteBounsResponse.h"
#include "messages/common/CommonMessage/LimitFBDetails.h"
#include "messages/common/CommonMessage/MegaBonusDetails.h"
#include "messages/common/CommonMessage/MegaBonusNotifDetails.h"
#include "messages/common/CommonMessage/NLBootResponse.h"
#include "messages/common/CommonMessage/PredefinedMsgRequest.h"
#include "messages/common/CommonMessage/PredefinedMsgResponse.h"
#include "messages/common/CommonMessage/TemplateDetailResponse.h"
#include "messages/common/CommonMessage/VerifyCodeResponse.h"
#include "shell/util/LocalStorageUtility.h"
#include "tests/shell/controller/ControllerFixture.h"
#include "tests/support/FakeGameModule.h"

namespace shell::testing {
namespace {

using LS = LocalStorageUtility;

class ParentControllerTest : public ControllerFixture {
  protected:
    // Compares whole entries, arguments included, so a call made with other arguments counts as
    // zero.
    int count(const std::string& call) const {
        return static_cast<int>(std::count(views.calls.begin(), views.calls.end(), call));
    }
    int64_t nowSeconds() const { return clock.utcSecondsSince1970(); }
};

TEST_F(ParentControllerTest, OnlyAPauseLongerThanThirtyMinutesStartsANewLogin) {
    struct Case {
        int64_t awayMillis;
        bool newLogin;
    };
    showScene(3);
    CommonMessage::AccountDetailResponse account;
    account.chipsStck = 5200;
    GameData::instance().setSocketMessage(account);
    // 1800000 ms is exactly thirty minutes and still keeps the session; one millisecond more
    // starts a login. The short pause comes last to show that the long one before it has no
    // lasting effect.
    for (const Case c : {Case{1800000, false}, Case{1800001, true}, Case{60000, false}}) {
        SCOPED_TRACE(c.awayMillis);
        int logins = 0;
        ControllerServices::instance().startLoginWithNewSession = [&logins] { ++logins; };
        tracked.clear();
        engine->setAppPaused(true);
        // Only the wall clock moves and no frame is stepped, so the time away has to be worked out
        // from the clock on resume.
        clock.jumpWallClock(c.awayMillis);
        engine->setAppPaused(false);
        EXPECT_EQ(logins, c.newLogin ? 1 : 0);
        ASSERT_EQ(tracked.size(), 2u);
        EXPECT_EQ(tracked[0].name, "UserLeaves");
        EXPECT_EQ(tracked[1].name, "UserReturns");
        EXPECT_EQ(tracked[1].st1, "AppSwitch");
        // The chip count comes from the account message stored before the loop.
        EXPECT_EQ(tracked[1].value, "5200");
    }
}

TEST_F(ParentControllerTest, AnExchangeRateOfExactlyOneMarksTheScenesConversionNoticeSeen) {
    struct Case {
        int16_t scene;
        double rate;
        const char* key;  // the one key set, or null
    };
    const char* keys[] = {"ConversionNUJQXT", "ConversionNUJQZ", "ConversionNUJWQ"};
    // The scene picks the key: table 9 and lobby 4 mark those of games 3 and 1, table 7 that of
    // game 2. The main lobby marks none even at a rate of one, and 0.999 is not rounded up.
    for (const Case c : {Case{9, 1.0, "ConversionNUJWQ"}, Case{3, 1.0, nullptr}, Case{6, 0.999, nullptr},
                         Case{4, 1.0, "ConversionNUJQXT"}, Case{7, 1.0, "ConversionNUJQZ"}}) {
        SCOPED_TRACE(c.scene);
        // An earlier round may have set a key, and preferences last through the loop.
        for (const char* k : keys)
            LS::clearData(k);
        showScene(c.scene);
        CommonMessage::ABFeatures features;
        features.exchangeRate = c.rate;
        current()->onABFeatures(features);
        // The null test comes first because building a std::string from a null key is undefined.
        for (const char* k : keys)
            EXPECT_EQ(LS::getBooleanValue(k), c.key && std::string(k) == c.key) << k;
    }
}

TEST_F(ParentControllerTest, TheLogWritesEachNonEmptyLineAndNothingAgainstProduction) {
    GameData::instance().isProductionServer = false;
    // The text splits into "first", an empty line and "second"; the empty line and the closing
    // break give no entry.
    ParentController::showLog("first\n\nsecond\n");
    EXPECT_EQ(logLines, (std::vector<std::string>{"X-J : first", "X-J : second"}));
    logLines.clear();
    GameData::instance().isProductionServer = true;
    ParentController::showLog("first\n\nsecond\n");
    EXPECT_TRUE(logLines.empty());
}

// 100 s left, the reminder due below 120 s: only lobbies of the bonus's game, and the main
// lobby, show it, once.
TEST_F(ParentControllerTest, TheIntermediateMegaBonusReminderShowsOnceOnTheRightLobby) {
    struct Case {
        int16_t scene;
        bool shown;
    };
    // The bonus belongs to game 2, so lobby 6 and main lobby 3 show it, while lobby 4 is another
    // game's and scene 7 is a table.
    for (const Case c : {Case{4, false}, Case{6, true}, Case{3, true}, Case{7, false}}) {
        SCOPED_TRACE(c.scene);
        // Passing through scene 1 means the scene under test is loaded anew, after the details
        // below are stored.
        showScene(1);
        LS::storeLocally(NameConstants::IS_MEGA_BONUS_INTERMEDIATE_SHOWN, false);
        GameData::instance().isMegaBonusEnabled = true;
        CommonMessage::MegaBonusDetails details;
        details.gid = 2;
        details.targetedGCount = 5;
        details.currentGCount = 1;
        // An absolute local time in milliseconds, not a duration: now plus 100 s. The
        // animationTimer below is a duration.
        details.timeLeft = clock.localMillisSince0001() + 100000;
        details.animationTimer = 120000;
        GameData::instance().setSocketMessage(details);
        // Cleared before the scene loads, so a popup shown during the load counts as well.
        views.clear();
        showScene(c.scene);
        step(5);
        // The first number is 0 on the main lobby, 1 on a game's lobby and 2 on the table; the
        // last is 20 where the reminder is due and 5 elsewhere. For scenes 4 and 7 the test only
        // requires that this exact call is absent.
        EXPECT_EQ(count("showMegaBonusPopup " +
                        std::string(c.scene == 3   ? "0"
                                    : c.scene == 7 ? "2"
                                                   : "1") +
                        " 1 " + (c.scene == 3 || c.scene == 6 ? "20" : "5")),
                  c.shown ? 1 : 0);
        EXPECT_EQ(LS::getBooleanValue(NameConstants::IS_MEGA_BONUS_INTERMEDIATE_SHOWN), c.shown);
        EXPECT_NEAR(current()->megaBonusTimeLeft(), 99.0, 1.0);  // whole seconds, counted down since
    }
}

TEST_F(ParentControllerTest, TheMegaBonusExpiryShowsThePopupOnATableToo) {
    GameData::instance().isMegaBonusEnabled = true;
    CommonMessage::MegaBonusDetails details;
    details.gid = 3;
    details.targetedGCount = 5;
    details.currentGCount = 1;
    // The expiry must still lie ahead when views is cleared below, or the popup would be wiped
    // before it is counted. The 120 frames then cover two seconds, past these 1.5.
    details.timeLeft = clock.localMillisSince0001() + 1500;
    GameData::instance().setSocketMessage(details);
    showScene(9);
    views.clear();
    step(120);
    EXPECT_EQ(count("showMegaBonusPopup 2 1 5"), 1);
}

// Three deals of 300 s each run one after another.
TEST_F(ParentControllerTest, TheDealListSkipsWhatRanOutAndHandsOverTheRest) {
    struct Case {
        int64_t receivedAgo;  // 0: no receipt stored
        std::string handed;
    };
    GameData::instance().gameId = 2;
    // After 400 s the first deal is over and the second has run 100 of its 300 s, so deal 2 is
    // handed over with 200000 ms. With no receipt, deal 1 starts in full. After 1000 s the 900 s
    // of the three deals are used up and nothing is handed over.
    for (const Case& c : {Case{400, "handleContextualdeal 2 200000"},
                          Case{0, "handleContextualdeal 1 300000"}, Case{1000, ""}}) {
        SCOPED_TRACE(c.receivedAgo);
        showScene(6);
        // The second case needs no receipt in store although the first one wrote it, and
        // showScene(6) does not reload the scene, so the stored values have to be cleared here.
        current()->clearDealValues();
        if (c.receivedAgo > 0)
            LS::storeLocally(NameConstants::CONTEXT_DEAL_DATA_RECEIVED_TIME,
                             static_cast<int32_t>(nowSeconds() - c.receivedAgo));
        CommonMessage::DealList list;
        // The list is an optional and has to be created before anything is added.
        list.DealContextList.emplace();
        for (int id = 1; id <= 3; ++id) {
            CommonMessage::DealContextConfig deal;
            deal.dealId = id;
            deal.dealExpiryTime = 300000;
            list.DealContextList->push_back(deal);
        }
        events.clear();
        views.clear();
        current()->onContextualDealList(list);
        if (c.handed.empty()) {
            EXPECT_TRUE(events.empty());
            continue;
        }
        EXPECT_EQ(events, std::vector<std::string>{c.handed});
        // The handled deal left the stored list.
        auto stored = CommonLibrary::JavaWrapper::read<CommonMessage::DealList>(
            LS::getStringValue(NameConstants::CONTEXT_DEAL_LIST));
        ASSERT_TRUE(stored.DealContextList);
        // Deal 3 alone remains after 400 s, since deal 1 ran out and deal 2 was handed over; with
        // no receipt, deals 2 and 3 remain.
        EXPECT_EQ(stored.DealContextList->size(), c.receivedAgo == 400 ? 1u : 2u);
    }
}

TEST_F(ParentControllerTest, TheDealButtonGoesWhenItsDealRunsOut) {
    GameData::instance().gameId = 2;
    showScene(6);
    CommonMessage::DealList list;
    list.DealContextList.emplace();
    CommonMessage::DealContextConfig deal;
    deal.dealId = 4;
    deal.dealExpiryTime = 2000;
    list.DealContextList->push_back(deal);
    // Makes the controller report the deal as not handled, unlike in the test before.
    current()->handleDeals = false;
    current()->onContextualDealList(list);
    views.clear();
    // One second into a deal of 2000 ms the button must stay; the next 90 frames bring it to 2.5
    // s.
    step(60);
    EXPECT_FALSE(views.called("setDealButtonVisible 0"));
    step(90);
    EXPECT_TRUE(views.called("setDealButtonVisible 0"));
}

TEST_F(ParentControllerTest, AStoredDealThatRanOutIsClearedAtSceneLoad) {
    GameData::instance().gameId = 2;
    showScene(6);
    CommonMessage::DealContextConfig deal;
    deal.dealExpiryTime = 600000;
    current()->storeDealValues(deal);
    // Written after storeDealValues so that this receipt is the one in force: 600 s of deal less
    // 700 s gone gives the -100 below.
    LS::storeLocally(NameConstants::CONTEXT_DEAL_DATA_RECEIVED_TIME,
                     static_cast<int32_t>(nowSeconds() - 700));
    EXPECT_EQ(current()->getContextualDealExpiryTime(), -100);
    EXPECT_EQ(LS::getIntValue(NameConstants::CONTEXT_DEAL_NUMBER), 1);
    views.clear();
    // The load of the next scene does the clearing. Afterwards the expiry reads -1, the answer
    // when no deal is stored, where the overdue deal gave its real -100.
    BaseController::SwitchScene(7);
    settle();
    EXPECT_TRUE(views.called("setDealButtonVisible 0"));
    EXPECT_EQ(LS::getStringValue(NameConstants::CONTEXT_DEAL_MESSAGE_DATA), "");
    EXPECT_EQ(current()->getContextualDealExpiryTime(), -1);

    // Unreadable stored data counts as no deal, with a warning.
    LS::storeLocally(NameConstants::CONTEXT_DEAL_MESSAGE_DATA, "{not json");
    EXPECT_EQ(current()->getContextualDealExpiryTime(), -1);
    EXPECT_NE(CommonUtility::warningLog().find("getContextualDealExpiryTime()"), std::string::npos);
}

TEST_F(ParentControllerTest, ADealDueDuringThePlayersRummyTurnWaits) {
    GameData::instance().gameId = 2;
    showScene(7);
    // Game 2 with lobby 6 and table 7. Creating the fake is enough for the controller to find it,
    // and myTurn decides whether the deal may come up.
    testing_support::FakeGameModule rummy(2, 6, 7);
    rummy.myTurn = true;
    current()->removeContextualDealButton();
    EXPECT_TRUE(LS::getBooleanValue(NameConstants::CONTEXT_DEAL_WAITING_TO_SHOW));
    // Ending the turn alone does not lift the wait; the next check of the deal list does.
    rummy.myTurn = false;
    current()->checkContextualDealList();
    EXPECT_FALSE(LS::getBooleanValue(NameConstants::CONTEXT_DEAL_WAITING_TO_SHOW));
}

TEST_F(ParentControllerTest, MegaBonusRemindersAreScheduledOnceExceptTheOneHourReminder) {
    showScene(3);
    CommonMessage::MegaBonusNotifDetails details;
    details.bonusStarttime = 1000;
    details.playNowtime = 2000;
    details.claimTimer = 3000;
    current()->setMegaBonusNotifications(details);
    // The same details a second time: reminders 1 and 2 are held back by what the first call
    // stored, while reminder 0 is scheduled again.
    current()->setMegaBonusNotifications(details);
    EXPECT_EQ(count("scheduleMegaBonusReminder 1 1000"), 1);
    EXPECT_EQ(count("scheduleMegaBonusReminder 0 2000"), 2);
    EXPECT_EQ(count("scheduleMegaBonusReminder 2 3000"), 1);
    // Four schedules but three events, so one of the schedules goes without tracking.
    EXPECT_EQ(tracked.size(), 3u);
    for (const auto& e : tracked) {
        EXPECT_EQ(e.st1, "ClientNotifications");
        EXPECT_EQ(e.name, "NotificationScheduled");
        EXPECT_EQ(e.st3.find(' '), std::string::npos) << e.st3;
    }
    // A zero timer withdraws the claim reminder and clears its stored mark.
    details.claimTimer = 0;
    current()->setMegaBonusNotifications(details);
    EXPECT_EQ(count("cancelMegaBonusReminder 2"), 1);
    EXPECT_FALSE(LS::getBooleanValue(NameConstants::IS_MEGA_BONUS_COLLECT_NOTIF_SCHEDULED));
}

TEST_F(ParentControllerTest, AReferralCodeWithoutChipsOnlyShowsTheToast) {
    showScene(6);
    std::vector<std::string> toasts;
    ControllerServices::instance().showToast = [&toasts](const std::string& t) { toasts.push_back(t); };
    CommonMessage::VerifyCodeResponse answer;
    // A chip count below zero marks a refused code. The smallest positive count, 1, is taken as
    // accepted further down.
    answer.chips = -5;
    current()->onVerifyCodeResponse(answer);
    EXPECT_EQ(toasts, std::vector<std::string>{"Enter Valid Code.!"});
    EXPECT_TRUE(views.calls.empty());
    EXPECT_TRUE(tracked.empty());

    answer.chips = 1;
    current()->onVerifyCodeResponse(answer);
    EXPECT_TRUE(views.called("clearClaimRefBonus"));
    ASSERT_EQ(tracked.size(), 1u);
    EXPECT_EQ(tracked[0].st1, "QZLobby");
    EXPECT_EQ(tracked[0].name, "EnterCode");
    EXPECT_EQ(tracked[0].value, "1");

    CommonMessage::InviteBounsResponse bonus;
    // The amount has not been set yet, and this call adds no toast.
    current()->ShowToastOfSuccessfulInvite(bonus);
    bonus.bonusAmt = 250;
    current()->ShowToastOfSuccessfulInvite(bonus);
    EXPECT_EQ(toasts.back(), "250 Instant Share Bonus Added");
    // The refused code and the 250 bonus account for both; the accepted code added none.
    EXPECT_EQ(toasts.size(), 2u);
}

TEST_F(ParentControllerTest, FreeChipsAsksTheServerAndTheInvitePopupShowsTheReferralCode) {
    UserData::instance().playerID = 901;
    GameData::instance().gameId = 1;
    showScene(5);
    current()->showInviteFriendPopUp();
    // The popup waits for the server: the first call only sends the request, and the answer below
    // opens it.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find("\"reqType\":1"), std::string::npos) << sent[0];
    EXPECT_NE(sent[0].find("\"gid\":1"), std::string::npos) << sent[0];
    ASSERT_EQ(tracked.size(), 1u);
    EXPECT_EQ(tracked[0].st1, "QXTGame");
    EXPECT_EQ(tracked[0].st3, "0");

    CommonMessage::EarnChipsResponse answer;
    // Status 2 appears in the view call as "claimed 1".
    answer.bonusStatus = 2;
    current()->onEarnChipsResponse(answer);
    EXPECT_TRUE(views.called("showInviteFriends 901 social 0 claimed 1"));
}

TEST_F(ParentControllerTest, SwitchRequestsTemplatesAndPredefinedChat) {
    showScene(11);
    // Each game's own request; a game without a module sends none.
    testing_support::FakeGameModule teenPatti(1, 4, 5), poker(3, 8, 9);
    // The request follows GameData's game and not the shown scene, which is a table of game 5.
    // Games 2 and 4 have no module here, so their rounds pass without a call.
    for (int32_t game : {3, 2, 1, 4}) {
        GameData::instance().gameId = game;
        current()->sendSwitchHandlerReq(10, 2, 20);
    }
    EXPECT_EQ(poker.calls, std::vector<std::string>{"switch 3 10 2 20"});
    EXPECT_EQ(teenPatti.calls, std::vector<std::string>{"switch 1 10 2 20"});

    CommonMessage::NLBootResponse boot;
    boot.getAllTemplate.emplace();
    for (int32_t ante : {10, 20, 30}) {
        CommonMessage::TemplateDetailResponse t;
        // Antes 10 and 30 share template 12, so the lookup below has two candidates and must
        // return the later one.
        t.templateID = ante == 20 ? 7 : 12;
        t.ante = ante;
        boot.getAllTemplate->push_back(t);
    }
    auto found = ParentController::getSelectedVariationTemplate(12, boot);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->ante, 30);
    EXPECT_FALSE(ParentController::getSelectedVariationTemplate(99, boot));
    // Here the optional template list itself is absent, which gives an empty result as an unknown
    // id does.
    EXPECT_FALSE(ParentController::getSelectedVariationTemplate(12, CommonMessage::NLBootResponse{}));

    // An answer already in GameData, even an empty one, keeps the request from being sent;
    // clearing it makes the next call ask again.
    GameData::instance().setSocketMessage(CommonMessage::PredefinedMsgResponse{});
    current()->getPredefinedChatData();
    EXPECT_TRUE(sent.empty());
    current()->clearPredefinedChatData();
    current()->getPredefinedChatData();
    ASSERT_EQ(sentClasses.size(), 1u);
    EXPECT_EQ(sentClasses[0], CommonMessage::PredefinedMsgRequest::CLASS_ID);
}

TEST_F(ParentControllerTest, TheLimitedLoginNoticeShowsOncePerStoredMessage) {
    UserData::instance().appScopedFbUserID = 5555;
    UserData::instance().firstName = "Asha";
    showScene(3);
    CommonMessage::LimitFBDetails details;
    details.text = "limited";
    // Stored after the main lobby has loaded, so only the two scene changes below can bring up the
    // notice.
    GameData::instance().setSocketMessage(details);
    BaseController::SwitchScene(6);
    settle();
    BaseController::SwitchScene(3);
    settle();
    EXPECT_EQ(count("showLimitedLogin limited 5555 Asha"), 1);
    // Showing the notice uses up the stored message, which is what keeps a later scene load from
    // repeating it.
    EXPECT_FALSE(GameData::instance().getSocketMessage<CommonMessage::LimitFBDetails>());
}

TEST_F(ParentControllerTest, PlayNowWaitsForTheLoadedBundlesThenOpensTheLobby) {
    showScene(3);
    GameData::instance().setSocketMessage(CommonMessage::NLBootResponse{});
    std::function<void(int32_t, int32_t)> done;
    int32_t askedGame = 0;
    // Keeps the callback instead of answering, so the test decides when loading reports progress.
    ControllerServices::instance().loadGameAssetsAsync = [&](int32_t gameId,
                                                             std::function<void(int32_t, int32_t)> callback) {
        askedGame = gameId;
        done = std::move(callback);
    };
    std::vector<bool> busy;
    ControllerServices::instance().setBusyCursor = [&busy](bool on) { busy.push_back(on); };
    // A separate hook from the one the fixture installs on ControllerServices; it records the
    // class id only.
    GamePlayUtils::instance().sendMessage = [this](const CommonLibrary::AbstractMessage& m) {
        sentClasses.push_back(m.classID);
    };
    current()->playNowButtonClicked("RUMMY");
    // The click drops the boot response stored for the earlier game choice at once, before any
    // bundle is loaded.
    EXPECT_FALSE(GameData::instance().getSocketMessage<CommonMessage::NLBootResponse>());
    ASSERT_TRUE(done);
    EXPECT_EQ(askedGame, 2);
    // With status 1 a full second passes without a busy cursor or a scene change; status 2 below
    // sets things going.
    done(2, 1);  // still loading
    step(60);
    EXPECT_EQ(base->currSceneIndex(), 3);
    EXPECT_TRUE(busy.empty());
    done(2, 2);
    EXPECT_EQ(busy, std::vector<bool>{true});
    // The switch is delayed: after 12 frames, 0.2 s, the next scene is still 3, and by 32 frames,
    // about 0.53 s, the game is set to 2.
    step(12);
    EXPECT_EQ(base->nextSceneIndex(), 3);
    step(20);
    EXPECT_EQ(GameData::instance().gameId, 2);
    settle();
    EXPECT_EQ(base->currSceneIndex(), 6);
    // The fixture does not clear this hook, and its lambda captures this, so leaving it would give
    // later tests a dangling pointer.
    GamePlayUtils::instance().sendMessage = {};
}

TEST_F(ParentControllerTest, TheStorageNoticeStoresItsTimeAndAsksForThePermission) {
    showScene(3);
    std::vector<std::string> asked;
    ControllerServices::instance().askSingleAndroidPermission = [&asked](const std::string& p) {
        asked.push_back(p);
    };
    current()->showCustomPermissionWindow();
    // The time is stored when the notice is shown, before the button is pressed, in whole seconds
    // of the manual clock.
    EXPECT_EQ(LS::getIntValue(BaseController::STORAGE_PERMISSION_COOLOFF),
              static_cast<int32_t>(nowSeconds()));
    EXPECT_TRUE(views.called("showInformation Storage permissions needed! / Okay"));
    // Calling an empty std::function throws, so the test stops here if the view was given no
    // button action.
    ASSERT_TRUE(views.informationButton);
    views.informationButton();
    EXPECT_EQ(asked, std::vector<std::string>{"storage"});
}

}  // namespace
}  // namespace shell::testing
