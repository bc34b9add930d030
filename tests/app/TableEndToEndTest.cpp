// The table in the running client: a login that finds the player at a rummy table opens rummy's
// table on the table base, and a switch-game choice there runs to the target game's table, which
// finds a game with the chosen option.

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "games/rummy/messages/RummyMessage.h"
#include "messages/JavaWrapper.h"
#include "messages/common/CommonMessage.h"
#include "tests/app/GuestSession.h"

namespace {

using namespace std::chrono_literals;
namespace CM = CommonMessage;
namespace RM = RummyMessage;
using testsupport::ClientProcess;
using testsupport::kGuestButton;
using testsupport::member;

class TableEndToEndTest : public testsupport::GuestSession {
  protected:
    static std::string visible(const std::string& path) { return R"({"action":2,"path":")" + path + R"("})"; }
    static std::string text(const std::string& path) { return R"({"action":1,"path":")" + path + R"("})"; }

    // The login answers with the player seated at a table of that game.
    void loginAtTable(int32_t gid) {
        finishLogin([&] {
            CM::ABFeatures features;
            features.switchGameEnabled = true;
            answer(features);
            CM::CurrentTableInfo table;
            table.tableId = 900;
            table.gid = gid;
            answer(table);
        });
    }
    void answerAtTable(const CommonLibrary::AbstractMessage& message) {
        server.sendMessage(message.classID, 900, CommonLibrary::JavaWrapper::write(message));
    }
    static RM::SwitchTableDetail option(int32_t id, int32_t gid, int32_t templateId) {
        RM::SwitchTableDetail o;
        o.id = id;
        o.target = "Target " + std::to_string(id);
        o.targetGid = gid;
        o.targetTemplateId = templateId;
        o.isFixedLimit = true;
        return o;
    }
};

TEST_F(TableEndToEndTest, ARummyTableShowsItsCardsAndASwitchEndsAtTheTargetTableFindingTheChosenGame) {
    auto client = start();
    ASSERT_TRUE(waitForScene(*client, 2)) << log();
    client->send(kGuestButton);
    expectUserIdRequest();
    loginAtTable(2);
    ASSERT_TRUE(waitForScene(*client, 7)) << log();
    // The table scene asks for the quick-chat list as it loads.
    EXPECT_TRUE(server.expectFrame(CM::PredefinedMsgRequest::CLASS_ID, 10s)) << log();

    // Rummy's own table (its plain labels until its views land) asks for the table set-up.
    EXPECT_EQ(client->ask(visible("RummyGameController/layer2/RummyTable/Hand")), "True");
    EXPECT_TRUE(server.expectFrame(RM::Setup::CLASS_ID, 10s)) << log();

    // The offer at the table with the feature on, then the second option tapped: the leave
    // request names it.
    CM::ABFeatures features;
    features.switchGameEnabled = true;
    answer(features);
    RM::SwitchPopUpResponse offer;
    offer.availableSwitchOPtion.emplace();
    offer.availableSwitchOPtion->emplace_back(option(21, 3, 30));
    offer.availableSwitchOPtion->emplace_back(option(22, 1, 31));
    answerAtTable(offer);
    for (int i = 0;
         i < 500 && client->ask("@@" + std::to_string(RM::SwitchPopUpResponse::CLASS_ID)) == "null"; ++i)
        std::this_thread::sleep_for(20ms);
    EXPECT_EQ(client->ask("test:controller chooseSwitchOption 1"), "ok");
    auto leave = server.expectFrame(RM::SwitchGameHandlerRequest::CLASS_ID, 10s);
    ASSERT_TRUE(leave) << log();
    EXPECT_EQ(member(leave->message(), "bonusId"), "22");
    EXPECT_EQ(member(leave->message(), "newGid"), "1");
    EXPECT_EQ(member(leave->message(), "newTemplateId"), "31");

    // The server lets the player go: the target game's lobby opens.
    RM::SwitchGameHandlerResponse yes;
    yes.isLeaveTableSuccess = true;
    answerAtTable(yes);
    ASSERT_TRUE(waitForScene(*client, 4)) << log();

    // The target lobby goes straight on to its table, which finds a game with the option chosen
    // in rummy, though teen patti is now the current game.
    ASSERT_TRUE(waitForScene(*client, 5)) << log();
    // The offer the player took greets them there: no bonus and no boot, so only its target.
    const std::string bonus = "PopupCanvas/Layer1/SwitchGameBonusPopup";
    EXPECT_TRUE(waitForVisible(*client, bonus, true)) << log();
    EXPECT_EQ(client->ask(visible(bonus + "/PopupPrefab/PopupView/WithBonus")), "False");
    EXPECT_EQ(client->ask(text(bonus + "/PopupPrefab/PopupView/GameTypeWithoutBoot")), "Target 22");
    auto find = server.expectFrame(CM::FindMeAGame::CLASS_ID, 10s);
    ASSERT_TRUE(find) << log();
    EXPECT_EQ(member(find->message(), "gameId"), "1");
    EXPECT_EQ(member(find->message(), "templateID"), "31");
    EXPECT_EQ(member(find->message(), "bonusId"), "22");
    EXPECT_NE(find->message().find("\"fixedLimit\":true"), std::string::npos) << find->message();
    EXPECT_EQ(client->ask(visible("TeenpattiGameController/layer2/Cards/Card0")), "True");
}

}  // namespace
