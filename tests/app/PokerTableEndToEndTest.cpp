// The poker table in the running client: a login that finds the player at a poker table opens
// the poker session controller, which asks to rejoin; the table's information and seats then
// come from the server and the player sits in the middle chair.

#include <gtest/gtest.h>

#include <array>

#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "games/poker/messages/PokerMessage/DealCards.h"
#include "games/poker/messages/PokerMessage/GamePlayMessage.h"
#include "games/poker/messages/PokerMessage/GamePlayNotif.h"
#include "games/poker/messages/PokerMessage/GamePlayTurn.h"
#include "games/poker/messages/PokerMessage/PlayerCardDetails.h"
#include "games/poker/messages/PokerMessage/PotWinnerList.h"
#include "games/poker/messages/PokerMessage/PotWinners.h"
#include "games/poker/messages/PokerMessage/TableInfo.h"
#include "messages/JavaWrapper.h"
#include "messages/common/CommonMessage/Chat.h"
#include "tests/app/PokerSession.h"

namespace {

using namespace std::chrono_literals;
namespace CM = CommonMessage;
namespace PM = PokerMessage;

class PokerTableEndToEndTest : public testsupport::PokerSession {
  protected:
    // Logs in at table 900 with the player in chair 2 and Asha and Ravi in chairs 3 and 4; the
    // client's Setup request is kept in setupFrame.
    void seatAtTable(testsupport::ClientProcess& client) {
        rejoinAtLogin(client);
        atTable(tableInfo());
        atTable(seats({seat(77, "Guest", 640), seat(11, "Asha", 500), seat(12, "Ravi", 420)}));
        ASSERT_TRUE(waitForText(client, kRoot + "PokerPlayerProfiles/PokerPlayerView2/Name", "Guest"))
            << log();
    }
    // The whole pot to one player, no showdown.
    static PM::PotWinnerList wonWithoutShowdown(int64_t player, int64_t amount) {
        PM::PotWinnerList won;
        won.potWinners.emplace();
        PM::PotWinners w;
        w.playerID = player;
        w.potAmount = amount;
        w.winnerCardType = 2;
        w.winnerCardList.emplace();
        w.winnerCardList->playerHandCard.emplace();
        won.potWinners->emplace_back(w);
        won.opponentCardList.emplace();
        return won;
    }
};

// The table's chat button opens the chat window on the left, away from the player's chair; a
// typed line goes to the server as a poker table's chat.
TEST_F(PokerTableEndToEndTest, TheChatButtonOpensTheChatWindowOnTheLeft) {
    auto client = start();
    seatAtTable(*client);
    client->send(R"({"action":0,"path":"PokerGameController/layer1/ChatButton/Button"})");
    const std::string window = "PopupCanvas/Layer1/chatWindow";
    ASSERT_TRUE(waitForVisible(*client, window, true)) << log();
    const std::string at = client->ask("test:position " + window + "/PopupPrefab/PopupView");
    EXPECT_LT(std::stoi(at), 0) << at;
    EXPECT_EQ(client->ask("test:type " + window + "/PopupPrefab/PopupView/InputField nice hand"), "ok");
    client->send(R"({"action":0,"path":"PopupCanvas/Layer1/chatWindow/PopupPrefab/PopupView/sendBut"})");
    auto chat = server.expectFrame(CM::Chat::CLASS_ID, 10s);
    ASSERT_TRUE(chat) << log();
    EXPECT_EQ(testsupport::member(chat->message(), "chatText"), "nice hand");
    EXPECT_EQ(testsupport::member(chat->message(), "gameId"), "3");
}

TEST_F(PokerTableEndToEndTest, ALoginAtAPokerTableRejoinsItAndSeatsThePlayerInTheMiddleChair) {
    auto client = start();
    seatAtTable(*client);
    ASSERT_TRUE(setupFrame);
    EXPECT_EQ(setupFrame->receiverID, 900);
    EXPECT_NE(setupFrame->message().find("\"recon\":true"), std::string::npos) << setupFrame->message();

    const std::string root = "PokerGameController/layer2/";
    EXPECT_TRUE(waitForText(*client, root + "PokerBottomBar/InfoBar/BigBlindValue", "20")) << log();
    EXPECT_TRUE(waitForText(*client, root + "PokerPlayerProfiles/PokerPlayerView2/Name", "Guest")) << log();
    EXPECT_EQ(client->ask(text(root + "PokerPlayerProfiles/PokerPlayerView3/Name")), "Asha");
    EXPECT_EQ(client->ask(text(root + "PokerPlayerProfiles/PokerPlayerView4/Balance")), "420");
    // An empty chair: no name, no cards, and no state word above it.
    EXPECT_EQ(client->ask(text(root + "PokerPlayerProfiles/PokerPlayerView0/Name")), "");
    EXPECT_EQ(client->ask(visible(root + "PokerPlayerProfiles/PokerPlayerView0/HoleCards/Card0")), "False");
    EXPECT_EQ(client->ask(visible(root + "PokerPlayerProfiles/PokerPlayerView0/State")), "False");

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
    EXPECT_TRUE(waitForSound(*client, "PLAYER_TURN")) << client->ask("test:audio");
    EXPECT_EQ(client->ask(text(bar + "callButton/Label")), "Call");
    EXPECT_EQ(client->ask(text(bar + "callButton/Value")), "20");
    EXPECT_EQ(client->ask(R"({"action":2,"path":")" + bar + R"(raiseButton"})"), "True");
    EXPECT_EQ(client->ask(R"({"action":2,"path":")" + bar + R"(checkButton"})"), "False");
    client->send(R"({"action":0,"path":")" + bar + R"(callButton"})");
    auto play = server.expectFrame(PM::GamePlayMessage::CLASS_ID, 10s);
    ASSERT_TRUE(play) << log();
    EXPECT_EQ(play->receiverID, 900);
    EXPECT_NE(play->message().find("\"actionType\":5"), std::string::npos) << play->message();
    EXPECT_NE(play->message().find("\"betAmount\":20"), std::string::npos) << play->message();

    // A hand won by Asha alone, no showdown: her chips arrive after the sequence runs.
    atTable(wonWithoutShowdown(11, 300));
    EXPECT_TRUE(waitForText(*client, root + "PokerPlayerProfiles/PokerPlayerView3/Balance", "800")) << log();
}

TEST_F(PokerTableEndToEndTest, AHandDealsTheHoleCardsTheFlopTurnAndRiverAndPaysThePotsFromTheTable) {
    auto client = start();
    seatAtTable(*client);
    const std::string chairs = kRoot + "PokerPlayerProfiles/";
    const std::string cards = kRoot + "PokerTable/CommunityCards/";
    const std::string pots = kRoot + "PokerTable/PotHolder/";

    dealHand(11, {"14s", "13h"});
    // The deal ends with the player's cards face up and the others' backs.
    EXPECT_TRUE(waitForText(*client, chairs + "PokerPlayerView2/HoleCards/Card1", "13h")) << log();
    EXPECT_EQ(client->ask(text(chairs + "PokerPlayerView2/HoleCards/Card0")), "1s");
    EXPECT_TRUE(waitForVisible(*client, chairs + "PokerPlayerView3/HoleCards/Card0/CardBack", true)) << log();
    EXPECT_EQ(client->ask(visible(chairs + "PokerPlayerView3/HoleCards/Card0/CardFront")), "False");

    // Asha's turn: her ring runs.
    PM::GamePlayNotif turn;
    turn.notifType = 1;
    turn.playingUser = 11;
    turn.playTimeout = 15000;
    turn.potSize = std::vector<int64_t>{};
    atTable(turn);
    EXPECT_TRUE(waitForVisible(*client, chairs + "PokerPlayerView3/TurnTimer/ColorFill", true)) << log();
    // She calls 20: her bet lies in front of her chair until the flop.
    PM::GamePlayNotif call = turn;
    call.notifType = 5;
    call.betAmount = call.totalBetAmount = 20;
    atTable(call);
    const std::string bet = kRoot + "PokerTable/TableContents/Bet3/";
    EXPECT_TRUE(waitForText(*client, bet + "Caption", "Call")) << log();
    EXPECT_EQ(client->ask(text(bet + "Amount")), "20");

    atTable(board({"4d", "11c", "2s"}));
    EXPECT_TRUE(waitForText(*client, cards + "Card2", "2s")) << log();
    EXPECT_EQ(client->ask(R"({"action":2,"path":")" + kRoot + R"(PokerTable/TableContents/Bet3"})"), "False");
    EXPECT_EQ(client->ask(R"({"action":2,"path":")" + cards + R"(Card3"})"), "False");
    atTable(board({"4d", "11c", "2s", "14h"}));
    EXPECT_TRUE(waitForText(*client, cards + "Card3", "1h")) << log();
    atTable(board({"4d", "11c", "2s", "14h", "13d"}));
    EXPECT_TRUE(waitForText(*client, cards + "Card4", "13d")) << log();

    // Ravi bets on the river; the pot update takes his chips from in front of him to the pot.
    PM::GamePlayNotif riverBet = turn;
    riverBet.notifType = 13;
    riverBet.playingUser = 12;
    riverBet.betAmount = riverBet.totalBetAmount = 50;
    atTable(riverBet);
    const std::string raviBet = kRoot + "PokerTable/TableContents/Bet4/";
    EXPECT_TRUE(waitForText(*client, raviBet + "Amount", "50")) << log();
    EXPECT_TRUE(waitForSound(*client, "CHIPS_TO_POT")) << client->ask("test:audio");
    PM::GamePlayNotif pot;
    pot.notifType = 10;
    pot.potSize = std::vector<int64_t>{300, 50};
    atTable(pot);
    EXPECT_TRUE(waitForText(*client, pots + "Pot0/Amount", "300")) << log();
    EXPECT_TRUE(waitForText(*client, pots + "Pot1/Amount", "50")) << log();
    EXPECT_TRUE(waitForVisible(*client, raviBet + "Amount", false)) << log();
    EXPECT_EQ(client->ask(text(raviBet + "Caption")), "Bet");
    EXPECT_TRUE(waitForVisible(*client, kRoot + "PokerTable/ChipFlights/MovingBet4", false)) << log();
    EXPECT_TRUE(waitForSound(*client, "CHIPS_STACK_COLLIDE")) << client->ask("test:audio");

    // The side pot to the player, the main pot to Asha with a pair of aces from the board.
    PM::PotWinnerList won;
    won.potWinners.emplace();
    PM::PotWinners side;
    side.playerID = 77;
    side.potType = 1;
    side.potAmount = 50;
    side.winnerCardType = 2;
    side.winnerCardList.emplace();
    side.winnerCardList->playerHandCard = cardList({});
    won.potWinners->emplace_back(side);
    PM::PotWinners main = side;
    main.playerID = 11;
    main.potType = 0;
    main.potAmount = 300;
    main.winnerCardList->playerHandCard = cardList({"14h", "14c", "13d", "11c", "4d"});
    won.potWinners->emplace_back(main);
    won.opponentCardList.emplace();
    atTable(won);
    EXPECT_TRUE(waitForText(*client, chairs + "PokerPlayerView2/Balance", "690")) << log();
    EXPECT_TRUE(waitForText(*client, chairs + "PokerPlayerView3/Balance", "800")) << log();
    EXPECT_TRUE(waitForVisible(*client, pots + "Pot0", false)) << log();
    EXPECT_EQ(client->ask(R"({"action":2,"path":")" + pots + R"(Pot1"})"), "False");
    // The board's cards rose for Asha's hand; the pots' chips land and go, and the hand ends.
    EXPECT_TRUE(waitForSound(*client, "WINTYPE1")) << client->ask("test:audio");
    EXPECT_TRUE(waitForVisible(*client, kRoot + "PokerTable/ChipFlights/MovingBet3", false)) << log();
    EXPECT_TRUE(waitForVisible(*client, kRoot + "PokerTable/ChipFlights/MovingBet2", false)) << log();
    // The winner keeps the mark until the next hand.
    EXPECT_EQ(client->ask(visible(chairs + "PokerPlayerView3/Winner")), "True");
    dealHand(11, {"2s", "3h"});
    EXPECT_TRUE(waitForVisible(*client, chairs + "PokerPlayerView3/Winner", false)) << log();
}

// A showdown: the other players' cards turn up, the banner names the winning hand while its
// cards are raised, and it goes when the pot's chips leave for the winner.
TEST_F(PokerTableEndToEndTest, AShowdownNamesTheWinningHandInTheBannerUntilThePotIsPaid) {
    auto client = start();
    seatAtTable(*client);
    const std::string chairs = kRoot + "PokerPlayerProfiles/";
    const std::string banner = kRoot + "PokerTable/WinBanner";
    dealHand(12, {"9s", "9h"});
    EXPECT_TRUE(waitForText(*client, chairs + "PokerPlayerView2/HoleCards/Card1", "9h")) << log();
    EXPECT_TRUE(waitForSound(*client, "CARD_DISTRIBUTION")) << client->ask("test:audio");
    PM::DealCards river = board({"14h", "13d", "13s", "11c", "4d"});
    river.dealType = 1000;
    atTable(river);
    EXPECT_TRUE(waitForText(*client, kRoot + "PokerTable/CommunityCards/Card4", "4d")) << log();
    EXPECT_EQ(client->ask(R"({"action":2,"path":")" + banner + R"("})"), "False");

    PM::PotWinnerList won;
    won.potWinners.emplace();
    PM::PotWinners main;
    main.playerID = 11;
    main.potAmount = 300;
    main.winnerCardType = 8;
    main.winnerCardList.emplace();
    main.winnerCardList->playerHandCard = cardList({"14c", "14h", "13d", "13s", "11c"});
    won.potWinners->emplace_back(main);
    won.opponentCardList.emplace();
    for (const auto& [player, cards] : std::vector<std::pair<int64_t, std::vector<std::string>>>{
             {11, {"14c", "2d"}}, {12, {"10s", "8c"}}, {77, {"9s", "9h"}}}) {
        PM::PlayerCardDetails hand;
        hand.playerID = player;
        hand.playerHandCard = cardList(cards);
        won.opponentCardList->emplace_back(hand);
    }
    atTable(won);
    EXPECT_TRUE(waitForText(*client, chairs + "PokerPlayerView3/HoleCards/Card0", "1c")) << log();
    EXPECT_TRUE(waitForVisible(*client, chairs + "PokerPlayerView3/HoleCards/Card0/CardFront", true))
        << log();
    EXPECT_EQ(client->ask(text(chairs + "PokerPlayerView4/HoleCards/Card0")), "10s");
    ASSERT_TRUE(waitForVisible(*client, banner, true)) << log();
    EXPECT_EQ(client->ask(text(banner + "/Type")), "Two Pair");
    EXPECT_TRUE(waitForText(*client, chairs + "PokerPlayerView3/Balance", "800")) << log();
    EXPECT_EQ(client->ask(R"({"action":2,"path":")" + banner + R"("})"), "False");
}

}  // namespace

// Any int64 may come as an amount: the table shows what fits and keeps running, and a figure
// made from the server's never wraps round to a negative one.
TEST_F(PokerTableEndToEndTest, ExtremeAmountsSaturateInsteadOfWrapping) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    constexpr int32_t kMax32 = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin32 = std::numeric_limits<int32_t>::min();
    struct Case {
        int64_t blind;
        int32_t minBuyin, maxBuyin;
        // Small blind, big blind, least and most buy-in. Past a lakh crore the short form counts
        // crores of crores: "92,233Cr Cr" is 92,233 crore crore, about 9.2 x 10^18.
        std::array<const char*, 4> shown;
    };
    const Case cases[] = {
        {kMax, 200, 900, {"92,233Cr Cr", "92,233Cr Cr", "200", "900"}},
        {kMax / 2 + 1, 200, 900, {"46,116Cr Cr", "92,233Cr Cr", "200", "900"}},
        {kMin, 200, 900, {"-92,23,37,20,36,85,47,76,808", "-92,23,37,20,36,85,47,76,808", "200", "900"}},
        {-1, kMin32, kMax32, {"-1", "-2", "-2,14,74,83,648", "214.7Cr"}},
    };
    auto client = start();
    seatAtTable(*client);
    const std::string info = kRoot + "PokerBottomBar/InfoBar/";
    const std::array<const char*, 4> fields{"SmallBlindValue", "BigBlindValue", "MinBuyInValue",
                                            "MaxBuyInValue"};
    for (const Case& c : cases) {
        PM::TableInfo table = tableInfo();
        table.jackpotValue = c.blind;
        table.minBuyin = c.minBuyin;
        table.maxBuyin = c.maxBuyin;
        atTable(table);
        for (std::size_t i = 0; i < fields.size(); ++i)
            EXPECT_TRUE(waitForText(*client, info + fields[i], c.shown[i]))
                << client->ask(text(info + fields[i]));
    }
    // The biggest pot there can be goes to a player who has chips already.
    atTable(wonWithoutShowdown(11, kMax));
    const std::string balance = kRoot + "PokerPlayerProfiles/PokerPlayerView3/Balance";
    EXPECT_TRUE(waitForText(*client, balance, "92,23,37,20,36,85,47,76,808")) << client->ask(text(balance));
}
