// The rummy lobby in the running client: the main lobby's rummy tile opens it, the server's items
// become its play buttons, and PLAY NOW asks for a seat on the variant's template and opens the
// rummy table, which the server's frames then fill.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "games/rummy/messages/RummyMessage/SwitchPopUpResponse.h"
#include "games/rummy/messages/RummyMessage/SwitchTableDetail.h"
#include "games/rummy/messages/RummyMessage/TableInfo.h"
#include "games/rummy/messages/RummyMessage/TableSeat.h"
#include "games/rummy/messages/RummyMessage/TableSeats.h"
#include "games/rummy/messages/RummyMessage/TakeToLobby.h"
#include "games/rummy/messages/RummyMessage/TrnPlayerDet.h"
#include "games/rummy/messages/RummyMessage/TrnPlayerList.h"
#include "messages/JavaWrapper.h"
#include "messages/common/CommonMessage/ABFeatures.h"
#include "messages/common/CommonMessage/AccountDetailResponse.h"
#include "messages/common/CommonMessage/AdhocMessageResponse.h"
#include "messages/common/CommonMessage/DealContextConfig.h"
#include "messages/common/CommonMessage/FindMeAGame.h"
#include "messages/common/CommonMessage/GetAllTemplate.h"
#include "messages/common/CommonMessage/GetAllTemplateResponse.h"
#include "messages/common/CommonMessage/LobbyItemList.h"
#include "messages/common/CommonMessage/NLBootRequest.h"
#include "messages/common/CommonMessage/NLBootResponse.h"
#include "messages/common/CommonMessage/PaymentShopRequest.h"
#include "messages/common/CommonMessage/ReturningBonusClaimRequest.h"
#include "messages/common/CommonMessage/ReturningBonusInfo.h"
#include "messages/common/CommonMessage/ReturningBonusResponse.h"
#include "messages/common/CommonMessage/RummyTournamentDet.h"
#include "messages/common/CommonMessage/TemplateDetailResponse.h"
#include "messages/common/CommonMessage/TournamentRequest.h"
#include "messages/common/CommonMessage/TournamentResponse.h"
#include "messages/common/CommonMessage/XJMainLobbyRequest.h"
#include "tests/app/GuestSession.h"
#include "tests/games/rummy/RummyTableMessages.h"

namespace {

using namespace std::chrono_literals;
namespace CM = CommonMessage;
namespace RM = RummyMessage;
using testsupport::ClientProcess;

constexpr const char* kTiles = "MainLobbyController/layer2/PlayNowButtons/Fade/ScrollRect/Content/";
constexpr const char* kButtons = "RummyLobbyController/layer2/PlayNowButtons/Fade/ScrollRect/Content/";
constexpr int64_t kTable = 700;
// The coin-to-chip notice, and where the profile bar stands while its coins fly.
constexpr const char* kNotice = "PopupCanvas/Layer1/ConversionAnimPopup";
constexpr const char* kLiftedBar = "PopupCanvas/Layer2/LobbyPlayerProfile";

std::string press(const std::string& path) {
    return R"({"action":0,"path":")" + path + R"("})";
}
std::string text(const std::string& path) {
    return R"({"action":1,"path":")" + path + R"("})";
}
std::string visible(const std::string& path) {
    return R"({"action":2,"path":")" + path + R"("})";
}

CM::TemplateDetailResponse stake(int32_t id, int32_t fixedLimit, int32_t seats, int32_t minBuyin) {
    CM::TemplateDetailResponse t;
    t.templateID = id;
    t.fixedLimit = fixedLimit;
    t.maxPlayer = seats;
    t.minBuyin = minBuyin;
    t.ante = minBuyin / 80;
    t.variationList.emplace();
    return t;
}

// Tournaments 60 and 61: 2 and 3 deals, joining for 300 and 600.
CM::TournamentResponse twoTournaments() {
    CM::TournamentResponse list;
    list.gameId = 2;
    list.itemToShow = 0;
    list.dealsRummyDetList.emplace();
    for (int32_t i = 0; i < 2; ++i) {
        CM::RummyTournamentDet row;
        row.templateId = 60 + i;
        row.prizes = std::vector<int64_t>{1000 * (i + 1), 500};
        row.noOfPlayers = 6;
        row.noOfDeals = 2 + i;
        row.minBuyIn = 300 * (i + 1);
        list.dealsRummyDetList->push_back(row);
    }
    return list;
}

class RummyLobbyEndToEndTest : public testsupport::GuestSession {
  protected:
    // Signs in with the rummy tile on the main lobby and taps it (after `onMainLobby` has sent
    // what arrives on the main lobby); ends on the rummy lobby with its template request answered
    // by the server.
    void openTheRummyLobby(ClientProcess& client, const CM::ABFeatures& features,
                           const std::function<void()>& onMainLobby = {}) {
        signInWithTiles(client, {2});
        ASSERT_TRUE(waitForVisible(client, std::string(kTiles) + "RUMMY", true)) << log();
        if (onMainLobby)
            onMainLobby();
        client.send(press(std::string(kTiles) + "RUMMY"));
        ASSERT_TRUE(waitForScene(client, 6)) << log();
        auto templates = server.expectFrame(CM::GetAllTemplate::CLASS_ID, 10s);
        ASSERT_TRUE(templates) << log();
        EXPECT_EQ(testsupport::member(templates->message(), "gameId"), "2");
        answer(features);
        CM::AccountDetailResponse account;
        account.chipsStck = 5000;
        answer(account);
        CM::LobbyItemList items;
        items.itemId = std::vector<int32_t>{1, 2, 3, 4};
        answer(items);
    }
    // Five-seat tables, no feature switched on.
    static CM::ABFeatures fiveSeats() {
        CM::ABFeatures features;
        features.defaultOption = 5;
        return features;
    }
    // The rummy lobby with deals rummy on, and DEALS RUMMY pressed: the list is asked for.
    void askForTheDealsList(ClientProcess& client) {
        CM::ABFeatures features;
        features.defaultOption = 5;
        features.dealsRummyEnable = true;
        openTheRummyLobby(client, features);
        const std::string button = std::string(kButtons) + "DEALS RUMMY";
        ASSERT_TRUE(waitForVisible(client, button, true)) << log();
        client.send(press(button));
    }
};

TEST_F(RummyLobbyEndToEndTest, PlayNowFromTheRummyTileSeatsThePlayerAtARummyTable) {
    auto client = start();
    CM::ABFeatures features;
    features.defaultOption = 5;  // five-seat tables
    features.dealsRummyEnable = true;
    openTheRummyLobby(*client, features);
    CM::GetAllTemplateResponse all;
    all.getAllTemplate.emplace();
    all.getAllTemplate->push_back(stake(30, 1, 2, 400));
    all.getAllTemplate->push_back(stake(31, 1, 5, 400));
    answer(all);

    // PLAY NOW, HOW TO PLAY and DEALS RUMMY; no bet rummy without its feature switch.
    ASSERT_TRUE(waitForVisible(*client, std::string(kButtons) + "Rummy:PLAY NOW", true)) << log();
    EXPECT_TRUE(waitForVisible(*client, std::string(kButtons) + "Rummy:HOW TO PLAY", true));
    EXPECT_TRUE(waitForVisible(*client, std::string(kButtons) + "DEALS RUMMY", true));
    EXPECT_EQ(client->ask(R"({"action":2,"path":")" + std::string(kButtons) + R"(BET RUMMY"})"), "False");

    client->send(press(std::string(kButtons) + "Rummy:PLAY NOW"));
    auto seat = server.expectFrame(CM::FindMeAGame::CLASS_ID, 10s);
    ASSERT_TRUE(seat) << log();
    const auto request = CommonLibrary::JavaWrapper::read<CM::FindMeAGame>(seat->message());
    EXPECT_EQ(request.templateID, 31) << "the five-seat template of points rummy";
    EXPECT_EQ(request.gameId, 2);
    EXPECT_TRUE(request.fixedLimit);
    EXPECT_EQ(request.chipsBal, 5000);
    ASSERT_TRUE(waitForScene(*client, 7)) << log();

    RM::TableInfo info;
    info.tableID = kTable;
    info.maxPlayer = 5;
    info.tableType = 1;
    server.sendMessage(info.classID, kTable, CommonLibrary::JavaWrapper::write(info));
    RM::TableSeats seats;
    seats.seats.emplace();
    RM::TableSeat mine = rummy::msg::seat(2, 77);
    mine.player->loginID = "Guest";
    seats.seats->push_back(mine);
    server.sendMessage(seats.classID, kTable, CommonLibrary::JavaWrapper::write(seats));
    for (int i = 0;
         i < 500 &&
         client->ask(text("RummyGameController/layer2/PlayerProfiles/RummyPlayerView0/Name")) != "Guest";
         ++i)
        std::this_thread::sleep_for(20ms);
    EXPECT_EQ(client->ask(text("RummyGameController/layer2/PlayerProfiles/RummyPlayerView0/Name")), "Guest")
        << log();
}

// The coin-to-chip notice lifts the lobby's profile bar onto the popup canvas while the coins fly.
// Left in the middle of it, by PLAY NOW to a table, the bar goes with its lobby: nothing of it
// stays drawn over the table, now or when the notice's later steps would have run.
TEST_F(RummyLobbyEndToEndTest, TheProfileBarLiftedForTheConversionNoticeGoesWithTheLobbyToTheTable) {
    auto client = start();
    openTheRummyLobby(*client, fiveSeats());
    CM::GetAllTemplateResponse all;
    all.getAllTemplate.emplace();
    all.getAllTemplate->push_back(stake(31, 1, 5, 400));
    answer(all);
    ASSERT_TRUE(waitForVisible(*client, std::string(kButtons) + "Rummy:PLAY NOW", true)) << log();
    ASSERT_TRUE(waitForVisible(*client, kLiftedBar, true)) << "the coins fly from the lifted bar" << log();

    client->send(press(std::string(kButtons) + "Rummy:PLAY NOW"));
    ASSERT_TRUE(server.expectFrame(CM::FindMeAGame::CLASS_ID, 10s)) << log();
    ASSERT_TRUE(waitForScene(*client, 7)) << log();
    EXPECT_TRUE(waitForVisible(*client, kLiftedBar, false)) << "the lobby's bar over the table";
    EXPECT_TRUE(waitForVisible(*client, kNotice, false));
    std::this_thread::sleep_for(2s);
    EXPECT_EQ(client->ask(visible(kLiftedBar)), "False");
    EXPECT_EQ(client->ask(visible("RummyGameController/layer1/GameHeader")), "True");
}

// Closed before its coins fly, the notice takes no later step: the bar stays on the lobby's own
// layer instead of being lifted over whatever the player opens next.
TEST_F(RummyLobbyEndToEndTest, TheConversionNoticeClosedAtOnceLeavesTheProfileBarOnTheLobby) {
    auto client = start();
    openTheRummyLobby(*client, fiveSeats());
    ASSERT_TRUE(waitForVisible(*client, kNotice, true)) << log();
    client->send(press(std::string(kNotice) + "/PopupPrefab/PopupView/CloseButton"));
    ASSERT_TRUE(waitForVisible(*client, kNotice, false)) << log();
    std::this_thread::sleep_for(2s);
    EXPECT_EQ(client->ask(visible(kLiftedBar)), "False");
    EXPECT_EQ(client->ask(visible("RummyLobbyController/layer1/LobbyPlayerProfile")), "True");
}

// Without the chips the stake asks for, PLAY NOW asks for no seat: it opens the chip store for
// lack of balance, tracks why, and the player stays in the lobby.
TEST_F(RummyLobbyEndToEndTest, PlayNowWithoutTheChipsForTheStakeOpensTheStoreInstead) {
    auto client = start();
    CM::ABFeatures features;
    features.defaultOption = 5;
    openTheRummyLobby(*client, features);
    CM::AccountDetailResponse poor;
    poor.chipsStck = 100;
    answer(poor);
    CM::GetAllTemplateResponse all;
    all.getAllTemplate.emplace();
    all.getAllTemplate->push_back(stake(31, 1, 5, 400));
    answer(all);
    ASSERT_TRUE(waitForVisible(*client, std::string(kButtons) + "Rummy:PLAY NOW", true)) << log();
    for (int i = 0;
         i < 500 && client->ask("@@" + std::to_string(CM::GetAllTemplateResponse::CLASS_ID)) == "null"; ++i)
        std::this_thread::sleep_for(20ms);

    client->send(press(std::string(kButtons) + "Rummy:PLAY NOW"));
    std::optional<CommonLibrary::Frame> shop;
    while (auto frame = server.nextFrame(10s)) {
        EXPECT_NE(frame->classID, CM::FindMeAGame::CLASS_ID) << "a seat asked for without the chips";
        if (frame->classID == CM::PaymentShopRequest::CLASS_ID) {
            shop = frame;
            break;
        }
    }
    ASSERT_TRUE(shop) << log();
    bool tracked = false;
    for (int i = 0; i < 500 && !tracked; ++i) {
        for (const std::string& target : http.targets())
            tracked = tracked || (target.find("LowBalanceRegular") != std::string::npos &&
                                  target.find("100") != std::string::npos);
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_TRUE(tracked) << log();
    EXPECT_TRUE(waitForScene(*client, 6));
}

// The multi-stake boot list that comes before the template list is put on PLAY NOW once the
// templates arrive.
TEST_F(RummyLobbyEndToEndTest, ABootListBeforeTheTemplatesGivesPlayNowItsStakesWhenTheyArrive) {
    auto client = start();
    CM::ABFeatures features;
    features.defaultOption = 5;
    features.nlVariableBoot = true;
    features.isMergeStake = true;
    openTheRummyLobby(*client, features);
    auto bootRequest = server.expectFrame(CM::NLBootRequest::CLASS_ID, 10s);
    ASSERT_TRUE(bootRequest) << log();
    EXPECT_EQ(testsupport::member(bootRequest->message(), "gameId"), "2");
    CM::NLBootResponse boots;
    boots.gameId = 2;
    boots.eligibleTemplateId.emplace();
    boots.ImageList.emplace();
    boots.sdStreakDet.emplace();
    boots.getAllTemplate.emplace();
    boots.getAllTemplate->push_back(stake(41, 2, 5, 800));
    boots.getAllTemplate->push_back(stake(42, 2, 5, 1600));
    answer(boots);
    const std::string arrows = std::string(kButtons) + "Rummy:PLAY NOW/StakeBarBtns/RightArrow";
    ASSERT_TRUE(waitForVisible(*client, std::string(kButtons) + "Rummy:PLAY NOW", true)) << log();
    EXPECT_EQ(client->ask(R"({"action":2,"path":")" + arrows + R"("})"), "False") << "no templates yet";

    CM::GetAllTemplateResponse all;
    all.getAllTemplate.emplace();
    all.getAllTemplate->push_back(stake(31, 1, 5, 400));
    answer(all);
    EXPECT_TRUE(waitForVisible(*client, arrows, true)) << log();
}

// A contextual deal that reaches the rummy lobby opens the lobby's own deal popup.
TEST_F(RummyLobbyEndToEndTest, AContextualDealOpensTheRummyLobbysDealPopup) {
    auto client = start();
    CM::ABFeatures features;
    features.defaultOption = 5;
    openTheRummyLobby(*client, features);
    CM::DealContextConfig deal;
    deal.dealId = 8;
    deal.header = "h";
    deal.message = "m";
    deal.chips = 25000;
    deal.price = 99;
    deal.offerPrice = 79;
    deal.badgeMessage = "0";
    deal.gid = 2;
    deal.prodId = 5;
    deal.dealExpiryTime = 300'000;
    answer(deal);
    const std::string popup = "PopupCanvas/Layer3/RummyLobbyContextualDealPopup";
    ASSERT_TRUE(waitForVisible(*client, popup, true)) << log();
    EXPECT_EQ(client->ask(text(popup + "/PopupPrefab/PopupView/TotalChips")), "25,000");
}

// HOW TO PLAY opens the rummy help, fetched from the asset server, at its first section.
TEST_F(RummyLobbyEndToEndTest, HowToPlayOpensTheHelpAtItsFirstSection) {
    serveRemoteBundle("xjrummyhelp");
    auto client = start();
    CM::ABFeatures features;
    features.defaultOption = 5;
    openTheRummyLobby(*client, features);
    const std::string button = std::string(kButtons) + "Rummy:HOW TO PLAY";
    ASSERT_TRUE(waitForVisible(*client, button, true)) << log();
    client->send(press(button));
    const std::string help = "PopupCanvas/Layer1/RummyHelpPopup";
    ASSERT_TRUE(waitForVisible(*client, help, true)) << log();
    EXPECT_EQ(client->ask(text(help + "/PopupPrefab/PopupView/Section")), "Basics");
}

// The deals list's help opens at the deals section; once it closes, it has handed back to the
// list, and the next HOW TO PLAY opens at the first section again.
TEST_F(RummyLobbyEndToEndTest, TheDealsListsHelpOpensAtTheDealsSectionAndHandsBackWhenClosed) {
    serveRemoteBundle("xjrummyhelp");
    auto client = start();
    askForTheDealsList(*client);
    ASSERT_TRUE(server.expectFrame(CM::TournamentRequest::CLASS_ID, 10s)) << log();
    answer(twoTournaments());
    const std::string list = "PopupCanvas/Layer1/DealsRummyPopup/PopupPrefab/PopupView/";
    ASSERT_TRUE(waitForVisible(*client, list + "InfoButton", true)) << log();
    client->send(press(list + "InfoButton"));
    const std::string help = "PopupCanvas/Layer1/RummyHelpPopup";
    ASSERT_TRUE(waitForVisible(*client, help, true)) << log();
    const auto section = [&](const std::string& wanted) {
        for (int i = 0; i < 200; ++i) {
            if (client->ask(text(help + "/PopupPrefab/PopupView/Section")) == wanted)
                return true;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    };
    EXPECT_TRUE(section("Deals rummy")) << client->ask(text(help + "/PopupPrefab/PopupView/Section"));
    client->send(press(help + "/PopupPrefab/PopupView/CloseButton"));
    ASSERT_TRUE(waitForVisible(*client, help, false)) << log();

    const std::string howToPlay = std::string(kButtons) + "Rummy:HOW TO PLAY";
    ASSERT_TRUE(waitForVisible(*client, howToPlay, true)) << log();
    client->send(press(howToPlay));
    ASSERT_TRUE(waitForVisible(*client, help, true)) << log();
    EXPECT_TRUE(section("Basics")) << client->ask(text(help + "/PopupPrefab/PopupView/Section"));
}

// DEALS RUMMY lists every tournament of the server's list, one row each in a scrolling list;
// a row's join asks for a seat in that tournament and opens the rummy table as a deals table.
TEST_F(RummyLobbyEndToEndTest, DealsRummyListsTheTournamentsAndJoinsTheOneTapped) {
    auto client = start();
    askForTheDealsList(*client);
    auto ask = server.expectFrame(CM::TournamentRequest::CLASS_ID, 10s);
    ASSERT_TRUE(ask) << log();
    EXPECT_EQ(testsupport::member(ask->message(), "gameId"), "2");

    struct Tournament {
        std::vector<int64_t> prizes;
        int32_t players, deals;
        int64_t joining;
        std::string first, second, dealsLabel, join;  // "" second and deals: hidden
    };
    const std::vector<Tournament> six = {
        {{1000, 500}, 6, 2, 300, "1,000", "500", "2 Deals", "300"},
        {{99999}, 2, 2, 99999, "99,999", "", "", "99,999"},
        {{250000, 120000}, 6, 3, 150000, "2.5L", "1.2L", "3 Deals", "1.5L"},
        {{800, 400}, 3, 1, 100, "800", "400", "1 Deal", "100"},
        {{2000000, 1000000}, 6, 6, 1000000, "20L", "10L", "", "10L"},
        {{600, 300}, 4, 2, 200, "600", "300", "2 Deals", "200"},
    };
    CM::TournamentResponse list;
    list.gameId = 2;
    list.dealsRummyDetList.emplace();
    for (std::size_t i = 0; i < six.size(); ++i) {
        CM::RummyTournamentDet row;
        row.templateId = 60 + static_cast<int32_t>(i);
        row.prizes = six[i].prizes;
        row.noOfPlayers = six[i].players;
        row.noOfDeals = six[i].deals;
        row.minBuyIn = six[i].joining;
        list.dealsRummyDetList->push_back(row);
    }
    answer(list);
    const std::string popup = "PopupCanvas/Layer1/DealsRummyPopup/PopupPrefab/PopupView/";
    const std::string rows = popup + "ScrollRect/Content/";
    ASSERT_TRUE(waitForVisible(*client, rows + "Row5", true)) << log();
    EXPECT_EQ(client->ask(text(popup + "playerBalance")), "5,000");
    EXPECT_EQ(client->ask(R"({"action":2,"path":")" + popup + R"(InfoButton"})"), "True");
    auto shown = [&](const std::string& path) {
        return client->ask(R"({"action":2,"path":")" + path + R"("})") == "True";
    };
    for (std::size_t i = 0; i < six.size(); ++i) {
        SCOPED_TRACE(i);
        const std::string row = rows + "Row" + std::to_string(i) + "/";
        const Tournament& t = six[i];
        EXPECT_EQ(client->ask(text(row + "firstPrizeCount")), t.first);
        EXPECT_EQ(shown(row + "secondPrizeObj"), !t.second.empty());
        if (!t.second.empty()) {
            EXPECT_EQ(client->ask(text(row + "secondPrizeObj/secondPrizeCount")), t.second);
        }
        EXPECT_EQ(client->ask(text(row + "playersCount")), std::to_string(t.players));
        EXPECT_EQ(shown(row + "dealsCountBg"), !t.dealsLabel.empty());
        if (!t.dealsLabel.empty()) {
            EXPECT_EQ(client->ask(text(row + "dealsCountBg/dealsCount")), t.dealsLabel);
        }
        EXPECT_EQ(client->ask(text(row + "JoinButton/Label")), t.join);
    }

    // The sixth is reached by scrolling the list.
    EXPECT_EQ(client->ask("test:drag " + popup + "ScrollRect 0 300"), "ok");
    client->send(press(rows + "Row5/JoinButton"));
    auto seat = server.expectFrame(CM::FindMeAGame::CLASS_ID, 10s);
    ASSERT_TRUE(seat) << log();
    EXPECT_EQ(CommonLibrary::JavaWrapper::read<CM::FindMeAGame>(seat->message()).templateID, 65);
    EXPECT_TRUE(waitForScene(*client, 7)) << log();
}

// A list the player closed stays closed: the next visit of the rummy lobby does not ask for it.
TEST_F(RummyLobbyEndToEndTest, AClosedDealsListDoesNotReopenOnTheNextVisit) {
    auto client = start();
    askForTheDealsList(*client);
    ASSERT_TRUE(server.expectFrame(CM::TournamentRequest::CLASS_ID, 10s)) << log();
    answer(twoTournaments());
    const std::string list = "PopupCanvas/Layer1/DealsRummyPopup";
    ASSERT_TRUE(waitForVisible(*client, list, true)) << log();
    client->send(press(list + "/PopupPrefab/PopupView/CloseButton"));
    ASSERT_TRUE(waitForVisible(*client, list, false)) << log();

    const std::string back = "RummyLobbyController/layer1/LobbyPlayerProfile/BackToLobby";
    ASSERT_TRUE(waitForVisible(*client, back, true)) << log();
    client->send(press(back));
    ASSERT_TRUE(server.expectFrame(CM::XJMainLobbyRequest::CLASS_ID, 10s)) << log();
    answer(mainLobby({2}));
    ASSERT_TRUE(waitForScene(*client, 3)) << log();
    ASSERT_TRUE(waitForVisible(*client, std::string(kTiles) + "RUMMY", true)) << log();
    client->send(press(std::string(kTiles) + "RUMMY"));
    ASSERT_TRUE(waitForScene(*client, 6)) << log();
    EXPECT_FALSE(server.expectFrame(CM::TournamentRequest::CLASS_ID, 1s)) << "the closed list came back";
}

// The mega bonus's Play Now for a rummy challenge passes the rummy lobby straight on to a rummy
// table: without multi-stake boots there is no boot list to wait for.
TEST_F(RummyLobbyEndToEndTest, AMegaBonusStartWithoutMultiStakeBootsGoesOnToTheTable) {
    auto client = start();
    signInWithTiles(
        *client, {2}, [&] { answer(newRummyChallenge()); }, true);
    const std::string play = "PopupCanvas/Layer1/MegaBonusPopup/PopupPrefab/PopupView/Button";
    ASSERT_TRUE(waitForVisible(*client, play, true)) << log();
    client->send(press(play));
    ASSERT_TRUE(waitForScene(*client, 7)) << log();
    EXPECT_NE(log().find("RummyLobbyController : no multi-stake boot list to wait for"), std::string::npos)
        << "through the rummy lobby";
}

// A rummy switch offer sent to the rummy lobby opens the lobby's offer popup.
TEST_F(RummyLobbyEndToEndTest, ASwitchOfferSentToTheRummyLobbyOpensTheLobbysPopup) {
    auto client = start();
    CM::ABFeatures features;
    features.defaultOption = 5;
    features.switchGameEnabled = true;
    openTheRummyLobby(*client, features);
    for (int i = 0;
         i < 500 && client->ask("@@" + std::to_string(CM::AccountDetailResponse::CLASS_ID)) == "null"; ++i)
        std::this_thread::sleep_for(20ms);
    RM::SwitchPopUpResponse offer;
    offer.header = "Try Other Games";
    offer.content = "Fancy some poker?";
    offer.autoclosure = 60000;
    offer.availableSwitchOPtion.emplace();
    RM::SwitchTableDetail poker;
    poker.id = 22;
    poker.target = "Target 22";
    poker.targetGid = 3;
    poker.targetTemplateId = 31;
    poker.reward = 500;
    offer.availableSwitchOPtion->push_back(poker);
    answer(offer);
    const std::string popup = "PopupCanvas/Layer2/SwitchLobbyGrp";
    ASSERT_TRUE(waitForVisible(*client, popup, true)) << log();
    EXPECT_EQ(client->ask(text(popup + "/PopupPrefab/PopupView/PopupTitle")), "Fancy some poker?");
    EXPECT_EQ(client->ask(text(popup + "/PopupPrefab/PopupView/SwitchLobbyBtn0/GameName")), "POKER");
}

// A tournament's player list kept from the deals table is walked when the lobby opens: another
// player's lost place opens nothing; the player's own prize place opens the result popup.
TEST_F(RummyLobbyEndToEndTest, BackFromATournamentTheLobbyShowsOnlyThePlayersOwnResult) {
    auto client = start();
    askForTheDealsList(*client);
    ASSERT_TRUE(server.expectFrame(CM::TournamentRequest::CLASS_ID, 10s)) << log();
    answer(twoTournaments());
    const std::string join =
        "PopupCanvas/Layer1/DealsRummyPopup/PopupPrefab/PopupView/ScrollRect/Content/Row0/JoinButton";
    ASSERT_TRUE(waitForVisible(*client, join, true)) << log();
    client->send(press(join));
    ASSERT_TRUE(waitForScene(*client, 7)) << log();

    RM::TrnPlayerList players;
    players.trnStartTime = 30000;
    players.tournamentType = 1;
    players.playerList.emplace();
    for (auto [player, rank, status, won] :
         {std::tuple{int64_t{90}, 2, 0, int64_t{0}}, std::tuple{int64_t{77}, 1, 1, int64_t{5000}}}) {
        RM::TrnPlayerDet entry;
        entry.trnPlayer = player;
        entry.rank = rank;
        entry.status = status;
        entry.chipsWon = won;
        players.playerList->push_back(entry);
    }
    server.sendMessage(players.classID, kTable, CommonLibrary::JavaWrapper::write(players));
    for (int i = 0; i < 500 && client->ask("@@" + std::to_string(RM::TrnPlayerList::CLASS_ID)) == "null"; ++i)
        std::this_thread::sleep_for(20ms);
    RM::TakeToLobby back;
    back.gplayerID = 77;
    server.sendMessage(back.classID, kTable, CommonLibrary::JavaWrapper::write(back));
    ASSERT_TRUE(waitForScene(*client, 6)) << log();

    const std::string won = "PopupCanvas/Layer1/DealsRummyTournamentResultPopup";
    ASSERT_TRUE(waitForVisible(*client, won, true)) << log();
    EXPECT_EQ(client->ask(text(won + "/PopupPrefab/PopupView/ChipValue")), "5,000");
    EXPECT_EQ(client->ask(R"({"action":2,"path":")" + won + R"(/PopupPrefab/PopupView/Rank1"})"), "True");
    EXPECT_EQ(client->ask(text(won + "/PopupPrefab/PopupView/Rank1/Place")), "1st")
        << "the badge names the place";
    EXPECT_EQ(client->ask(R"({"action":2,"path":")" + won + R"(/PopupPrefab/PopupView/OkayButton"})"),
              "True");
    EXPECT_EQ(client->ask(R"({"action":2,"path":"PopupCanvas/Layer1/DealsRummyTournamentLostPopup"})"),
              "False")
        << "the other player's lost place is not the player's";
    // The prize's chips fly up out of the popup, with their sound.
    const std::string chip = won + "/PopupPrefab/PopupView/ChipFlyAnim/Chip0";
    ASSERT_TRUE(waitForVisible(*client, chip, true)) << log();
    std::vector<int> heights;
    for (int i = 0; i < 100 && heights.size() < 2; ++i) {
        int x = 0, y = 0;
        if (std::sscanf(client->ask("test:position " + chip).c_str(), "%d %d", &x, &y) == 2 &&
            (heights.empty() || y != heights.back()))
            heights.push_back(y);
        std::this_thread::sleep_for(10ms);
    }
    ASSERT_EQ(heights.size(), 2u) << "the chip stood still";
    EXPECT_GT(heights[1], heights[0]) << "it flies up";
    EXPECT_TRUE(waitForSound(*client, "CHIPS_COLLECTION")) << client->ask("test:audio");
    client->send(press(won + "/PopupPrefab/PopupView/OkayButton"));
    EXPECT_TRUE(waitForVisible(*client, won, false)) << log();
}

// Before the first bet-rummy launches BET RUMMY explains the game first; only its play button
// asks for the bet-rummy stakes.
TEST_F(RummyLobbyEndToEndTest, BetRummyExplainsItselfFirstAndAsksForStakesOnPlay) {
    auto client = start();
    CM::ABFeatures features;
    features.defaultOption = 5;
    features.isExtreamStake = true;
    features.extreamStakePopup = 3;
    features.isBRBootSelector = true;
    openTheRummyLobby(*client, features);
    const std::string button = std::string(kButtons) + "BET RUMMY";
    ASSERT_TRUE(waitForVisible(*client, button, true)) << log();
    client->send(press(button));
    const std::string info = "PopupCanvas/Layer1/betsRummyInfoPopup";
    ASSERT_TRUE(waitForVisible(*client, info, true)) << log();
    EXPECT_FALSE(server.expectFrame(CM::NLBootRequest::CLASS_ID, 300ms)) << "nothing asked before play";

    client->send(press(info + "/PopupPrefab/PopupView/PlayButton"));
    auto ask = server.expectFrame(CM::NLBootRequest::CLASS_ID, 10s);
    ASSERT_TRUE(ask) << log();
    EXPECT_TRUE(CommonLibrary::JavaWrapper::read<CM::NLBootRequest>(ask->message()).IsBetRummy);
    EXPECT_TRUE(waitForVisible(*client, info, false)) << log();
}

// A returning-bonus calendar that arrived on the main lobby opens when the rummy lobby opens, on
// popup layer 3, and collecting it claims today's day.
TEST_F(RummyLobbyEndToEndTest, TheHeldReturningBonusOpensInTheRummyLobby) {
    auto client = start();
    CM::ABFeatures features;
    features.defaultOption = 5;
    openTheRummyLobby(*client, features, [&] {
        CM::ReturningBonusResponse calendar;
        calendar.dayCounter = 1;
        calendar.returningBonusInfo.emplace();
        for (int32_t day = 1; day <= 3; ++day) {
            CM::ReturningBonusInfo info;
            info.dayCounter = day;
            info.bonusChips = day * 500;
            calendar.returningBonusInfo->push_back(info);
        }
        answer(calendar);
        ASSERT_TRUE(waitForLog("ReturningBonusResponse")) << log();
    });
    EXPECT_EQ(client->ask(R"({"action":2,"path":"PopupCanvas/Layer2/ReturningBonusPopup"})"), "False")
        << "the main lobby had already opened";
    const std::string popup = "PopupCanvas/Layer3/ReturningBonusPopup";
    ASSERT_TRUE(waitForVisible(*client, popup, true)) << log();
    EXPECT_EQ(client->ask(text(popup + "/PopupPrefab/PopupView/Days/Day1/DayTypeText")), "Today");
    client->send(press(popup + "/PopupPrefab/PopupView/CollectButton"));
    auto claim = server.expectFrame(CM::ReturningBonusClaimRequest::CLASS_ID, 10s);
    ASSERT_TRUE(claim) << log();
    EXPECT_EQ(testsupport::member(claim->message(), "bonusChips"), "500");
}

// News that arrived on the main lobby leaves its icon in the rummy lobby; the news does not open
// by itself a second time, and the icon reopens it.
TEST_F(RummyLobbyEndToEndTest, StoredNewsPutsItsIconInTheRummyLobby) {
    auto client = start();
    CM::ABFeatures features;
    features.defaultOption = 5;
    const std::string news = "PopupCanvas/Layer2/AdhocZoom";
    openTheRummyLobby(*client, features, [&] {
        CM::AdhocMessageResponse item;
        item.image = "festival";
        item.button1 = "okay";
        item.button2 = "okay";
        item.label1 = "b1_fine";
        item.label2 = "b2_later";
        item.strRedirect = "na";
        answer(item);
        ASSERT_TRUE(waitForVisible(*client, news, true)) << log();
        client->send(press(news + "/PopupPrefab/PopupView/Button2"));
        ASSERT_TRUE(waitForVisible(*client, news, false)) << log();
    });
    const std::string icon = "RummyLobbyController/layer1/AdhocIcon/AdhocButton";
    ASSERT_TRUE(waitForVisible(*client, icon, true)) << log();
    EXPECT_EQ(client->ask(R"({"action":2,"path":")" + news + R"("})"), "False");
    client->send(press(icon));
    EXPECT_TRUE(waitForVisible(*client, news, true)) << log();
}

}  // namespace
