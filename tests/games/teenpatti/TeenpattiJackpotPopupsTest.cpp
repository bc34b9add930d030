// The jackpot's consolation and explanation: popups of the table on the first popup layer, which
// the back key closes like the other popups.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "games/teenpatti/TeenpattiGameModule.h"
#include "games/teenpatti/flow/TeenpattiTableBuilder.h"
#include "games/teenpatti/messages/TeenpattiMessage/TableInfo.h"
#include "games/teenpatti/views/JackpotScript.h"
#include "games/teenpatti/views/TeenpattiTestScene.h"
#include "shell/controller/ControllerServices.h"
#include "shell/popups/AndroidBackKey.h"
#include "table/TableScene.h"
#include "tests/shell/popups/ShellFixture.h"

namespace teenpatti {
namespace {

// Runs the jackpot popups on a table built from loaded bundles. The info object handed to GameData
// stays in the fixture, so a test can change the table's jackpot settings by writing to it, and
// views and input are what the tests drive.
class TeenpattiJackpotPopupsTest : public shell::ShellFixture {
  protected:
    static constexpr const char* kWinning = "PopupCanvas/Layer1/JP_Winnerpopup";
    static constexpr const char* kInsurance = "PopupCanvas/Layer1/JP_InsurancePopup";

    void registerTemplates() override { TeenpattiGameModule().registerTemplates(assets.templates()); }
    void SetUp() override {
        ShellFixture::SetUp();
        auto& services = shell::ControllerServices::instance();
        services.reset();
        services.writeLog = [](const std::string&) {};
        // Each name ends in a semicolon, so a search for "SawAboutPopup;" does not match a longer
        // name that merely starts the same way.
        services.trackAction = [this](const CommonLibrary::TrackingEvent& e) { tracked += e.name + ";"; };
        loadStartupBundles();
        // A fatal failure here leaves SetUp at once and gtest skips the test body, so no test runs
        // with views unset.
        ASSERT_TRUE(loadCategory(shell::GameLoader::Cat::k_eTeenpattiAssets));
        info = std::make_shared<TeenpattiMessage::TableInfo>();
        info->jackpotEnabled = true;
        info->jackpotWinningCardType = 1;
        shell::GameData::instance().setSocketMessage(info);
        engine::Node& root = table::TableScene::buildRoot(engine, "TeenpattiGameController");
        views = TeenpattiTableBuilder::build(*root.find("layer1"), *root.find("layer2"));
        // The back key component listens to the same input object that pressBack drives; without
        // it Escape would reach no popup.
        engine.createRoot("BackKey").addComponent<shell::AndroidBackKey>(input);
        step();
    }
    void TearDown() override {
        // The tracking handler captures this fixture, so it must be dropped before the fixture is
        // destroyed.
        shell::ControllerServices::instance().reset();
        ShellFixture::TearDown();
    }
    // A missing node and a node under an inactive parent both count as not shown, so a false
    // result does not tell a closed popup from one that was never made.
    bool shown(const std::string& path) {
        engine::Node* n = engine.find(path);
        return n && n->activeInHierarchy();
    }
    std::string text(const std::string& popup, const std::string& part) {
        engine::Node* n = engine.find(popup + "/PopupPrefab/PopupView/" + part);
        const engine::Text* t = n ? n->getComponent<engine::Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
    void click(const std::string& popup, const std::string& button) {
        engine::Node* n = engine.find(popup + "/PopupPrefab/PopupView/" + button);
        // The assertion leaves only this helper when the button is missing; the test itself
        // carries on to its next line.
        ASSERT_NE(n, nullptr) << button;
        n->getComponent<engine::Button>()->clicked.emit();
        step(60);
    }
    void pressBack() {
        input.keyDown(engine::Key::Escape);
        input.keyUp(engine::Key::Escape);
        step(60);
    }

    std::shared_ptr<TeenpattiMessage::TableInfo> info;
    TeenpattiTableViews views;
    std::string tracked;
};

// The consolation opens over the table with its amount and closes by itself after 15 s; Know more
// explains this table's qualifying hand; the back key closes either, and Close closes at once.
TEST_F(TeenpattiJackpotPopupsTest, TheConsolationLeadsToTheQualifyingHandAndTheBackKeyClosesEach) {
    views.jackpot->showJackpotWinnerPopup(12345678);
    step(60);
    ASSERT_TRUE(shown(kWinning));
    // Eight digits are still written in full with Indian grouping: the last three, then pairs, so
    // 12345678 gives 1,23,45,678.
    EXPECT_EQ(text(kWinning, "Value"), "1,23,45,678");
    EXPECT_NE(tracked.find("SawAboutPopup;"), std::string::npos) << tracked;
    click(kWinning, "KnowMoreButton");
    EXPECT_FALSE(shown(kWinning));
    ASSERT_TRUE(shown(kInsurance));
    EXPECT_EQ(text(kInsurance, "Line3"),
              "If you lose in Show/Sideshow with a Trio or better hand, you win a portion of the Jackpot");
    pressBack();
    EXPECT_FALSE(shown(kInsurance));

    views.jackpot->showJackpotWinnerPopup(5);
    step(60);
    ASSERT_TRUE(shown(kWinning));
    pressBack();
    EXPECT_FALSE(shown(kWinning));
    views.jackpot->showJackpotWinnerPopup(5);
    step(60);
    click(kWinning, "CancelButton");
    EXPECT_FALSE(shown(kWinning));
    views.jackpot->showJackpotWinnerPopup(5);
    // Half a second beyond the popup's own time: 15 s is 900 frames, plus 30 makes 930.
    step(static_cast<int>(JackpotScript::kPopupSeconds * 60) + 30);
    EXPECT_FALSE(shown(kWinning)) << "it closes by itself";
    // A hand type the table does not know leaves the line as it was.
    info->jackpotWinningCardType = 9;
    // Type 9 has no line of its own, so the popup keeps the Trio wording that type 1 gave it
    // earlier.
    views.jackpot->showJackpotWinnerPopup(5);
    step(60);
    click(kWinning, "KnowMoreButton");
    EXPECT_EQ(text(kInsurance, "Line3"),
              "If you lose in Show/Sideshow with a Trio or better hand, you win a portion of the Jackpot");
}

// The bench's consolation routine opens the popup 2 s in and gives it a second amount 8 s later.
TEST_F(TeenpattiJackpotPopupsTest, TheBenchsConsolationOpensTwiceEightSecondsApart) {
    TeenpattiTestScene& bench = engine.createRoot("Bench").addComponent<TeenpattiTestScene>(views);
    bench.runJackpotWinnerPopup();
    // At 60 frames a second this is 1.9 s, just short of the opening; the next 12 frames reach 2.1
    // s.
    step(114);
    EXPECT_FALSE(shown(kWinning));
    step(12);
    ASSERT_TRUE(shown(kWinning));
    EXPECT_EQ(text(kWinning, "Value"), "1,23,00,000");
    // 480 more frames end at 10.1 s, just past the second amount at 10 s and well before the popup
    // would close by itself.
    step(8 * 60);
    EXPECT_EQ(text(kWinning, "Value"), "999.9Cr") << "the second amount, 8 s on";
}

}  // namespace
}  // namespace teenpatti
