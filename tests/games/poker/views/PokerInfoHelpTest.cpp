// The poker help from its bundle: what it writes without a table, and a pause while it opens.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Text.h"
#include "games/poker/PokerGameModule.h"
#include "games/poker/views/PokerInfoHelp.h"
#include "shell/controller/ControllerServices.h"
#include "tests/shell/popups/ShellFixture.h"

namespace {

class PokerInfoHelpTest : public shell::ShellFixture {
  protected:
    void registerTemplates() override { poker::PokerGameModule().registerTemplates(assets.templates()); }
    void SetUp() override {
        ShellFixture::SetUp();
        shell::ControllerServices::instance().reset();
        shell::ControllerServices::instance().trackAction = [this](const CommonLibrary::TrackingEvent& e) {
            tracked.push_back(e);
        };
        loadStartupBundles();
        serve("xjpokerhelp");
        bool loaded = false;
        ASSERT_TRUE(
            loader->loadAssetsAsync(shell::GameLoader::Cat::k_ePokerHelpAssets, {},
                                    [&](shell::GameLoader::Cat, shell::GameLoader::LoadStatus status) {
                                        loaded = status == shell::GameLoader::LoadStatus::k_eLoaded;
                                    }));
        ASSERT_TRUE(runUntil([&] { return loaded; }));
        auto made = assets.templates().instantiate(poker::PokerInfoHelp::kTemplatePath, layer->layer(1));
        ASSERT_TRUE(made.ok()) << made.error();
        help = (*made)->getComponent<poker::PokerInfoHelp>();
        ASSERT_NE(help, nullptr);
    }
    void TearDown() override {
        shell::ControllerServices::instance().reset();
        ShellFixture::TearDown();
    }
    poker::PokerInfoHelp* help = nullptr;
    std::vector<CommonLibrary::TrackingEvent> tracked;
};

// Away from a table the figures stay as they were and the events carry no hand.
TEST_F(PokerInfoHelpTest, WithoutATableTheFiguresStayAndTheEventsCarryNoHand) {
    help->showPopup(0);
    step(60);
    for (const auto& figure : help->parts().displayText)
        EXPECT_EQ(figure->text(), "");
    ASSERT_EQ(tracked.size(), 1u);
    EXPECT_EQ(tracked[0].name, "PokerInfoShown");
    EXPECT_EQ(tracked[0].st1, "");
    help->removingFromCloseButton();
    step(60);
    ASSERT_EQ(tracked.size(), 2u);
    EXPECT_EQ(tracked[1].name, "PokerInfoClosed");
    EXPECT_EQ(tracked[1].st3, "Manual");
}

// A pause while the help is still opening hides it at once on the way back; one fully open stays.
TEST_F(PokerInfoHelpTest, AResumeHidesTheHelpOnlyWhileItOpensOrCloses) {
    help->showPopup(0);
    ASSERT_TRUE(help->isAnimating());
    help->onAppResume();
    step();
    EXPECT_FALSE(help->node().activeInHierarchy()) << "hidden mid-opening";

    help->showPopup(0);
    step(60);
    ASSERT_FALSE(help->isAnimating());
    help->onAppResume();
    step();
    EXPECT_TRUE(help->node().activeInHierarchy());
}

}  // namespace
