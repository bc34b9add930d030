#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "games/rummy/RummyGameData.h"
#include "games/rummy/views/RummyHandCards.h"
#include "table/widgets/CardView.h"
#include "tests/games/rummy/RummyFixture.h"

namespace rummy {
namespace {

// The hand's card views under the engine's pointer input: a drag on the screen reaches the
// gestures, and the views follow the grouping.
class HandCardsView : public RummyFixture {
  protected:
    void SetUp() override {
        RummyFixture::SetUp();
        RummyGameData::Instance().makeCardView = [this]() -> engine::Node* {
            engine::Node& holder = engine.createRoot("RummyCardMeasure");
            holder.setActive(false);
            return &table::CardView::create(holder, "RummyCardView").node();
        };
        hand = &RummyHandCards::create(engine.createRoot("Table"));
        engine.step(1.0f / 60);
    }
    void TearDown() override {
        RummyGameData::Instance().makeCardView = nullptr;
        RummyFixture::TearDown();
    }

    std::string codes() const {
        std::string out;
        for (std::size_t i = 0; i < hand->shownCount(); ++i)
            out += (out.empty() ? "" : " ") + hand->cards()[i]->getCardData();
        return out;
    }
    engine::Vec2 cardAt(const std::string& code) const { return hand->findCard(code)->cardPosition(); }
    void press(engine::Vec2 design) { input.pointerDown(0, input.toScreen(design)); }
    void moveTo(engine::Vec2 design) { input.pointerMove(0, input.toScreen(design)); }
    void release(engine::Vec2 design) { input.pointerUp(0, input.toScreen(design)); }

    engine::ManualClock clock;
    engine::Engine engine{clock};
    engine::Input input{engine};
    RummyHandCards* hand = nullptr;
};

TEST_F(HandCardsView, APointerDragReordersTheCardViews) {
    hand->setHandCards({{"1s", "2s", "3s"}, {"7h", "8h", "9h"}}, 0);
    hand->setTouchEnabled(true);
    ASSERT_EQ(codes(), "1s 2s 3s 7h 8h 9h");
    // The views stand on the hand line, left to right.
    EXPECT_FLOAT_EQ(cardAt("1s").y, static_cast<float>(RummyGameData::CARD_START_Y));
    EXPECT_LT(cardAt("1s").x, cardAt("2s").x);

    const engine::Vec2 start = cardAt("1s");
    const float gap = RummyHandCardsModel::Instance().getCardGap();
    press(start);
    std::cerr << "hit " << (input.hitTest(start) ? input.hitTest(start)->name() : std::string("none")) << " moving " << (hand->gestures().movingCard() != nullptr) << "\n";
    moveTo({start.x + 15, start.y});
    std::cerr << "lifted " << hand->gestures().isMoving() << " x " << hand->gestures().movingCard()->x << " ptr " << input.pointerPosition().x << " start " << start.x << "\n";
    moveTo({start.x + gap * 0.8f, start.y});
    release({start.x + gap * 0.8f, start.y});
    EXPECT_EQ(hand->handCardsData(), (CardGroups{{"2s", "1s", "3s"}, {"7h", "8h", "9h"}}));
    EXPECT_EQ(codes(), "2s 1s 3s 7h 8h 9h");
    for (auto* s : hand->gestures().handOrder()) { std::cerr << s->data.cardValue() << "@" << s->x << "," << s->y << " "; } std::cerr << "\n";
    for (std::size_t i = 0; i < hand->shownCount(); ++i) { std::cerr << hand->cards()[i]->getCardData() << "@" << hand->cards()[i]->cardPosition().x << " "; } std::cerr << "\n";
    EXPECT_FLOAT_EQ(cardAt("1s").x, RummyGameData::CARD_START_X + gap);

    // A tap raises the card; nobody sends discards here, so a thrown card comes back.
    const engine::Vec2 nine = cardAt("9h");
    press(nine);
    release(nine);
    EXPECT_GT(cardAt("9h").y, nine.y);
    RummyGameData::Instance().cardPicked = true;
    press(nine);
    moveTo({nine.x, nine.y + 20});
    moveTo({nine.x, nine.y + 200});
    release({nine.x, nine.y + 200});
    RummyGameData::Instance().cardPicked = false;
    EXPECT_EQ(codes(), "2s 1s 3s 7h 8h 9h");
    EXPECT_FLOAT_EQ(cardAt("9h").y, static_cast<float>(RummyGameData::CARD_START_Y));
}

}  // namespace
}  // namespace rummy
