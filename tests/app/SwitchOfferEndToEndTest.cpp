// The switch-game offers of teen patti and poker in the running client: the offer at each game's
// table through its own message classes, the lobby form of it when the server sends it to the
// teen patti lobby, and the way back from a table that booted the player out while the offer
// was open.

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <tuple>

#include "games/poker/messages/PokerMessage/Setup.h"
#include "games/poker/messages/PokerMessage/SwitchGameHandlerRequest.h"
#include "games/poker/messages/PokerMessage/SwitchGameHandlerResponse.h"
#include "games/poker/messages/PokerMessage/SwitchPopUpRequest.h"
#include "games/poker/messages/PokerMessage/SwitchPopUpResponse.h"
#include "games/poker/messages/PokerMessage/SwitchTableDetail.h"
#include "games/poker/messages/PokerMessage/TableInfo.h"
#include "games/teenpatti/messages/TeenpattiMessage/Setup.h"
#include "games/teenpatti/messages/TeenpattiMessage/SwitchGameHandlerRequest.h"
#include "games/teenpatti/messages/TeenpattiMessage/SwitchGameHandlerResponse.h"
#include "games/teenpatti/messages/TeenpattiMessage/SwitchPopUpRequest.h"
#include "games/teenpatti/messages/TeenpattiMessage/SwitchPopUpResponse.h"
#include "games/teenpatti/messages/TeenpattiMessage/SwitchTableDetail.h"
#include "games/teenpatti/messages/TeenpattiMessage/TableInfo.h"
#include "games/teenpatti/messages/TeenpattiMessage/TakeToLobby.h"
#include "messages/JavaWrapper.h"
#include "messages/common/CommonMessage/ABFeatures.h"
#include "messages/common/CommonMessage/CurrentTableInfo.h"
#include "messages/common/CommonMessage/FindMeAGame.h"
#include "tests/app/GuestSession.h"

namespace {

using namespace std::chrono_literals;
namespace CM = CommonMessage;
namespace PM = PokerMessage;
namespace TM = TeenpattiMessage;
using testsupport::ClientProcess;
using testsupport::kGuestButton;
using testsupport::member;

constexpr const char* kTableOffer = "PopupCanvas/Layer1/SwitchGameGrp";
constexpr const char* kLobbyOffer = "PopupCanvas/Layer2/SwitchLobbyGrp";
constexpr const char* kOverlay = "PopupCanvas/SwitchGameLoading";

std::string tableOfferPart(const std::string& part) {
    return std::string(kTableOffer) + "/PopupPrefab/PopupView/" + part;
}
std::string lobbyOfferPart(const std::string& part) {
    return std::string(kLobbyOffer) + "/PopupPrefab/PopupView/" + part;
}
std::string click(const std::string& path) {
    return R"({"action":0,"path":")" + path + R"("})";
}
std::string visible(const std::string& path) {
    return R"({"action":2,"path":")" + path + R"("})";
}
std::string text(const std::string& path) {
    return R"({"action":1,"path":")" + path + R"("})";
}

// A game's offer of a rummy option (id 21, template 30) and a poker or teen patti option (id 22,
// template 31), in that game's message classes.
template <class Offer, class Detail>
Offer twoOptions(int32_t secondGid, const std::string& content) {
    Offer offer;
    offer.header = "Try Other Games";
    offer.content = content;
    offer.autoclosure = 60000;
    offer.availableSwitchOPtion.emplace();
    for (auto [id, gid, templateId] : {std::tuple{21, 2, 30}, std::tuple{22, secondGid, 31}}) {
        Detail o;
        o.id = id;
        o.target = "Target " + std::to_string(id);
        o.targetGid = gid;
        o.targetTemplateId = templateId;
        o.reward = 500;
        o.isFixedLimit = true;
        offer.availableSwitchOPtion->emplace_back(o);
    }
    return offer;
}

class SwitchOfferEndToEndTest : public testsupport::GuestSession {
  protected:
    // Signed in with the player seated at a table of that game.
    void loginAtTable(ClientProcess& client, int32_t gid) {
        ASSERT_TRUE(waitForScene(client, 2)) << log();
        client.send(kGuestButton);
        expectUserIdRequest();
        finishLogin([&] {
            CM::CurrentTableInfo table;
            table.tableId = 900;
            table.gid = gid;
            answer(table);
        });
    }
    // The switch-game feature on, once the client has stored the switches.
    void switchesOn(ClientProcess& client) {
        CM::ABFeatures features;
        features.switchGameEnabled = true;
        answer(features);
        for (int i = 0; i < 500 && client.ask("@@" + std::to_string(CM::ABFeatures::CLASS_ID)) == "null"; ++i)
            std::this_thread::sleep_for(20ms);
    }
    void atTable(const CommonLibrary::AbstractMessage& message) {
        server.sendMessage(message.classID, 900, CommonLibrary::JavaWrapper::write(message));
    }
    // Asks for a text until it reads as wanted (about 10 s at most); the last answer.
    static std::string waitForText(ClientProcess& client, const std::string& path,
                                   const std::string& wanted) {
        std::string got;
        for (int i = 0; i < 500; ++i) {
            got = client.ask(text(path));
            if (got == wanted)
                break;
            std::this_thread::sleep_for(20ms);
        }
        return got;
    }

    // Signed in and in the teen patti lobby, with the switch-game feature on.
    void toTheTeenPattiLobby(ClientProcess& client) {
        ASSERT_TRUE(waitForScene(client, 2)) << log();
        client.send(kGuestButton);
        expectUserIdRequest();
        finishLogin();
        ASSERT_TRUE(waitForScene(client, 3)) << log();
        EXPECT_EQ(client.ask("test:controller playNowButtonClicked TEEN PATTI"), "ok");
        ASSERT_TRUE(waitForScene(client, 4)) << log();
        switchesOn(client);
    }
    // Seated at that game's table of template 4, with the switch-game feature on.
    template <class Setup, class TableInfo>
    void seatedAtTable(ClientProcess& client, int32_t gid, int scene) {
        loginAtTable(client, gid);
        ASSERT_TRUE(waitForScene(client, scene)) << log();
        ASSERT_TRUE(server.expectFrame(Setup::CLASS_ID, 10s)) << log();
        switchesOn(client);
        TableInfo info;
        info.tableID = 900;
        info.templateId = 4;
        atTable(info);
    }
    // The game's leave request for the second option, to that game.
    template <class HandlerRequest>
    void expectTheLeaveForTheSecondOption(const std::string& newGid) {
        auto leave = server.expectFrame(HandlerRequest::CLASS_ID, 10s);
        ASSERT_TRUE(leave) << log();
        EXPECT_EQ(member(leave->message(), "bonusId"), "22");
        EXPECT_EQ(member(leave->message(), "newGid"), newGid);
        EXPECT_EQ(member(leave->message(), "newTemplateId"), "31");
    }

    // The offer shown at the table: its minimised button asks the server again through the
    // game's own request, with the player and the table's template.
    template <class PopUpRequest>
    void expectTheTablesOfferAndItsButton(ClientProcess& client, const std::string& root,
                                          const std::string& secondName) {
        ASSERT_TRUE(waitForVisible(client, kTableOffer, true)) << log();
        EXPECT_EQ(client.ask(text(tableOfferPart("SwitchGameBtn0/GameNameImg/GameName"))), "RUMMY");
        EXPECT_EQ(client.ask(text(tableOfferPart("SwitchGameBtn1/GameNameImg/GameName"))), secondName);
        EXPECT_EQ(client.ask(text(tableOfferPart("SwitchGameBtn1/TableType"))), "Target 22");
        const std::string min = root + "/layer1/SwitchGameMin/SwitchGameBtn";
        EXPECT_EQ(client.ask(visible(min)), "True");
        client.send(click(min));
        auto ask = server.expectFrame(PopUpRequest::CLASS_ID, 10s);
        ASSERT_TRUE(ask) << log();
        EXPECT_EQ(member(ask->message(), "playerId"), "77");
        EXPECT_EQ(member(ask->message(), "templateId"), "4");
    }
};

TEST_F(SwitchOfferEndToEndTest,
       ATeenPattiTablesOfferLeavesThroughTeenPattisRequestAndARefusalKeepsThePlayerSeated) {
    auto client = start();
    seatedAtTable<TM::Setup, TM::TableInfo>(*client, 1, 5);

    atTable(twoOptions<TM::SwitchPopUpResponse, TM::SwitchTableDetail>(3, "Play another game"));
    expectTheTablesOfferAndItsButton<TM::SwitchPopUpRequest>(*client, "TeenpattiGameController", "POKER");

    client->send(click(tableOfferPart("SwitchGameBtn1")));
    EXPECT_TRUE(waitForVisible(*client, kOverlay, true)) << log();
    expectTheLeaveForTheSecondOption<TM::SwitchGameHandlerRequest>("3");

    // Refused: the overlay goes at once (well before the 7 s watch) and the player stays.
    TM::SwitchGameHandlerResponse no;
    no.isLeaveTableSuccess = false;
    atTable(no);
    EXPECT_TRUE(waitForVisible(*client, kOverlay, false)) << log();
    EXPECT_EQ(client->ask("currentSceneIndex"), "5");
}

TEST_F(SwitchOfferEndToEndTest,
       APokerTablesOfferRunsThroughPokersRequestsToTheTargetTableFindingTheChosenGame) {
    auto client = start();
    seatedAtTable<PM::Setup, PM::TableInfo>(*client, 3, 9);

    atTable(twoOptions<PM::SwitchPopUpResponse, PM::SwitchTableDetail>(1, "Play another game"));
    expectTheTablesOfferAndItsButton<PM::SwitchPopUpRequest>(*client, "PokerGameController", "TEEN PATTI");

    client->send(click(tableOfferPart("SwitchGameBtn1")));
    expectTheLeaveForTheSecondOption<PM::SwitchGameHandlerRequest>("1");

    // Let go: the teen patti lobby opens and goes on to a table with the option taken at poker.
    PM::SwitchGameHandlerResponse yes;
    yes.isLeaveTableSuccess = true;
    atTable(yes);
    ASSERT_TRUE(waitForScene(*client, 5)) << log();
    auto find = server.expectFrame(CM::FindMeAGame::CLASS_ID, 10s);
    ASSERT_TRUE(find) << log();
    EXPECT_EQ(member(find->message(), "gameId"), "1");
    EXPECT_EQ(member(find->message(), "templateID"), "31");
    EXPECT_EQ(member(find->message(), "bonusId"), "22");
}

TEST_F(SwitchOfferEndToEndTest, ABootOutWithTheTablesOfferOpenBringsTheOfferBackInTheLobbysForm) {
    auto client = start();
    seatedAtTable<TM::Setup, TM::TableInfo>(*client, 1, 5);
    atTable(twoOptions<TM::SwitchPopUpResponse, TM::SwitchTableDetail>(3, "Missed your turn? Try these"));
    ASSERT_TRUE(waitForVisible(*client, kTableOffer, true)) << log();

    TM::TakeToLobby out;
    out.bootout = true;
    atTable(out);
    ASSERT_TRUE(waitForScene(*client, 4)) << log();
    EXPECT_TRUE(waitForVisible(*client, "PopupCanvas/Layer3/InformationPopup", true)) << log();
    ASSERT_TRUE(waitForVisible(*client, kLobbyOffer, true)) << log();
    EXPECT_TRUE(waitForVisible(*client, kTableOffer, false)) << "the table's form goes";
    EXPECT_EQ(client->ask(text(lobbyOfferPart("PopupTitle"))), "Missed your turn? Try these");
    EXPECT_EQ(client->ask(text(lobbyOfferPart("SwitchLobbyBtn0/GameName"))), "RUMMY");
    EXPECT_EQ(client->ask(text(lobbyOfferPart("SwitchLobbyBtn1/GameName"))), "POKER");
    EXPECT_EQ(client->ask(text(lobbyOfferPart("SwitchLobbyBtn1/Batch/BatchText"))), "Target 22");
    EXPECT_EQ(client->ask(visible(lobbyOfferPart("SwitchLobbyBtn2"))), "False");

    // An option opens that game's lobby at once; no leave goes out from a lobby.
    client->send(click(lobbyOfferPart("SwitchLobbyBtn1")));
    ASSERT_TRUE(waitForScene(*client, 8)) << log();
    EXPECT_FALSE(server.expectFrame(TM::SwitchGameHandlerRequest::CLASS_ID, 300ms)) << log();
}

TEST_F(SwitchOfferEndToEndTest, AnOfferSentToTheTeenPattiLobbyOpensTheLobbysPopup) {
    auto client = start();
    toTheTeenPattiLobby(*client);
    EXPECT_EQ(client->ask(visible(kLobbyOffer)), "False");

    answer(twoOptions<TM::SwitchPopUpResponse, TM::SwitchTableDetail>(3, "Fancy some rummy?"));
    ASSERT_TRUE(waitForVisible(*client, kLobbyOffer, true)) << log();
    EXPECT_EQ(waitForText(*client, lobbyOfferPart("PopupTitle"), "Fancy some rummy?"), "Fancy some rummy?");
    EXPECT_EQ(client->ask(text(lobbyOfferPart("SwitchLobbyBtn0/GameName"))), "RUMMY");
    client->send(click(lobbyOfferPart("SwitchLobbyBtn0")));
    ASSERT_TRUE(waitForScene(*client, 6)) << log();
}

// Offline, a lobby's switch option still starts the switch: there is no network test, the loading
// overlay shows and the offer closes.
TEST_F(SwitchOfferEndToEndTest, OfflineALobbysSwitchOptionShowsTheOverlayAndClosesTheOffer) {
    auto client = start(0, {"--redial-delay", "30"});
    toTheTeenPattiLobby(*client);
    answer(twoOptions<TM::SwitchPopUpResponse, TM::SwitchTableDetail>(3, "Fancy some rummy?"));
    ASSERT_TRUE(waitForVisible(*client, kLobbyOffer, true)) << log();
    server.dropConnection();
    ASSERT_TRUE(waitForVisible(*client, testsupport::kReconnecting, true)) << log();
    client->send(click(lobbyOfferPart("SwitchLobbyBtn0")));
    EXPECT_TRUE(waitForVisible(*client, kOverlay, true)) << log();
    EXPECT_TRUE(waitForVisible(*client, kLobbyOffer, false)) << log();
}

}  // namespace
