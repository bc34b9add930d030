/*
 * Feeds the pause store the frames that arrive while the app is in the background and checks which
 * of them are left for replay, and in what order. The store writes its result into a list owned by
 * the caller, and gathers side results, such as a finished game or a turn timer, in an outcome
 * that is taken once at resume. An automatic drop leaves through a callback while the frames are
 * still coming in. One test runs receiving and clearing on two threads, because the store has to
 * bear both at once.
 */
#include "games/rummy/flow/RummyPauseStore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/Clock.h"
#include "games/rummy/messages/RummyMessage/ChangeSeatBalance.h"
#include "games/rummy/messages/RummyMessage/GamePlayNotif.h"
#include "games/rummy/messages/RummyMessage/GameSetup.h"
#include "games/rummy/messages/RummyMessage/TableInfo.h"
#include "games/rummy/messages/RummyMessage/TableSeats.h"
#include "games/rummy/messages/RummyMessage/TableState.h"
#include "games/rummy/messages/RummyMessage/TakeToLobby.h"
#include "messages/MessageReader.h"

namespace rummy {
namespace {

using Frame = CommonLibrary::Frame;
constexpr int64_t kMe = 4321, kA = 11, kB = 22;
constexpr int32_t kNotif = RummyMessage::GamePlayNotif::CLASS_ID;

// The body may be a bare label such as "1"; for seats and balances nameOf appends it, which tells
// two frames of one class apart.
Frame frame(int32_t classID, const std::string& json = "{}", int64_t table = 500) {
    return Frame(classID, table, std::vector<uint8_t>(json.begin(), json.end()));
}
// Every notification carries 20 s left of a 30 s turn, in milliseconds; the outcome's turn timer
// is checked against the 30000.
Frame notif(int32_t type, int64_t player) {
    RummyMessage::GamePlayNotif n;
    n.notifType = type;
    n.playingUser = player;
    n.timeLeft = 20000;
    n.playTimeout = 30000;
    n.openDeck.emplace();
    return frame(kNotif, n.toJSON());
}
Frame tableState(int32_t state) {
    RummyMessage::TableState t;
    t.tableState = state;
    return frame(RummyMessage::TableState::CLASS_ID, t.toJSON());
}
// A frame's short name for the expected replay lists.
std::string nameOf(const Frame& f) {
    switch (f.classID) {
        case RummyMessage::TableInfo::CLASS_ID:
            return "info";
        case RummyMessage::TableSeats::CLASS_ID:
            return "seats" + f.message();
        case RummyMessage::ChangeSeatBalance::CLASS_ID:
            return "balance" + f.message();
        case RummyMessage::TableState::CLASS_ID:
            return "state";
        case RummyMessage::GameSetup::CLASS_ID:
            return "setup";
        case RummyMessage::TakeToLobby::CLASS_ID:
            return "lobby";
        case 0x200004:
            return "account";
        case kNotif: {
            // A notification has to be decoded, as its class number alone tells neither its type
            // nor its player: type 2 of player 11 becomes "notif2/11".
            const auto n = CommonLibrary::MessageReader::getMessage<RummyMessage::GamePlayNotif>(f.message());
            return "notif" + std::to_string(n.notifType) + "/" + std::to_string(n.playingUser);
        }
        default:
            return std::to_string(f.classID);
    }
}

class RummyPauseStoreTest : public ::testing::Test {
  protected:
    void SetUp() override { store.setPauseContext(kMe, false); }
    // Plays one stay in the background: the store is cleared, the list takes over the frames
    // already waiting, and each new frame goes through the store, which updates the list. The
    // frames come by value, so moving them out leaves the caller's cases intact.
    std::vector<std::string> replay(std::vector<Frame> frames, std::deque<Frame> atPause = {}) {
        store.clearQueue(true);
        list = std::move(atPause);
        for (Frame& f : frames)
            store.handleGamePause(std::move(f), list);
        std::vector<std::string> names;
        for (const Frame& f : list)
            names.push_back(nameOf(f));
        return names;
    }

    engine::ManualClock clock;
    std::vector<std::pair<int64_t, int64_t>> drops;
    // The callback writes into the drops, so they are declared above the store: built before it
    // and destroyed after it.
    RummyPauseStore store{clock,
                          [this](int64_t table, int64_t player) { drops.emplace_back(table, player); }};
    std::deque<Frame> list;
};

TEST_F(RummyPauseStoreTest, KeepsOnlyTheFramesThatStillMatter) {
    using RummyMessage::ChangeSeatBalance, RummyMessage::TableSeats, RummyMessage::TableState;
    struct Case {
        const char* name;
        std::vector<Frame> frames;
        std::vector<std::string> expected;
    };
    // Each case starts from a cleared store. In the turn case, type 5 of player 11 goes once type
    // 1 arrives, while type 2 of the same player and type 3 of the player's own stay. In the
    // new-game case, table state 3 removes the set-up and the old turn but nothing about who sits
    // where; state 4 has no such effect.
    const Case cases[] = {
        {"two seat lists keep the later at the end",
         {frame(TableSeats::CLASS_ID, "1"), frame(RummyMessage::GameSetup::CLASS_ID),
          frame(TableSeats::CLASS_ID, "2")},
         {"setup", "seats2"}},
        {"every seat balance is kept, in order",
         {frame(ChangeSeatBalance::CLASS_ID, "1"), frame(ChangeSeatBalance::CLASS_ID, "2"),
          frame(ChangeSeatBalance::CLASS_ID, "3")},
         {"balance1", "balance2", "balance3"}},
        {"a turn drops the others' discards but keeps drops and the player's own moves",
         {notif(5, kA), notif(2, kA), notif(3, kMe), notif(1, kB)},
         {"notif2/11", "notif3/4321", "notif1/22"}},
        {"a new game keeps the table, the seats and the balances",
         {frame(RummyMessage::TableInfo::CLASS_ID), frame(RummyMessage::GameSetup::CLASS_ID),
          frame(TableSeats::CLASS_ID, "1"), frame(ChangeSeatBalance::CLASS_ID, "1"), notif(1, kB),
          tableState(3)},
         {"info", "seats1", "balance1", "state"}},
        {"a table state other than the start of a game clears nothing",
         {frame(RummyMessage::GameSetup::CLASS_ID), tableState(4)},
         {"setup", "state"}},
        {"leaving keeps only the account details",
         {frame(0x200004), frame(RummyMessage::GameSetup::CLASS_ID), frame(TableSeats::CLASS_ID, "1"),
          frame(RummyMessage::TakeToLobby::CLASS_ID)},
         {"account", "lobby"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(replay(c.frames), c.expected);
    }
    // The automatic drop is off and none of the turns above is the player's own, so the callback
    // must have stayed silent.
    EXPECT_TRUE(drops.empty());
}

// Account details from one stay in the background are not replayed after the next one.
TEST_F(RummyPauseStoreTest, AccountDetailsAreReplayedOnlyAfterTheStayTheyArrivedIn) {
    EXPECT_EQ(replay({frame(0x200004), frame(RummyMessage::GameSetup::CLASS_ID)}),
              (std::vector<std::string>{"account", "setup"}));
    // The clear at the return, followed by the one with which replay starts, stands for the end of
    // one stay and the start of the next. The account frame must not survive them, although it
    // survives a take-to-lobby inside a stay.
    store.clearQueue(true);  // back from the background
    EXPECT_EQ(replay({frame(RummyMessage::GameSetup::CLASS_ID)}), (std::vector<std::string>{"setup"}));
}

TEST_F(RummyPauseStoreTest, FramesWaitingWhenTheAppLeftAreKeptUnderTheirKeys) {
    std::deque<Frame> waiting;
    waiting.push_back(frame(RummyMessage::GameSetup::CLASS_ID));
    waiting.push_back(frame(RummyMessage::TableSeats::CLASS_ID, "1"));
    // The waiting seat list "1" is treated as if the store had kept it itself: the newer "2"
    // replaces it and moves to the end, and the waiting set-up stays in front. Without this the
    // replay would show both seat lists.
    EXPECT_EQ(replay({frame(RummyMessage::TableSeats::CLASS_ID, "2")}, std::move(waiting)),
              (std::vector<std::string>{"setup", "seats2"}));
}

TEST_F(RummyPauseStoreTest, TheOwnTurnWithAutoDropSendsOneDropForTheFramesTable) {
    // Replaces the context from the set-up. It outlasts the clear at the start of replay, or no
    // drop would be sent.
    store.setPauseContext(kMe, true);
    Frame turn = notif(1, kMe);
    // Differs from the usual 500 to show that the drop is addressed with the number from the
    // frame. The second turn is for 500 and sends nothing, since the first one used up the
    // automatic drop.
    turn.receiverID = 808;
    replay({std::move(turn), notif(1, kMe)});
    EXPECT_EQ(drops, (std::vector<std::pair<int64_t, int64_t>>{{808, kMe}}));
    const auto outcome = store.takeOutcome();
    EXPECT_TRUE(outcome.autoDropCleared);
    ASSERT_TRUE(outcome.turnTimer);
    EXPECT_EQ(outcome.turnTimer->totalMs, 30000);
    // Taking the outcome also resets it, so a second resume cannot act on the same drop again.
    EXPECT_FALSE(store.takeOutcome().autoDropCleared) << "taken once";
}

TEST_F(RummyPauseStoreTest, AGameEndWhileAwayIsHandedToTheResume) {
    replay({notif(1, kB), tableState(3)});
    const auto outcome = store.takeOutcome();
    EXPECT_TRUE(outcome.gameCompleted);
    EXPECT_TRUE(outcome.hideTryOtherGames);
    EXPECT_TRUE(outcome.forgetStakeUpdate);
    // A timer is present and its total is 0, which is different from no timer at all: the resume
    // is told to clear the ring instead of leaving it as it was.
    ASSERT_TRUE(outcome.turnTimer);
    EXPECT_EQ(outcome.turnTimer->totalMs, 0) << "the turn timer is cleared";
    // Timers count down from their arrival.
    RummyPauseStore::TimerSeen seen{30000, 20000, 1.0};
    EXPECT_EQ(seen.leftAt(5.0), 16000);
}

// The receiving thread keeps frames while the main thread clears the store at pause and resume.
TEST_F(RummyPauseStoreTest, ReceivingAndClearingRunOnTwoThreads) {
    // Guards the list only and is taken by the receiver alone. The main thread calls the store
    // without it, so the store's own data needs a lock inside the store.
    std::mutex listLock;  // the dispatcher's list lock
    std::atomic<bool> stop{false};
    std::thread receiver([&] {
        for (int i = 0; i < 300; ++i) {
            std::lock_guard lock(listLock);
            store.handleGamePause(
                i % 3 ? notif(i % 20, i % 2 ? kMe : kA) : frame(RummyMessage::ChangeSeatBalance::CLASS_ID),
                list);
        }
        stop = true;
    });
    while (!stop) {
        store.clearQueue(true);
        (void)store.takeOutcome();
        (void)store.keys();
    }
    // Joined before the list is used here, since from then on no other thread touches it.
    receiver.join();
    // The next frame rebuilds the pause list from what is kept.
    store.handleGamePause(frame(RummyMessage::GameSetup::CLASS_ID), list);
    // The last clear may have come after the last received frame and left old entries in the list;
    // the one extra frame brings list and kept keys back to the same size.
    EXPECT_EQ(list.size(), store.keys().size());
}

}  // namespace
}  // namespace rummy
