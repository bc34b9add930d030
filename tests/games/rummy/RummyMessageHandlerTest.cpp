/*
 * Sends single server frames through the message handler and compares the names that a recording
 * table noted, in order. Each message becomes JSON bytes inside a frame with a class number and a
 * table number, and the handler's hooks lead to the recorder. The current table lives in the
 * shared game data: the set-up makes it 500, and one test moves it to 600. Stored messages and the
 * feature switch live in that same shared place, so the order of steps inside a test matters.
 */
#include "games/rummy/flow/RummyMessageHandler.h"

#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "games/rummy/messages/RummyMessage/DealInfo.h"
#include "games/rummy/messages/RummyMessage/GameSetup.h"
#include "games/rummy/messages/RummyMessage/PlayerStateDetails.h"
#include "games/rummy/messages/RummyMessage/ResetCards.h"
#include "games/rummy/messages/RummyMessage/StakeUpdate.h"
#include "games/rummy/messages/RummyMessage/SwitchGameHandlerResponse.h"
#include "games/rummy/messages/RummyMessage/SwitchPopUpResponse.h"
#include "games/rummy/messages/RummyMessage/TableInfo.h"
#include "games/rummy/messages/RummyMessage/TableSeats.h"
#include "games/rummy/messages/RummyMessage/TableState.h"
#include "games/rummy/messages/RummyMessage/TakeToLobby.h"
#include "games/rummy/messages/RummyMessage/TossCard.h"
#include "games/rummy/messages/RummyMessage/TrnPlayerList.h"
#include "messages/JavaWrapper.h"
#include "messages/common/CommonMessage/ABFeatures.h"
#include "shell/state/GameData.h"
#include "tests/games/rummy/RummyFixture.h"
#include "tests/games/rummy/RummyTableForwarder.h"
#include "tests/games/rummy/RummyTableMessages.h"

namespace rummy {
namespace {

using Frame = CommonLibrary::Frame;
constexpr int64_t kTable = 500;

// The table number goes into the frame, apart from anything the message itself says, so a test can
// send the same message as if from the current table or from a foreign one.
Frame frame(const CommonLibrary::AbstractMessage& message, int64_t table) {
    const std::string json = CommonLibrary::JavaWrapper::write(message);
    return Frame(message.classID, table, std::vector<uint8_t>(json.begin(), json.end()));
}

class RummyMessageHandlerTest : public RummyFixture {
  protected:
    void SetUp() override {
        RummyFixture::SetUp();
        shell::GameData::instance().setCurrTableID(kTable);
    }
    std::vector<std::string> route(const CommonLibrary::AbstractMessage& message, int64_t table) {
        // Emptied first, so the result holds only what this one frame caused. An empty result
        // means that no hook was called; it does not tell whether the message was stored.
        sink.routed.clear();
        Frame f = frame(message, table);
        router.processGameMessages(f);
        return sink.routed;
    }
    static void switchGame(bool enabled) {
        CommonMessage::ABFeatures features;
        features.switchGameEnabled = enabled;
        shell::GameData::instance().setSocketMessage(features);
    }

    engine::ManualClock clock;
    RummyTableForwarder sink;
    // Members are built in the order of their declaration, so the clock and the sink have to stand
    // above the router that is built from them.
    RummyMessageHandler router{clock, hooksFor(sink)};
};

TEST_F(RummyMessageHandlerTest, FramesOfTheCurrentTableReachTheTableAndAFewComeFromAnyTable) {
    using namespace RummyMessage;
    using V = std::vector<std::string>;
    SwitchGameHandlerResponse left;
    left.isLeaveTableSuccess = true;
    // Lists travel as lists, empty or not.
    const GameSetup setup = msg::setup({{"1s"}});
    TableSeats seats;
    seats.seats.emplace();
    PlayerStateDetails results;
    results.playerDetails.emplace();
    StakeUpdate stake;
    stake.stakeList.emplace();
    ResetCards reset;
    reset.cards.emplace();
    TrnPlayerList list;
    list.playerList.emplace();
    struct Case {
        const char* name;
        std::function<V()> run;
        V expected;
    };
    // The current table is 500 in every case. A set-up for 501 or a turn for 9 yields nothing,
    // while take-to-lobby, the tournament list and an accepted leave pass from 77, because they
    // matter wherever the player is now. The lambdas refer to the messages above and run only in
    // the loop below.
    const Case cases[] = {
        {"a set-up of this table", [&] { return route(setup, kTable); }, {"setup"}},
        {"a set-up of another table", [&] { return route(setup, kTable + 1); }, {}},
        {"a turn of another table", [&] { return route(msg::notif(1, 11), 9); }, {}},
        {"seats", [&] { return route(seats, kTable); }, {"seats"}},
        {"results", [&] { return route(results, kTable); }, {"results"}},
        {"a stake update", [&] { return route(stake, kTable); }, {"stake"}},
        {"a re-deal", [&] { return route(reset, kTable); }, {"reset"}},
        {"a take-to-lobby of any table", [&] { return route(TakeToLobby{}, 77); }, {"lobby"}},
        {"the common play-now failure",
         [&] {
             sink.routed.clear();
             // Built by hand from the class number, table 0 and an empty JSON object: even without
             // a table of its own, the frame has to end in the lobby hook.
             Frame f(RummyMessageHandler::kPlayNowFailure, 0, {'{', '}'});
             router.processGameMessages(f);
             return sink.routed;
         },
         {"lobby"}},
        {"a tournament list of any table", [&] { return route(list, 77); }, {"trnList"}},
        {"a refused leave for a switch",
         [&] { return route(SwitchGameHandlerResponse{}, kTable); },
         {"switchRefused"}},
        {"an accepted leave for a switch", [&] { return route(left, 77); }, {"switchLeft"}},
        {"a class the table never acts on", [&] { return route(TossCard{}, kTable); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.run(), c.expected);
    }
}

// Table information is the message that changes which table is current: sent for 600 while 500 is
// current, it is accepted, and number and template are taken over. From then on a set-up for 500
// counts as foreign and is dropped.
TEST_F(RummyMessageHandlerTest, ATableInformationOfAnotherTableMakesItTheCurrentOne) {
    RummyMessage::TableInfo info;
    info.tableID = 600;
    info.templateId = 12;
    EXPECT_EQ(route(info, 600), std::vector<std::string>{"info"});
    EXPECT_EQ(shell::GameData::instance().currTableID(), 600);
    EXPECT_EQ(shell::GameData::instance().currTemplateID, 12);
    EXPECT_TRUE(route(msg::setup({{"1s"}}), kTable).empty()) << "the old table is not current any more";
}

TEST_F(RummyMessageHandlerTest, StateAndDealInformationAreStoredAndSwitchOffersNeedTheFeature) {
    RummyMessage::TableState state;
    state.tableState = 3;
    route(state, kTable);
    // An assertion on the stored copy, since later steps of a table read the state from the shared
    // data and not from the frame.
    ASSERT_TRUE(shell::GameData::instance().getSocketMessage<RummyMessage::TableState>());
    RummyMessage::DealInfo deal;
    deal.currentDeal = 2;
    EXPECT_EQ(route(deal, kTable), std::vector<std::string>{"deal"});
    EXPECT_EQ(shell::GameData::instance().getSocketMessage<RummyMessage::DealInfo>()->currentDeal, 2);

    RummyMessage::SwitchPopUpResponse offer;
    offer.availableSwitchOPtion.emplace();
    // An offer is stored beforehand to show that a rejected one also removes what was there.
    // Without stored features the switch counts as off, just as with an explicit false; only true
    // lets the offer through, even from table 77.
    shell::GameData::instance().setSocketMessage(offer);
    EXPECT_TRUE(route(offer, 77).empty()) << "no switches stored: off";
    EXPECT_FALSE(shell::GameData::instance().getSocketMessage<RummyMessage::SwitchPopUpResponse>());
    switchGame(false);
    EXPECT_TRUE(route(offer, 77).empty());
    switchGame(true);
    EXPECT_EQ(route(offer, 77), std::vector<std::string>{"switchOffer"});
}

}  // namespace
}  // namespace rummy
