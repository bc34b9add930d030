#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/Texture.h"
#include "games/rummy/views/RummyHelpScript.h"
#include "shell/assets/GameLoaderConstants.h"
#include "tests/sdl/ShotPixels.h"
#include "tests/shell/popups/ShellFixture.h"

namespace {

using shotpixels::Rgb;

bool near(Rgb c, Rgb want) {
    return std::abs(c[0] - want[0]) + std::abs(c[1] - want[1]) + std::abs(c[2] - want[2]) < 12;
}

// The runs of rows in column x whose pixel is near the colour.
std::vector<std::pair<int, int>> rowRuns(const engine::Texture& t, int x, Rgb colour) {
    std::vector<std::pair<int, int>> found;
    int start = -1;
    for (int y = 0; y <= t.height; ++y) {
        const bool hit = y < t.height && near(shotpixels::at(t, x, y), colour);
        if (hit && start < 0)
            start = y;
        if (!hit && start >= 0) {
            if (y - start > 10)
                found.emplace_back(start, y);
            start = -1;
        }
    }
    return found;
}

class RummyHelpScreenshot : public shell::ShellFixture {
  protected:
    void registerTemplates() override {
        assets.templates().add(rummy::RummyHelpScript::kTemplatePath,
                               shell::GameLoaderConstants::kHelpRummyBundleName,
                               rummy::RummyHelpScript::build, false);
    }
    // The startup bundles, then the help's own from the asset server.
    void loadTheHelp() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        loadStartupBundles();
        serve(shell::GameLoaderConstants::kHelpRummyBundleName);
        bool loaded = false;
        ASSERT_TRUE(rummy::RummyHelpScript::load([&] { loaded = true; }).ok());
        ASSERT_TRUE(runUntil([&] { return loaded; }));
    }
};

}  // namespace

// Opened at the deals chapter, the help lights the last of its eight section buttons; the seven
// above it stay unlit.
TEST_F(RummyHelpScreenshot, OpenedAtTheDealsSectionItLightsTheLastSectionButton) {
    loadTheHelp();
    rummy::RummyHelpScript* help = rummy::RummyHelpScript::open(0, 7, nullptr);
    ASSERT_NE(help, nullptr);
    step(60);  // past the opening animation
    EXPECT_EQ(help->section(), 7);

    auto px = shotpixels::shoot(engine, "rummy-help");
    ASSERT_TRUE(px.ok());
    const engine::Texture& shot = *px;

    constexpr Rgb kLit{242, 184, 38}, kUnlit{56, 64, 82};
    // The lit button: the first column from the left that shows it.
    int column = -1;
    for (int x = 0; x < shot.width && column < 0; ++x)
        if (!rowRuns(shot, x, kLit).empty())
            column = x + 20;
    ASSERT_GE(column, 0) << "no lit section button";
    const auto lit = rowRuns(shot, column, kLit);
    const auto unlit = rowRuns(shot, column, kUnlit);
    ASSERT_EQ(lit.size(), 1u);
    ASSERT_EQ(unlit.size(), 7u);
    EXPECT_LT(unlit.back().second, lit.front().first) << "the lit button is the bottom one";
}

// At rest on each section the page names the section once, in its heading over the page.
TEST_F(RummyHelpScreenshot, EachSectionAtRestIsNamedOnce) {
    loadTheHelp();
    for (int section = 0; section < rummy::RummyHelpScript::kSections; ++section) {
        rummy::RummyHelpScript* help = rummy::RummyHelpScript::open(0, section, nullptr);
        ASSERT_NE(help, nullptr);
        step(60);  // past the opening and the jump
        engine::Node* page = help->node().find("PopupPrefab/PopupView/Page");
        ASSERT_NE(page, nullptr);
        const std::string label =
            help->node().find("PopupPrefab/PopupView/Section")->getComponent<engine::Text>()->text();
        std::vector<engine::Node*> open{page};
        while (!open.empty()) {
            engine::Node* n = open.back();
            open.pop_back();
            if (const engine::Text* t = n->getComponent<engine::Text>()) {
                EXPECT_NE(t->text(), label) << "section " << section << " names itself twice";
            }
            for (std::size_t i = 0; i < n->childCount(); ++i)
                open.push_back(n->child(i));
        }
        help->HidePopupWithoutAnim();
        step(10);
    }
}
