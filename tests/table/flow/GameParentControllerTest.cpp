// The table controller base on a running scene machine: its scene load, the same-template table
// switch, the game-switch and mega-bonus follow-ups, the contextual deal, the back menu and chat
// lines reaching the seats.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "messages/JavaWrapper.h"
#include "messages/common/CommonMessage/ABFeatures.h"
#include "messages/common/CommonMessage/Chat.h"
#include "messages/common/CommonMessage/ChatResponse.h"
#include "messages/common/CommonMessage/DealContextConfig.h"
#include "messages/common/CommonMessage/FindMeAGame.h"
#include "messages/common/CommonMessage/MegaBonusClaimResponse.h"
#include "messages/common/CommonMessage/MegaBonusDetails.h"
#include "messages/common/CommonMessage/MessageDetails.h"
#include "messages/common/CommonMessage/PredefinedMsgRequest.h"
#include "messages/common/CommonMessage/PredefinedMsgResponse.h"
#include "shell/controller/BaseController.h"
#include "shell/controller/ControllerServices.h"
#include "shell/game/GameRegistry.h"
#include "shell/popups/PopupLayer.h"
#include "shell/roles/WidgetRoles.h"
#include "shell/state/GameData.h"
#include "shell/state/NameConstants.h"
#include "shell/state/UserData.h"
#include "shell/util/ConversionUtility.h"
#include "shell/util/GamePlayConstants.h"
#include "shell/util/GamePlayUtils.h"
#include "shell/util/LocalStorageUtility.h"
#include "table/TableScene.h"
#include "table/flow/GameParentController.h"
#include "table/model/ChatText.h"
#include "table/popups/BackMenu.h"
#include "table/popups/ChatWindowScript.h"
#include "table/popups/SwitchPopupScript.h"
#include "table/widgets/SwitchGameMinScript.h"
#include "table/widgets/TableAnnouncementView.h"
#include "tests/shell/PrefsFixture.h"
#include "tests/support/FakeGameModule.h"
#include "tests/support/QuietLobbyPopupRoles.h"
#include "tests/support/QuietWidgetRoles.h"
#include "tests/support/StandInController.h"

namespace {

using namespace table;
using shell::GameData;
using shell::SwitchTableDetailCommon;
using LS = shell::LocalStorageUtility;
namespace CM = CommonMessage;
// The scene number under which SetUp registers the table; the rummy module below is given the same
// one.
constexpr int kRummyTable = 7;

// A game's table controller that records what the base hands on to it.
class RecordingTable : public GameParentController {
  public:
    using GameParentController::GameParentController;
    // Static because the scene builder makes the controller itself, so a test cannot hand it a
    // list. The fixture points it at its own list in SetUp and clears it in TearDown.
    static inline std::vector<std::string>* record = nullptr;

    // Each hook leaves one short line in the list, with its arguments in the text, so that a test
    // can compare the calls and their order in one go.
    void requestTableSetup() override { note("setup"); }
    void sendSwitchTableRequest(int64_t oldTableId, int32_t oldTemplateId) override {
        note("switchTable " + std::to_string(oldTableId) + " " + std::to_string(oldTemplateId));
    }
    void continueSceneLoad(const Dictionary&) override { note("other"); }
    void showContextualDealWindow(bool isHide) override {
        note(std::string("dealWindow ") + (isHide ? "1" : "0"));
    }
    std::string switchTableLabel() const override { return label; }
    // A plain field, so that a test can change the label between two openings of the back menu.
    std::string label = kSwitchTable;
    // The seats' chat bubbles, and one quick-chat text.
    bool showChatOnSeat(int64_t playerId, const std::string& text) override {
        // Kept on the controller and not in the shared list, so a newly built table starts with no
        // bubbles.
        bubbles.push_back(std::to_string(playerId) + " " + text);
        return true;
    }
    std::string quickChatText(std::string_view key) const override {
        // Only this one key has a text; other keys give an empty string.
        return key == "wellPlayed" ? "Well Played!" : "";
    }
    std::vector<std::string> bubbles;

  private:
    void note(std::string what) {
        // Without a list, as after TearDown has cleared the pointer, the calls are dropped.
        if (record)
            record->push_back(std::move(what));
    }
};

// Stands in for the bonus popup and keeps what it was given. `shown` stays empty until SetData is
// called, which is how a test tells that no bonus was offered.
struct FakeBonusPopup : testing_support::QuietWidgetRoles::SwitchBonus {
    std::optional<SwitchTableDetailCommon> shown;
    float seconds = 0;
    void SetData(const SwitchTableDetailCommon& offer) override { shown = offer; }
    void showPopup(float autoClose) override { seconds = autoClose; }
};

// Keeps only the visibility and the game id of the last details; -1 means that setData was not
// called.
struct FakeMegaBonusView : testing_support::QuietWidgetRoles::MegaBonusView {
    bool visible = false;
    int32_t gid = -1;
    void show() override { visible = true; }
    void hide() override { visible = false; }
    void setData(const CM::MegaBonusDetails& details) override { gid = details.gid; }
};

// Derives the target name and the reward from the id, so option 22 is named "T22" with a reward of
// 2,200. Tests can then tell options apart by id alone.
SwitchTableDetailCommon option(int32_t id, int32_t gid, int32_t templateId, bool fixed = false) {
    SwitchTableDetailCommon o;
    o.id = id;
    o.target = "T" + std::to_string(id);
    o.reward = 100 * id;
    o.targetGid = gid;
    o.targetTemplateId = templateId;
    o.isFixedLimit = fixed;
    return o;
}

class GameParentControllerTest : public shell::PrefsFixture {
  protected:
    void SetUp() override {
        shell::PrefsFixture::SetUp();
        GameData& data = GameData::instance();
        // The game data, user data and services are singletons that outlive a test, so what an
        // earlier test left there has to be put back before the engine is built.
        data.clearData();
        data.gameId = 2;
        data.isSwitchGame = data.isMegaBonus = data.isComingFromGS = false;
        data.switchGameItem = data.switchSourceGameId = 0;
        data.isMegaBonusEnabled = false;
        // Set to a production server by default; the test of the table id label turns it off.
        data.isProductionServer = true;
        data.setCurrTableID(0);
        data.currTemplateID = 0;
        shell::UserData::instance() = shell::UserData{};
        shell::UserData::instance().playerID = 77;
        shell::GamePlayUtils::instance().setNetConnected(true);
        shell::ControllerServices& services = shell::ControllerServices::instance();
        services.reset();
        services.writeLog = [](const std::string&) {};
        services.sendMessage = [this](CommonLibrary::AbstractMessage& m) {
            // The message is written out as JSON at once, because only a reference to it is passed
            // in and the tests read it later.
            sent.push_back({m.classID, CommonLibrary::JavaWrapper::write(m)});
        };
        services.trackAction = [this](const CommonLibrary::TrackingEvent& e) { tracked.push_back(e); };
        // Notes the game but never calls the completion, so a lobby load stays open. Tests that
        // need it to end put their own handler here.
        services.loadGameAssetsAsync = [this](int32_t gameId, auto) { lobbiesOpened.push_back(gameId); };
        testing_support::QuietWidgetRoles::install();
        testing_support::QuietLobbyPopupRoles::install();
        // These two go in after the quiet roles, so that the slots hold the recording fakes which
        // bonusPopup() and megaView() cast to.
        shell::WidgetRoles::instance().switchGameBonusPopup = std::make_unique<FakeBonusPopup>();
        shell::WidgetRoles::instance().megaBonusView = std::make_unique<FakeMegaBonusView>();
        // Has to be set before a table scene is loaded, or the calls made during the load would be
        // lost.
        RecordingTable::record = &hooks;

        engine = std::make_unique<engine::Engine>(clock);
        shell::PopupLayer::create(*engine);
        engine->registerScene(
            0, [](engine::Engine& e) { e.createRoot("Boot").addComponent<shell::BaseController>(); });
        engine->registerScene(1, [](engine::Engine& e) {
            e.createRoot("Splash").addComponent<testing_support::StandInController>("SplashController");
        });
        engine->registerScene(kRummyTable, [](engine::Engine& e) {
            TableScene::build<RecordingTable>(e, "RummyGameController");
        });
        engine->loadScene(0);
        // The base controller is made by scene 0, so its instance can be fetched only after that
        // load.
        base = shell::BaseController::Instance();
        settle();
    }

    void TearDown() override {
        // The engine goes first, while the list, the roles and the services that its controllers
        // use are still in place.
        engine.reset();
        RecordingTable::record = nullptr;
        shell::WidgetRoles::reset();
        shell::ControllerServices::instance().reset();
        shell::PrefsFixture::TearDown();
    }

    // Steps until the scene load ends, then one frame more. The limit of 100 frames keeps a load
    // that never ends from hanging the test.
    void settle() {
        for (int i = 0; i < 100 && base->isLoading(); ++i)
            engine->step(1.0f / 60);
        engine->step(1.0f / 60);
    }
    // Loads the table scene anew with the given load data and returns its controller. Use the
    // reference returned by the latest call, since a new load builds a new controller.
    RecordingTable& enterTable(shell::CommonData::Dictionary data = {}) {
        shell::BaseController::SwitchScene(kRummyTable, std::move(data));
        settle();
        auto* table = dynamic_cast<RecordingTable*>(GameParentController::Instance());
        EXPECT_NE(table, nullptr);
        return *table;
    }
    // The JSON of the sent messages of one class, in the order they were sent. The list grows
    // across scene loads until a test clears it.
    std::vector<std::string> sentOf(int32_t classID) const {
        std::vector<std::string> out;
        for (const auto& [id, json] : sent)
            if (id == classID)
                out.push_back(json);
        return out;
    }
    // The cast holds because SetUp puts a FakeBonusPopup in this slot.
    FakeBonusPopup& bonusPopup() {
        return static_cast<FakeBonusPopup&>(*shell::WidgetRoles::instance().switchGameBonusPopup);
    }
    FakeMegaBonusView& megaView() {
        return static_cast<FakeMegaBonusView&>(*shell::WidgetRoles::instance().megaBonusView);
    }

    // The games known to the tests are 1, 2 and 3. Game 5, used further down, has no module on
    // purpose, to cover a current game without one.
    testing_support::FakeGameModule teenPatti{1, 4, 5};
    testing_support::FakeGameModule rummy{2, 6, kRummyTable};
    testing_support::FakeGameModule poker{3, 8, 9};
    // Declared before the engine, which is built on it, so that it is destroyed after the engine.
    engine::ManualClock clock;
    std::unique_ptr<engine::Engine> engine;
    shell::BaseController* base = nullptr;
    std::vector<std::pair<int32_t, std::string>> sent;
    std::vector<CommonLibrary::TrackingEvent> tracked;
    std::vector<int32_t> lobbiesOpened;
    std::vector<std::string> hooks;
};

// The load data decides the hook: with SEND_SETUP the table asks for its set-up, with anything
// else the data is handed on to the game.
TEST_F(GameParentControllerTest, ASceneLoadMarksTheGameSceneAsksForQuickChatAndHandsOnItsData) {
    enterTable({{shell::GamePlayConstants::SEND_SETUP, std::any(true)}});
    EXPECT_TRUE(GameData::instance().isComingFromGS);
    EXPECT_EQ(sentOf(CM::PredefinedMsgRequest::CLASS_ID).size(), 1u);
    EXPECT_EQ(hooks, std::vector<std::string>{"setup"});
    // The shared widgets are there: the announcement line made and hidden.
    ASSERT_NE(GameParentController::Instance()->tableAnnouncementView(), nullptr);
    EXPECT_FALSE(GameParentController::Instance()->tableAnnouncementView()->isShowing());
    EXPECT_NE(GameParentController::Instance()->contextualDealScript(), nullptr);

    // A stored quick-chat list is not asked for again; other load data goes to the game.
    GameData::instance().setSocketMessage(CM::PredefinedMsgResponse{});
    enterTable({{"tableIndex", std::any(1)}});
    // Still one request in total over both loads, as `sent` was not cleared in between.
    EXPECT_EQ(sentOf(CM::PredefinedMsgRequest::CLASS_ID).size(), 1u);
    EXPECT_EQ(hooks.back(), "other");
}

// The ids have to reach the new scene's controller by way of the load data, because the game data
// is already at zero when that controller starts.
TEST_F(GameParentControllerTest, ATableSwitchReloadsTheSceneWithTheOldIdsAndLeavesThemAtZero) {
    RecordingTable& first = enterTable();
    GameData::instance().setCurrTableID(5001);
    GameData::instance().currTemplateID = 12;
    // Drops what the first load noted, so that the list holds only the calls of the switch.
    hooks.clear();
    first.switchGameTable();
    // Checked before any frame is stepped: the ids go to zero in the call itself, not with the
    // reload.
    EXPECT_EQ(GameData::instance().currTableID(), 0);
    EXPECT_EQ(GameData::instance().currTemplateID, 0);
    settle();
    // Another half second of frames, so that a request sent late or twice would show in the list.
    for (int i = 0; i < 30; ++i)
        engine->step(1.0f / 60);
    EXPECT_EQ(hooks, std::vector<std::string>{"switchTable 5001 12"});
    EXPECT_EQ(GameData::instance().currTableID(), 0);
}

// The stored item is an index into the offer of the game it was chosen in, while the current game
// is by then the target's. Each case stores the offers afresh, enters the table and reads the
// request sent.
TEST_F(GameParentControllerTest, TheTargetTableFindsAGameWithTheOptionChosenInItsOwnGame) {
    struct Case {
        const char* name;
        int32_t source;  // the game the option was chosen in, 0: not recorded
        int32_t item;
        // FindMeAGame's game, template, fixed limit and bonus
        int32_t gameId, templateId;
        bool fixed;
        int32_t bonusId;
        bool bonusShown;
    };
    const Case cases[] = {
        {"rummy's option 1, teen patti's offer also stored", 2, 1, 3, 31, true, 22, true},
        {"teen patti's option 0", 1, 0, 2, 40, false, 11, true},
        {"an index past the offer", 2, 2, 0, 0, false, 0, false},
        {"a negative index", 2, -1, 0, 0, false, 0, false},
        {"a game without an offer", 3, 0, 0, 0, false, 0, false},
        {"no game recorded: the first stored offer", 0, 0, 2, 40, false, 11, true},
    };
    // In the first case source 2 and item 1 pick rummy's second option, so the request asks for
    // game 3, template 31, a fixed limit and bonus 22. With no source recorded, the lookup falls
    // to teen patti's offer and its option 11.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        teenPatti.switchOffer = std::vector{option(11, 2, 40)};
        rummy.switchOffer = std::vector{option(21, 1, 30), option(22, 3, 31, true)};
        // Poker is the current game below and has no offer, so a lookup by the current game would
        // find nothing.
        poker.switchOffer.reset();
        GameData& data = GameData::instance();
        // At the target table the current game is the target's.
        data.gameId = 3;
        data.isSwitchGame = true;
        data.switchGameItem = c.item;
        data.switchSourceGameId = c.source;
        // The fake popup lives in the widget roles and not in the scene, so the offer of the case
        // before would still be there.
        bonusPopup().shown.reset();
        sent.clear();
        enterTable();

        const auto finds = sentOf(CM::FindMeAGame::CLASS_ID);
        // A request goes out even when no option is found, then with zeros for the game, template
        // and bonus.
        ASSERT_EQ(finds.size(), 1u);
        const auto find = CommonLibrary::JavaWrapper::read<CM::FindMeAGame>(finds[0]);
        EXPECT_EQ(find.gameId, c.gameId);
        EXPECT_EQ(find.templateID, c.templateId);
        EXPECT_EQ(find.fixedLimit, c.fixed);
        EXPECT_EQ(find.bonusId, c.bonusId);
        EXPECT_FALSE(find.isMegaBonus);
        EXPECT_TRUE(find.isRealPlayer);
        EXPECT_EQ(find.playerID, 77);
        EXPECT_EQ(bonusPopup().shown.has_value(), c.bonusShown);
        if (c.bonusShown) {
            EXPECT_EQ(bonusPopup().shown->id, c.bonusId);
            EXPECT_EQ(bonusPopup().seconds, GameParentController::kSwitchBonusSeconds);
        }
        // The flag is used up by this one entry, also when the index was out of range.
        EXPECT_FALSE(data.isSwitchGame);
        EXPECT_FALSE(teenPatti.switchOffer || rummy.switchOffer) << "every stored offer is dropped";
    }
}

// The tap only sends the leave and remembers the source game; the lobby of the target opens when
// the server's answer comes in.
TEST_F(GameParentControllerTest, TheTapRemembersItsGameAndTheServersYesOpensTheTargetLobby) {
    rummy.switchOffer = std::vector{option(21, 1, 30), option(22, 3, 31)};
    RecordingTable& table = enterTable();
    // Index 1 is option 22, which leads to game 3 and template 31.
    table.chooseSwitchOption(1);
    EXPECT_TRUE(GameData::instance().isSwitchGame);
    EXPECT_EQ(GameData::instance().switchSourceGameId, 2);
    // The line holds the source game, the option's id, the target game and the target template, in
    // that order.
    EXPECT_EQ(rummy.calls, std::vector<std::string>{"switch 2 22 3 31"});
    table.onSwitchGameHandResponce();
    EXPECT_EQ(lobbiesOpened, std::vector<int32_t>{3});

    // An option naming no game the client knows opens nothing.
    rummy.switchOffer = std::vector{option(23, 9, 1)};
    table.chooseSwitchOption(0);
    table.onSwitchGameHandResponce();
    EXPECT_EQ(lobbiesOpened.size(), 1u);
    // Without the network the tap does nothing.
    shell::GamePlayUtils::instance().setNetConnected(false);
    // Cleared by hand after the earlier taps, so that the check below tells what this tap did.
    GameData::instance().isSwitchGame = false;
    table.chooseSwitchOption(0);
    EXPECT_FALSE(GameData::instance().isSwitchGame);
}

// A deal's end is its arrival time plus its expiry time. With 60 s to run, one that came 50 s ago
// is kept and the new one is dropped; one that came exactly 60 s ago already counts as expired.
TEST_F(GameParentControllerTest, AContextualDealWaitsForAStoredOneStillRunningAndReplacesABrokenOne) {
    struct Case {
        const char* name;
        std::string stored;  // "" none; "deal" a deal with 60 s that arrived `age` seconds ago
        int64_t age;
        bool shown;
    };
    const Case cases[] = {
        {"none stored", "", 0, true},
        {"stored with 10 s left", "deal", 50, false},
        {"stored and expired", "deal", 60, true},
        {"stored text that is not a deal", "{not json", 0, true},
    };
    RecordingTable& table = enterTable();
    // One table serves all the cases, so both stored keys are cleared at the start of each;
    // otherwise the deal saved by the case before would block the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* key : {shell::NameConstants::CONTEXT_DEAL_MESSAGE_DATA,
                                shell::NameConstants::CONTEXT_DEAL_DATA_RECEIVED_TIME})
            LS::clearData(key);
        // Taken from the manual clock, which the test does not step here, so the age of a stored
        // deal is exact.
        const auto now = static_cast<int32_t>(clock.utcSecondsSince1970());
        if (c.stored == "deal") {
            CM::DealContextConfig old;
            old.dealId = 1;
            old.prodId = 501;
            // In milliseconds, while the arrival time stored below is in seconds.
            old.dealExpiryTime = 60000;
            LS::storeLocally(shell::NameConstants::CONTEXT_DEAL_MESSAGE_DATA,
                             CommonLibrary::JavaWrapper::write(old));
            LS::storeLocally(shell::NameConstants::CONTEXT_DEAL_DATA_RECEIVED_TIME,
                             static_cast<int32_t>(now - c.age));
        } else if (!c.stored.empty()) {
            // No arrival time is stored with the broken text; the new deal has to replace it all
            // the same.
            LS::storeLocally(shell::NameConstants::CONTEXT_DEAL_MESSAGE_DATA, c.stored);
        }
        hooks.clear();
        CM::DealContextConfig deal;
        deal.dealId = 2;
        deal.prodId = 502;
        deal.dealExpiryTime = 30000;
        table.handleContextualdeal(deal);

        const auto stored = CommonLibrary::JavaWrapper::read<CM::DealContextConfig>(
            LS::getStringValue(shell::NameConstants::CONTEXT_DEAL_MESSAGE_DATA));
        // The id left in storage shows which deal won: 1 was stored before, 2 has just arrived.
        EXPECT_EQ(stored.dealId, c.shown ? 2 : 1);
        // The test never stores the product id itself. The 501 expected for a kept deal therefore
        // means that the handler writes it from the stored deal.
        EXPECT_EQ(LS::getIntValue(shell::NameConstants::CONTEXT_DEAL_PRODUCT_ID), c.shown ? 502 : 501);
        // A kept deal opens no window; a new one opens it once, with isHide false.
        EXPECT_EQ(hooks, c.shown ? std::vector<std::string>{"dealWindow 0"} : std::vector<std::string>{});
    }
}

// The fixture's current game is 2, so details for game 1 must leave the view hidden. The steps
// build on each other: the details stored here are what the claim removes later.
TEST_F(GameParentControllerTest, TheMegaBonusViewShowsOnlyThisGamesBonusAndOnlyWhenEnabled) {
    RecordingTable& table = enterTable();
    CM::MegaBonusDetails details;
    details.gid = 1;
    GameData::instance().setSocketMessage(details);
    table.showMegaBonusView();
    EXPECT_FALSE(megaView().visible) << "a bonus of another game";
    EXPECT_EQ(table.megaBonusView(), &megaView());
    details.gid = 2;
    GameData::instance().setSocketMessage(details);
    table.showMegaBonusView();
    EXPECT_TRUE(megaView().visible);
    EXPECT_EQ(megaView().gid, 2);

    // Hidden first, so that the next check shows what the handler does. isMegaBonusEnabled is off
    // since SetUp, and the handler then neither shows the view nor marks the intermediate screen
    // as shown.
    megaView().hide();
    table.megaBonusDetailsHandler(details);
    EXPECT_FALSE(megaView().visible);
    EXPECT_FALSE(LS::getBooleanValue(shell::NameConstants::IS_MEGA_BONUS_INTERMEDIATE_SHOWN));
    // Collected: the progress view goes and the stored details with it.
    megaView().show();
    table.megaBonusClaimResponseHandler(CM::MegaBonusClaimResponse{});
    EXPECT_FALSE(megaView().visible);
    EXPECT_FALSE(GameData::instance().getSocketMessage<CM::MegaBonusDetails>());
    // From the mega-bonus offer with no details stored: nothing is sent.
    GameData::instance().isMegaBonus = true;
    sent.clear();
    enterTable();
    EXPECT_TRUE(sentOf(CM::FindMeAGame::CLASS_ID).empty());
    EXPECT_FALSE(GameData::instance().isMegaBonus);
}

// Covers both ways into the menu, the back key and a tap, and the flag that blocks it during a
// scene change.
TEST_F(GameParentControllerTest, TheBackKeyOpensTheBackMenuUnlessTheSceneIsChanging) {
    RecordingTable& table = enterTable();
    BackMenu* menu = table.getBackMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->isShown());
    table.onBackKeyPressed();
    EXPECT_TRUE(menu->isShown());
    EXPECT_EQ(menu->parts().SwitchTable_Labl->text(), "Switch Table");
    menu->closeMenu();
    // Changed after the menu was opened once, which shows that the label is read again at each
    // opening.
    table.label = GameParentController::kJoinNewTable;
    table.showBackMenu("Tap");
    EXPECT_EQ(menu->parts().SwitchTable_Labl->text(), "Join New Table");
    menu->closeMenu();
    // Set by hand, as if a switch were already under way.
    menu->isSceneChanging = true;
    table.onBackKeyPressed();
    EXPECT_FALSE(menu->isShown());
}

// The number is looked up through the current game's module at each call, so changing the game id
// alone changes the answer.
TEST_F(GameParentControllerTest, TheGameNumberIsTheCurrentGamesStoredSetUp) {
    RecordingTable& table = enterTable();
    rummy.setupGameId = 4242;
    EXPECT_EQ(table.getGameNumber(), 4242);
    GameData::instance().gameId = 5;  // twenty-nine has no set-up of its own here
    EXPECT_EQ(table.getGameNumber(), 0);
}

// For a chat line receiverID is the table and playerID the sender. Lines for table 900 reach the
// seat, and the one for 901 is dropped.
TEST_F(GameParentControllerTest, AChatLineForThisTableReachesTheSendersSeat) {
    RecordingTable& table = enterTable();
    GameData::instance().setCurrTableID(900);
    const RecordingTable& seats = table;
    CM::ChatResponse line;
    line.receiverID = 900;
    line.playerID = 12;
    line.chatText = "hello";
    table.showChatMessage(line);
    // chatText still says "hello" here, so the second bubble shows that a named quick chat goes
    // before the text sent with it.
    line.messageName = "wellPlayed";
    table.showChatMessage(line);
    line.receiverID = 901;  // another table's
    table.showChatMessage(line);
    EXPECT_EQ(seats.bubbles, (std::vector<std::string>{"12 hello", "12 Well Played!"}));
}

// The server flag is changed before the id is set, and no frame is stepped before the label is
// read, so the label has to be right as soon as the id is set.
TEST_F(GameParentControllerTest, OnATestServerTheTableIdShowsOnLayerOne) {
    enterTable();
    GameData::instance().isProductionServer = false;
    GameData::instance().setCurrTableID(31337);
    engine::Node* label = engine->find("RummyGameController/layer1/TableIdLabel");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->activeInHierarchy());
    ASSERT_NE(label->getComponent<engine::Text>(), nullptr);
    EXPECT_EQ(label->getComponent<engine::Text>()->text(),
              "TableID = 31337 / " + std::to_string(shell::UserData::instance().playerID));
}

}  // namespace

namespace {

// Builds an offer with ids from 1 and target games that run 1, 2, 3 and then 1 again, so the first
// three options are for teen patti, rummy and poker. The autoclosure is in milliseconds.
shell::SwitchPopUpResponseCommon offerOf(std::size_t options, int64_t autoclosure) {
    shell::SwitchPopUpResponseCommon offer;
    offer.header = "  Try";
    offer.autoclosure = autoclosure;
    for (std::size_t i = 0; i < options; ++i)
        offer.availableSwitchOPtion.push_back(
            option(static_cast<int32_t>(i + 1), static_cast<int32_t>(i % 3) + 1, 30));
    return offer;
}

// Counts the buttons by their own active flag, so the visibility of their parents plays no part.
std::size_t shownOptions(const SwitchPopupScript& popup) {
    std::size_t n = 0;
    for (const auto& o : popup.parts().switchGameObj)
        n += o.buttonBgImg->node().activeSelf() ? 1 : 0;
    return n;
}

}  // namespace

// An empty offer opens nothing, and more than three options still give three buttons.
TEST_F(GameParentControllerTest, TheOfferShowsAtMostThreeOptionsAndClosesAfterItsWholeSeconds) {
    RecordingTable& table = enterTable();
    struct Case {
        std::size_t options;
        int64_t autoclosure;
        bool shown;
        std::size_t buttons;
        float seconds;
    };
    // The seconds are the milliseconds with the rest cut off: 1,999 gives 1 and 999 gives 0. The
    // fourth case offers 4 options and shows 3 buttons, but its height is that of 5 rows.
    const Case cases[] = {
        {0, 5000, false, 0, 0}, {1, 1999, true, 1, 1}, {3, 999, true, 3, 0}, {4, 10000, true, 3, 10}};
    for (const Case& c : cases) {
        SwitchPopupScript& popup = *table.getSwitchPopup();
        // Closed without its animation and settled, so that a popup left open by the case before
        // cannot pass for this one's.
        popup.HidePopupWithoutAnim();
        settle();
        table.onSwitchPopupRes(offerOf(c.options, c.autoclosure));
        EXPECT_EQ(popup.isShown(), c.shown) << c.options;
        // The minimised button comes and goes with the popup, so an empty offer leaves it off too.
        EXPECT_EQ(table.switchGameMin()->node().activeSelf(), c.shown) << c.options;
        if (!c.shown)
            continue;
        EXPECT_EQ(shownOptions(popup), c.buttons) << c.options;
        EXPECT_FLOAT_EQ(popup.autoCloseInSeconds(), c.seconds) << c.options;
        // The height follows the full count.
        EXPECT_FLOAT_EQ(popup.popupSize().y,
                        SwitchPopupScript::kRowHeight * static_cast<float>(c.options + 1));
    }
}

TEST_F(GameParentControllerTest, AnOptionShowsItsGameStakeAndRewardOnlyWhenSet) {
    RecordingTable& table = enterTable();
    auto offer = offerOf(3, 0);
    // The two limits sit on either side of the change of format: 99,999 is written out in full and
    // 100,000 in the short form.
    offer.availableSwitchOPtion[0].targetGameLimit = 99999;
    offer.availableSwitchOPtion[1].targetGameLimit = 100000;
    // A limit or reward of 0 counts as not set, so the third option shows neither chips nor a
    // bonus tag.
    offer.availableSwitchOPtion[2].targetGameLimit = 0;
    offer.availableSwitchOPtion[2].reward = 0;
    table.onSwitchPopupRes(offer);
    const auto& o = table.getSwitchPopup()->parts().switchGameObj;
    // The expected texts come from the same utility, so these checks fix which format is chosen
    // and not how it looks.
    EXPECT_EQ(o[0].gameChips->text(), shell::ConversionUtility::getLocalizedNumber(99999));
    EXPECT_EQ(o[1].gameChips->text(), shell::ConversionUtility::getNormalizedNumber(100000, 2, 4));
    EXPECT_FALSE(o[2].gameChips->node().activeSelf());
    EXPECT_FALSE(o[2].bonusTag->activeSelf());
    EXPECT_TRUE(o[0].bonusTag->activeSelf());
    // The rummy name sits further right.
    EXPECT_FLOAT_EQ(o[0].buttonTextImg->node().localPosition().x, 50);
    EXPECT_FLOAT_EQ(o[1].buttonTextImg->node().localPosition().x, 75);
    EXPECT_EQ(o[2].gameName->text(), "POKER");
}

// The requests are counted at the end: the first tap and the automatic one go through, the tap
// made while the button is slid out does not.
TEST_F(GameParentControllerTest, TheMinimisedButtonAsksOnlyWhileClickable) {
    RecordingTable& table = enterTable();
    SwitchGameMinScript& min = *table.switchGameMin();
    min.onMinBtnClick(false);
    // Slides the button out, after which it counts as not clickable until its position is reset.
    min.showTryOtherBtn(false);
    EXPECT_FALSE(min.IsClickable());
    min.onMinBtnClick(false);  // slid out: nothing
    min.onMinBtnClick(true);   // the automatic request still goes
    min.ResetPosition();
    EXPECT_TRUE(min.IsClickable());
    EXPECT_FLOAT_EQ(min.node().localPosition().x, SwitchGameMinScript::kRestX);
    min.hideBtn();
    EXPECT_FLOAT_EQ(min.node().localPosition().x, SwitchGameMinScript::kOutX);
    EXPECT_EQ(rummy.popUpRequests, 2);
}

// Goes through the ways a switch can end early. In each the flag must be off again, because the
// next table entry reads it as a wish to switch.
TEST_F(GameParentControllerTest, TheSwitchIsOffWhenNoLeaveGoesOutItIsRefusedOrUnansweredOrTheLobbyFails) {
    rummy.switchOffer = std::vector<SwitchTableDetailCommon>{option(21, 3, 30), option(22, 1, 31)};
    RecordingTable& table = enterTable();
    GameData& data = GameData::instance();
    struct Case {
        const char* name;
        int32_t game;
        int32_t item;
        bool leaveSent;
    };
    const Case taps[] = {
        {"rummy's option", 2, 1, true}, {"past the offer", 2, 5, false}, {"twenty-nine", 5, 0, false}};
    // Only the first tap has an option to leave for. Index 5 lies past the two options, and game 5
    // has no module, so neither sends a leave nor sets the flag.
    for (const Case& c : taps) {
        rummy.calls.clear();
        data.gameId = c.game;
        table.chooseSwitchOption(c.item);
        // The calls were cleared at the top of the loop, so any entry here is the leave of this
        // tap.
        EXPECT_EQ(!rummy.calls.empty(), c.leaveSent) << c.name;
        EXPECT_EQ(data.isSwitchGame, c.leaveSent) << c.name;
        EXPECT_TRUE(shell::PopupLayer::Instance()->switchGameObj()->activeSelf()) << c.name;
        // Ends the switch of this case, so that the next tap starts without a pending one.
        data.clearSwitchGame();
    }
    data.gameId = 2;
    // Refused.
    table.chooseSwitchOption(0);
    table.onSwitchGameRefused();
    EXPECT_FALSE(data.isSwitchGame);
    // A refusal takes down the switch object as well as the flag.
    EXPECT_FALSE(shell::PopupLayer::Instance()->switchGameObj()->activeSelf());
    // Unanswered for 7 s.
    table.chooseSwitchOption(0);
    // 360 frames of 1/60 s are 6 s, still short of the limit; the 90 that follow bring it to 7.5
    // s, past it.
    for (int i = 0; i < 60 * 6; ++i)
        engine->step(1.0f / 60);
    EXPECT_TRUE(data.isSwitchGame);
    for (int i = 0; i < 90; ++i)
        engine->step(1.0f / 60);
    EXPECT_FALSE(data.isSwitchGame);
    // Accepted: the slow lobby does not end it, a failed one does.
    std::function<void(int32_t, int32_t)> loaded;
    shell::ControllerServices::instance().loadGameAssetsAsync = [&](int32_t, auto done) { loaded = done; };
    table.chooseSwitchOption(1);
    table.onSwitchGameHandResponce();
    // 8 s is longer than the wait for the server's answer, so this shows that the yes has ended
    // that wait.
    for (int i = 0; i < 60 * 8; ++i)
        engine->step(1.0f / 60);
    EXPECT_TRUE(data.isSwitchGame);
    ASSERT_TRUE(loaded);
    loaded(0, 3);
    EXPECT_FALSE(data.isSwitchGame);
}

// In switch mode the settings and store buttons open the other two games instead. From rummy these
// are poker and teen patti.
TEST_F(GameParentControllerTest, SwitchModeMenuButtonsOpenTheOtherGamesAndAFailedLobbyReopensTheMenu) {
    auto features = std::make_shared<CM::ABFeatures>();
    // This feature puts the menu in switch mode, so it has to be stored before the table is
    // entered.
    features->switchGameEnabled = true;
    GameData::instance().setSocketMessage(features);
    RecordingTable& table = enterTable();
    BackMenu& menu = *table.getBackMenu();
    std::function<void(int32_t, int32_t)> loaded;
    // Keeps noting the lobbies as the fixture's handler did, and also holds the completion so that
    // the load can be made to fail.
    shell::ControllerServices::instance().loadGameAssetsAsync = [&](int32_t gameId, auto done) {
        lobbiesOpened.push_back(gameId);
        loaded = done;
    };
    table.showBackMenu("Tap");
    menu.onSettingsClick();
    // The option id and the template are 0, since the game comes from a menu button and not from
    // an offer.
    EXPECT_EQ(rummy.calls, std::vector<std::string>{"switch 2 0 3 0"});
    EXPECT_EQ(lobbiesOpened, std::vector<int32_t>{3});
    EXPECT_TRUE(menu.isSceneChanging);
    table.showBackMenu("Tap");
    // The menu stays shut while the lobby is loading, so a second switch cannot be started from
    // it.
    EXPECT_FALSE(menu.isShown());
    loaded(0, 3);
    // The failed load takes the flag down again, which is what lets the next button work.
    EXPECT_FALSE(menu.isSceneChanging);
    menu.onStoreClick();
    EXPECT_EQ(rummy.calls.back(), "switch 2 0 1 0");
    EXPECT_EQ(lobbiesOpened.back(), 1);
    // Without the network the buttons only close the menu.
    shell::GamePlayUtils::instance().setNetConnected(false);
    // The store click has started another load and set the flag again. It is cleared by hand, so
    // that only the missing network can stop the next click.
    menu.isSceneChanging = false;
    menu.onStoreClick();
    EXPECT_EQ(lobbiesOpened.size(), 2u);
}

// Covers both directions of the chat: a quick message and typed text going out, then lines coming
// in for another table and for this one.
TEST_F(GameParentControllerTest, ChatSendsWhatWasChosenAndShowsOtherTablesNothing) {
    CM::PredefinedMsgResponse list;
    list.playerID = 77;
    list.msgDetails.emplace();
    // The ids are out of order on purpose. The buttons follow the order of the list, so the button
    // numbered 2 stands for id 3; sorted by id it would be 5.
    for (int32_t id : {5, 1, 3}) {
        CM::MessageDetails d;
        d.msgId = id;
        d.msgName = "m" + std::to_string(id);
        d.msg = "msg";
        list.msgDetails->push_back(d);
    }
    // Stored before the table is entered, so that the chat window has its messages at hand.
    GameData::instance().setSocketMessage(list);
    RecordingTable& table = enterTable();
    table.chatBtnClicked();
    ChatWindowScript& chat = *table.getChatWindowScript(true);
    // One frame is stepped before the buttons are looked up by name.
    engine->step(1.0f / 60);
    engine::Node* third = chat.parts().chatViewportContent->find("customChatMsgBut_2");
    ASSERT_NE(third, nullptr);
    // Drops what was sent while entering the table, so that the counts below cover only the chat.
    sent.clear();
    third->getComponent<engine::Button>()->press();
    ASSERT_EQ(sentOf(CM::Chat::CLASS_ID).size(), 1u);
    EXPECT_NE(sentOf(CM::Chat::CLASS_ID)[0].find("\"messageId\":3"), std::string::npos);
    EXPECT_NE(sentOf(CM::Chat::CLASS_ID)[0].find("\"messageName\":\"m3\""), std::string::npos);
    // Return with nothing typed sends nothing; typed text goes as it is.
    chat.onSendButClick();
    EXPECT_EQ(sentOf(CM::Chat::CLASS_ID).size(), 1u);
    chat.parts().inputTextField->setText("hi there!");
    // The exclamation mark is gone from the field itself, before anything is sent.
    EXPECT_EQ(chat.parts().inputTextField->text(), "hi there");
    chat.onSendButClick();
    ASSERT_EQ(sentOf(CM::Chat::CLASS_ID).size(), 2u);
    EXPECT_NE(sentOf(CM::Chat::CLASS_ID)[1].find("\"chatText\":\"hi there\""), std::string::npos);

    const RecordingTable& seats = table;
    GameData::instance().setCurrTableID(900);
    CM::ChatResponse line;
    line.receiverID = 901;
    line.playerID = 78;
    line.chatText = "elsewhere";
    table.showChatMessage(line);
    // The line for table 901 leaves no bubble while the player sits at 900.
    EXPECT_TRUE(seats.bubbles.empty());
    line.receiverID = 900;
    // Longer than the limit, so the bubble holds the first kMaxShown characters followed by three
    // dots.
    line.chatText = std::string(100, 'x');
    table.showChatMessage(line);
    ASSERT_EQ(seats.bubbles.size(), 1u);
    EXPECT_EQ(seats.bubbles[0], "78 " + std::string(table::ChatText::kMaxShown, 'x') + "...");
}
