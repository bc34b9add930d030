/*
 * Checks the variation rules as plain functions, then drives the popup, the choosing notice and
 * the indicator on a table from StandInTable, stepped frame by frame. The popup tests put an offer
 * into the TeenPattiGameData singleton, call handleVariationSelection and read the outcome from
 * the node tree by path. Choices and tracked events come back through hooks into the fixture's own
 * lists. Offer, socket messages and hooks live in process-wide singletons, so the fixture has to
 * clear them around each test.
 */
#include "games/teenpatti/views/Variation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "games/teenpatti/model/TeenpattiVariations.h"
#include "messages/common/CommonMessage/LobbyItemList.h"
#include "messages/common/CommonMessage/TemplateDetailResponse.h"
#include "shell/controller/ControllerServices.h"
#include "shell/state/GameData.h"
#include "shell/state/TeenPattiGameData.h"
#include "tests/games/teenpatti/StandInTable.h"

namespace teenpatti {
namespace {

TEST(TeenpattiVariationsTest, TheSevenVariationsHaveTheirNamesAndAnyOtherTypeNone) {
    // The index is the type: entries 1 to 7 are the variations, while the empty entries 0 and 8
    // test the types just outside that range.
    const std::vector<std::string> names{"",      "MUFLISS",          "LOWEST JOKER",  "AK47", "10x BOOT",
                                         "HUKUM", "Royal Teen Patti", "HIGHEST JOKER", ""};
    for (int32_t type = 0; type < static_cast<int32_t>(names.size()); ++type)
        EXPECT_EQ(TeenpattiVariations::name(type), names[static_cast<std::size_t>(type)]) << type;
    // A negative type cannot index the list above, so it is tested apart.
    EXPECT_EQ(TeenpattiVariations::name(-1), "");
}

TEST(TeenpattiVariationsTest, VariationsNeedTheLobbyItemAndAreOffAtAPrivateTableOnlyAtTheTable) {
    // An absent items list stands for a lobby that sent none, and an absent privateCode for a
    // table without a code.
    struct Case {
        std::optional<std::vector<int32_t>> items;
        bool atTable;
        std::optional<int64_t> privateCode;
        bool on;
    };
    // Item 9 decides: {1, 9} is on, {1, 2} is off. At the table, codes 0 and 1234 turn variations
    // off, while -1 and no code leave them on; away from the table code 0 does not matter. The -99
    // in the message only marks an absent code.
    for (const Case& c :
         {Case{std::vector<int32_t>{1, 9}, true, -1, true}, Case{std::vector<int32_t>{1, 2}, true, -1, false},
          Case{std::nullopt, true, -1, false}, Case{std::vector<int32_t>{9}, true, 0, false},
          Case{std::vector<int32_t>{9}, true, 1234, false}, Case{std::vector<int32_t>{9}, false, 0, true},
          Case{std::vector<int32_t>{9}, true, std::nullopt, true}})
        EXPECT_EQ(TeenpattiVariations::enabled(c.items, c.atTable, c.privateCode), c.on)
            << "at table " << c.atTable << ", code " << c.privateCode.value_or(-99);
}

class TeenpattiVariationTest : public ::testing::Test, protected StandInTable {
  protected:
    // The hooks go in after reset(), so the reset cannot touch them, and onChoice follows
    // buildTable(), which makes the variation view it belongs to.
    void SetUp() override {
        auto& services = shell::ControllerServices::instance();
        services.reset();
        services.writeLog = [](const std::string&) {};
        services.trackAction = [this](const CommonLibrary::TrackingEvent& e) { tracked.push_back(e.name); };
        shell::GameData::instance().clearAllSocketMessages();
        buildTable();
        views.variation->onChoice = [this](int32_t type) { chosen.push_back(type); };
        engine.step(1.0f / 60);
    }
    // The hooks capture this fixture while the services outlive it, so they must not stay behind;
    // a leftover offer or lobby list would likewise change what the next test sees.
    void TearDown() override {
        shell::ControllerServices::instance().reset();
        shell::GameData::instance().clearAllSocketMessages();
        shell::TeenPattiGameData::instance().variationTemplateDetailResponse.reset();
    }
    // Replaces the whole stored response, so a later offer in the same test never adds to an
    // earlier one.
    static void offer(std::vector<int32_t> types) {
        CommonMessage::TemplateDetailResponse stake;
        stake.variationList = std::move(types);
        shell::TeenPattiGameData::instance().variationTemplateDetailResponse = stake;
    }
    // Callers use the result without a null check, so the path must name an existing node.
    engine::Node* part(const std::string& path) {
        return engine.find("TeenpattiGameController/layer2/Variation/" + path);
    }
    bool shown(const std::string& path) {
        return shownAt("TeenpattiGameController/layer2/Variation/" + path);
    }

    std::vector<int32_t> chosen;
    std::vector<std::string> tracked;
};

// The dealer gets one button per offered variation, six at most and in the offered order; a
// press sends the choice and closes the popup. A second selection at the table reopens the same
// buttons with a full bar, and the popup's first showing is tracked once.
TEST_F(TeenpattiVariationTest, TheDealerChoosesFromAtMostSixButtonsThatAreKeptForTheNextSelection) {
    // Eight types for six places: 6 and 8 come last and get no button, and the rest keep this
    // order instead of being sorted.
    offer({7, 3, 5, 1, 2, 4, 6, 8});
    // Two equal ids make the user the dealer; the test that passes 55 and 77 gets the notice at
    // the seat instead of the popup.
    views.variation->handleVariationSelection(77, 77, views.seats[2].get(), 20000);
    ASSERT_TRUE(shown("SelectVariationPopup"));
    engine::Node* buttons = part("SelectVariationPopup/Buttons");
    ASSERT_EQ(buttons->childCount(), 6u);
    // Each button's node is named after its type number, which is how the lookups of "3/Label" and
    // "5" below find the right one.
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(buttons->child(i)->name(), std::to_string(std::vector<int32_t>{7, 3, 5, 1, 2, 4}[i]));
    EXPECT_EQ(buttons->find("3/Label")->getComponent<engine::Text>()->text(), "AK47");
    // Uses up 5 of the 20 seconds, so that the full bar after reopening proves a restart.
    run(5);
    buttons->find("5")->getComponent<engine::Button>()->clicked.emit();
    EXPECT_EQ(chosen, std::vector<int32_t>{5});
    EXPECT_FALSE(shown("SelectVariationPopup"));

    // Without a new offer the count must stay at 6; buttons appended a second time would make 12.
    views.variation->handleVariationSelection(77, 77, views.seats[2].get(), 20000);
    EXPECT_TRUE(shown("SelectVariationPopup"));
    EXPECT_EQ(buttons->childCount(), 6u);
    EXPECT_FLOAT_EQ(part("SelectVariationPopup/TimeBar/Line")->localScale().x, 1);
    EXPECT_EQ(std::count(tracked.begin(), tracked.end(), "SawSelectVariations"), 1);
    EXPECT_EQ(std::count(tracked.begin(), tracked.end(), "SelectedVariation"), 1);
}

// The bar runs for the whole seconds of the dealer's time while the countdown reads the time
// left as minutes and seconds; then the popup closes and nothing is sent. An offer without
// variations opens nothing.
TEST_F(TeenpattiVariationTest, TheTimeBarRunsForTheWholeSecondsAndClosesThePopupWithoutAChoice) {
    offer({1, 2});
    // 9999 ms holds 9 whole seconds, so the bar runs for 9 s and not for 10.
    views.variation->handleVariationSelection(77, 77, views.seats[2].get(), 9999);
    const auto countdown = [this] {
        return part("SelectVariationPopup/Timer")->getComponent<engine::Text>()->text();
    };
    EXPECT_EQ(countdown(), "00:09");
    // Taking the time gone from 9 s and dropping the fraction would read 00:08 here and 00:05
    // after the next run.
    run(0.5f);
    EXPECT_EQ(countdown(), "00:09");
    run(3);
    EXPECT_EQ(countdown(), "00:06");
    // 8.9 s have now gone, which leaves about 0.1 / 9 = 0.011 of the bar; the 0.2 s below carry it
    // past the ninth second.
    run(5.4f);
    EXPECT_TRUE(shown("SelectVariationPopup"));
    EXPECT_LT(part("SelectVariationPopup/TimeBar/Line")->localScale().x, 0.05f);
    run(0.2f);
    EXPECT_FALSE(shown("SelectVariationPopup"));
    EXPECT_TRUE(chosen.empty());

    offer({});
    views.variation->handleVariationSelection(77, 77, views.seats[2].get(), 9999);
    EXPECT_FALSE(shown("SelectVariationPopup"));
}

// Everybody else sees the dealer's seat choosing until the server's answer; the indicator then
// names the variation, but only while variations are on for the player.
TEST_F(TeenpattiVariationTest, OthersSeeTheDealerChoosingThenTheIndicatorNamesTheVariation) {
    offer({1, 2});
    views.seats[0]->setState(PlayerView::PlayerStates::JOINED);
    views.variation->handleVariationSelection(55, 77, views.seats[0].get(), 9999);
    EXPECT_FALSE(shown("SelectVariationPopup"));
    const std::string mark =
        "TeenpattiGameController/layer2/TeenpattiPlayerViews/PlayerView/SelectingVariation";
    ASSERT_NE(engine.find(mark), nullptr);
    EXPECT_TRUE(engine.find(mark)->activeSelf());
    // The notice's dots come one every 0.125 s, three at most, then start again.
    const engine::Text* line = engine.find(mark + "/Text")->getComponent<engine::Text>();
    // Only changes of the text are kept, so the many frames that show the same dots count once.
    std::vector<std::string> seen;
    for (int frame = 0; frame < 60; ++frame) {
        engine.step(1.0f / 60);
        if (seen.empty() || seen.back() != line->text())
            seen.push_back(line->text());
    }
    // After three dots the line goes back to one dot; the bare text appears only at the start.
    const std::vector<std::string> expected{"Selecting a Variation", "Selecting a Variation.",
                                            "Selecting a Variation..", "Selecting a Variation...",
                                            "Selecting a Variation."};
    // Guards begin() + 5 below. One second has room for more than five texts, so only the first
    // five are compared.
    ASSERT_GE(seen.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 5), expected);
    views.variation->showSelectingVariationAnim(false, nullptr);
    EXPECT_FALSE(engine.find(mark)->activeSelf());

    views.variation->showVariationIndicator(true, 2, true);
    EXPECT_FALSE(shown("VariationIndicator")) << "the lobby did not list the variations";
    auto items = std::make_shared<CommonMessage::LobbyItemList>();
    // Item 9 is all that differs between the hidden call above and the same call below.
    items->itemId = std::vector<int32_t>{9};
    shell::GameData::instance().setSocketMessage(items);
    views.variation->showVariationIndicator(true, 2, true);
    ASSERT_TRUE(shown("VariationIndicator"));
    EXPECT_EQ(part("VariationIndicator/Label")->getComponent<engine::Text>()->text(), "LOWEST JOKER");
    views.variation->showVariationIndicator(false, 0, false);
    EXPECT_FALSE(shown("VariationIndicator"));
}

}  // namespace
}  // namespace teenpatti
