// The main, teen patti and twenty-nine lobbies on the scene machine with the real dispatcher:
// the daily claim and the account request on the way in, the tiles, the chips tests before a
// table, and the twenty-nine lobby's short balance and way home.

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <filesystem>
#include <limits>

#include "engine/Assets.h"
#include "engine/BuildBundles.h"
#include "engine/Bundle.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "lobby/LobbyScenes.h"
#include "lobby/MainLobbyController.h"
#include "lobby/TeenpattiLobbyController.h"
#include "lobby/TwentyNineLobbyController.h"
#include "lobby/widgets/LobbyPlayerProfile.h"
#include "lobby/widgets/PlayButton.h"
#include "lobby/widgets/PlayNowButtons.h"
#include "messages/common/CommonMessage/AccountDetailResponse.h"
#include "messages/common/CommonMessage/Claim.h"
#include "messages/common/CommonMessage/CommonAccountUxRequest.h"
#include "messages/common/CommonMessage/GetAllTemplateResponse.h"
#include "messages/common/CommonMessage/LobbyItemList.h"
#include "messages/common/CommonMessage/PaymentShopRequest.h"
#include "messages/common/CommonMessage/TemplateDetailResponse.h"
#include "messages/common/CommonMessage/XJMainLobbyRequest.h"
#include "messages/common/CommonMessage/XJMainLobbyResponse.h"
#include "shell/assets/GameLoader.h"
#include "shell/state/TeenPattiGameData.h"
#include "shell/util/GamePlayConstants.h"
#include "shell/util/LocalStorageUtility.h"
#include "tests/shell/controller/ControllerFixture.h"
#include "tests/support/FakeGameModule.h"
#include "tests/support/HttpFakeClient.h"
#include "transport/SocketUtil.h"

namespace lobby {
namespace {

namespace CM = CommonMessage;
using LS = shell::LocalStorageUtility;
using shell::GamePlayConstants;

// Adds the lobby scenes to the controller fixture and drives them from outside. A test stores
// server answers in GameData, enters a scene through the machine, presses or delivers something,
// then reads the scene index and the sent messages. GameData and UserData are shared singletons,
// so a test sets the values it depends on itself.
class LobbyScenesTest : public shell::testing::ControllerFixture {
  protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        LobbyScenes::registerAll(*engine);
        shell::TeenPattiGameData::instance().reset();
        // The hook keeps the last state asked for, so a test can tell that the cursor went on and
        // later off.
        shell::ControllerServices::instance().setBusyCursor = [this](bool on) { busy = on; };
    }

    // The scene from the previous one, as the machine passes it on.
    void enter(int16_t scene, int16_t from) {
        // The previous scene is shown before the records are cleared, so later counts cover only
        // what the switch and the settling send. Both records are cleared together because a
        // position found in sentClasses is used as an index into sent.
        showScene(from);
        sent.clear();
        sentClasses.clear();
        shell::BaseController::SwitchScene(scene);
        settle();
    }
    int sentCount(int32_t classId) const {
        return static_cast<int>(std::count(sentClasses.begin(), sentClasses.end(), classId));
    }
    void deliver(const CommonLibrary::AbstractMessage& message) {
        // The message is written out as text and turned into bytes, so it passes through the
        // dispatcher's own decoding and routing instead of being handed to a controller directly.
        // The steps afterwards let its effects run before the caller checks them.
        dispatcher->messageReceiver(CommonLibrary::Frame(
            message.classID, 0,
            CommonLibrary::SocketUtil::stringToByteArray(CommonLibrary::JavaWrapper::write(message))));
        step(2);
    }
    // Puts the balance straight into GameData without going through the dispatcher. A second call
    // replaces the first, which is how a test moves from one chip short to enough.
    void storeAccount(int64_t chips) {
        auto account = std::make_shared<CM::AccountDetailResponse>();
        account->chipsStck = chips;
        shell::GameData::instance().setSocketMessage(account);
    }
    // Stores a list of one fixed-limit, non-premium template in which only the buy-in limits vary.
    // The list is optional and must be given a value with emplace before push_back.
    void storeTemplate(int32_t minBuyin, int32_t maxBuyin) {
        CM::TemplateDetailResponse t;
        t.templateID = 7;
        t.fixedLimit = 1;
        t.permium = false;
        t.minBuyin = minBuyin;
        t.maxBuyin = maxBuyin;
        auto all = std::make_shared<CM::GetAllTemplateResponse>();
        all->getAllTemplate.emplace();
        all->getAllTemplate->push_back(t);
        shell::GameData::instance().setSocketMessage(all);
    }
    // Names come back in strip order, so comparing them checks the order as well as the content.
    // Buttons that are gone or inactive are left out, and with no lobby up the result is empty.
    std::vector<std::string> stripNames() const {
        std::vector<std::string> names;
        if (auto* lobby = LobbyParentController::Instance())
            for (const auto& ref : lobby->playNowButtons()->getButtons())
                if (PlayButton* b = ref.get(); b && b->node().activeSelf())
                    names.push_back(b->getButtonData().buttonName);
        return names;
    }

    // The second and third values match the scenes used below: teen patti goes from lobby 4 to
    // table 5, twenty-nine from lobby 10 to table 11.
    testing_support::FakeGameModule teenPatti{1, 4, 5};
    testing_support::FakeGameModule twentyNine{5, 10, 11};
    bool busy = false;
};

TEST_F(LobbyScenesTest, TheDailyClaimGoesOutUnlessComingFromAGameLobby) {
    struct Case {
        int16_t from;
        bool claims;
    };
    for (const Case c : {Case{2, true}, Case{4, false}, Case{5, true}}) {
        // Built anew in each round so the bonus time equals the clock at that moment, whatever the
        // earlier rounds added to it.
        auto lobby = std::make_shared<CM::XJMainLobbyResponse>();
        // Due exactly now: a claim is due at zero.
        lobby->lastbonustime = clock.localMillisSince0001();
        shell::GameData::instance().setSocketMessage(lobby);
        enter(3, c.from);
        ASSERT_NE(MainLobbyController::Instance(), nullptr);
        EXPECT_EQ(sentCount(CM::Claim::CLASS_ID), c.claims ? 1 : 0) << "from scene " << c.from;
    }
}

TEST_F(LobbyScenesTest, TheAccountRequestGoesOutOncePerPlayerWhateverTheIdsSize) {
    // The cast makes the sum 64 bits wide: 2,147,483,647 + 5 = 2,147,483,652. A stored id cut to
    // 32 bits would come back as -2,147,483,644 and no longer match the player, so the second
    // entry would ask again.
    const int64_t wide = int64_t{std::numeric_limits<int32_t>::max()} + 5;
    shell::UserData::instance().playerID = wide;
    enter(3, 2);
    EXPECT_EQ(sentCount(CM::CommonAccountUxRequest::CLASS_ID), 1);
    enter(3, 4);
    EXPECT_EQ(sentCount(CM::CommonAccountUxRequest::CLASS_ID), 0) << "the same player, above 2^31";
    // An earlier version kept the id as an integer: its player still counts as asked.
    LS::storeLocally("conversionUserId", int32_t{77});
    // The id remembered so far was the wide one, so a count of zero for 77 depends on the 32-bit
    // value just stored being read.
    shell::UserData::instance().playerID = 77;
    enter(3, 4);
    EXPECT_EQ(sentCount(CM::CommonAccountUxRequest::CLASS_ID), 0);
    // 78 differs from the remembered 77. The request going out again shows that the zeros before
    // came from a matching id and not from a request that had stopped altogether.
    shell::UserData::instance().playerID = 78;
    enter(3, 4);
    EXPECT_EQ(sentCount(CM::CommonAccountUxRequest::CLASS_ID), 1) << "another player on this device";
}

TEST_F(LobbyScenesTest, TilesFollowTheServersOrderAndSkipUnknownIds) {
    auto lobby = std::make_shared<CM::XJMainLobbyResponse>();
    // A bonus time 100 seconds ahead means no claim is due, so only the tiles matter here.
    lobby->lastbonustime = clock.localMillisSince0001() + 100000;
    // Sorting these ids would put TEEN PATTI first, and 5 yields no tile. The two expected names
    // therefore check both the order and the skipping.
    lobby->mainLobbyItemList = std::vector<int32_t>{3, 1, 5};
    shell::GameData::instance().setSocketMessage(lobby);
    enter(3, 2);
    EXPECT_EQ(stripNames(), (std::vector<std::string>{"POKER", "TEEN PATTI"}));
}

TEST_F(LobbyScenesTest, PlayNowOpensTheTableOnlyWithTheTemplatesMaximumBuyIn) {
    storeAccount(4999);
    // The main lobby drops the stored templates; the game lobby's answer comes after.
    enter(4, 3);
    // 4999 is far above the minimum of 100, so staying in the lobby can only come from the
    // comparison with the maximum of 5000.
    storeTemplate(100, 5000);
    TeenpattiLobbyController* lobby = TeenpattiLobbyController::Instance();
    ASSERT_NE(lobby, nullptr);
    lobby->playNowButtonClicked("PLAY NOW");
    settle();
    EXPECT_EQ(base->currSceneIndex(), 4) << "one chip short stays";
    EXPECT_EQ(sentCount(CM::PaymentShopRequest::CLASS_ID), 1) << "the store for a low balance";

    // The scene has not changed, so the same lobby pointer is still good for a second press, now
    // with exactly the maximum.
    storeAccount(5000);
    lobby->playNowButtonClicked("PLAY NOW");
    settle();
    EXPECT_EQ(base->currSceneIndex(), 5);
    const auto& data = shell::ParentController::Instance()->sceneLoadData();
    // any_cast throws unless the stored type matches exactly, so these lines also fix the values
    // as int32_t for the table that reads them.
    EXPECT_EQ(std::any_cast<int32_t>(data.at(GamePlayConstants::TABLE_INDEX)), 1);
    EXPECT_EQ(std::any_cast<int32_t>(data.at(GamePlayConstants::USER_SELECTED_TABLE_TYPE)), 10);
    EXPECT_EQ(std::any_cast<int32_t>(data.at(GamePlayConstants::USER_SELECTED_TEMPLATE_ID)), 0);
    // SetUp reset this state, so the 5000 was put there during this test.
    EXPECT_EQ(shell::TeenPattiGameData::instance().teenpattiMaxBuyIn, 5000);
}

TEST_F(LobbyScenesTest, TwentyNineShortBalanceStaysAndTheBackButtonGoesHome) {
    shell::GameData::instance().gameId = 5;
    storeAccount(999);
    CM::LobbyItemList items;
    // Ids 1 and 2 give the two buttons expected below, while 7 gives none.
    items.itemId = std::vector<int32_t>{1, 2, 7};
    enter(10, 3);
    storeTemplate(1000, 9000);
    deliver(items);
    EXPECT_EQ(stripNames(), (std::vector<std::string>{"PLAY NOW", "NO LIMIT"}));
    TwentyNineLobbyController* lobby = TwentyNineLobbyController::Instance();
    ASSERT_NE(lobby, nullptr);
    lobby->playNowButtonClicked("PLAY NOW");
    settle();
    EXPECT_EQ(base->currSceneIndex(), 10);
    EXPECT_EQ(sentCount(CM::PaymentShopRequest::CLASS_ID), 0) << "no store for twenty-nine";
    EXPECT_FALSE(busy) << "the busy cursor goes off";

    LobbyPlayerProfile* bar = LobbyPlayerProfile::instance();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->parts().backToLobby->node().activeSelf());
    bar->parts().backToLobby->press();
    ASSERT_EQ(sentCount(CM::XJMainLobbyRequest::CLASS_ID), 1);
    // The position of the request's class id is also the position of its text in sent. The
    // assertion before it guarantees a match; without one, find would return the end and the index
    // would be out of range.
    const auto request = std::find(sentClasses.begin(), sentClasses.end(), CM::XJMainLobbyRequest::CLASS_ID);
    EXPECT_NE(sent[static_cast<std::size_t>(request - sentClasses.begin())].find("\"gid\":0"),
              std::string::npos)
        << "game 5 asks with gid 0";
    // The cursor was off a moment ago, so it was the press that turned it on.
    EXPECT_TRUE(busy);
    // The answer reaches the twenty-nine lobby's scene and leads home.
    CM::XJMainLobbyResponse home;
    // The list is present but empty: the way home needs the answer to arrive, not any tiles in it.
    home.mainLobbyItemList.emplace();
    deliver(home);
    settle();
    EXPECT_EQ(base->currSceneIndex(), 3);

    storeAccount(1000);
    enter(10, 3);
    // Stored again after entering, because passing through the main lobby drops the templates.
    // 1000 is far below the maximum of 9000, so reaching the table shows that this lobby compares
    // with the minimum, unlike teen patti.
    storeTemplate(1000, 9000);
    // The instance is fetched again because the earlier pointer belonged to a scene that has since
    // been left.
    TwentyNineLobbyController::Instance()->playNowButtonClicked("PLAY NOW");
    settle();
    EXPECT_EQ(base->currSceneIndex(), 11) << "chips equal to the minimum buy-in";
}

// The twenty-nine lobby's buttons show their pictures, which carry their texts, and no label
// over them: one text a button, as in the other lobbies.
TEST_F(LobbyScenesTest, TheTwentyNineLobbysPicturesCarryTheirTextsWithoutALabelOverThem) {
    engine::Assets assets(*engine);
    auto common =
        engine::Bundle::readFile(std::filesystem::path(engine::build::kPackagedBundleFolder) / "xjcommon");
    // The bundle is dereferenced and moved from on the next line, which is valid only when reading
    // it succeeded.
    ASSERT_TRUE(common.ok()) << common.error();
    ASSERT_TRUE(assets.add(std::move(*common)).ok());
    HttpFakeClient http(*engine);
    engine::Node& art = engine->createRoot("Art");
    // Entering the lobby changes scenes, and the loader must still be there when the buttons take
    // their pictures.
    art.keepAcrossScenes();
    art.addComponent<shell::GameLoader>(assets, http, "packaged", "bundle-cache");
    shell::GameData::instance().gameId = 5;
    storeAccount(5000);
    enter(10, 3);
    CM::LobbyItemList items;
    items.itemId = std::vector<int32_t>{1, 2};
    deliver(items);
    // Without this check the loop below would pass on an empty strip, having examined nothing.
    ASSERT_EQ(stripNames(), (std::vector<std::string>{"PLAY NOW", "NO LIMIT"}));
    for (const auto& ref : LobbyParentController::Instance()->playNowButtons()->getButtons()) {
        PlayButton* b = ref.get();
        if (!b || !b->node().activeSelf())
            continue;
        const std::string& name = b->getButtonData().buttonName;
        EXPECT_NE(b->parts().buttonBG->sprite(), nullptr) << name << ": its picture";
        EXPECT_EQ(b->parts().playNowText->text(), "") << name << ": a label over its picture";
    }
}

}  // namespace
}  // namespace lobby
