// A whole rummy hand in the running client, driven only through the automation hook, against the
// scripted rummy server that `make demo` runs: the guest login, the main lobby's rummy tile, the
// rummy lobby, PLAY NOW, the table filling, the deal, picks and discards, the others' turns,
// grouping into melds, finish and declare, the result and the way back to the lobby. Shorter
// hands: a deals-rummy tournament joined from the lobby, and a connection lost in the middle of
// the hand.

#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/Texture.h"
#include "games/rummy/messages/GroupCards.h"
#include "games/rummy/messages/RummyMessage/Declare.h"
#include "games/rummy/messages/RummyMessage/Discard.h"
#include "games/rummy/messages/RummyMessage/Drop.h"
#include "games/rummy/messages/RummyMessage/Finish.h"
#include "games/rummy/messages/RummyMessage/LeaveTable.h"
#include "games/rummy/messages/RummyMessage/PickC.h"
#include "games/rummy/messages/RummyMessage/Setup.h"
#include "games/rummy/messages/RummyMessage/StakeUpdate.h"
#include "messages/JavaWrapper.h"
#include "messages/common/CommonMessage/FindMeAGame.h"
#include "messages/common/CommonMessage/NLBootRequest.h"
#include "shell/popups/WidgetBuilder.h"
#include "tests/app/ClientProcess.h"
#include "tests/app/GuestSession.h"
#include "tests/app/WindowShot.h"
#include "tests/support/RummyHandScript.h"

namespace {

using namespace std::chrono_literals;
namespace CM = CommonMessage;
namespace RM = RummyMessage;
using testsupport::ClientProcess;
using testsupport::RummyHandScript;

constexpr const char* kTiles = "MainLobbyController/layer2/PlayNowButtons/Fade/ScrollRect/Content/";
constexpr const char* kButtons = "RummyLobbyController/layer2/PlayNowButtons/Fade/ScrollRect/Content/";
constexpr const char* kLayer = "RummyGameController/layer2/";
constexpr const char* kSeats = "RummyGameController/layer2/PlayerProfiles/";
constexpr const char* kPlayButtons = "RummyGameController/layer2/GamePlayButtons/";
constexpr const char* kResult = "PopupCanvas/Layer1/RummyScoreWindow";
constexpr const char* kRows = "PopupCanvas/Layer1/RummyScoreWindow/PopupPrefab/PopupView/RowsHolder/";

std::string ring(int chair) {
    return std::string(kSeats) + "RummyPlayerView" + std::to_string(chair) + "/TurnTimer/ColorFill";
}

std::string joined(const std::vector<std::string>& codes) {
    std::string out;
    for (const std::string& c : codes)
        out += (out.empty() ? "" : " ") + c;
    return out;
}

// A hand's groups with each group's cards in order, the groups in order: for comparing melds
// whatever order the player made them in.
rummy::CardGroups sorted(rummy::CardGroups groups) {
    for (auto& g : groups)
        std::sort(g.begin(), g.end());
    std::sort(groups.begin(), groups.end());
    return groups;
}

class RummyHandEndToEndTest : public testsupport::GuestSession {
  protected:
    std::string press(const std::string& path) { return pressCommand(path); }

    // Asks for a label until it reads the text (about 10 s at most).
    static bool waitForText(ClientProcess& client, const std::string& path, const std::string& text) {
        for (int i = 0; i < 1000; ++i) {
            if (labelOf(client, path) == text)
                return true;
            std::this_thread::sleep_for(10ms);
        }
        ADD_FAILURE() << path << " reads \"" << labelOf(client, path) << "\", not \"" << text << "\"";
        return false;
    }
    static std::string handCodes(ClientProcess& client) {
        std::string out;
        for (int i = 0; i < 14; ++i) {
            const std::string code =
                labelOf(client, std::string(kLayer) + "HandCards/Card" + std::to_string(i));
            if (!code.empty())
                out += (out.empty() ? "" : " ") + code;
        }
        return out;
    }
    // Waits (about 10 s at most) until the hand shows these codes, in this order.
    static bool waitForHand(ClientProcess& client, const std::string& codes) {
        std::string shown;
        for (const auto end = std::chrono::steady_clock::now() + 10s;
             std::chrono::steady_clock::now() < end;) {
            if ((shown = handCodes(client)) == codes)
                return true;
            std::this_thread::sleep_for(20ms);
        }
        ADD_FAILURE() << "the hand shows \"" << shown << "\", not \"" << codes << "\"";
        return false;
    }
    // Waits (about 10 s at most) until the hand holds these cards, in any order, and returns them
    // as shown.
    static std::string waitForCards(ClientProcess& client, std::vector<std::string> cards) {
        std::sort(cards.begin(), cards.end());
        std::string shown;
        for (const auto end = std::chrono::steady_clock::now() + 10s;
             std::chrono::steady_clock::now() < end;) {
            shown = handCodes(client);
            std::vector<std::string> codes;
            for (std::size_t at = 0; at < shown.size();) {
                const std::size_t space = std::min(shown.find(' ', at), shown.size());
                codes.push_back(shown.substr(at, space - at));
                at = space + 1;
            }
            std::sort(codes.begin(), codes.end());
            if (codes == cards)
                return shown;
            std::this_thread::sleep_for(20ms);
        }
        ADD_FAILURE() << "the hand shows \"" << shown << "\", not the cards \"" << joined(cards) << "\"";
        return shown;
    }
    // Waits (about 10 s at most) until the card with this code stands face up in its place: a
    // picked card takes no touches while it flies in and turns.
    static void waitLanded(ClientProcess& client, const std::string& code) {
        std::string last;
        int still = 0;
        for (const auto end = std::chrono::steady_clock::now() + 10s;
             std::chrono::steady_clock::now() < end;) {
            std::string card;
            for (int i = 0; i < 14 && card.empty(); ++i) {
                const std::string path = std::string(kLayer) + "HandCards/Card" + std::to_string(i);
                if (labelOf(client, path) == code)
                    card = path;
            }
            const bool up =
                !card.empty() && client.ask(R"({"action":2,"path":")" + card + R"(/CardFront"})") == "True";
            const std::string at = card.empty() ? "" : client.ask("test:position " + card);
            still = up && at == last ? still + 1 : 0;
            last = at;
            if (still >= 3)
                return;
            std::this_thread::sleep_for(50ms);
        }
        ADD_FAILURE() << "the card " << code << " never came to rest face up";
    }
    static std::vector<std::string> plus(std::vector<std::string> cards, const std::string& card) {
        cards.push_back(card);
        return cards;
    }
    static std::vector<std::string> without(std::vector<std::string> cards, const std::string& card) {
        cards.erase(std::find(cards.begin(), cards.end(), card));
        return cards;
    }

    // The guest signs in, taps RUMMY on the main lobby and ends in the rummy lobby.
    void toTheRummyLobby(ClientProcess& client) {
        ASSERT_TRUE(waitForScene(client, 2)) << log();
        client.send(testsupport::kGuestButton);
        ASSERT_TRUE(waitForScene(client, 3)) << log();
        const std::string tile = std::string(kTiles) + "RUMMY";
        ASSERT_TRUE(waitForVisible(client, tile, true)) << log();
        client.send(press(tile));
        ASSERT_TRUE(waitForScene(client, 6)) << log();
    }
    // PLAY NOW from the rummy lobby to the table, where the server seats and deals.
    void toTheDeal(ClientProcess& client) {
        toTheRummyLobby(client);
        const std::string playNow = std::string(kButtons) + "Rummy:PLAY NOW";
        ASSERT_TRUE(waitForVisible(client, playNow, true)) << log();
        client.send(press(playNow));
        auto seat = script.expect(CM::FindMeAGame::CLASS_ID, 10s);
        ASSERT_TRUE(seat) << log();
        EXPECT_EQ(CommonLibrary::JavaWrapper::read<CM::FindMeAGame>(seat->message()).templateID, 31)
            << "the five-seat points template";
        ASSERT_TRUE(waitForScene(client, 7)) << log();
        waitForCards(client, RummyHandScript::dealtHand());
        // The deal is over once the open card has turned up.
        ASSERT_TRUE(waitForVisible(client, std::string(kLayer) + "Deck/OpenDeck/OpenCard1/CardFront", true))
            << log();
    }
    // On the player's turn, the closed deck's top card into the hand holding `cards`, then a tap
    // on `card` and Discard.
    void pickClosedAndDiscard(ClientProcess& client, const std::vector<std::string>& cards,
                              const std::string& picked, const std::string& card) {
        ASSERT_TRUE(waitForVisible(client, ring(0), true)) << log();
        client.send(press(std::string(kLayer) + "Deck/ClosedDeck"));
        ASSERT_TRUE(script.expect(RM::PickC::CLASS_ID, 10s)) << log();
        waitForCards(client, plus(cards, picked));
        waitLanded(client, picked);
        client.send(R"({"action":3,"path":")" + card + R"("})");
        const std::string discard = std::string(kPlayButtons) + "DiscardButton";
        ASSERT_TRUE(waitForVisible(client, discard, true)) << log();
        client.send(press(discard));
        auto sent = script.expect(RM::Discard::CLASS_ID, 10s);
        ASSERT_TRUE(sent) << log();
        EXPECT_EQ(CommonLibrary::JavaWrapper::read<RM::Discard>(sent->message()).discardCard, card);
        waitForCards(client, without(plus(cards, picked), card));
    }
    // Raises the cards and presses Group.
    void group(ClientProcess& client, const std::vector<std::string>& cards) {
        for (const std::string& c : cards)
            client.send(R"({"action":3,"path":")" + c + R"("})");
        const std::string button = std::string(kPlayButtons) + "GroupButton";
        ASSERT_TRUE(waitForVisible(client, button, true)) << log();
        client.send(press(button));
        ASSERT_TRUE(waitForVisible(client, button, false)) << log();
    }

    RummyHandScript script{server, {}};
};

TEST_F(RummyHandEndToEndTest, AGuestPlaysAPointsRummyHandFromTheMainLobbyToTheResultAndBack) {
    auto client = start();
    toTheDeal(*client);
    // The player's chair first, then the others in the order of play.
    EXPECT_TRUE(waitForText(*client, std::string(kSeats) + "RummyPlayerView0/Name", "Guest"));
    EXPECT_TRUE(waitForText(*client, std::string(kSeats) + "RummyPlayerView1/Name", "Asha"));
    EXPECT_TRUE(waitForText(*client, std::string(kSeats) + "RummyPlayerView2/Name", "Ravi"));
    EXPECT_TRUE(waitForText(*client, std::string(kLayer) + "Deck/JokerCard/Card", RummyHandScript::kJoker));
    EXPECT_TRUE(waitForText(*client, std::string(kLayer) + "Deck/OpenDeck/OpenCard1", "13c"));

    const auto& dealt = RummyHandScript::dealtHand();
    pickClosedAndDiscard(*client, dealt, "5c", "5c");
    // Asha's turn, then Ravi's: Ravi's discard tops the pile when the turn comes back.
    EXPECT_TRUE(waitForText(*client, std::string(kLayer) + "Deck/OpenDeck/OpenCard1", "6s")) << log();
    ASSERT_TRUE(waitForVisible(*client, ring(0), true)) << log();
    EXPECT_EQ(client->ask(R"({"action":2,"path":")" + ring(1) + R"("})"), "False");

    // The second pick completes the diamonds; the player groups the four melds.
    client->send(press(std::string(kLayer) + "Deck/ClosedDeck"));
    ASSERT_TRUE(script.expect(RM::PickC::CLASS_ID, 10s)) << log();
    waitForCards(*client, plus(dealt, "12d"));
    waitLanded(*client, "12d");
    group(*client, {"1s", "2s", "3s"});
    group(*client, {"4h", "5h", "6h", "7h"});
    group(*client, {"9c", "9d", "9s"});
    group(*client, {"10d", "11d", "12d"});

    // Finish with the loose 2c, confirmed on the question, then Declare.
    client->send(R"({"action":3,"path":"2c"})");
    const std::string finish = std::string(kPlayButtons) + "FinishButton";
    ASSERT_TRUE(waitForVisible(*client, finish, true)) << log();
    client->send(press(finish));
    const std::string question = "PopupCanvas/Layer2/ConfirmationPopup";
    ASSERT_TRUE(waitForVisible(*client, question, true)) << log();
    client->send(press(question + "/PopupPrefab/PopupView/YesButton"));
    auto finished = script.expect(RM::Finish::CLASS_ID, 10s);
    ASSERT_TRUE(finished) << log();
    const auto sent = CommonLibrary::JavaWrapper::read<RM::Finish>(finished->message());
    EXPECT_EQ(sent.discardCard, "2c");
    const rummy::CardGroups melds = {
        {"1s", "2s", "3s"}, {"4h", "5h", "6h", "7h"}, {"9c", "9d", "9s"}, {"10d", "11d", "12d"}};
    EXPECT_EQ(sorted(rummy::GroupCards::fromWire(sent.groupCards)), sorted(melds));
    const std::string declare = std::string(kPlayButtons) + "DeclareButton";
    ASSERT_TRUE(waitForVisible(*client, declare, true)) << log();
    client->send(press(declare));
    auto declared = script.expect(RM::Declare::CLASS_ID, 10s);
    ASSERT_TRUE(declared) << log();
    EXPECT_EQ(sorted(rummy::GroupCards::fromWire(
                  CommonLibrary::JavaWrapper::read<RM::Declare>(declared->message()).groupCards)),
              sorted(melds));

    // The result names every player with the hand's points.
    ASSERT_TRUE(waitForVisible(*client, kResult, true)) << log();
    EXPECT_TRUE(waitForText(*client, std::string(kRows) + "Row0/PlayerName", "Guest"));
    EXPECT_TRUE(waitForText(*client, std::string(kRows) + "Row0/Score", "0"));
    EXPECT_TRUE(waitForText(*client, std::string(kRows) + "Row1/PlayerName", "Asha"));
    EXPECT_TRUE(waitForText(*client, std::string(kRows) + "Row1/Score", "45"));
    EXPECT_TRUE(waitForText(*client, std::string(kRows) + "Row2/PlayerName", "Ravi"));
    EXPECT_TRUE(waitForText(*client, std::string(kRows) + "Row2/Score", "30"));

    // The back menu leaves the table for the rummy lobby.
    client->send(press("RummyGameController/layer1/GameHeader/BackMenuButton"));
    ASSERT_TRUE(waitForVisible(*client, "PopupCanvas/Layer2/BackMenu", true)) << log();
    client->send(press("PopupCanvas/Layer2/BackMenu/PopupPrefab/PopupView/ExitToLobby"));
    ASSERT_TRUE(script.expect(RM::LeaveTable::CLASS_ID, 10s)) << log();
    EXPECT_TRUE(waitForScene(*client, 6)) << log();
}

// DEALS RUMMY lists the tournament; joining it opens a deals table, where a drop ends the
// player's part of the deal and the result follows.
TEST_F(RummyHandEndToEndTest, ADealsTournamentJoinedFromTheLobbyPlaysItsDealToTheResult) {
    auto client = start();
    toTheRummyLobby(*client);
    const std::string deals = std::string(kButtons) + "DEALS RUMMY";
    ASSERT_TRUE(waitForVisible(*client, deals, true)) << log();
    client->send(press(deals));
    const std::string join =
        "PopupCanvas/Layer1/DealsRummyPopup/PopupPrefab/PopupView/ScrollRect/Content/Row0/JoinButton";
    ASSERT_TRUE(waitForVisible(*client, join, true)) << log();
    client->send(press(join));
    auto seat = script.expect(CM::FindMeAGame::CLASS_ID, 10s);
    ASSERT_TRUE(seat) << log();
    EXPECT_EQ(CommonLibrary::JavaWrapper::read<CM::FindMeAGame>(seat->message()).templateID,
              RummyHandScript::kTournamentTemplate);
    ASSERT_TRUE(waitForScene(*client, 7)) << log();
    waitForCards(*client, RummyHandScript::dealtHand());
    // The deal's number and stake (38 high) show over the middle of the table while the closed
    // deck still stands there, both wholly above the deck's top (cards 120 high, the stack's
    // layers stepping 9 up).
    const std::string figures = std::string(kLayer) + "DealsRummy/";
    const std::string closed = std::string(kLayer) + "Deck/ClosedDeck";
    for (const char* figure : {"dealsView", "stakeView"}) {
        const std::string answer = client->ask("test:position " + figures + figure);
        const std::string deck = client->ask("test:position " + closed);
        int fx = 0, fy = 0, dx = 0, dy = 0;
        ASSERT_EQ(std::sscanf(answer.c_str(), "%d %d", &fx, &fy), 2) << figure << ": " << answer;
        ASSERT_EQ(std::sscanf(deck.c_str(), "%d %d", &dx, &dy), 2) << deck;
        EXPECT_GT(fy - 19, dy + 60 + 9) << figure << " at " << answer << ", the deck at " << deck;
    }
    // A deals table shows the account's chips in its chip box.
    EXPECT_TRUE(waitForVisible(*client, "RummyGameController/layer1/GameHeader/DRChipContainer", true))
        << log();

    const std::string drop = std::string(kPlayButtons) + "DropView/DropButton";
    ASSERT_TRUE(waitForVisible(*client, drop, true)) << log();
    client->send(press(drop));
    ASSERT_TRUE(script.expect(RM::Drop::CLASS_ID, 10s)) << log();
    EXPECT_TRUE(waitForText(*client, std::string(kSeats) + "RummyPlayerView0/bannerGroup/playerBannerText",
                            "DROP 20"))
        << log();
    ASSERT_TRUE(waitForVisible(*client, kResult, true)) << log();
    EXPECT_TRUE(waitForText(*client, std::string(kRows) + "Row0/PlayerName", "Guest"));
    EXPECT_TRUE(waitForText(*client, std::string(kRows) + "Row0/Score", "20"));
    EXPECT_TRUE(waitForText(*client, std::string(kRows) + "Row1/PlayerName", "Asha"));
    EXPECT_TRUE(waitForText(*client, std::string(kRows) + "Row1/Score", "0"));
    EXPECT_TRUE(waitForText(*client, std::string(kRows) + "Row2/PlayerName", "Ravi"));
    EXPECT_TRUE(waitForText(*client, std::string(kRows) + "Row2/Score", "30"));
}

// BET RUMMY offers the server's bet-rummy stakes; the one chosen seats the player at a bet-rummy
// table, where another player's raise moves the table's stake a step up its ladder.
TEST_F(RummyHandEndToEndTest, BetRummySeatsThePlayerAtTheStakeChosenAndTakesAnotherPlayersRaise) {
    auto client = start();
    toTheRummyLobby(*client);
    const std::string bet = std::string(kButtons) + "BET RUMMY";
    ASSERT_TRUE(waitForVisible(*client, bet, true)) << log();
    client->send(press(bet));
    auto ask = script.expect(CM::NLBootRequest::CLASS_ID, 10s);
    ASSERT_TRUE(ask) << log();
    EXPECT_TRUE(CommonLibrary::JavaWrapper::read<CM::NLBootRequest>(ask->message()).IsBetRummy);
    const std::string stakes = "PopupCanvas/Layer1/NoLimitBootGroup/PopupPrefab/PopupView/StakeRow/";
    // The two stakes at the row's ends, as points.
    ASSERT_TRUE(waitForVisible(*client, stakes + "StakeButton4", true)) << log();
    EXPECT_EQ(labelOf(*client, stakes + "StakeButton0/ChipAmount"), "10/pt");
    EXPECT_EQ(labelOf(*client, stakes + "StakeButton4/ChipAmount"), "20/pt");
    client->send(press(stakes + "StakeButton0"));
    auto seat = script.expect(CM::FindMeAGame::CLASS_ID, 10s);
    ASSERT_TRUE(seat) << log();
    EXPECT_EQ(CommonLibrary::JavaWrapper::read<CM::FindMeAGame>(seat->message()).templateID,
              RummyHandScript::kBetTemplate);
    ASSERT_TRUE(waitForScene(*client, 7)) << log();
    waitForCards(*client, RummyHandScript::dealtHand());
    // The first turn's drop price: 20 points at the 10 a point chosen.
    EXPECT_TRUE(
        waitForText(*client, std::string(kPlayButtons) + "DropView/DropPointView/txtDropPrice", "200"))
        << log();

    pickClosedAndDiscard(*client, RummyHandScript::dealtHand(), "5c", "5c");
    // After Asha's turn the table holds her raise from 10 to 20 a point, on the ladder to 40.
    const std::string stored = "@@" + std::to_string(RM::StakeUpdate::CLASS_ID);
    std::string update;
    for (const auto end = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < end;) {
        update = client->ask(stored);
        if (testsupport::member(update, "raisedPlayer") == "11")
            break;
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_EQ(testsupport::member(update, "raisedPlayer"), "11") << update;
    EXPECT_EQ(testsupport::member(update, "currentStake"), "20") << update;
    EXPECT_EQ(testsupport::member(update, "maxStake"), "40") << update;
}

// The connection drops in the middle of the hand: the client logs in again, rejoins the table
// and shows the same hand, and the hand goes on.
TEST_F(RummyHandEndToEndTest, AConnectionLostMidHandRejoinsTheTableWithTheSameHand) {
    auto client = start();
    toTheDeal(*client);
    pickClosedAndDiscard(*client, RummyHandScript::dealtHand(), "5c", "2c");
    ASSERT_TRUE(waitForVisible(*client, ring(0), true)) << log();
    const std::string before = handCodes(*client);

    const int connections = server.connectionCount();
    server.dropConnection();
    ASSERT_TRUE(server.waitForConnections(connections + 1, 15s)) << log();
    auto rejoin = script.expect(RM::Setup::CLASS_ID, 15s);
    ASSERT_TRUE(rejoin) << log();
    EXPECT_TRUE(CommonLibrary::JavaWrapper::read<RM::Setup>(rejoin->message()).recon);
    EXPECT_TRUE(waitForScene(*client, 7)) << log();
    EXPECT_TRUE(waitForVisible(*client, testsupport::kReconnecting, false)) << log();
    EXPECT_TRUE(waitForHand(*client, before)) << log();

    // The turn is the player's still: the next pick arrives in the hand.
    ASSERT_TRUE(waitForVisible(*client, ring(0), true)) << log();
    client->send(press(std::string(kLayer) + "Deck/ClosedDeck"));
    ASSERT_TRUE(script.expect(RM::PickC::CLASS_ID, 10s)) << log();
    EXPECT_TRUE(waitForHand(*client, before + " 12d")) << log();
}

#ifdef CARDCLIENT_WINDOW
// The client in a window (offscreen), whose last frame is kept as a picture when it stops.
class RummyHandScreenshotTest : public RummyHandEndToEndTest {
  protected:
    std::unique_ptr<ClientProcess> startInAWindow(const std::filesystem::path& shot) {
        return startWindowed(0, {"--screenshot", shot.string()});
    }
    // Stops the client and reads its last frame.
    static engine::Texture stopAndRead(ClientProcess& client, const std::filesystem::path& shot) {
        // A few frames for what was asked last to be drawn.
        std::this_thread::sleep_for(300ms);
        client.signal(SIGTERM);
        EXPECT_TRUE(client.waitFor(10s)) << "the client did not stop";
        testsupport::keepForALook(shot, shot.filename().string());
        return read(shot);
    }
    static engine::Texture read(const std::filesystem::path& file) {
        auto png = testsupport::readPng(file);
        EXPECT_TRUE(png.ok()) << png.error();
        return png.ok() ? *png : engine::Texture{};
    }
    // No asset server here: the first visit's help download fails and says so over the table.
    void putAwayTheFailedHelp(ClientProcess& client) {
        const std::string failed = "PopupCanvas/Layer3/InformationPopup";
        ASSERT_TRUE(waitForVisible(client, failed, true)) << log();
        client.send(press(failed + "/PopupPrefab/PopupView/OkayButton"));
        ASSERT_TRUE(waitForVisible(client, failed, false)) << log();
    }
    // Where the hook says an object stands (x right, y up from the centre).
    static std::array<int, 2> positionOf(ClientProcess& client, const std::string& path) {
        std::array<int, 2> p{0, 0};
        const std::string answer = client.ask("test:position " + path);
        EXPECT_EQ(std::sscanf(answer.c_str(), "%d %d", &p[0], &p[1]), 2) << path << ": " << answer;
        return p;
    }
    static bool shown(ClientProcess& client, const std::string& path) {
        return client.ask(R"({"action":2,"path":")" + path + R"("})") == "True";
    }
    // The pixel at design (x, y), as red, green, blue.
    static std::array<int, 3> colourAt(const engine::Texture& t, int x, int y) {
        const std::size_t i =
            (static_cast<std::size_t>(360 - y) * 1280 + static_cast<std::size_t>(640 + x)) * 4;
        return {t.rgba[i], t.rgba[i + 1], t.rgba[i + 2]};
    }
    // From the deal until the closed deck stands at its place and both piles invite a pick:
    // fails if a glow or an arrow showed before the piles were in place (while the joker turned
    // up and the stack slid aside from the middle). Gives the closed deck's place.
    std::array<int, 2> waitForThePilesToInvite(ClientProcess& client) {
        const std::string deck = std::string(kLayer) + "Deck/";
        std::array<int, 2> place{0, 0};
        std::vector<std::array<int, 2>> invitedAt;
        for (const auto end = std::chrono::steady_clock::now() + 15s; std::chrono::steady_clock::now() < end;
             std::this_thread::sleep_for(20ms)) {
            const bool invited =
                shown(client, deck + "ClosedCardGlow") || shown(client, deck + "OpenCardGlow") ||
                shown(client, deck + "OpenDeckArrow/Mark") || shown(client, deck + "ClosedDeckArrow/Mark");
            const std::array<int, 2> closed = positionOf(client, deck + "ClosedDeck");
            if (!invited)
                continue;
            invitedAt.push_back(closed);
            place = positionOf(client, deck + "ClosedCardGlow");
            if (closed == place && shown(client, deck + "OpenDeckArrow/Mark") &&
                shown(client, deck + "ClosedDeckArrow/Mark"))
                break;
        }
        EXPECT_FALSE(invitedAt.empty()) << "no glow nor arrow on the player's turn";
        const auto early =
            std::find_if(invitedAt.begin(), invitedAt.end(), [&](auto at) { return at != place; });
        EXPECT_TRUE(early == invitedAt.end())
            << "the pick was invited while the closed deck stood at " << (*early)[0] << "," << (*early)[1];
        return place;
    }
    // Columns of the pixel row (design y, up) whose pixel is a card face's white, or as light as
    // `level` in each channel.
    static int whiteColumns(const engine::Texture& t, int designY, int fromX = -640, int toX = 640,
                            int level = 220) {
        if (t.width != 1280 || t.height != 720)
            return 0;
        const int row = 360 - designY;
        int n = 0;
        for (int x = 640 + fromX; x < 640 + toX; ++x) {
            const std::size_t i = (static_cast<std::size_t>(row) * 1280 + static_cast<std::size_t>(x)) * 4;
            n += t.rgba[i] > level && t.rgba[i + 1] > level && t.rgba[i + 2] > level;
        }
        return n;
    }
};

// At the deal the hand's 13 cards stand face up along the bottom of the table, wholly inside
// the window and above the group bars; every chair shows a picture, and the player's own chair
// stands clear of the deck and the open pile.
TEST_F(RummyHandScreenshotTest, TheDealShowsThirteenCardFacesInTheHand) {
    const auto shot = data / "rummy-deal.png";
    auto client = startInAWindow(shot);
    toTheDeal(*client);
    putAwayTheFailedHelp(*client);
    // The player's turn ring runs over the felt picture stretched across the window. Copied from
    // its kept scaling, the felt leaves those frames drawn only inside what changed.
    const auto drawing = [&] {
        std::array<unsigned long, 2> n{0, 0};
        const std::string answer = client->ask("test:drawing");
        EXPECT_EQ(std::sscanf(answer.c_str(), "%lu %lu", &n[0], &n[1]), 2) << answer;
        return n;
    };
    const auto before = drawing();
    std::this_thread::sleep_for(1s);
    const auto after = drawing();
    EXPECT_GT(after[0], before[0]) << "frames drawn inside what changed";
    EXPECT_GT(after[1], before[1]) << "pictures copied from a kept scaling";
    // Where the hook says each card, chair and pile stands (x right, y up from the centre).
    const auto at = [&](const std::string& path) {
        std::array<int, 2> p{0, 0};
        const std::string answer = client->ask("test:position " + path);
        EXPECT_EQ(std::sscanf(answer.c_str(), "%d %d", &p[0], &p[1]), 2) << path << ": " << answer;
        return p;
    };
    std::vector<std::array<int, 2>> cards;
    for (int i = 0; i < 13; ++i)
        cards.push_back(at(std::string(kLayer) + "HandCards/Card" + std::to_string(i)));
    std::array<std::array<int, 2>, 3> pictures;
    for (int chair = 0; chair < 3; ++chair)
        pictures[static_cast<std::size_t>(chair)] =
            at(std::string(kSeats) + "RummyPlayerView" + std::to_string(chair) + "/Picture");
    const auto openPile = at(std::string(kLayer) + "Deck/OpenDeck");
    const engine::Texture frame = stopAndRead(*client, shot);
    ASSERT_EQ(frame.width, 1280);
    ASSERT_EQ(frame.height, 720);
    // Thirteen overlapping faces cover most of the hand's width on the hand line.
    EXPECT_GT(whiteColumns(frame, -264), 600);
    EXPECT_EQ(whiteColumns(frame, 300, -200, 200), 0) << "the top of the table is cloth";

    // A card is 90 by 120: each stands inside the window, its lower edge above the bars.
    for (const auto& [x, y] : cards) {
        EXPECT_GE(x - 45, -640) << x;
        EXPECT_LE(x + 45, 640) << x;
        EXPECT_GE(y - 60, -360 + 22) << y;
    }
    // The cards' lower corners (their indices) show above the bars, with cloth between.
    EXPECT_GT(whiteColumns(frame, -325), 600) << "the cards' lower edges";
    // (The table's id label sits at the lower right.)
    EXPECT_EQ(whiteColumns(frame, -336, -640, 300), 0) << "cloth between the cards and the bars";

    const auto pixel = [&](int x, int y) {
        const std::size_t i =
            (static_cast<std::size_t>(360 - y) * 1280 + static_cast<std::size_t>(640 + x)) * 4;
        return std::array<int, 3>{frame.rgba[i], frame.rgba[i + 1], frame.rgba[i + 2]};
    };
    const auto cloth = pixel(250, -150);
    for (std::size_t chair = 0; chair < pictures.size(); ++chair) {
        SCOPED_TRACE("chair " + std::to_string(chair));
        // Near the picture's top, above where a turn's fill has risen to.
        const auto c = pixel(pictures[chair][0], pictures[chair][1] + 45);
        EXPECT_GT(std::abs(c[0] - cloth[0]) + std::abs(c[1] - cloth[1]) + std::abs(c[2] - cloth[2]), 60)
            << "a picture, not cloth: " << c[0] << "," << c[1] << "," << c[2];
        EXPECT_FALSE(c[1] > 200 && c[0] < 80 && c[2] < 80)
            << "not a bright green square: " << c[0] << "," << c[1] << "," << c[2];
    }
    // The player's picture (117 high) stands below the piles (120 high).
    EXPECT_LT(pictures[0][1] + 59, openPile[1] - 60) << "the player's chair under the open pile";
}

// On the player's first turn an arrow over each pile points down at it: a solid, filled mark (not
// a thin letter), broad across its head and ending in a point just above the card.
TEST_F(RummyHandScreenshotTest, ThePlayersTurnPointsAnArrowAtEachPile) {
    const auto shot = data / "rummy-pick-arrows.png";
    auto client = startInAWindow(shot);
    toTheDeal(*client);
    putAwayTheFailedHelp(*client);
    ASSERT_TRUE(waitForVisible(*client, ring(0), true)) << log();
    const std::string openArrow = std::string(kLayer) + "Deck/OpenDeckArrow/Mark";
    const std::string closedArrow = std::string(kLayer) + "Deck/ClosedDeckArrow/Mark";
    // The turn starts while the joker still turns up and the closed deck slides aside; the
    // arrows wait for the piles.
    waitForThePilesToInvite(*client);
    ASSERT_TRUE(waitForVisible(*client, openArrow, true)) << log();
    ASSERT_TRUE(waitForVisible(*client, closedArrow, true)) << log();
    const auto at = [&](const std::string& path, std::array<int, 2>& p) { p = positionOf(*client, path); };
    std::array<int, 2> closedPile{1, 1}, openPile{0, 0};
    at(std::string(kLayer) + "Deck/ClosedDeck", closedPile);
    at(std::string(kLayer) + "Deck/OpenDeck", openPile);
    const auto now = data / "rummy-pick-arrows-now.png";
    ASSERT_EQ(client->ask("test:screenshot " + now.string()), "ok");
    const engine::Texture frame = read(now);

    // Each arrow bobs over its own pile, its tip (20 below its middle) above the card's top edge
    // (cards are 120 high) and never far from it.
    std::array<int, 2> open{0, 0}, closed{0, 0};
    at(openArrow, open);
    at(closedArrow, closed);
    for (const auto& [arrow, pile] : {std::pair{open, openPile}, std::pair{closed, closedPile}}) {
        SCOPED_TRACE("arrow at " + std::to_string(arrow[0]) + "," + std::to_string(arrow[1]));
        EXPECT_NEAR(arrow[0], pile[0], 25) << "the arrow over its pile";
        EXPECT_GT(arrow[1] - 20, pile[1] + 60 - 30) << "the tip near the card's top edge";
        EXPECT_LT(arrow[1] - 20, pile[1] + 60 + 60) << "the tip near the card's top edge";
    }
    stopAndRead(*client, shot);
    ASSERT_EQ(frame.width, 1280);
    // Light pixels per row in the open pile's arrow's column (40 wide), from just over the card up
    // through the whole bob: the mark is filled, broad at its head and a point at its tip, where a
    // letter's strokes leave the column mostly cloth. (The closed pile's column also crosses the
    // joker tucked under it.)
    int filled = 0, widest = 0, tip = 0;
    for (int row = openPile[1] + 60 + 120; row > openPile[1] + 60 + 5; --row) {
        const int n = whiteColumns(frame, row, openPile[0] - 20, openPile[0] + 20, 200);
        filled += n;
        widest = std::max(widest, n);
        if (n > 0)
            tip = n;
    }
    EXPECT_GT(filled, 500) << "a solid arrow";
    EXPECT_GE(widest, 24) << "a broad head";
    EXPECT_LE(tip, 8) << "ending in a point";
}

// Once the piles are in place on the first turn, the joker tucked under the closed deck shows its
// mark, a solid cap standing upright on the part of the card in view; the objective tips beside
// the panel show whole; the hand's points stand on their own block beside the player's picture,
// clear of the decks.
TEST_F(RummyHandScreenshotTest, AroundThePilesTheJokersMarkTheTipsAndTheHandsPointsShowWhole) {
    const auto shot = data / "rummy-piles.png";
    auto client = startInAWindow(shot);
    toTheDeal(*client);
    putAwayTheFailedHelp(*client);
    const std::array<int, 2> closedPile = waitForThePilesToInvite(*client);
    const std::string objective = std::string(kLayer) + "RummyObjectiveController/";
    ASSERT_TRUE(waitForVisible(*client, objective + "toolTip1", true)) << log();
    ASSERT_TRUE(waitForVisible(*client, objective + "toolTip2", true)) << log();
    const std::string mark = std::string(kLayer) + "Deck/JokerCard/Card/CardFront/JokerView";
    ASSERT_TRUE(waitForVisible(*client, mark, true)) << log();
    const auto markAt = positionOf(*client, mark);
    const auto joker = positionOf(*client, std::string(kLayer) + "Deck/JokerCard");
    const std::array<std::array<int, 2>, 2> tips{positionOf(*client, objective + "toolTip1"),
                                                 positionOf(*client, objective + "toolTip2")};
    const std::string seat = std::string(kSeats) + "RummyPlayerView0/";
    const auto block = positionOf(*client, seat + "scoreBlock");
    const auto points = positionOf(*client, seat + "handScore");
    const auto picture = positionOf(*client, seat + "Picture");
    EXPECT_EQ(labelOf(*client, seat + "handScore"), "35") << "the dealt hand's points";
    const auto now = data / "rummy-piles-now.png";
    ASSERT_EQ(client->ask("test:screenshot " + now.string()), "ok");
    const engine::Texture frame = read(now);
    stopAndRead(*client, shot);
    ASSERT_EQ(frame.width, 1280);
    ASSERT_EQ(frame.height, 720);

    // The mark (34 square): mostly the mark's purple, the cap's broad foot below its horns.
    {
        SCOPED_TRACE("the joker's mark at " + std::to_string(markAt[0]) + "," + std::to_string(markAt[1]));
        // Turned a quarter under the stack, the card shows its top end left of the stack.
        EXPECT_LT(markAt[0] + 17, closedPile[0] - 45) << "left of the closed deck, in view";
        EXPECT_NEAR(markAt[0], joker[0] - 36, 3);
        std::array<int, 2> purple{0, 0};  // upper half, lower half
        for (int y = markAt[1] + 17; y > markAt[1] - 17; --y)
            for (int x = markAt[0] - 17; x < markAt[0] + 17; ++x) {
                const auto c = colourAt(frame, x, y);
                purple[y <= markAt[1]] += c[2] > c[1] + 60 && c[0] > c[1] + 30 && c[0] < 200;
            }
        EXPECT_GT(purple[0] + purple[1], 34 * 34 * 2 / 5) << "a solid mark, not a thin sparkle";
        EXPECT_GT(purple[1] * 2, purple[0] * 3) << "upright, not lying on its side with the card";
    }
    // Each tip (220 by 44) shows its own pale yellow at both ends and no card's white anywhere.
    for (const auto& [x, y] : tips) {
        SCOPED_TRACE("the tip at " + std::to_string(x) + "," + std::to_string(y));
        EXPECT_GE(x - 110, -640);
        for (const int end : {x - 106, x + 106}) {
            const auto c = colourAt(frame, end, y);
            EXPECT_TRUE(c[0] > 230 && c[1] > 220 && c[2] < 200) << c[0] << "," << c[1] << "," << c[2];
        }
        int white = 0;
        for (int ty = y - 20; ty < y + 20; ++ty)
            white += whiteColumns(frame, ty, x - 108, x + 108, 225);
        EXPECT_EQ(white, 0) << "nothing white over the tip";
    }
    // The points (on a 96 by 54 block) beside the picture (117 square), below the piles.
    EXPECT_LE(std::abs(points[0] - block[0]), 10);
    EXPECT_LE(std::abs(points[1] - block[1]), 20);
    EXPECT_LE(block[0] + 48, picture[0] - 58) << "the block beside the picture, not over it";
    EXPECT_LT(block[1] + 27, closedPile[1] - 60) << "the block below the closed deck";
    EXPECT_LT(block[1] + 27, joker[1] - 45) << "the block below the joker";
    const auto inBlock = colourAt(frame, block[0] - 40, block[1] - 22);
    EXPECT_LT(inBlock[0] + inBlock[1] + inBlock[2], 150) << "the block's dark ground";
}

// A card picked from the closed deck takes its place in the hand at the hand's size; the bars
// under the groups stand apart, and with a card raised each bar's add-here button shows on one
// line, wholly inside the window.
TEST_F(RummyHandScreenshotTest, APickedCardJoinsTheHandAtItsSizeOverBarsThatStandApart) {
    const auto shot = data / "rummy-picked.png";
    auto client = startInAWindow(shot);
    toTheDeal(*client);
    putAwayTheFailedHelp(*client);
    ASSERT_TRUE(waitForVisible(*client, ring(0), true)) << log();
    client->send(press(std::string(kLayer) + "Deck/ClosedDeck"));
    ASSERT_TRUE(script.expect(RM::PickC::CLASS_ID, 10s)) << log();
    waitForCards(*client, plus(RummyHandScript::dealtHand(), "5c"));
    waitLanded(*client, "5c");
    // The last tween of the pick ends after the card comes to rest where it lands.
    std::this_thread::sleep_for(500ms);
    std::array<int, 2> picked{0, 0};
    for (int i = 0; i < 14; ++i)
        if (const std::string card = std::string(kLayer) + "HandCards/Card" + std::to_string(i);
            labelOf(*client, card) == "5c")
            picked = positionOf(*client, card);
    std::vector<std::string> bars;
    for (int i = 0; i < 8; ++i)
        if (const std::string bar = std::string(kLayer) + "GroupHolders/RummyGroupHolder" + std::to_string(i);
            shown(*client, bar))
            bars.push_back(bar);
    const auto first = data / "rummy-picked-now.png";
    ASSERT_EQ(client->ask("test:screenshot " + first.string()), "ok");
    const engine::Texture frame = read(first);
    ASSERT_EQ(frame.width, 1280);

    // A card is 120 high: just under a full-size card's top edge the picked card is face, not
    // cloth, as its neighbours are.
    const int underTop = picked[1] + 60 - 5;
    EXPECT_GT(whiteColumns(frame, underTop, picked[0] - 40, picked[0] + 40), 60) << "the picked card";
    EXPECT_GT(whiteColumns(frame, underTop, -600, 600), 1000) << "the hand's cards";
    // Along the bars' middle each bar is a run of its colour, with cloth between neighbours.
    ASSERT_GE(bars.size(), 3u);
    int runs = 0;
    bool inBar = false;
    for (int x = -640; x < 640; ++x) {
        const auto c = colourAt(frame, x, -349);
        const bool bar = std::max({c[0], c[1], c[2]}) > 150 &&
                         std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]}) > 80;
        runs += bar && !inBar;
        inBar = bar;
    }
    EXPECT_EQ(runs, static_cast<int>(bars.size())) << "one run of colour per group's bar";

    // A card raised: every other group's bar offers its add-here button.
    client->send(R"({"action":3,"path":"9s"})");
    std::this_thread::sleep_for(500ms);
    std::vector<std::array<int, 2>> buttons;
    for (const std::string& bar : bars)
        if (shown(*client, bar + "/AddHere"))
            buttons.push_back(positionOf(*client, bar + "/AddHere"));
    EXPECT_EQ(buttons.size() + 1, bars.size()) << "all but the raised card's own group";
    const auto second = data / "rummy-add-here-now.png";
    ASSERT_EQ(client->ask("test:screenshot " + second.string()), "ok");
    const engine::Texture raised = read(second);
    stopAndRead(*client, shot);
    for (const auto& [x, y] : buttons) {
        SCOPED_TRACE("add-here at " + std::to_string(x) + "," + std::to_string(y));
        // 110 wide, inside the window; its words light on the bar, none spilling above it.
        EXPECT_GE(x - 55, -640);
        EXPECT_LE(x + 55, 640);
        EXPECT_GT(whiteColumns(raised, y, x - 50, x + 50, 200), 4) << "the caption on the bar";
        EXPECT_EQ(whiteColumns(raised, -336, x - 55, x + 55, 200), 0) << "nothing of it above the bar";
    }
}

// The result after the player dropped: the result window over the table shows the other
// players' hands as card faces on their rows.
TEST_F(RummyHandScreenshotTest, TheResultIsDrawnOverTheTable) {
    const auto shot = data / "rummy-result.png";
    auto client = startInAWindow(shot);
    toTheDeal(*client);
    putAwayTheFailedHelp(*client);
    const std::string drop = std::string(kPlayButtons) + "DropView/DropButton";
    ASSERT_TRUE(waitForVisible(*client, drop, true)) << log();
    client->send(press(drop));
    ASSERT_TRUE(waitForVisible(*client, kResult, true)) << log();
    // The window grows open; pictures are taken until its rows stand still.
    const auto now = data / "rummy-result-now.png";
    engine::Texture frame;
    for (int i = 0; i < 60; ++i) {
        ASSERT_EQ(client->ask("test:screenshot " + now.string()), "ok");
        frame = read(now);
        if (whiteColumns(frame, 53, 400, 620) > 40 && whiteColumns(frame, -55, 400, 620) > 40)
            break;
        std::this_thread::sleep_for(100ms);
    }
    ASSERT_EQ(frame.width, 1280);
    EXPECT_GT(whiteColumns(frame, 53, 400, 620), 40) << "Asha's cards on the second row";
    EXPECT_GT(whiteColumns(frame, -55, 400, 620), 40) << "Ravi's cards on the third row";
    EXPECT_EQ(whiteColumns(frame, 300, -600, 600), 0) << "the window's title bar, not a card";
    // Each row's picture shows the seats' default figure, light on its dark square, until the
    // player's own arrives (none does here), not a flat square.
    for (const int rowY : {160, 52, -56}) {
        int figure = 0;
        for (int y = rowY - 35; y < rowY + 35; ++y)
            figure += whiteColumns(frame, y, -570, -490, 175);
        EXPECT_GT(figure, 300) << "the picture on the row at " << rowY;
    }

    // Over it the back menu: its exit button's icon is an arrow leaving a door, dark on the light
    // button, not a flat square.
    client->send(press("RummyGameController/layer1/GameHeader/BackMenuButton"));
    const std::string icon = "PopupCanvas/Layer2/BackMenu/PopupPrefab/PopupView/ExitToLobby/Icon";
    ASSERT_TRUE(waitForVisible(*client, icon, true)) << log();
    std::this_thread::sleep_for(1s);
    const auto iconAt = positionOf(*client, icon);
    const auto menu = data / "rummy-back-menu-now.png";
    ASSERT_EQ(client->ask("test:screenshot " + menu.string()), "ok");
    const engine::Texture menuFrame = read(menu);
    int light = 0;
    for (int y = iconAt[1] - 14; y < iconAt[1] + 14; ++y)
        light += whiteColumns(menuFrame, y, iconAt[0] - 14, iconAt[0] + 14, 180);
    EXPECT_LT(light, 650) << "the icon shows";
    EXPECT_GT(light, 150) << "a shape, not a square";
    stopAndRead(*client, shot);
}

// On the player's turn the drop panel stands in the button column clear of the hand: what the
// window shows inside the cards' rectangles is no part of it. Its price stands beside the game's
// chip.
TEST_F(RummyHandScreenshotTest, TheDropPanelStandsClearOfTheHandWithItsPriceBesideTheChip) {
    const auto shot = data / "rummy-drop-panel.png";
    auto client = startInAWindow(shot);
    toTheDeal(*client);
    putAwayTheFailedHelp(*client);
    const std::string drop = std::string(kPlayButtons) + "DropView";
    ASSERT_TRUE(waitForVisible(*client, drop, true)) << log();
    std::this_thread::sleep_for(1s);  // slid in
    std::vector<std::array<int, 2>> cards;
    for (int i = 0; i < 13; ++i)
        cards.push_back(positionOf(*client, std::string(kLayer) + "HandCards/Card" + std::to_string(i)));
    const auto chipAt = positionOf(*client, drop + "/DropPointView/chip");
    const auto now = data / "rummy-drop-panel-turn.png";
    ASSERT_EQ(client->ask("test:screenshot " + now.string()), "ok");
    const engine::Texture turn = read(now);
    ASSERT_EQ(turn.width, 1280);
    const engine::Color panel = shell::WidgetBuilder::kPanelColor;
    const std::array<int, 3> ground{static_cast<int>(panel.r * 255 + 0.5f),
                                    static_cast<int>(panel.g * 255 + 0.5f),
                                    static_cast<int>(panel.b * 255 + 0.5f)};
    int covered = 0;
    for (int y = -360; y < 360; ++y)
        for (int x = -640; x < 640; ++x) {
            // A card is 90 by 120 around its place.
            const bool onACard = std::any_of(cards.begin(), cards.end(), [&](const auto& c) {
                return std::abs(x - c[0]) < 45 && std::abs(y - c[1]) < 60;
            });
            if (!onACard)
                continue;
            const auto c = colourAt(turn, x, y);
            covered +=
                std::abs(c[0] - ground[0]) + std::abs(c[1] - ground[1]) + std::abs(c[2] - ground[2]) < 12;
        }
    EXPECT_LT(covered, 20) << "pixels of the drop panel over the hand's cards";
    EXPECT_GT(testsupport::colourMatch(turn, testsupport::packagedPicture("ChipIconRummy"), chipAt, {22, 22}),
              0.5)
        << "the price's chip";

    stopAndRead(*client, shot);
}
#endif

}  // namespace
