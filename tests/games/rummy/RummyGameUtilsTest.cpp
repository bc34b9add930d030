/*
 * Covers the helper that stands between the lobby, the stored messages and the rummy table. A test
 * first stores what the server would have sent, such as templates, account details and feature
 * switches, and what the device remembers, then calls the helper and reads the port's records. The
 * first tests choose a template and a stake, the next ones send seat requests, and the rest cover
 * seat order, saved hands, timers, player states and cleaning up. What is stored lasts from one
 * call to the next, so the tests with many cases reset it on each pass.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "games/rummy/RummyGameData.h"
#include "games/rummy/RummyGameUtils.h"
#include "games/rummy/messages/RummyMessage/GameSetup.h"
#include "games/rummy/messages/RummyMessage/PlayerSeq.h"
#include "games/rummy/messages/RummyMessage/TableInfo.h"
#include "games/rummy/messages/RummyMessage/TableSeat.h"
#include "games/rummy/messages/RummyMessage/TableSeats.h"
#include "messages/common/CommonMessage/ABFeatures.h"
#include "messages/common/CommonMessage/AccountDetailResponse.h"
#include "messages/common/CommonMessage/GetAllTemplateResponse.h"
#include "messages/common/CommonMessage/NLBootResponse.h"
#include "messages/common/CommonMessage/RummyHSCondDet.h"
#include "messages/common/CommonMessage/RummyHSCondList.h"
#include "messages/common/CommonMessage/TemplateDetailResponse.h"
#include "shell/state/GameData.h"
#include "shell/util/CommonUtility.h"
#include "shell/util/LocalStorageUtility.h"
#include "tests/games/rummy/RummyFixture.h"

namespace rummy {
namespace {

using shell::LocalStorageUtility;
using Template = CommonMessage::TemplateDetailResponse;

// Sets the fields that these tests choose and check by; the others keep their defaults.
Template tmpl(int32_t id, int32_t fixedLimit, int32_t seats, int32_t ante, int32_t minBuyin) {
    Template t;
    t.templateID = id;
    t.fixedLimit = fixedLimit;
    t.maxPlayer = seats;
    t.ante = ante;
    t.minBuyin = minBuyin;
    return t;
}

class RummyUtils : public RummyFixture {
  protected:
    // Both refer to singletons that the base fixture resets, so a test begins without stored
    // messages, timers or player states.
    RummyGameUtils& utils = RummyGameUtils::Instance();
    shell::GameData& data = shell::GameData::instance();

    // Stores the general template list, which is searched when no boot answer applies.
    void storeTemplates(const std::vector<Template>& list) {
        CommonMessage::GetAllTemplateResponse all;
        all.getAllTemplate.emplace(list.begin(), list.end());
        data.setSocketMessage(all);
    }
    // Only builds the answer. One test stores it as a message, while another hands it straight to
    // getStakesList.
    CommonMessage::NLBootResponse boot(const std::vector<Template>& list) {
        CommonMessage::NLBootResponse response;
        response.getAllTemplate.emplace(list.begin(), list.end());
        return response;
    }
    // Stores the balance and the number of games played; the stake rules test both against their
    // ranges.
    void storeAccount(int64_t chips, int32_t games = 0) {
        CommonMessage::AccountDetailResponse account;
        account.chipsStck = chips;
        account.noOfGamePlayed = games;
        data.setSocketMessage(account);
    }
    void mergeStake(bool on) {
        CommonMessage::ABFeatures features;
        features.isMergeStake = on;
        data.setSocketMessage(features);
    }
};

// A template must match the table type through its fixedLimit and the stored seat count through
// maxPlayer. High stakes, type 2, looks in the boot answer when there is one, and there the last
// ante played must match as well. With a last ante of 200 and five seats, template 31 fails on its
// ante of 100 and 32 is chosen.
TEST_F(RummyUtils, TemplateChoice) {
    // Tens and units of the ids tell the entries apart: 11 and 12 differ only in seats, and 21 is
    // the high-stakes entry of this list, against 31 to 33 in the boot answer.
    storeTemplates({tmpl(11, 1, 5, 10, 800), tmpl(12, 1, 2, 10, 800), tmpl(21, 2, 5, 50, 4000),
                    tmpl(41, 4, 5, 20, 1600)});
    struct Case {
        const char* name;
        int32_t tableType;
        std::optional<int32_t> seats;
        bool withBoot;
        std::optional<int32_t> lastAnte;
        // Whether the stakes are merged; the last ante is then remembered under the other button's
        // key.
        bool merge;
        std::optional<int32_t> chosen;
    };
    const Case cases[] = {
        {"fixed template for five seats", 1, 5, false, std::nullopt, false, 11},
        {"fixed template for two seats", 1, 2, false, std::nullopt, false, 12},
        {"seat count never set: nothing", 1, std::nullopt, false, std::nullopt, false, std::nullopt},
        {"a seat count other than 2 or 5: nothing", 1, 3, false, std::nullopt, false, std::nullopt},
        {"bet rummy", 4, 5, false, std::nullopt, false, 41},
        {"high stakes without a boot answer: by fixed limit and seats, no ante test", 2, 5, false, 999, false,
         21},
        {"high stakes from the boot answer, no last ante: the first", 2, 5, true, std::nullopt, false, 31},
        {"high stakes from the boot answer by the last ante", 2, 5, true, 200, false, 32},
        {"a last ante no boot template has: nothing", 2, 5, true, 150, false, std::nullopt},
        {"the merged button's last ante", 2, 5, true, 200, true, 32},
        {"the boot answer only serves high stakes", 1, 5, true, std::nullopt, false, 11},
        {"no table type matches", 6, 5, false, std::nullopt, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each message and key that a case may leave out is removed first, otherwise the answer of
        // the case before would still be found.
        data.removeSocketMessage<CommonMessage::NLBootResponse>();
        data.removeSocketMessage<CommonMessage::ABFeatures>();
        LocalStorageUtility::clearData("numberOfPlayers");
        LocalStorageUtility::clearData("HIGH STAKESlastPlayedAnte");
        LocalStorageUtility::clearData("Rummy:PLAY NOWlastPlayedAnte");
        if (c.seats)
            LocalStorageUtility::storeLocally("numberOfPlayers", *c.seats);
        if (c.withBoot)
            data.setSocketMessage(
                boot({tmpl(31, 2, 5, 100, 8000), tmpl(32, 2, 5, 200, 16000), tmpl(33, 2, 2, 200, 16000)}));
        if (c.merge)
            mergeStake(true);
        // The ante is written under one key only, so the merged case can succeed only by reading
        // the key of the merged button.
        if (c.lastAnte)
            LocalStorageUtility::storeLocally(
                c.merge ? "Rummy:PLAY NOWlastPlayedAnte" : "HIGH STAKESlastPlayedAnte", *c.lastAnte);
        // Reduced to an optional id, so that finding nothing and finding the wrong template both
        // show up in one comparison.
        const auto chosen = utils.getTemplate(c.tableType);
        EXPECT_EQ(chosen ? std::optional<int32_t>(chosen->templateID) : std::nullopt, c.chosen);
    }
    data.removeSocketMessage<CommonMessage::GetAllTemplateResponse>();
    // The seat count is set to a value that has matched before, which leaves the missing list as
    // the reason for finding nothing.
    LocalStorageUtility::storeLocally("numberOfPlayers", 5);
    EXPECT_FALSE(utils.getTemplate(1)) << "no templates stored";
}

// Rules are tried from the end of the list. A rule counts when the player's path bit, chips and
// games all fit, and with a stake already stored it must also be allowed to override. Without such
// a rule the stored stake is used. The result has to be an ante on offer for the seat count: 300
// is not, so it becomes the last one, 400, and with no template for three seats it becomes 0.
TEST_F(RummyUtils, StakeToPreselect) {
    CommonMessage::RummyHSCondDet rule;
    // Fills one shared rule and returns a copy, so the rules of a list do not change one another.
    // The order is stake, path, chips from and to, games from and to, override; an upper bound of
    // -1 means no bound.
    auto condition = [&](int32_t ante, int32_t path, int64_t minChips, int64_t maxChips, int32_t minGames,
                         int32_t maxGames, bool override) {
        // The stake of a rule is carried in its tableType field.
        rule.tableType = ante;
        rule.path = path;
        rule.minChips = minChips;
        rule.maxChips = maxChips;
        rule.minGamePlayed = minGames;
        rule.maxGamePlayed = maxGames;
        rule.overrideValue = override;
        return rule;
    };
    // Five seats offer the antes 100, 200 and 400; the one template for two seats offers 800.
    const auto nl = boot({tmpl(31, 2, 5, 100, 8000), tmpl(32, 2, 5, 200, 16000), tmpl(33, 2, 5, 400, 32000),
                          tmpl(34, 2, 2, 800, 64000)});
    struct Case {
        const char* name;
        std::vector<CommonMessage::RummyHSCondDet> rules;
        std::optional<int32_t> stored;
        int32_t seats;
        int32_t result;
    };
    // Player 4321: 4321 % 4 == 1, the bit of value 2.
    const Case cases[] = {
        {"no rule applies: the stored stake", {condition(400, 15, 0, -1, 0, -1, false)}, 200, 5, 200},
        {"no stored stake: the rule's", {condition(400, 15, 0, -1, 0, -1, false)}, std::nullopt, 5, 400},
        {"the rule nearer the end wins",
         {condition(100, 15, 0, -1, 0, -1, false), condition(400, 15, 0, -1, 0, -1, false)},
         std::nullopt,
         5,
         400},
        {"a rule that may not override is skipped; an earlier one that may wins",
         {condition(100, 15, 0, -1, 0, -1, true), condition(400, 15, 0, -1, 0, -1, false)},
         200,
         5,
         100},
        {"path 0 admits nobody", {condition(100, 0, 0, -1, 0, -1, true)}, std::nullopt, 5, 400},
        {"path with the player's bit", {condition(100, 2, 0, -1, 0, -1, true)}, 200, 5, 100},
        {"path without it", {condition(100, 1, 0, -1, 0, -1, true)}, 200, 5, 200},
        {"chips above the bound", {condition(100, 15, 0, 4999, 0, -1, true)}, 200, 5, 200},
        {"chips below the minimum", {condition(100, 15, 5001, -1, 0, -1, true)}, 200, 5, 200},
        {"games above the bound", {condition(100, 15, 0, -1, 0, 6, true)}, 200, 5, 200},
        {"an ante no template of the seat count has: the last one's",
         {condition(300, 15, 0, -1, 0, -1, true)},
         200,
         5,
         400},
        {"no template of the seat count", {condition(300, 15, 0, -1, 0, -1, true)}, 200, 3, 0},
        {"two seats", {}, 800, 2, 800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The account sits just outside the bounds that should fail: 5000 chips against a maximum
        // of 4999 or a minimum of 5001, and 7 games against a maximum of 6.
        storeAccount(5000, 7);
        CommonMessage::RummyHSCondList list;
        // An empty rule list is stored as well, so the two-seat case replaces the rules of the
        // case before it.
        list.getAllTemplate.emplace(c.rules.begin(), c.rules.end());
        data.setSocketMessage(list);
        LocalStorageUtility::storeLocally("numberOfPlayers", c.seats);
        if (c.stored)
            LocalStorageUtility::storeLocally("HIGH STAKESlastPlayedAnte", *c.stored);
        else
            LocalStorageUtility::clearData("HIGH STAKESlastPlayedAnte");
        // Cleared on each pass, so the count below speaks for this call alone.
        port.events.clear();
        EXPECT_EQ(utils.getStakesList("HIGH STAKES", nl), c.result);
        ASSERT_EQ(port.events.size(), 1u);
        // The last field follows the result, while the list of stakes reads the same in each case,
        // also in those for two and three seats.
        EXPECT_EQ(port.events[0], (CommonLibrary::TrackingEvent{"MultHS", "", "100:200:400", "TableList",
                                                                std::to_string(c.result)}));
    }
    data.removeSocketMessage<CommonMessage::AccountDetailResponse>();
    port.events.clear();
    // Without account details the answer is 0 even though the boot answer has templates to offer.
    EXPECT_EQ(utils.getStakesList("HIGH STAKES", nl), 0);
    EXPECT_TRUE(port.events.empty()) << "nothing tracked without account details";
}

// Follows a lobby button to its end. The balance is compared with the template's minimum buy-in:
// enough chips send a seat request and open the table, too few open the store.
TEST_F(RummyUtils, FromALobbyButtonToTheTableOrTheStore) {
    storeTemplates({tmpl(11, 1, 5, 10, 800), tmpl(41, 4, 5, 20, 1600)});
    LocalStorageUtility::storeLocally("numberOfPlayers", 5);
    // A balance of 1000 covers the 800 of type 1 but not the 1600 of type 4, so the same account
    // goes both ways.
    storeAccount(1000);
    utils.gotoGameTable(1);
    ASSERT_EQ(port.seatRequests.size(), 1u);
    const auto& request = port.seatRequests[0];
    EXPECT_EQ(request.templateID, 11);
    EXPECT_TRUE(request.fixedLimit);
    EXPECT_EQ(request.chipsBal, 1000);
    EXPECT_EQ(request.gameId, 2);
    EXPECT_TRUE(request.isRealPlayer);
    EXPECT_FALSE(request.isPremium);
    EXPECT_EQ(port.openedTables, std::vector<int32_t>{1});
    // The minimum buy-in is kept for the table, and it is set on the way to the store too, as the
    // 1600 further down shows.
    EXPECT_EQ(RummyGameData::Instance().rummyMinBuyIn, 800);
    EXPECT_EQ(LocalStorageUtility::getIntValue("extremeStakesLaunchCount"), 0);

    // Not enough chips for bet rummy: the store, with the low-balance event.
    utils.gotoGameTable(4);
    EXPECT_EQ(port.seatRequests.size(), 1u);
    EXPECT_EQ(port.storeOpened, 1);
    EXPECT_EQ(RummyGameData::Instance().rummyMinBuyIn, 1600);
    ASSERT_EQ(port.events.size(), 1u);
    EXPECT_EQ(port.events[0],
              (CommonLibrary::TrackingEvent{"Lobby", "Display", "0", "LowBalanceBet", "1000"}));
    // The table type is stored even when the player ends up in the store.
    EXPECT_EQ(LocalStorageUtility::getIntValue("tableType"), 4);

    storeAccount(2000);
    utils.gotoGameTable(4);
    utils.gotoGameTable(4);
    EXPECT_EQ(port.seatRequests.size(), 3u);
    EXPECT_FALSE(port.seatRequests[1].fixedLimit);
    // Two, not three: the attempt that led to the store is not counted, and neither is the table
    // of type 1.
    EXPECT_EQ(LocalStorageUtility::getIntValue("extremeStakesLaunchCount"), 2);

    // No account details: the store opens, the event is dropped with a warning.
    data.removeSocketMessage<CommonMessage::AccountDetailResponse>();
    port.events.clear();
    shell::CommonUtility::warningLog();
    utils.gotoGameTable(2);
    EXPECT_EQ(port.storeOpened, 2);
    EXPECT_TRUE(port.events.empty());
    EXPECT_NE(shell::CommonUtility::warningLog().find("RummyGameUtils : gotoRummyGameTable() :"),
              std::string::npos);
}

// Checks where the template id of a request comes from: the bet picked earlier comes first, then
// the id passed in, then the template found by table type.
TEST_F(RummyUtils, SeatRequestTemplateAndWhatIsSentWithoutOne) {
    storeTemplates({tmpl(51, 5, 5, 10, 800)});
    LocalStorageUtility::storeLocally("numberOfPlayers", 5);
    shell::CommonUtility::warningLog();
    utils.sendFindMeAGameReq(5, 0);
    EXPECT_TRUE(port.seatRequests.empty()) << "no account details";
    EXPECT_NE(shell::CommonUtility::warningLog().find("no account details"), std::string::npos);

    storeAccount(900);
    // Used up by the first request that is sent. The second call passes the same arguments but
    // gets 60, the id it was given.
    RummyGameData::Instance().brSelectedTemplateID = 77;
    utils.sendFindMeAGameReq(5, 60);
    utils.sendFindMeAGameReq(5, 60);
    utils.sendFindMeAGameReq(5, 0);
    utils.sendFindMeAGameReq(6, 0);
    // Four calls give three requests, because type 6 has no template and no id was passed for it.
    ASSERT_EQ(port.seatRequests.size(), 3u);
    EXPECT_EQ(port.seatRequests[0].templateID, 77) << "the bet picked serves one request";
    EXPECT_EQ(port.seatRequests[1].templateID, 60);
    EXPECT_EQ(port.seatRequests[2].templateID, 51);
    EXPECT_NE(shell::CommonUtility::warningLog().find("no template for table type 6"), std::string::npos);
    // The last call stored its table type although it sent nothing.
    EXPECT_EQ(LocalStorageUtility::getIntValue("tableType"), 6);
}

// The array maps a view to a seat id. Turning it keeps the seats in their order round the table
// and only moves the start, so each player keeps the same neighbours.
TEST_F(RummyUtils, SeatsTurnSoThePlayerSitsInViewZero) {
    auto seat = [](int32_t id, int64_t user) {
        RummyMessage::TableSeat s;
        s.id = id;
        s.player.emplace().userID = user;
        return std::optional<RummyMessage::TableSeat>(s);
    };
    // One entry is empty, as for a seat nobody has taken, and the search has to step over it to
    // reach the player in seat 4.
    const std::vector<std::optional<RummyMessage::TableSeat>> seats = {seat(1, 9), std::nullopt,
                                                                       seat(4, 4321), seat(5, 7)};
    std::array<int32_t, 5> views = {1, 2, 3, 4, 5};
    RummyGameUtils::rotateTableSeats(seats, views, 4321);
    // Seat 4 moves to view 0 and the others follow in a circle: 4, 5, then 1, 2, 3.
    EXPECT_EQ(views, (std::array<int32_t, 5>{4, 5, 1, 2, 3}));
    std::array<int32_t, 5> unseated = {1, 2, 3, 4, 5};
    RummyGameUtils::rotateTableSeats(seats, unseated, 1111);
    EXPECT_EQ(unseated, (std::array<int32_t, 5>{1, 2, 3, 4, 5}));
    // Seats numbered from 0: a player without a seat is not taken for the one in seat 0.
    const std::vector<std::optional<RummyMessage::TableSeat>> fromZero = {seat(0, 9), seat(1, 7)};
    // Starts already turned, with seat 0 in view 2. Taking a missing player for seat 0 would turn
    // it to 0, 1, 2, 3, 4, so an unchanged array shows that this does not happen.
    std::array<int32_t, 5> watching = {3, 4, 0, 1, 2};
    RummyGameUtils::rotateTableSeats(fromZero, watching, 1111);
    EXPECT_EQ(watching, (std::array<int32_t, 5>{3, 4, 0, 1, 2}));
    // A user id of 0 matches no seated player either.
    RummyGameUtils::rotateTableSeats(fromZero, watching, 0);
    EXPECT_EQ(watching, (std::array<int32_t, 5>{3, 4, 0, 1, 2}));
}

// A saved grouping is the player's own arrangement of a hand, and it is valid only while it holds
// the same cards as the server's hand. Order and grouping may differ, but each card must occur
// equally often. In any other case, text that cannot be read included, the server's groups are
// returned.
TEST_F(RummyUtils, SavedGroupingAppliesOnlyToTheSameCards) {
    // The 7d is in here twice, so a check that ignored how often a card occurs could be told from
    // one that counts.
    const CardGroups server = {{"5h", "1s", "7d", "7d"}, {"j", "9c"}};
    struct Case {
        const char* name;
        std::optional<std::string> saved;
        bool used;
    };
    const Case cases[] = {
        {"nothing saved", std::nullopt, false},
        {"the same cards regrouped", R"([["7d","7d"],["1s","j","9c"],["5h"]])", true},
        {"one card more", R"([["7d","7d"],["1s","j","9c"],["5h","2c"]])", false},
        {"one card less", R"([["7d","7d"],["1s","j","9c"]])", false},
        {"a duplicate replaced by another card", R"([["7d","8d"],["1s","j","9c"],["5h"]])", false},
        {"not JSON", R"([["7d","7d"],["1s")", false},
        {"not an array of arrays", R"({"groups":[]})", false},
        {"a code that is not text", R"([["7d","7d"],["1s","j","9c"],[5]])", false},
        {"empty text", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.saved)
            utils.saveRummyHandCardsList(*c.saved, 512);
        else
            LocalStorageUtility::clearData("rummyHandCardsList512");
        const CardGroups chosen = utils.getLatestCardsList(server, 512);
        if (c.used)
            EXPECT_EQ(chosen, (CardGroups{{"7d", "7d"}, {"1s", "j", "9c"}, {"5h"}}));
        else
            EXPECT_EQ(chosen, server);
    }
    EXPECT_EQ(utils.getLatestCardsList({}, 512), CardGroups{});
    // Written as JSON without spaces under a key that ends in the table id, so different tables do
    // not overwrite each other.
    utils.saveRummyHandCardsList(CardGroups{{"1s", "2s"}, {"j"}}, 77);
    EXPECT_EQ(LocalStorageUtility::getStringValue("rummyHandCardsList77"), R"([["1s","2s"],["j"]])");
}

// Five tables are remembered, the latest first. After tables 1 to 7 the list is 7, 6, 5, 4, 3, and
// the entries of 1 and 2 are gone.
TEST_F(RummyUtils, SavedGroupingsAreKeptForTheMostRecentTablesOnly) {
    for (int64_t table = 1; table <= 7; ++table)
        utils.saveRummyHandCardsList(R"([["1s"]])", table);
    // Saving for a table already in the list moves it to the front and removes none: 4, 7, 6, 5,
    // 3.
    utils.saveRummyHandCardsList(R"([["2s"]])", 4);
    for (int64_t table = 1; table <= 7; ++table)
        EXPECT_EQ(LocalStorageUtility::hasEntry(RummyGameUtils::handCardsKey(table)), table >= 3) << table;
    EXPECT_EQ(LocalStorageUtility::getStringValue("rummyHandCardsTables"), "4,7,6,5,3");
    // A new table pushes out the one at the end, now table 3. Table 4 would have been next to last
    // without its second save, and keeps its newer text.
    utils.saveRummyHandCardsList(R"([["3s"]])", 8);
    EXPECT_FALSE(LocalStorageUtility::hasEntry("rummyHandCardsList3"));
    EXPECT_EQ(LocalStorageUtility::getStringValue("rummyHandCardsList4"), R"([["2s"]])");
}

// A snapshot holds the total, the time left and the moment it was taken. The time left is then
// worked out from the monotonic clock, and the time elapsed is the total minus what is left.
TEST_F(RummyUtils, TimerSnapshotsCountOnTheMonotonicClock) {
    utils.savePlayerTurnTimer(15000, 1000);
    EXPECT_EQ(utils.getTotalTurnTime(), 0) << "1000 ms left is not worth keeping";
    EXPECT_EQ(utils.getLeftTurnTime(), 0);
    // The limit holds for the total as well: 1000 ms is refused although 5000 are said to be left.
    // Just above it, 1001 ms left is kept.
    utils.savePlayerTurnTimer(1000, 5000);
    EXPECT_EQ(utils.getTotalTurnTime(), 0);
    utils.savePlayerTurnTimer(15000, 1001);
    EXPECT_EQ(utils.getLeftTurnTime(), 1001);

    utils.savePlayerTurnTimer(15000, 9000);
    port.clock.advance(2.5);
    port.clock.jumpWallClock(-3600000);  // a device clock change changes nothing
    // 9000 less the 2500 that have passed is 6500, and 15000 less 6500 gives the 8500 elapsed.
    EXPECT_EQ(utils.getLeftTurnTime(), 6500);
    EXPECT_EQ(utils.getElapsedTurnTime(), 8500);
    // Now 12.5 s have passed against 9 s left, so the time left stops at 0 and the elapsed time at
    // the full total.
    port.clock.advance(10);
    EXPECT_EQ(utils.getLeftTurnTime(), 0);
    EXPECT_EQ(utils.getElapsedTurnTime(), 15000);

    utils.saveDeclareTimer(30000, 20000);
    port.clock.advance(1.25);
    EXPECT_EQ(utils.getTotalDeclareTime(), 30000);
    // 20000 less 1250 is 18750, which leaves 11250 of the 30000 as elapsed. The turn timer saved
    // above does not enter into it.
    EXPECT_EQ(utils.getLeftDeclareTime(), 18750);
    EXPECT_EQ(utils.getElapsedFinishTime(), 11250);
    utils.clearDeclareTimer();
    EXPECT_EQ(utils.getLeftDeclareTime(), 0);
    // A time left that is negative to begin with comes back as it is and is not raised to 0.
    EXPECT_EQ(utils.getTimeLeft(-5, 0), -5);
}

TEST_F(RummyUtils, PlayerStatesKeepOneRecordPerPlayer) {
    utils.savePlayerState(9, 20, -400, 2);
    utils.savePlayerState(7, 0, 900, 1);
    // The second save for player 9 overwrites the first record where it stands, so the count stays
    // at two and the record is still at index 0.
    utils.savePlayerState(9, 40, -800, 0);
    ASSERT_EQ(utils.getPlayerState().size(), 2u);
    const auto& first = utils.getPlayerState()[0];
    EXPECT_EQ(first.gPlayerId, 9);
    EXPECT_EQ(first.playerID, 9);
    EXPECT_EQ(first.points, 40);
    EXPECT_EQ(first.chipValue, -800);
    EXPECT_EQ(first.status, 0);
    utils.removePlayerState(9);
    // Removing a player without a record changes nothing.
    utils.removePlayerState(123);
    ASSERT_EQ(utils.getPlayerState().size(), 1u);
    EXPECT_EQ(utils.getPlayerState()[0].gPlayerId, 7);
    utils.clearPlayerStates();
    EXPECT_TRUE(utils.getPlayerState().empty());
}

// Setup, seats and playing order are dropped so that a new table cannot start from those of the
// last one. The table info stays stored.
TEST_F(RummyUtils, ANewTableForgetsTheLastTablesMessages) {
    data.setSocketMessage(RummyMessage::GameSetup());
    data.setSocketMessage(RummyMessage::TableSeats());
    data.setSocketMessage(RummyMessage::PlayerSeq());
    data.setSocketMessage(RummyMessage::TableInfo());
    RummyGameUtils::removeGameTableMessages();
    EXPECT_FALSE(data.getSocketMessage<RummyMessage::GameSetup>());
    EXPECT_FALSE(data.getSocketMessage<RummyMessage::TableSeats>());
    EXPECT_FALSE(data.getSocketMessage<RummyMessage::PlayerSeq>());
    EXPECT_TRUE(data.getSocketMessage<RummyMessage::TableInfo>());
}

}  // namespace
}  // namespace rummy
