// The twenty-nine table in the running client: the login's rejoin opens it, and the server's
// frames drive it from the seats through the bidding, the trump and eight tricks to the scores,
// the winners and the way back to the lobby. With the window backend a second run keeps a
// screenshot taken during a trick.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "games/twentynine/messages/TwentyNineMessage.h"
#include "messages/JavaWrapper.h"
#include "messages/common/CommonMessage/CurrentTableInfo.h"
#include "messages/common/CommonMessage/FindMeAGame.h"
#include "tests/app/ClientProcess.h"
#include "tests/app/GuestSession.h"
#include "tests/app/WindowShot.h"

namespace {

using namespace std::chrono_literals;
namespace CM = CommonMessage;
namespace TM = TwentyNineMessage;
using CommonLibrary::JavaWrapper;
constexpr int64_t kTable = 900;
constexpr int64_t kMe = 77;  // the session's player
constexpr const char* kRoot = "TwentyNineGameController/layer2/TwentyNineTable/";
// The player's eight cards; the fourth is the one the server plays for the player.
const std::vector<std::string> kHand = {"11s", "9s", "1h", "10h", "13c", "12c", "8d", "7d"};
constexpr int kServerPlays = 3;

class TwentyNineTableEndToEndTest : public testsupport::GuestSession {
  protected:
    void toTable(const CommonLibrary::AbstractMessage& message) {
        server.sendMessage(message.classID, kTable, JavaWrapper::write(message));
    }
    static std::string path(const std::string& object) { return std::string(kRoot) + object; }
    // Asks for an object's text until it is the one wanted (about 10 s at most).
    static bool waitForText(testsupport::ClientProcess& client, const std::string& object,
                            const std::string& text) {
        const std::string command = R"({"action":1,"path":")" + path(object) + R"("})";
        for (int i = 0; i < 1000; ++i) {
            if (client.ask(command) == text)
                return true;
            std::this_thread::sleep_for(10ms);
        }
        ADD_FAILURE() << object << " reads \"" << client.ask(command) << "\", not \"" << text << "\"";
        return false;
    }
    bool shown(testsupport::ClientProcess& client, const std::string& object, bool visible) {
        const bool ok = waitForVisible(client, path(object), visible);
        EXPECT_TRUE(ok) << object << (visible ? " is not shown" : " is still shown");
        return ok;
    }
    void press(testsupport::ClientProcess& client, const std::string& object) {
        client.send(R"({"action":0,"path":")" + path(object) + R"("})");
    }

    // The login's rejoin of a twenty-nine table: scene 11, and nothing asked of the server.
    void rejoin(testsupport::ClientProcess& client) {
        signInAsGuest(client);
        dropAndReconnect(client);
        finishLogin([&] {
            CM::CurrentTableInfo table;
            table.tableId = kTable;
            table.gid = 5;
            answer(table);
        });
        ASSERT_TRUE(waitForScene(client, 11)) << log();
    }
    // Four players; the player sits on the server's seat 2 and shows on the first view.
    void seatEveryone(testsupport::ClientProcess& client) {
        TM::TableInfo info;
        info.tableId = kTable;
        info.maxPlayer = 4;
        toTable(info);
        TM::TableSeats seats;
        seats.seats.emplace();
        seats.seats->push_back(seat(0, 11, "Asha"));
        seats.seats->push_back(seat(1, 12, "Bimal"));
        seats.seats->push_back(seat(2, kMe, "Guest"));
        seats.seats->push_back(seat(3, 13, "Chitralekha"));
        toTable(seats);
        EXPECT_TRUE(waitForText(client, "Seats/Seat0/Name", "Guest")) << log();
        EXPECT_TRUE(waitForText(client, "Seats/Seat1/Name", "Chitra"));
        EXPECT_TRUE(waitForText(client, "Seats/Seat2/Name", "Asha"));
        EXPECT_TRUE(waitForText(client, "Seats/Seat3/Name", "Bimal"));
    }
    void deal(testsupport::ClientProcess& client) {
        TM::GameSetup setup;
        setup.teamInfo.emplace();
        setup.dealer = 11;
        setup.bootAmount = 100;
        setup.chipsToSystem = 40;
        setup.maxBid = 28;
        toTable(setup);
        TM::GamePlayerHandCards hand;
        hand.playerHandCards.emplace();
        for (const auto& c : kHand)
            hand.playerHandCards->push_back(c);
        hand.seventhCard = "";
        toTable(hand);
        EXPECT_TRUE(waitForText(client, "Hand/Card0", kHand[0]));
        EXPECT_TRUE(waitForText(client, "Hand/Card7", kHand[7]));
    }
    // `beforeMyBid` and `whileBidding` run before the player's bid popup shows and while it does.
    void bidAndTrump(testsupport::ClientProcess& client, const std::function<void()>& beforeMyBid = {},
                     const std::function<void()>& whileBidding = {}) {
        toTable(notif(0, 11, {}, 16));
        EXPECT_TRUE(waitForText(client, "Seats/Seat2/BidScore/Amount", "16"));
        if (beforeMyBid)
            beforeMyBid();
        TM::GamePlayBid bid;
        bid.playingPlayer = kMe;
        bid.minBid = 17;
        bid.isPassAllowed = true;
        bid.turnTime = 15000;
        toTable(bid);
        shown(client, "PlaceBidPopup", true);
        shown(client, "PlaceBidPopup/Bid16", false);
        shown(client, "PlaceBidPopup/Bid17", true);
        if (whileBidding)
            whileBidding();
        press(client, "PlaceBidPopup/Bid18");
        auto request = server.expectFrame(TM::GamePlayBidRequest::CLASS_ID, 10s);
        ASSERT_TRUE(request) << log();
        EXPECT_EQ(request->receiverID, kTable);
        EXPECT_EQ(JavaWrapper::read<TM::GamePlayBidRequest>(request->message()).bidAmount, 18);
        shown(client, "PlaceBidPopup", false);
        toTable(notif(0, 12, {}, 0));
        EXPECT_TRUE(waitForText(client, "Seats/Seat3/BidScore/Pass", "PASS"));

        toTable(TM::TableTrumpSet{});
        shown(client, "ChooseTrumpPopup", true);
        press(client, "ChooseTrumpPopup/Trump1");
        auto trump = server.expectFrame(TM::TableTrumpRequest::CLASS_ID, 10s);
        ASSERT_TRUE(trump) << log();
        EXPECT_EQ(JavaWrapper::read<TM::TableTrumpRequest>(trump->message()).trumpSymbol, 1);
        shown(client, "ChooseTrumpPopup", false);
        toTable(notif(2, kMe));
        toTable(notif(8, kMe));
        shown(client, "TrumpCard", true);
    }
    // The player's card of a trick: tapped by the player, or played by the server.
    void playMine(testsupport::ClientProcess& client, int trick, std::vector<std::string>& onTable) {
        const std::string& card = kHand[static_cast<std::size_t>(trick)];
        TM::UserCardOptions options;
        options.playableCards = std::vector<std::optional<std::string>>{card};
        options.showTrump = false;
        toTable(options);
        toTable(notif(1, kMe));
        onTable.push_back(card);
        if (trick == kServerPlays) {
            // The server plays the card for the player: the client sends it as the player's play.
            toTable(notif(7, kMe, onTable));
            auto played = server.expectFrame(TM::GamePlayMessage::CLASS_ID, 10s);
            ASSERT_TRUE(played) << log();
            EXPECT_EQ(JavaWrapper::read<TM::GamePlayMessage>(played->message()).card.value_or(""), card);
        } else {
            EXPECT_TRUE(waitForText(client, "Hand/Card" + std::to_string(trick), card));
            // The options came before the turn: the card is playable once the ring runs.
            shown(client, "Seats/Seat0/TurnTimer/ColorFill", true);
            client.send(R"({"action":3,"path":")" + card + R"("})");
            // The next request of the player's is this card: the server's own play of the card
            // before was sent once, and only once.
            auto played = server.expectFrame(TM::GamePlayMessage::CLASS_ID, 10s);
            ASSERT_TRUE(played) << log();
            const auto message = JavaWrapper::read<TM::GamePlayMessage>(played->message());
            EXPECT_EQ(message.card.value_or(""), card);
            EXPECT_FALSE(message.autoPlay);
            // The server's echo of the player's own card changes nothing.
            toTable(notif(7, kMe, onTable));
        }
        shown(client, "Hand/Card" + std::to_string(trick), false);
    }
    void playTrick(testsupport::ClientProcess& client, int trick, bool gather = true) {
        std::vector<std::string> onTable;
        playMine(client, trick, onTable);
        const char* others[3] = {"7c", "8c", "9c"};
        const int64_t players[3] = {13, 11, 12};  // chairs 1, 2, 3
        for (int i = 0; i < 3; ++i) {
            onTable.push_back(others[i]);
            toTable(notif(7, players[i], onTable));
        }
        EXPECT_TRUE(waitForText(client, "Trick/Slot0", kHand[static_cast<std::size_t>(trick)]));
        EXPECT_TRUE(waitForText(client, "Trick/Slot2", "8c"));
        if (!gather)
            return;
        TM::TrickWinner winner;
        winner.winnerCard = kHand[static_cast<std::size_t>(trick)];
        toTable(winner);
    }

    // A shot once every flight and growth has ended: the same picture twice running.
    std::optional<engine::Texture> settledShot(testsupport::ClientProcess& client, const std::string& name) {
        auto last = testsupport::screenshot(client, data.path(), name);
        for (int i = 0; i < 50 && last; ++i) {
            std::this_thread::sleep_for(100ms);
            auto next = testsupport::screenshot(client, data.path(), name);
            if (!next || next->rgba == last->rgba)
                return next;
            last = std::move(next);
        }
        ADD_FAILURE() << name << " does not settle";
        return last;
    }
    // The green cloth of the table, lit or in the shade of its corners.
    static bool cloth(std::array<int, 4> c) { return c[1] > c[0] + 15 && c[1] > c[2] + 5; }
    // What came on the screen between two shots must lie on cloth alone, whether it is drawn over
    // the cards and seats or under them: the rectangle round every changed pixel held nothing
    // else before. Empty when so, else where it lies.
    static std::string offCloth(const engine::Texture& before, const engine::Texture& after) {
        int left = before.width, right = -1, top = before.height, bottom = -1;
        for (int y = 0; y < before.height; ++y)
            for (int x = 0; x < before.width; ++x) {
                const auto b = testsupport::pixel(before, x, y), a = testsupport::pixel(after, x, y);
                if (std::abs(b[0] - a[0]) + std::abs(b[1] - a[1]) + std::abs(b[2] - a[2]) >= 30) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
            }
        const std::string at = "pixels " + std::to_string(left) + "," + std::to_string(top) + " to " +
                               std::to_string(right) + "," + std::to_string(bottom);
        if ((right - left) * (bottom - top) < 5000)
            return "nothing came: " + at;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                if (!cloth(testsupport::pixel(before, x, y)))
                    return at;
        return "";
    }

    static TM::TableSeat seat(int32_t id, int64_t player, const std::string& name) {
        TM::TableSeat s;
        s.id = id;
        s.state = 1;
        s.seatPlayerBalance = 150000;
        TM::Player p;
        p.userID = player;
        p.loginID = name;
        s.player = p;
        return s;
    }
    static TM::GamePlayNotif notif(int32_t type, int64_t player, const std::vector<std::string>& cards = {},
                                   int32_t bid = 0) {
        TM::GamePlayNotif n;
        n.notifType = type;
        n.playingUser = player;
        n.turnTime = 15000;
        n.timeLeft = 15000;
        n.bidAmount = bid;
        n.tableCards.emplace();
        for (const auto& c : cards)
            n.tableCards->push_back(c);
        return n;
    }
};

TEST_F(TwentyNineTableEndToEndTest, TheServersFramesDriveAGameFromTheSeatsToTheWinnersAndBack) {
    auto client = start();
    rejoin(*client);
    seatEveryone(*client);
    // 150000 chips show in the short form; every seat reads its joined state, with no result
    // banner.
    EXPECT_TRUE(waitForText(*client, "Seats/Seat0/Balance", "1.5L"));
    for (int seat = 0; seat < 4; ++seat)
        EXPECT_TRUE(waitForText(*client, "Seats/Seat" + std::to_string(seat) + "/StateText", "JOINED"));
    shown(*client, "Seats/Seat0/StateText", true);
    shown(*client, "Seats/Seat0/BannerGroup", false);

    TM::TableState waiting;
    waiting.tableState = 2;
    toTable(waiting);
    EXPECT_TRUE(
        waitForText(*client, "GameStateInfoBox/MessageContent", "Please wait for other players to join!"));
    waiting.tableState = 4;
    toTable(waiting);
    shown(*client, "GameStateInfoBox", false);

    deal(*client);
    shown(*client, "Seats/Seat2/DealerIcon", true);
    // Four boots of 100 less the service share of 40, which shows as the share taken.
    EXPECT_TRUE(waitForText(*client, "ServicePot", "40"));
    // The winners' amount lights up as it shows, and the light goes.
    shown(*client, "WinnerPotDisplay/WinnerPotLight", true);
    shown(*client, "WinnerPotDisplay/WinnerPotLight", false);
    EXPECT_TRUE(waitForText(*client, "WinnerPotDisplay/WinnerTxt", "360"));
    bidAndTrump(*client);
    // The player's trump card lands at the holder and turns face down, with the flip's sound.
    bool flipped = false;
    for (int i = 0; i < 300 && !flipped; ++i) {
        flipped = client->ask("test:audio").find("HAND_CARD_FLIP") != std::string::npos;
        if (!flipped)
            std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(flipped) << client->ask("test:audio");

    for (int trick = 0; trick < 8; ++trick)
        playTrick(*client, trick);
    for (int place = 0; place < 8; ++place)
        shown(*client, "Hand/Card" + std::to_string(place), false);

    TM::ScoreWindow scores;
    scores.blueTeamTargetScore = 18;
    scores.blueTeamScore = 20;
    scores.redTeamTargetScore = 11;
    scores.redTeamScore = 8;
    scores.playerScore.emplace();
    TM::PlayerScore mine;
    mine.player = kMe;
    mine.score = 14;
    scores.playerScore->push_back(mine);
    toTable(scores);
    EXPECT_TRUE(waitForText(*client, "GameScoreBoard/BlueScore", "20"));
    EXPECT_TRUE(waitForText(*client, "GameScoreBoard/RedTarget", "11"));
    EXPECT_TRUE(waitForText(*client, "Seats/Seat0/BetPointView/Points", "14"));

    TM::GameWinner winners;
    winners.winners = std::vector<int64_t>{kMe, 11};
    toTable(winners);
    shown(*client, "Seats/Seat0/StarAnimation", true);
    shown(*client, "Seats/Seat2/StarAnimation", true);
    // Their sparks burst with the ray.
    shown(*client, "Seats/Seat0/ParticleAnimation", true);
    shown(*client, "Seats/Seat0/RayEffect", true);

    // The header's back menu and its exit to the lobby.
    client->send(R"({"action":0,"path":"TwentyNineGameController/layer1/GameHeader/BackMenuButton"})");
    ASSERT_TRUE(waitForVisible(*client, "PopupCanvas/Layer2/BackMenu", true)) << log();
    client->send(R"({"action":0,"path":"PopupCanvas/Layer2/BackMenu/PopupPrefab/PopupView/ExitToLobby"})");
    EXPECT_TRUE(waitForScene(*client, 3)) << log();
}

// A winners list naming one winner 20,000 times, as one frame of about 100 KB: the stars show on
// that seat alone, its sparks burst, and the client answers again at once after it.
TEST_F(TwentyNineTableEndToEndTest, AWinnersListOfTwentyThousandShowsTheOneWinnerAndTheClientGoesOn) {
    auto client = start();
    rejoin(*client);
    seatEveryone(*client);
    TM::GameWinner winners;
    winners.winners = std::vector<int64_t>(20000, 11);
    toTable(winners);
    shown(*client, "Seats/Seat2/StarAnimation", true);
    shown(*client, "Seats/Seat2/ParticleAnimation", true);
    shown(*client, "Seats/Seat0/StarAnimation", false);
    EXPECT_EQ(client->ask("currentSceneIndex"), "11") << log();
}

// The header's info button opens the table's help, and its close button closes it.
TEST_F(TwentyNineTableEndToEndTest, TheHeadersInfoButtonOpensTheTwentyNineHelp) {
    auto client = start();
    rejoin(*client);
    seatEveryone(*client);
    const std::string help = "PopupCanvas/Layer1/InfoPopup_TwentyNine";
    client->send(R"({"action":0,"path":"TwentyNineGameController/layer1/GameHeader/InfoButton"})");
    ASSERT_TRUE(waitForVisible(*client, help, true)) << log();
    EXPECT_EQ(client->ask(R"({"action":1,"path":")" + help + R"(/PopupPrefab/PopupView/Rule0"})"),
              "Four players in two teams: partners sit opposite each other.");
    client->send(R"({"action":0,"path":")" + help + R"(/PopupPrefab/PopupView/CloseButton"})");
    EXPECT_TRUE(waitForVisible(*client, help, false));
}

// The desk-check keys act in debug builds only; a release build shows a player nothing of them.
TEST_F(TwentyNineTableEndToEndTest, TheDeveloperKeysActOnlyInDebugBuilds) {
#ifdef NDEBUG
    constexpr bool kDebug = false;
#else
    constexpr bool kDebug = true;
#endif
    auto client = start();
    rejoin(*client);
    seatEveryone(*client);
    // Asha on chair 2 sets the trump: her symbols run.
    toTable(notif(2, 11));
    shown(*client, "Seats/Seat2/Trumpfiguring", true);
    for (const char* key : {"C", "O", "P", "Space"})
        ASSERT_EQ(client->ask(std::string("test:key ") + key), "ok");
    // The extensions take one command a frame: two more answers and the keys' frame is past.
    client->ask("test:paused");
    client->ask("test:paused");
    if (!kDebug) {
        shown(*client, "Seats/Seat2/Trumpfiguring", true);
        shown(*client, "SeventhDisplayCardAfterFlip", false);
        EXPECT_EQ(log().find("HighlightTeams"), std::string::npos);
        EXPECT_EQ(log().find("developer key P"), std::string::npos);
        return;
    }
    // C stops the symbols in view, O turns up the seventh card "7s" as the player's trump.
    shown(*client, "Seats/Seat2/Trumpfiguring", false);
    shown(*client, "SeventhDisplayCardAfterFlip", true);
    EXPECT_TRUE(waitForText(*client, "SeventhDisplayCardAfterFlip", "7s"));
    EXPECT_NE(log().find("developer key P"), std::string::npos) << log();
    // Space shows team A, whose settling names then show team B.
    bool both = false;
    for (int i = 0; i < 500 && !both; ++i) {
        const std::string text = log();
        const auto a = text.find("HighlightTeams : team A");
        both = a != std::string::npos && text.find("HighlightTeams : team B", a) != std::string::npos;
        if (!both)
            std::this_thread::sleep_for(20ms);
    }
    EXPECT_TRUE(both) << log();
}

TEST_F(TwentyNineTableEndToEndTest, ARejoinThatNoTableAnswersGoesBackToTheLobby) {
    auto client = start();
    rejoin(*client);
    // The wait is ten seconds; no request went out meanwhile.
    bool back = false;
    for (int i = 0; i < 80 && !back; ++i) {
        back = client->ask("currentSceneIndex") == "3";
        if (!back)
            std::this_thread::sleep_for(200ms);
    }
    EXPECT_TRUE(back) << log();
    EXPECT_FALSE(server.expectFrame(CM::FindMeAGame::CLASS_ID, 10ms));
}

// Another player's trump lies closed at the holder on a back that names no suit, and the
// server's reveal of a seventh-card trump turns it up as that card.
TEST_F(TwentyNineTableEndToEndTest,
       AnotherPlayersSeventhCardTrumpLiesClosedWithoutASuitAndTurnsUpAsThatCard) {
    auto client = startWindowed();
    rejoin(*client);
    seatEveryone(*client);
    deal(*client);
    // Asha, on chair 2, sets the trump; her closed card flies to the holder.
    toTable(notif(2, 11));
    toTable(notif(8, 11));
    shown(*client, "TrumpCard", true);
    shown(*client, "TrumpHeading", true);
    shown(*client, "TrumpCard/TrumpCardFront", false);
    if (testsupport::kHasWindow) {
        const auto shot = settledShot(*client, "twentynine-closed-trump");
        const auto at = testsupport::designPosition(*client, path("TrumpCard"));
        ASSERT_TRUE(shot && at);
        // The back's medallion holds no emblem: its middle is the medallion's own light colour
        // all over, where the common back shows its spade.
        int marked = 0;
        for (int dy = -4; dy <= 4; ++dy)
            for (int dx = -4; dx <= 4; ++dx) {
                if (dx * dx + dy * dy > 16)
                    continue;
                const auto c = testsupport::pixel(*shot, 640 + (*at)[0] + dx, 360 - (*at)[1] + dy);
                marked += !(c[0] > 200 && c[1] > 200 && c[2] > 200);
            }
        EXPECT_EQ(marked, 0) << "the closed trump card's back shows a suit";
    }

    TM::ShowTrumpResponse reveal;
    reveal.bidWinner = 11;
    reveal.trumpSuite = 7;
    reveal.seventhCard = "7s";
    toTable(reveal);
    shown(*client, "TrumpCard/TrumpCardFront/TrumpCardFace", true);
    EXPECT_TRUE(waitForText(*client, "TrumpCard/TrumpCardFront/TrumpCardFace", "7s"));
    // Once turned, the display keeps the card and the trump card goes back and away.
    EXPECT_TRUE(waitForText(*client, "SeventhDisplayCardAfterFlip", "7s"));
    shown(*client, "TrumpCard", false);
}

#ifdef CARDCLIENT_WINDOW
// The seventh card's banner and the show-trump button by the window's edge keep their texts on
// one line inside them: no light stroke just above or below either.
TEST_F(TwentyNineTableEndToEndTest, TheSeventhCardsBannerAndTheShowTrumpButtonHoldTheirTexts) {
    auto client = startWindowed();
    rejoin(*client);
    seatEveryone(*client);
    TM::GameSetup setup;
    setup.teamInfo.emplace();
    setup.bootAmount = 100;
    toTable(setup);
    TM::GamePlayerHandCards hand;
    hand.playerHandCards = std::vector<std::optional<std::string>>(kHand.begin(), kHand.end());
    hand.seventhCard = kHand[6];
    toTable(hand);
    toTable(notif(2, kMe));
    shown(*client, "TrumpHeading_7", true);
    settledShot(*client, "twentynine-seventh-card");
    TM::UserCardOptions options;
    options.playableCards = std::vector<std::optional<std::string>>{kHand[0]};
    options.showTrump = true;
    toTable(options);
    shown(*client, "ShowTrumpButton", true);
    const auto shot = testsupport::screenshot(*client, data.path(), "twentynine-show-trump");
    ASSERT_TRUE(shot);
    for (const char* object : {"TrumpHeading_7", "ShowTrumpButton"}) {
        const auto at = testsupport::designPosition(*client, path(object));
        ASSERT_TRUE(at) << object;
        const int x = 640 + (*at)[0], y = 360 - (*at)[1];
        // The box's edges: where its own colour, by its left end, gives way.
        const auto colour = testsupport::pixel(*shot, x - 72, y);
        auto edge = [&](int step) {
            int row = y;
            for (auto c = colour;
                 row > 0 && row < 719 &&
                 std::abs(c[0] - colour[0]) + std::abs(c[1] - colour[1]) + std::abs(c[2] - colour[2]) < 40;
                 c = testsupport::pixel(*shot, x - 72, row))
                row += step;
            return row;
        };
        int strokes = 0;
        for (const int from : {edge(-1) - 10, edge(1)})
            for (int row = std::max(0, from); row < std::min(720, from + 10); ++row)
                for (int col = x - 75; col < std::min(1280, x + 75); ++col) {
                    const auto c = testsupport::pixel(*shot, col, row);
                    strokes += c[0] > 200 && c[1] > 200 && c[2] > 200;
                }
        EXPECT_EQ(strokes, 0) << object << "'s text runs out of it";
    }
}

TEST_F(TwentyNineTableEndToEndTest, AScreenshotDuringATrickShowsTheHandAndTheTrickArea) {
    const auto shot = data / "trick.png";
    testsupport::ClientProcess client(
        testsupport::windowArguments(arguments(0, {"--screenshot", shot.string()})), data / "window.log");
    ASSERT_TRUE(client.started());
    rejoin(client);
    seatEveryone(client);
    deal(client);
    // The bid popup leaves every seat in view, the bid mark of a side seat too.
    std::optional<engine::Texture> beforeBid;
    bidAndTrump(
        client,
        [&] {
            toTable(notif(0, 13, {}, 16));
            EXPECT_TRUE(waitForText(client, "Seats/Seat1/BidScore/Amount", "16"));
            beforeBid = settledShot(client, "twentynine-before-bid");
        },
        [&] {
            const auto bidding = testsupport::screenshot(client, data.path(), "twentynine-bidding");
            ASSERT_TRUE(beforeBid && bidding);
            EXPECT_EQ(offCloth(*beforeBid, *bidding), "") << "the bid popup covers a seat or the hand";
        });
    playTrick(client, 0);
    playTrick(client, 1, false);
    // The cards' flights last 1.2 s.
    std::this_thread::sleep_for(1500ms);
    EXPECT_TRUE(waitForText(client, "WinnerPotDisplay/WinnerTxt", "360"));
    // Every seat still reads its joined state through the hand, and the top seat, its state
    // label and the dealer mark stand below the header.
    auto centreY = [&](const std::string& at) {
        std::istringstream in(client.ask("test:position " + at));
        int x = 0, y = 10000;
        in >> x >> y;
        return y;
    };
    const int headerBottom = centreY("TwentyNineGameController/layer1/GameHeader") - 45;
    EXPECT_LT(headerBottom, 300) << "the header stands at the top";
    const struct {
        const char* object;
        int halfHeight;
    } top[] = {{"Seats/Seat2/Picture", 64}, {"Seats/Seat2/StateText", 10}, {"Seats/Seat2/DealerIcon", 15}};
    for (const auto& part : top)
        EXPECT_LE(centreY(path(part.object)) + part.halfHeight, headerBottom)
            << part.object << " lies over the header";
    for (int seat = 0; seat < 4; ++seat)
        EXPECT_EQ(client.ask(R"({"action":1,"path":")" +
                             path("Seats/Seat" + std::to_string(seat) + "/StateText") + R"("})"),
                  "JOINED")
            << "seat " << seat;

    // A card the player plays rises 50 before it flies: raised, it stands clear of the trick's
    // bottom card. The state box, which the server may show at any moment, covers only the cloth.
    const auto handCard = testsupport::designPosition(client, path("Hand/Card2"));
    std::array<std::optional<std::array<int, 2>>, 4> slotAt;
    for (int slot = 0; slot < 4; ++slot)
        slotAt[static_cast<std::size_t>(slot)] =
            testsupport::designPosition(client, path("Trick/Slot" + std::to_string(slot)));
    ASSERT_TRUE(handCard && slotAt[0] && slotAt[1] && slotAt[2] && slotAt[3]);
    const auto plain = settledShot(client, "twentynine-trick");
    TM::TableState starting;
    starting.tableState = 3;
    toTable(starting);
    EXPECT_TRUE(waitForText(client, "GameStateInfoBox/MessageContent", "Next game starts shortly"));
    shown(client, "GameStateInfoBox", true);
    const auto boxed = testsupport::screenshot(client, data.path(), "twentynine-trick-state");
    ASSERT_TRUE(plain && boxed);
    // A card's edge: the first pixel of cloth from its middle, up or down the column.
    auto edge = [&](std::array<int, 2> at, int step) {
        int y = 360 - at[1];
        while (y > 0 && y < 719 && !cloth(testsupport::pixel(*plain, 640 + at[0] + 20, y)))
            y += step;
        return y;
    };
    const int raisedTop = edge(*handCard, -1) - 50;
    const int trickBottom = edge(*slotAt[0], 1);
    EXPECT_GT(raisedTop, trickBottom) << "a raised hand card reaches the trick's bottom card";
    EXPECT_EQ(offCloth(*plain, *boxed), "") << "the state box meets the trick, the hand or a seat";

    client.signal(SIGTERM);
    ASSERT_TRUE(client.waitFor(10s)) << "the client did not stop";
    testsupport::keepForALook(shot, "twentynine.png");
    auto png = testsupport::readPng(shot);
    ASSERT_TRUE(png.ok()) << png.error();
    ASSERT_EQ(png->width, 1280);
    auto rgb = [&](int x, int y) {
        const std::size_t i = (static_cast<std::size_t>(y) * png->width + static_cast<std::size_t>(x)) * 4;
        return std::array<int, 3>{png->rgba[i], png->rgba[i + 1], png->rgba[i + 2]};
    };
    auto light = [&](int x, int y) {
        const auto c = rgb(x, y);
        return c[0] > 200 && c[1] > 200 && c[2] > 200;
    };
    // A card face in the hand after the player's play: lit, as the hand waits for the next options
    // untouchable but not greyed out; most of a short stretch of the row is the face's white
    // (its rank or suit may cross the rest).
    auto face = [&](int x, int y) {
        int white = 0;
        for (int dx = -6; dx <= 6; ++dx)
            white += light(x + dx, y);
        return white >= 9;
    };
    // Design (x, y) with y up is pixel (640 + x, 360 - y). The six cards left in the hand lie 100
    // apart round the middle; a row 40 above their middle runs through their faces.
    const int handRow = 360 - (*handCard)[1] - 40;
    int faces = 0;
    for (int k = 0; k < 6; ++k)
        faces += face(640 - 250 + 100 * k, handRow);
    EXPECT_EQ(faces, 6) << "six lit card faces in the hand";
    EXPECT_FALSE(face(640 - 350, handRow)) << "the two played cards have left the hand";
    // The trick's four cards: the player's below the middle, the others before their chairs.
    EXPECT_LT((*slotAt[0])[1], (*slotAt[1])[1]);
    EXPECT_LT((*slotAt[1])[0], (*slotAt[2])[0]);
    EXPECT_LT((*slotAt[2])[0], (*slotAt[3])[0]);
    for (const auto& s : slotAt)
        EXPECT_TRUE(light(640 + (*s)[0] + 25, 360 - (*s)[1] - 35))
            << "a trick card at " << (*s)[0] << "," << (*s)[1];
}
#endif

}  // namespace
