#pragma once

// What the poker end-to-end tests share: the automation's commands, the server's table records,
// the poker lobby reached from the main lobby's tile and the table the player sits at.

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "games/poker/messages/PokerMessage/GameSetup.h"
#include "games/poker/messages/PokerMessage/GameStatus.h"
#include "games/poker/messages/PokerMessage/Setup.h"
#include "games/poker/messages/PokerMessage/SwitchPopUpResponse.h"
#include "games/poker/messages/PokerMessage/SwitchTableDetail.h"
#include "messages/JavaWrapper.h"
#include "messages/common/CommonMessage/ABFeatures.h"
#include "messages/common/CommonMessage/AccountDetailResponse.h"
#include "messages/common/CommonMessage/CurrentTableInfo.h"
#include "messages/common/CommonMessage/GetAllTemplate.h"
#include "messages/common/CommonMessage/LobbyItemList.h"
#include "tests/app/GuestSession.h"
#include "tests/support/PokerTableRecords.h"

namespace testsupport {

class PokerSession : public GuestSession, protected PokerTableRecords {
  protected:
    static inline const std::string kRoot = "PokerGameController/layer2/";
    static inline const std::string kHeader = "PokerGameController/layer1/GameHeader/";
    static inline const std::string kLobbyButtons =
        "PokerLobbyController/layer2/PlayNowButtons/Fade/ScrollRect/Content/";
    static inline const std::string kMainLobbyTiles =
        "MainLobbyController/layer2/PlayNowButtons/Fade/ScrollRect/Content/";

    static std::string press(const std::string& path) { return R"({"action":0,"path":")" + path + R"("})"; }
    static std::string text(const std::string& path) { return R"({"action":1,"path":")" + path + R"("})"; }
    static std::string visible(const std::string& path) { return R"({"action":2,"path":")" + path + R"("})"; }

    // A record of the player's table, addressed to it.
    void atTable(const CommonLibrary::AbstractMessage& message) {
        server.sendMessage(message.classID, kTable, CommonLibrary::JavaWrapper::write(message));
    }
    // A hand dealt to Asha, the player and Ravi, with the player's two cards: its setup, then its
    // dealing status.
    void dealHand(int64_t dealer, std::vector<std::string> myCards) {
        PokerMessage::GameSetup setup;
        setup.playerSeq = std::vector<int64_t>{11, 77, 12};
        setup.dealer = dealer;
        setup.playerHandCard = cardList(std::move(myCards));
        setup.potSize = std::vector<int64_t>{};
        atTable(setup);
        PokerMessage::GameStatus dealing;
        dealing.status = 2;
        atTable(dealing);
    }
    // The switch-game feature on, once the client has stored the switches.
    void switchesOn(ClientProcess& client, int32_t endGameCount = 0) {
        CommonMessage::ABFeatures features;
        features.switchGameEnabled = true;
        features.endGameCount = endGameCount;
        answer(features);
        for (int i = 0;
             i < 500 && client.ask("@@" + std::to_string(CommonMessage::ABFeatures::CLASS_ID)) == "null"; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // An offer of one rummy table (option 21, template 30), open for a minute.
    static PokerMessage::SwitchPopUpResponse rummyOffer() {
        PokerMessage::SwitchPopUpResponse offer;
        offer.header = "Try Other Games";
        offer.content = "Fancy some rummy?";
        offer.autoclosure = 60000;
        offer.availableSwitchOPtion.emplace();
        PokerMessage::SwitchTableDetail rummy;
        rummy.id = 21;
        rummy.targetGid = 2;
        rummy.targetTemplateId = 30;
        rummy.isFixedLimit = true;
        offer.availableSwitchOPtion->emplace_back(rummy);
        return offer;
    }

    // Asks for the text until it is the one wanted (about 10 s at most).
    static bool waitForText(ClientProcess& client, const std::string& path, const std::string& want) {
        for (int i = 0; i < 500; ++i) {
            if (client.ask(text(path)) == want)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    // Waits until the web collector got the tracking event whose query holds every part (about
    // 10 s at most).
    bool waitForTracking(const std::vector<std::string>& parts) const {
        for (int i = 0; i < 500; ++i) {
            for (const std::string& target : http.targets()) {
                bool all = true;
                for (const std::string& part : parts)
                    all = all && target.find(part) != std::string::npos;
                if (all)
                    return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    // Signs in with the poker tile, taps it and answers the lobby's template request with no
    // templates; ends on the poker lobby with high stakes and play-now on its strip and the chips.
    void openThePokerLobby(ClientProcess& client, int64_t chips = 5000) {
        signInWithTiles(client, {3});
        ASSERT_TRUE(waitForVisible(client, kMainLobbyTiles + "POKER", true)) << log();
        client.send(press(kMainLobbyTiles + "POKER"));
        ASSERT_TRUE(waitForScene(client, 8)) << log();
        auto templates =
            server.expectFrame(CommonMessage::GetAllTemplate::CLASS_ID, std::chrono::seconds(10));
        ASSERT_TRUE(templates) << log();
        EXPECT_EQ(member(templates->message(), "gameId"), "3");
        CommonMessage::AccountDetailResponse account;
        account.chipsStck = chips;
        answer(account);
        CommonMessage::LobbyItemList items;
        items.itemId = std::vector<int32_t>{2, 7, 1};
        answer(items);
        ASSERT_TRUE(waitForVisible(client, kLobbyButtons + "Poker:PLAY NOW", true)) << log();
        ASSERT_TRUE(waitForVisible(client, kLobbyButtons + "Poker:HIGH STAKES", true)) << log();
    }

    // Logs in straight to table 900, where the server finds the player still seated: the client
    // rejoins it; the templates request and the Setup request are kept.
    void rejoinAtLogin(ClientProcess& client) {
        ASSERT_TRUE(waitForScene(client, 2)) << log();
        client.send(kGuestButton);
        expectUserIdRequest();
        finishLogin([&] {
            CommonMessage::CurrentTableInfo table;
            table.tableId = kTable;
            table.gid = 3;
            answer(table);
        });
        ASSERT_TRUE(waitForScene(client, 9)) << log();
        // The table asks for its game's templates first, as nothing is stored after a login.
        templatesFrame =
            server.expectFrame(CommonMessage::GetAllTemplate::CLASS_ID, std::chrono::seconds(10));
        setupFrame = server.expectFrame(PokerMessage::Setup::CLASS_ID, std::chrono::seconds(10));
        ASSERT_TRUE(setupFrame) << log();
    }
    std::optional<CommonLibrary::Frame> templatesFrame, setupFrame;
};

}  // namespace testsupport
