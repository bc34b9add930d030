// A whole hold'em hand in the running client, driven only through the automation hook against
// the fake game server: from the main lobby's poker tile to the showdown and back to the lobby.
// Then the table header's own parts (the chip counter, the auto-refill switch, the help), an
// auto-refill, the switch offer after a fold and a reconnect in the middle of a hand.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/ImageCodec.h"
#include "engine/Texture.h"
#include "games/poker/messages/PokerMessage/ChangeSeatBalance.h"
#include "games/poker/messages/PokerMessage/DealCards.h"
#include "games/poker/messages/PokerMessage/GamePlayMessage.h"
#include "games/poker/messages/PokerMessage/GamePlayNotif.h"
#include "games/poker/messages/PokerMessage/GamePlayTurn.h"
#include "games/poker/messages/PokerMessage/GameSetup.h"
#include "games/poker/messages/PokerMessage/GameStatus.h"
#include "games/poker/messages/PokerMessage/LeaveTable.h"
#include "games/poker/messages/PokerMessage/PlayerCardDetails.h"
#include "games/poker/messages/PokerMessage/PotWinnerList.h"
#include "games/poker/messages/PokerMessage/PotWinners.h"
#include "games/poker/messages/PokerMessage/Setup.h"
#include "games/poker/messages/PokerMessage/SwitchPopUpRequest.h"
#include "games/poker/messages/PokerMessage/SwitchPopUpResponse.h"
#include "games/poker/messages/PokerMessage/TableState.h"
#include "games/poker/messages/PokerMessage/TakeToLobby.h"
#include "messages/common/CommonMessage/AccountDetailResponse.h"
#include "messages/common/CommonMessage/AutoRefill.h"
#include "messages/common/CommonMessage/ChatResponse.h"
#include "messages/common/CommonMessage/CurrentTableInfo.h"
#include "messages/common/CommonMessage/FindMeAGame.h"
#include "messages/common/CommonMessage/GetAllTemplateResponse.h"
#include "messages/common/CommonMessage/PaymentShopDetails.h"
#include "messages/common/CommonMessage/PaymentShopRequest.h"
#include "messages/common/CommonMessage/PaymentShopResponse.h"
#include "messages/common/CommonMessage/TemplateDetailResponse.h"
#include "tests/app/PokerSession.h"
#include "tests/app/WindowShot.h"
#include "tests/support/HoldemHand.h"

namespace {

using namespace std::chrono_literals;
namespace CM = CommonMessage;
namespace PM = PokerMessage;
using testsupport::ClientProcess;
using testsupport::member;

const std::string kChairs = "PokerGameController/layer2/PokerPlayerProfiles/";
const std::string kBoard = "PokerGameController/layer2/PokerTable/CommunityCards/";
const std::string kPots = "PokerGameController/layer2/PokerTable/PotHolder/";
const std::string kBets = "PokerGameController/layer2/PokerTable/TableContents/";
const std::string kBar = "PokerGameController/layer2/PokerBottomBar/GamePlayButtons/";
const std::string kSlider = "PokerGameController/layer2/PokerBottomBar/RaiseSlider/";
const std::string kInfoBar = "PokerGameController/layer2/PokerBottomBar/InfoBar/";
const std::string kSwitch = "PokerGameController/layer1/GameHeader/AutoRefillMask/AutoRefillButton";
const std::string kToolTip = "PokerGameController/layer2/AutoRefillToolTip";
const std::string kChipCount = "PokerGameController/layer1/GameHeader/MainChipContainer/mainChipCount";
const std::string kHelp = "PopupCanvas/Layer1/PokerInfoPopup";

// Where the chairs stand, clockwise round the table from the top right, the player's (2) at the
// bottom; and, from each chair, its hole cards, its fold's mark and its check mark without and with
// a bet in front of it. Each chair's bet lies at its own place on the table.
constexpr std::array<std::array<int, 2>, 5> kChairAt{
    {{297, 160}, {476, -37}, {-3, -188}, {-467, -37}, {-276, 160}}};
constexpr std::array<std::array<int, 2>, 5> kHandAt{
    {{-53, -26}, {-53, -17}, {194, -14}, {144, -16}, {144, -26}}};
constexpr std::array<std::array<int, 2>, 5> kPackAt{
    {{-94, -29}, {-94, -17}, {123, -14}, {93, -15}, {96, -29}}};
constexpr std::array<std::array<int, 2>, 5> kCheckAt{
    {{-119, -133}, {-115, -116}, {-135, 35}, {104, -116}, {30, -133}}};
constexpr std::array<std::array<int, 2>, 5> kCheckAboveBetAt{
    {{-110, -123}, {-167, -72}, {-124, 81}, {104, 67}, {40, -129}}};
constexpr std::array<std::array<int, 2>, 5> kBetAt{
    {{280, 5}, {315, -140}, {-122, -142}, {-315, -140}, {-230, 5}}};
// The dealer's mark from its chair; the others' chairs are a tenth smaller than the player's.
constexpr std::array<std::array<double, 2>, 5> kDealerAt{
    {{-67 * 0.9, 63 * 0.9}, {-63 * 0.9, 75 * 0.9}, {-63, 75}, {-63 * 0.9, 75 * 0.9}, {-67 * 0.9, 63 * 0.9}}};

std::string placed(std::array<int, 2> chair, std::array<int, 2> offset = {0, 0}) {
    return std::to_string(chair[0] + offset[0]) + " " + std::to_string(chair[1] + offset[1]);
}

// A screenshot of the window as RGB samples in design units (x right, y up from the middle).
struct Shot {
    engine::Texture png;
    std::array<int, 3> at(int x, int y) const {
        const auto px = static_cast<std::size_t>(640 + x), py = static_cast<std::size_t>(360 - y);
        const std::size_t i = (py * static_cast<std::size_t>(png.width) + px) * 4;
        return {png.rgba[i], png.rgba[i + 1], png.rgba[i + 2]};
    }
    // The share of the area round (x, y) that is near white, as a card's face is.
    double light(int x, int y, int w, int h) const {
        int lit = 0, all = 0;
        for (int dy = -h / 2; dy < h / 2; dy += 2)
            for (int dx = -w / 2; dx < w / 2; dx += 2, ++all) {
                const auto c = at(x + dx, y + dy);
                lit += c[0] > 200 && c[1] > 200 && c[2] > 200;
            }
        return all ? static_cast<double>(lit) / all : 0;
    }
    // Whether the area round (x, y) holds the purple of the poker chip's picture.
    bool chip(int x, int y, int r) const {
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                const auto c = at(x + dx, y + dy);
                if (c[0] > 80 && c[0] < 160 && c[1] < 90 && c[2] > 120)
                    return true;
            }
        return false;
    }
    // Pixels of the area round (x, y) in the pale gold of a young win spark, apart from the white
    // of card faces and the deep gold of stars.
    int sparks(int x, int y, int w, int h) const {
        int n = 0;
        for (int dy = -h / 2; dy < h / 2; ++dy)
            for (int dx = -w / 2; dx < w / 2; ++dx) {
                const auto c = at(x + dx, y + dy);
                n += c[0] > 200 && c[1] > 180 && c[2] > 95 && c[2] < 190 && c[0] - c[2] > 60;
            }
        return n;
    }
};

class PokerHandEndToEndTest : public testsupport::PokerSession, protected testsupport::HoldemHand {
  protected:
    // A test whose pictures could not be taken reports itself skipped, not passed, once its
    // other checks have run.
    void TearDown() override {
        PokerSession::TearDown();
        if (noWindow_)
            GTEST_SKIP() << "no window in this build: the checks of the table's pictures did not run";
    }
    // The window's picture now; none without a window.
    std::optional<Shot> screenshot(ClientProcess& client, const std::string& name) {
        const auto path = data / (name + ".png");
        const std::string answer = client.ask("test:screenshot " + path.string());
        if (answer == "no window") {
            noWindow_ = true;
            return std::nullopt;
        }
        EXPECT_EQ(answer, "ok");
        testsupport::keepForALook(path, "poker-" + name + ".png");
        auto png = testsupport::readPng(path);
        EXPECT_TRUE(png.ok()) << png.error();
        if (!png.ok() || png->width != 1280 || png->height != 720)
            return std::nullopt;
        return Shot{std::move(*png)};
    }
    // A picture once `ready` holds for it (cards still turning over are taken again), at most
    // about 5 s; the last one taken otherwise.
    template <typename Ready>
    std::optional<Shot> screenshotWhen(ClientProcess& client, const std::string& name, Ready ready) {
        std::optional<Shot> shot;
        for (int i = 0; i < 100; ++i) {
            shot = screenshot(client, name);
            if (!shot || ready(*shot))
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return shot;
    }

    // The player's turn with these options; the call button shows when it is offered.
    void yourTurn(ClientProcess& client, PM::GamePlayTurn options) {
        atTable(notif(kPlayerTurn, 77));
        options.time = 15000;
        atTable(options);
        ASSERT_TRUE(waitForVisible(client, kBar + "foldButton", true)) << log();
    }
    // Fold or call 20, all in with 640.
    static PM::GamePlayTurn foldOrCallTwenty() {
        PM::GamePlayTurn t;
        t.fold = t.call = true;
        t.callValue = 20;
        t.allInValue = 640;
        t.betAmounts = std::vector<int64_t>{40, 640, 20};
        return t;
    }
    PM::GamePlayMessage expectAction() {
        auto play = server.expectFrame(PM::GamePlayMessage::CLASS_ID, 10s);
        EXPECT_TRUE(play) << log();
        return play ? CommonLibrary::JavaWrapper::read<PM::GamePlayMessage>(play->message())
                    : PM::GamePlayMessage{};
    }
    // The player seated with Asha and Ravi, from a login that finds the table under way.
    void rejoinWithThree(ClientProcess& client, int64_t mine, int64_t asha, int64_t ravi) {
        rejoinAtLogin(client);
        atTable(tableInfo());
        atTable(seats({seat(77, "Guest", mine), seat(11, "Asha", asha), seat(12, "Ravi", ravi)}));
        ASSERT_TRUE(waitForText(client, kChairs + "PokerPlayerView2/Name", "Guest")) << log();
    }
    static constexpr int32_t kPlayerTurn = 1;
    // How often the audio backend was asked to play the clip so far.
    static int played(ClientProcess& client, const std::string& clip) {
        const std::string all = client.ask("test:audio"), want = "\"play 0 " + clip + "\"";
        int n = 0;
        for (auto at = all.find(want); at != std::string::npos; at = all.find(want, at + 1))
            ++n;
        return n;
    }
    bool noWindow_ = false;

    static CM::TemplateDetailResponse stake(int32_t id, int32_t fixedLimit, int32_t minBuyin) {
        CM::TemplateDetailResponse t;
        t.templateID = id;
        t.fixedLimit = fixedLimit;
        t.minBuyin = minBuyin;
        t.maxBuyin = minBuyin * 4;
        t.variationList.emplace();
        return t;
    }
    // The poker lobby with these stakes, then PLAY NOW to the table.
    void playNowWithTemplates(ClientProcess& client, const std::vector<CM::TemplateDetailResponse>& stakes) {
        openThePokerLobby(client);
        CM::GetAllTemplateResponse templates;
        templates.getAllTemplate.emplace();
        for (const auto& t : stakes)
            templates.getAllTemplate->emplace_back(t);
        answer(templates);
        for (int i = 0;
             i < 500 && client.ask("@@" + std::to_string(CM::GetAllTemplateResponse::CLASS_ID)) == "null";
             ++i)
            std::this_thread::sleep_for(20ms);
        client.send(press(kLobbyButtons + "Poker:PLAY NOW"));
        ASSERT_TRUE(server.expectFrame(CM::FindMeAGame::CLASS_ID, 10s)) << log();
        ASSERT_TRUE(waitForScene(client, 9)) << log();
    }
    // The store's packs arrive while the seat has too few chips to play on.
    void runOutOfChips() {
        CM::PaymentShopResponse shop;
        shop.status = 1;
        shop.shopDetails.emplace();
        CM::PaymentShopDetails pack;
        pack.gameId = 3;
        shop.shopDetails->emplace_back(pack);
        answer(shop);
    }
};

// The whole hand. Guest (640), Asha (500) and Ravi (120) play; Ravi's all-in leaves a side pot
// between the other two. Ravi wins the main pot, the player the side pot.
TEST_F(PokerHandEndToEndTest, AScriptedHoldemHandRunsFromTheMainLobbyToTheShowdownAndBackToTheLobby) {
    auto client = startWindowed();
    openThePokerLobby(*client);
    client->send(press(kLobbyButtons + "Poker:PLAY NOW"));
    auto find = server.expectFrame(CM::FindMeAGame::CLASS_ID, 10s);
    ASSERT_TRUE(find) << log();
    EXPECT_EQ(member(find->message(), "gameId"), "3");
    ASSERT_TRUE(waitForScene(*client, 9)) << log();

    // The server seats the player: the table's blinds, the three chairs, the account's chips.
    atTable(tableInfo());
    atTable(threeSeats());
    ASSERT_TRUE(waitForText(*client, kInfoBar + "BigBlindValue", "20")) << log();
    EXPECT_EQ(client->ask(text(kInfoBar + "MaxBuyInValue")), "900");
    EXPECT_TRUE(waitForText(*client, kChairs + "PokerPlayerView4/Name", "Ravi")) << log();
    EXPECT_TRUE(waitForText(*client, kChipCount, "5,000")) << log();

    // Blinds and hole cards.
    atTable(handSetup());
    atTable(notif(2, 11, 10, 10));
    atTable(notif(3, 12, 20, 20));
    atTable(balance(11, 490));
    atTable(balance(12, 100));
    EXPECT_TRUE(waitForText(*client, kBets + "Bet3/Caption", "S.Blind")) << log();
    EXPECT_TRUE(waitForText(*client, kBets + "Bet4/Caption", "B.Blind")) << log();
    EXPECT_EQ(client->ask(text(kBets + "Bet4/Amount")), "20");
    // Nobody sits in chairs 0 and 1: they are not drawn.
    EXPECT_EQ(client->ask(visible(kChairs + "PokerPlayerView0")), "False");
    EXPECT_EQ(client->ask(visible(kChairs + "PokerPlayerView1")), "False");
    PM::GameStatus dealing;
    dealing.status = 2;
    const int revealed = played(*client, "CARDS_REVEALING");
    atTable(dealing);
    // The first card dealt, Asha's, lands as the table's card back, the size of her own.
    const std::string dealt = kRoot + "PokerTable/ChipFlights/DealtCard0";
    // Landed: where it lies stays put until the deal ends.
    std::string was = "no object";
    for (int i = 0; i < 80; ++i) {
        std::this_thread::sleep_for(60ms);
        const std::string is = client->ask("test:position " + dealt);
        if (is == was && is != "no object")
            break;
        was = is;
    }
    if (const auto shot = screenshot(*client, "dealt")) {
        const auto at = testsupport::designPosition(*client, dealt);
        ASSERT_TRUE(at) << "the deal still lies on the table\n" << log();
        // The common back: red, in a white border round a white emblem; not a plain block.
        const auto [x, y] = *at;
        int red = 0, white = 0, all = 0;
        for (int dy = -29; dy <= 29; ++dy)
            for (int dx = -21; dx <= 21; ++dx, ++all) {
                const auto c = shot->at(x + dx, y + dy);
                red += c[0] > 120 && c[1] < 70 && c[2] < 80;
                white += c[0] > 200 && c[1] > 200 && c[2] > 200;
            }
        EXPECT_GT(red, all / 2) << "the dealt card at " << x << "," << y;
        EXPECT_GT(white, all / 12) << "the back's border and emblem at " << x << "," << y;
        EXPECT_GT(
            testsupport::colourMatch(shot->png, testsupport::packagedPicture("CardBack"), *at, {43, 58}),
            0.4);
    }
    EXPECT_TRUE(waitForText(*client, kChairs + "PokerPlayerView2/HoleCards/Card1", "12h")) << log();
    EXPECT_EQ(client->ask(text(kChairs + "PokerPlayerView2/HoleCards/Card0")), "12s");
    EXPECT_EQ(client->ask(visible(kChairs + "PokerPlayerView3/HoleCards/Card0/CardBack")), "True");
    // The others' hole cards are the player's at 0.72.
    const auto size = [&](const std::string& card) {
        std::istringstream rect(client->ask("test:rect " + kChairs + card));
        double left = 0, bottom = 0, right = 0, top = 0;
        rect >> left >> bottom >> right >> top;
        return std::array<double, 2>{right - left, top - bottom};
    };
    // Read once the player's cards have turned over.
    auto mine = size("PokerPlayerView2/HoleCards/Card0");
    for (int i = 0; i < 50; ++i) {
        std::this_thread::sleep_for(40ms);
        const auto now = size("PokerPlayerView2/HoleCards/Card0");
        if (now == mine)
            break;
        mine = now;
    }
    const auto ashas = size("PokerPlayerView3/HoleCards/Card0");
    ASSERT_GT(mine[0] * mine[1], 0) << log();
    EXPECT_NEAR(ashas[0], 0.72 * mine[0], 1);
    EXPECT_NEAR(ashas[1], 0.72 * mine[1], 1);
    // The player's cards turning up are heard.
    EXPECT_GT(played(*client, "CARDS_REVEALING"), revealed);

    // The player calls the big blind.
    yourTurn(*client, callOrRaise());
    EXPECT_EQ(client->ask(text(kBar + "callButton/Label")), "Call");
    EXPECT_EQ(client->ask(text(kBar + "callButton/Value")), "20");
    client->send(press(kBar + "callButton"));
    const auto call = expectAction();
    EXPECT_EQ(call.actionType, 5);
    EXPECT_EQ(call.betAmount, 20);
    atTable(notif(5, 77, 20, 20));
    atTable(balance(77, 620));
    EXPECT_TRUE(waitForText(*client, kBets + "Bet2/Caption", "Call")) << log();
    EXPECT_TRUE(waitForText(*client, kChairs + "PokerPlayerView2/Balance", "620")) << log();

    // Asha raises to 60.
    atTable(notif(kPlayerTurn, 11));
    atTable(notif(6, 11, 50, 60));
    atTable(balance(11, 440));
    EXPECT_TRUE(waitForText(*client, kBets + "Bet3/Caption", "Raise")) << log();
    // The added chips fly in from her seat, then her bet counts up to its new total.
    EXPECT_TRUE(waitForText(*client, kBets + "Bet3/Amount", "60")) << log();

    // The player re-raises: the slider opens at the least raise and two steps up make it 160.
    yourTurn(*client, reRaise());
    const auto played = [&](const std::string& clip) { return PokerHandEndToEndTest::played(*client, clip); };
    const int clicks = played("BUTTON_CLICK");
    client->send(press(kBar + "raiseButton"));
    ASSERT_TRUE(waitForVisible(*client, kSlider + "BetAmount", true)) << log();
    EXPECT_EQ(client->ask(text(kSlider + "BetAmount")), "120");
    EXPECT_EQ(played("BUTTON_CLICK"), clicks + 1) << "the raise button clicks";
    const int slides = played("SliderSound");
    client->send(press(kSlider + "SliderUp"));
    client->send(press(kSlider + "SliderUp"));
    ASSERT_TRUE(waitForText(*client, kSlider + "BetAmount", "160")) << log();
    EXPECT_EQ(played("SliderSound"), slides + 2) << "each step of the slider sounds";
    EXPECT_EQ(client->ask(text(kSlider + "StepOne")), "286") << "the slider's scale, in thirds";
    screenshot(*client, "slider");
    EXPECT_EQ(client->ask(text(kBar + "betActiveButton/Value")), "160");
    // A tap as a player's finger gives it: the call before left the bar locked until this turn.
    EXPECT_EQ(client->ask("test:drag " + kBar + "betActiveButton 0 0"), "ok");
    const auto raise = expectAction();
    EXPECT_EQ(raise.actionType, 6);
    EXPECT_EQ(raise.betAmount, 160);
    atTable(notif(6, 77, 160, 180));
    atTable(balance(77, 460));

    // Ravi goes all in for his last 100, Asha calls: 360 in the main pot, 120 beside it.
    atTable(notif(7, 12, 100, 120));
    atTable(balance(12, 0));
    atTable(notif(5, 11, 120, 180));
    atTable(balance(11, 320));
    EXPECT_TRUE(waitForText(*client, kBets + "Bet4/Caption", "All In")) << log();
    PM::GamePlayNotif pots = notif(10, 0);
    pots.potSize = std::vector<int64_t>{360, 120};
    atTable(pots);
    EXPECT_TRUE(waitForText(*client, kPots + "Pot0/Amount", "360")) << log();
    EXPECT_TRUE(waitForText(*client, kPots + "Pot1/Amount", "120")) << log();

    // The flop: three cards up, the two pots beside them.
    atTable(boardUpTo(3));
    ASSERT_TRUE(waitForText(*client, kBoard + "Card2", "9h")) << log();
    EXPECT_TRUE(waitForVisible(*client, kRoot + "PokerTable/ChipFlights/MovingBet2", false)) << log();
    // The flop's cards fly in from the dealer; the third lands last.
    EXPECT_TRUE(waitForVisible(*client, kBoard + "Card2/CardFront", true)) << log();
    // The board's slots where the cards lie, the next one a step on; the pots' chips.
    std::array<std::array<int, 2>, 5> slot{};
    for (int i = 0; i < 3; ++i) {
        const auto at = testsupport::designPosition(*client, kBoard + "Card" + std::to_string(i));
        ASSERT_TRUE(at) << log();
        slot[static_cast<std::size_t>(i)] = *at;
    }
    for (std::size_t i = 3; i < 5; ++i)
        slot[i] = {slot[i - 1][0] + slot[1][0] - slot[0][0], slot[i - 1][1]};
    const auto mainPot = testsupport::designPosition(*client, kPots + "Pot0/Chip");
    const auto sidePot = testsupport::designPosition(*client, kPots + "Pot1/Chip");
    ASSERT_TRUE(mainPot && sidePot) << log();
    const auto facesUp = [&slot](const Shot& shot) {
        for (std::size_t i = 0; i < 3; ++i)
            if (shot.light(slot[i][0], slot[i][1], 30, 50) <= 0.5)
                return false;
        return true;
    };
    if (const auto flop = screenshotWhen(*client, "flop", facesUp)) {
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_GT(flop->light(slot[i][0], slot[i][1], 30, 50), 0.5) << "a card face in slot " << i;
        EXPECT_LT(flop->light(slot[3][0], slot[3][1], 30, 50), 0.2) << "no turn card yet";
        EXPECT_TRUE(flop->chip((*mainPot)[0], (*mainPot)[1], 8)) << "the main pot's chips";
        EXPECT_TRUE(flop->chip((*sidePot)[0], (*sidePot)[1], 8)) << "the side pot's chips";
        // The header: the account's chip icon left of the blinds, the auto-refill check right.
        EXPECT_TRUE(flop->chip(-385, 315, 8)) << "the chip counter";
        const auto check = flop->at(190, 315);
        EXPECT_TRUE(check[0] < 120 && check[1] > 180 && check[2] < 140) << "the auto-refill check mark";
    }

    // Turn and river.
    atTable(boardUpTo(4));
    EXPECT_TRUE(waitForText(*client, kBoard + "Card3", "5s")) << log();
    atTable(boardUpTo(5));
    EXPECT_TRUE(waitForText(*client, kBoard + "Card4", "2d")) << log();
    EXPECT_TRUE(waitForVisible(*client, kBoard + "Card3/CardFront", true)) << log();
    EXPECT_TRUE(waitForVisible(*client, kBoard + "Card4/CardFront", true)) << log();

    // The showdown: Ravi's three kings take the main pot; the player's three queens beat Asha
    // for the side pot. Each winner's chips arrive in turn.
    PM::PotWinnerList won = result();
    for (const auto& shown : {ashasHand(), ravisHand(), usersHand()})
        won.opponentCardList->emplace_back(shown);
    const int beforeShowdown = played("CARDS_REVEALING");
    atTable(won);
    ASSERT_TRUE(waitForVisible(*client, kChairs + "PokerPlayerView4/HoleCards/Card0/CardFront", true))
        << log();
    EXPECT_GT(played("CARDS_REVEALING"), beforeShowdown) << "the others' cards turning up";
    const bool sidePotBefore = client->ask(visible(kPots + "Pot1")) == "True";
    if (const auto showdown = screenshot(*client, "showdown")) {
        for (std::size_t i = 0; i < 5; ++i)
            EXPECT_GT(showdown->light(slot[i][0], slot[i][1], 24, 40), 0.3) << "the board's card " << i;
        // A pot only ever leaves the table, so one shown after the picture was shown in it.
        if (sidePotBefore && client->ask(visible(kPots + "Pot1")) == "True") {
            EXPECT_TRUE(showdown->chip((*sidePot)[0], (*sidePot)[1], 8)) << "the side pot still on the table";
        }
    }
    // The side pot is the player's: sparks burst round the player's seat at the bottom.
    ASSERT_TRUE(waitForVisible(*client, kChairs + "PokerPlayerView2/ParticleAnimation", true)) << log();
    const auto [myX, myY] = kChairAt[2];
    const auto sparkling = [&](const Shot& shot) { return shot.sparks(myX, myY, 400, 300) > 800; };
    if (const auto sparks = screenshotWhen(*client, "sparks", sparkling)) {
        EXPECT_GT(sparks->sparks(myX, myY, 400, 300), 800) << "sparks round the player's seat";
    }
    EXPECT_EQ(client->ask(text(kChairs + "PokerPlayerView4/HoleCards/Card1")), "13h");
    EXPECT_EQ(client->ask(text(kChairs + "PokerPlayerView3/HoleCards/Card0")), "1c");
    EXPECT_TRUE(waitForText(*client, kChairs + "PokerPlayerView4/Balance", "360")) << log();
    EXPECT_TRUE(waitForText(*client, kChairs + "PokerPlayerView2/Balance", "580")) << log();
    EXPECT_EQ(client->ask(text(kChairs + "PokerPlayerView3/Balance")), "320");
    EXPECT_TRUE(waitForVisible(*client, kPots + "Pot0", false)) << log();
    EXPECT_TRUE(waitForVisible(*client, kPots + "Pot1", false)) << log();
    // The showdown stays on the table until the next hand: the winners' marks and every hand.
    EXPECT_EQ(client->ask(visible(kChairs + "PokerPlayerView2/Winner")), "True");
    EXPECT_EQ(client->ask(visible(kChairs + "PokerPlayerView4/HoleCards/Card0/CardFront")), "True");

    // Back to the lobby through the back menu's exit.
    EXPECT_EQ(client->ask("test:controller onExitToLobbyClicked"), "ok");
    ASSERT_TRUE(server.expectFrame(PM::LeaveTable::CLASS_ID, 10s)) << log();
    PM::TakeToLobby toLobby;
    toLobby.gplayerID = 77;
    atTable(toLobby);
    ASSERT_TRUE(waitForScene(*client, 8)) << log();
    EXPECT_TRUE(waitForVisible(*client, kLobbyButtons + "Poker:PLAY NOW", true)) << log();
}

// The header's counter shows the account's chips, grouped up to 99,999 and short above, and its
// buy button opens the chip store.
TEST_F(PokerHandEndToEndTest, TheHeadersChipCounterFollowsTheAccountAndItsBuyButtonOpensTheStore) {
    auto client = start();
    rejoinWithThree(*client, 640, 500, 420);
    for (const auto& [chips, shown] : {std::pair<int64_t, std::string>{99'999, "99,999"}, {100'000, "1L"}}) {
        CM::AccountDetailResponse account;
        account.chipsStck = chips;
        answer(account);
        EXPECT_TRUE(waitForText(*client, kChipCount, shown)) << chips << "\n" << log();
    }
    client->send(press("PokerGameController/layer1/GameHeader/MainChipContainer/BuyButton"));
    auto shop = server.expectFrame(CM::PaymentShopRequest::CLASS_ID, 10s);
    ASSERT_TRUE(shop) << log();
    EXPECT_TRUE(waitForTracking({"n=ChipsBuySelectContainer", "v=100000"})) << log();
}

// The table's header and chat button show their icons, no words squeezed into them, and the buy
// button its table's chip beside its caption, each whole inside the header and the window.
TEST_F(PokerHandEndToEndTest, TheHeaderAndTheChatButtonShowTheirIconsAndTheBuyButtonTheTablesChip) {
    auto client = startWindowed();
    rejoinWithThree(*client, 640, 500, 420);
    const auto shot = screenshot(*client, "header");
    if (!shot)
        GTEST_SKIP() << "no window";
    const std::string header = "PokerGameController/layer1/GameHeader/";
    for (const auto& [button, icon] : std::vector<std::pair<std::string, std::string>>{
             {header + "BackMenuButton", "MenuIcon"},
             {header + "InfoButton", "InfoIcon"},
             {header + "SettingsButton", "SettingsIcon"},
             {"PokerGameController/layer1/ChatButton/Button", "ChatIcon"}}) {
        const auto at = testsupport::designPosition(*client, button);
        ASSERT_TRUE(at) << button;
        EXPECT_GT(testsupport::colourMatch(shot->png, testsupport::packagedPicture(icon), *at, {76, 76}), 0.8)
            << button << " shows " << icon;
        EXPECT_GE((*at)[0] - 38, -640) << button;
        EXPECT_LE((*at)[0] + 38, 640) << button;
        EXPECT_EQ(client->ask(text(button + "/Label")), "") << button << " has no caption over its icon";
    }
    const auto chip = testsupport::designPosition(*client, header + "BuyButton/ChipImage");
    const auto buy = testsupport::designPosition(*client, header + "BuyButton");
    ASSERT_TRUE(chip && buy) << log();
    EXPECT_GT(
        testsupport::colourMatch(shot->png, testsupport::packagedPicture("ChipIconPoker"), *chip, {50, 50}),
        0.6)
        << "the poker chip on the buy button";
    EXPECT_LT((*chip)[0], (*buy)[0]) << "the chip stands left of the caption";
    EXPECT_EQ(client->ask(text(header + "BuyButton/Label")), "Buy");
}

// A first poker table introduces auto-refill: the switch with its check mark on. A press turns
// the setting off, tells the server, and the switch slides out for good, also after a pause and
// at the next table.
TEST_F(PokerHandEndToEndTest, TheAutoRefillSwitchTurnsTheSettingOffAndLeavesTheHeaderForGood) {
    {
        auto client = start();
        rejoinAtLogin(*client);
        ASSERT_TRUE(waitForVisible(*client, kSwitch, true)) << log();
        EXPECT_EQ(client->ask(visible(kSwitch + "/Check")), "True");
        EXPECT_EQ(client->ask(visible(kToolTip)), "False");
        atTable(tableInfo());
        ASSERT_TRUE(waitForText(*client, kInfoBar + "SmallBlindValue", "10"));
        client->send(press(kSwitch));
        auto off = server.expectFrame(CM::AutoRefill::CLASS_ID, 10s);
        ASSERT_TRUE(off) << log();
        const auto message = CommonLibrary::JavaWrapper::read<CM::AutoRefill>(off->message());
        EXPECT_FALSE(message.autoRefill);
        EXPECT_EQ(off->receiverID, kTable);
        EXPECT_EQ(client->ask(visible(kSwitch + "/Check")), "False");
        EXPECT_TRUE(waitForVisible(*client, kSwitch, false)) << "slid out\n" << log();
        EXPECT_EQ(client->ask("test:pause 300"), "paused");
        for (int i = 0; i < 500 && client->ask("test:paused") == "True"; ++i)
            std::this_thread::sleep_for(20ms);
        EXPECT_EQ(client->ask(visible(kSwitch)), "False") << "a resume keeps it hidden";
    }
    auto again = start();
    rejoinAtLogin(*again);
    // Each account record at the table repeats the setting.
    answer(CM::AccountDetailResponse{});
    auto sent = server.expectFrame(CM::AutoRefill::CLASS_ID, 10s);
    ASSERT_TRUE(sent) << log();
    EXPECT_FALSE(CommonLibrary::JavaWrapper::read<CM::AutoRefill>(sent->message()).autoRefill);
    EXPECT_TRUE(waitForVisible(*again, kRoot + "PokerPlayerProfiles", true)) << log();
    EXPECT_EQ(again->ask(visible(kSwitch)), "False") << "the player turned it off: no introduction";
}

// An auto-refill while the introduction is due: the chips fly to the seat, the tooltip explains
// the switch, and 5 s later the introduction ends by itself.
TEST_F(PokerHandEndToEndTest, AnAutoRefillTopsUpTheSeatShowsTheTooltipAndEndsTheIntroduction) {
    auto client = start();
    rejoinWithThree(*client, 40, 500, 420);
    ASSERT_TRUE(waitForVisible(*client, kSwitch, true)) << log();
    atTable(balance(77, 640, true));
    EXPECT_TRUE(waitForVisible(*client, kToolTip, true)) << log();
    EXPECT_TRUE(waitForText(*client, kChairs + "PokerPlayerView2/Balance", "640")) << log();
    EXPECT_TRUE(waitForVisible(*client, kSwitch, false)) << log();
    EXPECT_EQ(client->ask(visible(kToolTip)), "False");
}

// The tooltip's close button ends the introduction as the switch does, without a change of the
// setting.
TEST_F(PokerHandEndToEndTest, ClosingTheTooltipEndsTheIntroductionAndKeepsTheSetting) {
    auto client = start();
    rejoinWithThree(*client, 40, 500, 420);
    ASSERT_TRUE(waitForVisible(*client, kSwitch, true)) << log();
    atTable(balance(77, 640, true));
    ASSERT_TRUE(waitForVisible(*client, kToolTip, true)) << log();
    client->send(press(kToolTip + "/CloseButton"));
    EXPECT_TRUE(waitForVisible(*client, kToolTip, false)) << log();
    EXPECT_TRUE(waitForVisible(*client, kSwitch, false)) << log();
    EXPECT_FALSE(server.expectFrame(CM::AutoRefill::CLASS_ID, 200ms)) << "the setting stays on";
}

// The header's info button opens the poker help from its bundle with the table's buy-in range
// and blinds; its opening and closing are tracked with the hand.
TEST_F(PokerHandEndToEndTest, TheInfoButtonOpensThePokerHelpWithTheTablesBuyInAndBlinds) {
    serveRemoteBundle("xjpokerhelp");
    auto client = start();
    rejoinWithThree(*client, 640, 500, 420);
    client->send(press("PokerGameController/layer1/GameHeader/InfoButton"));
    ASSERT_TRUE(waitForVisible(*client, kHelp, true)) << log();
    const std::string figures = kHelp + "/PopupPrefab/PopupView/ScrollRect/Content/TableFigures/";
    EXPECT_EQ(client->ask(text(figures + "MaxBuyIn/Value")), "900");
    EXPECT_EQ(client->ask(text(figures + "MinBuyIn/Value")), "200");
    EXPECT_EQ(client->ask(text(figures + "SmallBlind/Value")), "10");
    EXPECT_EQ(client->ask(text(figures + "BigBlind/Value")), "20");
    EXPECT_TRUE(waitForTracking({"n=PokerInfoShown", "st1=900_0"})) << log();
    EXPECT_EQ(client->ask("test:key Escape"), "ok");
    EXPECT_TRUE(waitForVisible(*client, kHelp, false)) << log();
    EXPECT_TRUE(waitForTracking({"n=PokerInfoClosed", "st3=Manual"})) << log();
}

// A store answer that says the player ran out of chips opens the not-enough-chips popup with the
// buy-in of the table the lobby chose.
TEST_F(PokerHandEndToEndTest, RunningOutOfChipsAtTheTableShowsTheTablesBuyIn) {
    auto client = start();
    playNowWithTemplates(*client, {stake(4, 10, 2000)});
    atTable(tableInfo());

    runOutOfChips();
    EXPECT_TRUE(waitForVisible(*client, "PopupCanvas/Layer2/notEnoughChipsPrefab", true)) << log();
    EXPECT_TRUE(waitForTracking({"n=InsufficientLoaded", "st1=Store", "st3=2000"})) << log();
}

// Seated at a table of another stake (as a switch does), the buy-in asked is that table's, not
// the one chosen in the lobby.
TEST_F(PokerHandEndToEndTest, RunningOutOfChipsAfterASwitchShowsTheNewTablesBuyIn) {
    auto client = start();
    playNowWithTemplates(*client, {stake(4, 10, 2000), stake(7, 5, 3000)});
    atTable(tableInfo());
    PM::TableInfo other = tableInfo();
    other.templateId = 7;
    atTable(other);

    runOutOfChips();
    EXPECT_TRUE(waitForVisible(*client, "PopupCanvas/Layer2/notEnoughChipsPrefab", true)) << log();
    EXPECT_TRUE(waitForTracking({"n=InsufficientLoaded", "st1=Store", "st3=3000"})) << log();
}

// The switch offer after a fold: an offer restarts the count of hands; a fold before enough
// hands only wiggles the minimised button, one after them asks the server for a new offer.
TEST_F(PokerHandEndToEndTest, AFoldAfterEnoughHandsAsksForANewSwitchOffer) {
    auto client = start();
    rejoinWithThree(*client, 640, 500, 420);
    switchesOn(*client, 1);
    atTable(rummyOffer());
    const std::string popup = "PopupCanvas/Layer1/SwitchGameGrp";
    ASSERT_TRUE(waitForVisible(*client, popup, true)) << log();
    EXPECT_EQ(client->ask("test:key Escape"), "ok");
    ASSERT_TRUE(waitForVisible(*client, popup, false)) << log();

    const PM::GamePlayTurn foldOrCall = foldOrCallTwenty();
    // A fold in the hand the offer came in: no new offer yet.
    yourTurn(*client, foldOrCall);
    client->send(press(kBar + "foldButton"));
    EXPECT_EQ(expectAction().actionType, 4);
    atTable(notif(4, 77));
    EXPECT_TRUE(waitForVisible(*client, kChairs + "PokerPlayerView2/Pack", true)) << log();
    EXPECT_FALSE(server.expectFrame(PM::SwitchPopUpRequest::CLASS_ID, 300ms));

    // The next hand starts: one hand played since the offer, which is enough.
    PM::TableState next;
    next.tableState = 3;
    next.timeDiff = 5;
    atTable(next);
    for (int i = 0;
         i < 500 &&
         client->ask(R"({"action":2,"path":"PokerGameController/layer1/SwitchGameMin"})") != "True";
         ++i)
        std::this_thread::sleep_for(20ms);
    yourTurn(*client, foldOrCall);
    client->send(press(kBar + "foldButton"));
    EXPECT_EQ(expectAction().actionType, 4);
    atTable(notif(4, 77));
    auto ask = server.expectFrame(PM::SwitchPopUpRequest::CLASS_ID, 10s);
    ASSERT_TRUE(ask) << log();
    EXPECT_EQ(member(ask->message(), "playerId"), "77");
    EXPECT_EQ(member(ask->message(), "templateId"), "4");
}

// A fold before enough hands wiggles the minimised switch button while the offer's popup exists
// and is closed: the offer closed and the button slid out at the next hand's start, the wiggle
// brings it back.
TEST_F(PokerHandEndToEndTest, AFoldWigglesTheSwitchButtonBackWhileTheOffersPopupIsClosed) {
    auto client = start();
    rejoinWithThree(*client, 640, 500, 420);
    switchesOn(*client, 5);
    const std::string button = "PokerGameController/layer1/SwitchGameMin/SwitchGameBtn";
    const std::string popup = "PopupCanvas/Layer1/SwitchGameGrp";
    const auto position = [&] { return client->ask("test:position " + button); };
    const auto waitForPosition = [&](const std::string& want) {
        for (int i = 0; i < 250 && position() != want; ++i)
            std::this_thread::sleep_for(20ms);
        return position();
    };
    const auto stillFor = [&](std::chrono::milliseconds span) {
        const std::string at = position();
        for (auto waited = 0ms; waited < span; waited += 20ms) {
            std::this_thread::sleep_for(20ms);
            if (position() != at)
                return false;
        }
        return true;
    };
    const PM::GamePlayTurn foldOrCall = foldOrCallTwenty();
    const auto fold = [&] {
        yourTurn(*client, foldOrCall);
        client->send(press(kBar + "foldButton"));
        EXPECT_EQ(expectAction().actionType, 4);
        atTable(notif(4, 77));
        EXPECT_TRUE(waitForVisible(*client, kChairs + "PokerPlayerView2/Pack", true)) << log();
    };

    atTable(rummyOffer());
    ASSERT_TRUE(waitForVisible(*client, popup, true)) << log();
    const std::string in = position();
    ASSERT_NE(in, "no object");
    EXPECT_EQ(client->ask("test:key Escape"), "ok");
    ASSERT_TRUE(waitForVisible(*client, popup, false)) << log();
    PM::TableState next;
    next.tableState = 3;
    next.timeDiff = 5;
    atTable(next);
    // Slid out at the hand's start, and come to rest there.
    for (int i = 0; i < 100 && (position() == in || !stillFor(100ms)); ++i) {
    }
    ASSERT_NE(position(), in) << log();
    fold();
    EXPECT_EQ(waitForPosition(in), in) << "the wiggle slides it back";
    EXPECT_EQ(client->ask(visible(popup)), "False");
}

// The back menu's exit while the switch offer shows: the popup goes at once, without its closing
// animation, and the table asks to leave.
TEST_F(PokerHandEndToEndTest, ExitingToTheLobbyPutsAShowingSwitchPopupAwayAtOnce) {
    auto client = start();
    rejoinWithThree(*client, 640, 500, 420);
    switchesOn(*client, 5);
    atTable(rummyOffer());
    const std::string popup = "PopupCanvas/Layer1/SwitchGameGrp";
    ASSERT_TRUE(waitForVisible(*client, popup, true)) << log();
    client->send(press(kHeader + "BackMenuButton"));
    ASSERT_TRUE(waitForVisible(*client, "PopupCanvas/Layer2/BackMenu", true)) << log();
    EXPECT_EQ(client->ask(visible(popup)), "True") << "the menu opens over the offer";
    client->send(press("PopupCanvas/Layer2/BackMenu/PopupPrefab/PopupView/ExitToLobby"));
    EXPECT_EQ(client->ask(visible(popup)), "False");
    ASSERT_TRUE(server.expectFrame(PM::LeaveTable::CLASS_ID, 10s)) << log();
    EXPECT_EQ(client->ask(visible(popup)), "False");
}

// The connection drops in the middle of a hand. The login finds the player at the table, the
// table rejoins, and the result the server sends then pays each pot once: the pot whose time is
// over at once, the main pot with its sequence.
TEST_F(PokerHandEndToEndTest, AReconnectDuringTheHandRejoinsAndCreditsEveryPotOnce) {
    auto client = start();
    rejoinWithThree(*client, 460, 320, 0);
    atTable(board({"12d", "3c", "9h"}));
    ASSERT_TRUE(waitForText(*client, kBoard + "Card2", "9h")) << log();

    dropAndReconnect(*client);
    finishLogin([&] {
        CM::CurrentTableInfo table;
        table.tableId = kTable;
        table.gid = 3;
        answer(table);
    });
    auto setup = server.expectFrame(PM::Setup::CLASS_ID, 10s);
    ASSERT_TRUE(setup) << log();
    EXPECT_NE(setup->message().find("\"recon\":true"), std::string::npos) << setup->message();
    EXPECT_EQ(setup->receiverID, kTable);
    ASSERT_TRUE(waitForScene(*client, 9)) << log();

    // The server's picture of the hand: the seats as they stand, the board, the pots.
    atTable(tableInfo());
    atTable(seats({seat(77, "Guest", 460), seat(11, "Asha", 320), seat(12, "Ravi", 0)}));
    ASSERT_TRUE(waitForText(*client, kChairs + "PokerPlayerView2/Balance", "460")) << log();
    PM::DealCards all = board({"12d", "3c", "9h", "5s", "2d"});
    all.recon = true;
    atTable(all);
    ASSERT_TRUE(waitForText(*client, kBoard + "Card4", "2d")) << log();
    PM::GamePlayNotif pots = notif(10, 0);
    pots.potSize = std::vector<int64_t>{360, 120};
    pots.recon = true;
    atTable(pots);
    ASSERT_TRUE(waitForText(*client, kPots + "Pot1/Amount", "120")) << log();

    // The result, well into its sequence: time is left for the main pot's winner only.
    PM::PotWinnerList won = result();
    won.opponentCardList->emplace_back(hand(12, {"13s", "13h"}));
    won.recon = true;
    won.elapsedTime = 8500;
    atTable(won);
    EXPECT_TRUE(waitForText(*client, kChairs + "PokerPlayerView4/Balance", "360")) << log();
    EXPECT_TRUE(waitForText(*client, kChairs + "PokerPlayerView2/Balance", "580")) << log();
    EXPECT_TRUE(waitForVisible(*client, kPots + "Pot1", false)) << log();
    // Nothing is paid twice, however long the table runs on; between matches every seat watches.
    PM::TableState between;
    between.tableState = 5;
    atTable(between);
    EXPECT_TRUE(waitForVisible(*client, kChairs + "PokerPlayerView4/HoleCards/Card0", false)) << log();
    EXPECT_EQ(client->ask(text(kChairs + "PokerPlayerView2/Balance")), "580");
    EXPECT_EQ(client->ask(text(kChairs + "PokerPlayerView4/Balance")), "360");
    EXPECT_EQ(client->ask(text(kChairs + "PokerPlayerView3/Balance")), "320");
}

// A login finds the hand under way: the server's picture of it comes without a deal. The table's
// templates are asked for this game; the in-progress status opens the player's own cards and
// leaves the others' face down; the table states announce themselves on the line in the middle.
TEST_F(PokerHandEndToEndTest, ARejoinMidHandOpensThePlayersCardsAndTheTableAnnouncesItsStates) {
    auto client = start();
    rejoinWithThree(*client, 640, 500, 420);
    // Before the rejoin's Setup: the templates of poker, whose buy-in the table then knows.
    ASSERT_TRUE(templatesFrame) << log();
    EXPECT_EQ(member(templatesFrame->message(), "gameId"), "3");

    PM::GameSetup setup;
    setup.playerSeq = std::vector<int64_t>{11, 12, 77};
    setup.dealer = 11;
    setup.recon = true;
    setup.playerHandCard = cardList({"12s", "12h"});
    setup.potSize = std::vector<int64_t>{};
    atTable(setup);
    PM::GameStatus inProgress;
    inProgress.status = 3;
    atTable(inProgress);
    EXPECT_TRUE(waitForVisible(*client, kChairs + "PokerPlayerView2/HoleCards/Card0/CardFront", true))
        << log();
    EXPECT_EQ(client->ask(text(kChairs + "PokerPlayerView2/HoleCards/Card1")), "12h");
    EXPECT_EQ(client->ask(visible(kChairs + "PokerPlayerView3/HoleCards/Card0/CardBack")), "True");
    EXPECT_EQ(client->ask(visible(kChairs + "PokerPlayerView4/HoleCards/Card1/CardBack")), "True");

    const std::string line = kRoot + "TableAnnouncementView/AnnouncementsView/AnnounceMsg";
    PM::TableState state;
    state.tableState = 2;
    atTable(state);
    EXPECT_TRUE(waitForText(*client, line, "Waiting for other players to join")) << log();
    state.tableState = 4;
    atTable(state);
    EXPECT_TRUE(waitForVisible(*client, line, false)) << log();
    state.tableState = 3;
    state.timeDiff = 1;
    atTable(state);
    EXPECT_TRUE(waitForText(*client, line, "Next game starts shortly")) << log();
    EXPECT_TRUE(waitForVisible(*client, line, false)) << "it closes by itself\n" << log();
}

// The table's limits stand in for the buttons while the player does not act: from the start, at
// the player's own fold, while the table waits for players, before a hand and between matches,
// and at the deal. Each turn puts the buttons back. Pictured in a window when one is built.
TEST_F(PokerHandEndToEndTest, TheInformationBarStandsInForTheButtonsWhileThePlayerDoesNotAct) {
    auto client = startWindowed();
    rejoinWithThree(*client, 640, 500, 420);
    const std::string infoBar = kRoot + "PokerBottomBar/InfoBar";
    const std::string buttons = kRoot + "PokerBottomBar/GamePlayButtons";
    ASSERT_TRUE(waitForText(*client, kInfoBar + "MinBuyInValue", "200")) << log();
    EXPECT_EQ(client->ask(visible(infoBar)), "True");
    EXPECT_EQ(client->ask(visible(buttons)), "False");
    EXPECT_EQ(client->ask(text(kInfoBar + "SmallBlindValue")), "10");
    EXPECT_EQ(client->ask(text(kInfoBar + "BigBlindValue")), "20");
    EXPECT_EQ(client->ask(text(kInfoBar + "MaxBuyInValue")), "900");
    // Pictured once the login's toast has gone from over the bar.
    EXPECT_TRUE(waitForVisible(*client, "PopupCanvas/Toast", false));
    screenshot(*client, "info-bar");

    const PM::GamePlayTurn foldOrCall = foldOrCallTwenty();
    const auto turnTakesItsPlace = [&] {
        yourTurn(*client, foldOrCall);
        EXPECT_TRUE(waitForVisible(*client, infoBar, false)) << log();
    };
    turnTakesItsPlace();
    client->send(press(kBar + "foldButton"));
    EXPECT_EQ(expectAction().actionType, 4);
    atTable(notif(4, 77));
    EXPECT_TRUE(waitForVisible(*client, infoBar, true)) << "the player's own fold\n" << log();
    EXPECT_EQ(client->ask(visible(kInfoBar + "BigBlindValue")), "True");
    EXPECT_EQ(client->ask(visible(kBar + "foldButton")), "False");

    for (const int32_t tableState : {2, 3, 5}) {
        turnTakesItsPlace();
        PM::TableState state;
        state.tableState = tableState;
        state.timeDiff = 5;
        atTable(state);
        EXPECT_TRUE(waitForVisible(*client, infoBar, true)) << "table state " << tableState << "\n" << log();
    }
    // Another player's fold and a table under way leave the buttons where they are.
    turnTakesItsPlace();
    atTable(notif(4, 11));
    PM::TableState inProgress;
    inProgress.tableState = 4;
    atTable(inProgress);
    EXPECT_TRUE(waitForVisible(*client, kChairs + "PokerPlayerView3/Pack", true)) << log();
    EXPECT_EQ(client->ask(visible(infoBar)), "False");
    EXPECT_EQ(client->ask(visible(kBar + "foldButton")), "True");
    screenshot(*client, "fold-call");

    dealHand(12, {"14s", "14h"});
    EXPECT_TRUE(waitForVisible(*client, infoBar, true)) << "the deal\n" << log();

    // Between turns the boxes take the buttons' places; ticked, a box keeps its caption whole.
    PM::GamePlayTurn later;
    later.fold = later.check = true;
    later.betAmounts = std::vector<int64_t>{};
    atTable(later);
    ASSERT_TRUE(waitForVisible(*client, kBar + "checkOrFold", true)) << log();
    EXPECT_EQ(client->ask(visible(infoBar)), "False");
    client->send(press(kBar + "checkOrFold"));
    EXPECT_TRUE(waitForText(*client, kBar + "checkOrFold/Label", "\u2713 Check/Fold")) << log();
    screenshot(*client, "boxes");
    client->send(press(kBar + "checkOrFold"));
    EXPECT_TRUE(waitForText(*client, kBar + "checkOrFold/Label", "Check/Fold")) << log();
    // The all-in last of three, its amount under it.
    PM::GamePlayTurn allIn = foldOrCall;
    allIn.allIn = true;
    allIn.allInValue = 99999;
    yourTurn(*client, allIn);
    EXPECT_EQ(client->ask(text(kBar + "allInButton/Value")), "99,999");
    screenshot(*client, "fold-call-all-in");
}

// Pressed, the bar takes no more presses until the server answers, but looks as it did: its
// buttons are not dimmed while the answer is on its way.
TEST_F(PokerHandEndToEndTest, TheBarWaitingForTheServersAnswerLooksAsItDidWhenPressed) {
    auto client = startWindowed();
    rejoinWithThree(*client, 640, 500, 420);
    EXPECT_TRUE(waitForVisible(*client, "PopupCanvas/Toast", false));
    yourTurn(*client, foldOrCallTwenty());
    std::istringstream at(client->ask("test:position " + kBar + "callButton"));
    int x = 0, y = 0;
    ASSERT_TRUE(at >> x >> y) << log();
    // The mean colour of the call button's face beside its caption.
    const auto face = [&](const Shot& shot) {
        std::array<int, 3> sum{};
        int n = 0;
        for (int dy = -6; dy <= 6; dy += 3)
            for (int dx = -60; dx <= -40; dx += 4, ++n) {
                const auto c = shot.at(x + dx, y + dy);
                for (std::size_t i = 0; i < 3; ++i)
                    sum[i] += c[i];
            }
        for (int& v : sum)
            v /= n;
        return sum;
    };
    const auto before = screenshot(*client, "bar-before-press");
    if (!before)
        GTEST_SKIP() << "no window in this build";
    client->send(press(kBar + "foldButton"));
    EXPECT_EQ(expectAction().actionType, 4);
    // Taken well inside the 2 s before the waiting spinner shows.
    const auto after = screenshot(*client, "bar-waiting");
    ASSERT_TRUE(after);
    const auto was = face(*before), is = face(*after);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(is[i], was[i], 6) << "channel " << i;
    client->send(press(kBar + "callButton"));
    EXPECT_FALSE(server.expectFrame(PM::GamePlayMessage::CLASS_ID, 500ms)) << "the locked bar took a press";
}

// A chat line from before the app went to the background is gone on its return, however long
// its bubble had left to run.
TEST_F(PokerHandEndToEndTest, AChatBubbleFromBeforeTheBackgroundIsGoneOnReturn) {
    auto client = start();
    rejoinWithThree(*client, 640, 500, 420);
    CM::ChatResponse line;
    line.receiverID = kTable;
    line.playerID = 11;
    line.messageName = "wellPlayed";
    answer(line);
    const std::string bubble = kChairs + "PokerPlayerView3/ChatBubble";
    ASSERT_TRUE(waitForText(*client, bubble, "Well Played!")) << log();
    ASSERT_EQ(client->ask("test:pause 300"), "paused");
    for (int i = 0; i < 500 && client->ask("test:paused") == "True"; ++i)
        std::this_thread::sleep_for(20ms);
    // Within a second of the return, well inside the bubble's five seconds.
    for (int i = 0; i < 50 && client->ask(visible(bubble)) == "True"; ++i)
        std::this_thread::sleep_for(20ms);
    EXPECT_EQ(client->ask(visible(bubble)), "False");
}

// The app is in the background while a hand is set up and dealt: the dealing status that waited
// there deals all the same, so every seat holds its cards instead of waiting for them all hand.
TEST_F(PokerHandEndToEndTest, ADealingStatusThatWaitedInTheBackgroundStillDealsTheCards) {
    auto client = start();
    rejoinWithThree(*client, 640, 500, 420);
    ASSERT_EQ(client->ask("test:pause 1500"), "paused");
    dealHand(12, {"14s", "14h"});
    for (int i = 0; i < 500 && client->ask("test:paused") == "True"; ++i)
        std::this_thread::sleep_for(20ms);
    EXPECT_TRUE(waitForVisible(*client, kChairs + "PokerPlayerView3/HoleCards/Card0/CardBack", true))
        << log();
    EXPECT_TRUE(waitForVisible(*client, kChairs + "PokerPlayerView2/HoleCards/Card1/CardFront", true))
        << log();
    EXPECT_EQ(client->ask(text(kChairs + "PokerPlayerView2/HoleCards/Card0")), "1s");
}

// Every seated player shows a picture: the server's for a player who has one, the default one for
// a player without, also in a chair that changes hands. No seat shows a state word. The table is
// laid on its felt. Pictured in a window when one is built.
TEST_F(PokerHandEndToEndTest, EverySeatShowsAPictureAndNoStateWord) {
    // Asha's picture: a plain red square from the image host.
    engine::Texture red;
    red.width = red.height = 8;
    red.rgba.assign(8 * 8 * 4, 0);
    for (std::size_t i = 0; i < red.rgba.size(); i += 4) {
        red.rgba[i] = 220;
        red.rgba[i + 3] = 255;
    }
    const auto png = engine::ImageCodec::encodePng(red);
    ASSERT_TRUE(png.ok());
    http.route("/images/player/asha.jpg", {200, std::string(png->begin(), png->end()), {}, 0, 0, false});
    auto client = startWindowed(0, {"--image-host", http.url("").substr(std::string("http://").size())});
    rejoinAtLogin(*client);
    atTable(tableInfo());
    auto asha = seat(11, "Asha", 500);
    asha.player->imageURL = "asha";
    atTable(seats({seat(77, "Guest", 640), asha, seat(12, "Ravi", 420)}));
    ASSERT_TRUE(waitForText(*client, kChairs + "PokerPlayerView3/Name", "Asha")) << log();
    dealHand(77, {"10s", "10h"});
    ASSERT_TRUE(waitForVisible(*client, kChairs + "PokerPlayerView2/HoleCards/Card0/CardFront", true))
        << log();
    for (int chair = 0; chair < 5; ++chair)
        EXPECT_EQ(client->ask(visible(kChairs + "PokerPlayerView" + std::to_string(chair) + "/State")),
                  "False")
            << "chair " << chair;

    // The chairs' pictures, in design units: chair 2 at the bottom, 3 and 4 on the right.
    const auto isRed = [](std::array<int, 3> c) { return c[0] > 150 && c[1] < 60 && c[2] < 60; };
    const auto isFelt = [](std::array<int, 3> c) { return c[1] > c[0] + 40 && c[1] > c[2] + 20; };
    const auto pictured = [&](const Shot& shot, int x, int y) {
        const auto c = shot.at(x, y);
        return !isFelt(c) && !isRed(c);
    };
    const auto [ashaX, ashaY] = kChairAt[3];
    const auto ashaShown = [&](const Shot& shot) { return isRed(shot.at(ashaX, ashaY)); };
    if (const auto shot = screenshotWhen(*client, "seats", ashaShown)) {
        EXPECT_TRUE(isRed(shot->at(ashaX, ashaY))) << "Asha's own picture";
        EXPECT_TRUE(pictured(*shot, kChairAt[2][0], kChairAt[2][1])) << "the player's default picture";
        EXPECT_TRUE(pictured(*shot, kChairAt[4][0], kChairAt[4][1])) << "Ravi's default picture";
        // No state word in the band above each seat's picture.
        for (const int chair : {2, 3, 4}) {
            const auto [x, y] = kChairAt[static_cast<std::size_t>(chair)];
            EXPECT_LT(shot->light(x, y + 75, 120, 18), 0.05) << "a word above chair " << chair;
        }
    }
    // Asha leaves and Kiran, who has no picture, takes her chair: the default picture, not hers.
    atTable(seats({seat(77, "Guest", 640), seat(13, "Kiran", 300), seat(12, "Ravi", 420)}));
    ASSERT_TRUE(waitForText(*client, kChairs + "PokerPlayerView3/Name", "Kiran")) << log();
    const auto kiranShown = [&](const Shot& shot) { return pictured(shot, ashaX, ashaY); };
    if (const auto shot = screenshotWhen(*client, "seats-changed", kiranShown)) {
        EXPECT_TRUE(pictured(*shot, ashaX, ashaY)) << "the default picture in the chair that changed hands";
    }
    // Kiran checks and Ravi folds: their marks by the chairs.
    atTable(notif(8, 13));
    atTable(notif(4, 12));
    EXPECT_TRUE(waitForVisible(*client, kChairs + "PokerPlayerView3/CheckLabel", true)) << log();
    EXPECT_TRUE(waitForVisible(*client, kChairs + "PokerPlayerView4/Pack", true)) << log();
    EXPECT_EQ(client->ask(text(kChairs + "PokerPlayerView3/CheckLabel/Text")), "CHECK");
    // The dealer's button is the drawn disc, the same at every table, not a bare letter.
    if (const auto shot = screenshot(*client, "seat-marks")) {
        const auto at = testsupport::designPosition(*client, kChairs + "PokerPlayerView2/Dealer");
        ASSERT_TRUE(at) << "the user deals" << log();
        EXPECT_GT(
            testsupport::colourMatch(shot->png, testsupport::packagedPicture("DealerMark"), *at, {26, 26}),
            0.6)
            << "the dealer's button at " << (*at)[0] << "," << (*at)[1];
    }
}

// The help was still opening when the app went to the background: on return the open popups
// resume, and the help, caught halfway, is put away rather than left frozen.
TEST_F(PokerHandEndToEndTest, AHelpCaughtOpeningByTheBackgroundIsPutAwayOnReturn) {
    serveRemoteBundle("xjpokerhelp");
    auto client = start();
    rejoinWithThree(*client, 640, 500, 420);
    const std::string info = "PokerGameController/layer1/GameHeader/InfoButton";
    // Once, so its bundle is loaded and the next opening starts at once.
    client->send(press(info));
    ASSERT_TRUE(waitForVisible(*client, kHelp, true)) << log();
    EXPECT_EQ(client->ask("test:key Escape"), "ok");
    ASSERT_TRUE(waitForVisible(*client, kHelp, false)) << log();
    std::this_thread::sleep_for(300ms);
    client->send(press(info));
    ASSERT_TRUE(waitForVisible(*client, kHelp, true)) << log();
    ASSERT_EQ(client->ask("test:pause 300"), "paused");
    for (int i = 0; i < 500 && client->ask("test:paused") == "True"; ++i)
        std::this_thread::sleep_for(20ms);
    EXPECT_TRUE(waitForVisible(*client, kHelp, false)) << log();
}

// The poker table shows the connection's signal above the action bar; a lost connection turns it
// to disconnected, which the table tracks with its table and game.
TEST_F(PokerHandEndToEndTest, TheSignalIndicatorFollowsALostConnection) {
    auto client = start(0, {"--redial-delay", "30"});
    rejoinWithThree(*client, 640, 500, 420);
    const std::string indicator = kRoot + "SignalStrengthIndicator";
    EXPECT_TRUE(waitForVisible(*client, indicator, true)) << log();
    server.dropConnection();
    EXPECT_TRUE(waitForLog("st3=3_0&n=SignalStrengthChanged")) << log();
    EXPECT_NE(log().find("st1=900_"), std::string::npos) << "the table's tag\n" << log();
}

// Five players round the table: each chair where it stands, clockwise from the top right, with
// its hole cards, its marks and its bet at their places; a player who leaves takes the chair off
// the table.
TEST_F(PokerHandEndToEndTest, TheChairsGoClockwiseRoundTheTableAndAnEmptiedOneGoes) {
    auto client = startWindowed();
    rejoinAtLogin(*client);
    atTable(tableInfo());
    // The server's order; the player's chair is 2, so Kiran and Mira sit in 0 and 1.
    atTable(seats({seat(77, "Guest", 640), seat(11, "Asha", 500), seat(12, "Ravi", 420),
                   seat(13, "Kiran", 300), seat(14, "Mira", 200)}));
    ASSERT_TRUE(waitForText(*client, kChairs + "PokerPlayerView1/Name", "Mira")) << log();
    const auto at = [&](const std::string& path) { return client->ask("test:position " + path); };
    std::array<double, 5> angle{};
    for (std::size_t c = 0; c < 5; ++c) {
        const std::string chair = kChairs + "PokerPlayerView" + std::to_string(c);
        EXPECT_EQ(at(chair), placed(kChairAt[c])) << "chair " << c;
        EXPECT_EQ(at(chair + "/HoleCards"), placed(kChairAt[c], kHandAt[c])) << "chair " << c;
        const auto [x, y] = *testsupport::designPosition(*client, chair);
        angle[c] = std::atan2(y, x);
    }
    // Clockwise: each next chair a turn to the right of the one before, once round in all.
    double turned = 0;
    for (std::size_t c = 0; c < 5; ++c) {
        double step = angle[c] - angle[(c + 1) % 5];
        if (step <= 0)
            step += 2 * M_PI;
        turned += step;
    }
    EXPECT_NEAR(turned, 2 * M_PI, 1e-6) << "the chairs go round clockwise";

    // Kiran posts the small blind, Mira the big blind and the player calls; Asha checks with no
    // bet before her, Kiran checks over his, Ravi folds.
    atTable(notif(2, 13, 10, 10));
    atTable(notif(3, 14, 20, 20));
    atTable(notif(5, 77, 20, 20));
    // Each flies from its seat to its place.
    std::this_thread::sleep_for(600ms);
    for (const std::size_t c : {0u, 1u, 2u}) {
        const std::string bet = kBets + "Bet" + std::to_string(c);
        EXPECT_TRUE(waitForText(*client, bet + "/Caption",
                                c == 0   ? "S.Blind"
                                : c == 1 ? "B.Blind"
                                         : "Call"))
            << log();
        EXPECT_EQ(at(bet), placed(kBetAt[c])) << "chair " << c << "'s bet";
    }
    atTable(notif(8, 11));
    atTable(notif(8, 13));
    atTable(notif(4, 12));
    const std::string check3 = kChairs + "PokerPlayerView3/CheckLabel",
                      check0 = kChairs + "PokerPlayerView0/CheckLabel";
    const std::string pack4 = kChairs + "PokerPlayerView4/Pack";
    ASSERT_TRUE(waitForVisible(*client, pack4, true)) << log();
    EXPECT_EQ(at(check3), placed(kChairAt[3], kCheckAt[3])) << "a check with no bet";
    EXPECT_EQ(at(check0), placed(kChairAt[0], kCheckAboveBetAt[0])) << "a check over a bet";
    EXPECT_EQ(at(pack4), placed(kChairAt[4], kPackAt[4])) << "a fold";
    // Every chair's picture drawn where the chair stands.
    if (const auto shot = screenshot(*client, "five-chairs"))
        for (std::size_t c = 0; c < 5; ++c) {
            const auto colour = shot->at(kChairAt[c][0], kChairAt[c][1]);
            EXPECT_FALSE(colour[1] > colour[0] + 40 && colour[1] > colour[2] + 20) << "felt at chair " << c;
        }
    // The others' chairs are drawn a tenth smaller than the player's, in the same places: Kiran's
    // picture and chips against the player's, and Ravi's fold mark at 0.82 of Asha's check mark
    // (one plate, the player's size).
    const auto extent = [&](const std::string& path) {
        std::istringstream rect(client->ask("test:rect " + path));
        int left = 0, bottom = 0, right = 0, top = 0;
        rect >> left >> bottom >> right >> top;
        return std::array<int, 4>{left, bottom, right, top};
    };
    const auto width = [](std::array<int, 4> r) { return r[2] - r[0]; };
    const auto height = [](std::array<int, 4> r) { return r[3] - r[1]; };
    const std::string mine = kChairs + "PokerPlayerView2", kiran = kChairs + "PokerPlayerView0";
    for (const char* part : {"/Picture", "/Balance"}) {
        EXPECT_NEAR(width(extent(kiran + part)), 0.9 * width(extent(mine + part)), 1.5) << part;
        EXPECT_NEAR(height(extent(kiran + part)), 0.9 * height(extent(mine + part)), 1.5) << part;
    }
    EXPECT_NEAR(width(extent(pack4)), 0.82 * width(extent(check3)), 1.5);
    EXPECT_NEAR(height(extent(pack4)), 0.82 * height(extent(check3)), 1.5);
    // The flop starts a new round of bets: who checked on the last one is marked no more.
    atTable(boardUpTo(3));
    EXPECT_TRUE(waitForVisible(*client, check3, false)) << log();
    EXPECT_EQ(client->ask(visible(check0)), "False");

    // The turn ring round Kiran's smaller picture.
    atTable(notif(kPlayerTurn, 13));
    const std::string ring = kiran + "/TurnTimer/ColorFill";
    ASSERT_TRUE(waitForVisible(*client, ring, true)) << log();
    const auto picture = extent(kiran + "/Picture"), around = extent(ring);
    EXPECT_EQ(around[0] + around[2], picture[0] + picture[2]) << "the ring centred on the picture";
    EXPECT_EQ(around[1] + around[3], picture[1] + picture[3]) << "the ring centred on the picture";
    EXPECT_GT(width(around), width(picture)) << "the ring round the picture's rim";
    EXPECT_LT(width(around), width(picture) + 20) << "the ring round the picture's rim";
    if (const auto shot = screenshot(*client, "smaller-chair-turn")) {
        const auto at = testsupport::designPosition(*client, kiran + "/Picture");
        ASSERT_TRUE(at);
        for (const std::string& miss : testsupport::ringMisses(shot->png, *at, width(picture) / 2))
            ADD_FAILURE() << "no ring along Kiran's picture's " << miss;
    }

    // Mira leaves: her chair goes once its player has faded out.
    atTable(seats(
        {seat(77, "Guest", 640), seat(11, "Asha", 500), seat(12, "Ravi", 420), seat(13, "Kiran", 300)}));
    EXPECT_TRUE(waitForVisible(*client, kChairs + "PokerPlayerView1", false)) << log();
    EXPECT_EQ(client->ask(visible(kBets + "Bet1")), "False") << "her bet goes with her";
    EXPECT_EQ(client->ask(visible(kChairs + "PokerPlayerView0")), "True");

    // The dealer's mark at the top left of its chair's picture: the player's, an upper chair's and
    // a side chair's, the others' a tenth smaller.
    for (const auto& [dealer, chair] : {std::pair<int64_t, std::size_t>{13, 0}, {77, 2}, {11, 3}}) {
        PM::GameSetup setup;
        setup.dealer = dealer;
        setup.playerSeq = std::vector<int64_t>{77, 11, 12, 13};
        setup.playerHandCard = cardList({"12s", "12h"});
        setup.potSize = std::vector<int64_t>{};
        atTable(setup);
        const std::string mark = kChairs + "PokerPlayerView" + std::to_string(chair) + "/Dealer";
        ASSERT_TRUE(waitForVisible(*client, mark, true)) << log();
        std::this_thread::sleep_for(700ms);  // its drop and bounce over
        const auto [x, y] = kDealerAt[chair];
        const auto at = testsupport::designPosition(*client, mark);
        ASSERT_TRUE(at) << log();
        EXPECT_NEAR((*at)[0], kChairAt[chair][0] + x, 1) << "chair " << chair;
        EXPECT_NEAR((*at)[1], kChairAt[chair][1] + y, 1) << "chair " << chair;
        std::istringstream rect(client->ask("test:rect " + mark));
        int left = 0, bottom = 0, right = 0, top = 0;
        rect >> left >> bottom >> right >> top;
        EXPECT_NEAR(right - left, chair == 2 ? 26 : 26 * 0.9, 1) << "chair " << chair;
    }
}

// The table's announcement reads on every table state that shows one: yellow text on a dark band.
TEST_F(PokerHandEndToEndTest, TheTablesAnnouncementReadsYellowOnADarkBand) {
    auto client = startWindowed();
    rejoinWithThree(*client, 640, 500, 420);
    const std::string line = kRoot + "TableAnnouncementView/AnnouncementsView/AnnounceMsg";
    for (const auto& [tableState, words] :
         {std::pair<int32_t, std::string>{2, "Waiting for other players to join"},
          {3, "Next game starts shortly"},
          {6, "Next game starts shortly"}}) {
        PM::TableState state;
        state.tableState = tableState;
        state.timeDiff = 30;
        atTable(state);
        ASSERT_TRUE(waitForText(*client, line, words)) << log();
        const auto shot = screenshot(*client, "announcement-" + std::to_string(tableState));
        if (!shot)
            continue;
        const auto middle = testsupport::designPosition(*client, line);
        ASSERT_TRUE(middle) << log();
        // Over the band's middle, where the words are: their yellow, and the band's dark round them.
        int yellow = 0, dark = 0, all = 0;
        for (int dy = -16; dy <= 16; dy += 2)
            for (int dx = -300; dx <= 300; dx += 2, ++all) {
                const auto c = shot->at((*middle)[0] + dx, (*middle)[1] + dy);
                yellow += c[0] > 200 && c[1] > 180 && c[2] < 90;
                dark += c[0] < 70 && c[1] < 70 && c[2] < 70;
            }
        EXPECT_GT(yellow, 150) << "the words in yellow, table state " << tableState;
        EXPECT_GT(dark, all / 2) << "on a dark band, table state " << tableState;
    }
}

}  // namespace
