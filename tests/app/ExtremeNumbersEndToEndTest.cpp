// Numbers from the server at the ends of their range in the running client: every integer field
// of every class of every catalogue, sent to each scene that takes the catalogue. Built with the
// sanitizers, an overflow on any of them stops the client, which the test sees.

#include <gtest/gtest.h>

#include <cstdint>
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

namespace {

constexpr int64_t kTable = 900;

class ExtremeNumbersEndToEndTest : public testsupport::GuestSession {};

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
            auto client = start();
            ASSERT_TRUE(waitForScene(*client, 2)) << log();
            client->send(testsupport::kGuestButton);
            expectUserIdRequest();
            finishLogin([&] {
                if (s.gid == 0)
                    return;
                CommonMessage::CurrentTableInfo table;
                table.tableId = kTable;
                table.gid = s.gid;
                answer(table);
            });
            ASSERT_TRUE(waitForScene(*client, s.scene)) << log();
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
            // A last frame, logged once handled like every other, and the client still at work.
            CommonMessage::ErrorDet last;
            last.errorInfo = "the last frame";
            server.sendMessage(last.classID, 0, CommonLibrary::JavaWrapper::write(last));
            bool handled = false, stopped = false;
            for (int i = 0; i < 600 && !handled && !stopped; ++i) {
                handled = log().find("\"the last frame\"") != std::string::npos;
                stopped = client->waitFor(std::chrono::milliseconds(200)).has_value();
            }
            const std::string said = log();
            const std::size_t error = said.find("runtime error");
            ASSERT_EQ(error, std::string::npos) << said.substr(said.rfind('\n', error) + 1, 400);
            ASSERT_FALSE(stopped) << said;
            EXPECT_TRUE(handled) << said;
            EXPECT_FALSE(client->ask("currentSceneIndex").empty()) << said;
        }
    }
}

}  // namespace
