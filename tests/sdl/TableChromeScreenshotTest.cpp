// The table's header and the switch-game offer as a player sees them.

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Texture.h"
#include "messages/common/CommonMessage/MessageDetails.h"
#include "messages/common/CommonMessage/PredefinedMsgResponse.h"
#include "shell/controller/ControllerServices.h"
#include "shell/popups/PopupLayer.h"
#include "shell/state/GameData.h"
#include "shell/state/UserData.h"
#include "table/TableScene.h"
#include "tests/sdl/ShotPixels.h"
#include "tests/support/QuietLobbyPopupRoles.h"
#include "tests/support/QuietWidgetRoles.h"
#include "tests/support/StandInGameTable.h"

using namespace engine;
using namespace engine::sdl;

namespace {

using shotpixels::at;
using shotpixels::Rgb;

using shotpixels::count;

shell::SwitchTableDetailCommon option(int32_t gid) {
    shell::SwitchTableDetailCommon o;
    o.id = gid;
    o.target = "Table " + std::to_string(gid);
    o.targetGid = gid;
    o.targetGameLimit = 500;
    o.reward = gid == 2 ? 0 : 1000;
    return o;
}

}  // namespace

TEST(TableChromeScreenshot, TheHeaderRunsAcrossTheTopAndTheOfferShowsOneColouredOptionPerGame) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    shell::ControllerServices::instance().reset();
    testing_support::QuietWidgetRoles::install();
    testing_support::QuietLobbyPopupRoles::install();
    shell::ControllerServices::instance().writeLog = [](const std::string&) {};
    ManualClock clock;
    Engine engine(clock);
    auto& table = table::TableScene::build<table::StandInGameTable>(engine, "RummyGameController");
    // Made after the table root, so it draws above it as the boot-time canvas does in the client.
    shell::PopupLayer::create(engine);
    engine.step(1.0f / 60);
    shell::SwitchPopUpResponseCommon offer;
    offer.header = "  Try Other Games";
    offer.content = "Pick a game";
    offer.availableSwitchOPtion = {option(1), option(2), option(3)};
    table.onSwitchPopupRes(offer);
    for (int i = 0; i < 90; ++i)
        engine.step(1.0f / 60);

    auto px = shotpixels::shoot(engine, "table-chrome");
    ASSERT_TRUE(px.ok()) << px.error();
    const Texture& shot = *px;

    // The header strip: dark across the top edge, the gold store button near its right end.
    auto dark = [](Rgb c) { return c[0] + c[1] + c[2] < 90; };
    EXPECT_GT(count(shot, 300, 2, 980, 8, dark), 600 * 4) << "the header's strip";
    auto gold = [](Rgb c) { return c[0] > 200 && c[1] > 140 && c[2] < 90; };
    EXPECT_GT(count(shot, 955, 10, 1105, 80, gold), 3000) << "the store button";

    // The offer: a teen patti (red), a rummy (blue) and a poker (green) option, each with its
    // game's name plate.
    auto red = [](Rgb c) { return c[0] > 110 && c[1] < 60 && c[2] < 70; };
    auto blue = [](Rgb c) { return c[2] > 120 && c[0] < 60 && c[1] < 120; };
    auto pokerPlate = [](Rgb c) { return c[1] > 140 && c[0] < 70 && c[2] < 120; };
    EXPECT_GT(count(shot, 0, 0, 1280, 720, red), 5000) << "the teen patti option";
    EXPECT_GT(count(shot, 0, 0, 1280, 720, blue), 5000) << "the rummy option";
    EXPECT_GT(count(shot, 0, 0, 1280, 720, pokerPlate), 1500) << "the poker option's name";

    shell::ControllerServices::instance().reset();
}

TEST(TableChromeScreenshot, TheBackMenuShowsItsExitAndSwitchButtons) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    shell::ControllerServices::instance().reset();
    testing_support::QuietWidgetRoles::install();
    testing_support::QuietLobbyPopupRoles::install();
    shell::ControllerServices::instance().writeLog = [](const std::string&) {};
    ManualClock clock;
    Engine engine(clock);
    auto& table = table::TableScene::build<table::StandInGameTable>(engine, "RummyGameController");
    shell::PopupLayer::create(engine);
    engine.step(1.0f / 60);
    table.showBackMenu("");
    for (int i = 0; i < 90; ++i)
        engine.step(1.0f / 60);

    auto px = shotpixels::shoot(engine, "table-back-menu");
    ASSERT_TRUE(px.ok()) << px.error();
    const Texture& shot = *px;

    // A column of buttons down the middle, all four in one look: the same light face, the same
    // width, dark red writing.
    const int rows[4] = {111, 224, 337, 450};
    auto light = [](Rgb c) { return c[0] + c[1] + c[2] > 650; };
    auto darkRed = [](Rgb c) { return c[0] > 60 && c[0] < 180 && c[1] < 60 && c[2] < 60; };
    std::array<int, 2> edges[4];
    for (int i = 0; i < 4; ++i) {
        const int y = rows[i];
        int left = 640, right = 640;
        while (left > 0 && light(at(shot, left - 1, y - 30)))
            --left;
        while (right < 1279 && light(at(shot, right + 1, y - 30)))
            ++right;
        edges[i] = {left, right};
        EXPECT_GT(right - left, 150) << "button " << i << " has a light face";
        EXPECT_GT(count(shot, left, y - 25, right, y + 25, darkRed), 80) << "button " << i << "'s label";
    }
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(edges[i][0], edges[0][0]) << "button " << i << " lines up with the first";
        EXPECT_EQ(edges[i][1], edges[0][1]) << "button " << i << " is as wide as the first";
    }
    // The exit icon inside its button, none of it beside.
    const auto [exitLeft, exitRight] = edges[2];
    EXPECT_GT(count(shot, exitLeft, rows[2] - 20, exitLeft + 40, rows[2] + 20, darkRed), 40)
        << "the exit icon";
    EXPECT_EQ(count(shot, exitLeft - 60, rows[2] - 30, exitLeft - 1, rows[2] + 30, darkRed), 0)
        << "the exit icon hangs off its button";
    shell::ControllerServices::instance().reset();
}

namespace {
// A table with two quick-chat texts, as a game's table gives them.
struct TwoChatsTable : table::StandInGameTable {
    using StandInGameTable::StandInGameTable;
    std::string quickChatText(std::string_view key) const override {
        return key == "hi" ? "Hello!" : key == "gg" ? "Good game" : "";
    }
};
}  // namespace

TEST(TableChromeScreenshot, TheChatWindowListsTheQuickMessagesAndTheTextField) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    shell::ControllerServices::instance().reset();
    testing_support::QuietWidgetRoles::install();
    testing_support::QuietLobbyPopupRoles::install();
    shell::ControllerServices::instance().writeLog = [](const std::string&) {};
    // The list counts only when it was sent for this player.
    CommonMessage::PredefinedMsgResponse list;
    list.playerID = shell::UserData::instance().playerID;
    list.msgDetails.emplace();
    for (const char* key : {"hi", "gg", "m3", "m4", "m5", "m6", "m7", "m8"}) {
        CommonMessage::MessageDetails d;
        d.msgName = key;
        d.status = true;
        list.msgDetails->push_back(d);
    }
    shell::GameData::instance().setSocketMessage(list);
    ManualClock clock;
    Engine engine(clock);
    auto& table = table::TableScene::build<TwoChatsTable>(engine, "RummyGameController");
    shell::PopupLayer::create(engine);
    engine.step(1.0f / 60);
    table.chatBtnClicked();
    for (int i = 0; i < 90; ++i)
        engine.step(1.0f / 60);

    auto px = shotpixels::shoot(engine, "table-chat");
    ASSERT_TRUE(px.ok()) << px.error();
    const Texture& shot = *px;

    // One grey button per quick message, each with its light text, in a list that scrolls between
    // the header and the text field; the text field and the green send button along the bottom.
    auto grey = [](Rgb c) { return std::abs(c[0] - c[2]) < 25 && c[0] > 80 && c[0] < 160; };
    auto white = [](Rgb c) { return c[0] > 220 && c[1] > 220 && c[2] > 220; };
    for (int y : {199, 286}) {
        SCOPED_TRACE(y);
        EXPECT_TRUE(grey(at(shot, 460, y)));
        EXPECT_GT(count(shot, 455, y - 30, 825, y + 30, white), 150) << "the message's text";
    }
    EXPECT_FALSE(grey(at(shot, 460, 242))) << "a button each, not one";
    EXPECT_FALSE(grey(at(shot, 460, 150))) << "the list starts under the header";
    EXPECT_FALSE(grey(at(shot, 460, 650))) << "the list scrolls above the text field, not under it";
    EXPECT_TRUE(white(at(shot, 460, 600))) << "the text field";
    const Rgb send = at(shot, 752, 625);
    EXPECT_GT(send[1], send[0] + 40) << "the green send button";
    shell::GameData::instance().clearAllSocketMessages();
    shell::ControllerServices::instance().reset();
}
