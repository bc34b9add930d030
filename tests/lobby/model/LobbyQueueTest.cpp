/*
 * Exercises four pieces of lobby logic that decide which popups and claims appear: the bonus
 * queue, claim amounts, entry rules by previous scene, and the popup list plan. Each is called
 * directly with plain values, so no scene or engine is needed. Apart from the claim amounts, which
 * remember a carried value between calls, every check depends only on the arguments passed.
 */
#include <gtest/gtest.h>

#include <limits>

#include "lobby/model/BonusQueue.h"
#include "lobby/model/ClaimAmounts.h"
#include "lobby/model/LobbyEntryRules.h"
#include "lobby/model/PopupListPlan.h"

namespace lobby {
namespace {

using Types = std::vector<std::optional<int64_t>>;

TEST(BonusQueueTest, TakesTypesInOrderAndDropsWhatCannotShow) {
    struct Case {
        const char* name;
        bool windowShowing;
        std::optional<Types> types;
        BonusQueue::Kind kind;
        std::optional<std::size_t> show;
        // `show` and `dropped` are both positions in the list as it was passed in. In the last
        // case, index 2 is shown while 0, 1 and 3 are dropped, so erasing the dropped entries
        // first would make `show` point at the wrong one.
        std::vector<std::size_t> dropped;
    };
    const Case cases[] = {
        {"daily then special: special first", false, Types{4, 1}, BonusQueue::Kind::Show, 1, {}},
        {"welcome before social and daily", false, Types{4, 3, 2}, BonusQueue::Kind::Show, 2, {}},
        {"earliest of a type", false, Types{4, 4}, BonusQueue::Kind::Show, 0, {}},
        {"empty list refreshes", false, Types{}, BonusQueue::Kind::Refresh, std::nullopt, {}},
        {"no list", false, std::nullopt, BonusQueue::Kind::NoList, std::nullopt, {}},
        {"window open waits", true, Types{4, 1}, BonusQueue::Kind::WindowOpen, std::nullopt, {}},
        {"type 5 alone is dropped and refreshes",
         false,
         Types{5},
         BonusQueue::Kind::Refresh,
         std::nullopt,
         {0}},
        {"unknown and empty records dropped beside a show",
         false,
         Types{7, std::nullopt, 4, 5},
         BonusQueue::Kind::Show,
         2,
         {0, 1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The order follows the type, not the position: {4, 3, 2} shows index 2. When dropping
        // leaves nothing to show, as with {5}, the answer is Refresh, just as for an empty list.
        const auto step = BonusQueue::next(c.windowShowing, c.types);
        EXPECT_EQ(step.kind, c.kind);
        EXPECT_EQ(step.show, c.show);
        EXPECT_EQ(step.dropped, c.dropped);
    }
}

TEST(ClaimAmountsTest, NarrowsByClampingAndCarriesWideClaims) {
    EXPECT_FALSE(ClaimAmounts::opensWindow(0));
    EXPECT_FALSE(ClaimAmounts::opensWindow(-3));
    EXPECT_TRUE(ClaimAmounts::opensWindow(5000));
    EXPECT_EQ(ClaimAmounts::narrow(5000), 5000);
    // This is 2147483658, eleven more than the int32 maximum, so narrowing gives 2147483647. Its
    // negative is clamped to the int32 minimum in the same way.
    const int64_t wide = (int64_t{1} << 31) + 10;
    EXPECT_EQ(ClaimAmounts::narrow(wide), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(ClaimAmounts::narrow(-wide), std::numeric_limits<int32_t>::min());

    ClaimAmounts amounts;
    amounts.carry(5000);
    EXPECT_EQ(amounts.carried(), 0u) << "an amount that fits needs no carrying";
    amounts.carry(wide);
    // A carried amount is matched by its narrowed value. Asking for 5000 returns 5000 and leaves
    // the carried amount waiting; asking for the clamped value returns the wide one and uses it
    // up.
    EXPECT_EQ(amounts.shownChips(5000), 5000);
    EXPECT_EQ(amounts.shownChips(ClaimAmounts::narrow(wide)), wide);
    EXPECT_EQ(amounts.shownChips(ClaimAmounts::narrow(wide)), std::numeric_limits<int32_t>::max())
        << "a carried amount is used once";
}

TEST(LobbyEntryRulesTest, PreviousSceneDecidesRequestTrackingAndDeal) {
    struct Case {
        int32_t prev;
        std::optional<LobbyEntryRules::PopupRequestArgs> request;
        bool tracks;
        bool dealOpens;
    };
    const int32_t game = 2;
    // Only scenes 5, 7 and 9 produce a request. In this table the deal opens wherever lobby data
    // is not tracked, and scenes 0 and 10 are the ones that do both.
    const Case cases[] = {
        {1, std::nullopt, false, true}, {2, std::nullopt, false, true}, {3, std::nullopt, true, false},
        {4, std::nullopt, true, false}, {5, {{game, 1}}, false, true},  {7, {{game, 1}}, false, true},
        {9, {{game, 1}}, false, true},  {10, std::nullopt, true, true}, {0, std::nullopt, true, true},
        {8, std::nullopt, true, false}, {6, std::nullopt, true, false}, {-1, std::nullopt, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prev);
        // The first argument says whether a claim has just been made. It is false throughout this
        // loop, so the previous scene alone decides.
        EXPECT_EQ(LobbyEntryRules::popupRequest(false, c.prev, game), c.request);
        EXPECT_EQ(LobbyEntryRules::tracksLobbyData(c.prev), c.tracks);
        EXPECT_EQ(LobbyEntryRules::targetDealAutoOpens(c.prev), c.dealOpens);
    }
    // After a claim the request is for no game and no context, from wherever.
    EXPECT_EQ(LobbyEntryRules::popupRequest(true, 3, game), (LobbyEntryRules::PopupRequestArgs{0, 0}));
}

TEST(PopupListPlanTest, CountsEntriesByTypeAndSwitchState) {
    using List = std::vector<std::optional<int32_t>>;
    // The two 1s account for the count of two, and the empty entry adds to no total.
    const List twoRateUs{1, 1, 9, 5, std::nullopt};
    auto plan = PopupListPlan::plan(twoRateUs, false, false);
    EXPECT_EQ(plan.rateUsShows, 2);
    EXPECT_EQ(plan.inviteShows, 1);
    EXPECT_EQ(plan.videoAdOffers, 1);

    plan = PopupListPlan::plan(twoRateUs, false, true);
    EXPECT_EQ(plan.rateUsShows, 0) << "nothing once the switch-lobby popup was opened";
    EXPECT_EQ(plan.inviteShows, 1);

    // The second argument marks a game switch. It silences the rate-us and invite counts but
    // leaves the video offer, which the third argument does not touch either.
    plan = PopupListPlan::plan(twoRateUs, true, false);
    EXPECT_EQ(plan.rateUsShows + plan.inviteShows, 0) << "a game switch runs only the video routine";
    EXPECT_EQ(plan.videoAdOffers, 1);

    // A missing list is accepted and plans nothing.
    plan = PopupListPlan::plan(std::nullopt, false, false);
    EXPECT_EQ(plan.rateUsShows + plan.inviteShows + plan.videoAdOffers, 0);
}

}  // namespace
}  // namespace lobby
