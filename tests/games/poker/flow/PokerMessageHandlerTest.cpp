// The poker handler: which table frames reach the session controller, the switch offer in the
// lobby and at the table, and the pause queue's trim while the app is away.

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "games/poker/flow/PokerMessageHandler.h"
#include "games/poker/flow/PokerTableSink.h"
#include "games/poker/messages/PokerMessage/ChangeSeatBalance.h"
#include "games/poker/messages/PokerMessage/DealCards.h"
#include "games/poker/messages/PokerMessage/GamePlayNotif.h"
#include "games/poker/messages/PokerMessage/GamePlayTurn.h"
#include "games/poker/messages/PokerMessage/GameSetup.h"
#include "games/poker/messages/PokerMessage/GameStatus.h"
#include "games/poker/messages/PokerMessage/PlayerBetList.h"
#include "games/poker/messages/PokerMessage/PotWinnerList.h"
#include "games/poker/messages/PokerMessage/SmileResponse.h"
#include "games/poker/messages/PokerMessage/SwitchGameBonusResponse.h"
#include "games/poker/messages/PokerMessage/SwitchGameHandlerResponse.h"
#include "games/poker/messages/PokerMessage/SwitchPopUpResponse.h"
#include "games/poker/messages/PokerMessage/TableInfo.h"
#include "games/poker/messages/PokerMessage/TableSeats.h"
#include "games/poker/messages/PokerMessage/TableState.h"
#include "games/poker/messages/PokerMessage/TakeToLobby.h"
#include "messages/JavaWrapper.h"
#include "messages/common/CommonMessage/ABFeatures.h"
#include "messages/common/CommonMessage/AccountDetailResponse.h"
#include "messages/common/CommonMessage/PlayNowFailure.h"
#include "shell/game/GameRegistry.h"
#include "shell/state/GameData.h"
#include "tests/support/FakeGameModule.h"

namespace {

namespace PM = PokerMessage;
namespace CM = CommonMessage;
using CommonLibrary::Frame;
using poker::PokerMessageHandler;
using shell::GameData;

// Builds a frame as it would arrive: the class id comes from the message and the body is its JSON
// as bytes. The receiver is set on the frame alone; the message's own fields are left as the
// caller filled them.
Frame frameOf(const CommonLibrary::AbstractMessage& message, int64_t receiver) {
    const std::string body = CommonLibrary::JavaWrapper::write(message);
    return Frame(message.classID, receiver, std::vector<uint8_t>(body.begin(), body.end()));
}
// Takes the body as given, without encoding a message, so a test can send a body that does not
// decode or one holding a single field.
Frame rawFrame(int32_t classID, int64_t receiver, const std::string& body = "{}") {
    return Frame(classID, receiver, std::vector<uint8_t>(body.begin(), body.end()));
}

// Messages as the server writes them: every list present, if empty.
PM::GamePlayTurn turn() {
    // Emplacing makes the optional hold an empty list, which is different from leaving it unset;
    // the builders below do the same for their own lists.
    PM::GamePlayTurn m;
    m.betAmounts.emplace();
    return m;
}
PM::GamePlayNotif notif() {
    PM::GamePlayNotif m;
    m.potSize.emplace();
    return m;
}
PM::TableSeats seatList() {
    PM::TableSeats m;
    m.seats.emplace();
    return m;
}
PM::GameSetup gameSetup() {
    PM::GameSetup m;
    m.playerSeq.emplace();
    m.playerHandCard.emplace();
    m.potSize.emplace();
    return m;
}
PM::DealCards dealCards() {
    PM::DealCards m;
    m.communityCard.emplace();
    return m;
}
PM::PotWinnerList winnerList() {
    PM::PotWinnerList m;
    m.potWinners.emplace();
    m.opponentCardList.emplace();
    return m;
}
PM::PlayerBetList betList() {
    PM::PlayerBetList m;
    m.betAmts.emplace();
    return m;
}

// Stands in for the session controller and turns each callback into one short string, so a test
// can compare the calls and their order as a list. A few strings carry a decoded field, such as
// "state 3", which shows that the body was read and not just the class id.
struct RecordingTable : poker::PokerTableSink {
    std::vector<std::string> calls;
    void note(const std::string& what) { calls.push_back(what); }
    void onTableInfo(PM::TableInfo& m) override { note("tableInfo " + std::to_string(m.tableID)); }
    void onTableSeats(PM::TableSeats&) override { note("seats"); }
    void onTableState(PM::TableState& m) override { note("state " + std::to_string(m.tableState)); }
    void onGameSetup(PM::GameSetup&) override { note("setup"); }
    void onGameStatus(PM::GameStatus&) override { note("status"); }
    void onGamePlayTurn(PM::GamePlayTurn&) override { note("turn"); }
    void onGamePlayNotif(PM::GamePlayNotif&) override { note("notif"); }
    void OnCommunityCardsReceive(PM::DealCards&) override { note("deal"); }
    void changeSeatBalanceHandler(PM::ChangeSeatBalance&) override { note("balance"); }
    void OnBetListReceived(PM::PlayerBetList&) override { note("bets"); }
    void HandlePotWinners(PM::PotWinnerList&) override { note("winners"); }
    // The bootout flag is noted because a play-now failure ends in this callback as well, and the
    // tests pin the flag for both ways in.
    void takePlayerToLobby(const PM::TakeToLobby& m) override {
        note(std::string("lobby bootout ") + (m.bootout ? "1" : "0"));
    }
    void onSwitchPopupRes(PM::SwitchPopUpResponse&) override { note("offer"); }
    void onSwitchGameBonusResponse(PM::SwitchGameBonusResponse&) override { note("bonus"); }
    void onSwitchGameHandResponce() override { note("leave"); }
    void onSwitchGameRefused() override { note("refused"); }
};

// Each test starts at table 31, the number the frames are measured against: a receiver of 31 is
// the current table and 32 is another one. GameData is a singleton and is cleared on both sides of
// a test.
class PokerMessageHandlerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GameData::instance().clearData();
        GameData::instance().setCurrTableID(31);
    }
    void TearDown() override { GameData::instance().clearData(); }
    // Stores a feature message with the switch set either way, since the handler's behaviour for
    // switch offers depends on it.
    void enableSwitch(bool on) {
        CM::ABFeatures features;
        features.switchGameEnabled = on;
        GameData::instance().setSocketMessage(features);
    }

    engine::ManualClock clock;
    RecordingTable table;
    std::vector<std::string> log;
    int lobbyOffers = 0;
    // Declared last on purpose: members are built in order and destroyed in reverse, so the clock,
    // table, log and counter that the handler's callbacks reach exist before it and outlive it.
    // The callbacks supply the table, take a log line and count the offers shown in the lobby.
    PokerMessageHandler handler{
        clock,
        {[this] { return &table; }, [this](const std::string& l) { log.push_back(l); },
         [this] { ++lobbyOffers; }}};
};

TEST_F(PokerMessageHandlerTest, TableFramesReachTheControllerOnlyForTheCurrentTable) {
    struct Case {
        Frame frame;
        std::string call;  // "" = dropped
    };
    // A value other than zero makes the recorded "state 3" prove that the field travelled through
    // the body.
    PM::TableState state;
    state.tableState = 3;
    std::vector<Case> cases;
    cases.push_back({frameOf(turn(), 31), "turn"});
    cases.push_back({frameOf(notif(), 31), "notif"});
    // The same message as the line before with only the receiver changed, so the drop can come
    // from nothing but the table number.
    cases.push_back({frameOf(notif(), 32), ""});
    cases.push_back({frameOf(PM::GameStatus{}, 31), "status"});
    cases.push_back({frameOf(seatList(), 31), "seats"});
    cases.push_back({frameOf(state, 31), "state 3"});
    cases.push_back({frameOf(gameSetup(), 31), "setup"});
    cases.push_back({frameOf(dealCards(), 31), "deal"});
    cases.push_back({frameOf(PM::ChangeSeatBalance{}, 31), "balance"});
    cases.push_back({frameOf(winnerList(), 31), "winners"});
    cases.push_back({frameOf(betList(), 31), "bets"});
    // Receiver 0 does not count as every table: a winner list sent there is dropped like one for a
    // foreign table.
    cases.push_back({frameOf(winnerList(), 0), ""});
    // Addressed to the table but not the table's to act on.
    cases.push_back({frameOf(PM::SmileResponse{}, 31), ""});
    // From here on the receiver is not the current table, yet the calls are expected: leaving for
    // the lobby and the switch bonus pass without the table check. The play-now failure has an
    // empty body and still arrives as a lobby call with bootout off.
    cases.push_back({frameOf(PM::TakeToLobby{}, 99), "lobby bootout 0"});
    cases.push_back({rawFrame(CM::PlayNowFailure::CLASS_ID, 0), "lobby bootout 0"});
    cases.push_back({frameOf(PM::SwitchGameBonusResponse{}, 7), "bonus"});
    for (Case& c : cases) {
        // One recording table serves all cases, so calls left from the previous case would spoil
        // the comparison.
        table.calls.clear();
        const int32_t classID = c.frame.classID;
        handler.processGameMessages(c.frame);
        // An empty call string expects an empty list, so a dropped frame must cause no callback at
        // all, not merely a different one.
        EXPECT_EQ(table.calls, c.call.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.call})
            << std::hex << classID << " to " << std::dec << c.frame.receiverID;
    }
}

// Table info is the frame that moves the player: it is accepted although 55 is not the current
// table 31, and it updates both the table id and the template id.
TEST_F(PokerMessageHandlerTest, TableInfoForAnotherTableSwitchesTheCurrentTable) {
    PM::TableInfo info;
    info.tableID = 55;
    info.templateId = 6;
    Frame f = frameOf(info, 55);
    handler.processGameMessages(f);
    EXPECT_EQ(table.calls, std::vector<std::string>{"tableInfo 55"});
    EXPECT_EQ(GameData::instance().currTableID(), 55);
    EXPECT_EQ(GameData::instance().currTemplateID, 6);
    // A frame for 55 would have been dropped before the switch; that it now arrives shows the
    // filter reads the current table afresh.
    Frame next = frameOf(notif(), 55);
    handler.processGameMessages(next);
    EXPECT_EQ(table.calls.back(), "notif");
}

TEST_F(PokerMessageHandlerTest, EveryFrameEndsInOneLogLineNamingItOrMarkingItUnprocessed) {
    Frame handled = frameOf(PM::GameStatus{}, 31);
    handler.processGameMessages(handled);
    // The same class as the handled frame but for table 32, so the log must mark it unprocessed
    // even though the handler knows the class.
    Frame other = frameOf(PM::GameStatus{}, 32);
    handler.processGameMessages(other);
    Frame lobby = frameOf(seatList(), 31);
    handler.processLobbyMessages(lobby);
    ASSERT_EQ(log.size(), 3u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix check
    // and the rest of the line stays free.
    EXPECT_EQ(log[0].rfind("processPokerGameMessages : GameStatus : {", 0), 0u) << log[0];
    // Unprocessed lines give the class id in decimal: 8388612 is 0x800004, the game status, and
    // 8388618 below is 0x80000A, the table seats.
    EXPECT_EQ(log[1].rfind("processPokerGameMessages : Unprocessed 8388612 : ", 0), 0u) << log[1];
    EXPECT_EQ(log[2].rfind("processPokerLobbyMessages : Unprocessed 8388618 : ", 0), 0u) << log[2];
}

TEST_F(PokerMessageHandlerTest, ASwitchOfferDropsEveryGamesOfferAndIsKeptAndShownOnlyWithTheFeatureOn) {
    // Plays the part of another game holding an offer of its own, which must go when poker's offer
    // arrives, whether or not the feature is on.
    testing_support::FakeGameModule rummy(2, 6, 7);
    PM::SwitchPopUpResponse offer;
    offer.header = "Try";
    offer.availableSwitchOPtion.emplace();
    for (bool on : {false, true}) {
        rummy.switchOffer.emplace();
        enableSwitch(on);
        table.calls.clear();
        Frame atTable = frameOf(offer, 31);
        handler.processGameMessages(atTable);
        EXPECT_FALSE(rummy.switchOffer) << on;
        EXPECT_EQ(GameData::instance().getSocketMessage<PM::SwitchPopUpResponse>() != nullptr, on);
        EXPECT_EQ(table.calls, on ? std::vector<std::string>{"offer"} : std::vector<std::string>{});

        // With the feature on, the table half has just stored the offer. It is removed here so
        // that the lobby half has to store it again itself, and the other game's offer is refilled
        // because the first call emptied it.
        GameData::instance().removeSocketMessage<PM::SwitchPopUpResponse>();
        rummy.switchOffer.emplace();
        lobbyOffers = 0;
        // The lobby path takes the offer with receiver 0, where no table is addressed.
        Frame inLobby = frameOf(offer, 0);
        handler.processLobbyMessages(inLobby);
        EXPECT_FALSE(rummy.switchOffer) << on;
        EXPECT_EQ(GameData::instance().getSocketMessage<PM::SwitchPopUpResponse>() != nullptr, on);
        EXPECT_EQ(lobbyOffers, on ? 1 : 0) << "the lobby shows only a kept offer";
    }
}

TEST_F(PokerMessageHandlerTest, ALeaveGoesOnWithTheSwitchAndARefusalEndsIt) {
    PM::SwitchGameHandlerResponse answer;
    Frame no = frameOf(answer, 31);
    handler.processGameMessages(no);
    answer.isLeaveTableSuccess = true;
    // The receiver is not table 31, so this also shows that the answer to a leave is not held to
    // the current table.
    Frame yes = frameOf(answer, 12345);
    handler.processGameMessages(yes);
    EXPECT_EQ(table.calls, (std::vector<std::string>{"refused", "leave"}));
}

// Reduces a queue to its class ids in order, which is all the trim tests compare.
std::vector<int32_t> classes(const std::deque<Frame>& queue) {
    std::vector<int32_t> ids;
    for (const Frame& f : queue)
        ids.push_back(f.classID);
    return ids;
}

TEST_F(PokerMessageHandlerTest, PauseTrimKeepsWhatTheTableNeedsAfterAResetOrALeave) {
    const int32_t seats = PM::TableSeats::CLASS_ID, notif = PM::GamePlayNotif::CLASS_ID,
                  account = CM::AccountDetailResponse::CLASS_ID, info = PM::TableInfo::CLASS_ID,
                  state = PM::TableState::CLASS_ID, lobby = PM::TakeToLobby::CLASS_ID,
                  failure = CM::PlayNowFailure::CLASS_ID;
    // Every case gets a fresh queue, because the handler changes it in place. The play
    // notification is the entry that a trim throws away in all trimming cases.
    auto queued = [&] {
        std::deque<Frame> q;
        for (int32_t id : {seats, notif, account, info})
            q.push_back(rawFrame(id, 31));
        return q;
    };
    struct Case {
        const char* what;
        Frame frame;
        std::vector<int32_t> after;
    };
    // The trim runs first and the new frame is then added at the back. For a reset, {seats, notif,
    // account, info} loses notif and becomes {seats, account, info, state}; a leave keeps the
    // account alone and becomes {account, lobby}. Only tableState 5 counts as a reset here.
    const std::vector<Case> cases = {
        {"a reset keeps the seats, account and table",
         rawFrame(state, 31, R"({"tableState":5})"),
         {seats, account, info, state}},
        {"another state trims nothing",
         rawFrame(state, 31, R"({"tableState":3})"),
         {seats, notif, account, info, state}},
        {"a state that does not decode trims nothing",
         rawFrame(state, 31, "not json"),
         {seats, notif, account, info, state}},
        {"take to lobby keeps the account", rawFrame(lobby, 31), {account, lobby}},
        {"a play-now failure too", rawFrame(failure, 0), {account, failure}},
        {"any other frame joins", rawFrame(notif, 31), {seats, notif, account, info, notif}},
    };
    for (const Case& c : cases) {
        std::deque<Frame> q = queued();
        // The case with the body "not json" is the reason for this check: a state that cannot be
        // read must be queued like any other frame, not thrown out of the pause handling.
        EXPECT_NO_THROW(handler.handleGamePause(c.frame, q)) << c.what;
        EXPECT_EQ(classes(q), c.after) << c.what;
    }
    // Frames after a leave join behind it.
    std::deque<Frame> q = queued();
    // The leave cuts the queue to {account, lobby}. The notification after it is simply appended,
    // so the trim touches what was queued before the leave and not what follows.
    handler.handleGamePause(rawFrame(lobby, 31), q);
    handler.handleGamePause(rawFrame(notif, 31), q);
    EXPECT_EQ(classes(q), (std::vector<int32_t>{account, lobby, notif}));

    // The second argument lists the classes to keep, so an empty list clears everything.
    PokerMessageHandler::clearMessageQueue(q, {});
    EXPECT_TRUE(q.empty());
}

}  // namespace
