/*
 * Renders the mega bonus popup offscreen and judges it by counting pixels near known colours, by
 * the tracking event it sends and by the state it leaves behind. A test first stores a challenge
 * in GameData, then shows the popup, then takes the picture; the events arrive through a handler
 * that the fixture sets on ControllerServices.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/Texture.h"
#include "messages/common/CommonMessage/MegaBonusDetails.h"
#include "shell/controller/ControllerServices.h"
#include "shell/game/MegaBonusModel.h"
#include "shell/state/GameData.h"
#include "store/StoreTemplates.h"
#include "store/megabonus/MegaBonusSceneViews.h"
#include "tests/sdl/PopupShot.h"
#include "tests/sdl/ShotPixels.h"
#include "tests/shell/popups/ShellFixture.h"

namespace {

using shotpixels::Rgb;

int count(const engine::Texture& t, Rgb colour) {
    return shotpixels::countNear(t, colour, 30);
}

// Separate chip pictures: runs of the chip colour on any row, merged across rows by column.
int chipPlaces(const engine::Texture& t) {
    // A column is marked when any of its pixels has the chip colour, whatever the row. Two
    // pictures one above the other therefore count as one place, while columns 100 to 140 and 300
    // to 340 would count as two.
    std::vector<bool> column(static_cast<std::size_t>(t.width), false);
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x)
            if (shotpixels::near(shotpixels::at(t, x, y), {237, 189, 51}, 10))
                column[static_cast<std::size_t>(x)] = true;
    int places = 0;
    // A place is counted at its leftmost column, the one with no marked neighbour before it; the
    // test for x == 0 keeps the lookup from going below index 0.
    for (int x = 0; x < t.width; ++x)
        places += column[static_cast<std::size_t>(x)] && (x == 0 || !column[static_cast<std::size_t>(x - 1)]);
    return places;
}

class MegaBonusScreenshot : public shell::ShellFixture {
  protected:
    void storeChallenge(int64_t timeLeft, int64_t boot, bool isNew) {
        CommonMessage::MegaBonusDetails d;
        d.gid = 2;
        d.bootAmount = boot;
        d.targetedGCount = 5;
        d.currentGCount = 2;
        // The span in milliseconds becomes a fixed deadline on the test's clock, so -1000 stands
        // for a challenge that ended one second ago.
        d.timeLeft = shell::MegaBonusModel::absoluteDeadline(timeLeft, shell::MegaBonusModel::now(clock));
        d.bonusAmount = 25000;
        d.gameType = "Points Rummy";
        d.isNew = isNew;
        d.animationTimer = 600000;
        shell::GameData::instance().setSocketMessage(d);
        shell::GameData::instance().isMegaBonusEnabled = true;
    }
    engine::Texture shoot(const char* name) {
        return popupshot::shoot(
            engine, [this] { step(60); }, name);
    }
    void SetUp() override {
        ShellFixture::SetUp();
        // SDL reads this when its video starts, so it has to be set before a window is opened.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        store::StoreTemplates::registerAll(assets.templates());
        loadStartupBundles();
        shell::ControllerServices::instance().trackAction = [this](const CommonLibrary::TrackingEvent& e) {
            events.push_back({e.st1, e.st2, e.st3, e.name, e.value});
        };
    }
    void TearDown() override {
        // The handler holds a pointer to this fixture while ControllerServices is shared between
        // tests, so it is dropped before the fixture goes away.
        shell::ControllerServices::instance().trackAction = {};
        ShellFixture::TearDown();
    }

    store::MegaBonusSceneViews views;
};

}  // namespace

// A new challenge: the red NEW badge, the prize in yellow, and two chip pictures (the prize's
// and the minimum boot's).
TEST_F(MegaBonusScreenshot, ANewChallengeShowsItsBadgePrizeAndBoot) {
    storeChallenge(3 * 3600000, 500, true);
    views.showMegaBonusPopup("0", true, 0);
    const engine::Texture shot = shoot("megabonus-new.png");
    EXPECT_GT(count(shot, {217, 41, 51}), 2000) << "the NEW badge";
    EXPECT_GT(count(shot, {255, 235, 4}), 100) << "the prize in yellow";
    EXPECT_EQ(chipPlaces(shot), 2) << "the prize's chip and the boot's";
    // Stops the test here when nothing was tracked, since back() on an empty list is undefined.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().name, "GMBSawPopup");
    EXPECT_EQ(events.back().st1, "ReminderPopup");
    // Joined from gid 2, the game type, boot 500, target 5 and bonus 25000; the space in "Points
    // Rummy" comes out as a z.
    EXPECT_EQ(events.back().st2, "2_PointszRummy_500_5_25000");
}

// An expired challenge: no badge, the prize greyed, no boot line; the challenge is gone and the
// feature off, so nothing else shows it again.
TEST_F(MegaBonusScreenshot, AnExpiredChallengeShowsGreyAndEndsTheChallenge) {
    storeChallenge(-1000, 0, false);
    views.showMegaBonusPopup("0", false, 0);
    const engine::Texture shot = shoot("megabonus-expired.png");
    EXPECT_LT(count(shot, {217, 41, 51}), 50) << "no NEW badge";
    // The games line below keeps its yellow figures; the prize's row has none.
    EXPECT_LT(shotpixels::count(shot, 0, 235, shot.width, 290,
                                [](Rgb c) {
                                    return shotpixels::near(c, {255, 235, 4}, 30);
                                }),
              20)
        << "no yellow prize";
    // Also shows that yellow can be found in this picture, so the low count in the prize's row
    // means something.
    EXPECT_GT(count(shot, {255, 235, 4}), 100) << "the games line's figures in yellow";
    EXPECT_GT(count(shot, {128, 128, 128}), 50) << "the prize in grey";
    // The boot of 0 leaves out the boot line, and its chip with it.
    EXPECT_EQ(chipPlaces(shot), 1) << "only the prize's chip";
    EXPECT_FALSE(shell::GameData::instance().getSocketMessage<CommonMessage::MegaBonusDetails>());
    EXPECT_FALSE(shell::GameData::instance().isMegaBonusEnabled);
    EXPECT_EQ(events.back().st1, "ExpiryPopup");
}
