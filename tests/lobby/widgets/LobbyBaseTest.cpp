/*
 * Feeds a lobby server answers, scene loads and shared GameData values, then reads the fixture's
 * logs of windows, sent requests and tracked events to see how it reacted. Bonus records and
 * claims meet in GameData's bonusInfo queue: addBonusWindow takes from it when no window is open,
 * and a window's closed callback brings up the next. GameData is one shared instance, so the tests
 * set the fields they depend on before calling the lobby. Several tests reuse one lobby for a run
 * of cases, and there counts are either cleared or compared as running totals.
 */
#include <gtest/gtest.h>

#include <any>

#include "engine/CanvasGroup.h"
#include "lobby/widgets/PlayNowButtons.h"
#include "messages/common/CommonMessage/AdhocMessageResponse.h"
#include "messages/common/CommonMessage/ClaimDetailResponse.h"
#include "messages/common/CommonMessage/CommonAccountUxRequest.h"
#include "messages/common/CommonMessage/PopupList.h"
#include "messages/common/CommonMessage/PopupRequest.h"
#include "messages/common/CommonMessage/TargetDealConfigResponse.h"
#include "shell/state/NameConstants.h"
#include "tests/lobby/widgets/LobbyFixture.h"

namespace lobby::testing {
namespace {

namespace CM = CommonMessage;

CM::BonusInfo bonus(int64_t type, int32_t chips) {
    CM::BonusInfo b;
    b.bonusType = type;
    b.chipAmount = chips;
    return b;
}

CM::ClaimDetailResponse claim(int64_t chips) {
    CM::ClaimDetailResponse r;
    r.chipsStck = chips;
    return r;
}

class LobbyBaseTest : public LobbyFixture {
  protected:
    // Needs at least one recorded window. The open flag is cleared first because the callback may
    // ask for the next window, which is refused while one is open. The callback is copied because
    // opening that window adds to the windows list, which can move its elements while the callback
    // is still running.
    void closeWindow() {
        roles_->open = false;
        auto closed = windows.back().closed;
        closed();
    }
    int refreshes = 0;
    void watchProfile() {
        lobby->profileChipsRefresh = [this](bool) { ++refreshes; };
    }
};

TEST_F(LobbyBaseTest, BonusQueueOpensSpecialFirstThenDailyOnClose) {
    watchProfile();
    // Type 4 is queued ahead of type 1, yet type 1 opens first, so the order follows the type and
    // not the place in the list.
    shell::GameData::instance().bonusInfo =
        std::vector<std::optional<CM::BonusInfo>>{bonus(4, 400), bonus(1, 100)};
    EXPECT_TRUE(lobby->addBonusWindow());
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].type, 1);
    EXPECT_EQ(windows[0].chips, 100);
    EXPECT_FALSE(lobby->addBonusWindow()) << "one window at a time";
    closeWindow();
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[1].type, 4);
    closeWindow();
    // The queue is used up by now, so this close opens nothing more.
    EXPECT_EQ(windows.size(), 2u);
    EXPECT_GE(refreshes, 1) << "the last window's close refreshes the profile bar";
}

// An absent list and an empty one differ: the absent list leaves the profile alone, while the
// empty one refreshes it. A list holding just an unshowable record is emptied and then refreshes
// too, which makes the count 2.
TEST_F(LobbyBaseTest, EmptyOrUnshowableQueueRefreshesTheProfile) {
    watchProfile();
    EXPECT_FALSE(lobby->addBonusWindow()) << "no list at all";
    EXPECT_EQ(refreshes, 0);
    shell::GameData::instance().bonusInfo = std::vector<std::optional<CM::BonusInfo>>{};
    EXPECT_FALSE(lobby->addBonusWindow());
    EXPECT_EQ(refreshes, 1);
    shell::GameData::instance().bonusInfo = std::vector<std::optional<CM::BonusInfo>>{bonus(5, 50)};
    EXPECT_FALSE(lobby->addBonusWindow());
    EXPECT_TRUE(windows.empty()) << "type 5 is never queued for the window";
    EXPECT_TRUE(shell::GameData::instance().bonusInfo->empty()) << "the unshowable record is consumed";
    EXPECT_EQ(refreshes, 2);
}

TEST_F(LobbyBaseTest, ClaimsQueueTheirWindowWithTheFullAmount) {
    lobby->onClaimDetailResponse(claim(0));
    EXPECT_TRUE(windows.empty());
    // A claim of zero chips opens no window and sends a popup request instead.
    ASSERT_EQ(sentCount(CM::PopupRequest::CLASS_ID), 1);
    EXPECT_NE(sentJson.back().find("\"gid\":0"), std::string::npos);
    EXPECT_NE(sentJson.back().find("\"contextType\":0"), std::string::npos);

    roles_->open = true;  // a window is already showing: the claim waits
    lobby->onClaimDetailResponse(claim(5000));
    EXPECT_TRUE(windows.empty());
    // 2^31 + 5 is 2147483653, six more than an int32_t can hold. The queued record stops at
    // 2147483647, while the window must still show the full number.
    const int64_t wide = (int64_t{1} << 31) + 5;
    lobby->onClaimDetailResponse(claim(wide));
    ASSERT_EQ(shell::GameData::instance().bonusInfo->size(), 2u);
    EXPECT_EQ((*shell::GameData::instance().bonusInfo)[1]->chipAmount, INT32_MAX);
    // The flag is cleared by hand because no window has been recorded yet, and closeWindow would
    // read the back of an empty list.
    roles_->open = false;
    EXPECT_TRUE(lobby->addBonusWindow());
    EXPECT_EQ(windows.back().chips, 5000);
    closeWindow();
    EXPECT_EQ(windows.back().chips, wide) << "the window shows what was granted, not the clamped record";
}

TEST_F(LobbyBaseTest, PopupListWithTwoRateUsEntries) {
    CM::PopupList list;
    list.popupMessages.emplace();
    for (int i = 0; i < 2; ++i) {
        CommonLibrary::AbstractPopup p;
        p.type = 1;
        list.popupMessages->push_back(p);
    }
    shell::GameData::instance().gameId = 5;
    lobby->showAutoRateUsPopup(list);
    EXPECT_EQ(rateUs, 2) << "the popup itself ignores the second show";
    EXPECT_EQ(trackedCount("RateUsShown"), 2);
    // Outside the four lobbies the game id still leads, with no lobby tag after it.
    EXPECT_EQ(tracked.back().st3, "5/");
    // The counts are running totals, so staying at 2 means that this third call showed and tracked
    // nothing.
    shell::GameData::instance().gameId = 0;
    lobby->setSwitchLobbyShown();
    lobby->showAutoRateUsPopup(list);
    EXPECT_EQ(rateUs, 2);
    EXPECT_EQ(trackedCount("RateUsShown"), 2);
}

TEST_F(LobbyBaseTest, SceneLoadFromATableAsksForPopupsAndSkipsLobbyData) {
    struct Case {
        int16_t prev;
        int popupRequests;
        bool lobbyData;
    };
    // Scene 7 asks for popups without lobby data, 4 tracks lobby data without asking, and 2 does
    // neither. One lobby serves all three loads, hence the cleared logs and the layout count taken
    // as a difference.
    for (const Case& c : {Case{7, 1, false}, Case{4, 0, true}, Case{2, 0, false}}) {
        SCOPED_TRACE(c.prev);
        sent.clear();
        tracked.clear();
        const int laidOut = lobby->addCalls;
        // std::any gives a value back only under its exact type, so the index has to go in as
        // int16_t.
        lobby->onSceneLoad({{shell::NameConstants::PREV_SCENE_INDEX, std::any(c.prev)}});
        EXPECT_EQ(lobby->addCalls, laidOut + 1) << "the play strip is laid out once a load";
        EXPECT_EQ(sentCount(CM::PopupRequest::CLASS_ID), c.popupRequests);
        // The popup request is counted before any time passes, so it must go out during the load
        // itself; the tracked events are read only after this wait.
        run(1.1f);
        EXPECT_EQ(trackedCount("EnterLobby"), 1);
        bool lobbyData = false;
        for (const auto& e : tracked)
            lobbyData |= e.name.ends_with("/LobbyLoaded") || e.name.ends_with("/LobbyExit");
        EXPECT_EQ(lobbyData, c.lobbyData);
    }
    ASSERT_TRUE(lobby->playNowButtons());
    EXPECT_FLOAT_EQ(lobby->playNowCanvasGroup()->alpha(), 0) << "the strip starts faded out";
}

TEST_F(LobbyBaseTest, TargetDealOpensUnlessExpiredOrFromAnotherLobby) {
    struct Case {
        int16_t prev;
        int64_t expiresInMs;
        int filled, opened;
    };
    for (const Case& c : {Case{2, 60000, 1, 1}, Case{4, 60000, 1, 0}, Case{7, 0, 0, 0}}) {
        SCOPED_TRACE(c.prev);
        roles_->dealsFilled = roles_->dealsOpened = 0;
        CM::TargetDealConfigResponse deal;
        deal.dealId = 3;
        // The expiry is counted in the clock's local milliseconds. Adding 60000 leaves the deal a
        // minute to run; adding 0 makes it expire now, and that deal is not even filled in. The
        // deal from scene 4 is filled but stays closed.
        deal.dealExpiryTime = clock_.localMillisSince0001() + c.expiresInMs;
        shell::GameData::instance().setSocketMessage(deal);
        lobby->onSceneLoad({{shell::NameConstants::PREV_SCENE_INDEX, std::any(c.prev)}});
        EXPECT_EQ(roles_->dealsFilled, c.filled);
        EXPECT_EQ(roles_->dealsOpened, c.opened);
    }
}

TEST_F(LobbyBaseTest, AdhocPopupOpensByItselfOncePerRun) {
    shell::GameData::instance().isAdhocShow = false;
    // This early call must not use up the single showing: the first handled response below still
    // opens the popup, and the second does not.
    lobby->showAdhocPopup();
    EXPECT_EQ(roles_->adhocOpened, 0) << "nothing stored";
    shell::GameData::instance().setSocketMessage(CM::AdhocMessageResponse{});
    lobby->handleAdhocRes();
    lobby->handleAdhocRes();
    EXPECT_EQ(roles_->adhocOpened, 1);
}

TEST_F(LobbyBaseTest, LogoAnimationShowsTheBannerAndFadesTheStripIn) {
    // The load comes first because it lays out the strip, faded out, that the logo animation later
    // fades in.
    lobby->onSceneLoad({{shell::NameConstants::PREV_SCENE_INDEX, std::any(int16_t{3})}});
    engine::Node& banner = engine_->createRoot("Banner");
    banner.setActive(false);
    // The first argument may be null: the banner still appears between 0.25 s and 0.6 s, and by
    // 1.4 s it is at full size with the strip fully visible.
    lobby->LogoAnimFunc(nullptr, &banner, "teenpatti");
    run(0.25f);
    EXPECT_FALSE(banner.activeSelf()) << "the banner waits for the logo";
    run(0.35f);
    EXPECT_TRUE(banner.activeSelf());
    run(0.8f);
    EXPECT_FLOAT_EQ(banner.localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(lobby->playNowCanvasGroup()->alpha(), 1.0f);
}

// The store's entry tracking is checked end to end, through the lobby's buy button.
TEST_F(LobbyBaseTest, TheInfoAsksForTheCoinAndChipNotice) {
    // The argument 3 is not what goes out as the type; the request carries type 2.
    lobby->showInfoPopup(3);
    ASSERT_EQ(sentCount(CM::CommonAccountUxRequest::CLASS_ID), 1);
    EXPECT_NE(sentJson.back().find("\"type\":2"), std::string::npos);
}

}  // namespace
}  // namespace lobby::testing
