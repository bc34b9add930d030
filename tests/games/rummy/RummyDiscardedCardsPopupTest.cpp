/*
 * Checks how a pile of discarded card codes becomes lines of text, first on the model alone and
 * then through the popup that shows them. The table-driven test needs no engine, since the lines
 * are built from the pile in one call. The popup test runs a real engine on a hand-driven clock.
 * The popup reads the pile through a callback, so the test edits its own `pile` and then checks
 * whether an open or a hidden popup picks the change up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "games/rummy/model/DiscardedCardLines.h"
#include "games/rummy/views/RummyDiscardedCardsPopup.h"
#include "tests/games/rummy/RummyFixture.h"

namespace rummy {
namespace {

// Copies the lines out by index, so one comparison covers them all and a failure prints the whole
// set.
std::vector<std::string> texts(const DiscardedCardLines& lines) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < DiscardedCardLines::LINES; ++i)
        out.push_back(lines.text(i));
    return out;
}

TEST(DiscardedCardLines, ListsThePileBySuitWithRepeatsOnTheSecondLine) {
    struct Case {
        const char* what;
        std::vector<std::string> pile;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases{
        {"a number already held goes to the second line, every further copy too",
         {"5s", "5s", "1s", "5s"},
         {"A  5  ", "5  5  ", "", "", "", "", "", ""}},
        {"sorted, the ace first and the court cards by their letters",
         {"13h", "2h", "11h", "1h", "12h", "10h"},
         {"", "", "", "", "A  2  10  J  Q  K  ", "", "", ""}},
        {"each suit its own lines", {"3d", "4c", "3d", "9s"}, {"9  ", "", "3  ", "3  ", "", "", "4  ", ""}},
        {"printed jokers and codes the server got wrong are left out",
         {"j", "j", "x", "", "14s", "0h"},
         {"", "", "", "", "", "", "", ""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(texts(DiscardedCardLines::fromPile(c.pile)), c.lines) << c.what;
}

class DiscardedPopup : public RummyFixture {
  protected:
    void SetUp() override {
        RummyFixture::SetUp();
        popup = &RummyDiscardedCardsPopup::on(engine.createRoot("Layer1"));
        // The callback reads the member when it is called, so a test can change `pile` after the
        // popup exists.
        popup->openPile = [this] { return pile; };
        engine.step(1.0f / 60);
    }
    std::string line(const char* name) const {
        const engine::Node* n = engine.find(std::string("Layer1/RummyDiscardedCardsPopup/displayBG/") + name);
        return n ? n->getComponent<engine::Text>()->text() : "<none>";
    }
    engine::Node& panel() const { return *engine.find("Layer1/RummyDiscardedCardsPopup/displayBG"); }
    // Moves time in 10 ms frames so the slide passes through its middle positions. The total can
    // run past the asked time by about one frame.
    void stepSeconds(double seconds) {
        for (double t = 0; t < seconds; t += 0.01)
            engine.step(0.01f);
    }

    // Declared before the engine, which is built from it; members are constructed in the order
    // they are declared.
    engine::ManualClock clock;
    engine::Engine engine{clock};
    RummyDiscardedCardsPopup* popup = nullptr;
    std::vector<std::string> pile;
};

TEST_F(DiscardedPopup, OpensWithThePileSlidingInAndFollowsThePileWhileOpen) {
    pile = {"5s", "1s", "5s", "7h"};
    // Hidden, a refresh changes nothing.
    popup->refreshDiscardedCards();
    EXPECT_EQ(line("spade1"), "");

    // Opening reads the pile as it is now: the 1s and one 5s fill the first spade line, the second
    // 5s the next one.
    popup->showPopup(0);
    EXPECT_EQ(RummyDiscardedCardsPopup::Instance(), popup);
    EXPECT_EQ(line("spade1"), "A  5  ");
    EXPECT_EQ(line("spade2"), "5  ");
    EXPECT_EQ(line("hearts1"), "7  ");
    const float width = popup->panelWidth();
    EXPECT_GT(width, RummyDiscardedCardsPopup::BASE_WIDTH);
    EXPECT_FLOAT_EQ(panel().localPosition().x, -width) << "the slide starts off to the left";
    // The slide lasts 0.5 s for every 424 units of width.
    const double slide = width * 0.5 / 424;
    // Four fifths of the slide leaves the panel still to the left. The remaining fifth gets 0.03 s
    // extra so that frame rounding cannot leave it short of 0.
    stepSeconds(slide * 0.8);
    EXPECT_LT(panel().localPosition().x, -1);
    stepSeconds(slide * 0.2 + 0.03);
    EXPECT_FLOAT_EQ(panel().localPosition().x, 0);

    pile.push_back("9c");
    popup->refreshDiscardedCards();
    EXPECT_EQ(line("clubs1"), "9  ");
    EXPECT_FLOAT_EQ(panel().localPosition().x, 0) << "a refresh does not slide again";

    popup->hidePopup();
    stepSeconds(0.05);
    EXPECT_FALSE(popup->node().activeSelf());
    // While hidden the pile may change; the next opening rebuilds the lines.
    pile = {"j"};
    popup->refreshDiscardedCards();
    EXPECT_EQ(line("clubs1"), "9  ");
    // The pile now holds only a joker, so the rebuild empties the clubs line that kept its old
    // text while hidden.
    popup->showPopup(0);
    EXPECT_EQ(line("clubs1"), "");
    EXPECT_FLOAT_EQ(popup->panelWidth(), RummyDiscardedCardsPopup::BASE_WIDTH)
        << "only jokers: the bare panel";
}

}  // namespace
}  // namespace rummy
