/*
 * Exercises the helpers that game screens share: path tests, time and amount texts, node edits,
 * pointer mapping, account messages, delayed calls and the stack of open popups. The account tests
 * fill plain records and read back the built message, or catch it in the sendMessage hook. The
 * popup tests place fake popups on layered nodes, register them with setNewPopup and read the
 * order of closing from a shared log. Closing merely notifies a fake popup, so a test drops the
 * entry itself with removePopupEntry when the next popup should come up.
 */
#include "messages/common/CommonMessage/AccountDetail.h"
#include "shell/util/GamePlayUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "shell/state/DeviceData.h"
#include "shell/state/GameData.h"
#include "shell/state/UserData.h"

namespace shell {
namespace {

TEST(GamePlayUtils, PathTestSelectsBitIdModFour) {
    struct Case {
        int64_t id;
        int32_t path;
        bool in;
    };
    // Id 6 gives 6 % 4 = 2, and path 4 is binary 100 with bit 2 set, so it is in. A negative
    // remainder selects no bit (-1 % 4 is -1), while -4 leaves 0 and works. Above 15 the plain bit
    // rule no longer describes the result: id 1 is in path 16.
    const Case cases[] = {
        {6, 4, true},  {6, 3, false}, {0, 1, true},    {0, 14, false}, {5, 1, false},
        {5, 2, true},  {7, 8, true},  {7, 7, false},   {3, 0, false},  {1, 16, true},
        {2, 20, true}, {4, 15, true}, {-1, 15, false}, {-4, 1, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GamePlayUtils::doesIDFallInPath(c.id, c.path), c.in) << c.id << "/" << c.path;
    // For paths 0 to 15 this is the bit test.
    for (int64_t id = 0; id < 8; ++id)
        for (int32_t path = 0; path < 16; ++path)
            EXPECT_EQ(GamePlayUtils::doesIDFallInPath(id, path), ((path >> (id % 4)) & 1) != 0)
                << id << "/" << path;
}

TEST(GamePlayUtils, TimeStrings) {
    struct Case {
        int64_t ms;
        const char* full;
        const char* noHours;
    };
    // 3,723,000 ms is 3,600 + 120 + 3 seconds. Hours do not wrap at 24, and the short form drops
    // them instead of adding them to the minutes, so 25 hours read 00:00. Part seconds are cut and
    // negative times count as zero.
    const Case cases[] = {
        {3'723'000, "01:02:03", "02:03"},
        {90'000'000, "25:00:00", "00:00"},
        {0, "00:00:00", "00:00"},
        {59'999, "00:00:59", "00:59"},
        {600'000, "00:10:00", "10:00"},
        {-5'000, "00:00:00", "00:00"},
        {360'000'000'000, "100000:00:00", "00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GamePlayUtils::createTimeString(c.ms, false), c.full) << c.ms;
        EXPECT_EQ(GamePlayUtils::createTimeString(c.ms, true), c.noHours) << c.ms;
    }
}

TEST(GamePlayUtils, ZeroTrimmedAmounts) {
    struct Case {
        const char* in;
        const char* out;
    };
    // When no decimals remain the point goes as well, so 2.00K becomes 2K. An amount without
    // decimals and an empty text pass through.
    const Case trimmed[] = {
        {"1.50L", "1.5L"}, {"2.00K", "2K"}, {"1.00Cr", "1Cr"}, {"12.50Cr", "12.50Cr"},
        {"0.50K", "0.5K"}, {"15K", "15K"},  {"", ""},
    };
    for (const auto& c : trimmed)
        EXPECT_EQ(GamePlayUtils::getZeroTrimmedValue(c.in), c.out) << c.in;
    // Trimming needs a number before the point: x.50 and .5 come back as they are, and so does a
    // bare trailing point. 99999999999.5 shows that the whole part may exceed 32 bits.
    const Case decimals[] = {
        {"3.250", "3.25"}, {"7.", "7."}, {"10", "10"},     {"1.00", "1"}, {"0.50", "0.5"},
        {"-0.50", "-0.5"}, {"0.0", "0"}, {"x.50", "x.50"}, {".5", ".5"},  {"99999999999.5", "99999999999.5"},
    };
    for (const auto& c : decimals)
        EXPECT_EQ(GamePlayUtils::removeZerosAfterDecimal(c.in), c.out) << c.in;
}

TEST(GamePlayUtils, NodeHelpers) {
    engine::ManualClock clock;
    engine::Engine engine(clock);
    engine::Node& root = engine.createRoot("Root");
    EXPECT_FALSE(GamePlayUtils::hasChildren(root));
    engine::Node& a = root.addChild("A");
    engine::Node& b = root.addChild("B");
    EXPECT_TRUE(GamePlayUtils::hasChildren(root));
    EXPECT_EQ(GamePlayUtils::getChildren(root), (std::vector<engine::Node*>{&a, &b}));

    // z starts at 3 so that a reset to 0 can be told from a value left alone: each one-axis setter
    // keeps the other of x and y but flattens z.
    a.setLocalPosition({1, 2, 3});
    GamePlayUtils::setXPos(a, 10);
    EXPECT_EQ(a.localPosition(), (engine::Vec3{10, 2, 0}));
    GamePlayUtils::setYPos(a, 20);
    EXPECT_EQ(a.localPosition(), (engine::Vec3{10, 20, 0}));
    GamePlayUtils::setPosition(a, engine::Vec2{5, 6});
    EXPECT_EQ(a.localPosition(), (engine::Vec3{5, 6, 0}));

    auto& image = b.addComponent<engine::Image>();
    image.setColor({0.2f, 0.4f, 0.6f, 1});
    GamePlayUtils::setAlpha(image, 0.5f);
    EXPECT_EQ(image.color(), (engine::Color{0.2f, 0.4f, 0.6f, 0.5f}));
}

TEST(GamePlayUtils, PointerInDesignUnitsFromTheCentre) {
    // Design 1280 x 720 on a 1920 x 1080 screen.
    EXPECT_EQ(GamePlayUtils::mousePosition({960, 540}, {1920, 1080}), (engine::Vec2{0, 0}));
    // The scale is 1280 / 1920 = 2/3 and the origin is the centre, so x is (0 - 960) * 2/3 = -640
    // and y is (0 - 540) * 2/3 = -360.
    EXPECT_EQ(GamePlayUtils::mousePosition({0, 0}, {1920, 1080}), (engine::Vec2{-640, -360}));
    EXPECT_EQ(GamePlayUtils::mousePosition({1920, 1080}, {1920, 1080}), (engine::Vec2{640, 360}));
    // A screen without width cannot be scaled, so both axes give 0 instead of dividing by zero.
    EXPECT_EQ(GamePlayUtils::mousePosition({10, 10}, {0, 1080}), (engine::Vec2{0, 0}));
}

TEST(GamePlayUtils, AccountDetailsFromTheRecords) {
    GameData data;
    data.sessionId = "s-9";
    data.app = {"com.brennick.palvane.playstore", "2.0", 1280, 720};
    UserData user;
    user.firstName = "Asha";
    user.email = "asha@test";
    user.appScopedFbUserID = 4242;
    user.timezone = 5.5;
    user.loginChannel = 2;
    DeviceData device;
    // The record holds these as text while the message holds numbers: "10" parses to 10, and text
    // that does not parse becomes 0 instead of failing the build.
    device.deviceIDType = "10";
    device.deviceIDType1 = "x";
    device.latitude = "not a number";
    device.longitude = "73.85";

    const auto account = GamePlayUtils::buildAccountDetails(3, data, user, device, "reg");
    EXPECT_EQ(account.classID, 0x200001);
    EXPECT_EQ(account.acqGame, 3);
    EXPECT_EQ(account.skinId, 1);
    EXPECT_EQ(account.name, "Asha");
    EXPECT_EQ(account.sessionId, "s-9");
    EXPECT_EQ(account.installerPackage, "com.brennick.palvane.playstore");
    EXPECT_TRUE(account.isNewSession);
    // The details are optional, so the test stops here rather than read through an empty one.
    ASSERT_TRUE(account.deviceDetails);
    EXPECT_EQ(account.deviceDetails->blocked, -1);
    EXPECT_EQ(account.deviceDetails->idType, 10);
    EXPECT_EQ(account.deviceDetails->idType1, 0);
    EXPECT_EQ(account.deviceDetails->latitude, 0.0);
    EXPECT_DOUBLE_EQ(account.deviceDetails->longitude, 73.85);
    EXPECT_EQ(account.deviceDetails->regKey, "reg");
    // The resolution comes from the two sizes in the app record, not from the device record.
    EXPECT_EQ(account.deviceDetails->resolution, "1280x720");
    ASSERT_TRUE(account.facebookDetails);
    EXPECT_EQ(account.facebookDetails->fbUid, 4242);
    // Empty lists, sent as lists rather than left out.
    ASSERT_TRUE(account.facebookDetails->education);
    EXPECT_TRUE(account.facebookDetails->education->empty());
    ASSERT_TRUE(account.facebookDetails->work);
}

TEST(GamePlayUtils, OnlyTheFirstAccountDetailsAfterALoginReportANewSession) {
    // sendAccountDetails works on the shared instance, so the login flag has to be set there and
    // not on a local record.
    GameData& data = GameData::instance();
    data.firstTimeLogin = true;
    GamePlayUtils utils;
    std::vector<bool> newSession;
    utils.sendMessage = [&](const CommonLibrary::AbstractMessage& m) {
        // A cast to a reference throws std::bad_cast for another message type, so a wrong message
        // fails the test.
        newSession.push_back(dynamic_cast<const CommonMessage::AccountDetail&>(m).isNewSession);
    };
    utils.sendAccountDetails(2);
    EXPECT_EQ(data.gameId, 2);
    utils.sendAccountDetails(1);
    EXPECT_EQ(data.gameId, 1);
    // The first send uses up the login flag; the second differs in game id but still belongs to
    // the same login.
    EXPECT_EQ(newSession, (std::vector<bool>{true, false}));
    // The instance outlives this test, so the fields are set again for whatever runs next in the
    // process.
    data.gameId = 0;
    data.firstTimeLogin = true;
}

TEST(GamePlayUtils, ExecuteAfterTimeCallsOnceAfterTheDelay) {
    engine::ManualClock clock;
    engine::Engine engine(clock);
    int calls = 0;
    GamePlayUtils::executeAfterTime(engine, 0.5f, [&] { ++calls; });
    // An empty callback must be accepted: its delay ends well within the frames below.
    GamePlayUtils::executeAfterTime(engine, 0.1f, nullptr);
    for (int frame = 0; frame < 20; ++frame) {
        engine.step(0.1f);
        // After frame 2 about 0.3 s have passed. The exact frame of the call is left open, since
        // steps of 0.1f add up inexactly. Twenty frames cover about 2 s, enough to catch a second
        // call.
        if (frame < 3) {
            EXPECT_EQ(calls, 0) << frame;
        }
    }
    EXPECT_EQ(calls, 1);
}

// A popup that records how it was closed.
class FakePopup : public StackedPopup {
  public:
    // The log is held by reference so that several popups write into one list, which must stay
    // alive as long as they may write.
    FakePopup(std::vector<std::string>& log, bool backKey) : log_(log), backKey_(backKey) {}
    bool backKeyClose() const override { return backKey_; }
    void removeFromOutside() override { log_.push_back(node().name() + ":External"); }
    void removingFromBackKey() override { log_.push_back(node().name() + ":BackKey"); }
    // Each popup keeps its own list, which shows who was told about a newcomer.
    void newPopupAdded(StackedPopup& popup) override { added.push_back(popup.node().name()); }
    void onAppResume() override { log_.push_back(node().name() + ":resume"); }
    std::vector<std::string> added;

  private:
    std::vector<std::string>& log_;
    bool backKey_;
};

// Gives each test a fresh engine, three sibling layers and an empty stack. clock_ stands before
// engine_ because members are built in declaration order and the engine is built from the clock.
class PopupStack : public ::testing::Test {
  protected:
    PopupStack() : engine_(clock_) {
        // Layers are added from layer1 to layer3, so the later sibling is the higher layer.
        engine::Node& layers = engine_.createRoot("PopupLayer");
        for (const char* name : {"layer1", "layer2", "layer3"})
            layer_.push_back(&layers.addChild(name));
    }

    // Layers count from 1, and the name becomes the node name seen in the log. The popup is not
    // registered yet: the test calls setNewPopup in the order it wants.
    FakePopup& popup(int layer, const char* name, bool backKey = true) {
        return layer_[static_cast<std::size_t>(layer - 1)]->addChild(name).addComponent<FakePopup>(log_,
                                                                                                   backKey);
    }

    engine::ManualClock clock_;
    engine::Engine engine_;
    std::vector<engine::Node*> layer_;
    std::vector<std::string> log_;
    GamePlayUtils utils_;
};

TEST_F(PopupStack, BackKeyClosesTheHighestLayerFirstThenTheLatest) {
    FakePopup& store = popup(1, "Store");
    FakePopup& bonus = popup(2, "Bonus");
    FakePopup& a = popup(3, "A");
    FakePopup& b = popup(3, "B");
    // Store is registered after Bonus but sits on a lower layer, so layer order and registration
    // order disagree and the closing order shows which one wins.
    for (FakePopup* p : {&bonus, &store, &a, &b})
        utils_.setNewPopup(*p);
    // Registering the same popup again neither adds an entry nor notifies Bonus a second time.
    utils_.setNewPopup(bonus);
    EXPECT_EQ(utils_.openedPopupCount(), 4u);
    // A newcomer is told about itself too: Bonus, the first, heard of all four, and B, the last,
    // of itself alone.
    EXPECT_EQ(bonus.added, (std::vector<std::string>{"Bonus", "Store", "A", "B"}));
    EXPECT_EQ(b.added, std::vector<std::string>{"B"});

    // Each close takes the popup out as its close animation would end.
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(utils_.removeTopPopup(true));
        // Log entries read name:way, so the part before the colon names the popup to drop.
        const std::string closed = log_.back().substr(0, log_.back().find(':'));
        for (FakePopup* p : {&store, &bonus, &a, &b})
            if (p->node().name() == closed)
                utils_.removePopupEntry(*p);
    }
    EXPECT_EQ(log_, (std::vector<std::string>{"B:BackKey", "A:BackKey", "Bonus:BackKey", "Store:BackKey"}));
    EXPECT_TRUE(utils_.hasClosedAllPopups());
    EXPECT_FALSE(utils_.removeTopPopup(true));
}

TEST_F(PopupStack, BackKeySkipsPopupsItMayNotClose) {
    FakePopup& low = popup(1, "Low");
    FakePopup& locked = popup(3, "Locked", false);
    utils_.setNewPopup(low);
    utils_.setNewPopup(locked);
    // Locked lies on top but refuses the back key, so the search moves down to Low.
    EXPECT_TRUE(utils_.removeTopPopup(true));
    EXPECT_EQ(log_, std::vector<std::string>{"Low:BackKey"});
    // From outside, the top popup closes whatever its flag.
    utils_.removePopupEntry(low);
    EXPECT_TRUE(utils_.removeTopPopup(false));
    EXPECT_EQ(log_.back(), "Locked:External");

    // When the first entry alone sits highest and may not close, the back key closes nothing.
    GamePlayUtils other;
    FakePopup& top = popup(3, "Top", false);
    FakePopup& below = popup(2, "Below");
    // This stack starts empty, so Top becomes its first entry; in the case above the locked popup
    // was the second.
    other.setNewPopup(top);
    other.setNewPopup(below);
    EXPECT_FALSE(other.removeTopPopup(true));
}

TEST_F(PopupStack, RemoveAllEmptiesAtOnceAndSurvivesSelfRemoval) {
    FakePopup& a = popup(1, "A");
    FakePopup& b = popup(2, "B");
    utils_.setNewPopup(a);
    utils_.setNewPopup(b);
    utils_.OnResumeOpenedPopUps();
    // Popups are told in registration order, not from the top down. The stack is empty at once,
    // although these fakes do not remove themselves.
    utils_.removeAllPopups();
    EXPECT_EQ(log_, (std::vector<std::string>{"A:resume", "B:resume", "A:External", "B:External"}));
    EXPECT_TRUE(utils_.hasClosedAllPopups());
    // Removing an entry that is already gone has no effect, so a popup may still report its own
    // end after the stack was emptied.
    utils_.removePopupEntry(a);
    EXPECT_TRUE(utils_.hasClosedAllPopups());
}

TEST_F(PopupStack, IsAnyoneTopComparesLayersThenPositions) {
    FakePopup& low = popup(1, "Low");
    FakePopup& first = popup(3, "First");
    FakePopup& second = popup(3, "Second");
    utils_.setNewPopup(low);
    // True means that another popup lies above the one asked about, so a lone popup gives false.
    EXPECT_FALSE(utils_.isAnyoneTop(low));
    utils_.setNewPopup(first);
    EXPECT_TRUE(utils_.isAnyoneTop(low));
    EXPECT_FALSE(utils_.isAnyoneTop(first));
    utils_.setNewPopup(second);
    // Both are on layer 3, so the position among siblings decides: Second was added later and lies
    // above.
    EXPECT_TRUE(utils_.isAnyoneTop(first));
    EXPECT_FALSE(utils_.isAnyoneTop(second));
}

TEST_F(PopupStack, ADestroyedPopupNoLongerCounts) {
    FakePopup& gone = popup(3, "Gone");
    FakePopup& kept = popup(1, "Kept");
    utils_.setNewPopup(kept);
    utils_.setNewPopup(gone);
    // No removePopupEntry call follows: the stack has to notice by itself that the node is gone.
    // After the step the checks go through the stack and the log, since gone may no longer refer
    // to a live object.
    gone.node().destroy();
    engine_.step(0.016f);
    EXPECT_EQ(utils_.openedPopupCount(), 1u);
    EXPECT_TRUE(utils_.removeTopPopup(true));
    EXPECT_EQ(log_, std::vector<std::string>{"Kept:BackKey"});
}

}  // namespace
}  // namespace shell
