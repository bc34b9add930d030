// The promotions' windows and deals on the manual clock, made from their templates: the bonus
// window's contents and queue, the lobby bonus countdown, the returning-bonus calendar and its
// one claim, and the deals' countdowns and pauses.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "lobby/LobbyParentController.h"
#include "messages/JavaWrapper.h"
#include "messages/common/CommonMessage/ABFeatures.h"
#include "messages/common/CommonMessage/AccountDetailResponse.h"
#include "messages/common/CommonMessage/BonusInfo.h"
#include "messages/common/CommonMessage/Claim.h"
#include "messages/common/CommonMessage/DealContextConfig.h"
#include "messages/common/CommonMessage/PopupRequest.h"
#include "messages/common/CommonMessage/ReturningBonusClaimRequest.h"
#include "messages/common/CommonMessage/ReturningBonusInfo.h"
#include "messages/common/CommonMessage/ReturningBonusResponse.h"
#include "messages/common/CommonMessage/TargetDealConfigResponse.h"
#include "shell/assets/PrefabInstantiator.h"
#include "shell/controller/BaseController.h"
#include "shell/controller/ControllerServices.h"
#include "shell/media/TimeTicker.h"
#include "shell/roles/WidgetRoles.h"
#include "shell/state/GameConstants.h"
#include "shell/state/NameConstants.h"
#include "shell/state/UserData.h"
#include "shell/util/LocalStorageUtility.h"
#include "store/StoreTemplates.h"
#include "store/promotions/BonusWindow.h"
#include "store/promotions/ContextualDealPopup.h"
#include "store/promotions/ContextualDealScript.h"
#include "store/promotions/DealFormat.h"
#include "store/promotions/LobbyBonusScript.h"
#include "store/promotions/PromotionRoles.h"
#include "store/promotions/RateUsScript.h"
#include "store/promotions/ReturningBonusCalendar.h"
#include "store/promotions/ReturningBonusDayItem.h"
#include "store/promotions/ReturningBonusPopup.h"
#include "store/promotions/TargetDealPopupScript.h"
#include "store/promotions/TargetDealScript.h"
#include "tests/store/PromotionsFixture.h"

namespace {

namespace CM = CommonMessage;
using store::BonusWindow;

// Only brings in the base constructors, so that addComponent can pass the name and the layers
// straight through.
class TestLobby : public lobby::LobbyParentController {
  public:
    using LobbyParentController::LobbyParentController;
};

// ---------------------------------------------------------------- bonus window

TEST_F(Promotions, TheBonusWindowShowsTheTitleLinesAndIconsOfItsKind) {
    struct Case {
        int32_t type;
        int gameId, scene;
        int64_t chips, hammers;
        const char* title;  // the one title picture shown, "" for none
        const char *line1, *line2;
        // In this table the plus is expected exactly where chips and hammers are shown together.
        bool chip, hammer, plus;
    } cases[] = {
        {BonusWindow::SPECIAL_BONUS, 2, 6, 500, 0, "NormalBonusTitle", "", "", true, false, false},
        {BonusWindow::WELCOME_BONUS, 0, 3, 500, 4, "NormalBonusTitle", "CONGRATS !", "You've got", true, true,
         true},
        {BonusWindow::FACEBOOK_BONUS, 2, 6, 100, 0, "NormalBonusTitle", "CONGRATS !",
         "You've got a reward for signing in with facebook", true, false, false},
        {BonusWindow::DAILY_BONUS, 1, 4, 500, 3, "WelcomeBonusTitle", "CONGRATS !", "You've got", true, true,
         true},
        // Hammers only where teen patti is selected or in the main lobby.
        {BonusWindow::DAILY_BONUS, 2, 6, 500, 3, "WelcomeBonusTitle", "CONGRATS !", "You've got", true, false,
         false},
        {BonusWindow::DAILY_BONUS, 3, 8, 500, 3, "WelcomeBonusTitle", "CONGRATS !", "You've got", true, false,
         false},
        {BonusWindow::NUMBER_BONUS, 0, 3, 0, 0, "NormalBonusTitle", "CONGRATS !", "You've got", false, false,
         false},
        {BonusWindow::NL_BONUS_TITLE_NAME, 1, 5, 0, 2, "NLBonusTitle", "CONGRATS !", "You've got", false,
         true, false},
        {9, 2, 6, 10, 0, "", "Congrats!\n You've got", "", true, false, false},
    };
    // Game and scene are set before setData, because the same kind and amounts can give a
    // different window: 3 daily hammers appear for game 1 in scene 4, but not for game 2 in scene
    // 6.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        shell::GameData::instance().gameId = c.gameId;
        scene = c.scene;
        BonusWindow* window = popup<BonusWindow>(1);
        ASSERT_TRUE(window);
        window->setData(c.type, "Congrats!\n You've got", "", "line 3", c.chips, c.hammers);
        const auto& p = window->parts();
        EXPECT_EQ(p.normalBonusTitle->activeSelf(), std::string(c.title) == "NormalBonusTitle");
        EXPECT_EQ(p.nlBonusTitle->activeSelf(), std::string(c.title) == "NLBonusTitle");
        EXPECT_EQ(p.welcomeBonusTitle->activeSelf(), std::string(c.title) == "WelcomeBonusTitle");
        // The special bonus and the unlisted kind 9 have no fixed lines of their own, so the
        // comparison with the table is left to the other kinds.
        if (c.type != BonusWindow::SPECIAL_BONUS && c.type != 9) {
            EXPECT_EQ(p.text1->text(), c.line1);
            EXPECT_EQ(p.text2->text(), c.line2);
        } else if (c.type == BonusWindow::SPECIAL_BONUS) {
            EXPECT_EQ(p.text1->text(), "Congrats!\n You've got") << "the caller's lines are kept";
        }
        // The second line sits at 90 for the Facebook bonus and at 75 for the other kinds, also
        // after a window of another kind has been filled.
        EXPECT_EQ(p.text2->node().localPosition().y, c.type == BonusWindow::FACEBOOK_BONUS ? 90 : 75);
        EXPECT_EQ(p.text3->text(), "line 3");
        EXPECT_EQ(p.chip->node().activeSelf(), c.chip);
        EXPECT_EQ(p.hammer->node().activeSelf(), c.hammer);
        EXPECT_EQ(p.plus->activeSelf(), c.plus);
    }
}

TEST_F(Promotions, PendingBonusesShowOneWindowAfterAnotherAndOnlyTheDailyOneAsksForRateUs) {
    shell::GameData::instance().gameId = 0;
    engine::Node& root = engine.createRoot("Lobby");
    auto& lobby = root.addComponent<TestLobby>(
        "TestLobby", lobby::LobbyParentController::Layers{&root.addChild("layer1"), &root.addChild("layer2"),
                                                          &root.addChild("layer3")});
    int refreshedAfterBonus = 0;
    // Adding the flag counts only the refreshes made after a bonus; an ordinary refresh adds 0.
    lobby.profileChipsRefresh = [&](bool afterBonus) { refreshedAfterBonus += afterBonus; };
    step();
    auto& list = shell::GameData::instance().bonusInfo.emplace();
    // Listed out of order on purpose: the windows are expected as 1, 2, 4, so the order shown must
    // come from the types and not from the list.
    for (int64_t type : {4, 1, 2}) {
        CM::BonusInfo b;
        b.bonusType = type;
        b.chipAmount = 100 * type;
        list.push_back(b);
    }
    ASSERT_TRUE(lobby.addBonusWindow());
    std::vector<int32_t> shownTypes;
    std::vector<int> rateUsAsks;
    for (int i = 0; i < 3; ++i) {
        // The first window comes from the call above. Later ones must open by themselves when the
        // one before closes, since the only other call to addBonusWindow in this loop is expected
        // to be refused.
        BonusWindow* window = BonusWindow::Instance();
        ASSERT_TRUE(window && window->isShown()) << i;
        shownTypes.push_back(window->bonusType());
        EXPECT_FALSE(lobby.addBonusWindow()) << "no second window while one shows";
        // Cleared each round, so the popup requests counted below belong to this window's closing
        // alone. Only the third window, type 4, sends one.
        sentIds.clear();
        run(6);  // the 5 s auto-close and the closing
        rateUsAsks.push_back(sentOf(CM::PopupRequest::CLASS_ID));
    }
    EXPECT_EQ(shownTypes, (std::vector<int32_t>{1, 2, 4}));
    EXPECT_EQ(rateUsAsks, (std::vector<int>{0, 0, 1}));
    EXPECT_FALSE(BonusWindow::Instance()->isShown());
    EXPECT_GE(refreshedAfterBonus, 1) << "the profile's bonus chips once the list is empty";
}

TEST_F(Promotions, APopupAboveTheBonusWindowStopsItsSparklesForGood) {
    shell::GameData::instance().gameId = 2;
    BonusWindow* window = popup<BonusWindow>(1);
    window->setData(BonusWindow::DAILY_BONUS, "", "", "", 500, 0);
    window->showPopup(0);
    run(1);
    EXPECT_TRUE(window->sparkling());
    auto* above = popup<store::ReturningBonusPopup>(2);
    above->showPopup(0);
    // The test tells the window about the popup above it directly; showing that popup is not
    // relied on to pass the news along.
    window->newPopupAdded(*above);
    EXPECT_FALSE(window->sparkling());
    above->hidePopup();
    run(1);
    EXPECT_FALSE(window->sparkling()) << "not restarted when the popup above closes";
}

// ---------------------------------------------------------------- lobby bonus

TEST_F(Promotions, TheLobbyBonusCountsDownAcrossAPauseAndThenOffersItsClaim) {
    shell::GameData::instance().gameId = 2;
    engine::Node& layer = engine.createRoot("layer1");
    auto* button =
        shell::PrefabInstantiator::Instance().getLoadedPrefab<store::LobbyBonusScript>(&layer, true);
    ASSERT_TRUE(button);
    step();
    button->setBonusTime(15 * 60 * 1000);
    // A tenth of a second over 2 keeps the check clear of the frame where the second second is
    // counted, so the text and the dimmed alpha are read in mid-count.
    run(2.1f);
    EXPECT_FALSE(button->ready());
    EXPECT_EQ(button->parts().bonusText->text(), "Bonus");
    EXPECT_FLOAT_EQ(button->parts().bonusBtnCanvas->alpha(), 0.7f);
    button->sendClaimDetRequest();
    EXPECT_EQ(sentOf(CM::Claim::CLASS_ID), 0) << "a counting button claims nothing";
    // Ten minutes away: 15 min less 2 whole seconds counted less 10 min.
    button->onAppResume(10 * 60 * 1000);
    EXPECT_FLOAT_EQ(button->parts().bonusTimer->getTime(), 5 * 60 - 2);
    // Runs the remaining 298 s and half a second more. That is enough for the button to become
    // ready but short of the further second after which isTimerEnd is set, so both states can be
    // seen apart.
    run(5 * 60 - 2 + 0.5f);
    EXPECT_TRUE(button->ready());
    EXPECT_EQ(button->parts().bonusText->text(), "Collect");
    EXPECT_TRUE(shown(button->parts().bonusStarImg.get()));
    EXPECT_FALSE(button->parts().bonusAnimator->getBool("isTimerEnd"));
    run(1.1f);
    EXPECT_TRUE(button->parts().bonusAnimator->getBool("isTimerEnd")) << "the ready animation a second later";
    // Five seconds away after the end would give a time below zero; the button must stay ready
    // instead of counting again.
    button->onAppResume(5000);
    EXPECT_TRUE(button->ready()) << "a finished countdown is not restarted by a resume";
    button->sendClaimDetRequest();
    ASSERT_EQ(sentOf(CM::Claim::CLASS_ID), 1);
    // The claim carries the game chosen at the start of the test, read here from the written
    // message.
    EXPECT_NE(sent.back().find("\"gameId\":2"), std::string::npos) << sent.back();
    // A time already up ends on the first frame.
    button->setBonusTime(-5);
    step();
    EXPECT_TRUE(button->ready());
}

// ---------------------------------------------------------------- returning bonus

TEST_F(Promotions, CalendarTilesTakeTheirStateFromTheDay) {
    using Tile = store::ReturningBonusCalendar::Tile;
    // Writes one letter per tile and adds a star to the last day. The flags are tried in the order
    // finished, today, tomorrow, so a tile with more than one of them would show the first.
    auto states = [](std::size_t days, int32_t today, std::size_t max) {
        std::string out;
        for (const Tile& t : store::ReturningBonusCalendar::tiles(days, today, max))
            out += t.isFinished   ? 'C'
                   : t.isToday    ? 'T'
                   : t.isTomorrow ? 'M'
                                  : '-',
                out += t.isLastDay ? "*" : "";
        return out;
    };
    // With 7 days and today 4, days 1 to 3 are collected, 4 is today, 5 is tomorrow and 7 carries
    // the star: CCCTM--*. Today may lie outside the calendar: day 0 makes the first tile tomorrow,
    // and day 9 of 3 leaves every tile collected.
    struct Case {
        std::size_t days;
        int32_t today;
        const char* tiles;  // C collected, T today, M tomorrow, - coming, * the last day
    } cases[] = {
        {7, 1, "TM-----*"}, {7, 4, "CCCTM--*"}, {7, 6, "CCCCCTM*"}, {7, 7, "CCCCCCT*"},
        {0, 1, ""},         {3, 0, "M--*"},     {3, 9, "CCC*"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(states(c.days, c.today, 7), c.tiles) << c.days << " days, day " << c.today;
    EXPECT_EQ(store::ReturningBonusCalendar::tiles(9, 2, 7).size(), 7u) << "only as many as the tiles";
    // A day past the end or before the first has no tile, so the index is empty rather than
    // clamped to the nearest one.
    EXPECT_FALSE(store::ReturningBonusCalendar::todayIndex(3, 9));
    EXPECT_FALSE(store::ReturningBonusCalendar::todayIndex(3, 0));
}

// Builds a calendar whose amounts give away the day: day 5 holds 5000 chips and 5 hammers. Days
// count from 1, while the popup's tiles are indexed from 0, so day 5 is item 4.
CM::ReturningBonusResponse calendar(int32_t today, int32_t days) {
    CM::ReturningBonusResponse r;
    r.dayCounter = today;
    r.returningBonusInfo.emplace();
    for (int32_t d = 1; d <= days; ++d) {
        CM::ReturningBonusInfo info;
        info.dayCounter = d;
        info.bonusChips = d * 1000;
        info.bonusHammers = d;
        r.returningBonusInfo->push_back(info);
    }
    return r;
}

TEST_F(Promotions, EveryWayOfClosingTheCalendarClaimsTodayOnce) {
    struct Case {
        const char* name;
        bool collect, viaOk, online;
        // How many click events of each sort are expected. Collecting and then using the close
        // button gives one of each, while the claim itself is still sent once.
        int yes, close;
    } cases[] = {
        {"back key before collecting", false, false, true, 0, 1},
        {"collect, then OK", true, true, true, 1, 0},
        {"collect, then the close button", true, false, true, 1, 1},
        {"offline close", false, false, false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sentIds.clear();
        tracked.clear();
        shell::GamePlayUtils::instance().setNetConnected(c.online);
        // Stored as already shown before each case, so the check at the end can tell a close that
        // clears the mark from one that leaves it alone. Only the offline case should clear it.
        shell::LocalStorageUtility::storeLocally(shell::NameConstants::RETURNING_BONUS_POPUP_SHOWN, true);
        auto* p = popup<store::ReturningBonusPopup>(2);
        p->setData(calendar(3, 7));
        p->showPopup(0);
        run(0.5f);
        if (c.collect)
            p->parts().collectBtn->press();
        if (c.viaOk)
            p->parts().okButton->press();
        else
            p->removingFromBackKey();
        // In the OK case this follows the button press, and in the others the back key, so each
        // case closes twice in the same frame. The counts below would be too high if the second
        // call claimed or tracked again.
        p->hidePopup();  // a second close of one under way is no second close
        run(1);
        EXPECT_FALSE(p->isShown());
        EXPECT_EQ(sentOf(CM::ReturningBonusClaimRequest::CLASS_ID), 1);
        EXPECT_EQ(trackedOf("UserClicksOnReturningBonus"), c.yes + c.close);
        // Where both events are expected the close comes after the collect, so the newest one must
        // read "Close".
        if (const auto* e = lastTracked("UserClicksOnReturningBonus")) {
            EXPECT_EQ(e->st3, c.close ? "Close" : "Yes");
        }
        EXPECT_EQ(
            shell::LocalStorageUtility::getBooleanValue(shell::NameConstants::RETURNING_BONUS_POPUP_SHOWN),
            c.online)
            << "offline, the calendar comes again";
    }
    // The connection state is held by a shared instance, so it is put back for the tests that
    // follow.
    shell::GamePlayUtils::instance().setNetConnected(true);
}

TEST_F(Promotions, CollectingOnTheLastDayOpensTheGiftAndSkipsTomorrow) {
    auto* p = popup<store::ReturningBonusPopup>(2);
    // Today is the last of 5 days, so item 4 is today's tile and item 5 has no day behind it and
    // must be hidden.
    p->setData(calendar(5, 5));
    p->showPopup(0);
    run(0.5f);
    const auto& items = p->parts().dayItems;
    EXPECT_TRUE(items[4]->dancing());
    EXPECT_TRUE(shown(p->parts().lastDayLaunchInfoGroup.get()));
    EXPECT_FALSE(shown(p->parts().launchInfoGroup.get()));
    EXPECT_FALSE(items[5]->node().activeSelf());
    p->parts().collectBtn->press();
    // Three seconds let the whole collect sequence play out; the gift, the tick and the weekend
    // text are read from its end state.
    run(3);
    EXPECT_FALSE(items[4]->dancing());
    EXPECT_TRUE(shown(items[4]->parts().giftAmtGroup.get()));
    // The same 5000 chips are written in two ways: shortened on the tile, and with a separator in
    // the winning amount below.
    EXPECT_EQ(items[4]->parts().giftChips->text(), "5K");
    EXPECT_TRUE(shown(p->parts().weekendInfo));
    EXPECT_EQ(p->parts().bottomInfoAfterCollect->text(), "");
    EXPECT_TRUE(shown(items[4]->parts().collectedTickMark.get()));
    EXPECT_EQ(p->parts().winningAmt->text(), "5,000");

    // Day 1 of 5: tomorrow takes the glow after the collect.
    p->setData(calendar(1, 5));
    EXPECT_EQ(items[1]->parts().dayTypeText->text(), "Tomorrow");
    EXPECT_TRUE(shown(items[1]->parts().dayTypeDullBg.get()));
    p->parts().collectBtn->press();
    // After collecting day 1 the glow must have moved to item 1, tomorrow's tile, and its dull
    // background must be gone.
    run(3.5f);
    EXPECT_TRUE(items[1]->glowing());
    EXPECT_FALSE(shown(items[1]->parts().dayTypeDullBg.get()));
    EXPECT_FALSE(items[0]->glowing());
}

// ---------------------------------------------------------------- target deal

struct TargetDealParts {
    store::TargetDealScript* script = nullptr;
    store::TargetDealPopupScript* popup = nullptr;
};

TEST_F(Promotions, TheTargetDealCountsDownAcrossAPauseAndClosesAfterWholeSeconds) {
    engine::Node& layer = engine.createRoot("layer1");
    auto& roles = shell::LobbyPopupRoles::instance();
    CM::TargetDealConfigResponse deal;
    deal.dealId = 3;
    deal.prodId = 7;
    // The largest amount still written out in full, grouped as 99,99,99,999. One more chip makes
    // 1,000,000,000, which is shown as 100Cr, as the second deal below checks.
    deal.chips = 999'999'999;
    deal.price = 1999;
    deal.badgeMessage = "0";
    deal.autoCloser = 4500;
    // The expiry is a point in time on the manual clock's local scale, here one minute ahead, and
    // not a length of time.
    deal.dealExpiryTime = clock.localMillisSince0001() + 60'000;
    roles.setTargetDeal(deal, &layer);
    // The roles create the deal's button themselves, so it is looked up by class name afterwards;
    // it leads on to its popup.
    auto* script = dynamic_cast<store::TargetDealScript*>(
        shell::PrefabInstantiator::Instance().liveInstance(store::TargetDealScript::CLASSNAME));
    ASSERT_TRUE(script && script->popupScript);
    store::TargetDealPopupScript& dealPopup = *script->popupScript;
    EXPECT_EQ(dealPopup.parts().totalchipstext->text(), "99,99,99,999");
    EXPECT_EQ(dealPopup.parts().amounttext->text(), "Rs.1,999");
    EXPECT_FALSE(shown(dealPopup.parts().tag_.get()));
    EXPECT_TRUE(shown(script->parts().dealBtn.get()));

    roles.openTargetDeal();
    EXPECT_TRUE(roles.targetDealShowing());
    // Opening may track events of its own, so the list is emptied before the tap that should track
    // nothing.
    tracked.clear();
    script->dealButtonClick();
    EXPECT_EQ(trackedOf("TDealMinimizeClick"), 0) << "a tap while it is open does nothing";
    // Still open at 3.9 s and closed by 4.9 s. The extra second covers both the auto-close at 4 s
    // and the closing itself.
    run(3.9f);
    EXPECT_TRUE(dealPopup.isShown());
    run(0.5f + 0.5f);
    EXPECT_FALSE(dealPopup.isShown()) << "4500 ms close after 4 whole seconds";

    // Away for 30 s after 10 s of the deal's minute: 20 s are left on both countdowns.
    run(10 - 4.9f);
    roles.onLobbyResume(30'000);
    EXPECT_FLOAT_EQ(script->parts().buttontime->getTime(), 20);
    // Half a second past the 20 s that remain, so the countdown has surely ended when the button
    // is checked.
    run(20.5f);
    EXPECT_FALSE(shown(script->parts().dealBtn.get())) << "an ended deal hides its button";

    deal.dealId = 0;
    deal.chips = 1'000'000'000;
    deal.badgeMessage = "10%";
    // Read from the clock again, so the second deal's minute starts now and not when the first
    // deal was set.
    deal.dealExpiryTime = clock.localMillisSince0001() + 60'000;
    roles.setTargetDeal(deal, &layer);
    EXPECT_FALSE(shown(script->parts().dealBtn.get())) << "deal 0 has no button";
    EXPECT_EQ(dealPopup.parts().totalchipstext->text(), "100Cr");
    EXPECT_EQ(dealPopup.parts().percenttext->text(), "+10%");
}

// ---------------------------------------------------------------- contextual deal

struct ContextualParts {
    store::ContextualDealScript* script;
    store::ContextualDealPopup* popup;
};

class ContextualDeal : public Promotions {
  protected:
    // Loads the button and its popup separately and points each at the other, as setData opens the
    // popup through the script. The caller gets plain pointers and owns neither.
    ContextualParts make() {
        engine::Node& layer = engine.createRoot("layer2");
        auto& prefabs = shell::PrefabInstantiator::Instance();
        auto* script = prefabs.getLoadedPrefab<store::ContextualDealScript>(&layer, true);
        auto* dealPopup = prefabs.getLoadedPopup<store::ContextualDealPopup>(1, false);
        script->popup = dealPopup;
        dealPopup->contextualDealScript = script;
        return {script, dealPopup};
    }
    // A full deal with only the auto-close time left open. Price and offer price differ, so a test
    // can see which was used, and the expiry is a plain 120 s with no clock reading added, unlike
    // the target deal's.
    static CM::DealContextConfig deal(int32_t autoCloser) {
        CM::DealContextConfig d;
        d.dealId = 4;
        d.prodId = 9;
        d.chips = 12000;
        d.price = 49;
        d.offerPrice = 39;
        d.badgeMessage = "5%";
        d.autoCloser = autoCloser;
        d.dealExpiryTime = 120'000;
        return d;
    }
};

// Game 2 shows the offer price of 39 and the other games the price of 49. The prefix depends on
// the scene alone, and so does the name of the opening event: DealLobby in scene 6, DealGame in
// the rest.
TEST_F(ContextualDeal, PricesPrefixesAndTheHiddenOpeningFollowTheScene) {
    struct Case {
        int gameId, scene;
        const char *prefix, *price, *openName;
    } cases[] = {
        {2, 6, "L_", "Rs. 39", "DealLobby"},
        {2, 7, "GT_", "Rs. 39", "DealGame"},
        {1, 5, "", "Rs. 49", "DealGame"},
        {3, 9, "", "Rs. 49", "DealGame"},
    };
    auto [script, dealPopup] = make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        shell::GameData::instance().gameId = c.gameId;
        scene = c.scene;
        EXPECT_EQ(store::ContextualDealScript::scenePrefix(c.scene), c.prefix);
        tracked.clear();
        // The request to stay hidden is used up by one deal: the first setData shows only the
        // button, and the second, with the same deal, opens the popup.
        script->setHidePopup(true);
        script->setData(deal(0));
        EXPECT_FALSE(dealPopup->isShown()) << "hidden: only the button";
        EXPECT_TRUE(shown(script->parts().dealBtn.get()));
        EXPECT_EQ(dealPopup->parts().amounttext->text(), c.price);
        ASSERT_TRUE(lastTracked(c.openName));
        // The event carries the product, 9 here, and not the deal, which is 4. It is tracked even
        // though the popup stayed hidden.
        EXPECT_EQ(lastTracked(c.openName)->st3, "9");
        script->setData(deal(0));
        EXPECT_TRUE(dealPopup->isShown()) << "the next deal opens";
        // Closed without its animation, so the next case starts from a popup that is not shown and
        // not still closing.
        dealPopup->HidePopupWithoutAnim();
        step();
    }
    EXPECT_NE(dealPopup->parts().percenttext->text().find("+5%"), std::string::npos);
}

TEST_F(ContextualDeal, APauseFinishesAnOpeningWithoutAutoCloseAndAClosingAtOnce) {
    shell::GameData::instance().gameId = 1;
    scene = 5;
    auto [script, dealPopup] = make();
    script->setData(deal(2999));
    // Three frames are a twentieth of a second, which catches the popup while its opening is still
    // playing.
    step(3);
    ASSERT_TRUE(dealPopup->isOpening());
    shell::GamePlayUtils::instance().OnResumeOpenedPopUps();
    // The deal would close itself after 2 s, so staying open for 5 s shows that finishing the
    // opening through a resume leaves no auto-close behind.
    run(5);
    EXPECT_TRUE(dealPopup->isShown()) << "no auto-close after the resumed opening";
    EXPECT_FALSE(dealPopup->isOpening());

    tracked.clear();
    dealPopup->removingFromBackKey();
    ASSERT_TRUE(dealPopup->isClosingNow());
    ASSERT_TRUE(lastTracked("DealMinimized"));
    EXPECT_EQ(lastTracked("DealMinimized")->st3, "3");
    // The same resume call has the opposite effect now: a popup in the middle of closing is
    // finished off at once, without another frame being run.
    shell::GamePlayUtils::instance().OnResumeOpenedPopUps();
    EXPECT_FALSE(dealPopup->isShown()) << "gone at once";

    // The automatic opening closes after 2999 / 1000 = 2 whole seconds, tracked as a timeout.
    script->setData(deal(2999));
    // Open at 1.9 s, and closed by 2.9 s once the closing has played too. Rounding 2999 ms up to 3
    // s would fail the second check.
    run(1.9f);
    EXPECT_TRUE(dealPopup->isShown());
    run(0.5f + 0.5f);
    EXPECT_FALSE(dealPopup->isShown());
    // The back key's event is still in the list; the search runs from the newest, so this reads
    // the timeout, marked "0" where the back key gave "3".
    EXPECT_EQ(lastTracked("DealMinimized")->st3, "0");

    // Reopened from the button: no auto-close; buying leaves it open.
    script->dealButtonClick();
    EXPECT_TRUE(lastTracked("ReopenDeal"));
    // Four seconds is twice the auto-close time, so a popup that closed itself would be gone by
    // now.
    run(4);
    EXPECT_TRUE(dealPopup->isShown());
    dealPopup->parts().buyButton->press();
    ASSERT_TRUE(lastTracked("ClickedBuy"));
    EXPECT_EQ(lastTracked("ClickedBuy")->st3, "9");
    EXPECT_TRUE(dealPopup->isShown());
}

TEST(DealFormat, CountdownsAndAutoClosesUseWholeSeconds) {
    EXPECT_EQ(store::DealFormat::autoCloseSeconds(4500), 4);
    EXPECT_EQ(store::DealFormat::autoCloseSeconds(2999), 2);
    EXPECT_EQ(store::DealFormat::autoCloseSeconds(999), 0);
    // The elapsed 2.7 s count as 2 whole seconds before the time away is taken off: 900,000 -
    // 2,000 - 600,000 leaves 298,000 ms. This is the sum behind the lobby bonus resume.
    EXPECT_EQ(store::DealFormat::resumedMillis(900, 2.7f, 600'000), 900'000 - 2'000 - 600'000);
    EXPECT_EQ(store::DealFormat::resumedMillis(10.0005f, 0, 0), 10'000);
    // Only the digit zero means no badge. The capital letter O on the next line is an ordinary
    // text and gets its plus sign.
    EXPECT_EQ(store::DealFormat::badge(std::string("0")), std::nullopt);
    EXPECT_EQ(store::DealFormat::badge(std::string("O")), "+O");
    EXPECT_EQ(store::DealFormat::dealChips(999'999'999), "99,99,99,999");
}

}  // namespace

// ---------------------------------------------------------------- rate-us

namespace {

class RateUs : public Promotions {
  protected:
    void SetUp() override {
        Promotions::SetUp();
        // Records the address instead of opening it and answers true, so the popup takes the link
        // as opened.
        platform.setUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        shell::ControllerServices::instance().showToast = [this](const std::string& m) {
            toasts.push_back(m);
        };
        // Player 12 and session "abc" turn up again in the feedback addresses the tests expect.
        shell::UserData::instance().playerID = 12;
        shell::GameData::instance().sessionId = "abc";
    }
    void TearDown() override {
        // These values live in shared instances that outlast the fixture, so each is put back
        // here; otherwise a later test would find this one's package, session or socket messages.
        auto& game = shell::GameData::instance();
        game.removeSocketMessage<CM::ABFeatures>();
        game.removeSocketMessage<CM::AccountDetailResponse>();
        game.app.packageIdentifier.clear();
        game.sessionId.clear();
        shell::UserData::instance().playerID = 0;
        Promotions::TearDown();
    }
    // Opens the popup the way the lobby does, through its role, then finds the live instance by
    // class name and gives the opening a second to finish.
    store::RateUsScript& shownPopup() {
        shell::LobbyPopupRoles::instance().showRateUs();
        auto* popup = dynamic_cast<store::RateUsScript*>(
            shell::PrefabInstantiator::Instance().liveInstance(store::RateUsScript::CLASSNAME));
        EXPECT_NE(popup, nullptr);
        run(1);
        return *popup;
    }
    // Submits the rating and waits past the delayed opening.
    void submit(store::RateUsScript& popup, int32_t rating) {
        // The caller must have emptied the opened list first, since the check after the submit
        // expects that nothing has been opened yet.
        popup.rowButtonClicked(rating);
        popup.onSubmitBtnClick();
        EXPECT_TRUE(opened.empty()) << "the link opens a second later";
        run(1.5f);
    }
    std::vector<std::string> opened, toasts;
};

}  // namespace

TEST_F(RateUs, TheLastTappedRowIsTheOnlyOneLitAndSubmittingNeedsARating) {
    store::RateUsScript& popup = shownPopup();
    popup.rowButtonClicked(5);
    // A second tap without a reset in between: row 5 has to go dark again as row 2 lights up.
    popup.rowButtonClicked(2);
    EXPECT_EQ(popup.rating(), 2);
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(shown(popup.node().find("PopupPrefab/PopupView/YellowStarRows/Row" + std::to_string(n))),
                  n == 2)
            << n;
    popup.rowButtonClicked(9);  // not a row: nothing changes
    EXPECT_EQ(popup.rating(), 2);

    popup.setDefaultValues();
    popup.onSubmitBtnClick();
    EXPECT_EQ(toasts, std::vector<std::string>{"Please choose a rating"});
    EXPECT_TRUE(popup.isShown());
    // Waits past the second a link takes to open, so a submit without a rating is shown to have
    // opened nothing later either.
    run(1.5f);
    EXPECT_TRUE(opened.empty());

    shell::LobbyPopupRoles::instance().hideRateUs();
    run(1);
    EXPECT_FALSE(popup.isShown());
    // The popup was hidden and is shown again here; the 0 proves that no rating is carried over
    // from one showing to the next.
    EXPECT_EQ(shownPopup().rating(), 0) << "each opening starts without a rating";
}

TEST_F(RateUs, LowRatingsOpenTheFeedbackFormAndHighOnesTheStorePage) {
    CM::AccountDetailResponse account;
    account.noOfGamePlayed = 7;
    shell::GameData::instance().setSocketMessage(account);
    // The part added to a form's address, with each equals sign escaped as %3D: player 12, session
    // abc, rating 2 and the 7 games from the account message.
    const std::string tail = "u%3D12/s%3Dabc/r%3D2/g%3D7";
    struct Case {
        std::optional<std::string> feedBackURL;
        std::string package;
        int32_t rating;
        std::vector<std::string> opens;
    };
    const std::string store =
        std::string(shell::BaseController::STORE_WEB_LINK) + shell::GameConstants::QZ_PACKAGE_ANDROID;
    // Ratings 2 and 3 lead to a form and 4 and 5 to the store, so the change lies between 3 and 4.
    // An address sent by the server is used in place of the built-in form and gets the same tail.
    // In the last case nothing opens, yet the rating is still tracked and the popup still closes.
    const std::vector<Case> cases = {
        {std::nullopt, "", 2, {std::string(store::RateUsScript::kFeedbackForm) + tail}},
        {"",
         shell::GameConstants::QZ_PACKAGE_ANDROID,
         2,
         {std::string(store::RateUsScript::kRummyFeedbackForm) + tail}},
        {"https://server.example/form?x=", "", 2, {"https://server.example/form?x=" + tail}},
        {std::nullopt,
         "",
         3,
         {std::string(store::RateUsScript::kFeedbackForm) + "u%3D12/s%3Dabc/r%3D3/g%3D7"}},
        // The store app's scheme is no web address: the store's web page opens instead.
        {std::nullopt, shell::GameConstants::QZ_PACKAGE_ANDROID, 4, {store}},
        {std::nullopt, "com.brennick.teenpatti.playstore", 5, {}},
    };
    for (const Case& c : cases) {
        CM::ABFeatures features;
        features.feedBackURL = c.feedBackURL;
        // Both the features and the package are set before the popup is shown, as they decide what
        // the submit will open.
        shell::GameData::instance().setSocketMessage(features);
        shell::GameData::instance().app.packageIdentifier = c.package;
        // Emptied for each case, so links and events of the case before do not count, and so that
        // submit finds no link when it looks right after the button.
        opened.clear();
        tracked.clear();
        store::RateUsScript& popup = shownPopup();
        submit(popup, c.rating);
        EXPECT_EQ(opened, c.opens) << c.package << " " << c.rating;
        EXPECT_EQ(trackedOf("ClickedRate"), 1);
        EXPECT_EQ(trackedOf("RateFeedback"), c.rating < 4 ? 1 : 0);
        EXPECT_FALSE(popup.isShown());
    }
}

TEST_F(RateUs, TheSessionIsEscapedSoItCannotAddToTheAddress) {
    shell::GameData::instance().sessionId = "a&b=c/d e";
    // The session "a&b=c/d e" becomes a%26b%3Dc%2Fd%20e. The slashes between the fields stay
    // plain, so the escaped one inside the session cannot be taken for a separator. No account
    // message is set in this test, which gives 0 games.
    EXPECT_EQ(store::RateUsScript::feedbackUrl(1),
              std::string(store::RateUsScript::kFeedbackForm) + "u%3D12/s%3Da%26b%3Dc%2Fd%20e/r%3D1/g%3D0");
}
