// The table in the running client: a login that finds the player at a rummy table opens rummy's
// table on the table base, and a switch-game choice there runs to the target game's table, which
// finds a game with the chosen option.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "games/rummy/messages/RummyMessage/Setup.h"
#include "games/rummy/messages/RummyMessage/SwitchGameHandlerRequest.h"
#include "games/rummy/messages/RummyMessage/SwitchGameHandlerResponse.h"
#include "games/rummy/messages/RummyMessage/SwitchPopUpResponse.h"
#include "games/rummy/messages/RummyMessage/SwitchTableDetail.h"
#include "games/teenpatti/messages/TeenpattiMessage/ChangeSeatBalance.h"
#include "games/teenpatti/messages/TeenpattiMessage/GamePlayMessage.h"
#include "games/teenpatti/messages/TeenpattiMessage/GamePlayNotif.h"
#include "games/teenpatti/messages/TeenpattiMessage/GamePlayTurn.h"
#include "games/teenpatti/messages/TeenpattiMessage/GameSetup.h"
#include "games/teenpatti/messages/TeenpattiMessage/GameStatus.h"
#include "games/teenpatti/messages/TeenpattiMessage/JackpotSideshowWinner.h"
#include "games/teenpatti/messages/TeenpattiMessage/JackpotWinner.h"
#include "games/teenpatti/messages/TeenpattiMessage/LeaveTable.h"
#include "games/teenpatti/messages/TeenpattiMessage/PlayerCardDetails.h"
#include "games/teenpatti/messages/TeenpattiMessage/PotWinners.h"
#include "games/teenpatti/messages/TeenpattiMessage/Setup.h"
#include "games/teenpatti/messages/TeenpattiMessage/ShowCardsRequest.h"
#include "games/teenpatti/messages/TeenpattiMessage/ShowCardsResponse.h"
#include "games/teenpatti/messages/TeenpattiMessage/SideShowRequest.h"
#include "games/teenpatti/messages/TeenpattiMessage/SideShowResponse.h"
#include "games/teenpatti/messages/TeenpattiMessage/TableInfo.h"
#include "games/teenpatti/messages/TeenpattiMessage/TableSeat.h"
#include "games/teenpatti/messages/TeenpattiMessage/TableSeats.h"
#include "games/teenpatti/messages/TeenpattiMessage/TableState.h"
#include "games/teenpatti/messages/TeenpattiMessage/TakeToLobby.h"
#include "games/teenpatti/messages/TeenpattiMessage/VariationSelectRequest.h"
#include "games/teenpatti/messages/TeenpattiMessage/VariationSelectResponse.h"
#include "messages/JavaWrapper.h"
#include "messages/common/CommonMessage/ABFeatures.h"
#include "messages/common/CommonMessage/AccountDetail.h"
#include "messages/common/CommonMessage/AccountDetailResponse.h"
#include "messages/common/CommonMessage/BroadcastMessage.h"
#include "messages/common/CommonMessage/Chat.h"
#include "messages/common/CommonMessage/ChatResponse.h"
#include "messages/common/CommonMessage/ClaimNoLimitBonus.h"
#include "messages/common/CommonMessage/ClaimNoLimitBonusResponse.h"
#include "messages/common/CommonMessage/CurrentTableInfo.h"
#include "messages/common/CommonMessage/FindMeAGame.h"
#include "messages/common/CommonMessage/ForceTokenDetails.h"
#include "messages/common/CommonMessage/GetAllTemplateResponse.h"
#include "messages/common/CommonMessage/GetUserIDRequest.h"
#include "messages/common/CommonMessage/InviteBounsResponse.h"
#include "messages/common/CommonMessage/LobbyItemList.h"
#include "messages/common/CommonMessage/MegaBonusDetails.h"
#include "messages/common/CommonMessage/PredefinedMsgRequest.h"
#include "messages/common/CommonMessage/TemplateDetailResponse.h"
#include "tests/app/GuestSession.h"
#include "tests/app/WindowShot.h"
#include "tests/support/TeenPattiRound.h"

namespace {

using namespace std::chrono_literals;
namespace CM = CommonMessage;
namespace RM = RummyMessage;
namespace TM = TeenpattiMessage;
using testsupport::ClientProcess;
using testsupport::kGuestButton;
using testsupport::member;

class TableEndToEndTest : public testsupport::GuestSession, protected testsupport::TeenPattiRound {
  protected:
    static std::string visible(const std::string& path) { return R"({"action":2,"path":")" + path + R"("})"; }
    static std::string text(const std::string& path) { return R"({"action":1,"path":")" + path + R"("})"; }

    // The login answers with the player seated at a table of that game.
    void loginAtTable(int32_t gid) {
        finishLogin([&] {
            CM::ABFeatures features;
            features.switchGameEnabled = true;
            answer(features);
            CM::CurrentTableInfo table;
            table.tableId = 900;
            table.gid = gid;
            answer(table);
        });
    }
    // A guest whom the login finds at a table of that game, on the table's scene.
    void signInAtTable(ClientProcess& client, int32_t gid, int scene) {
        EXPECT_TRUE(waitForScene(client, 2)) << log();
        client.send(kGuestButton);
        expectUserIdRequest();
        loginAtTable(gid);
        EXPECT_TRUE(waitForScene(client, scene)) << log();
    }
    // At a teen patti table; in a window (where this build has one) for screenshots.
    std::unique_ptr<ClientProcess> seatedAtTeenPatti(bool windowed = false,
                                                     const std::vector<std::string>& extra = {}) {
        auto client = windowed ? startWindowed(0, extra) : start(0, extra);
        signInAtTable(*client, 1, 5);
        return client;
    }
    std::unique_ptr<ClientProcess> seatedAtRummy() {
        auto client = start();
        signInAtTable(*client, 2, 7);
        return client;
    }
    // The force-token feature on, with its daily limit, the confirmations to ask and the user's
    // tokens.
    void forceTokensOn(int32_t perDay, int32_t confirmations, int64_t tokens) {
        CM::ABFeatures features;
        features.switchGameEnabled = true;
        features.showForceToken = true;
        answer(features);
        CM::ForceTokenDetails details;
        details.maxTimesTokenUsed = perDay;
        details.forceCardpopupcount = confirmations;
        answer(details);
        CM::AccountDetailResponse account;
        account.forceToken = tokens;
        answer(account);
    }
    void answerAtTable(const CommonLibrary::AbstractMessage& message) {
        server.sendMessage(message.classID, 900, CommonLibrary::JavaWrapper::write(message));
    }
    static std::string click(const std::string& path) { return R"({"action":0,"path":")" + path + R"("})"; }
    static constexpr const char* kOffer = "PopupCanvas/Layer1/SwitchGameGrp";
    // The teen patti table's popups.
    static constexpr const char* kInfoHelp = "PopupCanvas/Layer1/InfoPopup";
    static constexpr const char* kForceShowPopup = "PopupCanvas/Layer1/forceShowPopup";
    static std::string offerPart(const std::string& part) {
        return std::string(kOffer) + "/PopupPrefab/PopupView/" + part;
    }

    // At a rummy table with the feature on, the server's offer of a poker and a teen patti
    // option, which rummy's route shows.
    void offerAtTheTable(ClientProcess& client) {
        CM::ABFeatures features;
        features.switchGameEnabled = true;
        answer(features);
        RM::SwitchPopUpResponse offer;
        offer.availableSwitchOPtion.emplace();
        offer.availableSwitchOPtion->emplace_back(option(21, 3, 30));
        offer.availableSwitchOPtion->emplace_back(option(22, 1, 31));
        answerAtTable(offer);
        for (int i = 0;
             i < 500 && client.ask("@@" + std::to_string(RM::SwitchPopUpResponse::CLASS_ID)) == "null"; ++i)
            std::this_thread::sleep_for(20ms);
        // Rummy's route shows the offer it stored.
        EXPECT_TRUE(waitForVisible(client, kOffer, true)) << log();
        EXPECT_EQ(client.ask(text(offerPart("SwitchGameBtn0/GameNameImg/GameName"))), "POKER");
        EXPECT_EQ(client.ask(text(offerPart("SwitchGameBtn1/TableType"))), "Target 22");
    }

    // How many button clicks the audio backend has played so far.
    static int clicks(ClientProcess& client) {
        const std::string audio = client.ask("test:audio");
        int n = 0;
        for (std::size_t at = audio.find("BUTTON_CLICK"); at != std::string::npos;
             at = audio.find("BUTTON_CLICK", at + 1))
            ++n;
        return n;
    }
    // Waits (about 10 s at most) until the clicks played reach the count; the last count.
    static int waitForClicks(ClientProcess& client, int wanted) {
        int got = 0;
        for (int i = 0; i < 500 && (got = clicks(client)) < wanted; ++i)
            std::this_thread::sleep_for(20ms);
        return got;
    }
    // Asks for a text until it reads as wanted (about 10 s at most); the last answer.
    static std::string waitForText(ClientProcess& client, const std::string& command,
                                   const std::string& wanted) {
        std::string got;
        for (int i = 0; i < 500; ++i) {
            got = client.ask(command);
            if (got == wanted)
                break;
            std::this_thread::sleep_for(20ms);
        }
        return got;
    }
    // Where the object stands on the design screen (x right, y up from the centre).
    static std::array<int, 2> position(ClientProcess& client, const std::string& path) {
        std::istringstream in(client.ask("test:position " + path));
        std::array<int, 2> at{};
        in >> at[0] >> at[1];
        return at;
    }
    static std::string seatPart(int64_t player, const std::string& part, int action = 1) {
        return R"({"action":)" + std::to_string(action) + R"(,"path":")" + part + R"(","playerid":)" +
               std::to_string(player) + "}";
    }
    // The table's record and seats as the server sends them after the rejoin.
    void tableWith(const TM::TableInfo& info, std::vector<TM::TableSeat> list) {
        answerAtTable(info);
        answerAtTable(seats(std::move(list)));
    }
    void sideShowCompared(TM::PlayerCardDetails winner, TM::PlayerCardDetails loser) {
        TM::PotWinners compared = potWinners(std::move(winner), std::move(loser));
        compared.sideShow = true;
        answerAtTable(compared);
    }
    // Another player bets for a side show with the user, with 10 s to answer, and asks for it.
    void askTheUserForASideShow(int64_t asker, int64_t bet, int64_t pot) {
        answerAtTable(sideShowAsked(asker, bet, pot));
        TM::SideShowRequest request;
        request.fromUser = asker;
        answerAtTable(request);
    }
    // The round is over: the table says the next one starts shortly.
    void endTheRound(ClientProcess& client) {
        TM::GameStatus over;
        over.status = 5;
        answerAtTable(over);
        const std::string line =
            "TeenpattiGameController/layer2/TableAnnouncementView/AnnouncementsView/AnnounceMsg";
        EXPECT_EQ(waitForText(client, text(line), "Next game starts shortly"), "Next game starts shortly")
            << log();
        EXPECT_EQ(client.ask(
                      visible("TeenpattiGameController/layer2/BottomBarGamePlayButtons/InfoBar/NextGameMsg")),
                  "False")
            << "said once, on the line";
    }
    void newBalance(int64_t player, int64_t balance) {
        TM::ChangeSeatBalance change;
        change.gplayerID = player;
        change.updateBal = balance;
        answerAtTable(change);
    }
    static RM::SwitchTableDetail option(int32_t id, int32_t gid, int32_t templateId) {
        RM::SwitchTableDetail o;
        o.id = id;
        o.target = "Target " + std::to_string(id);
        o.targetGid = gid;
        o.targetTemplateId = templateId;
        o.isFixedLimit = true;
        return o;
    }

    // A screenshot's pixels; design (x, y) with y up is pixel (640 + x, 360 - y).
    struct Shot {
        engine::Texture png;
        std::array<int, 3> at(int x, int y) const {
            const std::size_t i =
                (static_cast<std::size_t>(360 - y) * png.width + static_cast<std::size_t>(640 + x)) * 4;
            return {png.rgba[i], png.rgba[i + 1], png.rgba[i + 2]};
        }
        // A seat's picture: something drawn there, neither the bare felt nor a bright green square.
        bool picture(int x, int y, std::array<int, 2> felt) const {
            const auto c = at(x, y);
            const auto f = at(felt[0], felt[1]);
            const int apart = std::abs(c[0] - f[0]) + std::abs(c[1] - f[1]) + std::abs(c[2] - f[2]);
            const bool green = c[1] > 150 && c[0] < 120 && c[2] < 120;
            return apart > 40 && !green;
        }
        // The card back's red pattern.
        bool back(int x, int y) const {
            const auto c = at(x, y);
            return c[0] > 120 && c[1] < 60 && c[2] < 70;
        }
        // A card's white face.
        bool face(int x, int y) const {
            const auto c = at(x, y);
            return c[0] > 200 && c[1] > 200 && c[2] > 200;
        }
        static bool light(std::array<int, 3> c) { return c[0] > 205 && c[1] > 205 && c[2] > 205; }
        // The caption of the button centred at design (x, y), found by its colour: its letters
        // stand on one line, inside the button and, with a check box at the button's left end,
        // clear of the box.
        void expectCaptionOnOneLine(int x, int y, bool (*colour)(std::array<int, 3>), bool checkBox,
                                    const std::string& what) const {
            // The button's ends, along a row below its caption.
            int left = x, right = x;
            while (left > -640 && colour(at(left - 1, y - 26)))
                --left;
            while (right < 639 && colour(at(right + 1, y - 26)))
                ++right;
            ASSERT_GT(right - left, 100) << what << ": the button at " << x << "," << y;
            // The box's right edge stands 33 units in from the button's left end.
            const int from = checkBox ? left + 34 : left;
            int top = y - 32, bottom = y + 32, strokes = 0, atTheEnds = 0, besideTheBox = 0;
            for (int py = y - 31; py <= y + 31; ++py)
                for (int px = from; px <= right; ++px)
                    if (light(at(px, py))) {
                        ++strokes;
                        top = std::max(top, py);
                        bottom = std::min(bottom, py);
                        atTheEnds += px <= left + 3 || px >= right - 3;
                        besideTheBox += checkBox && px <= left + 40;
                    }
            EXPECT_GT(strokes, 100) << what << ": its caption";
            EXPECT_LE(top - bottom, 30) << what << ": a caption of two lines";
            EXPECT_EQ(atTheEnds, 0) << what << ": the caption reaches the button's ends";
            EXPECT_EQ(besideTheBox, 0) << what << ": the caption runs into the check box";
        }
        // How far (in pixels) a popup's first text stands below its header, the header's blue
        // found down the column at design x.
        int textBelowHeader(int x, int halfWidth) const {
            const auto header = [](std::array<int, 3> c) {
                return std::abs(c[0] - 46) < 12 && std::abs(c[1] - 89) < 12 && std::abs(c[2] - 140) < 12;
            };
            int headerBottom = 360;
            for (int py = 300; py > -300; --py)
                if (header(at(x, py)))
                    headerBottom = py;
            for (int py = headerBottom - 1; py > headerBottom - 100; --py)
                for (int px = -halfWidth; px <= halfWidth; ++px)
                    if (light(at(px, py)))
                        return headerBottom - py;
            return 100;
        }
        // The pot's pile of chips as it was drawn, centred there: a plain block of one colour, or
        // another picture, matches little of it.
        bool chips(int x, int y) const {
            return testsupport::colourMatch(png, testsupport::packagedPicture("ChipPile"), {x, y},
                                            kPotPileSize) > 0.8;
        }
    };
    // With the window backend, saves the window as NAME.png and runs the checks on it (a copy
    // is kept in CARDCLIENT_KEEP_SCREENSHOTS when that names a folder).
    void shot(ClientProcess& client, const std::string& name,
              const std::function<void(const Shot&)>& checks) {
#ifdef CARDCLIENT_WINDOW
        const auto file = data / (name + ".png");
        ASSERT_EQ(client.ask("test:screenshot " + file.string()), "ok");
        testsupport::keepForALook(file, "teenpatti-" + name + ".png");
        auto png = testsupport::readPng(file);
        ASSERT_TRUE(png.ok()) << png.error();
        ASSERT_EQ(png->width, 1280);
        checks(Shot{std::move(*png)});
#else
        (void)client;
        (void)name;
        (void)checks;
#endif
    }
    // A spot on each card (design units) that nothing covers, off the back's light middle mark:
    // the user's in chair 2, Ravi's in chair 3 and Meena's in chair 0.
    using CardSpots = std::array<std::array<int, 2>, 3>;
    static constexpr CardSpots kMyCards{{{-15, -200}, {35, -200}, {100, -235}}};
    static constexpr CardSpots kChair3Cards{{{-485, -125}, {-446, -150}, {-395, -125}}};
    static constexpr CardSpots kChair0Cards{{{245, 35}, {283, 35}, {345, 55}}};
    // Face up, below the winner's stars and hand name.
    static constexpr CardSpots kMyOpenCards{{{-15, -240}, {35, -240}, {100, -240}}};
    static constexpr std::array<int, 2> kPotChips{0, 22};
    static constexpr std::array<int, 2> kPotPileSize{70, 36};
    // Just inside the left edge of Ravi's dealt hand.
    static constexpr std::array<int, 2> kChair3LeftEdge{-498, -125};
    // The middle of each seated player's picture (the user's, Ravi's, Meena's) and a spot of bare
    // felt.
    static constexpr CardSpots kPictures{{{-101, -183}, {-426, 7}, {304, 167}}};
    static constexpr std::array<int, 2> kBareFelt{0, 150};

    // The table that a seat request or a rejoin finds: the user, Ravi and Meena seated (an empty
    // seat between), a round set up with their boots in the pot of 300 and dealt (a replay
    // after a rejoin puts the cards there at once); it ends with the user's cards face down.
    void dealARound(ClientProcess& client, bool replay = false, const TM::TableInfo& info = limitedTable()) {
        answerAtTable(info);
        answerAtTable(roundSeats());
        EXPECT_EQ(waitForText(client, seatPart(66, "Name"), "Meena"), "Meena") << log();
        answerAtTable(roundSetup(replay));
        if (!replay) {
            TM::GameStatus dealing;
            dealing.status = 2;
            answerAtTable(dealing);
            // The deal's backs are on their way to the three seats.
            EXPECT_TRUE(
                waitForVisible(client, "TeenpattiGameController/layer2/CardDealing/Chair2/throwcard", true))
                << log();
        }
        TM::GameStatus betting;
        betting.status = 3;
        answerAtTable(betting);
        EXPECT_EQ(waitForText(client, seatPart(77, "HandCards/Card2/CardBack", 2), "True"), "True") << log();
    }
    // What a player sees of the round: each seat's name, the user's balance and closed cards,
    // Ravi's bet, the Pack marks, the pot.
    std::vector<std::string> roundState(ClientProcess& client) {
        return {client.ask(seatPart(77, "Name")),
                client.ask(seatPart(77, "Balance")),
                client.ask(seatPart(77, "HandCards/Card2/CardBack", 2)),
                client.ask(seatPart(55, "Name")),
                client.ask(seatPart(55, "StaticBet/BetType")),
                client.ask(seatPart(55, "StaticBet/BetAmount")),
                client.ask(seatPart(55, "Pack", 2)),
                client.ask(seatPart(66, "Name")),
                client.ask(seatPart(66, "Pack", 2)),
                client.ask(text("TeenpattiGameController/layer2/TablePot/PotText"))};
    }
};

TEST_F(TableEndToEndTest, ARummyTableShowsItsCardsAndASwitchEndsAtTheTargetTableFindingTheChosenGame) {
    auto client = seatedAtRummy();
    ASSERT_EQ(client->ask("currentSceneIndex"), "7") << log();
    // The table scene asks for the quick-chat list as it loads.
    EXPECT_TRUE(server.expectFrame(CM::PredefinedMsgRequest::CLASS_ID, 10s)) << log();

    // Rummy's own table (its hand and deck, and plain labels until its other views land) asks for the
    // table set-up.
    const std::string root = "RummyGameController/";
    EXPECT_EQ(client->ask(visible(root + "layer2/HandCards")), "True");
    EXPECT_EQ(client->ask(visible(root + "layer2/Deck/ClosedDeck")), "True");
    EXPECT_TRUE(server.expectFrame(RM::Setup::CLASS_ID, 10s)) << log();

    // The header and its back menu, in switch mode once the switches are in.
    CM::ABFeatures switches;
    switches.switchGameEnabled = true;
    answer(switches);
    for (int i = 0; i < 500 && client->ask("@@" + std::to_string(CM::ABFeatures::CLASS_ID)) == "null"; ++i)
        std::this_thread::sleep_for(20ms);
    EXPECT_EQ(client->ask(visible(root + "layer1/GameHeader/BackMenuButton")), "True");
    client->send(click(root + "layer1/GameHeader/BackMenuButton"));
    EXPECT_TRUE(waitForVisible(*client, "PopupCanvas/Layer2/BackMenu", true)) << log();
    // Switch mode at a rummy table: the mode buttons lead to teen patti and poker.
    EXPECT_EQ(
        client->ask(text("PopupCanvas/Layer2/BackMenu/PopupPrefab/PopupView/ModeButton0/GameIcon/GameName")),
        "TEEN PATTI");
    EXPECT_EQ(
        client->ask(text("PopupCanvas/Layer2/BackMenu/PopupPrefab/PopupView/ModeButton1/GameIcon/GameName")),
        "POKER");
    client->send(R"({"action":6,"path":"removeAllPopups"})");
    EXPECT_TRUE(waitForVisible(*client, "PopupCanvas/Layer2/BackMenu", false)) << log();

    // The offer at the table with the feature on, then the second option tapped: the overlay
    // shows and the leave request names it.
    offerAtTheTable(*client);
    client->send(click(offerPart("SwitchGameBtn1")));
    EXPECT_TRUE(waitForVisible(*client, "PopupCanvas/SwitchGameLoading", true)) << log();
    auto leave = server.expectFrame(RM::SwitchGameHandlerRequest::CLASS_ID, 10s);
    ASSERT_TRUE(leave) << log();
    EXPECT_EQ(member(leave->message(), "bonusId"), "22");
    EXPECT_EQ(member(leave->message(), "newGid"), "1");
    EXPECT_EQ(member(leave->message(), "newTemplateId"), "31");

    // The server lets the player go: the target game's lobby opens.
    RM::SwitchGameHandlerResponse yes;
    yes.isLeaveTableSuccess = true;
    answerAtTable(yes);
    ASSERT_TRUE(waitForScene(*client, 4)) << log();

    // The target lobby goes straight on to its table, which finds a game with the option chosen
    // in rummy, though teen patti is now the current game.
    ASSERT_TRUE(waitForScene(*client, 5)) << log();
    // The offer the player took greets them there: no bonus and no boot, so only its target.
    const std::string bonus = "PopupCanvas/Layer1/SwitchGameBonusPopup";
    EXPECT_TRUE(waitForVisible(*client, bonus, true)) << log();
    EXPECT_EQ(client->ask(visible(bonus + "/PopupPrefab/PopupView/WithBonus")), "False");
    EXPECT_EQ(client->ask(text(bonus + "/PopupPrefab/PopupView/GameTypeWithoutBoot")), "Target 22");
    auto find = server.expectFrame(CM::FindMeAGame::CLASS_ID, 10s);
    ASSERT_TRUE(find) << log();
    EXPECT_EQ(member(find->message(), "gameId"), "1");
    EXPECT_EQ(member(find->message(), "templateID"), "31");
    EXPECT_EQ(member(find->message(), "bonusId"), "22");
    EXPECT_NE(find->message().find("\"fixedLimit\":true"), std::string::npos) << find->message();
    EXPECT_EQ(client->ask(visible("TeenpattiGameController/layer2/TeenpattiPlayerViews")), "True");
}

}  // namespace

namespace {

// A guest rejoins a teen patti table and plays a round there: the seats turned so the user sits
// in the middle, the boot and the deal, a turn, a bet, the pot winners and the new balances, the
// end of the round; a turn while the app is away is reminded at once; the way back to the lobby.
// The teen patti table's chat button opens the chat window on the left; a typed line goes to the
// server as a teen patti table's chat.
TEST_F(TableEndToEndTest, TheTeenPattiChatButtonOpensTheChatWindowOnTheLeft) {
    auto client = seatedAtTeenPatti();
    client->send(click("TeenpattiGameController/layer1/ChatButton/Button"));
    const std::string view = "PopupCanvas/Layer1/chatWindow/PopupPrefab/PopupView";
    ASSERT_TRUE(waitForVisible(*client, view, true)) << log();
    const std::string at = client->ask("test:position " + view);
    EXPECT_LT(std::stoi(at), 0) << at;
    EXPECT_EQ(client->ask("test:type " + view + "/InputField all the best"), "ok");
    client->send(click(view + "/sendBut"));
    auto chat = server.expectFrame(CM::Chat::CLASS_ID, 10s);
    ASSERT_TRUE(chat) << log();
    EXPECT_EQ(member(chat->message(), "chatText"), "all the best");
    EXPECT_EQ(member(chat->message(), "gameId"), "1");
}

TEST_F(TableEndToEndTest, ATeenPattiRoundRunsFromTheRejoinThroughTheTurnsToTheLobby) {
    auto client = seatedAtTeenPatti();
    ASSERT_EQ(client->ask("currentSceneIndex"), "5");
    auto setup = server.expectFrame(TM::Setup::CLASS_ID, 10s);
    ASSERT_TRUE(setup) << log();
    EXPECT_EQ(setup->receiverID, 900);
    EXPECT_NE(setup->message().find("\"recon\":true"), std::string::npos) << setup->message();

    answerAtTable(limitedTable());
    TM::TableSeats seats;
    seats.seats.emplace();
    // The user first in the server's list, an empty seat without a player record between.
    seats.seats->emplace_back(seat(0, 77, "Guest", 5000));
    seats.seats->emplace_back(seat(1, 55, "Ravi", 1200));
    seats.seats->emplace_back(seat(2, 0, "", 0));
    seats.seats->emplace_back(seat(3, 66, "<b>Meena</b>", 800));
    answerAtTable(seats);
    const std::string root = "TeenpattiGameController/layer2/TeenpattiPlayerViews/";
    EXPECT_EQ(waitForText(*client, seatPart(55, "Name"), "Ravi"), "Ravi") << log();
    EXPECT_EQ(client->ask(text(root + "PlayerView2/Name")), "Guest") << "the user sits in the middle chair";
    EXPECT_EQ(client->ask(text(root + "PlayerView3/Name")), "Ravi");
    EXPECT_EQ(client->ask(text(root + "PlayerView/Name")), "<b>Meena</b>") << "a name is plain text";
    EXPECT_EQ(client->ask(visible(root + "PlayerView4")), "False") << "the empty seat";
    EXPECT_EQ(client->ask(seatPart(66, "Balance")), "800");
    // A chat line at this table reaches the sender's teen patti seat.
    CM::ChatResponse chat;
    chat.receiverID = 900;
    chat.playerID = 55;
    chat.chatText = "all the best";
    answerAtTable(chat);
    EXPECT_EQ(waitForText(*client, seatPart(55, "ChatBubble"), "all the best"), "all the best") << log();

    TM::GameSetup round;
    round.playerSeq = std::vector<int64_t>{77, 55};
    round.dealer = 55;
    round.gameId = 31;
    answerAtTable(round);
    TM::GameStatus dealing;
    dealing.status = 2;
    answerAtTable(dealing);
    const std::string bar = "TeenpattiGameController/layer2/BottomBarGamePlayButtons/";
    const std::string buttons = bar + "gamePlayButtons/";
    EXPECT_EQ(waitForText(*client, visible(buttons + "blindButton"), "True"), "True") << log();
    EXPECT_EQ(client->ask(text(buttons + "blindButton/Text")), "Blind");
    EXPECT_EQ(client->ask(visible(bar + "InfoBar")), "False") << "the user plays this round";
    // Past the deal the players hold their cards face down; the user may look at them.
    TM::GameStatus betting;
    betting.status = 3;
    answerAtTable(betting);
    const std::string myHand = root + "PlayerView2/HandCards/";
    EXPECT_EQ(waitForText(*client, visible(myHand + "Card2/CardBack"), "True"), "True") << log();
    EXPECT_EQ(client->ask(visible(root + "PlayerView3/HandCards/Card0/CardBack")), "True") << "Ravi's cards";
    EXPECT_EQ(client->ask(visible(root + "PlayerView/HandCards")), "False") << "Meena watches this round";
    client->send(click(root + "PlayerView2/See"));
    auto see = server.expectFrame(TM::ShowCardsRequest::CLASS_ID, 10s);
    ASSERT_TRUE(see) << log();
    EXPECT_EQ(member(see->message(), "playerID"), "77");

    answerAtTable(notif(10, 77, 0, 200));
    EXPECT_EQ(waitForText(*client, seatPart(77, "TurnTimer/ColorFill", 2), "True"), "True") << log();
    // The user's turn: chaal at the first stake or, with plus, at the double.
    const TM::GamePlayTurn turn = userTurn({100, 200}, {"1s", "13h", "12d"});
    answerAtTable(turn);
    // The user has seen the cards: they turn face up.
    EXPECT_EQ(waitForText(*client, text(myHand + "Card1"), "13h"), "13h") << log();
    EXPECT_EQ(waitForText(*client, visible(myHand + "Card1/CardFront"), "True"), "True") << log();
    EXPECT_EQ(client->ask(text(myHand + "Card0")), "1s");
    EXPECT_EQ(client->ask(text(myHand + "Card2")), "12d");
    EXPECT_EQ(waitForText(*client, text(buttons + "blindButton/Text"), "Chaal"), "Chaal") << log();
    EXPECT_EQ(client->ask(visible(buttons + "blindButton/CheckBox")), "False") << "turn mode";
    EXPECT_EQ(client->ask(text(buttons + "betChangeGroup/BetValue")), "100");
    const int clicked = clicks(*client);
    client->send(click(buttons + "betChangeGroup/plusButton"));
    EXPECT_EQ(waitForText(*client, text(buttons + "betChangeGroup/BetValue"), "200"), "200") << log();
    client->send(click(buttons + "blindButton"));
    EXPECT_EQ(waitForClicks(*client, clicked + 2), clicked + 2) << "plus and chaal click";
    auto bet = server.expectFrame(TM::GamePlayMessage::CLASS_ID, 10s);
    ASSERT_TRUE(bet) << log();
    EXPECT_NE(bet->message().find("\"actionType\":2"), std::string::npos) << bet->message();
    EXPECT_NE(bet->message().find("\"betAmount\":200"), std::string::npos) << bet->message();
    answerAtTable(notif(3, 55, 100, 300));
    EXPECT_EQ(waitForText(*client, text("TeenpattiGameController/layer2/TablePot/PotText"), "300"), "300")
        << log();
    EXPECT_EQ(client->ask(seatPart(77, "TurnTimer/ColorFill", 2)), "False") << "a bet stops the turn rings";

    // The user's turn arrives while the app is away: the reminder goes out then.
    ASSERT_EQ(client->ask("test:pause 1500"), "paused");
    answerAtTable(notif(10, 77, 0, 300));
    for (int i = 0; i < 300 && log().find("LOCALNOTIFICATION") == std::string::npos; ++i)
        std::this_thread::sleep_for(10ms);
    EXPECT_NE(log().find("Hi Guest, it's your turn to play!"), std::string::npos) << log();
    for (int i = 0; i < 300 && client->ask("test:paused") == "True"; ++i)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(waitForText(*client, seatPart(77, "TurnTimer/ColorFill", 2), "True"), "True")
        << "replayed on return";

    answerAtTable(potWinners(hand(77, {"1s", "1h", "1d"}), hand(55, {"2s", "3h", "9d"}), 300));
    newBalance(55, 1100);
    EXPECT_EQ(waitForText(*client, seatPart(55, "Balance"), "1,100"), "1,100") << log();
    // The winner's new balance waits for the win amount to land, or for the round's end.
    newBalance(77, 5200);

    endTheRound(*client);
    EXPECT_EQ(client->ask(visible("TeenpattiGameController/layer2/TablePot")), "False");
    EXPECT_EQ(waitForText(*client, seatPart(77, "Balance"), "5,200"), "5,200") << log();

    // The header's back menu and its exit to the lobby.
    client->send(click("TeenpattiGameController/layer1/GameHeader/BackMenuButton"));
    ASSERT_TRUE(waitForVisible(*client, "PopupCanvas/Layer2/BackMenu", true)) << log();
    client->send(click("PopupCanvas/Layer2/BackMenu/PopupPrefab/PopupView/ExitToLobby"));
    ASSERT_TRUE(server.expectFrame(TM::LeaveTable::CLASS_ID, 10s)) << log();
    TM::TakeToLobby back;
    answerAtTable(back);
    ASSERT_TRUE(waitForScene(*client, 4)) << log();
}

// A whole teen patti round, driven only through the automation hook: from the main lobby's tile
// through the teen patti lobby to a table; the boot and the deal; the user's chaal and a raise;
// another player's side show, which the user accepts and wins; a show; the pot winners and the
// new balances; back to the lobby. With the window backend, screenshots at the deal and at the
// winners show the cards and the chips.
TEST_F(TableEndToEndTest, ATeenPattiRoundRunsFromTheMainLobbyTileToTheWinnersAndBack) {
    auto client = startWindowed();
    signInWithTiles(*client, {1, 3});
    const std::string tile = "MainLobbyController/layer2/PlayNowButtons/Fade/ScrollRect/Content/TEEN PATTI";
    ASSERT_TRUE(waitForVisible(*client, tile, true)) << log();
    client->send(click(tile));
    ASSERT_TRUE(waitForScene(*client, 4)) << log();
    ASSERT_TRUE(server.expectFrame(CM::AccountDetail::CLASS_ID, 10s)) << log();
    CM::AccountDetailResponse account;
    account.chipsStck = 5000;
    answer(account);
    CM::LobbyItemList items;
    items.itemId = std::vector<int32_t>{1, 2};
    answer(items);
    const std::string playNow =
        "TeenpattiLobbyController/layer2/PlayNowButtons/Fade/ScrollRect/Content/PLAY NOW";
    ASSERT_TRUE(waitForVisible(*client, playNow, true)) << log();
    client->send(click(playNow));
    auto seatRequest = server.expectFrame(CM::FindMeAGame::CLASS_ID, 10s);
    ASSERT_TRUE(seatRequest) << log();
    EXPECT_EQ(member(seatRequest->message(), "chipsBal"), "5000");
    ASSERT_TRUE(waitForScene(*client, 5)) << log();

    // The server seats the user with Ravi and Meena and starts a round.
    dealARound(*client);
    const std::string root = "TeenpattiGameController/layer2/TeenpattiPlayerViews/";
    EXPECT_EQ(waitForText(*client, text("TeenpattiGameController/layer2/TablePot/PotText"), "300"), "300")
        << "the three boots" << log();
    shot(*client, "deal", [](const Shot& png) {
        // The user's three backs, the two opponents' and the pot's chips.
        for (const auto& at : {kMyCards, kChair3Cards, kChair0Cards})
            for (int k = 0; k < 3; ++k)
                EXPECT_TRUE(png.back(at[k][0], at[k][1])) << "a card back at " << at[k][0] << "," << at[k][1];
        EXPECT_TRUE(png.chips(kPotChips[0], kPotChips[1])) << "the pot's chips";
        EXPECT_TRUE(png.back(kChair3LeftEdge[0], kChair3LeftEdge[1])) << "Ravi's hand's left edge";
        for (const auto& at : kPictures)
            EXPECT_TRUE(png.picture(at[0], at[1], kBareFelt))
                << "a seat's picture at " << at[0] << "," << at[1];
    });

    // The user looks at the cards (the spinner turns until they come) and plays chaal at the
    // first stake, then raises to the double on the next turn.
    const std::string buttons = "TeenpattiGameController/layer2/BottomBarGamePlayButtons/gamePlayButtons/";
    client->send(click(root + "PlayerView2/See"));
    ASSERT_TRUE(server.expectFrame(TM::ShowCardsRequest::CLASS_ID, 10s)) << log();
    EXPECT_TRUE(waitForVisible(*client, root + "PlayerView2/CardLoader", true)) << log();
    const TM::GamePlayTurn turn = seenTurn();
    TM::ShowCardsResponse cards;
    cards.playerID = 77;
    cards.playerHandCard = turn.playerHandCard;
    cards.playerTurn = turn;
    answerAtTable(cards);
    EXPECT_EQ(waitForText(*client, seatPart(77, "HandCards/Card1"), "13h"), "13h") << log();
    EXPECT_EQ(waitForText(*client, seatPart(77, "HandCards/Card1/CardFront", 2), "True"), "True") << log();
    EXPECT_EQ(client->ask(seatPart(77, "CardLoader", 2)), "False") << "the cards came";
    answerAtTable(notif(10, 77, 0, 300));
    answerAtTable(turn);
    EXPECT_EQ(waitForText(*client, text(buttons + "blindButton/Text"), "Chaal"), "Chaal") << log();
    EXPECT_EQ(waitForText(*client, text(buttons + "betChangeGroup/BetValue"), "200"), "200") << log();
    client->send(click(buttons + "blindButton"));
    auto chaal = server.expectFrame(TM::GamePlayMessage::CLASS_ID, 10s);
    ASSERT_TRUE(chaal) << log();
    EXPECT_EQ(member(chaal->message(), "betAmount"), "200") << chaal->message();
    answerAtTable(notif(3, 77, 200, 500));
    EXPECT_EQ(waitForText(*client, seatPart(77, "StaticBet/BetType"), "Chaal"), "Chaal") << log();
    // Out of turn the bar offers its check boxes; the next turn hides them.
    EXPECT_EQ(waitForText(*client, visible(buttons + "blindButton/CheckBox"), "True"), "True") << log();
    // Ticks out of turn are tracked by button; unticking Chaal leaves nothing pre-selected.
    client->send(click(buttons + "packButton"));
    client->send(click(buttons + "blindButton"));
    client->send(click(buttons + "blindButton"));
    EXPECT_TRUE(waitForLog("st1=900_31&st2=blind&st3=")) << log();
    for (const char* tick : {"st2=pack&st3=TP_FL&n=ButtonSelected", "st2=blind&st3=TP_FL&n=ButtonSelected",
                             "st2=blind&st3=TP_FL&n=ButtonUnselected"})
        EXPECT_TRUE(waitForLog(tick)) << tick << log();
    EXPECT_EQ(client->ask(visible(buttons + "blindButton/CheckBox/Tick")), "False");
    answerAtTable(notif(2, 55, 100, 600));
    answerAtTable(notif(2, 66, 100, 700));
    answerAtTable(notif(10, 77, 0, 700));
    answerAtTable(turn);
    EXPECT_EQ(waitForText(*client, visible(buttons + "blindButton/CheckBox"), "False"), "False") << log();
    EXPECT_EQ(client->ask(text(buttons + "betChangeGroup/BetValue")), "200");
    client->send(click(buttons + "betChangeGroup/plusButton"));
    EXPECT_EQ(waitForText(*client, text(buttons + "betChangeGroup/BetValue"), "400"), "400") << log();
    client->send(click(buttons + "blindButton"));
    auto raise = server.expectFrame(TM::GamePlayMessage::CLASS_ID, 10s);
    ASSERT_TRUE(raise) << log();
    EXPECT_EQ(member(raise->message(), "actionType"), "2") << raise->message();
    EXPECT_EQ(member(raise->message(), "betAmount"), "400") << raise->message();
    answerAtTable(notif(3, 77, 400, 1100));
    EXPECT_EQ(waitForText(*client, seatPart(77, "StaticBet/BetAmount"), "400"), "400") << log();

    // Ravi asks the user for a side show; the user accepts and wins it; Ravi packs.
    askTheUserForASideShow(55, 200, 1300);
    const std::string popup = "TeenpattiGameController/layer2/SideShow/SideShowPopup/";
    ASSERT_TRUE(waitForVisible(*client, popup + "AcceptButton", true)) << log();
    client->send(click(popup + "AcceptButton"));
    auto accept = server.expectFrame(TM::SideShowResponse::CLASS_ID, 10s);
    ASSERT_TRUE(accept) << log();
    EXPECT_EQ(member(accept->message(), "accepted"), "1");
    TM::GamePlayNotif accepted = notif(7, 55, 0, 1300);
    accepted.opponentUser = 77;
    answerAtTable(accepted);
    sideShowCompared(usersHand(), ravisHand());
    EXPECT_EQ(waitForText(*client, seatPart(55, "HandCards/Card2"), "11d"), "11d") << log();
    // The winner's cards are revealed with a sound and glow four times, then the glow goes.
    EXPECT_TRUE(waitForSound(*client, "CARDS_REVEALING")) << client->ask("test:audio");
    EXPECT_TRUE(waitForVisible(*client, root + "PlayerView2/HandGlow", true)) << log();
    EXPECT_TRUE(waitForVisible(*client, root + "PlayerView2/HandGlow", false)) << log();
    EXPECT_EQ(client->ask(seatPart(55, "StaticBet", 2)), "True") << "Ravi's blind";
    answerAtTable(notif(4, 55, 0, 1300));
    EXPECT_EQ(waitForText(*client, seatPart(55, "Pack", 2), "True"), "True") << log();
    EXPECT_EQ(client->ask(seatPart(55, "StaticBet", 2)), "False") << "a packed player's bet goes";
    answerAtTable(notif(15, 77, 0, 1300));
    EXPECT_TRUE(waitForVisible(*client, "TeenpattiGameController/layer2/SideShow/Accepted", false)) << log();

    // Meena shows against the user; the user's pair of kings wins the pot.
    TM::GamePlayNotif show = notif(5, 66, 400, 1700);
    show.opponentUser = 77;
    answerAtTable(show);
    EXPECT_EQ(waitForText(*client, seatPart(66, "StaticBet/BetType"), "Show"), "Show") << log();
    // The show plate flies from Meena's seat to the user's and rests there a moment.
    const std::string plate = "TeenpattiGameController/layer2/ShowTextBg";
    ASSERT_TRUE(waitForVisible(*client, plate, true)) << log();
    EXPECT_EQ(client->ask(text(plate + "/Text")), "SHOW");
    EXPECT_TRUE(waitForSound(*client, "SHOWSOUND")) << client->ask("test:audio");
    const std::string mySeat = client->ask("test:position " + root + "PlayerView2");
    EXPECT_EQ(waitForText(*client, "test:position " + plate, mySeat), mySeat) << log();
    answerAtTable(usersPairWins(1700));
    // The new balances follow at once; the winner's waits for the won chips to land.
    newBalance(66, 200);
    newBalance(77, 6000);
    EXPECT_EQ(waitForText(*client, seatPart(77, "WinType/Text"), "Pair"), "Pair") << log();
    EXPECT_EQ(waitForText(*client, seatPart(66, "HandCards/Card2/CardFront", 2), "True"), "True") << log();
    EXPECT_TRUE(waitForVisible(*client, root + "PlayerView2/Stars", true)) << log();
    for (const char* card : {"HandCards/Card0/CardFront", "HandCards/Card1/CardFront"})
        EXPECT_EQ(waitForText(*client, seatPart(66, card, 2), "True"), "True") << log();
    // Meena's flip has settled (the chips stay in the pot for 1.5 s after the stars).
    std::this_thread::sleep_for(300ms);
    shot(*client, "winners", [](const Shot& png) {
        // Both hands face up; the won chips still in the pot (they leave 1.5 s after the stars).
        for (const auto& at : {kMyOpenCards, kChair0Cards})
            for (int k = 0; k < 3; ++k)
                EXPECT_TRUE(png.face(at[k][0], at[k][1])) << "a card face at " << at[k][0] << "," << at[k][1];
        EXPECT_TRUE(png.chips(kPotChips[0], kPotChips[1])) << "the pot's chips";
        for (const auto& at : kPictures)
            EXPECT_TRUE(png.picture(at[0], at[1], kBareFelt))
                << "a seat's picture at " << at[0] << "," << at[1];
        // Ravi's packed hand has closed in from its left edge.
        EXPECT_FALSE(png.back(kChair3LeftEdge[0], kChair3LeftEdge[1])) << "the packed hand's left edge";
    });
    EXPECT_TRUE(waitForSound(*client, "GAME_WIN")) << client->ask("test:audio");
    // Sparks burst round the winner after the stars.
    EXPECT_TRUE(waitForVisible(*client, root + "PlayerView2/ParticleAnimation", true)) << log();
    EXPECT_EQ(waitForText(*client, seatPart(66, "Balance"), "200"), "200") << log();
    // The user's balance lands with the won amount.
    EXPECT_EQ(waitForText(*client, seatPart(77, "Balance"), "6,000"), "6,000") << log();
    endTheRound(*client);

    client->send(click("TeenpattiGameController/layer1/GameHeader/BackMenuButton"));
    ASSERT_TRUE(waitForVisible(*client, "PopupCanvas/Layer2/BackMenu", true)) << log();
    client->send(click("PopupCanvas/Layer2/BackMenu/PopupPrefab/PopupView/ExitToLobby"));
    ASSERT_TRUE(server.expectFrame(TM::LeaveTable::CLASS_ID, 10s)) << log();
    answerAtTable(TM::TakeToLobby{});
    ASSERT_TRUE(waitForScene(*client, 4)) << log();
}

// A running turn shows as a ring round the user's picture that closes clockwise from the top;
// the picture itself stays in view, untinted by the ring's blue.
TEST_F(TableEndToEndTest, TheTurnRunsAsARingRoundThePictureLeavingThePictureInView) {
    auto client = seatedAtTeenPatti(true);
    ASSERT_TRUE(server.expectFrame(TM::Setup::CLASS_ID, 10s)) << log();
    answerAtTable(limitedTable());
    answerAtTable(roundSeats());
    EXPECT_EQ(waitForText(*client, seatPart(66, "Name"), "Meena"), "Meena") << log();
    answerAtTable(roundSetup(false));
    TM::GameStatus betting;
    betting.status = 3;
    answerAtTable(betting);
    // A short turn, so that the ring is well on its way round when the picture is taken.
    TM::GamePlayNotif turn = notif(TURN, 77, 0, kBootsInPot);
    turn.playTimeout = 4000;
    answerAtTable(turn);
    EXPECT_EQ(waitForText(*client, seatPart(77, "TurnTimer/ColorFill", 2), "True"), "True") << log();
    std::this_thread::sleep_for(1500ms);
    const auto blue = [](std::array<int, 3> c) { return c[2] - c[0] > 50; };
    shot(*client, "turn-ring", [&](const Shot& png) {
        const int x = kPictures[0][0], y = kPictures[0][1];
        // The ring's band lies over the picture's rim, 58 units out from its middle.
        EXPECT_TRUE(blue(png.at(x + 12, y + 58))) << "the ring at the top, where it starts";
        EXPECT_TRUE(blue(png.at(x + 58, y + 40))) << "the ring down the right side";
        for (const auto& [dx, dy] : {std::pair{0, 30}, std::pair{-25, 0}, std::pair{25, 40}}) {
            const auto c = png.at(x + dx, y + dy);
            EXPECT_FALSE(blue(c)) << "the picture at " << dx << "," << dy << ": " << c[0] << "," << c[1]
                                  << "," << c[2];
        }
    });
}

// Alone at a table, the user is told in the table's own yellow, on a dark band, that it waits
// for other players; the seat shows its picture.
TEST_F(TableEndToEndTest, TheWaitingAnnouncementReadsInYellowOnADarkBand) {
    auto client = seatedAtTeenPatti(true);
    ASSERT_TRUE(server.expectFrame(TM::Setup::CLASS_ID, 10s)) << log();
    tableWith(limitedTable(), {seat(0, 77, "Guest", 5000)});
    TM::TableState waiting;
    waiting.tableState = 2;
    answerAtTable(waiting);
    const std::string line =
        "TeenpattiGameController/layer2/TableAnnouncementView/AnnouncementsView/AnnounceMsg";
    EXPECT_EQ(waitForText(*client, text(line), "Waiting for other players to join"),
              "Waiting for other players to join")
        << log();
    std::this_thread::sleep_for(2s);  // the seat's fade-in and the connection toast are over
    shot(*client, "waiting", [](const Shot& png) {
        // Across the line: yellow letters, and a band dark everywhere else (no white bar).
        int yellow = 0, light = 0;
        for (int x = -200; x <= 200; x += 2)
            for (int y = -40; y <= -20; y += 2) {
                const auto c = png.at(x, y);
                yellow += c[0] > 200 && c[1] > 180 && c[2] < 90;
                light += c[0] > 200 && c[1] > 200 && c[2] > 200;
            }
        EXPECT_GT(yellow, 20) << "the line's yellow letters";
        EXPECT_EQ(light, 0) << "no white under or in the line";
        EXPECT_TRUE(png.picture(kPictures[0][0], kPictures[0][1], kBareFelt)) << "the user's picture";
    });
}

// The table says one thing at a time: a new announcement replaces the shown one, and the
// information bar's own "Next game starts shortly" stays hidden while the line speaks, so that
// waiting and starting shortly never show together and neither shows twice.
TEST_F(TableEndToEndTest, TheTableAnnouncesOneThingAtATime) {
    auto client = seatedAtTeenPatti();
    ASSERT_TRUE(server.expectFrame(TM::Setup::CLASS_ID, 10s)) << log();
    tableWith(limitedTable(), {seat(0, 77, "Guest", 5000)});
    const std::string line =
        "TeenpattiGameController/layer2/TableAnnouncementView/AnnouncementsView/AnnounceMsg";
    const std::string bar = "TeenpattiGameController/layer2/BottomBarGamePlayButtons/InfoBar";
    TM::TableState waiting;
    waiting.tableState = 2;
    answerAtTable(waiting);
    EXPECT_EQ(waitForText(*client, text(line), "Waiting for other players to join"),
              "Waiting for other players to join")
        << log();
    EXPECT_EQ(client->ask(visible(bar)), "True") << "the user watches";
    EXPECT_EQ(client->ask(visible(bar + "/NextGameMsg")), "False") << "not starting shortly while waiting";

    TM::TableState next;
    next.tableState = 3;
    next.timeDiff = 2;
    answerAtTable(next);
    EXPECT_EQ(waitForText(*client, text(line), "Next game starts shortly"), "Next game starts shortly")
        << log();
    EXPECT_EQ(client->ask(visible(bar + "/NextGameMsg")), "False") << "said once";
    // The line closes after its time; the bar's line then says it alone.
    EXPECT_TRUE(waitForVisible(*client, bar + "/NextGameMsg", true)) << log();
    EXPECT_EQ(client->ask(visible("TeenpattiGameController/layer2/TableAnnouncementView/AnnouncementsView")),
              "False");
}

// A connection lost during a round: the client signs in again, rejoins the table and shows the
// round as the server replays it, with the seats, the bets, the pot and the user's closed cards.
TEST_F(TableEndToEndTest, ATeenPattiRoundLostToTheConnectionIsRejoinedAsItWas) {
    auto client = seatedAtTeenPatti();
    ASSERT_TRUE(server.expectFrame(TM::Setup::CLASS_ID, 10s)) << log();
    dealARound(*client);
    answerAtTable(notif(2, 55, 100, 400));
    answerAtTable(notif(4, 66, 0, 400));
    EXPECT_EQ(waitForText(*client, seatPart(66, "Pack", 2), "True"), "True") << log();
    EXPECT_EQ(waitForText(*client, text("TeenpattiGameController/layer2/TablePot/PotText"), "400"), "400")
        << log();
    const auto before = roundState(*client);
    EXPECT_EQ(before, (std::vector<std::string>{"Guest", "5,000", "True", "Ravi", "Blind", "100", "False",
                                                "Meena", "True", "400"}));

    dropAndReconnect(*client);
    loginAtTable(1);
    auto setup = server.expectFrame(TM::Setup::CLASS_ID, 10s);
    ASSERT_TRUE(setup) << log();
    EXPECT_NE(setup->message().find("\"recon\":true"), std::string::npos) << setup->message();
    // The server replays the table and the round so far.
    dealARound(*client, true);
    TM::GamePlayNotif blind = notif(2, 55, 100, 400);
    blind.recon = true;
    blind.receivedTimeDiff = 5000;
    answerAtTable(blind);
    TM::GamePlayNotif pack = notif(4, 66, 0, 400);
    pack.recon = true;
    pack.receivedTimeDiff = 4000;
    answerAtTable(pack);
    EXPECT_EQ(waitForText(*client, seatPart(66, "Pack", 2), "True"), "True") << log();
    EXPECT_EQ(waitForText(*client, text("TeenpattiGameController/layer2/TablePot/PotText"), "400"), "400")
        << log();
    EXPECT_EQ(roundState(*client), before);
}

// The round's jokers at a variation table: the user's card that the joker list replaces shows
// the stand-in with the joker mark, and the first look rocks it and reveals the user's own card.
TEST_F(TableEndToEndTest, AJokerInTheUsersHandShowsItsStandInUntilTheLookRevealsIt) {
    auto client = seatedAtTeenPatti();
    ASSERT_TRUE(server.expectFrame(TM::Setup::CLASS_ID, 10s)) << log();
    // Jokers are marked where variations are played.
    CM::LobbyItemList items;
    items.itemId = std::vector<int32_t>{1, 9};
    answer(items);
    TM::TableInfo variations = limitedTable();
    variations.isVariant = true;
    variations.privateTableCode = -1;
    dealARound(*client, false, variations);
    answerAtTable(userTurn({200, 400}, {"5h", "13d", "1s"}, {"5h", "13d", "2s"}));
    EXPECT_EQ(waitForText(*client, seatPart(77, "HandCards/Card2"), "2s"), "2s") << log();
    EXPECT_EQ(waitForText(*client, seatPart(77, "HandCards/Card2/CardFront", 2), "True"), "True") << log();
    EXPECT_EQ(client->ask(seatPart(77, "HandCards/Card2/CardFront/JokerView", 2)), "True");
    EXPECT_EQ(client->ask(seatPart(77, "HandCards/Card0")), "5h");
    EXPECT_EQ(client->ask(seatPart(77, "HandCards/Card0/CardFront/JokerView", 2)), "False");
    EXPECT_TRUE(waitForSound(*client, "REVEALING_JOKER")) << client->ask("test:audio");
    EXPECT_EQ(waitForText(*client, seatPart(77, "HandCards/Card2"), "1s"), "1s") << log();
    EXPECT_EQ(client->ask(seatPart(77, "HandCards/Card2/CardFront/JokerView", 2)), "True");
}

// The developer's bench at the teen patti table runs in debug builds only, with no table from the
// server: T turns every seat blind, then a winner with fixed cards; C shows the test chat line on
// every seat; D deals to all five. A release build shows a player nothing of it.
TEST_F(TableEndToEndTest, TheTeenPattiBenchPlaysTheSeatsOnlyInDebugBuilds) {
#ifdef NDEBUG
    constexpr bool kDebug = false;
#else
    constexpr bool kDebug = true;
#endif
    auto client = seatedAtTeenPatti();
    ASSERT_TRUE(server.expectFrame(TM::Setup::CLASS_ID, 10s)) << log();
    const std::string root = "TeenpattiGameController/layer2/TeenpattiPlayerViews/";
    ASSERT_EQ(client->ask("test:key T"), "ok");
    ASSERT_EQ(client->ask("test:key C"), "ok");
    // The extensions take one command a frame: two more answers and the keys' frame is past.
    client->ask("test:paused");
    client->ask("test:paused");
    if (!kDebug) {
        EXPECT_EQ(log().find("developer key"), std::string::npos) << log();
        EXPECT_EQ(client->ask(visible(root + "PlayerView2")), "False");
        return;
    }
    EXPECT_TRUE(waitForLog("TeenpattiGameController : developer key T")) << log();
    EXPECT_TRUE(waitForVisible(*client, root + "PlayerView2/HandCards/Card0/CardBack", true)) << log();
    EXPECT_EQ(waitForText(*client, text(root + "PlayerView2/HandCards/Card0"), "7c"), "7c") << log();
    EXPECT_TRUE(waitForVisible(*client, root + "PlayerView2/HandCards/Card0/CardFront", true)) << log();
    EXPECT_EQ(client->ask(text(root + "PlayerView3/HandCards/Card2")), "12s");
    EXPECT_EQ(client->ask(text(root + "PlayerView1/ChatBubble")), "aaaaaaaaaaabbbbbbbbbbbccccccccccccc");
    ASSERT_EQ(client->ask("test:key D"), "ok");
    EXPECT_TRUE(waitForVisible(*client, "TeenpattiGameController/layer2/CardDealing/Chair4/throwcard", true))
        << log();
}

// The teen patti table shows the connection's signal; a lost connection turns it to
// disconnected, which the table tracks. On screen the signal turns from green to red (no redial
// for a while, so the screenshot shows the lost connection).
TEST_F(TableEndToEndTest, TheTeenPattiTableSignalIndicatorFollowsALostConnection) {
    auto client = seatedAtTeenPatti(true, {"--redial-delay", "30"});
    ASSERT_EQ(client->ask("currentSceneIndex"), "5");
    EXPECT_TRUE(waitForVisible(*client, "TeenpattiGameController/layer1/SignalStrengthIndicator", true))
        << log();
    // The table's information ends the wait the rejoin showed over it.
    ASSERT_TRUE(server.expectFrame(TM::Setup::CLASS_ID, 10s)) << log();
    answerAtTable(limitedTable());
    TM::TableSeats seats;
    seats.seats.emplace();
    seats.seats->emplace_back(seat(0, 77, "Guest", 5000));
    answerAtTable(seats);
    EXPECT_TRUE(waitForVisible(*client, "PopupCanvas/BusyCursor", false)) << log();
    // Above the betting bar at the right edge: its first bar, lit in every state.
    constexpr std::array<int, 2> kSignal{578, -194};
    shot(*client, "signal-good", [&](const Shot& png) {
        const auto c = png.at(kSignal[0], kSignal[1]);
        EXPECT_TRUE(c[1] > 180 && c[0] < 120 && c[2] < 150)
            << "green: " << c[0] << "," << c[1] << "," << c[2];
    });
    server.dropConnection();
    // The tracked change, from good (3) to disconnected (0).
    const std::string change = "st3=3_0&n=SignalStrengthChanged";
    for (int i = 0; i < 500 && log().find(change) == std::string::npos; ++i)
        std::this_thread::sleep_for(20ms);
    EXPECT_NE(log().find(change), std::string::npos) << log();
    shot(*client, "signal-lost", [&](const Shot& png) {
        const auto c = png.at(kSignal[0], kSignal[1]);
        // The reconnect veil darkens the table, so the bar is a dim red.
        EXPECT_TRUE(c[0] > 25 && c[0] > 3 * c[1] && c[0] > 3 * c[2])
            << "red: " << c[0] << "," << c[1] << "," << c[2];
    });
}

// Three heartbeats the server leaves unanswered bring the table's signal down to poor, and the
// first drop to poor shows the hint beside the bars for ten seconds; it counts as seen.
TEST_F(TableEndToEndTest, ThreeSilentHeartbeatsShowThePoorSignalHintForTenSeconds) {
    auto client = seatedAtTeenPatti();
    const std::string hint = "TeenpattiGameController/layer1/SignalStrengthIndicator/SignalStrengthTooltip";
    ASSERT_TRUE(waitForVisible(*client, "TeenpattiGameController/layer1/SignalStrengthIndicator", true))
        << log();
    EXPECT_EQ(client->ask(visible(hint)), "False");
    server.stall();
    // Good (3) to moderate (2) on the first silent tick, to poor (1) on the third.
    ASSERT_TRUE(waitForLog("st3=3_2&n=SignalStrengthChanged")) << log();
    ASSERT_TRUE(waitForLog("st3=2_1&n=SignalStrengthChanged")) << log();
    // Answered again before the fifth silent tick would lose the connection.
    server.resume();
    server.sendMessage(testsupport::FakeGameServer::HEARTBEAT_RESPONSE, -1, "{}");
    ASSERT_TRUE(waitForVisible(*client, hint, true)) << log();
    const auto shown = std::chrono::steady_clock::now();
    EXPECT_TRUE(waitForLog("n=SignalStrengthNUJSeen")) << log();
    std::this_thread::sleep_for(8s);
    EXPECT_EQ(client->ask(visible(hint)), "True") << "the hint stays up for ten seconds";
    EXPECT_TRUE(waitForVisible(*client, hint, false)) << log();
    const auto up = std::chrono::duration<double>(std::chrono::steady_clock::now() - shown).count();
    EXPECT_LT(up, 11.0);
    EXPECT_EQ(server.connectionCount(), 1) << "the connection was kept";
}

// A move made after the server dropped the connection cannot go out: the client counts the
// connection as lost, says so, and the redial brings the player back.
TEST_F(TableEndToEndTest, ASendAfterTheConnectionDroppedIsALostConnectionAndTheClientRedials) {
    auto client = seatedAtTeenPatti(false, {"--redial-delay", "3"});
    ASSERT_TRUE(server.expectFrame(TM::Setup::CLASS_ID, 10s)) << log();
    server.dropConnection();
    ASSERT_TRUE(waitForLog("onSocketDisconnect : redial in")) << log();
    EXPECT_EQ(client->ask("test:controller onExitToLobbyClicked"), "ok");
    EXPECT_TRUE(waitForLog("ERROR : SocketConnection : sendMessage() : the socket is not connected"))
        << log();
    EXPECT_TRUE(waitForLog("MessageRelated : the socket is not connect : SocketException")) << log();
    EXPECT_EQ(log().find("Sending message failed : NotConnected"), std::string::npos) << log();
    ASSERT_TRUE(server.waitForConnections(2, 15s)) << log();
    EXPECT_TRUE(server.expectFrame(CM::GetUserIDRequest::CLASS_ID, 10s)) << log();
}

// An offer that comes without an option list still opens the popup beside the minimised button;
// one whose list came empty puts the button away and opens nothing.
TEST_F(TableEndToEndTest, ASwitchOfferWithoutAnOptionListOpensAndAnEmptyOneHidesTheButton) {
    auto client = seatedAtRummy();
    ASSERT_EQ(client->ask("currentSceneIndex"), "7") << log();
    CM::ABFeatures features;
    features.switchGameEnabled = true;
    answer(features);
    const std::string button = "RummyGameController/layer1/SwitchGameMin";
    struct Case {
        bool withList;
        bool opens;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        RM::SwitchPopUpResponse offer;
        offer.header = "Try Other Games";
        offer.availableSwitchOPtion.emplace();
        std::string json = CommonLibrary::JavaWrapper::write(offer);
        // No list: the envelope holds nothing.
        if (!c.withList)
            json = std::regex_replace(json, std::regex(R"(("availableSwitchOPtion":\{[^}]*"jsonObj":)\[\])"),
                                      "$1null");
        server.sendMessage(offer.classID, 900, json);
        EXPECT_TRUE(waitForVisible(*client, button, c.opens)) << c.withList << log();
        EXPECT_TRUE(waitForVisible(*client, kOffer, c.opens)) << c.withList;
        if (c.opens)
            client->send(click(offerPart("CloseButton")));
        EXPECT_TRUE(waitForVisible(*client, kOffer, false));
    }
}

// On a test server the table shows its id and the player's; the back key opens the back menu and
// closes it again with a click.
TEST_F(TableEndToEndTest, TheTableIdShowsAndTheBackKeyClosesTheBackMenuWithAClick) {
    auto client = seatedAtTeenPatti();
    TM::TableInfo info;
    info.tableID = 900;
    tableWith(info, {seat(0, 77, "Guest", 5000)});
    const std::string label = text("TeenpattiGameController/layer1/TableIdLabel");
    EXPECT_EQ(waitForText(*client, label, "TableID = 900 / 77"), "TableID = 900 / 77");
    const std::string menu = "PopupCanvas/Layer2/BackMenu";
    EXPECT_EQ(client->ask("test:key Escape"), "ok");
    ASSERT_TRUE(waitForVisible(*client, menu, true)) << log();
    const auto clicks = [&] {
        const std::string all = client->ask("test:audio");
        std::size_t n = 0;
        for (std::size_t at = all.find("BUTTON_CLICK"); at != std::string::npos;
             at = all.find("BUTTON_CLICK", at + 1))
            ++n;
        return n;
    };
    const std::size_t before = clicks();
    EXPECT_EQ(client->ask("test:key Escape"), "ok");
    EXPECT_TRUE(waitForVisible(*client, menu, false));
    for (int i = 0; i < 100 && clicks() == before; ++i)
        std::this_thread::sleep_for(20ms);
    EXPECT_EQ(clicks(), before + 1);
}

TEST_F(TableEndToEndTest, ALeaveTheServerRefusesOrNeverAnswersEndsTheSwitchSoTheNextLobbyStaysALobby) {
    auto client = seatedAtRummy();
    ASSERT_EQ(client->ask("currentSceneIndex"), "7") << log();

    offerAtTheTable(*client);
    client->send(click(offerPart("SwitchGameBtn0")));
    ASSERT_TRUE(server.expectFrame(RM::SwitchGameHandlerRequest::CLASS_ID, 10s)) << log();
    RM::SwitchGameHandlerResponse no;
    no.isLeaveTableSuccess = false;
    answerAtTable(no);
    // The overlay goes (at the latest when 7 s pass without a yes) and the player stays seated.
    EXPECT_TRUE(waitForVisible(*client, "PopupCanvas/SwitchGameLoading", false)) << log();
    EXPECT_EQ(client->ask("currentSceneIndex"), "7");

    // The next visit to a lobby stays there: no table is looked for.
    EXPECT_EQ(client->ask("test:controller playNowButtonClicked TEEN PATTI"), "ok");
    ASSERT_TRUE(waitForScene(*client, 4)) << log();
    EXPECT_FALSE(server.expectFrame(CM::FindMeAGame::CLASS_ID, 1500ms)) << log();
    EXPECT_EQ(client->ask("currentSceneIndex"), "4");
}

// Side shows at a teen patti table: another player asks the user, who accepts in the popup; the
// two hands are compared and the loser packs. Then the user asks from the betting bar, waits on
// the bar and sees the refusal stamped beside the opponent.
TEST_F(TableEndToEndTest, ATeenPattiSideShowIsAskedAnsweredComparedAndRefused) {
    auto client = seatedAtTeenPatti(true);
    ASSERT_TRUE(server.expectFrame(TM::Setup::CLASS_ID, 10s)) << log();
    TM::TableInfo info;
    info.tableID = 900;
    info.ante = 100;
    tableWith(info, {seat(0, 77, "Guest", 5000), seat(1, 55, "Ravi", 1200), seat(2, 66, "Meena", 800)});
    EXPECT_EQ(waitForText(*client, seatPart(55, "Name"), "Ravi"), "Ravi") << log();
    TM::GameSetup round;
    round.playerSeq = std::vector<int64_t>{77, 55, 66};
    round.dealer = 55;
    answerAtTable(round);
    TM::GameStatus betting;
    betting.status = 3;
    answerAtTable(betting);

    const std::string show = "TeenpattiGameController/layer2/SideShow/";
    const std::string popup = show + "SideShowPopup/";
    askTheUserForASideShow(55, 100, 400);
    ASSERT_TRUE(waitForVisible(*client, show + "SideShowPopup", true)) << log();
    EXPECT_EQ(client->ask(text(popup + "Question")), "Accept sideshow request from Ravi?");
    client->send(click(popup + "AcceptButton"));
    auto answerFrame = server.expectFrame(TM::SideShowResponse::CLASS_ID, 10s);
    ASSERT_TRUE(answerFrame) << log();
    EXPECT_EQ(answerFrame->receiverID, 900);
    EXPECT_EQ(member(answerFrame->message(), "accepted"), "1");
    EXPECT_EQ(member(answerFrame->message(), "fromUser"), "55");
    EXPECT_EQ(member(answerFrame->message(), "playerID"), "77");
    EXPECT_TRUE(waitForVisible(*client, show + "SideShowPopup", false)) << log();

    TM::GamePlayNotif accepted = notif(7, 55, 0, 400);
    accepted.opponentUser = 77;
    answerAtTable(accepted);
    EXPECT_TRUE(waitForVisible(*client, show + "Accepted", true)) << log();
    // The server compares the hands: both are shown, and the loser packs.
    sideShowCompared(hand(77, {"1s", "1h", "1d"}), hand(55, {"2s", "3h", "9d"}));
    EXPECT_EQ(waitForText(*client, seatPart(55, "HandCards/Card2"), "9d"), "9d") << log();
    EXPECT_EQ(waitForText(*client, seatPart(55, "HandCards/Card2/CardFront", 2), "True"), "True") << log();
    EXPECT_EQ(client->ask(seatPart(77, "HandCards/Card0")), "1s");
    answerAtTable(notif(4, 55, 0, 400));
    EXPECT_EQ(waitForText(*client, seatPart(55, "Pack", 2), "True"), "True") << log();
    answerAtTable(notif(15, 77, 0, 400));
    EXPECT_TRUE(waitForVisible(*client, show + "Accepted", false)) << log();

    // The user's turn with a side show allowed: the bar asks for it.
    const TM::GamePlayTurn turn = sideShowTurn();
    answerAtTable(turn);
    const std::string sideShowButton =
        "TeenpattiGameController/layer2/BottomBarGamePlayButtons/"
        "gamePlayButtons/sideShowButton";
    ASSERT_TRUE(waitForVisible(*client, sideShowButton, true)) << log();
    const auto [sideX, sideY] = position(*client, sideShowButton);
    const auto sideShowBlue = [](std::array<int, 3> c) { return c[2] > 150 && c[0] < 100 && c[1] > 70; };
    shot(*client, "side-show-turn", [&](const Shot& png) {
        png.expectCaptionOnOneLine(sideX, sideY, sideShowBlue, false, "Side Show on the turn");
    });
    client->send(click(sideShowButton));
    auto ask = server.expectFrame(TM::GamePlayMessage::CLASS_ID, 10s);
    ASSERT_TRUE(ask) << log();
    EXPECT_EQ(member(ask->message(), "actionType"), "5") << ask->message();
    TM::GamePlayNotif mine = notif(6, 77, 200, 600);
    mine.opponentUser = 66;
    mine.sideShowTimeout = 10000;
    answerAtTable(mine);
    EXPECT_TRUE(waitForVisible(*client, show + "SideshowDisplay", true)) << log();
    EXPECT_EQ(client->ask(visible(show + "SideShowPopup")), "False") << "the asker is asked nothing";
    // Out of turn again, the caption makes room for the check box.
    EXPECT_EQ(waitForText(*client, visible(sideShowButton + "/CheckBox"), "True"), "True") << log();
    shot(*client, "side-show-boxes", [&](const Shot& png) {
        png.expectCaptionOnOneLine(sideX, sideY, sideShowBlue, true, "Side Show beside its box");
    });
    TM::GamePlayNotif refused = notif(8, 77, 0, 600);
    refused.opponentUser = 66;
    answerAtTable(refused);
    EXPECT_TRUE(waitForVisible(*client, show + "Rejected", true)) << log();
    EXPECT_EQ(client->ask(visible(show + "SideshowDisplay")), "False");
}

// With every chair taken and every player's bet on the table, the question to the user covers
// no seat's picture or balance, no bet and not the pot: the rects the client gives for them lie
// clear of the question, whose panel the window shows where the client says it is.
TEST_F(TableEndToEndTest, TheSideShowQuestionCoversNoSeatBalanceBetOrPot) {
    auto client = seatedAtTeenPatti(true);
    ASSERT_TRUE(server.expectFrame(TM::Setup::CLASS_ID, 10s)) << log();
    const std::vector<int64_t> players{77, 55, 66, 44, 33};
    tableWith(limitedTable(), {seat(0, 77, "Guest", 5000), seat(1, 55, "Ravi", 1200),
                               seat(2, 66, "Meena", 800), seat(3, 44, "Om", 900), seat(4, 33, "Asha", 700)});
    EXPECT_EQ(waitForText(*client, seatPart(33, "Name"), "Asha"), "Asha") << log();
    TM::GameSetup round;
    round.playerSeq = players;
    round.dealer = 55;
    answerAtTable(round);
    TM::GameStatus betting;
    betting.status = 3;
    answerAtTable(betting);
    int64_t pot = 500;
    for (int64_t player : players)
        answerAtTable(notif(3, player, 100, pot += 100));
    askTheUserForASideShow(55, 200, pot + 200);
    const std::string popup = "TeenpattiGameController/layer2/SideShow/SideShowPopup";
    ASSERT_TRUE(waitForVisible(*client, popup, true)) << log();
    EXPECT_EQ(waitForText(*client, seatPart(33, "StaticBet", 2), "True"), "True") << log();
    std::this_thread::sleep_for(1s);  // the bubbles have faded in, the seats have grown in
    using Rect = std::array<int, 4>;
    const auto rect = [&](const std::string& path) -> std::optional<Rect> {
        std::istringstream in(client->ask("test:rect " + path));
        Rect r{};
        if (in >> r[0] >> r[1] >> r[2] >> r[3])
            return r;
        return std::nullopt;
    };
    const auto question = rect(popup);
    ASSERT_TRUE(question) << client->ask("test:rect " + popup);
    std::vector<std::pair<std::string, Rect>> widgets;
    const std::string seats = "TeenpattiGameController/layer2/TeenpattiPlayerViews/PlayerView";
    for (const std::string chair : {"", "1", "2", "3", "4"})
        for (const char* part : {"/Picture", "/Picture/BalancePlate", "/Balance", "/StaticBet"}) {
            const auto r = rect(seats + chair + part);
            ASSERT_TRUE(r) << "chair " << chair << part;
            widgets.emplace_back("chair " + chair + part, *r);
        }
    for (const char* part : {"PotChips", "PotText"}) {
        const auto r = rect(std::string("TeenpattiGameController/layer2/TablePot/") + part);
        ASSERT_TRUE(r) << part;
        widgets.emplace_back(part, *r);
    }
    const auto [qLeft, qBottom, qRight, qTop] = *question;
    for (const auto& [what, r] : widgets)
        EXPECT_TRUE(r[2] < qLeft || r[0] > qRight || r[3] < qBottom || r[1] > qTop)
            << what << " at " << r[0] << "," << r[1] << " to " << r[2] << "," << r[3]
            << " under the question at " << qLeft << "," << qBottom << " to " << qRight << "," << qTop;
    shot(*client, "side-show-question", [&](const Shot& png) {
        const auto panel = [](std::array<int, 3> c) { return c[0] < 40 && c[1] < 45 && c[2] < 60; };
        // The panel's dark along a row inside its lower edge, where no button or text stands.
        int dark = 0, row = 0;
        for (int x = qLeft + 4; x <= qRight - 4; x += 2, ++row)
            dark += panel(png.at(x, qBottom + 4));
        EXPECT_GT(dark, row * 9 / 10) << "the question's panel where the client puts it";
        // Each widget shows in the window: its middle is not the panel's dark.
        for (const auto& [what, r] : widgets) {
            if (what.find("Balance") != std::string::npos || what.find("StaticBet") != std::string::npos)
                continue;  // dark plates of their own
            EXPECT_FALSE(panel(png.at((r[0] + r[2]) / 2, (r[1] + r[3]) / 2))) << what << " in view";
        }
    });
}

// A forced side show paid with tokens: the badge shows the player's tokens and, on a turn that
// allows a side show, the button its price; the first press asks for confirmation, the next one
// sends at once, and once the day's limit is used up a press sends nothing; with too few tokens
// the player is told so. The server announces the forced side show, played with its own caption.
TEST_F(TableEndToEndTest, AForcedSideShowIsConfirmedOnceThenSentUntilTheDailyLimit) {
    auto client = seatedAtTeenPatti(true);
    ASSERT_TRUE(server.expectFrame(TM::Setup::CLASS_ID, 10s)) << log();
    forceTokensOn(2, 1, 2500);
    TM::TableInfo info;
    info.tableID = 900;
    info.ante = 100;
    info.forceToken = 2;
    tableWith(info, {seat(0, 77, "Guest", 5000), seat(1, 55, "Ravi", 1200)});
    const std::string tokens = "TeenpattiGameController/layer2/ForceTokens/";
    const std::string button = tokens + "Row/ForceSideShowButton";
    EXPECT_EQ(waitForText(*client, text(tokens + "Row/TotalFCountDisplay/Label"), "2.5K"), "2.5K") << log();
    EXPECT_EQ(client->ask(visible(button)), "False") << "only on a turn with a side show";

    const TM::GamePlayTurn turn = sideShowTurn();
    answerAtTable(turn);
    ASSERT_TRUE(waitForVisible(*client, button, true)) << log();
    EXPECT_EQ(client->ask(text(button + "/Price")), "2");
    client->send(click(button));
    const std::string confirm = "PopupCanvas/Layer1/forceCardUseConfirmPopup";
    const std::string confirmView = confirm + "/PopupPrefab/PopupView/";
    ASSERT_TRUE(waitForVisible(*client, confirm, true)) << log();
    EXPECT_EQ(client->ask(text(confirmView + "Count")), "2");
    // The question stands well clear of the header (the login's toast gone, the popup open).
    EXPECT_TRUE(waitForVisible(*client, "PopupCanvas/Toast", false)) << log();
    std::this_thread::sleep_for(1s);
    shot(*client, "force-confirm", [](const Shot& png) {
        EXPECT_GE(png.textBelowHeader(300, 300), 14) << "the question under the header";
    });
    const int clicked = clicks(*client);
    client->send(click(confirmView + "YesButton"));
    EXPECT_EQ(waitForClicks(*client, clicked + 1), clicked + 1) << "yes clicks";
    auto first = server.expectFrame(TM::GamePlayMessage::CLASS_ID, 10s);
    ASSERT_TRUE(first) << log();
    EXPECT_EQ(member(first->message(), "actionType"), "6") << first->message();
    EXPECT_EQ(member(first->message(), "betAmount"), "200") << first->message();
    EXPECT_TRUE(waitForVisible(*client, confirm, false)) << log();

    TM::GamePlayNotif forced = notif(18, 77, 200, 600);
    forced.opponentUser = 55;
    answerAtTable(forced);
    EXPECT_TRUE(waitForVisible(*client, "TeenpattiGameController/layer2/SideShow/ForceSideShowText", true))
        << log();

    // The confirmation was shown once: the next press sends at once.
    answerAtTable(turn);
    ASSERT_TRUE(waitForVisible(*client, button, true)) << log();
    client->send(click(button));
    auto second = server.expectFrame(TM::GamePlayMessage::CLASS_ID, 10s);
    ASSERT_TRUE(second) << log();
    EXPECT_EQ(member(second->message(), "actionType"), "6");
    EXPECT_EQ(client->ask(visible(confirm)), "False");
    // Two of two used today: nothing more is sent.
    answerAtTable(turn);
    ASSERT_TRUE(waitForVisible(*client, button, true)) << log();
    client->send(click(button));
    EXPECT_TRUE(waitForVisible(*client, button, false)) << log();
    EXPECT_FALSE(server.expectFrame(TM::GamePlayMessage::CLASS_ID, 1s)) << log();
    // Fewer tokens than the price, with the token sale off: the player is told, never left guessing.
    TM::ChangeSeatBalance spent;
    spent.gplayerID = 77;
    spent.updateBal = 5000;
    spent.forceTokens = 1;
    answerAtTable(spent);
    EXPECT_EQ(waitForText(*client, text(tokens + "Row/TotalFCountDisplay/Label"), "1"), "1") << log();
    answerAtTable(turn);
    ASSERT_TRUE(waitForVisible(*client, button, true)) << log();
    client->send(click(button));
    ASSERT_TRUE(waitForVisible(*client, kForceShowPopup, true)) << log();
    EXPECT_EQ(client->ask(text(kForceShowPopup + std::string("/PopupPrefab/PopupView/Text"))),
              "You have no hammers left for a forced side show.");
    std::this_thread::sleep_for(1s);
    shot(*client, "force-no-hammers", [](const Shot& png) {
        EXPECT_GE(png.textBelowHeader(300, 300), 14) << "the text under the header";
    });
    client->send(click(kForceShowPopup + std::string("/PopupPrefab/PopupView/OkButton")));
    EXPECT_TRUE(waitForVisible(*client, kForceShowPopup, false)) << log();
    // A side-show turn the user cannot afford leaves only Pack, and no forced side show.
    answerAtTable(turn);
    ASSERT_TRUE(waitForVisible(*client, button, true)) << log();
    TM::GamePlayTurn low = turn;
    low.lowBal = true;
    answerAtTable(low);
    EXPECT_TRUE(waitForVisible(*client, button, false)) << log();
}

// A forced side show paid with a token sends the hammer from the asker to the opponent, whose
// cards it strikes; it then rests beside that seat, and a press on it tells about forced side
// shows. The token presses are tracked; the end of the round takes the hammer away.
TEST_F(TableEndToEndTest, AForcedSideShowSendsTheHammerThatRestsBesideTheOpponentUntilTheRoundEnds) {
    auto client = seatedAtTeenPatti();
    ASSERT_TRUE(server.expectFrame(TM::Setup::CLASS_ID, 10s)) << log();
    forceTokensOn(3, 0, 10);
    TM::TableInfo info;
    info.tableID = 900;
    info.ante = 100;
    info.forceToken = 2;
    tableWith(info, {seat(0, 77, "Guest", 5000), seat(1, 55, "Ravi", 1200)});
    EXPECT_EQ(waitForText(*client, seatPart(55, "Name"), "Ravi"), "Ravi") << log();
    TM::GameSetup round;
    round.playerSeq = std::vector<int64_t>{77, 55};
    round.dealer = 55;
    answerAtTable(round);
    TM::GameStatus betting;
    betting.status = 3;
    answerAtTable(betting);

    const std::string tokens = "TeenpattiGameController/layer2/ForceTokens/";
    ASSERT_TRUE(waitForVisible(*client, tokens + "Row/TotalFCountDisplay", true)) << log();
    client->send(click(tokens + "Row/TotalFCountDisplay"));
    EXPECT_TRUE(waitForLog("st3=10&n=ForceCount")) << log();
    ASSERT_TRUE(waitForVisible(*client, kForceShowPopup, true)) << log();
    client->send(click(kForceShowPopup + std::string("/PopupPrefab/PopupView/OkButton")));
    answerAtTable(sideShowTurn());
    ASSERT_TRUE(waitForVisible(*client, tokens + "Row/ForceSideShowButton", true)) << log();
    client->send(click(tokens + "Row/ForceSideShowButton"));
    auto forcedAsk = server.expectFrame(TM::GamePlayMessage::CLASS_ID, 10s);
    ASSERT_TRUE(forcedAsk) << log();
    EXPECT_EQ(member(forcedAsk->message(), "actionType"), "6");
    EXPECT_TRUE(waitForLog("st3=2&n=ForceSideshow&v=8")) << log();
    EXPECT_TRUE(waitForVisible(*client, kForceShowPopup, false)) << log();

    const std::string hammer = "TeenpattiGameController/layer2/SideShow/Hammer";
    EXPECT_EQ(client->ask(visible(hammer)), "False");
    TM::GamePlayNotif forced = notif(18, 77, 200, 600);
    forced.opponentUser = 55;
    answerAtTable(forced);
    ASSERT_TRUE(waitForSound(*client, "HAMMER_HIT_SOUND")) << log();
    EXPECT_EQ(client->ask(visible(hammer + "/Mirror/Spin/HammerImage")), "True");
    EXPECT_TRUE(waitForVisible(*client, hammer + "/Mirror/Spin/YellowGlow", false)) << log();
    EXPECT_EQ(client->ask(visible(hammer + "/Mirror/Spin/BlueGlow")), "True") << "at rest, lit blue";
    client->send(click(hammer));
    ASSERT_TRUE(waitForVisible(*client, kForceShowPopup, true)) << log();
    EXPECT_TRUE(waitForLog("n=ForceIcon&v=3")) << "the struck chair: " << log();
    // Ravi's answer is stamped above the hammer resting beside his seat, not under it.
    TM::GamePlayNotif answered = notif(7, 77, 0, 600);
    answered.opponentUser = 55;
    answerAtTable(answered);
    const std::string stamp = "TeenpattiGameController/layer2/SideShow/Accepted";
    ASSERT_TRUE(waitForVisible(*client, stamp, true)) << log();
    const auto y = [&](const std::string& path) {
        const std::string at = client->ask("test:position " + path);
        return std::stoi(at.substr(at.find(' ') + 1));
    };
    EXPECT_EQ(y(stamp) - y("TeenpattiGameController/layer2/TeenpattiPlayerViews/PlayerView3"), 40);

    TM::GameStatus over;
    over.status = 5;
    answerAtTable(over);
    EXPECT_TRUE(waitForVisible(*client, hammer, false)) << log();
}

// On a variation table the dealer (the user here) chooses among the offered variations within
// the time bar; the server's answer names the variation on the indicator, its pot is played,
// and the round's jokers come with the turns. The indicator opens the table help.
TEST_F(TableEndToEndTest, TheDealerChoosesAVariationThatTheIndicatorNamesForTheRound) {
    serveRemoteBundle("xjteenpattihelp");
    auto client = seatedAtTeenPatti();
    ASSERT_TRUE(server.expectFrame(TM::Setup::CLASS_ID, 10s)) << log();
    CM::LobbyItemList items;
    items.itemId = std::vector<int32_t>{1, 9};
    answer(items);
    CM::GetAllTemplateResponse stakes;
    stakes.getAllTemplate.emplace();
    CM::TemplateDetailResponse stake;
    stake.templateID = 31;
    stake.ante = 100;
    stake.variationList = std::vector<int32_t>{3, 4, 7};
    stakes.getAllTemplate->emplace_back(stake);
    answer(stakes);
    TM::TableInfo info;
    info.tableID = 900;
    info.templateId = 31;
    info.ante = 100;
    info.isVariant = true;
    info.privateTableCode = -1;
    tableWith(info, {seat(0, 77, "Guest", 5000), seat(1, 55, "Ravi", 1200)});
    // The first variation tables a device sees open the table help by themselves.
    const std::string help = kInfoHelp;
    ASSERT_TRUE(waitForVisible(*client, help, true)) << log();
    EXPECT_EQ(client->ask(visible(help + "/PopupPrefab/PopupView/ScrollRect/Content/VariationHelpPicture")),
              "True");
    client->send(click(help + "/PopupPrefab/PopupView/CloseButton"));
    EXPECT_TRUE(waitForVisible(*client, help, false)) << log();

    TM::GameSetup round;
    round.playerSeq = std::vector<int64_t>{77, 55};
    round.dealer = 77;
    answerAtTable(round);
    answerAtTable(notif(19, 77, 0, 0));
    const std::string popup = "TeenpattiGameController/layer2/Variation/SelectVariationPopup";
    ASSERT_TRUE(waitForVisible(*client, popup, true)) << log();
    EXPECT_EQ(client->ask(text(popup + "/Buttons/4/Label")), "10x BOOT");
    EXPECT_EQ(client->ask(text(popup + "/Buttons/7/Label")), "HIGHEST JOKER");
    // The dealer's 20 s count down in minutes and seconds.
    const std::string countdown = client->ask(text(popup + "/Timer"));
    EXPECT_TRUE(countdown == "00:20" || countdown == "00:19") << countdown;
    client->send(click(popup + "/Buttons/4"));
    auto choice = server.expectFrame(TM::VariationSelectRequest::CLASS_ID, 10s);
    ASSERT_TRUE(choice) << log();
    EXPECT_EQ(member(choice->message(), "variationType"), "4");
    EXPECT_TRUE(waitForVisible(*client, popup, false)) << log();

    TM::VariationSelectResponse chosen;
    chosen.variationType = 4;
    chosen.bootAmount = 1000;
    chosen.potSize = 2000;
    answerAtTable(chosen);
    const std::string indicator = "TeenpattiGameController/layer2/Variation/VariationIndicator";
    ASSERT_TRUE(waitForVisible(*client, indicator, true)) << log();
    EXPECT_EQ(client->ask(text(indicator + "/Label")), "10x BOOT");
    TM::GameStatus dealing;
    dealing.status = 2;
    answerAtTable(dealing);
    // The boots fly in and the pot counts to the server's pot for the variation.
    EXPECT_EQ(waitForText(*client, text("TeenpattiGameController/layer2/TablePot/PotText"), "2,000"), "2,000")
        << log();
    TM::GameStatus betting;
    betting.status = 3;
    answerAtTable(betting);
    TM::GamePlayTurn turn = sideShowTurn();
    turn.jokerCard = std::vector<std::optional<std::string>>{"9s", "9h"};
    turn.jokerInHandCard = std::vector<std::optional<std::string>>{"1h"};
    answerAtTable(turn);
    const std::string buttons = "TeenpattiGameController/layer2/BottomBarGamePlayButtons/gamePlayButtons/";
    ASSERT_TRUE(waitForVisible(*client, buttons + "blindButton", true)) << log();
    client->send(click(buttons + "blindButton"));
    auto play = server.expectFrame(TM::GamePlayMessage::CLASS_ID, 10s);
    ASSERT_TRUE(play) << log();
    client->send(click(indicator));
    EXPECT_TRUE(waitForVisible(*client, help, true)) << log();

    TM::GameStatus over;
    over.status = 5;
    answerAtTable(over);
    EXPECT_TRUE(waitForVisible(*client, indicator, false)) << log();
}

// A jackpot table shows the meter; a winner at the same stake shows the banner; the user's pot
// win sends its share into the meter once; a lost side show with a good hand brings the
// consolation popup, whose explanation names this table's qualifying hand.
TEST_F(TableEndToEndTest, AJackpotTableShowsTheMeterTheWinnersBannerTheShareAndTheConsolation) {
    auto client = seatedAtTeenPatti(true);
    ASSERT_TRUE(server.expectFrame(TM::Setup::CLASS_ID, 10s)) << log();
    TM::TableInfo info;
    info.tableID = 900;
    info.templateId = 4;
    info.ante = 100;
    info.chaalLimit = 1000;
    info.potLimit = 8000;
    info.privateTableCode = -1;
    info.jackpotEnabled = true;
    info.jackpotValue = 50000;
    info.jackpotWinningCardType = 2;
    tableWith(info, {seat(0, 77, "Guest", 5000), seat(1, 55, "Ravi", 1200)});
    const std::string jackpot = "TeenpattiGameController/layer2/Jackpot/";
    EXPECT_EQ(waitForText(*client, text(jackpot + "JackpotMeter/Value"), "50,000"), "50,000") << log();

    // The server names the list "params" on the wire.
    auto broadcast = [&](std::vector<std::optional<std::string>> params, int32_t templateId) {
        CM::BroadcastMessage b;
        b.message = "won";
        b.paramsList = std::move(params);
        b.broadcastCriteria.emplace();
        b.broadcastCriteria->messageType = 1;
        b.broadcastCriteria->templateId = templateId;
        b.broadcastCriteria->playerImageUrl = "na";
        std::string json = CommonLibrary::JavaWrapper::write(b);
        json.replace(json.find("\"paramsList\":"), 13, "\"params\":");
        server.sendMessage(b.classID, 0, json);
    };
    // The login's "Connecting to" toast is gone before the banner is looked at.
    EXPECT_TRUE(waitForVisible(*client, "PopupCanvas/Toast", false)) << log();
    broadcast({"Ravi", "25000"}, 5);
    broadcast({"Ravinder", "25000", "NA"}, 4);
    ASSERT_TRUE(waitForVisible(*client, jackpot + "JackpotWinner", true)) << log();
    EXPECT_EQ(client->ask(text(jackpot + "JackpotWinner/Text1")), "Ravind.. has won Jackpot")
        << "the other stake's broadcast showed nothing";
    EXPECT_EQ(client->ask(text(jackpot + "JackpotWinner/Text2")), "25K");
    std::this_thread::sleep_for(300ms);  // past the banner's entrance
    engine::Texture bannerShown;
    shot(*client, "jackpot-banner", [&](const Shot& png) {
        bannerShown = png.png;
        // A winner without a picture of their own shows the default one: its light head.
        int light = 0;
        for (int dx = -4; dx <= 4; dx += 2)
            for (int dy = -4; dy <= 4; dy += 2) {
                const auto c = png.at(-190 + dx, 213 + dy);
                light += c[0] > 170 && c[1] > 170 && c[2] > 170;
            }
        EXPECT_GT(light, 15) << "the default picture's head";
    });
    // A toast over the banner's table (a share bonus comes in) stands where the table shows
    // nothing: the banner's shot is plain there.
    CM::InviteBounsResponse bonus;
    bonus.bonusAmt = 500;
    answer(bonus);
    ASSERT_TRUE(waitForVisible(*client, "PopupCanvas/Toast", true)) << log();
    EXPECT_EQ(client->ask(text("PopupCanvas/Toast/ToastText")), "500 Instant Share Bonus Added");
    const auto toastAt = testsupport::designPosition(*client, "PopupCanvas/Toast");
    ASSERT_TRUE(toastAt);
    shot(*client, "toast", [&](const Shot& png) {
        const auto strip = testsupport::toastOnScreen(png.png, *toastAt);
        ASSERT_TRUE(strip) << "no toast strip at " << (*toastAt)[0] << "," << (*toastAt)[1];
        const auto [left, top, right, bottom] = *strip;
        EXPECT_GE(right - left + 1, 280) << "a toast too narrow to read";
        EXPECT_LT(testsupport::unplainShare(bannerShown, *strip), 0.01)
            << "the toast at " << left << "-" << right << ", " << top << "-" << bottom << " covers the table";
        int light = 0;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x) {
                const auto c = testsupport::pixel(png.png, x, y);
                light += c[0] > 200 && c[1] > 200 && c[2] > 200;
            }
        EXPECT_GT(light, 300) << "the toast's words";
    });

    TM::GameSetup round;
    round.playerSeq = std::vector<int64_t>{77, 55};
    round.dealer = 55;
    answerAtTable(round);
    TM::PotWinners winners;
    winners.potAmount = 800;
    winners.chipsToJackpot = 1234;
    winners.winnerCardList.emplace();
    winners.winnerCardList->emplace_back(hand(77, {"1s", "1h", "1d"}));
    winners.opponentCardList.emplace();
    winners.opponentCardList->emplace_back(hand(55, {"2s", "3h", "9d"}));
    answerAtTable(winners);
    // The user's share rises into the meter as the won pot flies to the seat, not before.
    const std::string mine = "TeenpattiGameController/layer2/TeenpattiPlayerViews/PlayerView2/";
    ASSERT_TRUE(waitForVisible(*client, mine + "Stars", true)) << log();
    EXPECT_EQ(client->ask(visible(jackpot + "WinningText")), "False") << "the share waits for the pot";
    ASSERT_TRUE(waitForVisible(*client, mine + "WinningText", true)) << log();
    EXPECT_EQ(waitForText(*client, text(jackpot + "WinningText/Text"), "1,234"), "1,234") << log();
    EXPECT_EQ(waitForText(*client, text(jackpot + "JackpotMeter/Value"), "51,234"), "51,234") << log();
    EXPECT_TRUE(waitForVisible(*client, jackpot + "JackpotHint", true)) << log();

    // The user hits the jackpot: rays, the JACKPOT banner with its sound, and the jackpot's amount
    // flying to the seat.
    endTheRound(*client);
    answerAtTable(round);
    TM::JackpotWinner hit;
    hit.playerID = 77;
    hit.potAmount = 30000;
    answerAtTable(hit);
    EXPECT_TRUE(waitForVisible(*client, mine + "RayEffect", true)) << log();
    EXPECT_TRUE(waitForVisible(*client, mine + "JackpotText", true)) << log();
    EXPECT_TRUE(waitForSound(*client, "JACKPOTSOUND")) << client->ask("test:audio");
    EXPECT_EQ(waitForText(*client, text(mine + "WinningText/Amount"), "30,000"), "30,000") << log();
    EXPECT_EQ(client->ask(visible(mine + "Stars")), "False") << "a jackpot has no winner's stars";

    TM::JackpotSideshowWinner consolation;
    consolation.potAmount = 12345678;
    answerAtTable(consolation);
    // The consolation and its explanation are popups over the table, and the back key closes
    // each of them rather than opening the table's back menu.
    const std::string winning = "PopupCanvas/Layer1/JP_Winnerpopup";
    const std::string winningView = winning + "/PopupPrefab/PopupView/";
    ASSERT_TRUE(waitForVisible(*client, winning, true)) << log();
    EXPECT_EQ(client->ask(text(winningView + "Value")), "1,23,45,678");
    std::this_thread::sleep_for(1s);  // past the opening
    shot(*client, "jackpot-consolation", [&](const Shot& png) {
        // The table lies under the popup's shade: the felt beside the popup darker than it was.
        const auto felt = testsupport::pixel(bannerShown, 640 - 560, 360 + 100);
        const auto shaded = png.at(-560, -100);
        EXPECT_LT(shaded[1] + 20, felt[1])
            << "the felt under the shade: " << shaded[1] << " against " << felt[1];
    });
    EXPECT_EQ(client->ask("test:key Escape"), "ok");
    EXPECT_TRUE(waitForVisible(*client, winning, false)) << log();
    EXPECT_EQ(client->ask(visible("PopupCanvas/Layer2/BackMenu")), "False") << "the key closed the popup";
    answerAtTable(consolation);
    ASSERT_TRUE(waitForVisible(*client, winning, true)) << log();
    client->send(click(winningView + "KnowMoreButton"));
    const std::string insurance = "PopupCanvas/Layer1/JP_InsurancePopup";
    ASSERT_TRUE(waitForVisible(*client, insurance, true)) << log();
    EXPECT_TRUE(waitForVisible(*client, winning, false)) << log();
    EXPECT_EQ(
        client->ask(text(insurance + "/PopupPrefab/PopupView/Line3")),
        "If you lose in Show/Sideshow with a Pure Run or better hand, you win a portion of the Jackpot");
    EXPECT_EQ(client->ask("test:key Escape"), "ok");
    EXPECT_TRUE(waitForVisible(*client, insurance, false)) << log();
    EXPECT_EQ(client->ask(visible("PopupCanvas/Layer2/BackMenu")), "False") << "the key closed the popup";
}

// At a no-limit table the bonus button counts the games to play; a press asks the server, whose
// answer without chips opens the count popup. The header's info button opens the table help
// with "No Limit" for both limits.
TEST_F(TableEndToEndTest, TheNoLimitBonusButtonAsksForTheBonusAndTheHelpShowsNoLimits) {
    serveRemoteBundle("xjteenpattihelp");
    auto client = seatedAtTeenPatti();
    ASSERT_TRUE(server.expectFrame(TM::Setup::CLASS_ID, 10s)) << log();
    CM::ClaimNoLimitBonusResponse bonus;
    bonus.nolimitBonusEnabled = true;
    bonus.gcount = 4;
    bonus.totalTime.emplace();
    bonus.timeLeft.emplace();
    answer(bonus);
    TM::TableInfo info;
    info.tableID = 900;
    info.ante = 250;
    info.chaalLimit = 0;
    info.potLimit = 0;
    tableWith(info, {seat(0, 77, "Guest", 5000), seat(1, 55, "Ravi", 1200)});
    const std::string button = "TeenpattiGameController/layer1/NoLimitBonus/BonusButton";
    EXPECT_EQ(waitForText(*client, text(button + "/Count"), "4"), "4") << log();
    // Without limits the other players' balances are not shown, plate and all; the user's is.
    EXPECT_EQ(waitForText(*client, seatPart(55, "Picture/BalancePlate", 2), "False"), "False") << log();
    EXPECT_EQ(client->ask(seatPart(55, "Balance", 2)), "False");
    EXPECT_EQ(client->ask(seatPart(77, "Picture/BalancePlate", 2)), "True");
    EXPECT_EQ(client->ask(seatPart(77, "Balance", 2)), "True");
    client->send(click(button));
    auto claim = server.expectFrame(CM::ClaimNoLimitBonus::CLASS_ID, 10s);
    ASSERT_TRUE(claim) << log();
    EXPECT_EQ(member(claim->message(), "gid"), "1");
    EXPECT_EQ(member(claim->message(), "chipstype"), "1");
    EXPECT_EQ(member(claim->message(), "playerID"), "77");
    bonus.gcount = 3;
    bonus.showpopup = true;
    answer(bonus);
    const std::string count = "PopupCanvas/Layer1/NolimitbonusCountpopup";
    ASSERT_TRUE(waitForVisible(*client, count, true)) << log();
    EXPECT_EQ(client->ask(text(count + "/PopupPrefab/PopupView/Text")), "Next bonus available after 3 games");
    client->send(click(count + "/PopupPrefab/PopupView/OkButton"));
    EXPECT_TRUE(waitForVisible(*client, count, false)) << log();
    // A bonus granted: the congratulations window with its chips, gone by itself after 5 s.
    client->send(click(button));
    ASSERT_TRUE(server.expectFrame(CM::ClaimNoLimitBonus::CLASS_ID, 10s)) << log();
    bonus.gcount = 5;
    bonus.chips = 2500;
    answer(bonus);
    const std::string window = "PopupCanvas/Layer1/BonusPopup";
    const std::string view = window + "/PopupPrefab/PopupView/";
    ASSERT_TRUE(waitForVisible(*client, window, true)) << log();
    EXPECT_EQ(client->ask(text(view + "Text1")), "CONGRATS !");
    EXPECT_EQ(client->ask(text(view + "Text2")), "You've got");
    EXPECT_EQ(client->ask(text(view + "Text3")), "Next bonus is available after 5 games");
    EXPECT_EQ(client->ask(text(view + "ChipsText")), "2,500");
    EXPECT_EQ(client->ask(visible(view + "Plus")), "False") << "no hammers with this bonus";
    std::this_thread::sleep_for(3s);
    EXPECT_EQ(client->ask(visible(window)), "True") << "still open before its 5 s";
    EXPECT_TRUE(waitForVisible(*client, window, false)) << log();

    client->send(click("TeenpattiGameController/layer1/GameHeader/InfoButton"));
    const std::string help = std::string(kInfoHelp) + "/PopupPrefab/PopupView/ScrollRect/Content/";
    ASSERT_TRUE(waitForVisible(*client, kInfoHelp, true)) << log();
    EXPECT_EQ(client->ask(text(help + "ChaalLimit")), "No Limit");
    EXPECT_EQ(client->ask(text(help + "PotLimit")), "No Limit");
    EXPECT_EQ(client->ask(text(help + "MaxBlinds")), "4");
    EXPECT_EQ(client->ask(text(help + "Boot")), "250");
}

// The table help and the force-token dialogs are popups over the table: the help opens from the
// header's info button and names the hands as the seats do, and the back key closes each of them
// (the confirmation without spending a hammer) before it would open the table's back menu.
TEST_F(TableEndToEndTest, TheTableHelpAndTheForceDialogsArePopupsThatTheBackKeyCloses) {
    serveRemoteBundle("xjteenpattihelp");
    auto client = seatedAtTeenPatti(true);
    ASSERT_TRUE(server.expectFrame(TM::Setup::CLASS_ID, 10s)) << log();
    forceTokensOn(3, 2, 10);
    TM::TableInfo info = limitedTable();
    info.forceToken = 2;
    tableWith(info, {seat(0, 77, "Guest", 5000), seat(1, 55, "Ravi", 1200)});
    EXPECT_EQ(waitForText(*client, seatPart(55, "Name"), "Ravi"), "Ravi") << log();

    client->send(click("TeenpattiGameController/layer1/GameHeader/InfoButton"));
    ASSERT_TRUE(waitForVisible(*client, kInfoHelp, true)) << log();
    const std::string page = std::string(kInfoHelp) + "/PopupPrefab/PopupView/ScrollRect/Content/";
    EXPECT_EQ(client->ask(text(page + "HelpPicture/Line0")), "1. Trio");
    EXPECT_EQ(client->ask(text(page + "HelpPicture/Line1")), "2. Pure Run");
    EXPECT_EQ(client->ask(text(page + "HelpPicture/Line2")), "3. Normal Run");
    EXPECT_EQ(client->ask(text(page + "ChaalLimit")), "1,000");
    EXPECT_EQ(client->ask(text(page + "PotLimit")), "8,000");
    std::this_thread::sleep_for(1s);  // past the opening
    shot(*client, "help", [](const Shot& px) {
        // The ranking picture over the middle of the table, where the felt was.
        const auto c = px.at(0, 70);
        EXPECT_TRUE(c[1] > 75 && c[1] < 105 && c[0] < 45 && c[2] < 70) << c[0] << "," << c[1] << "," << c[2];
    });
    EXPECT_EQ(client->ask("test:key Escape"), "ok");
    EXPECT_TRUE(waitForVisible(*client, kInfoHelp, false)) << log();
    EXPECT_TRUE(waitForLog("n=TeenPattiInfoClosed")) << log();
    EXPECT_EQ(client->ask(visible("PopupCanvas/Layer2/BackMenu")), "False") << "the key closed only the help";

    answerAtTable(sideShowTurn());
    const std::string button = "TeenpattiGameController/layer2/ForceTokens/Row/ForceSideShowButton";
    ASSERT_TRUE(waitForVisible(*client, button, true)) << log();
    client->send(click(button));
    const std::string confirm = "PopupCanvas/Layer1/forceCardUseConfirmPopup";
    ASSERT_TRUE(waitForVisible(*client, confirm, true)) << log();
    EXPECT_EQ(client->ask("test:key Escape"), "ok");
    EXPECT_TRUE(waitForVisible(*client, confirm, false)) << log();
    EXPECT_FALSE(server.expectFrame(TM::GamePlayMessage::CLASS_ID, 1s)) << "no hammer spent";
    // A new turn closes a confirmation left open, without sending.
    answerAtTable(sideShowTurn());
    ASSERT_TRUE(waitForVisible(*client, button, true)) << log();
    client->send(click(button));
    ASSERT_TRUE(waitForVisible(*client, confirm, true)) << log();
    answerAtTable(notif(10, 55, 0, 300));
    EXPECT_TRUE(waitForVisible(*client, confirm, false)) << log();
    EXPECT_FALSE(server.expectFrame(TM::GamePlayMessage::CLASS_ID, 1s)) << "no hammer spent";

    client->send(click("TeenpattiGameController/layer2/ForceTokens/Row/TotalFCountDisplay"));
    ASSERT_TRUE(waitForVisible(*client, kForceShowPopup, true)) << log();
    EXPECT_EQ(client->ask("test:key Escape"), "ok");
    EXPECT_TRUE(waitForVisible(*client, kForceShowPopup, false)) << log();
}

// The mega-bonus counter at the teen patti table stands against the screen's left edge, its foot
// on the table's middle line, clear of the picture of the player in chair 3 beside it.
TEST_F(TableEndToEndTest, TheMegaBonusCounterStandsAgainstTheLeftEdgeClearOfChairThree) {
    auto client = startWindowed();
    signInWithTiles(
        *client, {1, 3},
        [&] {
            CM::MegaBonusDetails challenge;
            challenge.gid = 1;
            challenge.targetedGCount = 5;
            challenge.currentGCount = 2;
            challenge.timeLeft = 3 * 3600000;
            challenge.bonusAmount = 25000;
            answer(challenge);
            CM::CurrentTableInfo table;
            table.tableId = 900;
            table.gid = 1;
            answer(table);
        },
        true, 5);
    ASSERT_TRUE(server.expectFrame(TM::Setup::CLASS_ID, 10s)) << log();
    TM::TableInfo info = limitedTable();
    info.megaBonusEnabled = true;
    tableWith(info, {seat(0, 77, "Guest", 5000), seat(1, 55, "Ravi", 1200)});
    const std::string counter = "TeenpattiGameController/layer1/MegaBonusView";
    ASSERT_TRUE(waitForVisible(*client, counter, true)) << log();
    EXPECT_EQ(client->ask("test:position " + counter), "-565 55");
    EXPECT_EQ(waitForText(*client, seatPart(55, "Name"), "Ravi"), "Ravi") << log();
    std::this_thread::sleep_for(1s);  // past the seats' joining
    const auto gift = testsupport::designPosition(*client, counter + "/Button/GiftBox");
    ASSERT_TRUE(gift);
    shot(*client, "mega-bonus", [&gift](const Shot& png) {
        // The gift box under the count is the common bundle's gift, drawn whole.
        EXPECT_GT(
            testsupport::colourMatch(png.png, testsupport::packagedPicture("GiftIcon"), *gift, {24, 24}), 0.8)
            << "the counter's gift box";
        const auto c = png.at(-565, 30);
        EXPECT_TRUE(c[0] > 110 && c[2] > 110 && c[1] < 80)
            << "the counter: " << c[0] << "," << c[1] << "," << c[2];
        EXPECT_TRUE(png.picture(kPictures[1][0], kPictures[1][1], kBareFelt)) << "Ravi's picture";
        const auto edge = png.at(-480, 7);
        EXPECT_FALSE(edge[0] > 110 && edge[2] > 110 && edge[1] < 80) << "no counter over the picture's edge";
    });
}

}  // namespace
