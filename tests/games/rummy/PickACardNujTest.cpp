/*
 * Drives the hint that tells the player to pick or discard, and checks the text on show and
 * whether the deck is asked to glow. The glow request leaves the hint through its startPickGlow
 * callback, which the fixture records instead of passing it to a deck.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "games/rummy/views/PickACardNuj.h"
#include "tests/games/rummy/RummyFixture.h"

namespace rummy {
namespace {

// The base SetUp runs before the hint is created, and the callback is in place before a test shows
// a message.
class PickHint : public RummyFixture {
  protected:
    void SetUp() override {
        RummyFixture::SetUp();
        hint = &PickACardNuj::create(engine.createRoot("Table"));
        hint->startPickGlow = [this](float delay) { glows.push_back(delay); };
    }
    // Looks through both text nodes and returns the text of the first one active in the hierarchy,
    // or "" when neither is.
    std::string shownText() const {
        for (const char* name : {"txtpickACard", "txtDiscardACard"})
            if (const engine::Node* text = engine.find(std::string("Table/PickACardNuj/") + name);
                text && text->activeInHierarchy())
                return text->getComponent<engine::Text>()->text();
        return "";
    }

    // The engine is built on the clock, so the clock must be declared first.
    engine::ManualClock clock;
    engine::Engine engine{clock};
    PickACardNuj* hint = nullptr;
    std::vector<float> glows;
};

TEST_F(PickHint, APickHintInvitesTheDeckToGlowAndADiscardHintDoesNot) {
    hint->showDealerMessage(PickACardNuj::PICK, "It's your turn, pick a card", 0);
    EXPECT_TRUE(hint->isShowing());
    EXPECT_EQ(shownText(), "It's your turn, pick a card");
    EXPECT_EQ(glows, std::vector<float>{0});

    hint->showDealerMessage(PickACardNuj::DISCARD, "Discard an unwanted card to complete your move", 0);
    EXPECT_EQ(shownText(), "Discard an unwanted card to complete your move")
        << "the new text replaces the old";
    // Still the one entry from the pick hint: the discard hint added none.
    EXPECT_EQ(glows.size(), 1u);

    hint->removeDealerMessage();
    EXPECT_FALSE(hint->isShowing());
}

}  // namespace
}  // namespace rummy
