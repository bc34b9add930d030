// The table help and the no-limit count from their bundles, on the popup layer.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "games/teenpatti/TeenpattiGameModule.h"
#include "games/teenpatti/messages/TeenpattiMessage/TableInfo.h"
#include "games/teenpatti/views/InfoHelp.h"
#include "games/teenpatti/views/NolimitCountPopup.h"
#include "shell/assets/PrefabInstantiator.h"
#include "shell/controller/ControllerServices.h"
#include "tests/shell/popups/ShellFixture.h"

namespace teenpatti {
namespace {

// Opens the help from its real bundle with a table info message the test can still change, and
// gathers what it tracks.
class InfoHelpTest : public shell::ShellFixture {
  protected:
    void registerTemplates() override { TeenpattiGameModule().registerTemplates(assets.templates()); }
    void SetUp() override {
        ShellFixture::SetUp();
        // The services are a singleton, so they are reset before the hook goes in and again in
        // TearDown, because the hook captures this fixture.
        shell::ControllerServices::instance().reset();
        shell::ControllerServices::instance().trackAction = [this](const CommonLibrary::TrackingEvent& e) {
            tracked.push_back(e);
        };
        loadStartupBundles();
        // The help's bundle has to be loaded before the popup is asked for below.
        ASSERT_TRUE(loadCategory(shell::GameLoader::Cat::k_eTeenpattiHelpAssets, "xjteenpattihelp"));
        info = std::make_shared<TeenpattiMessage::TableInfo>();
        // Zero stands for no limit. It is enough to turn the pot field into "No Limit" too,
        // although the pot limit is set to 100000.
        info->chaalLimit = 0;
        info->potLimit = 100000;
        info->ante = 12500;
        // The fixture keeps its own pointer to this message, so a test can change the fields and
        // open the help again without storing it anew.
        shell::GameData::instance().setSocketMessage(info);
        help = shell::PrefabInstantiator::Instance().getLoadedPopup<InfoHelp>(1, false);
        ASSERT_NE(help, nullptr);
    }
    void TearDown() override {
        shell::ControllerServices::instance().reset();
        ShellFixture::TearDown();
    }
    // The text fields are indexed by the Figure values, so the order of the enum and of the
    // displayText list have to match.
    std::string figure(InfoHelp::Figure f) const {
        return help->parts().displayText[static_cast<std::size_t>(f)]->text();
    }
    bool shown(const engine::Ref<engine::Node>& n) const { return n.get() && n->activeInHierarchy(); }

    std::shared_ptr<TeenpattiMessage::TableInfo> info;
    InfoHelp* help = nullptr;
    std::vector<CommonLibrary::TrackingEvent> tracked;
};

// "No Limit" in both limit fields when either is missing, grouped figures otherwise, always 4
// blinds; the picture follows the kind of table. Opened by the table itself it closes after its
// time, and the closing says "Manual" all the same.
TEST_F(InfoHelpTest, TheHelpShowsTheLimitsAndClosesByItselfWhenAsked) {
    help->forceShowPopup(10);
    step(60);
    ASSERT_TRUE(help->isShown());
    EXPECT_EQ(figure(InfoHelp::kChaalLimit), "No Limit");
    EXPECT_EQ(figure(InfoHelp::kPotLimit), "No Limit");
    EXPECT_EQ(figure(InfoHelp::kMaxBlindsRow), "4");
    EXPECT_EQ(figure(InfoHelp::kBoot), "12,500");
    EXPECT_FALSE(help->parts().chipImg[0]->node().activeSelf());
    EXPECT_TRUE(shown(help->parts().helpImg[0]));
    EXPECT_FALSE(shown(help->parts().helpImg[1]));
    ASSERT_FALSE(tracked.empty());
    EXPECT_EQ(tracked.back().name, "TeenPattiInfoShown");
    // The ten seconds at 60 steps each, plus one more second for the closing to finish.
    step(10 * 60 + 60);
    EXPECT_FALSE(help->isShown());
    ASSERT_FALSE(tracked.empty());
    EXPECT_EQ(tracked.back().name, "TeenPattiInfoClosed");
    EXPECT_EQ(tracked.back().st3, "Manual");

    // Now that both limits are set, the figures show the grouping: the last three digits, then
    // pairs, so 1280000 reads 12,80,000. The variant flag swaps the first help picture for the
    // second.
    info->chaalLimit = 1280000;
    info->isVariant = true;
    help->forceShowPopup(0);
    step(60);
    EXPECT_EQ(figure(InfoHelp::kChaalLimit), "12,80,000");
    EXPECT_EQ(figure(InfoHelp::kPotLimit), "1,00,000");
    EXPECT_TRUE(help->parts().chipImg[0]->node().activeSelf());
    EXPECT_TRUE(shown(help->parts().helpImg[1]));
    EXPECT_FALSE(shown(help->parts().helpImg[0]));
    // Passing 0 sets no closing time, so the help is still open after thirty seconds, three times
    // as long as it stayed open before.
    step(30 * 60);
    EXPECT_TRUE(help->isShown()) << "opened by the player, it stays";
}

TEST_F(InfoHelpTest, TheCountPopupTellsTheGamesLeftAndOkClosesIt) {
    // The count popup comes from the game's main assets, which the fixture has not loaded; it
    // loads just the help's.
    ASSERT_TRUE(loadCategory(shell::GameLoader::Cat::k_eTeenpattiAssets));
    auto* count = shell::PrefabInstantiator::Instance().getLoadedPopup<NolimitCountPopup>(1, false);
    ASSERT_NE(count, nullptr);
    // The count is set before the popup is shown, and the text is read once it has had a second to
    // open.
    count->setCount(3);
    count->showPopup(0);
    step(60);
    EXPECT_EQ(count->text()->text(), "Next bonus available after 3 games");
    count->onOKClick();
    step(60);
    EXPECT_FALSE(count->isShown());
}

}  // namespace
}  // namespace teenpatti
