// The poker table in the running client: a login that finds the player at a poker table opens
// the poker session controller, which asks to rejoin; the table's information and seats then
// come from the server and the player sits in the middle chair.

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "games/poker/messages/PokerMessage.h"
#include "messages/JavaWrapper.h"
#include "messages/common/CommonMessage.h"
#include "tests/app/GuestSession.h"

namespace {

using namespace std::chrono_literals;
namespace CM = CommonMessage;
namespace PM = PokerMessage;
using testsupport::member;

class PokerTableEndToEndTest : public testsupport::GuestSession {
  protected:
    static std::string text(const std::string& path) { return R"({"action":1,"path":")" + path + R"("})"; }
    void atTable(const CommonLibrary::AbstractMessage& message) {
        server.sendMessage(message.classID, 900, CommonLibrary::JavaWrapper::write(message));
    }
    static PM::TableSeat seat(int64_t player, const std::string& name, int64_t chips) {
        PM::TableSeat s;
        s.playerID = player;
        s.state = 1;
        s.seatPlayerBalance = chips;
        s.player.emplace();
        s.player->playerID = player;
        s.player->loginID = name;
        s.player->imageURL = "na";
        return s;
    }
    // Asks for the text until it is the one wanted (about 10 s at most).
    static bool waitForText(testsupport::ClientProcess& client, const std::string& path,
                            const std::string& want) {
        for (int i = 0; i < 500; ++i) {
            if (client.ask(text(path)) == want)
                return true;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }
};

TEST_F(PokerTableEndToEndTest, ALoginAtAPokerTableRejoinsItAndSeatsThePlayerInTheMiddleChair) {
    auto client = start();
    ASSERT_TRUE(waitForScene(*client, 2)) << log();
    client->send(testsupport::kGuestButton);
    expectUserIdRequest();
    finishLogin([&] {
        CM::CurrentTableInfo table;
        table.tableId = 900;
        table.gid = 3;
        answer(table);
    });
    ASSERT_TRUE(waitForScene(*client, 9)) << log();
    auto setup = server.expectFrame(PM::Setup::CLASS_ID, 10s);
    ASSERT_TRUE(setup) << log();
    EXPECT_EQ(setup->receiverID, 900);
    EXPECT_NE(setup->message().find("\"recon\":true"), std::string::npos) << setup->message();

    PM::TableInfo info;
    info.tableID = 900;
    info.templateId = 4;
    info.jackpotValue = 10;
    info.minBuyin = 200;
    info.maxBuyin = 900;
    atTable(info);
    PM::TableSeats seats;
    seats.seats.emplace();
    seats.seats->emplace_back(seat(77, "Guest", 640));
    seats.seats->emplace_back(seat(11, "Asha", 500));
    seats.seats->emplace_back(seat(12, "Ravi", 420));
    seats.seats->emplace_back(PM::TableSeat{});
    seats.seats->emplace_back(PM::TableSeat{});
    atTable(seats);

    const std::string root = "PokerGameController/layer2/";
    EXPECT_TRUE(waitForText(*client, root + "PokerTable/TableInfo", "Blinds 10/20   Buy-in 200 - 900"))
        << log();
    EXPECT_TRUE(waitForText(*client, root + "PokerPlayerProfiles/PokerPlayerView2/Name", "Guest")) << log();
    EXPECT_EQ(client->ask(text(root + "PokerPlayerProfiles/PokerPlayerView3/Name")), "Asha");
    EXPECT_EQ(client->ask(text(root + "PokerPlayerProfiles/PokerPlayerView4/Balance")), "420");
    EXPECT_EQ(client->ask(text(root + "PokerPlayerProfiles/PokerPlayerView0/State")), "LEFT");

    // The player's turn: the bar shows the actions offered, and a press on call sends the call.
    PM::GamePlayNotif yourTurn;
    yourTurn.notifType = 1;
    yourTurn.playingUser = 77;
    yourTurn.betAmount = 20;
    yourTurn.playTimeout = 15000;
    atTable(yourTurn);
    PM::GamePlayTurn options;
    options.fold = options.call = options.raise = true;
    options.callValue = 20;
    options.allInValue = 640;
    options.betAmounts = std::vector<int64_t>{40, 640, 20};
    options.time = 15000;
    atTable(options);
    const std::string bar = root + "PokerBottomBar/GamePlayButtons/";
    ASSERT_TRUE(waitForVisible(*client, bar + "callButton", true)) << log();
    EXPECT_EQ(client->ask(text(bar + "callButton/Label")), "Call 20");
    EXPECT_EQ(client->ask(R"({"action":2,"path":")" + bar + R"(raiseButton"})"), "True");
    EXPECT_EQ(client->ask(R"({"action":2,"path":")" + bar + R"(checkButton"})"), "False");
    client->send(R"({"action":0,"path":")" + bar + R"(callButton"})");
    auto play = server.expectFrame(PM::GamePlayMessage::CLASS_ID, 10s);
    ASSERT_TRUE(play) << log();
    EXPECT_EQ(play->receiverID, 900);
    EXPECT_NE(play->message().find("\"actionType\":5"), std::string::npos) << play->message();
    EXPECT_NE(play->message().find("\"betAmount\":20"), std::string::npos) << play->message();

    // A hand won by Asha alone, no showdown: her chips arrive after the sequence runs.
    PM::PotWinnerList won;
    won.potWinners.emplace();
    PM::PotWinners w;
    w.playerID = 11;
    w.potAmount = 300;
    w.winnerCardType = 2;
    w.winnerCardList.emplace();
    w.winnerCardList->playerHandCard.emplace();
    won.potWinners->emplace_back(w);
    won.opponentCardList.emplace();
    atTable(won);
    EXPECT_TRUE(waitForText(*client, root + "PokerPlayerProfiles/PokerPlayerView3/Balance", "800")) << log();
}

}  // namespace
