// The rummy table in the running client: a rejoin opens it, and the server's rummy frames drive
// it from the table's set-up through a turn, a pick and a discard to the game's result.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "games/rummy/messages/GroupCards.h"
#include "games/rummy/messages/RummyMessage.h"
#include "messages/JavaWrapper.h"
#include "messages/common/CommonMessage.h"
#include "tests/app/ClientProcess.h"
#include "tests/app/GuestSession.h"
#include "tests/games/rummy/RummyTableMessages.h"

namespace {

using namespace std::chrono_literals;
namespace CM = CommonMessage;
namespace RM = RummyMessage;
constexpr int64_t kTable = 500;
constexpr int64_t kMe = 77;  // the session's player
constexpr const char* kLayer = "RummyGameController/layer2/";
constexpr const char* kLabels = "RummyGameController/layer2/RummyTable/";
constexpr const char* kHelp = "PopupCanvas/Layer1/RummyHelpPopup";

std::string click(const std::string& path) {
    return R"({"action":0,"path":")" + path + R"("})";
}

// The open pile's top card, under kLayer.
constexpr const char* kOpenCard = "Deck/OpenDeck/OpenCard1";
constexpr const char* kSeats = "RummyGameController/layer2/PlayerProfiles/";

// The running part of a chair's turn ring.
std::string ring(int chair) {
    return std::string(kSeats) + "RummyPlayerView" + std::to_string(chair) + "/TurnTimer/ColorFill";
}

RM::TableSeat seat(int32_t id, int64_t player, const std::string& name) {
    RM::TableSeat s = rummy::msg::seat(id, player);
    s.player->loginID = name;
    return s;
}

bool waitForHand(testsupport::ClientProcess& client, const std::string& codes);

class RummyTableEndToEndTest : public testsupport::GuestSession {
  protected:
    void toTable(const CommonLibrary::AbstractMessage& message) {
        server.sendMessage(message.classID, kTable, CommonLibrary::JavaWrapper::write(message));
    }
    // Signs in and rejoins the rummy table kTable.
    bool rejoinTheTable(testsupport::ClientProcess& client) {
        signInAsGuest(client);
        dropAndReconnect(client);
        finishLogin([&] {
            CM::CurrentTableInfo table;
            table.tableId = kTable;
            table.gid = 2;
            answer(table);
        });
        return waitForScene(client, 7);
    }
    // Signs in, rejoins the table kTable and has the server name it a deals table.
    bool rejoinTheDealsTable(testsupport::ClientProcess& client) {
        if (!rejoinTheTable(client) || !server.expectFrame(RM::Setup::CLASS_ID, 10s))
            return false;
        RM::TableInfo info;
        info.tableID = kTable;
        info.maxPlayer = 6;
        info.tableType = 4;  // deals rummy in the server's numbering
        toTable(info);
        return true;
    }
    void openTable(int32_t maxPlayer, int32_t tableType) {
        RM::TableInfo info;
        info.tableID = kTable;
        info.maxPlayer = maxPlayer;
        info.tableType = tableType;
        toTable(info);
    }
    // Asha in seat 0, the player in seat 3.
    void seatAshaAndTheGuest() {
        RM::TableSeats seats;
        seats.seats.emplace();
        seats.seats->push_back(seat(0, 11, "Asha"));
        seats.seats->push_back(seat(3, kMe, "Guest"));
        toTable(seats);
    }
    // Rejoins a table of that server type, seats Asha and the player (first in the order of
    // play) and deals the five cards below, Asha dealing.
    bool dealTheGuestIn(testsupport::ClientProcess& client, int32_t tableType) {
        if (!rejoinTheTable(client) || !server.expectFrame(RM::Setup::CLASS_ID, 10s))
            return false;
        openTable(5, tableType);
        seatAshaAndTheGuest();
        RM::PlayerSeq order;
        order.playerIdList = std::vector<int64_t>{kMe, 11};
        toTable(order);
        dealFiveCards(11);
        return waitForHand(client, "1s 2s 3s 9h 9h");
    }
    // The hand {1s 2s 3s} {9h 9h}, the joker 5d, 7c on the open pile.
    void dealFiveCards(int64_t dealer) {
        RM::GameSetup deal;
        deal.playerHandCard.emplace();
        deal.playerHandCard->push_back(std::vector<std::optional<std::string>>{"1s", "2s", "3s"});
        deal.playerHandCard->push_back(std::vector<std::optional<std::string>>{"9h", "9h"});
        deal.jokerCard = "5d";
        deal.openDeck = std::vector<std::optional<std::string>>{"7c"};
        deal.closedDeckSize = 90;
        deal.dealer = dealer;
        toTable(deal);
    }
    // Asks for a label's text until it is the one wanted (about 10 s at most).
    static bool waitForText(testsupport::ClientProcess& client, const std::string& label,
                            const std::string& text, const std::string& under = kLabels) {
        const std::string command = R"({"action":1,"path":")" + under + label + R"("})";
        for (int i = 0; i < 1000; ++i) {
            if (client.ask(command) == text)
                return true;
            std::this_thread::sleep_for(10ms);
        }
        ADD_FAILURE() << label << " reads \"" << client.ask(command) << "\", not \"" << text << "\"";
        return false;
    }
};

// The codes the hand's card views show, left to right, read card by card through the hook.
std::string handCodes(testsupport::ClientProcess& client) {
    std::string out;
    for (int i = 0; i < 14; ++i) {
        const std::string code = client.ask(
            R"({"action":1,"path":"RummyGameController/layer2/HandCards/Card)" + std::to_string(i) + R"("})");
        if (!code.empty())
            out += (out.empty() ? "" : " ") + code;
    }
    return out;
}

// Waits until the hand's card views show these codes (about 10 s at most).
bool waitForHand(testsupport::ClientProcess& client, const std::string& codes) {
    for (int i = 0; i < 500; ++i) {
        if (handCodes(client) == codes)
            return true;
        std::this_thread::sleep_for(10ms);
    }
    ADD_FAILURE() << "the hand shows \"" << handCodes(client) << "\", not \"" << codes << "\"";
    return false;
}

RM::GamePlayNotif notif(int32_t type, int64_t player, const std::string& card = "") {
    RM::GamePlayNotif n;
    n.notifType = type;
    n.playingUser = player;
    if (!card.empty())
        n.cardId = card;
    n.timeLeft = 30000;
    n.playTimeout = 30000;
    n.closedDeckSize = 80;
    n.openDeck.emplace();
    return n;
}

TEST_F(RummyTableEndToEndTest, TheServersFramesDriveTheTableFromSetUpToResult) {
    auto client = start();
    ASSERT_TRUE(rejoinTheTable(*client)) << log();

    // The rejoin asks for the table once, as a reconnection.
    auto setupRequest = server.expectFrame(RM::Setup::CLASS_ID, 10s);
    ASSERT_TRUE(setupRequest) << log();
    EXPECT_EQ(setupRequest->receiverID, kTable);
    const auto setup = CommonLibrary::JavaWrapper::read<RM::Setup>(setupRequest->message());
    EXPECT_TRUE(setup.recon);
    EXPECT_EQ(setup.gameId, 2);

    openTable(5, 1);
    seatAshaAndTheGuest();
    RM::PlayerSeq order;
    order.playerIdList = std::vector<int64_t>{kMe, 11};
    toTable(order);
    // The player sits in chair 0 whatever the seat; the other follows in the order of play.
    EXPECT_TRUE(waitForText(*client, "RummyPlayerView0/Name", "Guest", kSeats)) << log();
    EXPECT_TRUE(waitForText(*client, "RummyPlayerView1/Name", "Asha", kSeats));
    // The hook finds a player's chair by the player's id.
    EXPECT_EQ(client->ask(R"({"action":1,"playerid":11,"path":"Name"})"), "Asha");
    EXPECT_EQ(client->ask(R"({"action":2,"path":")" + std::string(kSeats) + R"(RummyPlayerView2"})"), "False")
        << "an empty chair stays hidden";

    dealFiveCards(11);
    EXPECT_TRUE(waitForHand(*client, "1s 2s 3s 9h 9h"));
    EXPECT_TRUE(waitForText(*client, kOpenCard, "7c", kLayer));

    toTable(notif(1, kMe));
    EXPECT_TRUE(waitForVisible(*client, ring(0), true));
    toTable(notif(4, kMe, "kd"));
    EXPECT_TRUE(waitForHand(*client, "1s 2s 3s 9h 9h kd"));
    // One of the two cards with the same code leaves the hand.
    toTable(notif(5, kMe, "9h"));
    EXPECT_TRUE(waitForHand(*client, "1s 2s 3s 9h kd"));
    EXPECT_TRUE(waitForText(*client, kOpenCard, "9h", kLayer));
    // A frame of another table changes nothing.
    auto other = notif(1, 11);
    server.sendMessage(other.classID, kTable + 1, CommonLibrary::JavaWrapper::write(other));
    toTable(notif(1, 11));
    EXPECT_TRUE(waitForVisible(*client, ring(1), true));
    EXPECT_TRUE(waitForVisible(*client, ring(0), false));

    RM::GameWinner winner;
    winner.gplayerID = 11;
    winner.chipsWon = 400;
    toTable(winner);
    EXPECT_TRUE(waitForHand(*client, ""));
    RM::ScoreWindow scores;
    scores.playerScoreList.emplace();
    RM::PlayerScore mine;
    RM::Player me;
    me.loginID = "Guest";
    mine.gPlayer = me;
    mine.score = 40;
    mine.cards.emplace();
    scores.playerScoreList->push_back(mine);
    toTable(scores);
    EXPECT_TRUE(waitForVisible(*client, std::string(kLabels) + "ResultWindow", true));
    EXPECT_TRUE(waitForText(*client, "ResultWindow/Scores", "Guest 40"));
}

TEST_F(RummyTableEndToEndTest, ThePlayerArrangesTheHandPicksAndDiscardsByPointerHookAndButtons) {
    auto client = start();
    ASSERT_TRUE(rejoinTheTable(*client)) << log();
    ASSERT_TRUE(server.expectFrame(RM::Setup::CLASS_ID, 10s)) << log();
    openTable(5, 1);
    seatAshaAndTheGuest();
    dealFiveCards(0);
    ASSERT_TRUE(waitForHand(*client, "1s 2s 3s 9h 9h")) << log();

    const std::string card = "RummyGameController/layer2/HandCards/Card";
    // Five cards stand about 291 units apart: 280 to the right passes the neighbour's swap line.
    EXPECT_EQ(client->ask("test:drag " + card + "0 280 0"), "ok");
    EXPECT_TRUE(waitForHand(*client, "2s 1s 3s 9h 9h"));
    // Taps raise cards without moving them in the hand.
    client->send(R"({"action":3,"path":"3s"})");
    client->send(R"({"action":5,"path":"0"})");
    EXPECT_TRUE(waitForHand(*client, "2s 1s 3s 9h 9h"));

    // Thrown before the pick, the card comes back and nothing is sent.
    toTable(notif(1, kMe));
    EXPECT_TRUE(waitForVisible(*client, ring(0), true));
    EXPECT_EQ(client->ask("test:drag " + card + "4 0 300"), "ok");
    // A tap on the closed deck asks for its top card with the hand's grouping.
    client->send(R"({"action":0,"path":"RummyGameController/layer2/Deck/ClosedDeck"})");
    std::optional<CommonLibrary::Frame> pick;
    while (auto frame = server.nextFrame(10s)) {
        EXPECT_NE(frame->classID, RM::Discard::CLASS_ID) << "the throw before the pick sent a discard";
        if (frame->classID == RM::PickC::CLASS_ID) {
            pick = frame;
            break;
        }
    }
    ASSERT_TRUE(pick) << log();
    EXPECT_EQ(
        rummy::GroupCards::fromWire(CommonLibrary::JavaWrapper::read<RM::PickC>(pick->message()).groupCards),
        (rummy::CardGroups{{"2s", "1s", "3s"}, {"9h", "9h"}}));
    toTable(notif(4, kMe, "kd"));
    ASSERT_TRUE(waitForHand(*client, "2s 1s 3s 9h 9h kd"));

    EXPECT_EQ(client->ask("test:drag " + card + "5 0 300"), "ok");
    const auto sent = server.expectFrame(RM::Discard::CLASS_ID, 10s);
    ASSERT_TRUE(sent) << log();
    const auto discard = CommonLibrary::JavaWrapper::read<RM::Discard>(sent->message());
    EXPECT_EQ(discard.discardCard, "kd");
    EXPECT_EQ(rummy::GroupCards::fromWire(discard.groupCards),
              (rummy::CardGroups{{"2s", "1s", "3s"}, {"9h", "9h"}}));
    // While the server keeps the answer, the open pile shows it is busy.
    EXPECT_TRUE(waitForVisible(*client, std::string(kLayer) + "Deck/OpenDeck/OpenCardLoader", true));
    toTable(notif(5, kMe, "kd"));
    EXPECT_TRUE(waitForHand(*client, "2s 1s 3s 9h 9h"));
    EXPECT_TRUE(waitForText(*client, kOpenCard, "kd", kLayer));

    // A raised card joins another group through that group's add-here button.
    const std::string bars = std::string(kLayer) + "GroupHolders/RummyGroupHolder";
    client->send(R"({"action":5,"path":"0"})");
    EXPECT_TRUE(waitForVisible(*client, bars + "1/AddHere", true)) << log();
    EXPECT_EQ(client->ask(R"({"action":2,"path":")" + bars + R"(0/AddHere"})"), "False");
    client->send(R"({"action":0,"path":")" + bars + R"(1/AddHere"})");
    EXPECT_TRUE(waitForHand(*client, "1s 3s 9h 9h 2s"));

    // The next turn: Drop is offered until the pick, here from the open pile.
    const std::string buttons = std::string(kLayer) + "GamePlayButtons/";
    toTable(notif(1, kMe));
    EXPECT_TRUE(waitForVisible(*client, buttons + "DropView", true));
    client->send(R"({"action":0,"path":"RummyGameController/layer2/Deck/OpenDeck"})");
    ASSERT_TRUE(server.expectFrame(RM::Picko::CLASS_ID, 10s)) << log();
    toTable(notif(3, kMe, "kd"));
    ASSERT_TRUE(waitForHand(*client, "1s 3s 9h 9h 2s kd")) << log();
    EXPECT_TRUE(waitForVisible(*client, buttons + "DropView", false));
    // One raised card brings Discard and Finish; Discard sends it.
    client->send(R"({"action":3,"path":"1s"})");
    EXPECT_TRUE(waitForVisible(*client, buttons + "FinishButton", true));
    ASSERT_TRUE(waitForVisible(*client, buttons + "DiscardButton", true));
    // Finish asks first; No sends nothing.
    const std::string finishPopup = "PopupCanvas/Layer2/ConfirmationPopup";
    client->send(R"({"action":0,"path":")" + buttons + R"(FinishButton"})");
    ASSERT_TRUE(waitForVisible(*client, finishPopup, true)) << log();
    client->send(R"({"action":0,"path":")" + finishPopup + R"(/PopupPrefab/PopupView/NoButton"})");
    EXPECT_TRUE(waitForVisible(*client, finishPopup, false));
    client->send(R"({"action":0,"path":")" + buttons + R"(DiscardButton"})");
    std::optional<CommonLibrary::Frame> second;
    while (auto frame = server.nextFrame(10s)) {
        EXPECT_NE(frame->classID, RM::Finish::CLASS_ID) << "No on the finish question sent a finish";
        if (frame->classID == RM::Discard::CLASS_ID) {
            second = frame;
            break;
        }
    }
    ASSERT_TRUE(second) << log();
    const auto sentSecond = CommonLibrary::JavaWrapper::read<RM::Discard>(second->message());
    EXPECT_EQ(sentSecond.discardCard, "1s");
    EXPECT_EQ(rummy::GroupCards::fromWire(sentSecond.groupCards),
              (rummy::CardGroups{{"3s"}, {"9h", "9h", "2s"}, {"kd"}}));
    toTable(notif(5, kMe, "1s"));
    // The card left alone joins the loose cards at the right.
    ASSERT_TRUE(waitForHand(*client, "9h 9h 2s 3s kd"));

    // Two raised cards bring Group, which makes a group of them.
    client->send(R"({"action":3,"path":"3s"})");
    client->send(R"({"action":3,"path":"2s"})");
    ASSERT_TRUE(waitForVisible(*client, buttons + "GroupButton", true));
    client->send(R"({"action":0,"path":")" + buttons + R"(GroupButton"})");
    EXPECT_TRUE(waitForHand(*client, "3s 2s 9h 9h kd"));

    // On the next turn Drop sends the drop.
    toTable(notif(1, kMe));
    ASSERT_TRUE(waitForVisible(*client, buttons + "DropView", true));
    client->send(R"({"action":0,"path":")" + buttons + R"(DropView/DropButton"})");
    EXPECT_TRUE(server.expectFrame(RM::Drop::CLASS_ID, 10s)) << log();
}

TEST_F(RummyTableEndToEndTest, ADealsTableShowsTheAccountsChipsInItsChipBox) {
    auto client = start();
    ASSERT_TRUE(rejoinTheDealsTable(*client)) << log();
    CM::AccountDetailResponse account;
    account.chipsStck = 99999;
    server.sendMessage(account.classID, 0, CommonLibrary::JavaWrapper::write(account));
    EXPECT_TRUE(waitForText(*client, "ChipBox/mainChipCount", "99,999")) << log();
}

TEST_F(RummyTableEndToEndTest, TheHeadersFreeChipsButtonAsksForTheInviteWithTheTablesGame) {
    auto client = start();
    ASSERT_TRUE(rejoinTheTable(*client)) << log();
    const std::string button = "RummyGameController/layer1/GameHeader/FreeChipsButton";
    ASSERT_TRUE(waitForVisible(*client, button, true)) << log();
    client->send(click(button));
    auto ask = server.expectFrame(CM::EarnChipsRequest::CLASS_ID, 10s);
    ASSERT_TRUE(ask) << log();
    EXPECT_EQ(testsupport::member(ask->message(), "gid"), "2");
    EXPECT_EQ(testsupport::member(ask->message(), "reqType"), "1");
}

// The first visit of a table downloads the help bundle from the asset server and opens the help
// at the variant's section, drawn from the bundle's own section texts.
TEST_F(RummyTableEndToEndTest, TheFirstVisitOpensTheDownloadedHelpAtTheDealsSection) {
    serveRemoteBundle("xjrummyhelp");
    auto client = start();
    ASSERT_TRUE(rejoinTheDealsTable(*client)) << log();
    ASSERT_TRUE(waitForVisible(*client, kHelp, true)) << log();
    const std::string view = std::string(kHelp) + "/PopupPrefab/PopupView/";
    EXPECT_TRUE(waitForText(*client, "Section", "Deals rummy", view));
    EXPECT_EQ(client->ask(R"({"action":1,"path":")" + view + R"(Sections/Section0/Label"})"), "Basics");
    // A section button turns the page.
    client->send(click(view + "Sections/Section1"));
    EXPECT_TRUE(waitForText(*client, "Section", "Sequences", view));
    EXPECT_EQ(http.hits("/AssetBundles/v4/Android/xjrummyhelp"), 1);
}

// Leaving a deals table while its tournament runs asks first; only the yes leaves.
TEST_F(RummyTableEndToEndTest, TheBackMenusExitDuringATournamentAsksBeforeLeaving) {
    auto client = start();
    ASSERT_TRUE(rejoinTheDealsTable(*client)) << log();
    RM::GameStatus toss;
    toss.status = 1;  // the toss starts the tournament
    toTable(toss);
    RM::TableSeats seats;
    seats.seats.emplace();
    seats.seats->push_back(seat(0, kMe, "Guest"));
    toTable(seats);
    ASSERT_TRUE(waitForText(*client, "RummyPlayerView0/Name", "Guest", kSeats)) << log();

    client->send(click("RummyGameController/layer1/GameHeader/BackMenuButton"));
    ASSERT_TRUE(waitForVisible(*client, "PopupCanvas/Layer2/BackMenu", true)) << log();
    client->send(click("PopupCanvas/Layer2/BackMenu/PopupPrefab/PopupView/ExitToLobby"));
    ASSERT_TRUE(waitForVisible(*client, std::string(kLabels) + "ExitAlert", true)) << log();
    EXPECT_FALSE(
        client->ask(R"({"action":1,"path":")" + std::string(kLabels) + R"(ExitAlert/Message"})").empty());
    EXPECT_FALSE(server.expectFrame(RM::LeaveTable::CLASS_ID, 300ms)) << "nothing is sent before the yes";
    client->send(click(std::string(kLabels) + "ExitAlert/Yes"));
    auto leave = server.expectFrame(RM::LeaveTable::CLASS_ID, 10s);
    ASSERT_TRUE(leave) << log();
    EXPECT_TRUE(waitForVisible(*client, std::string(kLabels) + "ExitAlert", false));
}

// Bet rummy: the stake panel shows the table's stake; on the turn the raise arrow steps it up
// the server's ladder, the lower arrow (live once shown) steps it back, and the stake chosen
// goes out with the discard.
TEST_F(RummyTableEndToEndTest, ABetRummyRaiseWithTheArrowGoesOutWithTheDiscard) {
    auto client = start();
    ASSERT_TRUE(dealTheGuestIn(*client, 2)) << log();  // bet rummy in the server's numbering
    RM::StakeUpdate stakes;
    stakes.currentStake = 10;
    stakes.maxStake = 40;
    stakes.incrementVal = 10;
    stakes.stakeList.emplace();
    toTable(stakes);
    const std::string panel = std::string(kLayer) + "ExtreamHighStakes/";
    const std::string info = panel + "highStakeInfoGroup/";
    ASSERT_TRUE(waitForVisible(*client, info + "hsChipsLabel", true)) << log();
    auto turn = notif(1, kMe);
    turn.currentStake = 10;
    toTable(turn);
    EXPECT_TRUE(waitForText(*client, "hsChipsLabel", "10", info));
    toTable(notif(4, kMe, "kd"));
    ASSERT_TRUE(waitForHand(*client, "1s 2s 3s 9h 9h kd"));

    client->send(click(info + "btnRaise"));
    EXPECT_TRUE(waitForText(*client, "hsChipsLabel", "20", info)) << log();
    // What a drop would now cost: 40 points at 20.
    EXPECT_TRUE(waitForText(*client, "hsNewDropGroup/hsNewDropChipsLabel", "0.8K", panel));
    client->send(click(info + "btnRaise"));
    EXPECT_TRUE(waitForText(*client, "hsChipsLabel", "30", info));
    EXPECT_TRUE(waitForVisible(*client, info + "txtRaiseBet", false));
    // The lower arrow answers once its show has run; pressed until it does, one press at a time.
    bool lowered = false;
    for (int i = 0; i < 300 && !lowered; ++i) {
        client->send(click(info + "btnDecrease"));
        lowered = client->ask(R"({"action":1,"path":")" + info + R"(hsChipsLabel"})") == "20";
    }
    EXPECT_TRUE(lowered) << log();

    client->send(R"({"action":3,"path":"1s"})");
    const std::string buttons = std::string(kLayer) + "GamePlayButtons/";
    ASSERT_TRUE(waitForVisible(*client, buttons + "DiscardButton", true));
    client->send(click(buttons + "DiscardButton"));
    const auto sent = server.expectFrame(RM::Discard::CLASS_ID, 10s);
    ASSERT_TRUE(sent) << log();
    const auto discard = CommonLibrary::JavaWrapper::read<RM::Discard>(sent->message());
    EXPECT_EQ(discard.discardCard, "1s");
    ASSERT_TRUE(discard.stakeUpdateReq);
    EXPECT_EQ(discard.stakeUpdateReq->stakeVal, 20);
}

// A deals table: the deal bar names the deal and the stake; at the tournament's end the result
// window counts down to the next tournament, and closing it shows the player's place.
TEST_F(RummyTableEndToEndTest, ADealsTableShowsItsDealCountsDownAndEndsWithThePlayersPlace) {
    auto client = start();
    ASSERT_TRUE(rejoinTheDealsTable(*client)) << log();
    RM::TableInfo info;
    info.tableID = kTable;
    info.maxPlayer = 6;
    info.tableType = 4;
    info.minBuyin = 2000;
    toTable(info);
    seatAshaAndTheGuest();
    RM::DealInfo deal;
    deal.currentDeal = 2;
    deal.totalDeals = 3;
    deal.chipsPerPoint = 1000;
    deal.recon = true;
    toTable(deal);
    const std::string deals = std::string(kLayer) + "DealsRummy/";
    EXPECT_TRUE(waitForText(*client, "dealsView/txtDealNum", "Deal 2/3", deals)) << log();
    EXPECT_TRUE(waitForText(*client, "stakeView/txtStakeValue", "1,000/pt", deals));

    RM::TrnPlayerList list;
    list.playerList.emplace();
    RM::TrnPlayerDet asha;
    asha.trnPlayer = 11;
    asha.rank = 1;
    asha.status = 1;
    asha.chipsWon = 9000;
    RM::TrnPlayerDet me;
    me.trnPlayer = kMe;
    me.rank = 2;
    me.status = 0;
    list.playerList->push_back(asha);
    list.playerList->push_back(me);
    list.trnStartTime = 30000;
    toTable(list);
    RM::ScoreWindow scores;
    scores.playerScoreList.emplace();
    toTable(scores);
    const std::string bar = std::string(kLayer) + "DealsRummyBottomBar/chipsText";
    ASSERT_TRUE(waitForVisible(*client, bar, true)) << log();
    // The seconds the bar reads, -1 for any other text.
    const auto seconds = [&] {
        const std::string text = client->ask(R"({"action":1,"path":")" + bar + R"("})");
        const std::string head = "2,000 game starts in ", tail = " seconds";
        if (text.rfind(head, 0) != 0 || text.size() <= head.size() + tail.size())
            return -1;
        return std::atoi(text.substr(head.size(), text.size() - head.size() - tail.size()).c_str());
    };
    const int first = seconds();
    EXPECT_GE(first, 1);
    EXPECT_LE(first, 30);
    bool counted = false;
    for (int i = 0; i < 1000 && !counted; ++i) {
        const int now = seconds();
        counted = now >= 0 && now < first;
        if (!counted)
            std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(counted) << "it counts down from " << first;

    client->send(click(std::string(kLabels) + "ResultWindow/CloseButton"));
    const std::string lost = "PopupCanvas/Layer1/DealsRummyTournamentLostPopup";
    ASSERT_TRUE(waitForVisible(*client, lost, true)) << log();
    EXPECT_TRUE(
        waitForText(*client, "InfoText", "You've finished in 2nd place.", lost + "/PopupPrefab/PopupView/"));
    EXPECT_EQ(client->ask(R"({"action":2,"path":"PopupCanvas/Layer1/DealsRummyTournamentResultPopup"})"),
              "False")
        << "another player's prize is not the player's";
    EXPECT_EQ(client->ask(R"({"action":2,"path":")" + lost + R"(/PopupPrefab/PopupView/ContinueButton"})"),
              "True");
}

// After the player's finish the others declare: the bar fills over the time left and hides
// when it is up.
TEST_F(RummyTableEndToEndTest, TheDeclareBarShowsWhileTheOthersDeclareAndHidesWhenTheTimeIsUp) {
    auto client = start();
    ASSERT_TRUE(dealTheGuestIn(*client, 1)) << log();
    auto declare = notif(16, 11);
    declare.playTimeout = 30000;
    declare.timeLeft = 5000;
    toTable(declare);
    const std::string timer = std::string(kLayer) + "RummyDeclareTimer";
    ASSERT_TRUE(waitForVisible(*client, timer + "/declareTimerGreen", true)) << log();
    EXPECT_TRUE(waitForVisible(*client, timer, false)) << "the bar goes once the time is up";
}

// A points table's objective panel ticks the hand's first sequence and opens by itself at the
// player's first turn.
TEST_F(RummyTableEndToEndTest, TheObjectivePanelTicksTheFirstSequenceAndOpensAtTheTurn) {
    auto client = start();
    ASSERT_TRUE(dealTheGuestIn(*client, 1)) << log();
    const std::string panel = std::string(kLayer) + "RummyObjectiveController/objectivePanel/";
    EXPECT_TRUE(waitForVisible(*client, panel + "firstSequenceTick", true)) << "1s 2s 3s is a sequence";
    EXPECT_EQ(client->ask(R"({"action":2,"path":")" + panel + R"(secondSequenceTick"})"), "False");
    EXPECT_EQ(client->ask(R"({"action":2,"path":")" + panel + R"(ShrinkBtn"})"), "False") << "folded";
    toTable(notif(1, kMe));
    EXPECT_TRUE(waitForVisible(*client, panel + "ShrinkBtn", true)) << "opened at the first turn";
    client->send(click(panel + "ShrinkBtn"));
    EXPECT_TRUE(waitForVisible(*client, panel + "ExpandBtn", true));
}

}  // namespace
