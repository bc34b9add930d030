// The poker session controller on a running scene machine with recording views: what it asks of
// the server as the scene loads, the seat list in chair order, late frames, the winner sequence
// with every pot credited once, and the order of a resume.

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "games/poker/PokerGameController.h"
#include "games/poker/PokerGameData.h"
#include "games/poker/PokerGameModule.h"
#include "games/poker/messages/PokerMessage/ChangeSeatBalance.h"
#include "games/poker/messages/PokerMessage/DealCards.h"
#include "games/poker/messages/PokerMessage/GamePlayNotif.h"
#include "games/poker/messages/PokerMessage/GamePlayTurn.h"
#include "games/poker/messages/PokerMessage/GameSetup.h"
#include "games/poker/messages/PokerMessage/GameStatus.h"
#include "games/poker/messages/PokerMessage/LeaveTable.h"
#include "games/poker/messages/PokerMessage/PlayerBet.h"
#include "games/poker/messages/PokerMessage/PlayerBetList.h"
#include "games/poker/messages/PokerMessage/PlayerCardDetails.h"
#include "games/poker/messages/PokerMessage/PotWinnerList.h"
#include "games/poker/messages/PokerMessage/PotWinners.h"
#include "games/poker/messages/PokerMessage/Setup.h"
#include "games/poker/messages/PokerMessage/SwitchGameHandlerRequest.h"
#include "games/poker/messages/PokerMessage/SwitchPopUpResponse.h"
#include "games/poker/messages/PokerMessage/SwitchTableDetail.h"
#include "games/poker/messages/PokerMessage/TableInfo.h"
#include "games/poker/messages/PokerMessage/TableSeat.h"
#include "games/poker/messages/PokerMessage/TableSeats.h"
#include "games/poker/messages/PokerMessage/TableState.h"
#include "games/poker/messages/PokerMessage/TakeToLobby.h"
#include "games/poker/views/AutoRefillButton.h"
#include "games/poker/views/MainChipContainer.h"
#include "games/poker/views/PokerChipFlights.h"
#include "games/poker/views/PokerCommunityCards.h"
#include "games/poker/views/PokerPotHolder.h"
#include "games/poker/views/PokerSeatView.h"
#include "games/poker/views/PokerTableBets.h"
#include "games/poker/views/PokerTableBoard.h"
#include "messages/JavaWrapper.h"
#include "messages/common/CommonMessage/ABFeatures.h"
#include "messages/common/CommonMessage/AutoRefill.h"
#include "messages/common/CommonMessage/ChatResponse.h"
#include "messages/common/CommonMessage/CurrentTableInfo.h"
#include "messages/common/CommonMessage/FindMeAGame.h"
#include "messages/common/CommonMessage/GetAllTemplate.h"
#include "messages/common/CommonMessage/SwitchTable.h"
#include "shell/controller/BaseController.h"
#include "shell/controller/ControllerServices.h"
#include "shell/popups/PopupLayer.h"
#include "shell/roles/WidgetRoles.h"
#include "shell/state/GameData.h"
#include "shell/state/NameConstants.h"
#include "shell/state/UserData.h"
#include "shell/util/GamePlayConstants.h"
#include "shell/util/GamePlayUtils.h"
#include "shell/util/LocalStorageUtility.h"
#include "table/TableScene.h"
#include "table/popups/BackMenu.h"
#include "table/popups/SwitchPopupScript.h"
#include "table/widgets/CardView.h"
#include "table/widgets/SwitchGameMinScript.h"
#include "table/widgets/TableAnnouncementView.h"
#include "table/widgets/TurnTimer.h"
#include "tests/shell/PrefsFixture.h"
#include "tests/support/FakeGameModule.h"
#include "tests/support/QuietLobbyPopupRoles.h"
#include "tests/support/QuietWidgetRoles.h"
#include "tests/support/StandInController.h"

namespace {

namespace PM = PokerMessage;
namespace CM = CommonMessage;
using poker::PokerGameController;
using poker::PokerPlayerView;
using shell::GameData;
using States = PokerPlayerView::PlayerStates;
constexpr int kPokerTable = 9;

using Log = std::vector<std::string>;

// A seat that records calls instead of drawing them. What concerns one seat goes to its own
// seatLog, while the calls whose order among seats and table matters on a resume go to the shared
// log. State, chips and name are really stored, so the controller reads back what it wrote.
struct FakeSeat : PokerPlayerView {
    FakeSeat(int32_t c, Log& l) : chair_(c), log(l) {}
    int32_t chair() const override { return chair_; }
    States state() const override { return state_; }
    // The entry carries " anim" when animatePlayerState is set at the moment of the call, and the
    // flag then goes back to true. A silent change therefore needs the flag cleared before that
    // very call: "state 0" means it was cleared, "state 0 anim" that it was not.
    void setState(States s) override {
        state_ = s;
        note("state " + std::to_string(static_cast<int>(s)) + (animatePlayerState ? " anim" : ""));
        animatePlayerState = true;
    }
    int64_t getChip() const override { return chips; }
    void setChip(int64_t c) override { chips = c; }
    void setPlayerName(const std::string& n) override { name = n; }
    void setPlayerImage(const std::optional<engine::Sprite>&) override { note("picture"); }
    void setDealer(bool animate) override { note(std::string("dealer") + (animate ? " anim" : "")); }
    void clearDealer() override {}
    void showMyCards(const std::vector<std::string>&, bool) override { note("myCards"); }
    void setOpenCardsDataVrell(const std::vector<std::string>&, bool animate) override {
        note(std::string("open") + (animate ? " anim" : ""));
    }
    void HighLightFinalCards(const std::vector<std::string>&, bool) override {}
    // Stars and plain flights log different words but share pay(), so a test lands the chips the
    // same way whichever of the two the controller chose.
    void ShowWinning_Stars_Vrell(int64_t amount, PotPayout payout) override {
        note("stars " + std::to_string(amount));
        pay(std::move(payout));
    }
    void ShowPotAnim_vrell(int64_t amount, PotPayout payout) override {
        note("flight " + std::to_string(amount));
        pay(std::move(payout));
    }
    // The chips leave at once; each arrival lands them and ends their flight.
    void pay(PotPayout payout) {
        // The departure is reported within the call itself, before anything is queued, so a
        // controller that reacts to chips leaving does so before this function returns.
        if (payout.fly)
            payout.fly();
        // The payout moves into a closure that waits until the test runs it. Until then the winner
        // sequence stands still, which lets a test check the balances between departure and
        // landing.
        arrivals.push_back([p = std::move(payout)] {
            // Landing is reported before the end of the flight. Either callback may be empty, so
            // each is tested first. In the winner test, running one such entry both credits the
            // seat and brings on the next pot's highlight.
            if (p.arrived)
                p.arrived();
            if (p.done)
                p.done();
        });
    }
    void ResetPlayerForNewGame() override { note("reset"); }
    // Queued arrivals are dropped without being run, as when real flights are cut short. Their
    // callbacks never come, so a payout that was in the air has to be settled by the controller.
    void endAnimations() override { arrivals.clear(); }
    // Written to the shared log rather than seatLog, because the resume test checks where the five
    // timer shifts fall among the table's own entries.
    void shiftTurnTimer(int64_t ms) override { log.push_back("shift " + std::to_string(ms)); }
    void resetAfterResume() override { log.push_back("seatResume"); }
    void showChatText(const std::string& t) override { note("chat " + t); }
    void note(const std::string& what) { seatLog.push_back(what); }

    int32_t chair_;
    // The fixture's log, held by reference and shared with the table view, which gives one
    // timeline across all views.
    Log& log;
    States state_ = States::LEFT;
    int64_t chips = 0;
    std::string name;
    // Calls on this seat alone, in order. Tests look at its front for the first state set and at
    // its back for the latest call.
    Log seatLog;
    // One entry for each payout in flight, oldest first. A test runs an entry to make the chips
    // land.
    std::vector<std::function<void()>> arrivals;
};

// The table side of the recording views. Calls that a test checks write a line to the shared log,
// and the empty overrides are there to satisfy the interface. Values that the controller may
// rewrite, such as the deal type and the recon flag, are part of the line.
struct FakeTable : poker::PokerTableView {
    explicit FakeTable(Log& l) : log(l) {}
    void showTableInfo(const PM::TableInfo& i) override {
        log.push_back("info " + std::to_string(i.tableID));
    }
    void disableLeaveTableButtons() override {}
    void onTableState(const PM::TableState& s) override {
        log.push_back("state " + std::to_string(s.tableState));
    }
    void clearTable() override { log.push_back("clear"); }
    void onGameStatus(const PM::GameStatus&) override {}
    void onGamePlayTurn(const PM::GamePlayTurn&) override {}
    // The suffix shows the flag as the view receives it. A test can send a notification with recon
    // unset and a waiting time, and see from "notif recon" that the controller set it.
    void onGamePlayNotif(const PM::GamePlayNotif& n) override {
        log.push_back(std::string("notif") + (n.recon ? " recon" : ""));
    }
    void showCommunityCards(const PM::DealCards& c) override {
        log.push_back("community " + std::to_string(c.dealType) + (c.recon ? " recon" : ""));
    }
    void onBetList(const PM::PlayerBetList&) override {}
    void setBlindState(bool) override {}
    void resetCommunityCardsAndPots() override { log.push_back("resetPots"); }
    void RemoveTurnTimerForAll() override { log.push_back("removeTimers"); }
    void disablePreSelections() override {}
    void disablePlayButtons() override {}
    void BetViewAllInReset() override {}
    // The callback is stored, not called, so the sequence halts at this pot until the test runs
    // the entry. That makes each highlight a step the test takes by hand.
    void performWinAnimation(const PM::PotWinners& w, std::function<void()> done) override {
        log.push_back("highlight " + std::to_string(w.playerID));
        highlights.push_back(std::move(done));
    }
    // All types go into a single entry, so the list {0} reads "keepPots 0" and an empty list would
    // read just "keepPots".
    void ClearUnhandledPots(const std::vector<int32_t>& types) override {
        std::string kept = "keepPots";
        for (const int32_t type : types)
            kept += " " + std::to_string(type);
        log.push_back(kept);
    }
    void payOutPot(int32_t type) override { log.push_back("payPot " + std::to_string(type)); }
    void flyPotToSeat(int32_t type, PokerPlayerView& seat, int64_t) override {
        log.push_back("potFlight " + std::to_string(type) + " to " + std::to_string(seat.chair()));
    }
    // Logs how many seats get cards and drops the finish callback, so with this view a deal does
    // not report its end.
    void dealHoleCards(const std::vector<PokerPlayerView*>& seats, float, std::function<void()>) override {
        log.push_back("deal " + std::to_string(seats.size()));
    }
    void killHoleCardDeal() override { log.push_back("killDeal"); }
    void flyRefillChips(const engine::Node&, PokerPlayerView&, float) override {
        log.push_back("refillFlight");
    }
    void stopChipFlight() override { log.push_back("stopFlight"); }
    // Callbacks of highlights that were cut short are discarded first. After a resume the front of
    // the list is thus the replayed highlight and not one left over from before the pause.
    void endAllAnimations() override {
        highlights.clear();
        log.push_back("endAnimations");
    }
    Log& log;
    // Completion callbacks of the pots highlighted so far, in order. Tests run the front entry to
    // end a highlight.
    std::vector<std::function<void()>> highlights;
};

// Builds one seat as the server lists it. The login name is derived from the id, so player 11 is
// "P11" and a seat's name can be checked from the id alone. An empty seat is written seat(0, 0,
// 0): player 0 in state 0, still with a player record.
PM::TableSeat seat(int64_t player, int64_t balance, int32_t state = 1) {
    PM::TableSeat s;
    s.playerID = player;
    s.state = state;
    s.seatPlayerBalance = balance;
    s.player.emplace();
    s.player->playerID = player;
    s.player->loginID = "P" + std::to_string(player);
    s.player->imageURL = "NA";
    return s;
}
// The order of the list is the order around the server's table, which the controller then turns so
// that the player sits at chair 2.
PM::TableSeats seatsOf(const std::vector<PM::TableSeat>& list) {
    PM::TableSeats m;
    m.seats.emplace(list.begin(), list.end());
    return m;
}
// In these tests type 0 is the main pot and type 1 a side pot. The winning cards are fixed to the
// ace of spades and king of hearts, which the test with real views puts on the board to see them
// rise.
PM::PotWinners potWinner(int64_t player, int32_t type, int64_t amount) {
    PM::PotWinners w;
    w.playerID = player;
    w.potType = type;
    w.potAmount = amount;
    w.winnerCardType = 3;
    w.winnerCardList.emplace();
    w.winnerCardList->playerHandCard.emplace(std::vector<std::optional<std::string>>{"1s", "13h"});
    return w;
}

// Runs the real controller in a real engine on a hand-driven clock, with the fakes in place of its
// views. Outgoing messages end up in `sent`, and view calls in `log` and each seat's seatLog. No
// server answers: a test enters the table, hands frames straight to the controller, and steps the
// engine to let time pass.
class PokerGameControllerTest : public shell::PrefsFixture {
  protected:
    void SetUp() override {
        shell::PrefsFixture::SetUp();
        // The session data, user data and poker data are singletons that outlive a test, so each
        // is put back to a known state here. Game 3 and player 77 are the values that the message
        // and seat checks below rely on.
        GameData& data = GameData::instance();
        data.clearData();
        data.gameId = 3;
        data.isSwitchGame = data.isMegaBonus = false;
        data.setCurrTableID(0);
        shell::UserData::instance() = shell::UserData{};
        shell::UserData::instance().playerID = 77;
        poker::PokerGameData::Instance().reset();
        shell::ControllerServices& services = shell::ControllerServices::instance();
        // The reset comes before the hooks are assigned, so the log and the message hook are set
        // on a fresh set of services.
        services.reset();
        services.writeLog = [](const std::string&) {};
        // Each message is written to JSON the moment it is sent and kept with its class id, so
        // later changes to the message object cannot alter what the test sees.
        services.sendMessage = [this](CommonLibrary::AbstractMessage& m) {
            sent.push_back({m.classID, CommonLibrary::JavaWrapper::write(m)});
        };
        testing_support::QuietWidgetRoles::install();
        testing_support::QuietLobbyPopupRoles::install();
        for (int32_t c = 0; c < 5; ++c)
            seats[static_cast<std::size_t>(c)] = std::make_unique<FakeSeat>(c, log);
        // The controller gets plain pointers into the fixture, which keeps ownership of the fakes.
        // One set serves every table that a test enters, so their logs and chips carry over when a
        // test loads the scene again.
        PokerGameController::setViewFactory([this](PokerGameController&) {
            PokerGameController::Views views;
            views.table = &tableView;
            for (std::size_t c = 0; c < 5; ++c)
                views.seats[c] = seats[c].get();
            return views;
        });
        // Stands in for the replay of frames held back during a pause. It leaves a mark in the
        // shared log, which shows when in the resume the controller asks for it.
        PokerGameController::setPausedFrameReplay([this] { log.push_back("replayPaused"); });

        engine = std::make_unique<engine::Engine>(clock);
        engine->registerScene(
            0, [](engine::Engine& e) { e.createRoot("Boot").addComponent<shell::BaseController>(); });
        // A placeholder under the lobby's index, so that a return to the lobby has a scene to load
        // and can be checked by that index.
        engine->registerScene(8, [](engine::Engine& e) {
            e.createRoot("PokerLobby")
                .addComponent<testing_support::StandInController>("PokerLobbyController");
        });
        engine->registerScene(kPokerTable, [](engine::Engine& e) {
            table::TableScene::build<PokerGameController>(e, "PokerGameController");
        });
        engine->loadScene(0);
        // Scene 0 creates the BaseController as a component, so its instance can be fetched only
        // after that scene has been loaded.
        base = shell::BaseController::Instance();
        settle();
    }
    void TearDown() override {
        // The engine goes first, because its scenes hold controllers that point at the fixture's
        // views and use the services. Once they are gone, the factory, the replay hook and the
        // roles can be taken away.
        engine.reset();
        PokerGameController::setViewFactory({});
        PokerGameController::setPausedFrameReplay({});
        shell::WidgetRoles::reset();
        shell::ControllerServices::instance().reset();
        shell::PrefsFixture::TearDown();
    }
    // Steps until the scene change is over, then one frame more. The loop is capped at 100 frames,
    // about 1.7 s of game time, so a load that never ends leads to a failed check and not to a
    // hanging test.
    void settle() {
        for (int i = 0; i < 100 && base->isLoading(); ++i)
            engine->step(1.0f / 60);
        engine->step(1.0f / 60);
    }
    // Time moves in whole frames of 0.1 s and is rounded up: step(0.45f) runs five frames, or 0.5
    // s, and step(0.05f) runs one. Tests that look at something in mid-flight depend on this.
    void step(float seconds) {
        for (float t = 0; t < seconds; t += 0.1f)
            engine->step(0.1f);
    }
    // The dictionary is the scene's load data, from which the controller decides what to ask of
    // the server; empty means none. Each call loads the table scene anew, so a test that enters
    // again takes the returned reference again.
    PokerGameController& enterTable(shell::CommonData::Dictionary data = {}) {
        shell::BaseController::SwitchScene(kPokerTable, std::move(data));
        settle();
        PokerGameController* table = PokerGameController::Instance();
        EXPECT_NE(table, nullptr);
        return *table;
    }
    // Returns the JSON of the messages of one class in the order they were sent. Tests clear
    // `sent` between cases, so the counts cover the current case alone.
    std::vector<std::string> sentOf(int32_t classID) const {
        std::vector<std::string> out;
        for (const auto& [id, json] : sent)
            if (id == classID)
                out.push_back(json);
        return out;
    }
    FakeSeat& chair(std::size_t c) { return *seats[c]; }
    // The player at chair 2, opponents 11 and 12 at chairs 3 and 4.
    void seatThree(PokerGameController& table) {
        // The player is first in the list and lands on chair 2, so 11 and 12 follow on 3 and 4 and
        // the empty seats wrap round to 0 and 1. The balances 1000, 500 and 400 are the starting
        // point of the chip sums in the tests.
        auto list = seatsOf({seat(77, 1000), seat(11, 500), seat(12, 400), seat(0, 0, 0), seat(0, 0, 0)});
        table.onTableSeats(list);
    }

    testing_support::FakeGameModule teenPatti{1, 4, 5};
    // Declared before the engine, which is built on a reference to it and so must be destroyed
    // first.
    engine::ManualClock clock;
    std::unique_ptr<engine::Engine> engine;
    shell::BaseController* base = nullptr;
    std::vector<std::pair<int32_t, std::string>> sent;
    // Stands before tableView and seats, since both keep a reference to it from construction to
    // destruction.
    Log log;
    FakeTable tableView{log};
    std::array<std::unique_ptr<FakeSeat>, 5> seats;
};

bool has(const std::string& json, const std::string& part) {
    return json.find(part) != std::string::npos;
}

TEST_F(PokerGameControllerTest, ASceneLoadAsksForAGameARejoinOrAnotherTable) {
    // From the lobby: the high-stakes table of template 14.
    enterTable({{shell::GamePlayConstants::TABLE_INDEX, std::any(int32_t{1})},
                {shell::GamePlayConstants::USER_SELECTED_TEMPLATE_ID, std::any(int32_t{14})}});
    // Table index 1 comes out as a fixed-limit request, and the template is passed on unchanged.
    // The receiver is -1 because no table id is stored at this point.
    auto find = sentOf(CM::FindMeAGame::CLASS_ID);
    ASSERT_EQ(find.size(), 1u);
    EXPECT_TRUE(has(find[0], R"("templateID":14)") && has(find[0], R"("fixedLimit":true)") &&
                has(find[0], R"("gameId":3)") && has(find[0], R"("receiverID":-1)"))
        << find[0];
    EXPECT_EQ(sentOf(CM::GetAllTemplate::CLASS_ID).size(), 1u);

    // Load data without the lobby's keys: the play-now table, the server's choice of template.
    sent.clear();
    enterTable();
    find = sentOf(CM::FindMeAGame::CLASS_ID);
    ASSERT_EQ(find.size(), 1u);
    EXPECT_TRUE(has(find[0], R"("templateID":0)") && has(find[0], R"("fixedLimit":false)")) << find[0];

    // The login's rejoin.
    sent.clear();
    // The rejoin takes its table from the stored CurrentTableInfo: the load data holds just a
    // flag, yet the Setup message goes to table 900 with recon set.
    CM::CurrentTableInfo current;
    current.tableId = 900;
    current.gid = 3;
    GameData::instance().setSocketMessage(current);
    enterTable({{shell::GamePlayConstants::SEND_SETUP, std::any(true)}});
    const auto setup = sentOf(PM::Setup::CLASS_ID);
    ASSERT_EQ(setup.size(), 1u);
    EXPECT_TRUE(has(setup[0], R"("receiverID":900)") && has(setup[0], R"("recon":true)")) << setup[0];
    EXPECT_TRUE(sentOf(CM::FindMeAGame::CLASS_ID).empty());

    // Another table of the one stored: its template, and the limits of a table with no teen
    // patti record.
    sent.clear();
    PM::TableInfo info;
    info.tableID = 900;
    info.templateId = 21;
    GameData::instance().setSocketMessage(info);
    // The switch value holds the table id and then the template id. The stored TableInfo above is
    // needed as well: without one, no request goes out, as the fallback test below shows.
    enterTable({{shell::GamePlayConstants::SWITCH_TABLE, std::any(std::vector<int64_t>{900, 21})}});
    const auto sw = sentOf(CM::SwitchTable::CLASS_ID);
    ASSERT_EQ(sw.size(), 1u);
    EXPECT_TRUE(has(sw[0], R"("templateId":21)") && has(sw[0], R"("fixedLimit":true)") &&
                has(sw[0], R"("nlType":0)") && has(sw[0], R"("receiverID":900)"))
        << sw[0];

    // The switch is read before the rejoin, and a rejoin only when the login asked for one.
    struct Row {
        shell::CommonData::Dictionary data;
        int32_t sentClass;
    };
    // With both keys present the switch wins and no Setup is sent. A SEND_SETUP of false counts as
    // no request at all, so the table searches for a game as it does with empty load data.
    const Row rows[] = {
        {{{shell::GamePlayConstants::SEND_SETUP, std::any(true)},
          {shell::GamePlayConstants::SWITCH_TABLE, std::any(std::vector<int64_t>{900, 21})}},
         CM::SwitchTable::CLASS_ID},
        {{{shell::GamePlayConstants::SEND_SETUP, std::any(false)}}, CM::FindMeAGame::CLASS_ID},
    };
    for (const Row& r : rows) {
        sent.clear();
        enterTable(r.data);
        EXPECT_EQ(sentOf(r.sentClass).size(), 1u) << r.sentClass;
        EXPECT_TRUE(sentOf(PM::Setup::CLASS_ID).empty()) << r.sentClass;
    }
}

// The auto-refill switch introduces the feature only while the introduction is due and the
// player has not turned the setting off; the table tells the server the setting either way.
TEST_F(PokerGameControllerTest, TheAutoRefillSwitchShowsOnlyWhileDueAndWithTheSettingOn) {
    using NC = shell::NameConstants;
    using LS = shell::LocalStorageUtility;
    struct Case {
        // An empty optional means that the key is missing from local storage, which is not the
        // same as a stored false: a missing setting reads as true afterwards.
        std::optional<bool> setting, due;
        bool shown, dueAfter;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, true, true},  // the first poker table ever
        {false, true, false, false},               // turned off elsewhere: never introduced
        {true, false, false, false},               // already introduced
        {true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.setting.value_or(-1) << " " << c.due.value_or(-1));
        for (const auto& [key, value] :
             {std::pair<const char*, std::optional<bool>>{NC::POKER_AUTO_REFIL, c.setting},
              {NC::POKER_AUTO_REFIL_NUJ, c.due}})
            value ? LS::storeLocally(key, *value) : LS::clearData(key);
        // Cleared for each case, because the check further down expects exactly one AutoRefill
        // message from this entry.
        sent.clear();
        PokerGameController& table = enterTable();
        ASSERT_NE(table.autoRefillButton(), nullptr);
        EXPECT_EQ(table.autoRefillButton()->node().activeSelf(), c.shown);
        EXPECT_FALSE(table.autoRefillButton()->toolTip()->activeSelf());
        // The stored "due" flag is part of the result: with the setting off, a flag stored as true
        // is false once the table has loaded, so the introduction does not come back later.
        EXPECT_EQ(LS::getBooleanValue(NC::POKER_AUTO_REFIL_NUJ), c.dueAfter);
        EXPECT_EQ(LS::getBooleanValue(NC::POKER_AUTO_REFIL), c.setting.value_or(true));
        const auto refill = sentOf(CommonMessage::AutoRefill::CLASS_ID);
        ASSERT_EQ(refill.size(), 1u);
        EXPECT_TRUE(
            has(refill[0], c.setting.value_or(true) ? "\"autoRefill\":true" : "\"autoRefill\":false"));
        EXPECT_TRUE(has(refill[0], "\"receiverID\":-1")) << "no table stored yet";
        // A short while later the switch sits under its mask and the tooltip on the table's layer.
        step(0.3f);
        EXPECT_EQ(table.autoRefillButton()->node().parent()->name(), "AutoRefillMask");
        EXPECT_EQ(table.autoRefillButton()->toolTip()->parent()->name(), "layer2");
        // Leaving for the lobby takes the table down, so the next case enters a newly built one
        // that reads the storage again.
        shell::BaseController::SwitchScene(8);
        settle();
    }
}

TEST_F(PokerGameControllerTest, ASwitchWithoutAStoredTableFallsBackToTheLobby) {
    enterTable({{shell::GamePlayConstants::SWITCH_TABLE, std::any(std::vector<int64_t>{900, 21})}});
    EXPECT_TRUE(sentOf(CM::SwitchTable::CLASS_ID).empty());
    // Half a second past the limit lets the fallback fire, and settle() then carries the scene
    // change to its end before the index is read.
    step(PokerGameController::kSwitchFallbackSeconds + 0.5f);
    settle();
    EXPECT_EQ(base->currSceneIndex(), 8);
}

TEST_F(PokerGameControllerTest, SeatListsTurnThePlayerToChairTwo) {
    struct Case {
        std::vector<int64_t> players;
        std::array<int64_t, 5> chairs;
    };
    // With the player at list index p of n seats, chair c shows seat (p + c - 2) mod n. For {1, 2,
    // 3, 4, 77}, p is 4, so chair 0 shows index 2 (player 3) and chair 3 wraps to index 0 (player
    // 1). A list without the player is turned as if p were 0, which puts the first seat at chair
    // 2.
    const std::vector<Case> cases = {
        {{77, 1, 2, 3, 4}, {3, 4, 77, 1, 2}},
        {{1, 2, 77, 3, 4}, {1, 2, 77, 3, 4}},
        {{1, 2, 3, 4, 77}, {3, 4, 77, 1, 2}},
        {{1, 2, 3, 4, 5}, {4, 5, 1, 2, 3}},
        // More seats than chairs: the two either side of the player.
        {{1, 2, 3, 4, 5, 77, 6}, {4, 5, 77, 6, 1}},
    };
    PokerGameController& table = enterTable();
    // All lists go to the same table, so each one also checks that the players of the list before
    // are replaced on every chair.
    for (const Case& c : cases) {
        std::vector<PM::TableSeat> list;
        for (int64_t p : c.players)
            list.push_back(seat(p, 100 * p));
        auto message = seatsOf(list);
        table.onTableSeats(message);
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(chair(i).playerID, c.chairs[i]) << "chair " << i << " of " << c.players.size();
            EXPECT_EQ(chair(i).name, "P" + std::to_string(c.chairs[i]));
        }
    }
}

TEST_F(PokerGameControllerTest, OnlyLaterSeatListsAnimateOthersJoiningAndAWinnerKeepsItsChips) {
    PokerGameController& table = enterTable();
    seatThree(table);
    // On the first list the player's own seat is set with animation, while the opponents, who were
    // already sitting there, appear without.
    EXPECT_EQ(chair(2).seatLog.front(), "state 0 anim");
    EXPECT_EQ(chair(3).seatLog.front(), "state 0");
    // Player 13 is fourth in the list, and index 3 turned by two wraps round to chair 0. The
    // player's balance is lowered to 900 in the same list, to see whether a seat marked as winner
    // takes it over.
    auto second = seatsOf({seat(77, 900), seat(11, 500), seat(12, 400), seat(13, 50), seat(0, 0, 0)});
    chair(2).AmiAWinner = true;
    table.onTableSeats(second);
    EXPECT_NE(std::find(chair(0).seatLog.begin(), chair(0).seatLog.end(), "state 0 anim"),
              chair(0).seatLog.end());
    EXPECT_EQ(std::count(chair(3).seatLog.begin(), chair(3).seatLog.end(), "state 0"), 1)
        << "a joined seat keeps its state";
    // The seat is marked as a winner, so the 900 of the list is passed over. Its chips are left to
    // the winner sequence, which credits the pot itself.
    EXPECT_EQ(chair(2).chips, 1000);
    // A balance for a player with no seat is ignored.
    PM::ChangeSeatBalance stranger;
    // No seat holds player 5. The balance of 1 differs from every chip count in this test, so it
    // would show on whichever seat took it.
    stranger.gplayerID = 5;
    stranger.updateBal = 1;
    table.changeSeatBalanceHandler(stranger);
    for (const auto& s : seats)
        EXPECT_NE(s->chips, 1);
}

TEST_F(PokerGameControllerTest, FramesThatWaitedAreDrawnWithoutAnimation) {
    PokerGameController& table = enterTable();
    seatThree(table);
    PM::DealCards cards;
    cards.dealType = 3;
    // A waiting time above zero is enough to mark a frame as late. The deal of type 3 then reaches
    // the view as type 1000 with recon set, which is the first entry compared below.
    cards.receivedTimeDiff = 400;
    table.OnCommunityCardsReceive(cards);
    PM::GamePlayNotif notif;
    notif.receivedTimeDiff = 1;
    table.onGamePlayNotif(notif);
    PM::GameSetup setup;
    setup.dealer = 11;
    setup.receivedTimeDiff = 10;
    table.onGameSetup(setup);
    PM::ChangeSeatBalance refill;
    refill.gplayerID = 12;
    refill.updateBal = 2000;
    refill.refill = true;
    refill.receivedTimeDiff = 5;
    table.changeSeatBalanceHandler(refill);
    // The whole log is compared, so it also proves what did not happen: the late refill left no
    // "refillFlight" entry, and its balance of 2000 was set directly.
    EXPECT_EQ(log, (Log{"community 1000 recon", "notif recon", "clear"}));
    EXPECT_EQ(chair(3).seatLog.back(), "dealer");
    EXPECT_EQ(chair(4).chips, 2000);

    // On time, the refill flies first and lands a second later.
    refill.receivedTimeDiff = 0;
    refill.updateBal = 3000;
    table.changeSeatBalanceHandler(refill);
    // An on-time refill starts with the flight. The old balance stays on the seat until the chips
    // land, so 2000 is still shown here.
    EXPECT_EQ(log.back(), "refillFlight");
    EXPECT_EQ(chair(4).chips, 2000);
    step(1.2f);
    EXPECT_EQ(chair(4).chips, 3000);
}

TEST_F(PokerGameControllerTest, TheWinnerSequenceShowsEachPotAndCreditsEveryWinnerOnce) {
    PokerGameController& table = enterTable();
    seatThree(table);
    PM::PotWinnerList list;
    list.potWinners.emplace(
        std::vector<std::optional<PM::PotWinners>>{potWinner(77, 0, 300), potWinner(11, 1, 200)});
    // An empty list of opponents' cards means that nobody shows a hand.
    list.opponentCardList.emplace();
    table.HandlePotWinners(list);
    EXPECT_TRUE(chair(2).AmiAWinner && chair(3).AmiAWinner);
    // No showdown: the first pot waits 1.5 s.
    EXPECT_TRUE(tableView.highlights.empty());
    step(1.6f);
    ASSERT_EQ(tableView.highlights.size(), 1u);
    EXPECT_EQ(log.back(), "highlight 11") << "the side pot first";
    // The callback is taken out and the list cleared before it runs, so the next highlight the
    // controller asks for is sure to be at the front again.
    auto next = std::move(tableView.highlights.front());
    tableView.highlights.clear();
    // Looks the glow up at each call, so the same lambda serves the check before and the check
    // after the player's own pot.
    auto glowing = [&table] { return table.mainChipContainer()->parts().glowImg->node().activeSelf(); };
    next();
    ASSERT_EQ(chair(3).arrivals.size(), 1u);
    EXPECT_TRUE(chair(3).ShouldIcallFirst);
    EXPECT_FALSE(glowing()) << "another player's pot leaves the chip counter alone";
    // Moved out first for the same reason as the highlight: the running closure no longer belongs
    // to the vector that is being cleared.
    auto arrive = std::move(chair(3).arrivals.front());
    chair(3).arrivals.clear();
    arrive();
    // 500 from the seat list plus the side pot of 200. The amount is added when the chips arrive,
    // not when they leave.
    EXPECT_EQ(chair(3).chips, 700);
    EXPECT_EQ(log.back(), "highlight 77") << "then the main pot";
    tableView.highlights.front()();
    EXPECT_TRUE(glowing()) << "the player's pot makes the chip counter glow";
    chair(2).arrivals.front()();
    EXPECT_EQ(chair(2).chips, 1300);
    EXPECT_FALSE(table.sequenceRunning());
    EXPECT_EQ(log.back(), "killDeal");
    EXPECT_FALSE(chair(2).AmiAWinner);
}

TEST_F(PokerGameControllerTest, ALateListWithNoTimeLeftCreditsEveryPotAndResetsTheSeats) {
    PokerGameController& table = enterTable();
    seatThree(table);
    PM::PotWinnerList list;
    list.potWinners.emplace(
        std::vector<std::optional<PM::PotWinners>>{potWinner(77, 0, 300), potWinner(77, 1, 200)});
    list.opponentCardList.emplace();
    // A rejoin into a hand that was already won. The elapsed time uses up what the sequence had,
    // so no pot is shown and the credits have to come without any flight.
    list.recon = true;
    list.elapsedTime = 2000;
    table.HandlePotWinners(list);
    // 1000 + 300 + 200. Both pots belong to the same player, so this also shows that the second
    // credit adds to the first and does not replace it.
    EXPECT_EQ(chair(2).chips, 1500) << "both skipped pots";
    EXPECT_FALSE(table.sequenceRunning());
    EXPECT_FALSE(chair(2).AmiAWinner);
    EXPECT_NE(std::find(log.begin(), log.end(), "keepPots -1"), log.end()) << "no pot stays on the table";
}

TEST_F(PokerGameControllerTest, ResumeEndsAnimationsReplaysTheWinnersThenThePausedFrames) {
    PokerGameController& table = enterTable();
    seatThree(table);
    PM::PotWinnerList list;
    // The main pot has two winners, 11 and 12, and the side pot goes to the player. The pause
    // falls between the two pots, so one is already paid and the other still open.
    list.potWinners.emplace(std::vector<std::optional<PM::PotWinners>>{
        potWinner(11, 0, 300), potWinner(12, 0, 100), potWinner(77, 1, 50)});
    list.opponentCardList.emplace();
    list.opponentCardList->emplace_back(PM::PlayerCardDetails{});
    list.opponentCardList->back()->playerID = 11;
    list.opponentCardList->back()->playerHandCard.emplace(
        std::vector<std::optional<std::string>>{"2c", "3c"});
    table.HandlePotWinners(list);
    step(1.6f);
    ASSERT_TRUE(table.sequenceRunning());
    // The side pot was shown and paid before the app went away.
    tableView.highlights.front()();
    chair(2).arrivals.front()();
    EXPECT_EQ(chair(2).chips, 1050);
    // Entries from before the pause are removed, so what follows in the log belongs to the pause
    // and the resume.
    log.clear();

    // Away 10 s: 17.3 s of budget less 10 s leaves 7.3 s, one highlight of the main pot.
    table.onAppPause();
    table.onAppResume(10000);
    // Five shifts and five seat resumes, one per chair. The order matters: old animations end and
    // timers move first, then the winners are replayed, and the frames held back come after that.
    // Otherwise a held-back frame could change the table before the pending pots were settled.
    const Log expected = {"endAnimations", "shift 10000",  "shift 10000", "shift 10000",  "shift 10000",
                          "shift 10000",   "stopFlight",   "resetPots",   "removeTimers", "keepPots 0",
                          "highlight 11",  "replayPaused", "seatResume",  "seatResume",   "seatResume",
                          "seatResume",    "seatResume"};
    // The comparison begins at the resume's first entry, which leaves out whatever the pause
    // itself may have logged.
    const auto from = std::find(log.begin(), log.end(), "endAnimations");
    ASSERT_NE(from, log.end());
    EXPECT_EQ(Log(from, log.end()), expected);
    // The main pot's second winner is paid directly, the side pot is not paid again.
    EXPECT_EQ(chair(4).chips, 500);
    // 1000 + 50, as before the pause: the side pot was paid then and is not added a second time.
    EXPECT_EQ(chair(2).chips, 1050);
    tableView.highlights.front()();
    chair(3).arrivals.front()();
    EXPECT_EQ(chair(3).chips, 800);
    EXPECT_FALSE(table.sequenceRunning());
}

// A chat line at this table lands on the sender's poker seat, a quick chat with poker's text.
TEST_F(PokerGameControllerTest, AChatLineReachesTheSendersPokerSeat) {
    PokerGameController& table = enterTable();
    seatThree(table);
    // The table id must agree with the receiver of the chat line, since the line is addressed to
    // table 900.
    GameData::instance().setCurrTableID(900);
    CM::ChatResponse line;
    line.receiverID = 900;
    line.playerID = 11;
    line.messageName = "wellPlayed";
    table.showChatMessage(line);
    const Log& said = chair(3).seatLog;
    EXPECT_NE(std::find(said.begin(), said.end(), "chat Well Played!"), said.end());
}

TEST_F(PokerGameControllerTest, TakeToLobbyAfterAClosingLeaveStaysAndTheNextOneGoes) {
    PokerGameController& table = enterTable();
    GameData::instance().setCurrTableID(900);
    table.sendToLobbyRequest(true);
    EXPECT_EQ(sentOf(PM::LeaveTable::CLASS_ID).size(), 1u);
    // The leave request has just gone out, so this first answer is used up: the scene stays and
    // the stored table id is cleared. The second answer finds no leave pending and goes to the
    // lobby.
    table.takePlayerToLobby(PM::TakeToLobby{});
    settle();
    EXPECT_EQ(base->currSceneIndex(), kPokerTable);
    EXPECT_EQ(GameData::instance().currTableID(), 0);
    table.takePlayerToLobby(PM::TakeToLobby{});
    settle();
    EXPECT_EQ(base->currSceneIndex(), 8);
}

// The same controller with the table's own views: notifications reach the seats and pots, and
// the winner sequence runs on the views' own timing to its end, a resume in the middle included.
class PokerTableWithViewsTest : public PokerGameControllerTest {
  protected:
    void SetUp() override {
        PokerGameControllerTest::SetUp();
        // Emptying the factory makes the controller use the views that come with the scene. This
        // has to follow the base SetUp, which installs the fakes, and precede the first
        // enterTable.
        PokerGameController::setViewFactory({});
    }
    // Enters a new table, seats the three players and points `board` and `real` at that table's
    // views. Calling it again replaces both, so pointers taken from an earlier table must not be
    // used afterwards.
    PokerGameController& seatedTable() {
        PokerGameController& table = enterTable();
        seatThree(table);
        board = dynamic_cast<poker::PokerTableBoard*>(table.views().table);
        for (std::size_t c = 0; c < 5; ++c)
            real[c] = dynamic_cast<poker::PokerSeatView*>(table.views().seats[c]);
        EXPECT_NE(board, nullptr);
        return table;
    }
    // Fills in what every notification needs. Bets, pot sizes and lateness keep their defaults, so
    // a test adds just the fields it is about.
    static PM::GamePlayNotif notif(int32_t type, int64_t player) {
        PM::GamePlayNotif n;
        n.notifType = type;
        n.playingUser = player;
        n.playTimeout = 15000;
        return n;
    }
    bool ringRuns(std::size_t c) const { return real[c]->turnTimer()->isAnimating(); }
    // The player's turn to fold or call: the bar's fold button.
    const engine::Node& yourTurn(PokerGameController& table) const {
        // Sends a real turn message rather than touching the bar, so it also brings the buttons
        // back after an earlier step has hidden them. Tests call it before each case for that
        // reason.
        PM::GamePlayTurn turn;
        turn.time = 15000;
        turn.fold = turn.call = true;
        table.onGamePlayTurn(turn);
        return *board->bottomBar()->buttonNode(poker::PokerActionBar::Fold);
    }

    poker::PokerTableBoard* board = nullptr;
    std::array<poker::PokerSeatView*, 5> real{};
};

TEST_F(PokerTableWithViewsTest, NotificationsMoveTheTurnRingFoldTheSeatAndUpdateThePotsAfterTheBetsGather) {
    PokerGameController& table = seatedTable();
    auto turn = notif(poker::PokerGameData::e_PlayerTurn, 11);
    table.onGamePlayNotif(turn);
    step(0.2f);
    EXPECT_TRUE(ringRuns(3)) << "the other player's ring";
    EXPECT_FALSE(ringRuns(2));
    auto call = notif(poker::PokerGameData::e_Call, 11);
    call.betAmount = call.totalBetAmount = 20;
    table.onGamePlayNotif(call);
    EXPECT_FALSE(ringRuns(3)) << "an action stops every ring";
    EXPECT_EQ(board->tableBets()->caption(3), "Call");
    EXPECT_EQ(board->tableBets()->amount(3), 20);
    turn.playingUser = 12;
    table.onGamePlayNotif(turn);
    auto fold = notif(poker::PokerGameData::e_Fold, 12);
    table.onGamePlayNotif(fold);
    EXPECT_FALSE(ringRuns(4));
    EXPECT_EQ(real[4]->state(), States::FOLD);

    auto pot = notif(poker::PokerGameData::e_PotUpdate, 0);
    pot.potSize = std::vector<int64_t>{300, 80};
    // Two sizes make two pots. The bets need time to gather first: after 0.5 s there is still no
    // pot, after 0.8 s both are there.
    table.onGamePlayNotif(pot);
    step(0.5f);
    EXPECT_EQ(board->potHolder()->getNoOfPots(), 0) << "the bets are still on their way";
    step(0.3f);
    EXPECT_EQ(board->potHolder()->getNoOfPots(), 2);
    // A replayed update shows at once.
    pot.potSize = std::vector<int64_t>{400};
    pot.recon = true;
    table.onGamePlayNotif(pot);
    EXPECT_EQ(board->potHolder()->getNoOfPots(), 1);

    // The next card takes the bets off the table; a rejoin's bet list puts them back.
    PM::DealCards flop;
    flop.communityCard.emplace(std::vector<std::optional<std::string>>{"2s", "3s", "4s"});
    table.OnCommunityCardsReceive(flop);
    EXPECT_FALSE(board->tableBets()->getIsBetAmtVisible(3));
    PM::PlayerBetList list;
    list.betAmts.emplace();
    // A bet list restores more than amounts: type 6 gives the caption "Raise", and type 4 puts the
    // seat in the FOLD state while its 10 stays on the table.
    for (const auto& [player, amount, type] : {std::tuple{11, 40, 6}, std::tuple{77, 10, 4}}) {
        PM::PlayerBet b;
        b.playerID = player;
        b.betAmts = amount;
        b.betType = type;
        list.betAmts->emplace_back(b);
    }
    table.OnBetListReceived(list);
    EXPECT_EQ(board->tableBets()->caption(3), "Raise");
    EXPECT_EQ(board->tableBets()->amount(2), 10);
    EXPECT_EQ(real[2]->state(), States::FOLD);
}

// New chips fly to their place in front of the seat from beside its chips in 0.4 s; a replayed
// bet lies there at once; a check shows the seat's check mark until the next turn.
TEST_F(PokerTableWithViewsTest, ABetFliesFromTheSeatToItsPlaceAndACheckShowsTheMark) {
    PokerGameController& table = seatedTable();
    poker::PokerTableBets& bets = *board->tableBets();
    const engine::Vec2 place = poker::PokerTableBets::betPosition(3);
    // The distance of a chair's chips from their resting place, as the sum of the horizontal and
    // vertical gaps. Large means still flying, near zero means arrived.
    const auto distance = [&](std::size_t chair) {
        const engine::Vec3 p = bets.betNode(static_cast<int32_t>(chair))->localPosition();
        const engine::Vec2 at = poker::PokerTableBets::betPosition(static_cast<int32_t>(chair));
        return std::abs(p.x - at.x) + std::abs(p.y - at.y);
    };
    auto call = notif(poker::PokerGameData::e_Call, 11);
    call.betAmount = call.totalBetAmount = 20;
    table.onGamePlayNotif(call);
    EXPECT_GT(distance(3), 50) << "the chips leave from the seat";
    EXPECT_NEAR(bets.betNode(3)->position().x, real[3]->balanceNode()->position().x + 40, 1);
    // Runs five frames, 0.5 s in all, so the 0.4 s flight is over.
    step(0.45f);
    EXPECT_LT(distance(3), 0.5f) << "and lie in front of it";
    EXPECT_NEAR(bets.betNode(3)->localPosition().x, place.x, 0.5f);
    auto replayed = notif(poker::PokerGameData::e_Call, 12);
    replayed.betAmount = replayed.totalBetAmount = 20;
    // The lateness alone marks the bet as replayed here; recon is left unset.
    replayed.receivedTimeDiff = 500;
    table.onGamePlayNotif(replayed);
    EXPECT_LT(distance(4), 0.5f) << "a replayed bet does not fly";

    auto check = notif(poker::PokerGameData::e_Check, 77);
    table.onGamePlayNotif(check);
    EXPECT_TRUE(real[2]->checkShown());
    auto turn = notif(poker::PokerGameData::e_PlayerTurn, 77);
    table.onGamePlayNotif(turn);
    EXPECT_FALSE(real[2]->checkShown()) << "the seat's next turn takes the mark away";
    // The player's own raise, bet or all-in leaves the buttons until the next turn message; the
    // player's own call or check takes them away at once.
    for (const auto& [type, stays] :
         {std::pair{poker::PokerGameData::e_Raise, true}, std::pair{poker::PokerGameData::e_Bet, true},
          std::pair{poker::PokerGameData::e_AllIn, true}, std::pair{poker::PokerGameData::e_Call, false},
          std::pair{poker::PokerGameData::e_Check, false}}) {
        // Each round needs a fresh turn, since the case before it may have taken the buttons away.
        // The assertion makes sure that hidden buttons at the end were hidden by the action under
        // test.
        const engine::Node& fold = yourTurn(table);
        ASSERT_TRUE(fold.activeInHierarchy());
        auto mine = notif(type, 77);
        mine.betAmount = mine.totalBetAmount = 40;
        table.onGamePlayNotif(mine);
        EXPECT_EQ(fold.activeInHierarchy(), stays) << type;
    }
}

// Each chair's chips leave their place for the pot as the pot update comes; the caption stays
// until the next cards. A replayed update moves nothing.
// The table states on the table's own views: the announcement line, the switch-table button, the
// action bar and the table cleared between matches. Each row follows the one before it.
TEST_F(PokerTableWithViewsTest, EachTableStateShowsItsAnnouncementAndActsOnTheTable) {
    shell::PopupLayer::create(*engine);
    PokerGameController& table = seatedTable();
    table::TableAnnouncementView& line = *table.tableAnnouncementView();
    const engine::Button& switchTable = *table.getBackMenu()->parts().switchTableButton.get();
    EXPECT_FALSE(switchTable.interactable()) << "three seats taken: the player is held at the table";
    PM::GameSetup setup;
    // Player 12 is left out of the sequence, so one occupied seat is not part of this hand.
    setup.playerSeq = std::vector<int64_t>{11, 77};
    table.onGameSetup(setup);
    const engine::Node& fold = yourTurn(table);
    ASSERT_TRUE(fold.activeInHierarchy());

    struct Row {
        int32_t state;
        int64_t timeDiff;
        bool shown;
        std::string text;
        float closesIn;
        // The table's limits in place of the buttons.
        bool infoBar;
    };
    // A closesIn of 0 means that the remaining time is not checked. Where it is set, it equals
    // timeDiff, which is therefore in seconds: a difference of 4 leaves a line that closes in 4 s.
    const Row rows[] = {
        {2, 0, true, "Waiting for other players to join", 0, true},
        {3, 4, true, "Next game starts shortly", 4, true},
        {4, 0, false, "", 0, false},
        {6, 3, true, "Next game starts shortly", 3, false},
        {5, 0, true, "Next game starts shortly", 0, true},
        {9, 0, true, "Next game starts shortly", 0, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.state);
        // A new turn puts the buttons back in place of the limits, so the info bar seen after the
        // state message is due to that message and not to the row before.
        yourTurn(table);
        ASSERT_FALSE(board->bottomBar()->infoBarShown());
        PM::TableState state;
        state.tableState = r.state;
        state.timeDiff = r.timeDiff;
        table.onTableState(state);
        EXPECT_EQ(board->bottomBar()->infoBarShown(), r.infoBar);
        EXPECT_EQ(line.isShowing(), r.shown);
        if (r.shown) {
            EXPECT_EQ(line.currentText(), r.text);
        }
        if (r.closesIn > 0) {
            EXPECT_NEAR(line.timeLeft(), r.closesIn, 0.05f);
        }
        if (r.state == 3) {
            EXPECT_FALSE(switchTable.interactable());
        }
        if (r.state == 6) {
            EXPECT_FALSE(fold.activeInHierarchy()) << "the play buttons go when the game completes";
        }
        if (r.state == 5) {
            EXPECT_EQ(real[3]->state(), States::JOINED) << "between matches every seat watches";
            EXPECT_EQ(real[2]->state(), States::JOINED);
        }
    }
    // A line that closes by itself goes after its time.
    PM::TableState starting;
    starting.tableState = 3;
    starting.timeDiff = 2;
    table.onTableState(starting);
    step(2.2f);
    EXPECT_FALSE(line.isShowing());
}

// The game statuses on the table's own views. A rejoin finds the hand in progress without a deal:
// the player's cards open and the others' lie face down; a dealing status deals, also one that
// waited in the background; a completed game resets the bar.
TEST_F(PokerTableWithViewsTest, EachGameStatusActsOnTheSeatsTheDealAndTheBar) {
    shell::PopupLayer::create(*engine);
    using GS = poker::PokerGameData::GameState;
    // The second argument is how long the status waited before it was handled; zero means on time.
    const auto status = [](GS s, int64_t late = 0) {
        PM::GameStatus g;
        g.status = static_cast<int32_t>(s);
        g.receivedTimeDiff = late;
        return g;
    };
    PokerGameController& table = seatedTable();
    const engine::Button& switchTable = *table.getBackMenu()->parts().switchTableButton.get();
    PM::GameSetup setup;
    setup.playerSeq = std::vector<int64_t>{11, 77, 12};
    setup.playerHandCard.emplace(std::vector<std::optional<std::string>>{"14d", "14c"});
    table.onGameSetup(setup);
    // No dealing status came before this one, as after a rejoin. The seats must therefore get
    // their final card states here, without a deal to lead up to them.
    auto inProgress = status(GS::e_InProgress);
    table.onGameStatus(inProgress);
    EXPECT_EQ(real[2]->state(), States::OPENCARDS);
    // The server's code 14 for an ace becomes 1 on the card, so "14d" is read back as "1d".
    EXPECT_EQ(real[2]->holeCard(0)->getCardData(), "1d");
    EXPECT_TRUE(real[2]->holeCard(0)->frontShown());
    EXPECT_EQ(real[3]->state(), States::BLIND);
    EXPECT_EQ(real[4]->state(), States::BLIND);
    EXPECT_TRUE(switchTable.interactable()) << "a hand under way lets the player switch";

    // The next hand's dealing status waited in the background: the cards are dealt all the same,
    // and the table's limits stand in for the buttons until the player's turn.
    yourTurn(table);
    // The same setup again starts a new hand, so the card states checked further down come from
    // the deal and are not left from the hand in progress.
    table.onGameSetup(setup);
    auto dealing = status(GS::e_Dealing, 3000);
    table.onGameStatus(dealing);
    EXPECT_TRUE(board->bottomBar()->infoBarShown());
    EXPECT_FALSE(board->bottomBar()->model().myTurn());
    step(1.3f);
    EXPECT_TRUE(board->chipFlights()->dealtCard(0)->activeSelf()) << "the backs fly";
    step(poker::PokerTableBoard::dealSeconds(3));
    EXPECT_EQ(real[3]->state(), States::BLIND);
    EXPECT_EQ(real[2]->state(), States::OPENCARDS);

    // In progress after a deal: the deal is over, nothing changes on the seats.
    table.onGameStatus(inProgress);
    EXPECT_EQ(real[3]->state(), States::BLIND);
    for (std::size_t i = 0; i < poker::PokerChipFlights::kDealtCards; ++i)
        EXPECT_FALSE(board->chipFlights()->dealtCard(i)->activeSelf());

    // Completed: the bar forgets its boxes and hides its buttons.
    const engine::Node& fold = yourTurn(table);
    ASSERT_TRUE(fold.activeInHierarchy());
    auto completed = status(GS::e_Completed);
    table.onGameStatus(completed);
    EXPECT_FALSE(fold.activeInHierarchy());
    // Completing the game touches the bar but not the seats: the opponent's cards stay face down
    // where they are.
    EXPECT_EQ(real[3]->state(), States::BLIND);
}

namespace {
// Stores the feature settings the way a server message would, since the controller reads them from
// GameData. The count is the number of hands after which the switch is offered.
void storeSwitchesOn(int32_t endGameCount) {
    CM::ABFeatures features;
    features.switchGameEnabled = true;
    features.endGameCount = endGameCount;
    GameData::instance().setSocketMessage(features);
}
}  // namespace

// The player's own fold before enough hands wiggles the minimised switch button only while the
// offer's popup exists and is closed; a fold with no popup yet makes none.
TEST_F(PokerTableWithViewsTest, TheOwnFoldWigglesTheSwitchButtonOnlyWhileItsPopupExistsAndIsClosed) {
    shell::PopupLayer::create(*engine);
    PokerGameController& table = seatedTable();
    storeSwitchesOn(5);
    table::SwitchGameMinScript& min = *table.switchGameMin();
    const engine::Animator& anim = *min.switchGameBtn()->node().getComponent<engine::Animator>();
    auto fold = notif(poker::PokerGameData::e_Fold, 77);
    table.onGamePlayNotif(fold);
    EXPECT_FALSE(anim.getBool("Playanim"));
    // Checked before getSwitchPopup() is called, because that call creates the popup and would
    // hide whether the fold had done so.
    EXPECT_EQ(shell::PopupLayer::Instance()->layer(1)->find(table::SwitchPopupScript::kNodeName), nullptr)
        << "the fold made the popup";
    table::SwitchPopupScript& popup = *table.getSwitchPopup();
    popup.showPopup(0);
    table.onGamePlayNotif(fold);
    EXPECT_FALSE(anim.getBool("Playanim")) << "the offer shows";
    // Closes the popup at once, so the next fold already finds it closed without any frames in
    // between.
    popup.HidePopupWithoutAnim();
    table.onGamePlayNotif(fold);
    EXPECT_TRUE(anim.getBool("Playanim"));
}

// The minimised switch button caught sliding out when the app went away ends out of the way on
// its return, not halfway.
TEST_F(PokerTableWithViewsTest, AResumePutsASwitchButtonThatCannotBeClickedOutOfTheWay) {
    PokerGameController& table = seatedTable();
    table::SwitchGameMinScript& min = *table.switchGameMin();
    min.showTryOtherBtn(false);
    step(0.3f);
    // Confirms that the slide is still under way after 0.3 s. Had the button already arrived, the
    // check after the resume would prove nothing.
    ASSERT_NE(min.node().localPosition().x, table::SwitchGameMinScript::kOutX);
    table.onAppResume(1000);
    EXPECT_FLOAT_EQ(min.node().localPosition().x, table::SwitchGameMinScript::kOutX);
}

TEST_F(PokerTableWithViewsTest, APotUpdateFliesEveryChairsBetIntoThePotAndAReplayFliesNone) {
    PokerGameController& table = seatedTable();
    poker::PokerChipFlights& flights = *board->chipFlights();
    poker::PokerTableBets& bets = *board->tableBets();
    auto blind = notif(poker::PokerGameData::e_BigBlind, 77);
    blind.betAmount = blind.totalBetAmount = 20;
    table.onGamePlayNotif(blind);
    auto allIn = notif(poker::PokerGameData::e_AllIn, 11);
    allIn.betAmount = allIn.totalBetAmount = 500;
    table.onGamePlayNotif(allIn);
    step(0.1f);

    auto pot = notif(poker::PokerGameData::e_PotUpdate, 0);
    // The pot equals the two bets on the table, 20 from chair 2 and 500 from chair 3.
    pot.potSize = std::vector<int64_t>{520};
    table.onGamePlayNotif(pot);
    // Each chair has its own mover node, and the same one is used again for later flights, so this
    // pointer still serves at the end of the test.
    const engine::Node* mover = flights.movingBet(3);
    ASSERT_TRUE(mover->activeSelf());
    EXPECT_NEAR(mover->position().x, bets.betNode(3)->position().x, 0.5f) << "it leaves from the bet";
    EXPECT_TRUE(flights.movingBet(2)->activeSelf());
    EXPECT_FALSE(flights.movingBet(4)->activeSelf()) << "no bet in front of chair 4";
    // The amount is hidden apart from the caption, so "All In" can stay readable after the chips
    // have left.
    EXPECT_FALSE(bets.betNode(3)->find("Amount")->activeSelf()) << "the chips left their place";
    EXPECT_EQ(bets.caption(3), "All In");
    step(poker::PokerChipFlights::kBetFlightSeconds + 0.1f);
    EXPECT_FALSE(flights.anyBetMoving()) << "the chips are in the pot";
    const engine::Node* mainPot = board->potHolder()->potNode(0);
    EXPECT_TRUE(mainPot->activeSelf());

    // The next round's call, then a replayed update: shown at once, the bet stays put.
    auto call = notif(poker::PokerGameData::e_Call, 11);
    call.betAmount = call.totalBetAmount = 40;
    table.onGamePlayNotif(call);
    pot.recon = true;
    // 560 is the 520 already in the pot plus the call of 40. As a replay it updates the pot and
    // leaves the bet lying in front of the seat.
    pot.potSize = std::vector<int64_t>{560};
    table.onGamePlayNotif(pot);
    EXPECT_FALSE(flights.anyBetMoving());
    EXPECT_TRUE(bets.betNode(3)->find("Amount")->activeSelf());
    // A second update on the way finds no chips left to gather: the flight is not started over.
    pot.recon = false;
    table.onGamePlayNotif(pot);
    // Four frames, 0.4 s into the flight. The update is then repeated and one more frame runs: a
    // flight started over would be back near the bet, while one that goes on is well over 20 units
    // away.
    step(0.35f);
    table.onGamePlayNotif(pot);
    step(0.05f);
    ASSERT_TRUE(mover->activeSelf());
    EXPECT_GT(std::abs(mover->position().x - bets.betNode(3)->position().x), 20.0f);
    step(0.5f);
    EXPECT_FALSE(flights.anyBetMoving());
}

TEST_F(PokerTableWithViewsTest, TheDealEndsWithTheLastSeatInTheHandAndShowsThePlayersCards) {
    PokerGameController& table = seatedTable();
    PM::GameSetup setup;
    // The sequence is also the order of dealing: 11 gets the first card, 77 the second, and a
    // second round follows.
    setup.playerSeq = std::vector<int64_t>{11, 77, 12};
    setup.playerHandCard.emplace(std::vector<std::optional<std::string>>{"14d", "14c"});
    table.onGameSetup(setup);
    // 12 sits out of this hand, so two seats get cards.
    real[4]->setState(States::JOINED);
    PM::GameStatus dealing;
    dealing.status = static_cast<int32_t>(poker::PokerGameData::GameState::e_Dealing);
    table.onGameStatus(dealing);
    const poker::PokerChipFlights& flights = *board->chipFlights();
    // The first back leaves the deck small and turning, and grows on its way.
    step(1.05f);
    const engine::Node& first = *flights.dealtCard(0);
    ASSERT_TRUE(first.activeSelf());
    EXPECT_GT(first.localScale().x, 0.3f);
    EXPECT_LT(first.localScale().x, 0.8f);
    EXPECT_LT(first.localRotation(), -10.0f);
    EXPECT_GT(first.localRotation(), -350.0f);
    // Stops shortly before the deal for two seats is over: the backs have landed, but the seats
    // have not yet changed state.
    step(poker::PokerTableBoard::dealSeconds(2) - 0.2f);
    EXPECT_EQ(real[3]->state(), States::DEALME);
    // Two backs per seat in the hand flew in, each to its hole card; none for chair 4. Landed,
    // the first lies as the seat's own back: its size, the right way up.
    EXPECT_NEAR(first.localScale().x, 1, 0.01f);
    // The back may have made full turns on its way, so the angle is reduced by 360 degrees: -360
    // counts as upright.
    EXPECT_NEAR(std::fmod(first.localRotation(), 360.0f), 0, 0.01f);
    EXPECT_EQ(first.rectSize().x, real[3]->holeCard(0)->node().rectSize().x);
    EXPECT_EQ(first.rectSize().y, real[3]->holeCard(0)->node().rectSize().y);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_TRUE(flights.dealtCard(i)->activeSelf()) << i;
    EXPECT_FALSE(flights.dealtCard(4)->activeSelf());
    const auto near = [](engine::Vec3 a, engine::Vec3 b) {
        return std::abs(a.x - b.x) + std::abs(a.y - b.y) < 1;
    };
    // Card 0 goes to 11, card 1 to the player and card 2 to 11 again: one card each per round, not
    // two at a time.
    EXPECT_TRUE(near(flights.dealtCard(0)->position(), real[3]->holeCard(0)->node().position()));
    EXPECT_TRUE(near(flights.dealtCard(1)->position(), real[2]->holeCard(0)->node().position()));
    EXPECT_TRUE(near(flights.dealtCard(2)->position(), real[3]->holeCard(1)->node().position()));
    step(0.3f);
    EXPECT_EQ(real[3]->state(), States::BLIND);
    for (std::size_t i = 0; i < poker::PokerChipFlights::kDealtCards; ++i)
        EXPECT_FALSE(flights.dealtCard(i)->activeSelf()) << "the seats hold their own cards now";
    EXPECT_EQ(real[2]->state(), States::OPENCARDS);
    EXPECT_EQ(real[2]->holeCard(0)->getCardData(), "1d");
    EXPECT_TRUE(real[2]->holeCard(1)->frontShown());
    EXPECT_FALSE(real[3]->holeCard(0)->frontShown());
}

TEST_F(PokerTableWithViewsTest, AResumeDuringTheDealDealsTheCardsAtOnce) {
    PokerGameController& table = seatedTable();
    PM::GameSetup setup;
    setup.playerSeq = std::vector<int64_t>{11, 77, 12};
    setup.playerHandCard.emplace(std::vector<std::optional<std::string>>{"5d", "6d"});
    table.onGameSetup(setup);
    PM::GameStatus dealing;
    dealing.status = static_cast<int32_t>(poker::PokerGameData::GameState::e_Dealing);
    table.onGameStatus(dealing);
    // With the first backs in the air.
    step(1.2f);
    table.onAppPause();
    ASSERT_TRUE(board->chipFlights()->dealtCard(0)->activeSelf());
    // The resume finishes the deal rather than continuing it. Every seat in the hand gets its
    // final state, chair 4 included, and the flying backs are taken away.
    table.onAppResume(2000);
    EXPECT_FALSE(board->chipFlights()->dealtCard(0)->activeSelf()) << "no back left halfway";
    EXPECT_EQ(real[2]->state(), States::OPENCARDS);
    EXPECT_EQ(real[2]->holeCard(1)->getCardData(), "6d");
    EXPECT_EQ(real[3]->state(), States::BLIND);
    EXPECT_EQ(real[4]->state(), States::BLIND);
}

TEST_F(PokerTableWithViewsTest, TheWinnerSequenceRunsOnTheViewsAndAResumeInTheMiddlePaysEveryPotOnce) {
    // Both passes must end with the same balances, which shows that a resume neither loses a pot
    // nor pays one twice. Each pass enters a new table, so the chips start from 1000, 500 and 400
    // again.
    for (const bool resumeInTheMiddle : {false, true}) {
        SCOPED_TRACE(resumeInTheMiddle ? "with a resume" : "straight through");
        PokerGameController& table = seatedTable();
        PM::DealCards board5;
        board5.dealType = PokerGameController::kDealWithoutAnimation;
        board5.communityCard.emplace(std::vector<std::optional<std::string>>{"1s", "13h", "4d", "11c", "2s"});
        table.OnCommunityCardsReceive(board5);
        auto pot = notif(poker::PokerGameData::e_PotUpdate, 0);
        pot.potSize = std::vector<int64_t>{300, 50};
        // As a replayed update the pots appear at once, so the sequence can start without waiting
        // for bets to gather.
        pot.recon = true;
        table.onGamePlayNotif(pot);
        ASSERT_EQ(board->potHolder()->getNoOfPots(), 2);

        // The side pot to the player, the main pot split by 11 and 12, every hand shown.
        PM::PotWinnerList list;
        list.potWinners.emplace(std::vector<std::optional<PM::PotWinners>>{
            potWinner(11, 0, 150), potWinner(12, 0, 150), potWinner(77, 1, 50)});
        list.opponentCardList.emplace();
        for (int64_t player : {11, 12}) {
            list.opponentCardList->emplace_back(PM::PlayerCardDetails{});
            list.opponentCardList->back()->playerID = player;
            list.opponentCardList->back()->playerHandCard.emplace(
                std::vector<std::optional<std::string>>{"13s", "3c"});
        }
        table.HandlePotWinners(list);
        EXPECT_EQ(real[3]->holeCard(0)->getCardData(), "13s") << "the showdown turns the cards up";
        // The side pot first: the board's ace and king rise while the side pot stands out.
        step(2.0f);
        // This counts the steps of the sequence and is not the pot's type: step 0 is the side pot,
        // which is why the main pot's node is the dimmed one.
        EXPECT_EQ(table.currentPot(), 0);
        auto* ace = board->communityCards()->card(0);
        EXPECT_GT(ace->node().localPosition().y, 1);
        EXPECT_TRUE(board->communityCards()->card(2)->greyedOut());
        EXPECT_LT(board->potHolder()->potNode(0)->getComponent<engine::CanvasGroup>()->alpha(), 0.5f);
        // Its winner celebrates: the stars, then the particles; the pot waits on the table.
        step(3.2f);
        EXPECT_TRUE(real[2]->winnerShown());
        EXPECT_TRUE(board->potHolder()->potNode(1)->activeSelf()) << "the side pot waits for the stars";
        step(1.5f);
        EXPECT_FALSE(board->potHolder()->potNode(1)->activeSelf()) << "the side pot's chips left";
        EXPECT_TRUE(board->chipFlights()->movingBet(2)->activeSelf()) << "and fly to the player";
        // The chips have left the pot but not yet arrived, so the balance is still the old one.
        EXPECT_EQ(real[2]->getChip(), 1000) << "credited when they land";
        step(1.2f);
        EXPECT_EQ(real[2]->getChip(), 1050);
        engine::Node& glow = table.mainChipContainer()->parts().glowImg->node();
        EXPECT_TRUE(glow.activeSelf()) << "the player's pot makes the chip counter glow";
        if (resumeInTheMiddle) {
            table.onAppPause();
            // The side pot is already credited and the main pot is still open, so the resume has
            // to replay one and leave the other alone.
            table.onAppResume(1000);
            EXPECT_FALSE(glow.activeSelf()) << "a resume ends the glow";
        }
        // At most 300 frames, 30 s of game time, so a sequence that got stuck fails the next check
        // instead of looping for ever.
        for (int i = 0; i < 300 && table.sequenceRunning(); ++i)
            engine->step(0.1f);
        EXPECT_FALSE(table.sequenceRunning()) << "the sequence never stalls";
        step(poker::PokerChipFlights::kPotFadeSeconds + 0.1f);
        EXPECT_FALSE(board->chipFlights()->anyBetMoving()) << "the last pot's chips fade after they land";
        EXPECT_EQ(real[2]->getChip(), 1050);
        // 500 + 150 for chair 3 and 400 + 150 for chair 4: each winner of the split main pot gets
        // the amount in its own entry.
        EXPECT_EQ(real[3]->getChip(), 650);
        EXPECT_EQ(real[4]->getChip(), 550);
        EXPECT_EQ(board->potHolder()->getNoOfPots(), 0);
        // The showdown stays until the next hand.
        EXPECT_TRUE(real[3]->winnerShown());
        EXPECT_EQ(real[3]->state(), States::OPENCARDS);
        EXPECT_TRUE(real[3]->holeCard(0)->frontShown());
        PM::GameSetup next;
        next.playerSeq = std::vector<int64_t>{11, 77};
        table.onGameSetup(next);
        EXPECT_FALSE(real[3]->winnerShown());
        EXPECT_EQ(real[3]->state(), States::DEALME);
        EXPECT_EQ(real[4]->state(), States::JOINED) << "out of the new hand: watching";
    }
}

// What the shell and the automation hook ask of the poker module: the stored table records, the
// seat of a player, the code on a card, and the switch offer and request.
TEST_F(PokerTableWithViewsTest, TheModuleAnswersFromTheStoredRecordsTheSeatsAndTheCards) {
    poker::PokerGameModule module;
    // Nothing is stored yet: the game id falls back to 0, while the template id and the seat name
    // are empty optionals.
    EXPECT_EQ(module.storedGameSetupGameId(), 0);
    EXPECT_EQ(module.storedTableTemplateId(), std::nullopt);
    EXPECT_EQ(module.seatViewName(11), std::nullopt) << "no poker table yet";

    PokerGameController& table = seatedTable();
    PM::TableInfo info;
    info.templateId = 21;
    GameData::instance().setSocketMessage(info);
    PM::GameSetup setup;
    setup.gameId = 3;
    GameData::instance().setSocketMessage(setup);
    EXPECT_EQ(module.storedGameSetupGameId(), 3);
    EXPECT_EQ(module.storedTableTemplateId(), 21);
    // The name ends in the chair, not in the place in the server's list: 11 is second in the list
    // and sits at chair 3.
    EXPECT_EQ(module.seatViewName(11), "PokerPlayerView3");
    EXPECT_EQ(module.seatViewName(77), "PokerPlayerView2");
    EXPECT_EQ(module.seatViewName(99), std::nullopt);

    PM::DealCards flop;
    flop.dealType = PokerGameController::kDealWithoutAnimation;
    // Mixed spellings on purpose: the ace comes as 14 and one suit is a capital. The module gives
    // back the card's own form, "1d" and "10s".
    flop.communityCard.emplace(std::vector<std::optional<std::string>>{"14d", "10S", "2h"});
    table.OnCommunityCardsReceive(flop);
    EXPECT_EQ(module.cardCode(board->communityCards()->card(0)->node()), "1d");
    EXPECT_EQ(module.cardCode(board->communityCards()->card(1)->node()), "10s");
    EXPECT_EQ(module.cardCode(board->node()), std::nullopt) << "not a card";

    PM::SwitchPopUpResponse offer;
    offer.availableSwitchOPtion.emplace();
    PM::SwitchTableDetail option;
    option.id = 5;
    option.targetGid = 1;
    option.targetTemplateId = 8;
    offer.availableSwitchOPtion->emplace_back(option);
    offer.availableSwitchOPtion->emplace_back(std::nullopt);
    GameData::instance().setSocketMessage(offer);
    const auto options = module.storedSwitchOffer();
    ASSERT_TRUE(options);
    ASSERT_EQ(options->size(), 2u) << "a missing option keeps its place";
    EXPECT_EQ((*options)[0].id, 5);
    EXPECT_EQ((*options)[0].targetTemplateId, 8);
    // After removal the offer reads as an empty optional, which differs from an offer that holds
    // no options.
    module.removeStoredSwitchOffer();
    EXPECT_EQ(module.storedSwitchOffer(), std::nullopt);

    sent.clear();
    // The arguments are the option's id, its target game and its target template, and they appear
    // in the message as bonusId, newGid and newTemplateId.
    module.sendSwitchGameRequest(5, 1, 8);
    const auto request = sentOf(PM::SwitchGameHandlerRequest::CLASS_ID);
    ASSERT_EQ(request.size(), 1u);
    EXPECT_TRUE(has(request[0], R"("bonusId":5)") && has(request[0], R"("newGid":1)") &&
                has(request[0], R"("newTemplateId":8)"))
        << request[0];
}

TEST(PokerGameData, ButtonsChatAndAmounts) {
    const poker::PokerGameData& data = poker::PokerGameData::Instance();
    EXPECT_EQ(data.getActionTypeFromButton("betActive"), 6);
    EXPECT_EQ(data.getActionTypeFromButton("checkOrFold"), 8);
    EXPECT_EQ(data.getActionTypeFromButton("allInRaise"), 7);
    EXPECT_EQ(data.getActionTypeFromButton("shove"), std::nullopt);
    EXPECT_EQ(data.getChatTemplateData("wellPlayed"), "Well Played!");
    EXPECT_EQ(data.getChatTemplateData("nope"), "");
    // The limit itself still belongs to the full form: 999 stays as it is, and 1000 is the first
    // amount to be shortened.
    EXPECT_EQ(poker::PokerGameData::getFormattedAmountString(999, 999), "999");
    EXPECT_EQ(poker::PokerGameData::getFormattedAmountString(1000, 999), "1K");
}

// Amounts on the table's labels: grouped up to each label's limit, the short form past it, once.
// Past 99,999 crore the short form counts crores of crores: 10^12 is "1L Cr" (a lakh crore), the
// largest int64 "92,233Cr Cr" (92,233 crore crore), not a suffix doubled.
TEST(PokerGameData, AmountsAreGroupedUpToTheirLimitAndShortenedOncePastIt) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    struct Case {
        int64_t amount, limit;
        const char* shown;
    };
    // The short form cuts decimals and does not round: 12,345,678,900 is 1,234.56 crore and shows
    // as "1,234Cr". The limit is compared with the signed amount, so negative values stay below it
    // and are written out in full, down to the smallest int64.
    const Case cases[] = {
        {0, 999, "0"},
        {-5, 999, "-5"},
        {1500, 999, "1.5K"},
        {9999, 9999, "9,999"},
        {10000, 9999, "10K"},
        {99999, 99999, "99,999"},
        {100000, 99999, "1L"},
        {12345678, 99999, "1.23Cr"},
        {12'345'678'900, 99999, "1,234Cr"},
        {1'000'000'000'000, 999, "1L Cr"},
        {kMax, 999, "92,233Cr Cr"},
        {kMin, 999, "-92,23,37,20,36,85,47,76,808"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(poker::PokerGameData::getFormattedAmountString(c.amount, c.limit), c.shown)
            << c.amount << " with limit " << c.limit;
}

}  // namespace
