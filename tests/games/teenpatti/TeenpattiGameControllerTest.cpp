// The teen patti table controller on a running scene machine with recording views: the request
// each scene load sends, frames routed by the handler, a round as the sequence of what the views
// were told, turn times of replayed turns, the side-show answer on the wire, a table switch with
// nothing to switch from, and the stand-in seat's ring across a stay in the background.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/TweenManager.h"
#include "games/teenpatti/flow/TeenpattiGameController.h"
#include "games/teenpatti/flow/TeenpattiMessageHandler.h"
#include "games/teenpatti/flow/TeenpattiTableBuilder.h"
#include "games/teenpatti/messages/TeenpattiMessage/ChangeSeatBalance.h"
#include "games/teenpatti/messages/TeenpattiMessage/GamePlayNotif.h"
#include "games/teenpatti/messages/TeenpattiMessage/GameSetup.h"
#include "games/teenpatti/messages/TeenpattiMessage/GameStatus.h"
#include "games/teenpatti/messages/TeenpattiMessage/PlayerCardDetails.h"
#include "games/teenpatti/messages/TeenpattiMessage/PotWinners.h"
#include "games/teenpatti/messages/TeenpattiMessage/Setup.h"
#include "games/teenpatti/messages/TeenpattiMessage/SideShowRequest.h"
#include "games/teenpatti/messages/TeenpattiMessage/SideShowResponse.h"
#include "games/teenpatti/messages/TeenpattiMessage/TableInfo.h"
#include "games/teenpatti/messages/TeenpattiMessage/TakeToLobby.h"
#include "messages/JavaWrapper.h"
#include "messages/common/CommonMessage/FindMeAGame.h"
#include "messages/common/CommonMessage/GetAllTemplate.h"
#include "messages/common/CommonMessage/SwitchTable.h"
#include "shell/controller/BaseController.h"
#include "shell/controller/ControllerServices.h"
#include "shell/roles/WidgetRoles.h"
#include "shell/state/GameData.h"
#include "shell/state/TeenPattiGameData.h"
#include "shell/state/UserData.h"
#include "shell/util/GamePlayConstants.h"
#include "table/TableScene.h"
#include "table/widgets/SeatView.h"
#include "table/widgets/TurnTimer.h"
#include "tests/games/teenpatti/RecordingViews.h"
#include "tests/shell/PrefsFixture.h"
#include "tests/support/QuietLobbyPopupRoles.h"
#include "tests/support/QuietWidgetRoles.h"
#include "tests/support/StandInController.h"

namespace {

using namespace teenpatti;
using namespace teenpatti::testing;
using shell::GameData;
namespace TM = TeenpattiMessage;
namespace CM = CommonMessage;
using Dictionary = shell::CommonData::Dictionary;
using CommonLibrary::Frame;
// Indices under which the fixture registers its scenes. They must match the ones the controller
// switches to, since tests check the current index after it leaves the table.
constexpr int kLobby = 4, kTable = 5;

// Writes the message as JSON and wraps the bytes with its class and receiver, as the handler
// expects them. The default receiver, 900, is the id in tableInfo(), so such frames belong to that
// table.
Frame frameOf(const CommonLibrary::AbstractMessage& message, int64_t receiver = 900) {
    const std::string json = CommonLibrary::JavaWrapper::write(message);
    return Frame(message.classID, receiver, std::vector<uint8_t>(json.begin(), json.end()));
}

// Runs the table controller and its message handler on a scene machine, with recording views in
// place of drawn ones and callbacks that collect what would be sent or tracked.
class TeenpattiGameControllerTest : public shell::PrefsFixture {
  protected:
    void SetUp() override {
        shell::PrefsFixture::SetUp();
        GameData& data = GameData::instance();
        // The game, user and table data are shared instances that outlive a test, so each is put
        // back to a known start.
        data.clearData();
        data.gameId = 1;
        data.isSwitchGame = data.isMegaBonus = false;
        data.setCurrTableID(0);
        data.currTemplateID = 0;
        shell::UserData::instance() = shell::UserData{};
        // The user is player 77, whose seat is shown at chair 2. With seatsOf({77, 5, 6}) player 5
        // lands at chair 3 and 6 at chair 4.
        shell::UserData::instance().playerID = 77;
        shell::TeenPattiGameData::instance().reset();
        shell::ControllerServices& services = shell::ControllerServices::instance();
        services.reset();
        services.writeLog = [](const std::string&) {};
        // Messages are kept as class and JSON text, so tests check the form that would travel and
        // not just the fields.
        services.sendMessage = [this](CommonLibrary::AbstractMessage& m) {
            sent.push_back({m.classID, CommonLibrary::JavaWrapper::write(m)});
        };
        services.trackAction = [this](const CommonLibrary::TrackingEvent& e) { tracked.push_back(e); };
        testing_support::QuietWidgetRoles::install();
        testing_support::QuietLobbyPopupRoles::install();
        // Installed before a table scene can load. Each time the builder runs it makes new views,
        // so the pointers in views refer to the latest table.
        TeenpattiGameController::viewBuilder = [this](engine::Node&, engine::Node&) { return views.make(); };

        engine = std::make_unique<engine::Engine>(clock);
        // The base controller lives in the first scene and stays reachable through base, which
        // settle and the scene checks depend on.
        engine->registerScene(
            0, [](engine::Engine& e) { e.createRoot("Boot").addComponent<shell::BaseController>(); });
        engine->registerScene(kLobby, [](engine::Engine& e) {
            e.createRoot("Lobby").addComponent<testing_support::StandInController>(
                "TeenpattiLobbyController");
        });
        engine->registerScene(kTable, [](engine::Engine& e) {
            table::TableScene::build<TeenpattiGameController>(e, TeenpattiGameController::kClassName);
        });
        engine->loadScene(0);
        base = shell::BaseController::Instance();
        handler = std::make_unique<TeenpattiMessageHandler>(clock, nullptr);
        settle();
    }
    void TearDown() override {
        // The engine goes first, so its scenes are torn down while the services and roles they may
        // use are still in place. The builder is cleared next because it holds this fixture.
        engine.reset();
        TeenpattiGameController::viewBuilder = nullptr;
        shell::WidgetRoles::reset();
        shell::ControllerServices::instance().reset();
        shell::PrefsFixture::TearDown();
    }

    // Steps until loading ends, for at most 100 frames so that a stuck load cannot hang the test,
    // then runs the extra frames asked for.
    void settle(int frames = 1) {
        for (int i = 0; i < 100 && base->isLoading(); ++i)
            engine->step(1.0f / 60);
        for (int i = 0; i < frames; ++i)
            engine->step(1.0f / 60);
    }
    // The data given here is what the controller reads at its start to choose its first request.
    TeenpattiGameController& enterTable(Dictionary data = {}) {
        shell::BaseController::SwitchScene(kTable, std::move(data));
        settle();
        TeenpattiGameController* table = TeenpattiGameController::Instance();
        EXPECT_NE(table, nullptr);
        return *table;
    }
    // Goes through the handler, so a frame for another table may be dropped. Tests that set a
    // waiting time call the controller directly instead.
    void receive(const CommonLibrary::AbstractMessage& message, int64_t receiver = 900) {
        Frame frame = frameOf(message, receiver);
        handler->processGameMessages(frame);
    }
    std::vector<std::string> sentOf(int32_t classID) const {
        std::vector<std::string> out;
        for (const auto& [id, json] : sent)
            if (id == classID)
                out.push_back(json);
        return out;
    }
    static TM::TableInfo tableInfo() {
        TM::TableInfo info;
        info.tableID = 900;
        info.templateId = 4;
        info.ante = 100;
        info.chaalLimit = 1000;
        info.potLimit = 8000;
        return info;
    }
    // The timeout is in milliseconds: 20000 shows up in the log as "turn 20".
    static TM::GamePlayNotif notif(int32_t type, int64_t player, int64_t bet = 0, int64_t pot = 0) {
        TM::GamePlayNotif n;
        n.notifType = type;
        n.playingUser = player;
        n.betAmount = bet;
        n.potSize = pot;
        n.playTimeout = 20000;
        return n;
    }

    // Declared before the engine, so it is destroyed after it: the views in a scene write to the
    // log held here. The same goes for the clock the engine runs on.
    RecordingTable views;
    engine::ManualClock clock;
    std::unique_ptr<engine::Engine> engine;
    shell::BaseController* base = nullptr;
    std::unique_ptr<TeenpattiMessageHandler> handler;
    std::vector<std::pair<int32_t, std::string>> sent;
    std::vector<CommonLibrary::TrackingEvent> tracked;
};

TEST_F(TeenpattiGameControllerTest, EachSceneLoadSendsTheOneRequestItsDataAsksFor) {
    struct Case {
        const char* name;
        Dictionary data;
        bool tableStored;
        int32_t request;  // the class sent, 0 for none
        const char* detail;
    };
    // The table being left and its template; the switch request is expected to carry the 4.
    const std::vector<int64_t> left{900, 4};
    using GPC = shell::GamePlayConstants;
    // The rows fix the order of choice: a switch beats a set-up, a false set-up flag counts as
    // none, and an index of 2 sends nothing even when it comes as text. An index that is not a
    // number falls back to the normal table.
    const std::vector<Case> cases = {
        {"switch and set-up: the switch wins",
         {{GPC::SWITCH_TABLE, std::any(left)}, {GPC::SEND_SETUP, std::any(true)}},
         true,
         CM::SwitchTable::CLASS_ID,
         "\"templateId\":4"},
        {"a rejoin", {{GPC::SEND_SETUP, std::any(true)}}, false, TM::Setup::CLASS_ID, "\"recon\":true"},
        {"a set-up flag that is false finds a game",
         {{GPC::SEND_SETUP, std::any(false)}},
         false,
         CM::FindMeAGame::CLASS_ID,
         "\"templateID\":0"},
        {"the lobby's choice",
         {{GPC::TABLE_INDEX, std::any(1)}, {GPC::USER_SELECTED_TEMPLATE_ID, std::any(12)}},
         false,
         CM::FindMeAGame::CLASS_ID,
         "\"templateID\":12"},
        {"a table index as text", {{GPC::TABLE_INDEX, std::any(std::string("2"))}}, false, 0, ""},
        {"a table index that does not read is the normal table",
         {{GPC::TABLE_INDEX, std::any(std::string("two"))}},
         false,
         CM::FindMeAGame::CLASS_ID,
         "\"receiverID\":-1"},
    };
    for (const Case& c : cases) {
        // The lists are emptied for each row, so counts cover one scene load, and what stays after
        // the loop comes from the last row.
        sent.clear();
        tracked.clear();
        // Removed first, so the table stored for the switch row cannot change what later rows
        // send.
        GameData::instance().removeSocketMessage<TM::TableInfo>();
        if (c.tableStored)
            GameData::instance().setSocketMessage(tableInfo());
        enterTable(c.data);
        std::vector<std::string> requests;
        // The three kinds of request are gathered together, so a load that sends two different
        // ones fails the count below.
        for (int32_t id : {CM::SwitchTable::CLASS_ID, TM::Setup::CLASS_ID, CM::FindMeAGame::CLASS_ID})
            for (const auto& json : sentOf(id))
                requests.push_back(std::to_string(id) + " " + json);
        if (c.request == 0) {
            EXPECT_TRUE(requests.empty()) << c.name;
        } else {
            ASSERT_EQ(requests.size(), 1u) << c.name;
            EXPECT_EQ(requests[0].rfind(std::to_string(c.request), 0), 0u) << c.name << ": " << requests[0];
            EXPECT_NE(requests[0].find(c.detail), std::string::npos) << c.name << ": " << requests[0];
        }
        // Asked for on every load, beside the table request, because no templates are ever stored
        // here.
        EXPECT_EQ(sentOf(CM::GetAllTemplate::CLASS_ID).size(), 1u) << c.name << ": no templates stored";
    }
    // The private table sent nothing but was tracked, with template 0 as -1.
    ASSERT_FALSE(tracked.empty());
    EXPECT_EQ(tracked.back().name, "PlayNowTable");
    EXPECT_EQ(tracked.back().value, "-1");
}

TEST_F(TeenpattiGameControllerTest, TheHandlerTakesATableRecordForAnyTableAndThenOnlyThatTablesFrames) {
    enterTable();
    // The frame carries the id the table will have, but until a table record arrives there is no
    // current table to match it with.
    receive(seatsOf({77, 5}), 900);
    EXPECT_TRUE(views.lines("seat2").empty()) << "no table yet: the seats are for another one";
    receive(tableInfo(), 900);
    EXPECT_EQ(GameData::instance().currTableID(), 900);
    receive(seatsOf({77, 5}), 901);
    EXPECT_TRUE(views.lines("seat2").empty()) << "another table's seats";
    receive(seatsOf({77, 5}), 900);
    EXPECT_FALSE(views.lines("seat2").empty());

    TM::TakeToLobby leave;
    leave.bootout = true;
    // The receiver is not the current table, and the order to leave is still obeyed.
    receive(leave, 12345);
    settle(3);
    EXPECT_EQ(base->currentSceneIndex(), kLobby);
    // Both the id and the stored record go, so the handler is ready to take the next table's
    // record.
    EXPECT_EQ(GameData::instance().currTableID(), 0);
    EXPECT_FALSE(GameData::instance().getSocketMessage<TM::TableInfo>());
}

TEST_F(TeenpattiGameControllerTest, ARoundFromItsSetupThroughTurnsAndWinnersToItsEnd) {
    enterTable();
    receive(tableInfo());
    receive(seatsOf({77, 5, 6}));
    // Drops the lines from joining, so the comparison below starts at the round's set-up.
    views.log.clear();

    TM::GameSetup setup;
    // Player 6 is the opposite case: seated at chair 4 but not in the sequence, so that seat gets
    // no deal, boot or card lines and shows up again only at the round's end.
    setup.playerSeq = std::vector<int64_t>{77, 5, 42};  // 42 has no seat
    setup.dealer = 5;
    setup.potSize = 200;
    receive(setup);
    TM::GameStatus dealing;
    // This status starts the deal, and the boots, cards and bar buttons in the log all come from
    // it.
    dealing.status = 2;
    receive(dealing);
    receive(notif(10, 77));
    // A chaal of 100 by player 5 that brings the pot to 300.
    receive(notif(3, 5, 100, 300));
    TM::PotWinners winners;
    winners.potAmount = 300;
    winners.winnerCardList.emplace();
    TM::PlayerCardDetails me;
    me.playerID = 77;
    // The joker list is present but empty, and the expected "cards" line has no jokers part.
    me.jokersInModifiedCards.emplace();
    me.playerHandCard = std::vector<std::optional<std::string>>{"1s", "1h", "1d"};
    winners.winnerCardList->emplace_back(me);
    // The list a player is in decides the seat's state: 6 for the winner and 11 for the opponent.
    winners.opponentCardList.emplace();
    TM::PlayerCardDetails other;
    other.playerID = 5;
    other.jokersInModifiedCards.emplace();
    other.playerHandCard = std::vector<std::optional<std::string>>{"2s", "3h", "9d"};
    winners.opponentCardList->emplace_back(other);
    receive(winners);
    // Both balances arrive while the win is being shown. The loser's appears at once as "chip
    // 900"; the user's 5300 is only stored, so no chip line for seat 2 is expected.
    TM::ChangeSeatBalance mine, theirs;
    mine.gplayerID = 77;
    mine.updateBal = 5300;
    theirs.gplayerID = 5;
    theirs.updateBal = 900;
    receive(mine);
    receive(theirs);
    TM::GameStatus over;
    over.status = 5;
    receive(over);

    const Log expected = {
        "seat3 dealer animated",
        "seat2 state 3",
        "seat3 state 3",  // DEALME for the seated players only
        "bar info 01",
        // the deal: the boot from every dealt-in seat, cards to them, the bar's buttons
        "seat2 bet 100 boot animated",
        "seat3 bet 100 boot animated",
        "deal 23",
        "bar info 00",
        "bar state 2",
        "bar turn 0",
        "bar stake 100",
        "seat2 turn 20",
        // a chaal by the other player
        "seat3 state 4",
        "seat3 bet 100 Chaal animated",
        // the pot winners
        "seat2 cards 1s,1h,1d",
        "seat2 state 6",
        "seat2 potAmount 300",
        "seat3 cards 2s,3h,9d",
        "seat3 state 11",
        "bar reset",
        // the user's balance waits for the win animation; the loser's shows
        "seat3 chip 900",
        // the end of the round
        "deal clear",
        "bar info 11",
        "bar reset",
        "bar stake 100",
        "seat0 left",
        "seat1 left",
        "seat2 state 0",
        "seat3 state 0",
        "seat4 state 0",
        "pot clear",
    };
    // The whole log is compared, so an extra call or two calls swapped fail the test as surely as
    // a lost one.
    EXPECT_EQ(views.log, expected);
    // Chair 2 is the user's, and the held balance is still there after the round's end.
    EXPECT_EQ(views.seats[2]->storeWinAmountTemp, 5300);
    EXPECT_EQ(views.pot->newValue, 0);
}

// A side show won between two other players glows the winner's hand, live only; one the user
// took part in leaves the glow to the user's seat states.
TEST_F(TeenpattiGameControllerTest, ASideShowWonBetweenTwoOthersGlowsTheWinnersHand) {
    TeenpattiGameController& table = enterTable();
    receive(tableInfo());
    receive(seatsOf({77, 5, 6}));
    struct Case {
        const char* what;
        int64_t winner, opponent, waited;
        std::vector<std::string> glow;
    };
    // Player 5 sits at chair 3, so a live win logs a glow there with delay 0 and count 4. A wait
    // of 3000 ms marks the second row as replayed, and the glow is left out.
    const Case cases[] = {
        {"two others, live", 5, 6, 0, {"seat3 glow 0 4"}},
        {"two others, replayed", 5, 6, 3000, {}},
        {"the user won", 77, 6, 0, {}},
        {"the user lost", 6, 77, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        views.log.clear();
        // For this type the playing user is the winner and the opponent is the one who lost.
        TM::GamePlayNotif won = notif(15, c.winner);
        won.opponentUser = c.opponent;
        won.receivedTimeDiff = c.waited;
        table.handleGamePlayNotifications(won);
        std::vector<std::string> seen;
        // Searches the whole line rather than a prefix, so a glow on the wrong seat is caught too.
        for (const std::string& line : views.log)
            if (line.find(" glow ") != std::string::npos)
                seen.push_back(line);
        EXPECT_EQ(seen, c.glow);
    }
}

TEST_F(TeenpattiGameControllerTest, TheRoundsEndStopsOnlyTheTablesOwnAnimations) {
    enterTable();
    receive(tableInfo());
    bool tableTween = false, otherTween = false;
    // Two identical delays of one second differ only in their group, so the group alone explains
    // which one survives.
    engine->tweens()
        .delayedCall(1, [&] { tableTween = true; })
        .setGroup(TeenpattiGameController::kTweenGroup);
    engine->tweens().delayedCall(1, [&] { otherTween = true; });
    TM::GameStatus over;
    over.status = 5;
    receive(over);
    // Ninety frames are 1.5 seconds, enough for both delays to have fired had neither been
    // stopped.
    for (int i = 0; i < 90; ++i)
        engine->step(1.0f / 60);
    EXPECT_FALSE(tableTween) << "the table's own animation stopped";
    EXPECT_TRUE(otherTween) << "a popup's or the shell's keeps running";
}

TEST_F(TeenpattiGameControllerTest, AReplayedTurnIsShortenedByItsWaitButNeverBelowZero) {
    TeenpattiGameController& table = enterTable();
    receive(tableInfo());
    receive(seatsOf({77, 5}));
    struct Case {
        int64_t waited;
        int32_t timeout;
        const char* ring;
    };
    // The wait is taken off the timeout: 20000 less 4500 leaves 15.5 seconds, which the view logs
    // as 15. With a wait of 25000 the result would be minus 5 and is held at 0.
    for (const Case c : {Case{0, 20000, "seat2 turn 20"}, Case{4500, 20000, "seat2 turn 15"},
                         Case{25000, 20000, "seat2 turn 0"}}) {
        views.log.clear();
        TM::GamePlayNotif turn = notif(10, 77);
        turn.playTimeout = c.timeout;
        turn.receivedTimeDiff = c.waited;
        table.handleGamePlayNotifications(turn);
        EXPECT_EQ(views.lines("seat2 turn"), Log{c.ring}) << c.waited;
        // The turn is the user's even when no time is left, since it stays theirs until another
        // notification says otherwise.
        EXPECT_TRUE(table.isMyTurn);
    }
    // Another player's turn is not the user's.
    table.handleGamePlayNotifications(notif(10, 5));
    EXPECT_FALSE(table.isMyTurn);
}

TEST_F(TeenpattiGameControllerTest, TheSideShowAnswerTravelsAsTheNumberTheCatalogueDeclares) {
    TeenpattiGameController& table = enterTable();
    TM::SideShowRequest request;
    request.fromUser = 5;
    // The request comes first because the answer takes its fromUser, 5, from it.
    table.onSideShowRequest(request);
    table.sendSideShowResponse(true);
    table.sendSideShowResponse(false);
    const auto answers = sentOf(TM::SideShowResponse::CLASS_ID);
    ASSERT_EQ(answers.size(), 2u);
    // The choice is written as 1 or 0, not true or false, so the JSON text is checked rather than
    // a field.
    EXPECT_NE(answers[0].find("\"accepted\":1"), std::string::npos) << answers[0];
    EXPECT_NE(answers[0].find("\"fromUser\":5"), std::string::npos) << answers[0];
    EXPECT_NE(answers[1].find("\"accepted\":0"), std::string::npos) << answers[1];
}

TEST_F(TeenpattiGameControllerTest, ASwitchWithNoTableToLeaveFallsBackToTheLobby) {
    const std::vector<int64_t> left{900, 4};
    enterTable({{shell::GamePlayConstants::SWITCH_TABLE, std::any(left)}});
    // No table record was stored, so there is nothing to leave and no switch request goes out.
    EXPECT_TRUE(sentOf(CM::SwitchTable::CLASS_ID).empty());
    // Nine seconds pass with the table still up and two more bring the lobby, so the fallback has
    // to come between 9 and 11 seconds after entry.
    for (int i = 0; i < 60 * 9; ++i)
        engine->step(1.0f / 60);
    EXPECT_EQ(base->currentSceneIndex(), kTable) << "still waiting";
    for (int i = 0; i < 60 * 2; ++i)
        engine->step(1.0f / 60);
    settle(3);
    EXPECT_EQ(base->currentSceneIndex(), kLobby);
}

TEST_F(TeenpattiGameControllerTest, ReturningFromTheBackgroundMovesTheRingsOnAndJumpsThePot) {
    TeenpattiGameController& table = enterTable();
    // Sets the pot's target by hand, as no round has been played to fill it.
    views.pot->newValue = 650;
    views.log.clear();
    table.onAppResume(4000);
    // No players have been seated, so even an empty chair is told how long the app was away.
    EXPECT_EQ(views.lines("seat0"), Log{"seat0 fixTurn 4000"});
    // A pot that counted up would have " animated" at the end of this line.
    EXPECT_EQ(views.lines("pot"), Log{"pot add 650"}) << "at its target, without counting";
    EXPECT_EQ(views.seats[4]->cardAnimsKilled, 1);
}

// The stand-in seat's ring follows the turn's clock: after a stay away it goes on from the share
// of the turn gone, and a turn that ran out meanwhile is over, never a negative time.
TEST(TeenpattiStandInSeat, TheRingResumesFromTheShareOfTheTurnGone) {
    // This test has no fixture, so it clears the shared services itself.
    shell::ControllerServices::instance().reset();
    shell::ControllerServices::instance().writeLog = [](const std::string&) {};
    engine::ManualClock clock;
    engine::Engine engine(clock);
    engine::Node& root = engine.createRoot("Table");
    engine::Node& layer1 = root.addChild("layer1");
    engine::Node& layer2 = root.addChild("layer2");
    TeenpattiTableViews views = TeenpattiTableBuilder::build(layer1, layer2);
    // One frame runs before the nodes are looked up and used.
    engine.step(1.0f / 60);
    engine::Node* fill = engine.find("Table/layer2/TeenpattiPlayerViews/PlayerView2/TurnTimer/ColorFill");
    ASSERT_NE(fill, nullptr);

    views.seats[2]->setState(PlayerView::PlayerStates::JOINED);
    views.seats[2]->setTurn(true, 20);
    // The clock moves without a step, as it does while the app is in the background, and fixTurn
    // is told the same 5000 ms.
    clock.advance(5);  // away, no frames
    views.seats[2]->fixTurn(5000);
    engine.step(1.0f / 60);
    // Five of twenty seconds are gone, so a quarter of the ring is filled.
    EXPECT_NEAR(fill->getComponent<engine::Image>()->fillAmount(), 0.25, 0.01);
    EXPECT_TRUE(fill->activeInHierarchy());

    // Together with the first 5 seconds this makes 35, well past the turn's 20, so the ring is
    // hidden rather than filled beyond its end.
    clock.advance(30);
    views.seats[2]->fixTurn(30000);
    engine.step(1.0f / 60);
    EXPECT_FALSE(fill->activeInHierarchy()) << "the turn ran out while away";
}

}  // namespace
