// Numbers from the server at the ends of their range in the running client: every integer field
// of every class of every catalogue, sent to each scene that takes the catalogue. Built with the
// sanitizers, an overflow on any of them stops the client, which the test sees.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "games/poker/messages/PokerMessageIds.h"
#include "games/rummy/messages/RummyMessageIds.h"
#include "games/teenpatti/messages/TeenpattiMessageIds.h"
#include "games/twentynine/messages/TwentyNineMessageIds.h"
#include "messages/JavaWrapper.h"
#include "messages/common/CommonMessage/CurrentTableInfo.h"
#include "messages/common/CommonMessage/ErrorDet.h"
#include "messages/common/CommonMessageIds.h"
#include "tests/app/ClientProcess.h"
#include "tests/app/GuestSession.h"
#include "tests/support/CatalogueChecks.h"
#include "transport/FrameFormat.h"

namespace {

constexpr int64_t kTable = 900;

class ExtremeNumbersEndToEndTest : public testsupport::GuestSession {
  protected:
    // Signs in as a guest and, for a game, rejoins its table; none when the scene never comes.
    std::unique_ptr<testsupport::ClientProcess> enter(int32_t gid, int scene) {
        auto client = start();
        if (!waitForScene(*client, 2))
            return nullptr;
        client->send(testsupport::kGuestButton);
        expectUserIdRequest();
        finishLogin([&] {
            if (gid == 0)
                return;
            CommonMessage::CurrentTableInfo table;
            table.tableId = kTable;
            table.gid = gid;
            answer(table);
        });
        if (!waitForScene(*client, scene))
            return nullptr;
        return client;
    }
    // A last frame, logged once handled like every frame before it; and the client still at work,
    // with no undefined behaviour seen.
    void expectStillAtWork(testsupport::ClientProcess& client) {
        CommonMessage::ErrorDet last;
        last.errorInfo = "the last frame";
        server.sendMessage(last.classID, 0, CommonLibrary::JavaWrapper::write(last));
        bool handled = false, stopped = false;
        for (int i = 0; i < 600 && !handled && !stopped; ++i) {
            handled = log().find("\"the last frame\"") != std::string::npos;
            stopped = client.waitFor(std::chrono::milliseconds(200)).has_value();
        }
        const std::string said = log();
        const std::size_t error = said.find("runtime error");
        ASSERT_EQ(error, std::string::npos) << said.substr(said.rfind('\n', error) + 1, 400);
        ASSERT_FALSE(stopped) << said;
        EXPECT_TRUE(handled) << said;
        EXPECT_FALSE(client.ask("currentSceneIndex").empty()) << said;
    }
};

TEST_F(ExtremeNumbersEndToEndTest, EveryIntegerOfEveryClassAtItsExtremesLeavesEachSceneRunning) {
    const int64_t extremes[] = {INT64_MAX, INT64_MIN, -1, (int64_t{1} << 62) + 1};
    const struct {
        const char* name;
        int32_t gid;  // 0: the main lobby
        int scene;
        testsupport::Classes game;
    } scenes[] = {
        {"the main lobby", 0, 3, {}},
        {"teen patti", 1, 5, TeenpattiMessage::allClasses()},
        {"rummy", 2, 7, RummyMessage::allClasses()},
        {"poker", 3, 9, PokerMessage::allClasses()},
        {"twenty-nine", 5, 11, TwentyNineMessage::allClasses()},
    };
    for (const auto& s : scenes) {
        for (const int64_t value : extremes) {
            SCOPED_TRACE(std::string(s.name) + ", every integer " + std::to_string(value));
            auto client = enter(s.gid, s.scene);
            ASSERT_TRUE(client) << log();
            // The game's own classes first, while the table is surely up; then the common ones
            // (some of which end the session). Class and table are the frame's, not numbers.
            for (const testsupport::Classes classes : {s.game, CommonMessage::allClasses()})
                for (const CommonLibrary::MessageClass* messageClass : classes) {
                    const auto message = messageClass->create();
                    testsupport::MessageFiller(value).object(*message, 0);
                    message->classID = messageClass->classID;
                    message->receiverID = s.gid ? kTable : 0;
                    server.sendMessage(messageClass->classID, message->receiverID,
                                       CommonLibrary::JavaWrapper::write(*message));
                }
            expectStillAtWork(*client);
        }
    }
}

// Every list of every class of a game 2,500 entries long (fewer where a frame would come near
// the frame limit), through the game's table: each frame
// is handled (the frame after them all is logged) and the client goes on. How long such frames
// take is measured by the benchmarks, not here.
TEST_F(ExtremeNumbersEndToEndTest, EveryListOfEveryGameClassLongThroughItsTableLeavesItRunning) {
    const struct {
        const char* name;
        int32_t gid;
        int scene;
        testsupport::Classes classes;
    } tables[] = {
        {"teen patti", 1, 5, TeenpattiMessage::allClasses()},
        {"rummy", 2, 7, RummyMessage::allClasses()},
        {"poker", 3, 9, PokerMessage::allClasses()},
        {"twenty-nine", 5, 11, TwentyNineMessage::allClasses()},
    };
    for (const auto& t : tables) {
        SCOPED_TRACE(t.name);
        auto client = enter(t.gid, t.scene);
        ASSERT_TRUE(client) << log();
        int sent = 0;
        for (const CommonLibrary::MessageClass* messageClass : t.classes) {
            if (std::none_of(messageClass->fields.begin(), messageClass->fields.end(), [](const auto& field) {
                    return field.type->kind == CommonLibrary::ValueKind::List;
                }))
                continue;
            // As long as a frame may be: entries whose records are large come fewer.
            std::string json;
            for (std::size_t entries = 2500; entries > 0; entries /= 2) {
                const auto message = messageClass->create();
                testsupport::MessageFiller().withLongLists(entries).object(*message, 0);
                message->classID = messageClass->classID;
                message->receiverID = kTable;
                json = CommonLibrary::JavaWrapper::write(*message);
                if (json.size() < CommonLibrary::FrameFormat::MAX_FRAME_BYTES / 2)
                    break;
            }
            server.sendMessage(messageClass->classID, kTable, json);
            ++sent;
        }
        EXPECT_GT(sent, 0);
        expectStillAtWork(*client);
    }
}

}  // namespace
