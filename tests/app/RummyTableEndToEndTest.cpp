// The rummy table in the running client: a rejoin opens it, and the server's rummy frames drive
// it from the table's set-up through a turn, a pick and a discard to the game's result.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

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
constexpr const char* kLabels = "RummyGameController/layer2/RummyTable/";
constexpr const char* kHelp = "PopupCanvas/Layer1/RummyHelpPopup";

std::string click(const std::string& path) {
    return R"({"action":0,"path":")" + path + R"("})";
}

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

RM::TableSeat seat(int32_t id, int64_t player, const std::string& name) {
    RM::TableSeat s = rummy::msg::seat(id, player);
    s.player->loginID = name;
    return s;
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

    RM::TableInfo info;
    info.tableID = kTable;
    info.maxPlayer = 5;
    info.tableType = 1;
    toTable(info);
    RM::TableSeats seats;
    seats.seats.emplace();
    seats.seats->push_back(seat(0, 11, "Asha"));
    seats.seats->push_back(seat(3, kMe, "Guest"));
    toTable(seats);
    RM::PlayerSeq order;
    order.playerIdList = std::vector<int64_t>{kMe, 11};
    toTable(order);
    // The player sits in chair 0 whatever the seat; the other follows in the order of play.
    EXPECT_TRUE(waitForText(*client, "Seat0", "Guest")) << log();
    EXPECT_TRUE(waitForText(*client, "Seat1", "Asha"));

    RM::GameSetup deal;
    deal.playerHandCard.emplace();
    deal.playerHandCard->push_back(std::vector<std::optional<std::string>>{"1s", "2s", "3s"});
    deal.playerHandCard->push_back(std::vector<std::optional<std::string>>{"9h", "9h"});
    deal.jokerCard = "5d";
    deal.openDeck = std::vector<std::optional<std::string>>{"7c"};
    deal.closedDeckSize = 90;
    deal.dealer = 11;
    toTable(deal);
    EXPECT_TRUE(waitForHand(*client, "1s 2s 3s 9h 9h"));
    EXPECT_TRUE(waitForText(*client, "OpenPile", "7c"));

    toTable(notif(1, kMe));
    EXPECT_TRUE(waitForText(*client, "TurnRing", "0:30/30"));
    toTable(notif(4, kMe, "kd"));
    EXPECT_TRUE(waitForHand(*client, "1s 2s 3s 9h 9h kd"));
    // One of the two cards with the same code leaves the hand.
    toTable(notif(5, kMe, "9h"));
    EXPECT_TRUE(waitForHand(*client, "1s 2s 3s 9h kd"));
    EXPECT_TRUE(waitForText(*client, "OpenPile", "9h"));
    // A frame of another table changes nothing.
    auto other = notif(1, 11);
    server.sendMessage(other.classID, kTable + 1, CommonLibrary::JavaWrapper::write(other));
    toTable(notif(1, 11));
    EXPECT_TRUE(waitForText(*client, "TurnRing", "1:30/30"));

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
    ASSERT_TRUE(waitForText(*client, "Seat0", "Guest")) << log();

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

}  // namespace
