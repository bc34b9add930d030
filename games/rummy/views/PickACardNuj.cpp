/*
 * Builds a single bubble holding two overlapping labels, one for picking and one for discarding,
 * and shows one or the other on demand. Both labels sit at the bubble's centre, so showing one
 * goes together with hiding its counterpart. A show request first hides what was up, then sets the
 * wanted label, and switches the bubble on last. Whether the hint is up is not stored apart: the
 * bubble node's active flag is that state.
 */
#include "games/rummy/views/PickACardNuj.h"

#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "games/rummy/RummyGameData.h"
#include "shell/popups/WidgetBuilder.h"

namespace rummy {

namespace {
// Above the deck, clear of the player's chair below it.
constexpr engine::Vec2 kBubblePosition{0, 235};
constexpr engine::Vec2 kBubbleSize{420, 44};
}  // namespace

PickACardNuj& PickACardNuj::create(engine::Node& parent) {
    using shell::WidgetBuilder;
    engine::Image& bubble =
        WidgetBuilder::image(parent, kName, kBubblePosition, kBubbleSize, {1, 0.95f, 0.75f, 1});
    PickACardNuj& hint = bubble.node().addComponent<PickACardNuj>();
    hint.pickText_ = &WidgetBuilder::text(bubble.node(), "txtpickACard", {0, 0}, {410, 40}, 17);
    hint.discardText_ = &WidgetBuilder::text(bubble.node(), "txtDiscardACard", {0, 0}, {410, 40}, 17);
    for (engine::Text* text : {hint.pickText_.get(), hint.discardText_.get()})
        text->setColor({0.15f, 0.1f, 0.05f, 1});
    bubble.node().setActive(false);
    return hint;
}

void PickACardNuj::showDealerMessage(int type, const std::string& messageStr, float delay) {
    // Leaves before anything is touched, so at such a table the deck glow is not started either.
    if (RummyGameData::isBetsRummy())
        return;
    removeDealerMessage();
    engine::Text* pick = pickText_.get();
    engine::Text* discard = discardText_.get();
    if (type == DISCARD) {
        if (discard) {
            discard->setText(messageStr);
            discard->node().setActive(true);
        }
        if (pick)
            pick->node().setActive(false);
    } else if (type == PICK) {
        // The callback is optional and an empty std::function throws when called, hence the test.
        // It does not depend on the pick label being there.
        if (startPickGlow)
            startPickGlow(delay);
        if (pick) {
            pick->setText(messageStr);
            pick->node().setActive(true);
        }
        if (discard)
            discard->node().setActive(false);
    }
    node().setActive(true);
}

void PickACardNuj::removeDealerMessage() {
    if (engine::Text* pick = pickText_.get())
        pick->node().setActive(false);
    // Switching off the bubble hides the discard label with it, since both labels are its
    // children.
    node().setActive(false);
}

bool PickACardNuj::isShowing() const {
    return node().activeSelf();
}

}  // namespace rummy
