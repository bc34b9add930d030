// The mega bonus in the running client: a new challenge that arrives with the login opens its
// information popup on the main lobby once, with the challenge's texts, and not again when the
// lobby loads a second time. cardclient --headless --automation against the fake game server.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <string>
#include <thread>

#include "games/poker/messages/PokerMessage/Setup.h"
#include "games/poker/messages/PokerMessage/TableInfo.h"
#include "games/rummy/messages/RummyMessage/Setup.h"
#include "games/rummy/messages/RummyMessage/SwitchGameBonusResponse.h"
#include "games/rummy/messages/RummyMessage/TableInfo.h"
#include "games/teenpatti/messages/TeenpattiMessage/Setup.h"
#include "games/teenpatti/messages/TeenpattiMessage/TableInfo.h"
#include "messages/JavaWrapper.h"
#include "messages/common/CommonMessage/CurrentTableInfo.h"
#include "messages/common/CommonMessage/HandShake.h"
#include "messages/common/CommonMessage/HandShakeResponse.h"
#include "messages/common/CommonMessage/MegaBonusClaimRequest.h"
#include "messages/common/CommonMessage/MegaBonusClaimResponse.h"
#include "messages/common/CommonMessage/MegaBonusDetails.h"
#include "messages/common/CommonMessage/MegaBonusNotifDetails.h"
#include "messages/common/CommonMessage/XJMainLobbyRequest.h"
#include "messages/common/CommonMessage/XJMainLobbyResponse.h"
#include "tests/app/GuestSession.h"
#include "tests/app/WindowShot.h"

namespace testsupport {
namespace {

namespace CM = CommonMessage;
namespace PM = PokerMessage;
namespace RM = RummyMessage;
namespace TM = TeenpattiMessage;

constexpr const char* kPopup = "PopupCanvas/Layer1/MegaBonusPopup";
const std::string kView = std::string(kPopup) + "/PopupPrefab/PopupView/";
constexpr const char* kCollect = "PopupCanvas/Layer2/MegaBonusGotBonusPopup";
const std::string kCollectView = std::string(kCollect) + "/PopupPrefab/PopupView/";
const std::string kRummyTile = "MainLobbyController/layer2/PlayNowButtons/Fade/ScrollRect/Content/RUMMY";
const std::string kTag = kRummyTile + "/MegaBonusTag";
const std::string kCounter = "RummyGameController/layer1/MegaBonusView";

std::string text(const std::string& path) {
    return R"({"action":1,"path":")" + path + R"("})";
}
std::string visible(const std::string& path) {
    return R"({"action":2,"path":")" + path + R"("})";
}
std::string press(const std::string& path) {
    return R"({"action":0,"path":")" + path + R"("})";
}

class MegaBonusEndToEnd : public GuestSession {
  protected:
    // A challenge of the game (rummy unless told): 5 games of any boot within 3 hours for 25,000
    // chips.
    static CM::MegaBonusDetails challenge(bool isNew, int32_t played, int32_t gid = 2,
                                          int64_t timeLeft = 3 * 3600000) {
        CM::MegaBonusDetails details;
        details.gid = gid;
        details.bootAmount = 0;
        details.targetedGCount = 5;
        details.currentGCount = played;
        details.timeLeft = timeLeft;
        details.bonusAmount = 25000;
        details.gameType = "Points Rummy";
        details.isNew = isNew;
        details.animationTimer = 3600000;
        return details;
    }
    // Signs in as a guest with the challenge of game gid arriving in the login; atTable: the login
    // finds the player seated at a table of that game.
    void signInWithChallenge(ClientProcess& client, bool isNew, int32_t played = 1, bool atTable = false,
                             int32_t gid = 2, int64_t timeLeft = 3 * 3600000) {
        ASSERT_TRUE(waitForScene(client, 2)) << log();
        client.send(kGuestButton);
        expectUserIdRequest();
        answer(userId());
        ASSERT_TRUE(server.expectFrame(CM::HandShake::CLASS_ID, 10s)) << log();
        answer(CM::HandShakeResponse{});
        ASSERT_TRUE(server.expectFrame(CM::XJMainLobbyRequest::CLASS_ID, 10s)) << log();
        answer(challenge(isNew, played, gid, timeLeft));
        if (atTable) {
            CM::CurrentTableInfo table;
            table.tableId = 900;
            table.gid = gid;
            answer(table);
        }
        CM::XJMainLobbyResponse lobby;
        lobby.mainLobbyItemList = std::vector<int32_t>{1, 2, 3};
        lobby.lastbonustime = 86400000;
        lobby.megaBonusEnabled = true;
        answer(lobby);
        ASSERT_TRUE(waitForScene(client, atTable ? tableScene(gid) : 3)) << log();
    }
    static int tableScene(int32_t gid) { return gid == 1 ? 5 : gid == 3 ? 9 : 7; }
    void answerAtTable(const CommonLibrary::AbstractMessage& message) {
        server.sendMessage(message.classID, 900, CommonLibrary::JavaWrapper::write(message));
    }
    // At the rummy table, its table information with the mega bonus on.
    void tableWithTheBonusOn() {
        ASSERT_TRUE(server.expectFrame(RM::Setup::CLASS_ID, 10s)) << log();
        RM::TableInfo info;
        info.tableID = 900;
        info.maxPlayer = 2;
        info.megaBonusEnabled = true;
        answerAtTable(info);
    }
    // Asks until the answer is the one wanted (about 10 s at most); the last answer.
    static std::string waitFor(ClientProcess& client, const std::string& command, const std::string& wanted) {
        std::string got;
        for (int i = 0; i < 500 && (got = client.ask(command)) != wanted; ++i)
            std::this_thread::sleep_for(20ms);
        return got;
    }
    // With every game played the table's counter shows Collect; its tap claims, and the answer's
    // chips fly to the balance at that path under the table's root.
    void claimAtTable(ClientProcess& client, int32_t gid, const std::string& root,
                      const std::string& balance) {
        const std::string counter = root + "/layer1/MegaBonusView";
        ASSERT_TRUE(waitForVisible(client, counter + "/Button/TxtCollect", true)) << log();
        client.send(press(counter + "/Button"));
        ASSERT_TRUE(server.expectFrame(CM::MegaBonusClaimRequest::CLASS_ID, 10s)) << log();
        EXPECT_TRUE(waitForVisible(client, counter, false)) << log();
        CM::MegaBonusClaimResponse won;
        won.gid = gid;
        won.rewardAmt = 25000;
        answer(won);
        ASSERT_TRUE(waitForVisible(client, kCollect, true)) << log();
        EXPECT_TRUE(waitForLog("MegaBonusGotBonus : chips fly to " + root + "/" + balance)) << log();
    }
};

TEST_F(MegaBonusEndToEnd, ANewChallengeOpensItsPopupOnTheMainLobbyOnce) {
    auto client = start();
    signInWithChallenge(*client, true);
    ASSERT_TRUE(waitForVisible(*client, kPopup, true)) << log();
    EXPECT_EQ(client->ask(text(kView + "Header/HeaderText")), "Rummy Mega Bonus");
    EXPECT_EQ(client->ask(visible(kView + "NewTag")), "True");
    EXPECT_EQ(client->ask(text(kView + "BonusAmount")), "25,000");
    EXPECT_EQ(client->ask(text(kView + "BonusText/NoOfGames")), "Complete <color=yellow>4 games</color>");
    EXPECT_EQ(client->ask(visible(kView + "BonusText/ChipFrame")), "False") << "any boot counts";
    EXPECT_EQ(client->ask(visible(kView + "ExpiredText")), "False");
    EXPECT_EQ(client->ask(text(kView + "Button/Label")), "Play Now");
    const std::string left = client->ask(text(kView + "TimeLeft"));
    EXPECT_EQ(left.substr(0, 3), "02:") << left;

    // Closed, it stays closed when the main lobby loads again: the key says it was shown.
    client->send(press(kView + "CloseButton"));
    ASSERT_TRUE(waitForVisible(*client, kPopup, false)) << log();
    const std::string tile = "MainLobbyController/layer2/PlayNowButtons/Fade/ScrollRect/Content/TEEN PATTI";
    ASSERT_TRUE(waitForVisible(*client, tile, true)) << log();
    client->send(press(tile));
    ASSERT_TRUE(waitForScene(*client, 4)) << log();
    const std::string back = "TeenpattiLobbyController/layer1/LobbyPlayerProfile/BackToLobby";
    ASSERT_TRUE(waitForVisible(*client, back, true)) << log();
    client->send(press(back));
    ASSERT_TRUE(server.expectFrame(CM::XJMainLobbyRequest::CLASS_ID, 10s)) << log();
    CM::XJMainLobbyResponse lobby;
    lobby.mainLobbyItemList = std::vector<int32_t>{1, 2, 3};
    lobby.lastbonustime = 86400000;
    lobby.megaBonusEnabled = true;
    answer(lobby);
    ASSERT_TRUE(waitForScene(*client, 3)) << log();
    EXPECT_EQ(client->ask(visible(kPopup)), "False");
}

// The server's reminder times become the desktop bridge's local notifications (logged): the start
// reminder once however often the message comes, the others cancelled while their time is 0.
TEST_F(MegaBonusEndToEnd, TheServersReminderTimesReachTheNativeBridge) {
    auto client = start();
    signInWithChallenge(*client, false);
    CM::MegaBonusNotifDetails times;
    times.bonusStarttime = 60000;
    answer(times);
    answer(times);
    const std::string scheduled =
        "local notification 1 in 60000 ms : Win 25,000 Rummy Chips! : Play 5 Rummy games and win a MEGA "
        "BONUS "
        "of 25,000 Rummy Chips! (C_ReminderNoPlayMB)";
    const auto count = [this](const std::string& line) {
        const std::string all = log();
        int n = 0;
        for (std::size_t at = all.find(line); at != std::string::npos; at = all.find(line, at + 1))
            ++n;
        return n;
    };
    // Both messages are in once the collect reminder's second cancel is logged.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (count("local notification 2 cancelled") < 2 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(20ms);
    EXPECT_EQ(count("local notification 2 cancelled"), 2) << log();
    EXPECT_EQ(count("local notification 0 cancelled"), 2) << log();
    EXPECT_EQ(count(scheduled), 1) << log();
}

// The lobby tag counts the games left and the time; tapped with games left it opens the
// challenge's popup, as the player asked for it (no automatic close, no reminder type).
TEST_F(MegaBonusEndToEnd, TheLobbyTagShowsWhatIsLeftAndOpensThePopup) {
    auto client = start();
    signInWithChallenge(*client, false, 4);
    ASSERT_TRUE(waitForVisible(*client, kTag, true)) << log();
    EXPECT_EQ(client->ask(text(kTag + "/TxtGameLeftNum")), "1");
    EXPECT_EQ(client->ask(text(kTag + "/TxtGames")), "Game");
    const std::string left = client->ask(text(kTag + "/TxtTimeLeft"));
    EXPECT_EQ(left.substr(0, 3), "02:") << left;
    EXPECT_EQ(client->ask(visible(kPopup)), "False") << "not a new challenge";
    client->send(press(kTag));
    ASSERT_TRUE(waitForVisible(*client, kPopup, true)) << log();
    EXPECT_EQ(client->ask(text(kView + "BonusText/NoOfGames")), "Complete <color=yellow>1 game</color>");
    EXPECT_EQ(client->ask(visible(kTag)), "True");
}

// All games played: the tag claims the bonus, and the server's answer opens the collect popup
// with its sound.
TEST_F(MegaBonusEndToEnd, ACompleteTagClaimsAndTheAnswerShowsTheCollectPopup) {
    auto client = start();
    signInWithChallenge(*client, false, 5);
    ASSERT_TRUE(waitForVisible(*client, kTag, true)) << log();
    EXPECT_EQ(client->ask(text(kTag + "/TxtGameLeftNum")), "0");
    client->send(press(kTag));
    ASSERT_TRUE(server.expectFrame(CM::MegaBonusClaimRequest::CLASS_ID, 10s)) << log();
    EXPECT_TRUE(waitForVisible(*client, kTag, false)) << log();
    EXPECT_EQ(client->ask(visible(kPopup)), "False") << "a claim opens no information popup";

    CM::MegaBonusClaimResponse won;
    won.gid = 2;
    won.rewardAmt = 12500000;
    answer(won);
    ASSERT_TRUE(waitForVisible(*client, kCollect, true)) << log();
    EXPECT_EQ(client->ask(text(kCollectView + "Header/HeaderText")), "Rummy Mega Bonus");
    EXPECT_EQ(client->ask(text(kCollectView + "ChipAmount")), "1.25Cr");
    EXPECT_TRUE(waitForSound(*client, "MEGA_BONUS_CHALLENGE_COMPLETED")) << client->ask("test:audio");
    client->send(press(kCollectView + "OkButton"));
    EXPECT_TRUE(waitForVisible(*client, kCollect, false)) << log();
}

// A complete challenge's tag counts down like any other and goes when its countdown ends.
TEST_F(MegaBonusEndToEnd, ACompleteTagGoesWhenItsCountdownEnds) {
    auto client = start();
    signInWithChallenge(*client, false, 5, false, 2, 5000);
    ASSERT_TRUE(waitForVisible(*client, kTag, true)) << log();
    EXPECT_EQ(client->ask(text(kTag + "/TxtGameLeftNum")), "0");
    EXPECT_TRUE(waitForVisible(*client, kTag, false))
        << "the tag stays at " << client->ask(text(kTag + "/TxtTimeLeft"));
}

// At a rummy table the counter shows the games left, counts down as the server's count moves
// on, and turns into Collect; its tap claims, and the answer shows the collect popup there.
TEST_F(MegaBonusEndToEnd, TheTableCounterFollowsTheCountAndCollects) {
    auto client = start();
    signInWithChallenge(*client, false, 3, true);
    tableWithTheBonusOn();
    ASSERT_TRUE(waitForVisible(*client, kCounter, true)) << log();
    EXPECT_EQ(client->ask(text(kCounter + "/Button/TxtGameLeftCount")), "2");
    EXPECT_EQ(client->ask(text(kCounter + "/Button/TxtTargetGameCount")), "left");
    EXPECT_EQ(client->ask(visible(kCounter + "/Button/TxtCollect")), "False");

    answer(challenge(false, 4));
    EXPECT_EQ(waitFor(*client, text(kCounter + "/Button/TxtGameLeftCount"), "1"), "1") << log();
    EXPECT_TRUE(waitForSound(*client, "MEGA_BONUS_GAME_NUM_UPDATE")) << client->ask("test:audio");

    answer(challenge(false, 5));
    EXPECT_TRUE(waitForVisible(*client, kCounter + "/Button/TxtCollect", true)) << log();
    EXPECT_EQ(client->ask(visible(kCounter + "/Button/TxtGameLeftCount")), "False");

    client->send(press(kCounter + "/Button"));
    ASSERT_TRUE(server.expectFrame(CM::MegaBonusClaimRequest::CLASS_ID, 10s)) << log();
    EXPECT_TRUE(waitForVisible(*client, kCounter, false)) << log();

    CM::MegaBonusClaimResponse won;
    won.gid = 2;
    won.rewardAmt = 25000;
    answer(won);
    ASSERT_TRUE(waitForVisible(*client, kCollect, true)) << log();
    EXPECT_EQ(client->ask(text(kCollectView + "ChipAmount")), "25,000");
    // Away from the main lobby the chips' landing is heard, and they land on the user's chair.
    EXPECT_TRUE(waitForSound(*client, "CHIPS_COLLECTION")) << client->ask("test:audio");
    EXPECT_TRUE(
        waitForLog("MegaBonusGotBonus : chips fly to "
                   "RummyGameController/layer2/PlayerProfiles/RummyPlayerView0/Balance"))
        << log();
}

// Inside its alert time the popup's countdown glows red and ticks each second; at the deadline it
// turns to its expired look, the glow out.
TEST_F(MegaBonusEndToEnd, InsideItsAlertTimeThePopupGlowsRedAndTicksThenShowsItHasExpired) {
    auto client = startWindowed();
    signInWithChallenge(*client, true, 1, false, 2, 12000);
    ASSERT_TRUE(waitForVisible(*client, kPopup, true)) << log();
    EXPECT_EQ(client->ask(visible(kView + "ExpiredText")), "False");
    EXPECT_TRUE(waitForSound(*client, "MEGA_BONUS_RED_GLOW_TIMER")) << client->ask("test:audio");
    // Red either side of the countdown's texts, in the band they stand in.
    const auto redBeside = [&](const engine::Texture& shot, std::array<int, 2> at) {
        int red = 0;
        for (const int dx : {-230, 230})
            for (int dy = -6; dy <= 6; ++dy) {
                const auto c = pixel(shot, 640 + at[0] + dx, 360 - at[1] + dy);
                red += c[0] > 150 && c[1] < 100 && c[2] < 100;
            }
        return red;
    };
    if (kHasWindow) {
        const auto at = designPosition(*client, kView + "RedGlow");
        ASSERT_TRUE(at);
        // The glow pulses: a slow (sanitized, loaded) client may catch it only part lit, so half
        // the band lit counts, over as many shots as the alert time allows.
        int brightest = 0;
        for (int i = 0; i < 30 && brightest < 13; ++i) {
            const auto shot = screenshot(*client, data.path(), "megabonus-popup-alert");
            ASSERT_TRUE(shot);
            brightest = std::max(brightest, redBeside(*shot, *at));
        }
        EXPECT_GE(brightest, 13) << "the countdown never glows red";
    }
    ASSERT_TRUE(waitForVisible(*client, kView + "ExpiredText", true)) << log();
    EXPECT_EQ(client->ask(visible(kView + "Expired")), "True");
    EXPECT_EQ(client->ask(visible(kView + "TimeLeft")), "False");
    if (kHasWindow) {
        std::this_thread::sleep_for(1s);  // the expired caption has landed
        const auto at = designPosition(*client, kView + "RedGlow");
        const auto shot = screenshot(*client, data.path(), "megabonus-popup-expired");
        ASSERT_TRUE(at && shot);
        EXPECT_EQ(redBeside(*shot, *at), 0) << "the glow stays on once expired";
    }
}

// Back from the background the counter shows the present count at once and still follows the
// server's count.
TEST_F(MegaBonusEndToEnd, TheTableCounterKeepsItsCountAcrossAPause) {
    auto client = start();
    signInWithChallenge(*client, false, 3, true);
    tableWithTheBonusOn();
    ASSERT_EQ(waitFor(*client, text(kCounter + "/Button/TxtGameLeftCount"), "2"), "2") << log();
    ASSERT_EQ(client->ask("test:pause 300"), "paused");
    for (int i = 0; i < 500 && client->ask("test:paused") != "False"; ++i)
        std::this_thread::sleep_for(20ms);
    ASSERT_EQ(client->ask("test:paused"), "False");
    EXPECT_EQ(client->ask(visible(kCounter)), "True") << log();
    EXPECT_EQ(client->ask(text(kCounter + "/Button/TxtGameLeftCount")), "2");
    EXPECT_EQ(client->ask(visible(kCounter + "/Button/TxtCollect")), "False");

    answer(challenge(false, 4));
    EXPECT_EQ(waitFor(*client, text(kCounter + "/Button/TxtGameLeftCount"), "1"), "1") << log();
}

// Back from the background in the middle of a count's change, the rummy table's counter drops
// the change under way and shows the present count at once.
TEST_F(MegaBonusEndToEnd, BackFromTheBackgroundTheTableCounterShowsANewCountAtOnce) {
    auto client = start();
    signInWithChallenge(*client, false, 3, true);
    tableWithTheBonusOn();
    ASSERT_EQ(waitFor(*client, text(kCounter + "/Button/TxtGameLeftCount"), "2"), "2") << log();
    answer(challenge(false, 4));
    // The change waits a second and then sweeps for one and a half before the number turns.
    const std::string stored = "@@" + std::to_string(CM::MegaBonusDetails::CLASS_ID);
    for (int i = 0; i < 500 && client->ask(stored).find("\"currentGCount\":4") == std::string::npos; ++i)
        std::this_thread::sleep_for(5ms);
    ASSERT_EQ(client->ask("test:pause 200"), "paused");
    for (int i = 0; i < 500 && client->ask("test:paused") != "False"; ++i)
        std::this_thread::sleep_for(5ms);
    EXPECT_EQ(client->ask(text(kCounter + "/Button/TxtGameLeftCount")), "1") << log();
}

// At the teen patti and poker tables the counter shows there too; at teen patti a claim's chips
// fly to the balance on the user's chair.
TEST_F(MegaBonusEndToEnd, AClaimAtTheTeenpattiTableFliesTheChipsToTheUsersSeat) {
    auto client = start();
    signInWithChallenge(*client, false, 5, true, 1);
    ASSERT_TRUE(server.expectFrame(TM::Setup::CLASS_ID, 10s)) << log();
    TM::TableInfo info;
    info.tableID = 900;
    info.templateId = 4;
    info.megaBonusEnabled = true;
    answerAtTable(info);
    claimAtTable(*client, 1, "TeenpattiGameController", "layer2/TeenpattiPlayerViews/PlayerView2/Balance");
}

// The poker table counts the account's chips in its header, so the chips fly there.
TEST_F(MegaBonusEndToEnd, AClaimAtThePokerTableFliesTheChipsToTheHeadersChipCounter) {
    auto client = start();
    signInWithChallenge(*client, false, 5, true, 3);
    ASSERT_TRUE(server.expectFrame(PM::Setup::CLASS_ID, 10s)) << log();
    PM::TableInfo info;
    info.tableID = 900;
    info.templateId = 4;
    info.megaBonusEnabled = true;
    answerAtTable(info);
    // The counter stands against the table's left edge, its lower edge just above the left
    // chair's picture.
    const std::string at = "test:position PokerGameController/layer1/MegaBonusView";
    EXPECT_EQ(waitFor(*client, at, "-565 85"), "-565 85") << log();
    claimAtTable(*client, 3, "PokerGameController", "layer1/GameHeader/MainChipContainer/ChipIcon");
}

// The switch bonus credited at the rummy table: its popup names the game played and the chips.
TEST_F(MegaBonusEndToEnd, ASwitchBonusCreditedAtTheTableShowsItsPopup) {
    auto client = start();
    signInWithChallenge(*client, false, 1, true);
    ASSERT_TRUE(server.expectFrame(RM::Setup::CLASS_ID, 10s)) << log();
    RM::SwitchGameBonusResponse credit;
    credit.gid = 3;
    credit.reward = 5000;
    credit.text = "not shown";
    answerAtTable(credit);
    const std::string popup = "PopupCanvas/Layer1/SwitchGameGotBonusPopup";
    ASSERT_TRUE(waitForVisible(*client, popup, true)) << log();
    EXPECT_EQ(client->ask(text(popup + "/PopupPrefab/PopupView/Header/HeaderText")), "Rummy Bonus");
    EXPECT_EQ(client->ask(text(popup + "/PopupPrefab/PopupView/ChipAmount")), "5,000");
}

}  // namespace
}  // namespace testsupport
