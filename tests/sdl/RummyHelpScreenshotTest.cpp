#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/BuildBundles.h"
#include "engine/Bundle.h"
#include "engine/BundleWriter.h"
#include "engine/Node.h"
#include "engine/ScrollList.h"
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

// A node's rect on the screen, from its foot to its top (design units, y up).
struct Span {
    float lo, hi;
};
Span span(const engine::Node& n) {
    const engine::Vec2 size = n.rectSize(), pivot = n.pivot();
    const float a = n.transformPoint({0, -pivot.y * size.y}).y;
    const float b = n.transformPoint({0, (1 - pivot.y) * size.y}).y;
    return {std::min(a, b), std::max(a, b)};
}

// A text that shows, at least in part, within the span.
bool showsIn(const engine::Node& n, Span shown) {
    const engine::Text* t = n.getComponent<engine::Text>();
    const Span s = span(n);
    return n.activeInHierarchy() && t && !t->text().empty() && s.hi > shown.lo + 0.5f &&
           s.lo < shown.hi - 0.5f;
}

// No text on the help's page names the section that the heading over the page names.
void expectNamedOnce(const engine::Node& view, const std::string& where) {
    const std::string label = view.find("Section")->getComponent<engine::Text>()->text();
    engine::Node* page = view.find("Page");
    const Span shown = span(*page);
    std::vector<engine::Node*> open{page};
    while (!open.empty()) {
        engine::Node* n = open.back();
        open.pop_back();
        if (showsIn(*n, shown)) {
            EXPECT_NE(n->getComponent<engine::Text>()->text(), label)
                << where << ", " << label << " is named twice";
        }
        for (std::size_t i = 0; i < n->childCount(); ++i)
            open.push_back(n->child(i));
    }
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
    // The fixture's help bundle holds no sections: the texts of the help the asset server serves,
    // so that the page is laid out as the player sees it.
    void useServedTexts() {
        auto served = engine::Bundle::readFile(std::filesystem::path(engine::build::kRemoteBundleFolder) /
                                               shell::GameLoaderConstants::kHelpRummyBundleName);
        ASSERT_TRUE(served) << served.error();
        const std::string* texts = served->data(rummy::RummyHelpScript::kSectionsData);
        ASSERT_NE(texts, nullptr);
        engine::BundleWriter w("rummyhelptexts", "1");
        w.depend("xjcommon")
            .add(engine::BundleManifest::Kind::Data, rummy::RummyHelpScript::kSectionsData, *texts);
        auto bundle = engine::Bundle::fromBytes(w.finish());
        ASSERT_TRUE(bundle) << bundle.error();
        ASSERT_TRUE(assets.add(std::move(*bundle)).ok());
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

// At rest on each section the page names the section once, in its heading over the page, and
// shows its own text and, further down, only the next section's, under that section's own heading.
TEST_F(RummyHelpScreenshot, EachSectionAtRestIsNamedOnce) {
    loadTheHelp();
    useServedTexts();
    constexpr int kSections = rummy::RummyHelpScript::kSections;
    for (int section = 0; section < kSections; ++section) {
        rummy::RummyHelpScript* help = rummy::RummyHelpScript::open(0, section, nullptr);
        ASSERT_NE(help, nullptr);
        step(60);  // past the opening and the jump
        const engine::Node& view = *help->node().find("PopupPrefab/PopupView");
        engine::Node* page = view.find("Page");
        ASSERT_NE(page, nullptr);
        const Span shown = span(*page);
        const auto inView = [&](const engine::Node& n) { return showsIn(n, shown); };
        expectNamedOnce(view, "at rest on section " + std::to_string(section));
        // Whose text is in view, and under which heading.
        for (int k = 0; k < kSections; ++k) {
            const std::string part = "Page/Content/Section" + std::to_string(k);
            const engine::Node* body = view.find(part + "/Body");
            ASSERT_NE(body, nullptr) << part;
            if (k == section) {
                EXPECT_TRUE(inView(*body)) << "section " << section << " shows its own text";
                continue;
            }
            const engine::Node* heading = view.find(part + "/Heading");
            const bool headingShows = heading && inView(*heading);
            if (!inView(*body) && !headingShows)
                continue;
            EXPECT_EQ(k, section + 1)
                << "at rest on section " << section << ", section " << k << "'s text shows";
            const std::string name = view.find("Sections/Section" + std::to_string(k) + "/Label")
                                         ->getComponent<engine::Text>()
                                         ->text();
            ASSERT_TRUE(headingShows)
                << "at rest on section " << section << ", " << name << "'s text shows without its heading";
            EXPECT_TRUE(inView(*body))
                << "at rest on section " << section << ", " << name << "'s heading shows without its text";
            EXPECT_EQ(heading->getComponent<engine::Text>()->text(), name);
            const Span h = span(*heading);
            EXPECT_TRUE(h.lo >= shown.lo && h.hi <= shown.hi) << name << "'s heading shows whole";
            EXPECT_GE(h.lo, span(*body).hi - 0.5f) << name << "'s heading stands over its text";
        }
        help->HidePopupWithoutAnim();
        step(10);
    }
    // Left a little above a section's start, as a drag may leave it, the page names that section once
    // too.
    rummy::RummyHelpScript* help = rummy::RummyHelpScript::open(0, 0, nullptr);
    ASSERT_NE(help, nullptr);
    step(60);
    const engine::Node& view = *help->node().find("PopupPrefab/PopupView");
    view.find("Page")->getComponent<engine::ScrollList>()->setVerticalPosition(
        rummy::RummyHelpScript::kDragPos[3] + 0.03f);
    EXPECT_EQ(help->section(), 3);
    expectNamedOnce(view, "dragged to just above section 3");
}
