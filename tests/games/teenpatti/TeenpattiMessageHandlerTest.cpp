// The teen patti handler on its own: the pause queue's trimming, with what it hands to the main
// thread, and which frames reach a table that is not (yet) the current one.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "games/teenpatti/flow/TeenpattiMessageHandler.h"
#include "games/teenpatti/messages/TeenpattiMessage/GamePlayNotif.h"
#include "games/teenpatti/messages/TeenpattiMessage/GameSetup.h"
#include "games/teenpatti/messages/TeenpattiMessage/GameStatus.h"
#include "games/teenpatti/messages/TeenpattiMessage/TableInfo.h"
#include "games/teenpatti/messages/TeenpattiMessage/TableSeats.h"
#include "games/teenpatti/messages/TeenpattiMessage/TableState.h"
#include "games/teenpatti/messages/TeenpattiMessage/TakeToLobby.h"
#include "messages/JavaWrapper.h"
#include "messages/common/CommonMessage/PlayNowFailure.h"

namespace {

using CommonLibrary::Frame;
using teenpatti::TeenpattiMessageHandler;
namespace TM = TeenpattiMessage;
namespace CM = CommonMessage;

// The payload is the message's JSON as bytes; the class id and receiver travel beside it in the
// frame, so a frame can be sorted by class without decoding.
Frame frameOf(const CommonLibrary::AbstractMessage& message, int64_t receiver = 900) {
    const std::string json = CommonLibrary::JavaWrapper::write(message);
    return Frame(message.classID, receiver, std::vector<uint8_t>(json.begin(), json.end()));
}
Frame status(int32_t value) {
    TM::GameStatus s;
    s.status = value;
    return frameOf(s);
}
Frame notif(int32_t type, int64_t pot) {
    TM::GamePlayNotif n;
    n.notifType = type;
    n.potSize = pot;
    return frameOf(n);
}
// An empty JSON object is enough for frames that the queue judges by class id alone.
Frame raw(int32_t classID) {
    return Frame(classID, 900, std::vector<uint8_t>{'{', '}'});
}
// The array "[1" is never closed, so decoding fails while the class id is still readable.
Frame broken(int32_t classID) {
    return Frame(classID, 900, std::vector<uint8_t>{'[', '1'});
}

std::vector<int32_t> ids(const std::deque<Frame>& queue) {
    std::vector<int32_t> out;
    for (const Frame& f : queue)
        out.push_back(f.classID);
    return out;
}

// Frames are fed one at a time, and each may trim what is already queued before it is added
// itself. Status 5 is the completed round. In the second case it drops setup, state and
// notification but keeps both table records, as duplicates are not merged. In the leaving case
// status 5 first cuts the queue to info, seats and status, then the lobby frame clears those and
// stands alone.
TEST(TeenpattiMessageHandler, ThePauseQueueIsTrimmedByTheRoundsEndAndByLeaving) {
    const int32_t info = TM::TableInfo::CLASS_ID, seats = TM::TableSeats::CLASS_ID,
                  state = TM::TableState::CLASS_ID, st = TM::GameStatus::CLASS_ID,
                  gpn = TM::GamePlayNotif::CLASS_ID, lobby = TM::TakeToLobby::CLASS_ID,
                  fail = CM::PlayNowFailure::CLASS_ID, setup = TM::GameSetup::CLASS_ID;
    struct Case {
        const char* name;
        std::vector<Frame> arriving;
        std::vector<int32_t> queued;
    };
    const std::vector<Case> cases = {
        {"kept in arrival order", {raw(setup), notif(2, 10), raw(state)}, {setup, gpn, state}},
        {"the round's end keeps only the table's record and seats, in order",
         {raw(info), raw(setup), raw(seats), raw(state), notif(3, 40), raw(info), status(5)},
         {info, seats, info, st}},
        {"a status other than completed trims nothing", {raw(setup), status(2), status(3)}, {setup, st, st}},
        {"leaving empties the queue", {raw(info), raw(seats), status(5), raw(lobby)}, {lobby}},
        {"a failed find empties it too", {raw(setup), raw(fail)}, {fail}},
        {"an undecodable status is kept as it is", {raw(setup), broken(st)}, {setup, st}},
    };
    engine::ManualClock clock;
    for (const Case& c : cases) {
        std::vector<std::function<void()>> posted;
        // The second argument is how the handler passes work to the main thread; the test collects
        // the work instead of running it. The list is declared before the handler so that it
        // outlives the lambda referring to it.
        TeenpattiMessageHandler handler(
            clock, [&](std::function<void()> work) { posted.push_back(std::move(work)); });
        // The queue belongs to the caller and is changed in place, so each case starts with a
        // fresh one.
        std::deque<Frame> queue;
        for (const Frame& f : c.arriving)
            handler.handleGamePause(f, queue);
        EXPECT_EQ(ids(queue), c.queued) << c.name;
    }
}

// Queueing and handing over are separate: a notification is queued whether or not it decodes, but
// work is posted only for one that does. Types 3 and 10 decode and the broken frame does not,
// hence two posts against three queued frames.
TEST(TeenpattiMessageHandler, AGamePlayNotificationWhileAwayIsHandedToTheMainThreadNotToTheTable) {
    engine::ManualClock clock;
    std::vector<std::function<void()>> posted;
    TeenpattiMessageHandler handler(clock,
                                    [&](std::function<void()> work) { posted.push_back(std::move(work)); });
    std::deque<Frame> queue;
    handler.handleGamePause(notif(3, 450), queue);
    handler.handleGamePause(notif(10, 450), queue);
    handler.handleGamePause(broken(TM::GamePlayNotif::CLASS_ID), queue);
    EXPECT_EQ(posted.size(), 2u) << "one hand-over per decoded notification, none for the broken one";
    EXPECT_EQ(queue.size(), 3u) << "every notification stays queued for the replay";
    // Without a table the posted work does nothing.
    for (auto& work : posted)
        work();
}

}  // namespace
