// The rummy table in the running client: a rejoin opens it, and the server's rummy frames drive
// it from the table's set-up through a turn, a pick and a discard to the game's result.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "games/rummy/messages/GroupCards.h"
#include "games/rummy/messages/RummyMessage/DealInfo.h"
#include "games/rummy/messages/RummyMessage/Discard.h"
#include "games/rummy/messages/RummyMessage/Drop.h"
#include "games/rummy/messages/RummyMessage/Finish.h"
#include "games/rummy/messages/RummyMessage/GamePlayNotif.h"
#include "games/rummy/messages/RummyMessage/GameSetup.h"
#include "games/rummy/messages/RummyMessage/GameStatus.h"
#include "games/rummy/messages/RummyMessage/GameWinner.h"
#include "games/rummy/messages/RummyMessage/GetScoreBoard.h"
#include "games/rummy/messages/RummyMessage/LeaveTable.h"
#include "games/rummy/messages/RummyMessage/PickC.h"
#include "games/rummy/messages/RummyMessage/Picko.h"
#include "games/rummy/messages/RummyMessage/Player.h"
#include "games/rummy/messages/RummyMessage/PlayerScore.h"
#include "games/rummy/messages/RummyMessage/PlayerSeq.h"
#include "games/rummy/messages/RummyMessage/PlayerState.h"
#include "games/rummy/messages/RummyMessage/PlayerStateDetails.h"
#include "games/rummy/messages/RummyMessage/ScoreWindow.h"
#include "games/rummy/messages/RummyMessage/Setup.h"
#include "games/rummy/messages/RummyMessage/StakeUpdate.h"
#include "games/rummy/messages/RummyMessage/SwitchPopUpRequest.h"
#include "games/rummy/messages/RummyMessage/SwitchPopUpResponse.h"
#include "games/rummy/messages/RummyMessage/SwitchTableDetail.h"
#include "games/rummy/messages/RummyMessage/TableInfo.h"
#include "games/rummy/messages/RummyMessage/TableSeat.h"
#include "games/rummy/messages/RummyMessage/TableSeats.h"
#include "games/rummy/messages/RummyMessage/TableState.h"
#include "games/rummy/messages/RummyMessage/TrnPlayerDet.h"
#include "games/rummy/messages/RummyMessage/TrnPlayerList.h"
#include "messages/JavaWrapper.h"
#include "messages/common/CommonMessage/ABFeatures.h"
#include "messages/common/CommonMessage/AccountDetailResponse.h"
#include "messages/common/CommonMessage/Chat.h"
#include "messages/common/CommonMessage/ChatResponse.h"
#include "messages/common/CommonMessage/CurrentTableInfo.h"
#include "messages/common/CommonMessage/DealContextConfig.h"
#include "messages/common/CommonMessage/DealList.h"
#include "messages/common/CommonMessage/EarnChipsRequest.h"
#include "messages/common/CommonMessage/MessageDetails.h"
#include "messages/common/CommonMessage/PaymentShopRequest.h"
#include "messages/common/CommonMessage/PredefinedMsgResponse.h"
#include "messages/common/CommonMessage/SwitchTable.h"
#include "shell/popups/WidgetBuilder.h"
#include "tests/app/ClientProcess.h"
#include "tests/app/GuestSession.h"
#include "tests/app/WindowShot.h"
#include "tests/games/rummy/RummyTableMessages.h"
#include "tests/support/HttpTestServer.h"

namespace {

using namespace std::chrono_literals;
namespace CM = CommonMessage;
namespace RM = RummyMessage;
constexpr int64_t kTable = 500;
constexpr int64_t kMe = 77;  // the session's player
constexpr const char* kLayer = "RummyGameController/layer2/";
constexpr const char* kHelp = "PopupCanvas/Layer1/RummyHelpPopup";
constexpr const char* kResult = "PopupCanvas/Layer1/RummyScoreWindow";
constexpr const char* kRows = "PopupCanvas/Layer1/RummyScoreWindow/PopupPrefab/PopupView/RowsHolder/";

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
RM::GamePlayNotif notif(int32_t type, int64_t player, const std::string& card = "");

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
    // A five-seat table of that server type, Asha and the player seated, both in the order of
    // play.
    void openAGameWithAsha(int32_t tableType = 1) {
        openTable(5, tableType);
        seatAshaAndTheGuest();
        RM::PlayerSeq order;
        order.playerIdList = std::vector<int64_t>{kMe, 11};
        toTable(order);
    }
    // Rejoins a table of that server type, seats Asha and the player (first in the order of
    // play) and deals the five cards below, Asha dealing.
    bool dealTheGuestIn(testsupport::ClientProcess& client, int32_t tableType) {
        if (!rejoinTheTable(client) || !server.expectFrame(RM::Setup::CLASS_ID, 10s))
            return false;
        openAGameWithAsha(tableType);
        dealFiveCards(11);
        return waitForHand(client, "1s 2s 3s 9h 9h");
    }
    // The hand {1s 2s 3s} {9h 9h}, the joker 5d, 7c on the open pile.
    void dealFiveCards(int64_t dealer) { deal({{"1s", "2s", "3s"}, {"9h", "9h"}}, {"7c"}, dealer); }
    // That hand in its groups, the joker 5d and that open pile (its top last).
    void deal(const rummy::CardGroups& hand, const std::vector<std::string>& openDeck, int64_t dealer,
              int64_t gameNumber = 0) {
        RM::GameSetup setup;
        setup.gameId = gameNumber;
        setup.playerHandCard.emplace();
        for (const auto& group : hand)
            setup.playerHandCard->emplace_back(
                std::vector<std::optional<std::string>>(group.begin(), group.end()));
        setup.jokerCard = "5d";
        setup.openDeck = std::vector<std::optional<std::string>>(openDeck.begin(), openDeck.end());
        setup.closedDeckSize = 90;
        setup.dealer = dealer;
        toTable(setup);
    }
    // No asset server here: the first visit's help fails to download and says so over the
    // table, where it would take the pointer's touches and the back key.
    // The tournament ends: the next one starts in 30 s, and the result window opens.
    void endTheTournament() {
        seatAshaAndTheGuest();
        RM::TrnPlayerList list;
        list.playerList.emplace();
        list.trnStartTime = 30000;
        toTable(list);
        RM::ScoreWindow scores;
        scores.playerScoreList.emplace();
        toTable(scores);
    }
    // The countdown bar's ground as drawn.
    static std::array<int, 3> panelGround() {
        const engine::Color ground = shell::WidgetBuilder::kPanelColor;
        return {static_cast<int>(ground.r * 255 + 0.5f), static_cast<int>(ground.g * 255 + 0.5f),
                static_cast<int>(ground.b * 255 + 0.5f)};
    }
    void putAwayTheFailedHelp(testsupport::ClientProcess& client) {
        const std::string failed = "PopupCanvas/Layer3/InformationPopup";
        ASSERT_TRUE(waitForVisible(client, failed, true)) << log();
        client.send(click(failed + "/PopupPrefab/PopupView/OkayButton"));
        ASSERT_TRUE(waitForVisible(client, failed, false)) << log();
    }
    // Rejoins a five-seat points table, seats Asha and the player, deals the five cards below and
    // puts away the help the first visit fails to download.
    void dealAtAPointsTable(testsupport::ClientProcess& client) {
        ASSERT_TRUE(rejoinTheTable(client)) << log();
        ASSERT_TRUE(server.expectFrame(RM::Setup::CLASS_ID, 10s)) << log();
        openTable(5, 1);
        seatAshaAndTheGuest();
        dealFiveCards(0);
        ASSERT_TRUE(waitForHand(client, "1s 2s 3s 9h 9h")) << log();
        // The deal is over once the open card has turned up.
        ASSERT_TRUE(waitForVisible(client, std::string(kLayer) + kOpenCard + "/CardFront", true)) << log();
        putAwayTheFailedHelp(client);
    }
    // Throws the hand card at `path` up to the pile until the server gets its discard: the hand
    // takes no touches while a card picked from the closed deck is still turning up.
    std::optional<CommonLibrary::Frame> throwUntilDiscarded(testsupport::ClientProcess& client,
                                                            const std::string& path) {
        for (int i = 0; i < 50; ++i) {
            EXPECT_EQ(client.ask("test:drag " + path + " 0 300"), "ok");
            if (auto frame = server.expectFrame(RM::Discard::CLASS_ID, 200ms))
                return frame;
        }
        return std::nullopt;
    }
    // The server's switch offer of one poker table, open for a minute.
    void offerPoker() {
        RM::SwitchPopUpResponse offer;
        offer.header = "Try Other Games";
        offer.autoclosure = 60000;
        offer.availableSwitchOPtion.emplace();
        RM::SwitchTableDetail poker;
        poker.id = 22;
        poker.targetGid = 3;
        poker.targetTemplateId = 31;
        offer.availableSwitchOPtion->push_back(poker);
        toTable(offer);
    }
    // The features answered, and waited for until the client holds them.
    void answerFeatures(testsupport::ClientProcess& client, const CM::ABFeatures& features) {
        answer(features);
        for (int i = 0; i < 500 && client.ask("@@" + std::to_string(CM::ABFeatures::CLASS_ID)) == "null"; ++i)
            std::this_thread::sleep_for(20ms);
    }
    // The bet-rummy ladder 10 to 40, now at `current`, raised by that player (0 for none).
    void updateStakes(int64_t current, int64_t raisedPlayer) {
        RM::StakeUpdate stakes;
        stakes.currentStake = current;
        stakes.maxStake = 40;
        stakes.incrementVal = 10;
        stakes.raisedPlayer = raisedPlayer;
        stakes.stakeList.emplace();
        toTable(stakes);
    }
    // At a bet-rummy table, the player's turn at 10 a point and a press of the raise arrow, until
    // the panels have swapped to the if-you-lose one.
    void raiseOnTheTurn(testsupport::ClientProcess& client) {
        ASSERT_TRUE(dealTheGuestIn(client, 2)) << log();  // bet rummy in the server's numbering
        updateStakes(10, 0);
        const std::string panel = std::string(kLayer) + "ExtreamHighStakes/";
        ASSERT_TRUE(waitForVisible(client, panel + "highStakeInfoGroup/hsChipsLabel", true)) << log();
        auto turn = notif(1, kMe);
        turn.currentStake = 10;
        toTable(turn);
        EXPECT_TRUE(waitForText(client, "hsChipsLabel", "10", panel + "highStakeInfoGroup/"));
        client.send(click(panel + "highStakeInfoGroup/btnRaise"));
        ASSERT_TRUE(waitForVisible(client, panel + "hsNewScoreGroup", true)) << "after the 3 s swap";
    }
    // At a table of that server type the header's score button asks the server for the scores.
    void scoreButtonAsksForTheScores(int32_t serverType) {
        const std::string button = "RummyGameController/layer1/GameHeader/ResultButton";
        auto client = start();
        ASSERT_TRUE(rejoinTheTable(*client) && server.expectFrame(RM::Setup::CLASS_ID, 10s)) << log();
        openAGameWithAsha(serverType);
        EXPECT_TRUE(waitForText(*client, "RummyPlayerView0/Name", "Guest", kSeats)) << log();
        ASSERT_TRUE(waitForVisible(*client, button, true)) << log();
        client->send(click(button));
        EXPECT_TRUE(server.expectFrame(RM::GetScoreBoard::CLASS_ID, 10s)) << log();
    }
    // Waits until a request to the tracking server carries `wanted` (about 10 s at most).
    bool waitForTracking(const std::string& wanted) {
        for (int i = 0; i < 500; ++i) {
            for (const std::string& target : http.targets())
                if (target.starts_with("/wc/") && target.find(wanted) != std::string::npos)
                    return true;
            std::this_thread::sleep_for(20ms);
        }
        ADD_FAILURE() << "no tracking request carries " << wanted;
        return false;
    }
    // Asks for a label's text until it is the one wanted (about 10 s at most).
    static bool waitForText(testsupport::ClientProcess& client, const std::string& label,
                            const std::string& text, const std::string& under) {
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

RM::GamePlayNotif notif(int32_t type, int64_t player, const std::string& card) {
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
    // The server lists the winner first; the player's own row comes first all the same, found by
    // the record's player id, and every row shows its hand with the wild cards marked.
    RM::ScoreWindow scores;
    scores.jokerCard = "5d";
    scores.playerScoreList.emplace();
    auto score = [](int64_t id, const std::string& name, int32_t status, int64_t points,
                    std::vector<std::optional<std::string>> hand) {
        RM::PlayerScore s;
        RM::Player p;
        p.playerID = id;
        p.userID = id;
        p.loginID = name;
        s.gPlayer = p;
        s.status = status;
        s.score = points;
        s.chipValue = points * 10;
        s.cards.emplace();
        s.cards->push_back(std::move(hand));
        return s;
    };
    scores.playerScoreList->push_back(score(11, "Asha", 1, 0, {"1s", "2s", "5h"}));
    scores.playerScoreList->push_back(score(kMe, "Guest", 0, 40, {"9h", "13d"}));
    toTable(scores);
    EXPECT_TRUE(waitForVisible(*client, kResult, true));
    EXPECT_TRUE(waitForText(*client, "Row0/PlayerName", "Guest", kRows));
    EXPECT_TRUE(waitForText(*client, "Row0/ResultType", "Lost", kRows));
    EXPECT_TRUE(waitForText(*client, "Row0/Score", "40", kRows));
    EXPECT_TRUE(waitForText(*client, "Row0/CardsHolder/Card0", "9h", kRows));
    EXPECT_TRUE(waitForText(*client, "Row1/PlayerName", "Asha", kRows));
    EXPECT_TRUE(waitForText(*client, "Row1/ResultType", "Won", kRows));
    EXPECT_TRUE(waitForText(*client, "Row1/CardsHolder/Card2", "5h", kRows));
    EXPECT_TRUE(waitForVisible(*client, std::string(kRows) + "Row1/CardsHolder/Card2/JokerCap", true));
    EXPECT_TRUE(waitForVisible(*client, std::string(kRows) + "Row1/CardsHolder/Card0/JokerCap", false));
    EXPECT_TRUE(waitForVisible(*client, std::string(kRows) + "Row2", false)) << "a row per player only";
    // The close button closes it.
    client->send(click(std::string(kResult) + "/PopupPrefab/PopupView/CloseButton"));
    EXPECT_TRUE(waitForVisible(*client, kResult, false));
}

// The chat button stands at the table while the player takes part: each player sequence puts it
// away, the deal and the player's turn bring it back. It opens the chat window, whose typed line
// goes to the server without its punctuation.
TEST_F(RummyTableEndToEndTest, TheChatButtonFollowsThePlayAndSendsATypedLine) {
    auto client = start();
    ASSERT_TRUE(rejoinTheTable(*client)) << log();
    ASSERT_TRUE(server.expectFrame(RM::Setup::CLASS_ID, 10s)) << log();
    const std::string button = "RummyGameController/layer1/ChatButton";
    EXPECT_TRUE(waitForVisible(*client, button, true)) << log();
    openAGameWithAsha();
    EXPECT_TRUE(waitForVisible(*client, button, false));
    dealFiveCards(11);
    EXPECT_TRUE(waitForVisible(*client, button, true));
    RM::PlayerSeq order;
    order.playerIdList = std::vector<int64_t>{kMe, 11};
    toTable(order);
    EXPECT_TRUE(waitForVisible(*client, button, false));
    toTable(notif(1, kMe));
    EXPECT_TRUE(waitForVisible(*client, button, true));

    client->send(click(button + "/Button"));
    const std::string window = "PopupCanvas/Layer1/chatWindow";
    ASSERT_TRUE(waitForVisible(*client, window, true)) << log();
    // On the right, away from the chairs on the left.
    const std::string at = client->ask("test:position " + window + "/PopupPrefab/PopupView");
    EXPECT_GT(std::stoi(at), 0) << at;
    const std::string field = window + "/PopupPrefab/PopupView/InputField";
    EXPECT_EQ(client->ask("test:type " + field + " well played!"), "ok");
    client->send(click(window + "/PopupPrefab/PopupView/sendBut"));
    auto chat = server.expectFrame(CM::Chat::CLASS_ID, 10s);
    ASSERT_TRUE(chat) << log();
    EXPECT_EQ(testsupport::member(chat->message(), "chatText"), "well played");
    EXPECT_EQ(testsupport::member(chat->message(), "recipientId"), "77");
    EXPECT_TRUE(waitForVisible(*client, window, false));
}

// The chat window's quick messages at the rummy table read rummy's own texts.
TEST_F(RummyTableEndToEndTest, TheChatWindowsQuickMessagesReadRummysTexts) {
    auto client = start();
    ASSERT_TRUE(rejoinTheTable(*client)) << log();
    ASSERT_TRUE(server.expectFrame(RM::Setup::CLASS_ID, 10s)) << log();
    CM::PredefinedMsgResponse quick;
    quick.playerID = kMe;
    quick.msgDetails.emplace();
    for (const char* key : {"playFast", "wellPlayed"}) {
        CM::MessageDetails message;
        message.msgName = key;
        message.status = true;
        quick.msgDetails->push_back(message);
    }
    answer(quick);
    const std::string button = "RummyGameController/layer1/ChatButton";
    ASSERT_TRUE(waitForVisible(*client, button, true)) << log();
    client->send(click(button + "/Button"));
    const std::string list =
        "PopupCanvas/Layer1/chatWindow/PopupPrefab/PopupView/chatViewport/chatViewportContent/";
    ASSERT_TRUE(waitForVisible(*client, list + "customChatMsgBut_1", true)) << log();
    EXPECT_EQ(labelOf(*client, list + "customChatMsgBut_0/Label"), "Please play fast");
    EXPECT_EQ(labelOf(*client, list + "customChatMsgBut_1/Label"), "Well Played!");
}

// A contextual deal that falls due during the player's own turn waits for the turn to pass:
// the list's first deal runs out while the player plays, and the next shows only once another
// player's turn begins.
TEST_F(RummyTableEndToEndTest, ADealDueDuringThePlayersTurnWaitsForTheNextPlayersTurn) {
    auto client = start();
    ASSERT_TRUE(rejoinTheTable(*client)) << log();
    ASSERT_TRUE(server.expectFrame(RM::Setup::CLASS_ID, 10s)) << log();
    openAGameWithAsha();
    dealFiveCards(11);
    toTable(notif(1, kMe));
    CM::DealList deals;
    deals.DealContextList.emplace();
    for (const auto& [id, chips, seconds] : {std::tuple{8, 25000, 1}, std::tuple{9, 40000, 300}}) {
        CM::DealContextConfig deal;
        deal.dealId = id;
        deal.header = "h";
        deal.message = "m";
        deal.chips = chips;
        deal.price = 99;
        deal.offerPrice = 79;
        deal.badgeMessage = "0";
        deal.gid = 2;
        deal.prodId = 5;
        deal.dealExpiryTime = seconds * 1000;
        deals.DealContextList->push_back(deal);
    }
    toTable(deals);
    const std::string popup = "PopupCanvas/Layer1/ContextualDealPopup";
    const std::string chips = popup + "/PopupPrefab/PopupView/TotalChips";
    ASSERT_TRUE(waitForVisible(*client, popup, true)) << log();
    EXPECT_EQ(labelOf(*client, chips), "25,000");
    client->send(click(popup + "/PopupPrefab/PopupView/CloseButton"));
    ASSERT_TRUE(waitForVisible(*client, popup, false)) << log();
    // The first deal runs out while the turn goes on: the next one waits.
    std::this_thread::sleep_for(2s);
    EXPECT_EQ(client->ask(R"({"action":2,"path":")" + popup + R"("})"), "False");
    toTable(notif(1, 11));
    ASSERT_TRUE(waitForVisible(*client, popup, true)) << log();
    EXPECT_EQ(labelOf(*client, chips), "40,000");
}

// The table's tracking names the game being played: the back menu's opening carries the table
// id and the deal's game number.
TEST_F(RummyTableEndToEndTest, TheBackMenusTrackingCarriesTheTableAndTheDealsGameNumber) {
    auto client = start();
    ASSERT_TRUE(rejoinTheTable(*client)) << log();
    ASSERT_TRUE(server.expectFrame(RM::Setup::CLASS_ID, 10s)) << log();
    openAGameWithAsha();
    deal({{"1s", "2s", "3s"}, {"9h", "9h"}}, {"7c"}, 11, 4321);
    ASSERT_TRUE(waitForHand(*client, "1s 2s 3s 9h 9h")) << log();
    client->send(click("RummyGameController/layer1/GameHeader/BackMenuButton"));
    EXPECT_TRUE(waitForTracking("st1=" + std::to_string(kTable) + "_4321&st2=BackMenu")) << log();
}

// A tap on the player's hand score is tracked with the table and the game.
TEST_F(RummyTableEndToEndTest, ATapOnTheHandScoreIsTracked) {
    auto client = start();
    ASSERT_TRUE(dealTheGuestIn(*client, 1)) << log();
    const std::string score = std::string(kSeats) + "RummyPlayerView0/handScore";
    ASSERT_TRUE(waitForVisible(*client, score, true)) << log();
    client->send(click(score));
    EXPECT_TRUE(waitForTracking("GameBtnHandScore")) << log();
}

TEST_F(RummyTableEndToEndTest, ThePlayerArrangesTheHandPicksAndDiscardsByPointerHookAndButtons) {
    auto client = start();
    ASSERT_NO_FATAL_FAILURE(dealAtAPointsTable(*client));

    const std::string card = "RummyGameController/layer2/HandCards/Card";
    // Five cards stand about 291 units apart: 280 to the right passes the neighbour's swap line.
    EXPECT_EQ(client->ask("test:drag " + card + "0 280 0"), "ok");
    EXPECT_TRUE(waitForHand(*client, "2s 1s 3s 9h 9h"));
    // Taps raise cards without moving them in the hand.
    client->send(R"({"action":3,"path":"3s"})");
    client->send(R"({"action":5,"path":"0"})");
    EXPECT_TRUE(waitForHand(*client, "2s 1s 3s 9h 9h"));
    // A second tap lowers a card, which drops into its group with that sound.
    const auto drops = [&] {
        const std::string played = client->ask("test:audio");
        int count = 0;
        for (auto at = played.find("CARD_DROP_IN_GROUP"); at != std::string::npos;
             at = played.find("CARD_DROP_IN_GROUP", at + 1))
            ++count;
        return count;
    };
    const int before = drops();
    client->send(R"({"action":3,"path":"3s"})");
    for (int i = 0; i < 200 && drops() == before; ++i)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(drops(), before + 1) << client->ask("test:audio");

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

    const auto sent = throwUntilDiscarded(*client, card + "5");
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
    const auto clicks = [&] {
        const std::string played = client->ask("test:audio");
        int n = 0;
        for (auto at = played.find("BUTTON_CLICK"); at != std::string::npos;
             at = played.find("BUTTON_CLICK", at + 1))
            ++n;
        return n;
    };
    const int clicksBefore = clicks();
    client->send(R"({"action":0,"path":")" + bars + R"(1/AddHere"})");
    EXPECT_TRUE(waitForHand(*client, "1s 3s 9h 9h 2s"));
    EXPECT_EQ(clicks(), clicksBefore + 1) << "the add-here button clicks";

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
    // The hand takes touches again once the discard has landed on the pile.
    EXPECT_TRUE(waitForText(*client, kOpenCard, "1s", kLayer));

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

// A deals table shows the account's chips in a box on the header's line, whose button opens the
// chip store.
TEST_F(RummyTableEndToEndTest, ADealsTableShowsTheAccountsChipsInItsChipBoxInTheHeader) {
    auto client = start();
    ASSERT_TRUE(rejoinTheDealsTable(*client)) << log();
    CM::AccountDetailResponse account;
    account.chipsStck = 99999;
    server.sendMessage(account.classID, 0, CommonLibrary::JavaWrapper::write(account));
    const std::string header = "RummyGameController/layer1/GameHeader/";
    const std::string box = header + "DRChipContainer";
    EXPECT_TRUE(waitForText(*client, "mainChipCount", "99,999", box + "/")) << log();
    const std::string at = client->ask("test:position " + box);
    const std::string headerAt = client->ask("test:position " + header.substr(0, header.size() - 1));
    ASSERT_NE(at.find(' '), std::string::npos) << at;
    EXPECT_EQ(at.substr(at.find(' ')), headerAt.substr(headerAt.find(' '))) << "on the header's line";
    client->send(click(box + "/StoreButton"));
    EXPECT_TRUE(server.expectFrame(CM::PaymentShopRequest::CLASS_ID, 10s)) << log();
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
    EXPECT_EQ(client->ask(R"({"action":1,"path":")" + view + R"(Header/HeaderText"})"), "How to play Rummy");
    EXPECT_EQ(client->ask(R"({"action":1,"path":")" + view + R"(Sections/Section0/Label"})"), "Basics");
    // A section button turns the page.
    client->send(click(view + "Sections/Section1"));
    EXPECT_TRUE(waitForText(*client, "Section", "Sequences", view));
    EXPECT_EQ(http.hits("/AssetBundles/v4/Android/xjrummyhelp"), 1);
}

// The help is one page that the player drags: dragged down from the deals section at its foot,
// it shows an earlier section, named over the page.
TEST_F(RummyTableEndToEndTest, DraggingTheHelpPageScrollsItBackToAnEarlierSection) {
    serveRemoteBundle("xjrummyhelp");
    auto client = start();
    ASSERT_TRUE(rejoinTheDealsTable(*client)) << log();
    // The seats end the wait that covers the table after the rejoin.
    RM::TableSeats seats;
    seats.seats.emplace();
    seats.seats->push_back(seat(0, kMe, "Guest"));
    toTable(seats);
    ASSERT_TRUE(waitForVisible(*client, "PopupCanvas/BusyCursor", false)) << log();
    ASSERT_TRUE(waitForVisible(*client, kHelp, true)) << log();
    const std::string view = std::string(kHelp) + "/PopupPrefab/PopupView/";
    ASSERT_TRUE(waitForText(*client, "Section", "Deals rummy", view));
    // The page comes to rest at the section once its opening scroll has run.
    const std::string content = "test:position " + view + "Page/Content";
    std::string before;
    for (int i = 0; i < 100; ++i) {
        const std::string now = client->ask(content);
        if (now == before)
            break;
        before = now;
        std::this_thread::sleep_for(50ms);
    }
    // Three tenths of the page's range back up.
    ASSERT_EQ(client->ask("test:drag " + view + "Page 0 -900"), "ok");
    const std::string after = client->ask(content);
    const int moved = std::stoi(before.substr(before.find(' '))) - std::stoi(after.substr(after.find(' ')));
    EXPECT_GT(moved, 750) << before << " -> " << after;
    EXPECT_LE(moved, 900) << before << " -> " << after;
    EXPECT_TRUE(waitForText(*client, "Section", "Your turn", view))
        << client->ask(R"({"action":1,"path":")" + view + R"(Section"})");
}

// The back menu's exit with the switch offer open: the offer goes at once and the table is left.
TEST_F(RummyTableEndToEndTest, TheBackMenusExitPutsAwayAnOpenSwitchOffer) {
    auto client = start();
    ASSERT_TRUE(dealTheGuestIn(*client, 1)) << log();
    putAwayTheFailedHelp(*client);
    CM::ABFeatures features;
    features.switchGameEnabled = true;
    answerFeatures(*client, features);
    offerPoker();
    const std::string popup = "PopupCanvas/Layer1/SwitchGameGrp";
    ASSERT_TRUE(waitForVisible(*client, popup, true)) << log();

    client->send(click("RummyGameController/layer1/GameHeader/BackMenuButton"));
    ASSERT_TRUE(waitForVisible(*client, "PopupCanvas/Layer2/BackMenu", true)) << log();
    client->send(click("PopupCanvas/Layer2/BackMenu/PopupPrefab/PopupView/ExitToLobby"));
    ASSERT_TRUE(server.expectFrame(RM::LeaveTable::CLASS_ID, 10s)) << log();
    EXPECT_EQ(client->ask(R"({"action":2,"path":")" + popup + R"("})"), "False");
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
    const std::string alert = "PopupCanvas/Layer1/DealsRummyExitAlertPopup";
    const std::string view = alert + "/PopupPrefab/PopupView/";
    ASSERT_TRUE(waitForVisible(*client, alert, true)) << log();
    EXPECT_TRUE(waitForText(*client, "Message", "Leave the tournament for the lobby?", view));
    EXPECT_FALSE(server.expectFrame(RM::LeaveTable::CLASS_ID, 300ms)) << "nothing is sent before the yes";
    client->send(click(view + "Yes"));
    auto leave = server.expectFrame(RM::LeaveTable::CLASS_ID, 10s);
    ASSERT_TRUE(leave) << log();
    EXPECT_TRUE(waitForVisible(*client, alert, false));
}

// The cards fly: out of the closed deck into the hand, turned up and sorted, the open card and
// joker turned up after them, and another player's discard from the chair onto the pile.
TEST_F(RummyTableEndToEndTest, TheDealAndADiscardFlyBetweenTheDeckTheHandAndTheChairs) {
    auto client = start();
    ASSERT_TRUE(rejoinTheTable(*client)) << log();
    ASSERT_TRUE(server.expectFrame(RM::Setup::CLASS_ID, 10s)) << log();
    openTable(5, 1);
    seatAshaAndTheGuest();
    RM::PlayerSeq order;
    order.playerIdList = std::vector<int64_t>{kMe, 11};
    toTable(order);
    ASSERT_TRUE(waitForText(*client, "RummyPlayerView1/Name", "Asha", kSeats)) << log();
    const std::string deckAt = client->ask("test:position " + std::string(kLayer) + "Deck/ClosedDeck");
    const std::string deckX = deckAt.substr(0, deckAt.find(' '));
    dealFiveCards(0);

    // The leftmost card, dealt last, first shows on the deck, then travels to its place.
    const std::string first = std::string(kLayer) + "HandCards/Card0";
    std::vector<std::string> seen;
    bool turnedUp = false;
    for (int i = 0; i < 2000 && !turnedUp; ++i) {
        const std::string at = client->ask("test:position " + first);
        if (at != "no object" && (seen.empty() || seen.back() != at))
            seen.push_back(at);
        turnedUp = client->ask(R"({"action":2,"path":")" + std::string(kLayer) + kOpenCard +
                               R"(/CardFront"})") == "True";
    }
    EXPECT_TRUE(turnedUp)
        << client->ask(R"({"action":1,"path":")" + std::string(kLayer) + kOpenCard + R"("})") << " "
        << client->ask(R"({"action":2,"path":")" + std::string(kLayer) + kOpenCard + R"("})");
    ASSERT_GE(seen.size(), 2u) << "the card never moved; " << log();
    EXPECT_EQ(seen.front().substr(0, seen.front().find(' ')), deckX) << "it starts on the closed deck";
    const std::string last = client->ask("test:position " + std::string(kLayer) + "HandCards/Card4");
    const std::string landed = seen.back();
    EXPECT_NE(landed.substr(0, landed.find(' ')), deckX);
    EXPECT_EQ(landed.substr(landed.find(' ')), last.substr(last.find(' '))) << "the hand stands on one line";
    EXPECT_TRUE(waitForHand(*client, "1s 2s 3s 9h 9h"));
    EXPECT_EQ(client->ask(R"({"action":2,"path":")" + std::string(kLayer) + R"(HandCards/Card0/CardFront"})"),
              "True");
    EXPECT_TRUE(waitForVisible(*client, std::string(kLayer) + "Deck/JokerCard", true));
    // The deal is heard: each card thrown, the hand turned up.
    EXPECT_TRUE(waitForSound(*client, "CARD_DEAL")) << client->ask("test:audio");
    EXPECT_TRUE(waitForSound(*client, "HAND_CARD_FLIP")) << client->ask("test:audio");

    // Asha's discard flies from her chair and lands on the pile.
    toTable(notif(1, 11));
    EXPECT_TRUE(waitForVisible(*client, ring(1), true));
    toTable(notif(4, 11));
    toTable(notif(5, 11, "qc"));
    EXPECT_TRUE(waitForText(*client, kOpenCard, "qc", kLayer)) << log();
    EXPECT_TRUE(waitForVisible(*client, std::string(kSeats) + "PickedCard", false));
    EXPECT_EQ(handCodes(*client), "1s 2s 3s 9h 9h");

    // The pile runs out: its cards slide under the closed deck, the shuffle shows, and the new
    // pile stays.
    RM::GamePlayNotif reshuffle = notif(13, 11);
    reshuffle.openDeck = std::vector<std::optional<std::string>>{"8d"};
    toTable(reshuffle);
    EXPECT_TRUE(waitForVisible(*client, std::string(kLayer) + "Deck/CardShufflingAnim", true)) << log();
    EXPECT_TRUE(waitForVisible(*client, std::string(kLayer) + "Deck/CardShufflingAnim", false));
    EXPECT_TRUE(waitForText(*client, kOpenCard, "8d", kLayer));

    // The player's first turn: the hint asks for a pick and both decks glow until the tap.
    toTable(notif(1, kMe));
    const std::string glow = std::string(kLayer) + "Deck/ClosedCardGlow";
    EXPECT_TRUE(waitForText(*client, "PickACardNuj/txtpickACard", "It's your turn, pick a card", kLayer));
    EXPECT_TRUE(waitForVisible(*client, glow, true));
    EXPECT_TRUE(waitForVisible(*client, std::string(kLayer) + "Deck/OpenDeckArrow", true));
    client->send(click(std::string(kLayer) + "Deck/ClosedDeck"));
    EXPECT_TRUE(server.expectFrame(RM::PickC::CLASS_ID, 10s)) << log();
    EXPECT_TRUE(waitForVisible(*client, glow, false));
    EXPECT_TRUE(waitForVisible(*client, std::string(kLayer) + "PickACardNuj/txtpickACard", false));
}

// A discard the server has not confirmed: 2 s on, the thrown card carries a busy mark that turns
// clockwise at 500 degrees a second until the confirmation comes.
TEST_F(RummyTableEndToEndTest, AnUnconfirmedDiscardsCardShowsATurningBusyMarkAfterTwoSeconds) {
    auto client = start();
    ASSERT_NO_FATAL_FAILURE(dealAtAPointsTable(*client));
    toTable(notif(1, kMe));
    ASSERT_TRUE(waitForVisible(*client, ring(0), true));
    client->send(click(std::string(kLayer) + "Deck/ClosedDeck"));
    ASSERT_TRUE(server.expectFrame(RM::PickC::CLASS_ID, 10s)) << log();
    toTable(notif(4, kMe, "kd"));
    ASSERT_TRUE(waitForHand(*client, "1s 2s 3s 9h 9h kd"));

    const std::string card = std::string(kLayer) + "HandCards/Card5";
    const std::string mark = card + "/LoadingCircle";
    ASSERT_TRUE(throwUntilDiscarded(*client, card)) << log();
    const auto thrown = std::chrono::steady_clock::now();
    EXPECT_EQ(client->ask(R"({"action":2,"path":")" + mark + R"("})"), "False") << "not before 2 s";
    ASSERT_TRUE(waitForVisible(*client, mark, true)) << log();
    EXPECT_GE(std::chrono::steady_clock::now() - thrown, 1900ms);

    auto turned = [&] { return std::atol(client->ask("test:rotation " + mark).c_str()); };
    const long from = turned();
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(600ms);
    const long to = turned();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double rate = static_cast<double>(to - from) / seconds;
    EXPECT_LT(rate, -300) << from << " to " << to << " in " << seconds << " s";
    EXPECT_GT(rate, -700) << from << " to " << to << " in " << seconds << " s";

    toTable(notif(5, kMe, "kd"));
    EXPECT_TRUE(waitForText(*client, kOpenCard, "kd", kLayer));
    EXPECT_TRUE(waitForVisible(*client, mark, false));
}

// After the player drops, a veil covers the hand; its button switches to another table.
TEST_F(RummyTableEndToEndTest, TheDropVeilOverTheHandSwitchesTables) {
    auto client = start();
    ASSERT_TRUE(rejoinTheTable(*client)) << log();
    ASSERT_TRUE(server.expectFrame(RM::Setup::CLASS_ID, 10s)) << log();
    openTable(5, 1);
    seatAshaAndTheGuest();
    const std::string veil = std::string(kLayer) + "DropOnHandCards";
    EXPECT_EQ(client->ask(R"({"action":2,"path":")" + veil + R"("})"), "False");
    toTable(notif(2, kMe));
    ASSERT_TRUE(waitForVisible(*client, veil, true)) << log();
    client->send(click(veil + "/switchButton"));
    EXPECT_TRUE(server.expectFrame(CM::SwitchTable::CLASS_ID, 10s)) << log();
}

// A player who dropped plays no more this game: at a bet-rummy table the next player's turn
// brings back neither the drop panel with its auto-drop check box nor what a drop would cost.
TEST_F(RummyTableEndToEndTest, AfterThePlayersDropTheNextTurnLeavesTheDropPanelsOut) {
    auto client = start();
    ASSERT_TRUE(dealTheGuestIn(*client, 2)) << log();  // bet rummy in the server's numbering
    updateStakes(10, 0);
    const std::string panel = std::string(kLayer) + "GamePlayButtons/DropView";
    const std::string cost = std::string(kLayer) + "ExtreamHighStakes/hsNewDropGroup";
    auto turn = notif(1, kMe);
    turn.currentStake = 10;
    toTable(turn);
    ASSERT_TRUE(waitForVisible(*client, panel, true)) << log();
    toTable(notif(2, kMe));
    ASSERT_TRUE(waitForVisible(*client, std::string(kLayer) + "DropOnHandCards", true)) << log();
    auto next = notif(1, 11);
    next.currentStake = 10;
    toTable(next);
    ASSERT_TRUE(waitForVisible(*client, ring(1), true)) << log();
    updateStakes(20, 11);  // Asha raises
    ASSERT_TRUE(waitForText(*client, "ExtreamHighStakes/highStakeInfoGroup/hsChipsLabel", "20", kLayer));
    std::this_thread::sleep_for(1s);  // longer than a slide
    EXPECT_EQ(client->ask(R"({"action":2,"path":")" + panel + R"("})"), "False");
    EXPECT_EQ(client->ask(R"({"action":2,"path":")" + cost + R"("})"), "False");
    // Nor is the player asked to declare when Asha wins.
    toTable(notif(6, 11));
    ASSERT_TRUE(waitForText(*client, "RummyPlayerView1/bannerGroup/playerBannerText", "WON", kSeats))
        << log();
    EXPECT_EQ(labelOf(*client, std::string(kLayer) + "TableAnnouncementView/AnnouncementsView/AnnounceMsg")
                  .find("declare"),
              std::string::npos);
}

// After the player's drop the minimised try-other-games button wiggles until enough games have
// passed since the last offer, and from then asks the server for a new one; it slides out when
// the next game starts.
TEST_F(RummyTableEndToEndTest, ADropAfterEnoughGamesAsksForANewSwitchOffer) {
    auto client = start();
    ASSERT_TRUE(dealTheGuestIn(*client, 1)) << log();
    putAwayTheFailedHelp(*client);
    CM::ABFeatures features;
    features.switchGameEnabled = true;
    features.endGameCount = 1;
    answerFeatures(*client, features);
    offerPoker();
    const std::string popup = "PopupCanvas/Layer1/SwitchGameGrp";
    ASSERT_TRUE(waitForVisible(*client, popup, true)) << log();
    EXPECT_EQ(client->ask("test:key Escape"), "ok");
    ASSERT_TRUE(waitForVisible(*client, popup, false)) << log();
    const std::string min = "RummyGameController/layer1/SwitchGameMin";
    const std::string resting = client->ask("test:position " + min);

    // A drop in the game the offer came in: no new offer yet.
    toTable(notif(2, kMe));
    EXPECT_FALSE(server.expectFrame(RM::SwitchPopUpRequest::CLASS_ID, 300ms)) << log();

    // The next game starts: the button slides out, and one game has passed since the offer.
    RM::TableState next;
    next.tableState = 3;
    toTable(next);
    std::string out;
    for (int i = 0; i < 200 && (out = client->ask("test:position " + min)) == resting; ++i)
        std::this_thread::sleep_for(20ms);
    EXPECT_NE(out, resting) << "the button slides out";
    RM::TableState running;
    running.tableState = 4;
    toTable(running);
    dealFiveCards(11);
    ASSERT_TRUE(waitForHand(*client, "1s 2s 3s 9h 9h")) << log();
    toTable(notif(2, kMe));
    auto ask = server.expectFrame(RM::SwitchPopUpRequest::CLASS_ID, 10s);
    ASSERT_TRUE(ask) << log();
    EXPECT_EQ(testsupport::member(ask->message(), "playerId"), "77");
}

// The rummy table shows the connection's signal, and a lost connection turns it to
// disconnected, which the table tracks.
TEST_F(RummyTableEndToEndTest, TheSignalIndicatorFollowsALostConnection) {
    // No redial for a while: the drop below is the only change of the signal.
    auto client = start(0, {"--redial-delay", "30"});
    ASSERT_TRUE(waitForScene(*client, 2)) << log();
    client->send(testsupport::kGuestButton);
    expectUserIdRequest();
    finishLogin([&] {
        CM::CurrentTableInfo table;
        table.tableId = kTable;
        table.gid = 2;
        answer(table);
    });
    ASSERT_TRUE(waitForScene(*client, 7)) << log();
    EXPECT_TRUE(waitForVisible(*client, "RummyGameController/layer1/SignalStrengthIndicator", true)) << log();
    ASSERT_TRUE(server.expectFrame(RM::Setup::CLASS_ID, 10s)) << log();
    server.dropConnection();
    // From good (3) to disconnected (0).
    const std::string change = "st3=3_0&n=SignalStrengthChanged";
    for (int i = 0; i < 500 && log().find(change) == std::string::npos; ++i)
        std::this_thread::sleep_for(20ms);
    EXPECT_NE(log().find(change), std::string::npos) << log();
}

// After the table's record the back menu's switch-table button waits a few seconds before it
// switches, so that a second table record does not meet a switch already on its way.
TEST_F(RummyTableEndToEndTest, TheBackMenusSwitchTableWaitsAfterTheTablesRecord) {
    auto client = start();
    ASSERT_TRUE(rejoinTheTable(*client)) << log();
    ASSERT_TRUE(server.expectFrame(RM::Setup::CLASS_ID, 10s)) << log();
    openAGameWithAsha();
    putAwayTheFailedHelp(*client);
    // The menu is made on its first opening; the lock of the first record runs out meanwhile.
    const std::string menuButton = "RummyGameController/layer1/GameHeader/BackMenuButton";
    const std::string menu = "PopupCanvas/Layer2/BackMenu";
    client->send(click(menuButton));
    ASSERT_TRUE(waitForVisible(*client, menu, true)) << log();
    EXPECT_EQ(client->ask("test:key Escape"), "ok");
    ASSERT_TRUE(waitForVisible(*client, menu, false)) << log();
    std::this_thread::sleep_for(5500ms);
    openTable(5, 1);
    client->send(click(menuButton));
    ASSERT_TRUE(waitForVisible(*client, menu, true)) << log();
    // Tapped with the pointer, which a locked button ignores.
    const std::string tap = "test:drag " + menu + "/PopupPrefab/PopupView/SwitchTable 0 0";
    EXPECT_EQ(client->ask(tap), "ok");
    EXPECT_FALSE(server.expectFrame(CM::SwitchTable::CLASS_ID, 1s)) << "locked after the table's record";
    bool sent = false;
    for (int i = 0; i < 30 && !sent; ++i) {
        EXPECT_EQ(client->ask(tap), "ok");
        sent = server.expectFrame(CM::SwitchTable::CLASS_ID, 300ms).has_value();
    }
    EXPECT_TRUE(sent) << "open again a few seconds later";
}

// Bet rummy: a tap on a seat's stake bubble compares that seat's stake with the table's.
TEST_F(RummyTableEndToEndTest, ATapOnASeatsStakeBubbleShowsItsStakeAgainstTheTables) {
    auto client = start();
    ASSERT_TRUE(dealTheGuestIn(*client, 2)) << log();
    updateStakes(20, 11);
    const std::string bubble = std::string(kSeats) + "RummyPlayerView1/staticBet";
    ASSERT_TRUE(waitForVisible(*client, bubble, true)) << log();
    client->send(click(bubble));
    const std::string info = std::string(kLayer) + "ExtreamHighStakes/BetRummyNuj/PlayerExtreamStakeInfo";
    ASSERT_TRUE(waitForVisible(*client, info, true)) << log();
    EXPECT_TRUE(waitForText(*client, "txtPlayerName", "Asha", info + "/")) << log();
    EXPECT_TRUE(waitForTracking("BubbleStakeShow")) << log();
}

// Bet rummy, back from the background: the raise arrow beside the chair that raised is back in
// its place, and the hint bubble the raise opened is put away rather than left for its 15 s.
TEST_F(RummyTableEndToEndTest, BackFromTheBackgroundARaisersArrowStaysAndTheHintBubbleGoes) {
    auto client = start();
    ASSERT_TRUE(rejoinTheTable(*client) && server.expectFrame(RM::Setup::CLASS_ID, 10s)) << log();
    // The stake panel reads how often its hints may show when it first comes up.
    CM::ABFeatures features;
    features.rummyNUJPopup = 3;
    answerFeatures(*client, features);
    openAGameWithAsha(2);  // bet rummy in the server's numbering
    dealFiveCards(11);
    ASSERT_TRUE(waitForHand(*client, "1s 2s 3s 9h 9h")) << log();
    updateStakes(20, 11);
    const std::string arrow = std::string(kSeats) + "RummyPlayerView1/betArrow";
    const std::string bubble = std::string(kLayer) + "ExtreamHighStakes/BetRummyNuj/nujBubbleGroup";
    ASSERT_TRUE(waitForVisible(*client, arrow, true)) << log();
    ASSERT_TRUE(waitForVisible(*client, bubble, true)) << log();

    ASSERT_EQ(client->ask("test:pause 200"), "paused");
    // Well before the bubble's own 15 s are up.
    const std::string visible = R"({"action":2,"path":")" + bubble + R"("})";
    bool hidden = false;
    for (int i = 0; i < 200 && !hidden; ++i) {
        hidden = client->ask(visible) == "False";
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(hidden) << log();
    EXPECT_TRUE(waitForVisible(*client, arrow, true)) << log();
    EXPECT_TRUE(waitForVisible(*client, std::string(kSeats) + "RummyPlayerView1/staticBet", true));
}

// Bet rummy: the stake panel shows the table's stake; on the turn the raise arrow steps it up
// the server's ladder, the lower arrow (live once shown) steps it back, and the stake chosen
// goes out with the discard.
TEST_F(RummyTableEndToEndTest, ABetRummyRaiseWithTheArrowGoesOutWithTheDiscard) {
    auto client = start();
    ASSERT_TRUE(dealTheGuestIn(*client, 2)) << log();  // bet rummy in the server's numbering
    updateStakes(10, 0);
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

    // The hand takes touches again once the pick has landed and the bars have risen under the
    // new groups: tapped until the card rises.
    const std::string first = std::string(kLayer) + "HandCards/Card0";
    const std::string resting = client->ask("test:position " + first);
    bool raised = false;
    for (int i = 0; i < 20 && !raised; ++i) {
        client->send(R"({"action":3,"path":"1s"})");
        for (int j = 0; j < 25 && !raised; ++j) {
            std::this_thread::sleep_for(20ms);
            raised = client->ask("test:position " + first) != resting;
        }
    }
    ASSERT_TRUE(raised) << log();
    const std::string buttons = std::string(kLayer) + "GamePlayButtons/";
    ASSERT_TRUE(waitForVisible(*client, buttons + "DiscardButton", true)) << log();
    client->send(click(buttons + "DiscardButton"));
    const auto sent = server.expectFrame(RM::Discard::CLASS_ID, 10s);
    ASSERT_TRUE(sent) << log();
    const auto discard = CommonLibrary::JavaWrapper::read<RM::Discard>(sent->message());
    EXPECT_EQ(discard.discardCard, "1s");
    ASSERT_TRUE(discard.stakeUpdateReq);
    EXPECT_EQ(discard.stakeUpdateReq->stakeVal, 20);
}

// Bet rummy: another player's raise is announced over the table, and the announcement, a close
// button's object, is put away when a player declares.
TEST_F(RummyTableEndToEndTest, ARaiseAnnouncementClosesWhenAPlayerDeclares) {
    auto client = start();
    ASSERT_TRUE(dealTheGuestIn(*client, 2)) << log();  // bet rummy in the server's numbering
    updateStakes(10, 0);
    const std::string announcement =
        std::string(kLayer) + "ExtreamHighStakes/BetRummyNuj/GameAnnouncementPopup";
    ASSERT_TRUE(waitForVisible(*client, std::string(kLayer) + "ExtreamHighStakes/highStakeInfoGroup", true))
        << log();
    updateStakes(20, 11);
    ASSERT_TRUE(waitForVisible(*client, announcement, true)) << log();
    EXPECT_TRUE(waitForText(*client, "/txtRaiseAmt", "raised the stake to 20/pt", announcement));
    EXPECT_EQ(client->ask("test:components " + announcement), R"(["ClosePopup"])");
    toTable(notif(6, 11));  // Asha declares
    EXPECT_TRUE(waitForVisible(*client, announcement, false)) << "well before its 5 s";
}

// The box an object's rect covers on the design screen (left, bottom, right, top); none for a
// missing or hidden object.
std::optional<std::array<int, 4>> rectOf(testsupport::ClientProcess& client, const std::string& path) {
    std::istringstream in(client.ask("test:rect " + path));
    std::array<int, 4> box{};
    if (in >> box[0] >> box[1] >> box[2] >> box[3])
        return box;
    return std::nullopt;
}

bool overlap(const std::array<int, 4>& a, const std::array<int, 4>& b) {
    return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
}

// Bet rummy, the player's turn after a raise: the next-drop and if-you-lose panels and another
// player's raise announcement stand clear of the chat button, the closed deck, the open pile, the
// hand and the seats.
TEST_F(RummyTableEndToEndTest, TheBetPanelsAndTheRaiseAnnouncementStandClearOfTheTable) {
    auto client = start();
    const std::string panel = std::string(kLayer) + "ExtreamHighStakes/";
    ASSERT_NO_FATAL_FAILURE(raiseOnTheTurn(*client));
    ASSERT_TRUE(waitForVisible(*client, panel + "hsNewDropGroup", true)) << log();
    std::this_thread::sleep_for(1s);  // slid in
    updateStakes(20, 11);             // Asha raises
    const std::string announcement = panel + "BetRummyNuj/GameAnnouncementPopup/Background";
    ASSERT_TRUE(waitForVisible(*client, announcement, true)) << log();

    std::vector<std::pair<std::string, std::string>> around{
        {"the chat button", "RummyGameController/layer1/ChatButton"},
        {"the closed deck", std::string(kLayer) + "Deck/ClosedDeck"},
        {"the open pile", std::string(kLayer) + "Deck/OpenDeck"},
        {"the hand's first card", std::string(kLayer) + "HandCards/Card0"},
        {"the hand's last card", std::string(kLayer) + "HandCards/Card4"}};
    for (int chair = 0; chair < 5; ++chair)
        if (const std::string seat = std::string(kSeats) + "RummyPlayerView" + std::to_string(chair);
            rectOf(*client, seat))
            around.emplace_back("the seat " + std::to_string(chair), seat);
    ASSERT_GE(around.size(), 7u) << "the player's and Asha's seats";
    for (const auto& [what, path] : std::vector<std::pair<std::string, std::string>>{
             {"the next-drop panel", panel + "hsNewDropGroup/Panel"},
             {"the if-you-lose panel", panel + "hsNewScoreGroup/Panel"},
             {"the raise announcement", announcement}}) {
        const auto box = rectOf(*client, path);
        ASSERT_TRUE(box) << what;
        for (const auto& [other, otherPath] : around) {
            const auto otherBox = rectOf(*client, otherPath);
            ASSERT_TRUE(otherBox) << other;
            EXPECT_FALSE(overlap(*box, *otherBox))
                << what << " " << client->ask("test:rect " + path) << " covers " << other << " "
                << client->ask("test:rect " + otherPath);
        }
    }
}

// Bet rummy: the if-you-lose panel's chips and points stand on one line each, inside their
// labels, as drawn.
TEST_F(RummyTableEndToEndTest, TheIfYouLosePanelsChipsAndPointsStandOnOneLine) {
    if (!testsupport::kHasWindow)
        GTEST_SKIP() << "this build has no window backend";
    auto client = startWindowed();
    ASSERT_NO_FATAL_FAILURE(raiseOnTheTurn(*client));
    const std::string score = std::string(kLayer) + "ExtreamHighStakes/hsNewScoreGroup/";
    const std::string points = R"({"action":1,"path":")" + score + R"(hsNewScorePointsLabel"})";
    for (int i = 0; i < 200 && !client->ask(points).ends_with(" pts"); ++i)
        std::this_thread::sleep_for(10ms);
    ASSERT_TRUE(client->ask(points).ends_with(" pts")) << client->ask(points);
    std::this_thread::sleep_for(900ms);  // faded in
    const auto shot = testsupport::screenshot(*client, data.path(), "rummy-bet-if-you-lose");
    ASSERT_TRUE(shot);
    for (const char* label : {"hsNewScoreChipsLabel", "hsNewScorePointsLabel"}) {
        const auto box = rectOf(*client, score + label);
        const auto back = rectOf(*client, score + "Panel");
        ASSERT_TRUE(box && back) << label;
        // The panel's own colour beside the label, by the panel's bottom-left corner.
        const auto bg = testsupport::pixel(*shot, 640 + (*back)[0] + 3, 360 - (*back)[1] - 3);
        int top = 720, bottom = -1, inks = 0;
        // The label's columns, from just under the caption down to the panel's bottom edge.
        for (int py = 360 - (*box)[3]; py < 360 - (*back)[1] - 1; ++py)
            for (int px = 640 + (*box)[0]; px < 640 + (*box)[2]; ++px) {
                const auto c = testsupport::pixel(*shot, px, py);
                if (std::abs(c[0] - bg[0]) + std::abs(c[1] - bg[1]) + std::abs(c[2] - bg[2]) > 60) {
                    ++inks;
                    top = std::min(top, py);
                    bottom = std::max(bottom, py);
                }
            }
        EXPECT_GT(inks, 40) << label << ": its text is drawn";
        // One line of a font of 20 to 24 stands within 26 pixels; two stand nearly twice that.
        EXPECT_LE(bottom - top, 26) << label << ": a text of two lines";
    }
}

// Bet rummy: a new stake for the player moves the drop price at once, and the price stays so
// across a stay in the background.
TEST_F(RummyTableEndToEndTest, ABetRummyStakeNotificationMovesTheDropPrice) {
    auto client = start();
    ASSERT_TRUE(dealTheGuestIn(*client, 2)) << log();  // bet rummy in the server's numbering
    updateStakes(10, 0);
    const std::string price = std::string(kLayer) + "GamePlayButtons/DropView/DropPointView/";
    toTable(notif(1, 11));  // Asha's turn: the drop panel offers its check box
    ASSERT_TRUE(waitForVisible(*client, std::string(kLayer) + "GamePlayButtons/DropView", true)) << log();
    auto stake = notif(18, kMe);  // the player's current stake
    stake.currentStake = 30;
    toTable(stake);
    EXPECT_TRUE(waitForText(*client, "txtDropPrice", "600", price)) << "20 points at 30";
    EXPECT_EQ(client->ask("test:pause 200"), "paused");
    for (int i = 0; i < 200 && client->ask("test:paused") == "True"; ++i)
        std::this_thread::sleep_for(10ms);
    std::this_thread::sleep_for(200ms);
    EXPECT_TRUE(waitForText(*client, "txtDropPrice", "600", price)) << "the resume redraws the same price";
}

// The action buttons slide: the drop panel leaves past the right edge after the pick, and a raised
// card brings Discard in from beyond it to 8 units inside.
TEST_F(RummyTableEndToEndTest, TheActionButtonsSlideInAndOutPastTheRightEdge) {
    auto client = start();
    ASSERT_TRUE(dealTheGuestIn(*client, 1)) << log();
    const std::string buttons = std::string(kLayer) + "GamePlayButtons/";
    toTable(notif(1, kMe));
    ASSERT_TRUE(waitForVisible(*client, buttons + "DropView", true)) << log();
    // Watches the button's x frame by frame until it has been still a while or is out of play.
    auto watch = [&](const std::string& path) {
        std::vector<int> xs;
        for (int i = 0, still = 0; i < 3000 && still < 100; ++i) {
            const std::string at = client->ask("test:position " + buttons + path);
            if (at == "no object") {
                if (!xs.empty())
                    break;
                continue;
            }
            const int x = std::stoi(at.substr(0, at.find(' ')));
            still = !xs.empty() && xs.back() == x ? still + 1 : 0;
            if (xs.empty() || xs.back() != x)
                xs.push_back(x);
        }
        return xs;
    };
    // At rest the panel's right edge stands 8 units inside the screen's (640).
    const std::vector<int> resting = watch("DropView");
    ASSERT_FALSE(resting.empty());
    EXPECT_EQ(resting.back(), 640 - 8 - 85);

    toTable(notif(4, kMe, "kd"));
    const std::vector<int> out = watch("DropView");
    ASSERT_GE(out.size(), 3u) << "it jumped instead of sliding";
    EXPECT_GT(out.back(), 640 + 85) << "ends wholly past the edge";
    EXPECT_TRUE(waitForVisible(*client, buttons + "DropView", false));

    ASSERT_TRUE(waitForHand(*client, "1s 2s 3s 9h 9h kd")) << log();
    client->send(R"({"action":3,"path":"1s"})");
    const std::vector<int> in = watch("DiscardButton");
    ASSERT_GE(in.size(), 3u) << "it jumped instead of sliding";
    EXPECT_GT(in.front(), 640) << "it starts beyond the edge";
    EXPECT_EQ(in.back(), 640 - 8 - 75);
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
    // The tournament is over: its stake per point goes.
    EXPECT_TRUE(waitForVisible(*client, deals + "stakeView", false)) << log();
    RM::ScoreWindow scores;
    scores.playerScoreList.emplace();
    toTable(scores);
    const std::string bar = "PopupCanvas/Layer3/DealsRummyBottomBar/chipsText";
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

    const std::string close = std::string(kResult) + "/PopupPrefab/PopupView/CloseButton";
    ASSERT_TRUE(waitForVisible(*client, close, true)) << log();
    client->send(click(close));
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

// At a tournament's end the countdown to the next one reads over the result window that opens
// with it: what the window shows along the bar is the bar's ground and its text.
TEST_F(RummyTableEndToEndTest, TheNextTournamentsCountdownIsDrawnOverTheResultWindow) {
    if (!testsupport::kHasWindow)
        GTEST_SKIP() << "this build has no window backend";
    auto client = startWindowed();
    ASSERT_TRUE(rejoinTheDealsTable(*client)) << log();
    putAwayTheFailedHelp(*client);
    endTheTournament();
    const std::string bar = "PopupCanvas/Layer3/DealsRummyBottomBar";
    ASSERT_TRUE(waitForVisible(*client, bar + "/chipsText", true)) << log();
    ASSERT_TRUE(waitForVisible(*client, kResult, true)) << log();
    std::this_thread::sleep_for(1500ms);  // the window grows open
    const auto at = testsupport::designPosition(*client, bar + "/Background");
    ASSERT_TRUE(at);
    const auto shot = testsupport::screenshot(*client, data.path(), "rummy-deals-countdown");
    ASSERT_TRUE(shot);
    const std::array<int, 3> want = panelGround();
    // Along the bar's middle line, from 300 left of its centre to 300 right: the bar's ground
    // round the letters, and the light letters of "... game starts in N seconds".
    int groundPixels = 0, light = 0, all = 0;
    const int row = 360 - (*at)[1];
    for (int y = row - 12; y <= row + 12; ++y)
        for (int x = 640 + (*at)[0] - 300; x <= 640 + (*at)[0] + 300; ++x) {
            const auto p = testsupport::pixel(*shot, x, y);
            ++all;
            groundPixels +=
                std::abs(p[0] - want[0]) + std::abs(p[1] - want[1]) + std::abs(p[2] - want[2]) < 12;
            light += p[0] > 200 && p[1] > 200 && p[2] > 200;
        }
    EXPECT_GT(groundPixels, all / 2) << "the bar's ground, not the result window's";
    EXPECT_GT(light, 300) << "its text";
    const std::string text = client->ask(R"({"action":1,"path":")" + bar + R"(/chipsText"})");
    EXPECT_TRUE(text.find(" game starts in ") != std::string::npos && text.ends_with(" seconds")) << text;
}

// The countdown bar belongs to the table from its start: a notice the table opened on the same
// layer before the bar first shows, such as the failed help download's, stays drawn over it.
TEST_F(RummyTableEndToEndTest, TheFailedHelpsNoticeStaysOverTheNextTournamentsCountdown) {
    if (!testsupport::kHasWindow)
        GTEST_SKIP() << "this build has no window backend";
    auto client = startWindowed();
    ASSERT_TRUE(rejoinTheDealsTable(*client)) << log();
    const std::string failed = "PopupCanvas/Layer3/InformationPopup";
    ASSERT_TRUE(waitForVisible(*client, failed, true)) << log();
    endTheTournament();
    const std::string bar = "PopupCanvas/Layer3/DealsRummyBottomBar";
    ASSERT_TRUE(waitForVisible(*client, bar + "/chipsText", true)) << log();
    std::this_thread::sleep_for(1500ms);  // the result window grows open
    ASSERT_EQ(client->ask(R"({"action":2,"path":")" + failed + R"("})"), "True");
    const auto at = testsupport::designPosition(*client, bar + "/Background");
    ASSERT_TRUE(at);
    const auto shot = testsupport::screenshot(*client, data.path(), "rummy-deals-countdown-under-notice");
    ASSERT_TRUE(shot);
    const std::array<int, 3> want = panelGround();
    // Along the bar's middle line the notice's veil darkens the bar's ground.
    int groundPixels = 0, all = 0;
    const int row = 360 - (*at)[1];
    for (int x = 640 + (*at)[0] - 300; x <= 640 + (*at)[0] + 300; ++x) {
        const auto p = testsupport::pixel(*shot, x, row);
        ++all;
        groundPixels += std::abs(p[0] - want[0]) + std::abs(p[1] - want[1]) + std::abs(p[2] - want[2]) < 12;
    }
    EXPECT_LT(groundPixels, all / 10) << "the bar's ground drawn in full over the notice";
}

// While another player's turn runs, the drop panel's check box is drawn as a box with its rim,
// not a bare square.
// At a knock-out table a chair that is out of the order of play is drawn at 0.7 of its colour
// over the table; the player's own chair, playing, at full colour.
TEST_F(RummyTableEndToEndTest, AtAKnockOutTableAChairOutOfTheOrderOfPlayIsDimmed) {
    if (!testsupport::kHasWindow)
        GTEST_SKIP() << "this build has no window backend";
    auto client = startWindowed();
    ASSERT_TRUE(rejoinTheTable(*client) && server.expectFrame(RM::Setup::CLASS_ID, 10s)) << log();
    openTable(5, 5);  // knock-out rummy in the server's numbering
    seatAshaAndTheGuest();
    RM::PlayerSeq order;
    order.playerIdList = std::vector<int64_t>{kMe};  // Asha is knocked out
    toTable(order);
    putAwayTheFailedHelp(*client);
    ASSERT_TRUE(waitForText(*client, "RummyPlayerView1/Name", "Asha", kSeats)) << log();
    std::this_thread::sleep_for(1s);  // seated and still
    const auto mine = testsupport::designPosition(*client, std::string(kSeats) + "RummyPlayerView0/Picture");
    const auto hers = testsupport::designPosition(*client, std::string(kSeats) + "RummyPlayerView1/Picture");
    ASSERT_TRUE(mine && hers);
    const auto shot = testsupport::screenshot(*client, data.path(), "rummy-knock-out-chair");
    ASSERT_TRUE(shot);
    // The same default picture in both chairs: a point of its body, and the table beside hers.
    auto at = [&](std::array<int, 2> p, int dx, int dy) {
        return testsupport::pixel(*shot, 640 + p[0] + dx, 360 - p[1] - dy);
    };
    const auto full = at(*mine, 0, -30);
    const auto dimmed = at(*hers, 0, -30);
    const auto table = at(*hers, -80, -30);
    ASSERT_GT(std::abs(full[0] - table[0]) + std::abs(full[1] - table[1]) + std::abs(full[2] - table[2]), 150)
        << "the picture stands out from the table";
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(dimmed[c], 0.7 * full[c] + 0.3 * table[c], 10) << "channel " << c;
}

TEST_F(RummyTableEndToEndTest, OnAnotherPlayersTurnTheDropCheckBoxIsDrawnAsABox) {
    if (!testsupport::kHasWindow)
        GTEST_SKIP() << "this build has no window backend";
    auto client = startWindowed();
    ASSERT_TRUE(rejoinTheTable(*client) && server.expectFrame(RM::Setup::CLASS_ID, 10s)) << log();
    openAGameWithAsha();
    putAwayTheFailedHelp(*client);
    dealFiveCards(11);
    ASSERT_TRUE(waitForHand(*client, "1s 2s 3s 9h 9h")) << log();
    toTable(notif(1, 11));
    const std::string box = std::string(kLayer) + "GamePlayButtons/DropView/DropCheckBox";
    ASSERT_TRUE(waitForVisible(*client, box, true)) << log();
    std::this_thread::sleep_for(1s);  // slid in
    const auto at = testsupport::designPosition(*client, box);
    ASSERT_TRUE(at);
    const auto shot = testsupport::screenshot(*client, data.path(), "rummy-drop-check-box");
    ASSERT_TRUE(shot);
    EXPECT_GT(testsupport::colourMatch(*shot, testsupport::packagedPicture("CheckBox"), *at, {30, 30}), 0.9)
        << "a box with its rim";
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

// The player's invalid declaration: the notice, and the hint beside the player's chair, which
// goes with the next game's set-up.
TEST_F(RummyTableEndToEndTest, AnInvalidDeclarationShowsTheHintBesideThePlayersChair) {
    auto client = start();
    ASSERT_TRUE(dealTheGuestIn(*client, 1)) << log();
    const std::string bubble = std::string(kSeats) + "RummyPlayerView0/nujSpeachBubble";
    EXPECT_EQ(client->ask(R"({"action":2,"path":")" + bubble + R"("})"), "False");
    toTable(notif(11, kMe));
    ASSERT_TRUE(waitForVisible(*client, bubble, true)) << log();
    EXPECT_EQ(client->ask(R"({"action":1,"path":")" + bubble + R"(/txtNujMessage"})"),
              "This score should be always '0' for a Rummy hand");
    dealFiveCards(11);
    EXPECT_TRUE(waitForVisible(*client, bubble, false)) << log();
}

// A discard that would leave only melds in the hand waits behind the finish hint, because the
// turn's clock started with the turn.
TEST_F(RummyTableEndToEndTest, ADiscardThatLeavesOnlyMeldsWaitsBehindTheFinishHint) {
    auto client = start();
    ASSERT_TRUE(rejoinTheTable(*client)) << log();
    ASSERT_TRUE(server.expectFrame(RM::Setup::CLASS_ID, 10s)) << log();
    openAGameWithAsha();
    deal({{"1s", "2s", "3s"}}, {"9h"}, 11);
    ASSERT_TRUE(waitForHand(*client, "1s 2s 3s")) << log();
    ASSERT_TRUE(waitForVisible(*client, std::string(kLayer) + kOpenCard + "/CardFront", true)) << log();
    putAwayTheFailedHelp(*client);

    toTable(notif(1, kMe));
    ASSERT_TRUE(waitForVisible(*client, ring(0), true)) << log();
    client->send(click(std::string(kLayer) + "Deck/OpenDeck"));
    ASSERT_TRUE(server.expectFrame(RM::Picko::CLASS_ID, 10s)) << log();
    toTable(notif(3, kMe, "9h"));
    ASSERT_TRUE(waitForHand(*client, "1s 2s 3s 9h")) << log();
    const std::string buttons = std::string(kLayer) + "GamePlayButtons/";
    // The picked card takes touches once it has landed: tap until the tap raises it.
    const std::string discardShown = R"({"action":2,"path":")" + buttons + R"(DiscardButton"})";
    for (int tries = 0; tries < 20 && client->ask(discardShown) != "True"; ++tries) {
        client->send(R"({"action":3,"path":"9h"})");
        for (int i = 0; i < 20 && client->ask(discardShown) != "True"; ++i)
            std::this_thread::sleep_for(50ms);
    }
    client->send(click(buttons + "DiscardButton"));
    EXPECT_TRUE(waitForVisible(*client, buttons + "FinishToolTip", true)) << log();
    EXPECT_FALSE(server.expectFrame(RM::Discard::CLASS_ID, 500ms)) << "the discard waits";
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

TEST_F(RummyTableEndToEndTest, TheDiscardsButtonListsTheOpenPileBySuitUntilTheGameEnds) {
    auto client = start();
    ASSERT_TRUE(rejoinTheTable(*client)) << log();
    ASSERT_TRUE(server.expectFrame(RM::Setup::CLASS_ID, 10s)) << log();
    openAGameWithAsha();
    deal({{"1s", "2s", "3s"}}, {"7c", "9h", "7c", "j"}, 11);
    const std::string button = std::string(kLayer) + "Deck/OpenDeck/DiscardCardsButton";
    ASSERT_TRUE(waitForVisible(*client, button, true)) << log();

    constexpr const char* kList = "PopupCanvas/Layer1/RummyDiscardedCardsPopup";
    const std::string lines = std::string(kList) + "/PopupPrefab/PopupView/displayBG/";
    client->send(click(button));
    EXPECT_TRUE(waitForVisible(*client, kList, true)) << log();
    EXPECT_TRUE(waitForText(*client, "clubs1", "7  ", lines));
    EXPECT_TRUE(waitForText(*client, "clubs2", "7  ", lines));
    EXPECT_TRUE(waitForText(*client, "hearts1", "9  ", lines));
    EXPECT_TRUE(waitForText(*client, "spade1", "", lines));

    // Another player's discard lands on the pile; the open list follows it.
    toTable(notif(1, 11));
    toTable(notif(5, 11, "3c"));
    EXPECT_TRUE(waitForText(*client, kOpenCard, "3c", kLayer));
    EXPECT_TRUE(waitForText(*client, "clubs1", "3  7  ", lines));

    // The game's end closes it.
    RM::GameStatus status;
    status.status = 6;
    toTable(status);
    EXPECT_TRUE(waitForVisible(*client, kList, false));

    // So does a valid declaration, which empties the pile while the others declare.
    deal({{"1s", "2s", "3s"}}, {"7c", "9h", "7c"}, 11);
    ASSERT_TRUE(waitForVisible(*client, button, true)) << log();
    client->send(click(button));
    ASSERT_TRUE(waitForVisible(*client, kList, true)) << log();
    toTable(notif(6, 11));
    EXPECT_TRUE(waitForVisible(*client, kList, false)) << log();
    EXPECT_TRUE(waitForVisible(*client, button, false));
}

TEST_F(RummyTableEndToEndTest, AtTheTossTheNeedleSpinsWhileThePlayersAreReseatedInTheOrderOfPlay) {
    auto client = start();
    ASSERT_TRUE(rejoinTheTable(*client)) << log();
    ASSERT_TRUE(server.expectFrame(RM::Setup::CLASS_ID, 10s)) << log();
    openTable(5, 1);
    seatAshaAndTheGuest();
    EXPECT_TRUE(waitForText(*client, "RummyPlayerView0/Name", "Guest", kSeats)) << log();
    RM::GameStatus toss;
    toss.status = 1;
    toTable(toss);
    RM::PlayerSeq order;
    order.playerIdList = std::vector<int64_t>{11, kMe};
    toTable(order);
    const std::string needle = "RummyGameController/layer1/SeatShuffleIndicator/needleImg";
    EXPECT_TRUE(waitForVisible(*client, needle, true)) << log();
    // The spin ends, the needle fades away and the players sit in the order of play.
    EXPECT_TRUE(waitForVisible(*client, needle, false));
    EXPECT_TRUE(waitForText(*client, "RummyPlayerView0/Name", "Guest", kSeats));
    EXPECT_TRUE(waitForText(*client, "RummyPlayerView4/Name", "Asha", kSeats));
}

TEST_F(RummyTableEndToEndTest, TheChairsAskForPicturesByEscapedNameAndShowChatLinesAndStakes) {
    HttpTestServer http;
    // The server's picture name stays one path segment on the image host.
    constexpr const char* kPicture = "/images/avatar/..%2Fasha%20one.png";
    http.route(kPicture, {404, "", {}, 0, 0, false});
    const std::string host = http.url("").substr(std::string("http://").size());
    auto client = start(0, {"--image-host", host});
    ASSERT_TRUE(rejoinTheTable(*client)) << log();
    ASSERT_TRUE(server.expectFrame(RM::Setup::CLASS_ID, 10s)) << log();
    openTable(5, 2);  // bet rummy in the server's numbering
    RM::TableSeats seats;
    seats.seats.emplace();
    RM::TableSeat asha = seat(0, 11, "Asha");
    asha.player->imageURL = "../asha one";
    seats.seats->push_back(asha);
    seats.seats->push_back(seat(3, kMe, "Guest"));
    toTable(seats);
    // Seat 0 is two places after the player's seat 3: chair 2.
    EXPECT_TRUE(waitForText(*client, "RummyPlayerView2/Name", "Asha", kSeats)) << log();
    for (int i = 0; i < 500 && http.hits(kPicture) == 0; ++i)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(http.hits(kPicture), 1) << "asked for: " << [&] {
        std::string all;
        for (const auto& t : http.targets())
            all += t + " ";
        return all;
    }();

    // A chat line from Asha shows on her chair as one plain line.
    CM::ChatResponse chat;
    chat.receiverID = kTable;
    chat.playerID = 11;
    chat.chatText = "good\nluck";
    server.sendMessage(chat.classID, kTable, CommonLibrary::JavaWrapper::write(chat));
    EXPECT_TRUE(waitForText(*client, "RummyPlayerView2/ChatBubble", "good luck", kSeats)) << log();

    // Her stake shows in the bubble beside her chair.
    auto stake = notif(18, 11);
    stake.currentStake = 2500;
    toTable(stake);
    EXPECT_TRUE(waitForText(*client, "RummyPlayerView2/staticBet/staticBetAmount", "2,500", kSeats)) << log();
}

// Pictures are decoded by content from any name a server gives: hostile bytes leave the chair
// without its picture and the table running.
TEST_F(RummyTableEndToEndTest, HostilePicturesOnTheChairsLeaveTheTableRunning) {
    struct Picture {
        const char* name;
        std::string body;
    };
    const std::string png = "\x89PNG\r\n\x1a\n";
    const Picture pictures[] = {
        // A Huffman table whose code counts add up to 260 of 256 slots.
        {"huffman", std::string("\xff\xd8\xff\xc4\x38\x00\x00\x00\x00\x00\x06\x00\xfe", 13)},
        // 2^31 - 1 pixels wide.
        {"wide", png + std::string("\0\0\0\x0dIHDR\x7f\xff\xff\xff\0\0\0\x01\x08\x06\0\0\0\0\0\0\0", 25)},
        {"text", "<html>not a picture</html>"},
    };
    HttpTestServer http;
    for (const auto& p : pictures)
        http.route(std::string("/images/avatar/") + p.name + ".png",
                   {200, p.body, {{"Content-Type", "image/png"}}, 0, 0, false});
    const std::string host = http.url("").substr(std::string("http://").size());
    auto client = start(0, {"--image-host", host});
    ASSERT_TRUE(rejoinTheTable(*client)) << log();
    ASSERT_TRUE(server.expectFrame(RM::Setup::CLASS_ID, 10s)) << log();
    openTable(5, 1);
    RM::TableSeats seats;
    seats.seats.emplace();
    const int32_t places[] = {0, 1, 2};
    const char* names[] = {"Ann", "Bea", "Cai"};
    for (std::size_t i = 0; i < std::size(pictures); ++i) {
        RM::TableSeat s = seat(places[i], 11 + int64_t(i), names[i]);
        s.player->imageURL = pictures[i].name;
        seats.seats->push_back(s);
    }
    seats.seats->push_back(seat(3, kMe, "Guest"));
    toTable(seats);
    for (const auto& p : pictures) {
        const std::string path = std::string("/images/avatar/") + p.name + ".png";
        for (int i = 0; i < 500 && http.hits(path) == 0; ++i)
            std::this_thread::sleep_for(10ms);
        EXPECT_EQ(http.hits(path), 1) << p.name;
    }
    // Every answer was decoded (or refused) by now; the table still answers and still draws.
    CM::ChatResponse chat;
    chat.receiverID = kTable;
    chat.playerID = 11;
    chat.chatText = "still here";
    server.sendMessage(chat.classID, kTable, CommonLibrary::JavaWrapper::write(chat));
    EXPECT_TRUE(waitForText(*client, "RummyPlayerView2/ChatBubble", "still here", kSeats)) << log();
    EXPECT_TRUE(waitForText(*client, "RummyPlayerView2/Name", "Ann", kSeats)) << log();
}

TEST_F(RummyTableEndToEndTest, ADropsChipsWaitAtTheChairGoToThePotAfterAPauseAndTheWinnerCollectsThem) {
    auto client = start();
    ASSERT_TRUE(rejoinTheTable(*client)) << log();
    ASSERT_TRUE(server.expectFrame(RM::Setup::CLASS_ID, 10s)) << log();
    openAGameWithAsha();
    EXPECT_TRUE(waitForText(*client, "RummyPlayerView1/Name", "Asha", kSeats)) << log();
    dealFiveCards(11);
    EXPECT_TRUE(waitForHand(*client, "1s 2s 3s 9h 9h"));

    // Asha drops for 20 points at 20 a point; with only the player left in the game her chips stay
    // at her chair with what she pays and how.
    auto drop = notif(2, 11);
    drop.playerScore = 20;
    drop.chipValue = 400;
    toTable(drop);
    const std::string chips = std::string(kLayer) + "TableChips/";
    EXPECT_TRUE(waitForVisible(*client, chips + "PlayerChipStack1", true)) << log();
    EXPECT_TRUE(waitForText(*client, "PlayerChipStack1/txtChipCount", "400", chips));
    EXPECT_TRUE(
        waitForText(*client, "PlayerChipStack1/chipCalculationHolder/txtChipCalculation", "20 x 20", chips));

    // Back from the background the chips left at a chair go to the pot.
    ASSERT_EQ(client->ask("test:pause 200"), "paused");
    EXPECT_TRUE(waitForVisible(*client, chips + "DealerChipStack", true)) << log();
    EXPECT_TRUE(waitForText(*client, "DealerChipStack/txtChipCount", "400", chips));
    EXPECT_TRUE(waitForVisible(*client, chips + "PlayerChipStack1", false));

    // The player wins them: they gather at the centre and fly into the player's balance.
    RM::GameWinner winner;
    winner.gplayerID = kMe;
    winner.chipsWon = 400;
    toTable(winner);
    EXPECT_TRUE(waitForVisible(*client, chips + "DealerChipStack", false));
    EXPECT_TRUE(waitForText(*client, "RummyPlayerView0/Balance", "1,400", kSeats)) << log();
    EXPECT_TRUE(waitForVisible(*client, chips + "CollectingChipStack", false));
}

// Any int64 may come as an amount: chips dropped and won at the limit of the range stop there
// and never wrap round to a negative balance.
TEST_F(RummyTableEndToEndTest, ExtremeAmountsAtTheChairsSaturateInsteadOfWrapping) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    auto client = start();
    ASSERT_TRUE(dealTheGuestIn(*client, 1)) << log();
    auto drop = notif(2, 11);
    drop.playerScore = 80;
    drop.chipValue = kMax;
    toTable(drop);
    const std::string chips = std::string(kLayer) + "TableChips/";
    EXPECT_TRUE(waitForVisible(*client, chips + "PlayerChipStack1", true)) << log();
    ASSERT_EQ(client->ask("test:pause 200"), "paused");
    EXPECT_TRUE(waitForVisible(*client, chips + "DealerChipStack", true)) << log();
    // The player, with 1,000 already, wins the largest pot there can be.
    RM::GameWinner winner;
    winner.gplayerID = kMe;
    winner.chipsWon = kMax;
    toTable(winner);
    EXPECT_TRUE(waitForText(*client, "RummyPlayerView0/Balance", "92,23,37,20,36,85,47,76,808", kSeats))
        << log();
}

// Asha leaves while everyone declares and her points wait at her chair: the chips fly to the pot
// at once and her chair empties only once they are there.
TEST_F(RummyTableEndToEndTest, ALeaversChipsFlyToThePotBeforeHerChairEmpties) {
    auto client = start();
    ASSERT_TRUE(dealTheGuestIn(*client, 1)) << log();
    EXPECT_TRUE(waitForText(*client, "RummyPlayerView1/Name", "Asha", kSeats)) << log();
    toTable(notif(16, 11));  // Asha declares: everyone declares
    RM::PlayerStateDetails states;
    states.playerDetails.emplace();
    RM::PlayerState asha;
    asha.gPlayerId = 11;
    asha.status = 3;  // declaring
    asha.points = 20;
    asha.chipValue = 400;
    states.playerDetails->push_back(asha);
    toTable(states);
    const std::string chips = std::string(kLayer) + "TableChips/";
    ASSERT_TRUE(waitForVisible(*client, chips + "PlayerChipStack1", true)) << log();
    const std::string atChair = client->ask("test:position " + chips + "PlayerChipStack1");
    std::this_thread::sleep_for(2s);
    ASSERT_EQ(client->ask("test:position " + chips + "PlayerChipStack1"), atChair) << "waits at the chair";

    RM::TableSeats seats;
    seats.seats.emplace();
    seats.seats->push_back(rummy::msg::seat(0, 0));
    seats.seats->push_back(seat(3, kMe, "Guest"));
    toTable(seats);
    // Watched frame by frame: the stack leaves the chair while Asha is still drawn there.
    bool flewWhileSeated = false;
    for (int i = 0; i < 2000 && !flewWhileSeated; ++i) {
        const std::string at = client->ask("test:position " + chips + "PlayerChipStack1");
        if (at == "no object")
            break;
        flewWhileSeated = at != atChair && client->ask(R"({"action":1,"path":")" + std::string(kSeats) +
                                                       R"(RummyPlayerView1/Name"})") == "Asha";
    }
    EXPECT_TRUE(flewWhileSeated) << log();
    EXPECT_TRUE(waitForText(*client, "DealerChipStack/txtChipCount", "400", chips)) << log();
    EXPECT_TRUE(waitForText(*client, "RummyPlayerView1/Name", "", kSeats)) << "the chair empties after";
}

TEST_F(RummyTableEndToEndTest, FromTheSecondDealTheHeadersScoreButtonBringsBackTheLastResult) {
    auto client = start();
    ASSERT_TRUE(rejoinTheDealsTable(*client)) << log();
    seatAshaAndTheGuest();
    const std::string button = "RummyGameController/layer1/GameHeader/ResultButton";
    EXPECT_TRUE(waitForText(*client, "RummyPlayerView0/Name", "Guest", kSeats)) << log();
    EXPECT_TRUE(waitForVisible(*client, button, false)) << "no result yet";
    RM::DealInfo deal;
    deal.currentDeal = 2;
    toTable(deal);
    ASSERT_TRUE(waitForVisible(*client, button, true)) << log();
    client->send(click(button));
    ASSERT_TRUE(server.expectFrame(RM::GetScoreBoard::CLASS_ID, 10s)) << log();

    RM::ScoreWindow scores;
    scores.playerScoreList.emplace();
    RM::PlayerScore mine;
    RM::Player me;
    me.playerID = kMe;
    me.loginID = "Guest";
    mine.gPlayer = me;
    mine.score = 12;
    mine.finalChipValue = 2500;
    mine.cards.emplace();
    mine.cards->push_back(std::vector<std::optional<std::string>>{"1s", "2s", "3s"});
    scores.playerScoreList->push_back(mine);
    toTable(scores);
    EXPECT_TRUE(waitForVisible(*client, kResult, true)) << log();
    EXPECT_TRUE(waitForText(*client, "Row0/PlayerName", "Guest", kRows));
    EXPECT_TRUE(waitForText(*client, "Row0/TotalAmount", "2,500", kRows)) << "a deals row has the chip total";
    EXPECT_TRUE(waitForText(*client, "Info", "Next deal starts shortly",
                            "PopupCanvas/Layer1/RummyScoreWindow/PopupPrefab/PopupView/"));
}

TEST_F(RummyTableEndToEndTest, AtAPointsTableTheHeadersScoreButtonAsksForTheScoreBoard) {
    scoreButtonAsksForTheScores(1);
}

TEST_F(RummyTableEndToEndTest, AtABetTableTheHeadersScoreButtonAsksForTheScoreBoard) {
    scoreButtonAsksForTheScores(2);
}

TEST_F(RummyTableEndToEndTest, AWinnersStarsAndRayShineWithItsSoundAndALeaversChairShrinksAway) {
    auto client = start();
    ASSERT_TRUE(rejoinTheTable(*client)) << log();
    ASSERT_TRUE(server.expectFrame(RM::Setup::CLASS_ID, 10s)) << log();
    openAGameWithAsha();
    EXPECT_TRUE(waitForText(*client, "RummyPlayerView1/Name", "Asha", kSeats)) << log();
    dealFiveCards(11);
    EXPECT_TRUE(waitForHand(*client, "1s 2s 3s 9h 9h"));

    // Asha wins: the stars come up over her chair with the other player's win sound, the ray
    // turns behind her picture, and after a few seconds the effects are gone; the banner stays.
    const std::string chair = std::string(kSeats) + "RummyPlayerView1/";
    toTable(notif(6, 11));
    EXPECT_TRUE(waitForVisible(*client, chair + "starAnimation", true)) << log();
    EXPECT_TRUE(waitForSound(*client, "OPPONENT_WIN")) << client->ask("test:audio");
    EXPECT_TRUE(waitForVisible(*client, chair + "rayeffect", true));
    EXPECT_EQ(
        client->ask(R"({"action":2,"path":")" + std::string(kSeats) + R"(RummyPlayerView0/starAnimation"})"),
        "False")
        << "only the winner's chair";
    EXPECT_TRUE(waitForVisible(*client, chair + "starAnimation", false)) << "the win ends by itself";
    EXPECT_TRUE(waitForVisible(*client, chair + "rayeffect", false));
    EXPECT_TRUE(waitForText(*client, "RummyPlayerView1/bannerGroup/playerBannerText", "WON", kSeats));

    // Asha leaves: her name goes at once while her chair shrinks away, then the chair hides.
    RM::TableSeats seats;
    seats.seats.emplace();
    seats.seats->push_back(rummy::msg::seat(0, 0));
    seats.seats->push_back(seat(3, kMe, "Guest"));
    toTable(seats);
    // The name's text, or when it is blank, whether it is shown.
    const std::string nameOrShown = R"({"action":4,"list":[{"path":")" + chair + R"(Name"}]})";
    auto waitFor = [&](const std::string& answer) {
        for (int i = 0; i < 1000; ++i) {
            if (client->ask(nameOrShown) == answer)
                return true;
            std::this_thread::sleep_for(5ms);
        }
        return false;
    };
    EXPECT_TRUE(waitFor(R"(["True"])")) << "the empty chair still shrinking: " << client->ask(nameOrShown);
    EXPECT_TRUE(waitFor(R"(["False"])")) << client->ask(nameOrShown);
    EXPECT_EQ(client->ask(R"({"action":2,"path":")" + std::string(kSeats) + R"(RummyPlayerView1"})"),
              "False");
}
