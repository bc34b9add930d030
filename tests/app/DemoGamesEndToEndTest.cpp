// The teen patti round and the hold'em hand that `make demo` plays, in the running client against
// the demo's own scripted servers: from the guest login and the main lobby's tile to a finished
// game and the next one dealt. The other end-to-end tests send the same records step by step; these
// prove the scripts answer the player's own moves, and that every button of the demo's screens
// gets its answer.

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "games/poker/messages/PokerMessage/GamePlayMessage.h"
#include "games/teenpatti/messages/TeenpattiMessage/GamePlayMessage.h"
#include "messages/JavaWrapper.h"
#include "messages/common/CommonMessage/FindMeAGame.h"
#include "messages/common/CommonMessage/SwitchTable.h"
#include "tests/app/ClientProcess.h"
#include "tests/app/GuestSession.h"
#include "tests/app/WindowShot.h"
#include "tests/support/PokerHandScript.h"
#include "tests/support/RummyHandScript.h"
#include "tests/support/TeenPattiRoundScript.h"

namespace {

using namespace std::chrono_literals;
using CommonLibrary::JavaWrapper;
using testsupport::ClientProcess;

constexpr const char* kTiles = "MainLobbyController/layer2/PlayNowButtons/Fade/ScrollRect/Content/";

// The others take a tenth of a second a step, so that each state of the table can be seen.
constexpr testsupport::ScriptedServer::Options kSteps{100ms};

class DemoGamesEndToEndTest : public testsupport::GuestSession {
  protected:
    static std::string press(const std::string& path) { return pressCommand(path); }
    // Asks until the query's answer is `expected` (about 15 s at most).
    static bool waitFor(ClientProcess& client, const std::string& query, const std::string& expected) {
        std::string last;
        for (const auto end = std::chrono::steady_clock::now() + 15s;
             std::chrono::steady_clock::now() < end;) {
            if ((last = client.ask(query)) == expected)
                return true;
            std::this_thread::sleep_for(20ms);
        }
        ADD_FAILURE() << query << " answers \"" << last << "\", not \"" << expected << "\"";
        return false;
    }
    static std::string text(const std::string& path) { return R"({"action":1,"path":")" + path + R"("})"; }
    static std::string seatText(int64_t player, const std::string& part) {
        return R"({"action":1,"path":")" + part + R"(","playerid":)" + std::to_string(player) + "}";
    }
    // The guest signs in and taps the main lobby's tile, then the game lobby's PLAY NOW.
    void toTheTable(ClientProcess& client, const std::string& tile, int lobbyScene,
                    const std::string& playNow, int tableScene, const std::function<void()>& inLobby = {}) {
        ASSERT_TRUE(waitForScene(client, 2)) << log();
        client.send(testsupport::kGuestButton);
        ASSERT_TRUE(waitForScene(client, 3)) << log();
        ASSERT_TRUE(waitForVisible(client, kTiles + tile, true)) << log();
        client.send(press(kTiles + tile));
        ASSERT_TRUE(waitForScene(client, lobbyScene)) << log();
        ASSERT_TRUE(waitForVisible(client, playNow, true)) << log();
        if (inLobby)
            inLobby();
        client.send(press(playNow));
        ASSERT_TRUE(waitForScene(client, tableScene)) << log();
    }
    // The chat window lists the demo server's quick messages in the table's own texts.
    void expectQuickMessages(ClientProcess& client, const std::string& chatButton, const std::string& first) {
        const std::string list =
            "PopupCanvas/Layer1/chatWindow/PopupPrefab/PopupView/chatViewport/chatViewportContent/";
        ASSERT_TRUE(waitForVisible(client, chatButton, true)) << log();
        client.send(press(chatButton));
        ASSERT_TRUE(waitForVisible(client, list + "customChatMsgBut_4", true)) << log();
        EXPECT_EQ(client.ask(text(list + "customChatMsgBut_0/Label")), first);
    }
};

TEST_F(DemoGamesEndToEndTest, TheTeenPattiRoundPlaysABlindAndAPackToRavisWinAndDealsAgain) {
    testsupport::TeenPattiRoundScript script{server, kSteps};
    auto client = start();
    toTheTable(*client, "TEEN PATTI", 4,
               "TeenpattiLobbyController/layer2/PlayNowButtons/Fade/ScrollRect/Content/PLAY NOW", 5);
    const std::string pot = text("TeenpattiGameController/layer2/TablePot/PotText");
    const std::string bar = "TeenpattiGameController/layer2/BottomBarGamePlayButtons/gamePlayButtons/";
    ASSERT_TRUE(waitFor(*client, pot, "300")) << "the three boots" << log();

    // Blind at the boot; Ravi and Meena stay in blind, and the turn comes back.
    ASSERT_TRUE(waitFor(*client, text(bar + "blindButton/Text"), "Blind")) << log();
    client->send(press(bar + "blindButton"));
    auto blind = script.expect(TeenpattiMessage::GamePlayMessage::CLASS_ID, 10s);
    ASSERT_TRUE(blind) << log();
    EXPECT_EQ(JavaWrapper::read<TeenpattiMessage::GamePlayMessage>(blind->message()).betAmount, 100);
    EXPECT_TRUE(waitFor(*client, pot, "600")) << log();

    // The player packs; Meena shows against Ravi, whose jack takes the pot of 1,000.
    ASSERT_TRUE(waitForVisible(*client, bar + "packButton", true)) << log();
    client->send(press(bar + "packButton"));
    auto pack = script.expect(TeenpattiMessage::GamePlayMessage::CLASS_ID, 10s);
    ASSERT_TRUE(pack) << log();
    EXPECT_EQ(JavaWrapper::read<TeenpattiMessage::GamePlayMessage>(pack->message()).actionType, 3);
    EXPECT_TRUE(waitFor(*client, seatText(55, "Balance"), "2,000")) << log();

    // The next round starts from the same balances.
    EXPECT_TRUE(waitFor(*client, seatText(55, "Balance"), "1,200")) << log();
    EXPECT_TRUE(waitFor(*client, pot, "300")) << log();
    EXPECT_TRUE(waitFor(*client, text(bar + "blindButton/Text"), "Blind")) << log();
    expectQuickMessages(*client, "TeenpattiGameController/layer1/ChatButton/Button", "Please play blind");
}

// Once the player has seen the cards and paid the chaal, Ravi asks for a side show; the player's
// no is stamped beside the player's seat, as the server names the player the one asked.
TEST_F(DemoGamesEndToEndTest, TheTeenPattiDemosSideShowRefusalIsStampedBesideThePlayer) {
    testsupport::TeenPattiRoundScript script{server, kSteps};
    auto client = start();
    toTheTable(*client, "TEEN PATTI", 4,
               "TeenpattiLobbyController/layer2/PlayNowButtons/Fade/ScrollRect/Content/PLAY NOW", 5);
    const std::string bar = "TeenpattiGameController/layer2/BottomBarGamePlayButtons/gamePlayButtons/";
    const std::string sideShow = "TeenpattiGameController/layer2/SideShow/";
    ASSERT_TRUE(waitFor(*client, text(bar + "blindButton/Text"), "Blind")) << log();
    client->send(press(bar + "blindButton"));
    ASSERT_TRUE(script.expect(TeenpattiMessage::GamePlayMessage::CLASS_ID, 10s)) << log();
    ASSERT_TRUE(
        waitForVisible(*client, "TeenpattiGameController/layer2/TeenpattiPlayerViews/PlayerView2/See", true))
        << log();
    client->send(press("TeenpattiGameController/layer2/TeenpattiPlayerViews/PlayerView2/See"));
    ASSERT_TRUE(waitFor(*client, text(bar + "blindButton/Text"), "Chaal")) << log();
    client->send(press(bar + "blindButton"));
    ASSERT_TRUE(waitForVisible(*client, sideShow + "SideShowPopup", true)) << log();
    client->send(press(sideShow + "SideShowPopup/RejectButton"));
    EXPECT_TRUE(waitForVisible(*client, sideShow + "Rejected", true)) << log();
    EXPECT_EQ(client->ask(R"({"action":2,"path":")" + sideShow + R"(Accepted"})"), "False");
}

TEST_F(DemoGamesEndToEndTest, TheHoldemHandRunsToRavisAllInWinAfterTheFoldAndDealsAgain) {
    // At the demo's own pace, so the pot's chips reach the winner before the next hand.
    testsupport::PokerHandScript script{server, testsupport::ScriptedServer::Options{900ms}};
    auto client = start();
    const std::string lobby = "PokerLobbyController/layer2/PlayNowButtons/Fade/ScrollRect/Content/";
    toTheTable(*client, "POKER", 8, lobby + "Poker:PLAY NOW", 9, [&] {
        // HIGH STAKES offers the server's stakes: each button's chip, buy-in and blinds centred in
        // it, top to bottom.
        client->send(press(lobby + "Poker:HIGH STAKES"));
        const std::string stake =
            "PopupCanvas/Layer1/NoLimitBootGroup/PopupPrefab/PopupView/StakeRow/StakeButton0";
        ASSERT_TRUE(waitForVisible(*client, stake, true)) << log();
        std::this_thread::sleep_for(700ms);  // the opening animation's end
        EXPECT_EQ(client->ask(text(stake + "/ChipAmount")), "10/20");
        const auto button = testsupport::designPosition(*client, stake);
        const auto chip = testsupport::designPosition(*client, stake + "/Chip3");
        const auto buyIn = testsupport::designPosition(*client, stake + "/BuyInText");
        const auto blinds = testsupport::designPosition(*client, stake + "/ChipAmount");
        ASSERT_TRUE(button && chip && buyIn && blinds) << log();
        for (const auto& part : {*chip, *buyIn, *blinds})
            EXPECT_NEAR(part[0], (*button)[0], 1) << "off the button's centre";
        EXPECT_GT((*chip)[1], (*buyIn)[1]);
        EXPECT_GT((*buyIn)[1], (*blinds)[1]);
        client->send(R"({"action":6,"path":"removeAllPopups"})");
        EXPECT_TRUE(waitForVisible(*client, stake, false));
    });
    const std::string bar = "PokerGameController/layer2/PokerBottomBar/GamePlayButtons/";
    const std::string ravi = "PokerGameController/layer2/PokerPlayerProfiles/PokerPlayerView4/Balance";
    const std::string board = "PokerGameController/layer2/PokerTable/CommunityCards/";

    // The player folds on the first turn; Asha raises, Ravi goes all in and Asha calls.
    ASSERT_TRUE(waitForVisible(*client, bar + "callButton", true)) << log();
    client->send(press(bar + "foldButton"));
    EXPECT_TRUE(waitFor(*client, text(ravi), "0")) << "all in" << log();

    // The board runs out and Ravi's kings take the pot of 240, counted once.
    EXPECT_TRUE(waitFor(*client, text(board + "Card4"), "2d")) << log();
    EXPECT_TRUE(waitFor(*client, text(ravi), "240")) << log();
    // The script has the fold once it has played the hand out.
    auto fold = script.expect(PokerMessage::GamePlayMessage::CLASS_ID, 10s);
    ASSERT_TRUE(fold) << log();
    EXPECT_EQ(JavaWrapper::read<PokerMessage::GamePlayMessage>(fold->message()).actionType, 4);

    // The next hand starts from the same chips: Ravi's big blind out of his 120. Until then his
    // count reads the pot's 240 only, not the pot once more when its chips arrive.
    std::set<std::string> read;
    for (const auto end = std::chrono::steady_clock::now() + 20s;
         std::chrono::steady_clock::now() < end && !read.count("100"); std::this_thread::sleep_for(20ms))
        read.insert(client->ask(text(ravi)));
    read.erase("120");  // the new hand's seat list, before the blind
    EXPECT_EQ(read, (std::set<std::string>{"240", "100"})) << log();
    EXPECT_TRUE(waitForVisible(*client, bar + "foldButton", true)) << log();
    expectQuickMessages(*client, "PokerGameController/layer1/ChatButton/Button", "Please play fast");
}

// Every button of the rummy demo's screens that asks the server something gets its answer: the
// lobby's daily bonus, the bet-rummy stakes, and at the table the free chips, the store from the
// header and from the back menu, a pack bought there, a friend's code, and the chat's quick messages. None
// waits out the busy cursor's answer budget; the stakes, the invite's pictures show drawn, no plain squares.
TEST_F(DemoGamesEndToEndTest, EveryButtonOfTheRummyDemosScreensIsAnswered) {
    testsupport::RummyHandScript script{server, kSteps};
    auto client = startWindowed(0, {"--login-timeout", "60"});
    ASSERT_TRUE(waitForScene(*client, 2)) << log();
    client->send(testsupport::kGuestButton);
    ASSERT_TRUE(waitForScene(*client, 3)) << log();
    ASSERT_TRUE(waitForVisible(*client, kTiles + std::string("RUMMY"), true)) << log();
    client->send(press(kTiles + std::string("RUMMY")));
    ASSERT_TRUE(waitForScene(*client, 6)) << log();
    const std::string lobbyButtons = "RummyLobbyController/layer2/PlayNowButtons/Fade/ScrollRect/Content/";
    ASSERT_TRUE(waitForVisible(*client, lobbyButtons + "BET RUMMY", true)) << log();
    const auto clear = [&] {
        client->send(R"({"action":6,"path":"removeAllPopups"})");
        std::this_thread::sleep_for(300ms);
    };
    const auto busy = [&] { return client->ask(R"({"action":2,"path":"PopupCanvas/BusyCursor"})"); };
    const auto shows = [&](const engine::Texture& shot, const std::string& path, const std::string& picture,
                           std::array<int, 2> size) {
        testsupport::expectPictureAt(*client, shot, path, picture, size);
    };
    const auto shot = [&](const std::string& name) {
        std::this_thread::sleep_for(700ms);
        return testsupport::screenshot(*client, data.path(), "demo-" + name);
    };
    clear();

    struct Press {
        std::string name, button, shown;
        std::function<void(const engine::Texture&)> look = {};
        // What opens the button's screen first, and the screen it opens.
        std::string opener = {}, opened = {};
    };
    const std::string stakes = "PopupCanvas/Layer1/NoLimitBootGroup/PopupPrefab/PopupView/StakeRow/";
    const std::string header = "RummyGameController/layer1/GameHeader/";
    const std::string invite = "PopupCanvas/Layer1/InviteFriendsPopUpIF/PopupPrefab/PopupView/";
    const std::vector<Press> inLobby = {
        {"collect", "RummyLobbyController/layer1/BonusItem", "PopupCanvas/Layer1/BonusPopup"},
        {"bet-rummy", lobbyButtons + "BET RUMMY", stakes + "StakeButton4",
         [&](const engine::Texture& picture) {
             // The stake's chip is the game's picture, over the ante centred in the button.
             for (const char* stake : {"StakeButton0", "StakeButton4"}) {
                 shows(picture, stakes + stake + "/Chip2", "ChipIconRummy", {60, 60});
                 const auto button = testsupport::designPosition(*client, stakes + stake);
                 const auto chip = testsupport::designPosition(*client, stakes + stake + "/Chip2");
                 const auto ante = testsupport::designPosition(*client, stakes + stake + "/ChipAmount");
                 ASSERT_TRUE(button && chip && ante) << stake;
                 EXPECT_NEAR((*ante)[0], (*button)[0], 1) << stake << ": the ante off the centre";
                 EXPECT_NEAR((*chip)[0], (*button)[0], 1) << stake << ": the chip off the centre";
                 EXPECT_GT((*chip)[1] - (*ante)[1], 50) << stake << ": the chip over the ante";
             }
         }},
    };
    const std::vector<Press> atTable = {
        {"free-chips", header + "FreeChipsButton", "PopupCanvas/Layer1/InviteFriendsPopUpIF",
         [&](const engine::Texture& picture) {
             shows(picture, invite + "CenterImage", "InvitePicture", {340, 240});
             shows(picture, invite + "ShareImage", "SharePicture", {340, 240});
         }},
        {"buy", header + "BuyButton", "PopupCanvas/Layer1/store"},
        {"purchase",
         "PopupCanvas/Layer1/store/PopupPrefab/PopupView/ItemList/Content/StoreItem0/BuyButton",
         "PopupCanvas/Layer3/TransactionSuccessful",
         {},
         header + "BuyButton",
         "PopupCanvas/Layer1/store"},
        {"menu-store",
         "PopupCanvas/Layer2/BackMenu/PopupPrefab/PopupView/ModeButton0",
         "PopupCanvas/Layer1/store",
         {},
         header + "BackMenuButton",
         "PopupCanvas/Layer2/BackMenu"},
    };
    const auto pressEach = [&](const std::vector<Press>& presses) {
        for (const Press& p : presses) {
            if (!p.opener.empty()) {
                client->send(press(p.opener));
                ASSERT_TRUE(waitForVisible(*client, p.opened, true)) << p.name << log();
            }
            ASSERT_TRUE(waitForVisible(*client, p.button, true)) << p.name << log();
            client->send(press(p.button));
            EXPECT_TRUE(waitForVisible(*client, p.shown, true)) << p.name << ": no answer\n" << log();
            EXPECT_EQ(busy(), "False") << p.name;
            if (p.look && testsupport::kHasWindow)
                if (const auto picture = shot(p.name))
                    p.look(*picture);
            clear();
        }
    };
    pressEach(inLobby);
    client->send(press(lobbyButtons + "Rummy:PLAY NOW"));
    ASSERT_TRUE(waitForScene(*client, 7)) << log();
    ASSERT_TRUE(waitForVisible(*client, header + "BuyButton", true)) << log();
    clear();
    pressEach(atTable);

    // A friend's code entered from the invite earns its chips.
    client->send(press(header + "FreeChipsButton"));
    ASSERT_TRUE(waitForVisible(*client, invite + "ClaimRefBonusBtn", true)) << log();
    client->send(press(invite + "ClaimRefBonusBtn"));
    const std::string code = "PopupCanvas/Layer2/EnterCodePopUpIF/PopupPrefab/PopupView/";
    ASSERT_TRUE(waitForVisible(*client, code + "CodeInputField", true)) << log();
    EXPECT_EQ(client->ask("test:type " + code + "CodeInputField 12"), "ok");
    client->send(press(code + "EnterButton"));
    const std::string added = "PopupCanvas/Layer1/SuccessfullChipsAddedPopUpIF/PopupPrefab/PopupView/";
    EXPECT_TRUE(waitForVisible(*client, added + "OkButton", true)) << "the code: no answer\n" << log();
    EXPECT_EQ(client->ask(text(added + "ChipsAmount")), "1,000");
    EXPECT_EQ(busy(), "False") << "the code";
    clear();

    expectQuickMessages(*client, "RummyGameController/layer1/ChatButton/Button", "Please play fast");
    EXPECT_EQ(log().find("The server did not answer"), std::string::npos);
}

// Switch Table, from the table's back menu in each demo game: the player leaves for another
// table of the same template and is seated and dealt there, with no wait for an answer.
struct DemoTable {
    std::string game;
    std::function<std::unique_ptr<testsupport::ScriptedServer>(testsupport::FakeGameServer&)> script;
    std::string tile;
    int lobbyScene;
    std::string playNow;
    int tableScene;
    // The table scene's controller, the first table and its template.
    std::string root;
    int64_t table;
    int32_t templateId;
    // Another player's name on his seat, read through his id where the table finds seats by id
    // (0: the path names the chair), and the player's first card.
    int64_t other;
    std::string otherNamePath, otherName;
    std::string firstCard;
};
void PrintTo(const DemoTable& table, std::ostream* out) {
    *out << table.game;
}

template <class Script>
std::function<std::unique_ptr<testsupport::ScriptedServer>(testsupport::FakeGameServer&)> scripted() {
    return [](testsupport::FakeGameServer& server) { return std::make_unique<Script>(server, kSteps); };
}

class DemoSwitchTableTest : public DemoGamesEndToEndTest, public ::testing::WithParamInterface<DemoTable> {};

TEST_P(DemoSwitchTableTest, SwitchTableSeatsThePlayerAtAnotherTableOfTheTemplate) {
    const DemoTable& t = GetParam();
    const auto script = t.script(server);
    auto client = start();
    toTheTable(*client, t.tile, t.lobbyScene, t.playNow, t.tableScene);
    const std::string tableId = text(t.root + "/layer1/TableIdLabel");
    const auto seated = [&](int64_t table) {
        EXPECT_TRUE(waitFor(*client, tableId, "TableID = " + std::to_string(table) + " / 77")) << log();
        const std::string name = t.other ? seatText(t.other, t.otherNamePath) : text(t.otherNamePath);
        EXPECT_TRUE(waitFor(*client, name, t.otherName)) << log();
        EXPECT_TRUE(waitForVisible(*client, t.firstCard, true)) << "the player's hand\n" << log();
    };
    seated(t.table);

    // The first visit's help, if any, out of the way; then the back menu's switch.
    client->send(R"({"action":6,"path":"removeAllPopups"})");
    client->send(press(t.root + "/layer1/GameHeader/BackMenuButton"));
    const std::string menu = "PopupCanvas/Layer2/BackMenu/PopupPrefab/PopupView/SwitchTable";
    ASSERT_TRUE(waitForVisible(*client, menu, true)) << log();
    client->send(press(menu));
    const auto asked = script->expect(CommonMessage::SwitchTable::CLASS_ID, 10s);
    ASSERT_TRUE(asked) << log();
    const auto request = JavaWrapper::read<CommonMessage::SwitchTable>(asked->message());
    EXPECT_EQ(asked->receiverID, t.table) << "the table left";
    EXPECT_EQ(request.templateId, t.templateId);

    seated(t.table + 1);
    EXPECT_EQ(client->ask(R"({"action":2,"path":"PopupCanvas/BusyCursor"})"), "False");
    EXPECT_EQ(log().find("The server did not answer"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    EachGame, DemoSwitchTableTest,
    ::testing::Values(
        DemoTable{"Rummy", scripted<testsupport::RummyHandScript>(), "RUMMY", 6,
                  "RummyLobbyController/layer2/PlayNowButtons/Fade/ScrollRect/Content/Rummy:PLAY NOW", 7,
                  "RummyGameController", testsupport::RummyHandScript::kTable, 31,
                  testsupport::RummyHandScript::kAsha, "Name", "Asha",
                  "RummyGameController/layer2/HandCards/Card0"},
        DemoTable{"TeenPatti", scripted<testsupport::TeenPattiRoundScript>(), "TEEN PATTI", 4,
                  "TeenpattiLobbyController/layer2/PlayNowButtons/Fade/ScrollRect/Content/PLAY NOW", 5,
                  "TeenpattiGameController", testsupport::TeenPattiRound::kTable, 4,
                  testsupport::TeenPattiRound::kMeena, "Name", "Meena",
                  "TeenpattiGameController/layer2/TeenpattiPlayerViews/PlayerView2/HandCards/Card0"},
        DemoTable{"Poker", scripted<testsupport::PokerHandScript>(), "POKER", 8,
                  "PokerLobbyController/layer2/PlayNowButtons/Fade/ScrollRect/Content/Poker:PLAY NOW", 9,
                  "PokerGameController", testsupport::HoldemHand::kTable, 4, 0,
                  "PokerGameController/layer2/PokerPlayerProfiles/PokerPlayerView4/Name", "Ravi",
                  "PokerGameController/layer2/PokerPlayerProfiles/PokerPlayerView2/HoleCards/Card0"}),
    [](const ::testing::TestParamInfo<DemoTable>& info) { return info.param.game; });

}  // namespace
