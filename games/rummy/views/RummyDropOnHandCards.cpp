/*
 * Builds a veil with a message and a switch button once, hidden, and afterwards only places the
 * button and turns the whole node on or off. A press leaves through onSwitch, which the owner sets
 * after create.
 */
#include "games/rummy/views/RummyDropOnHandCards.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/TweenManager.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/state/GameData.h"
#include "shell/util/GamePlayUtils.h"

namespace rummy {

namespace {
constexpr engine::Vec2 kShownAt{0, -25};
constexpr engine::Vec2 kHiddenAt{0, -135};
}  // namespace

RummyDropOnHandCards& RummyDropOnHandCards::create(engine::Node& parent) {
    using shell::WidgetBuilder;
    const auto width = static_cast<float>(shell::GameData::TOTAL_SCREEN_WIDTH);
    // Centred half its height, 95 units, above the bottom end of the screen, so its lower edge
    // rests there.
    engine::Image& veil =
        WidgetBuilder::image(parent, kName, {0, HEIGHT / 2 + static_cast<float>(shell::GameData::BOTTOM_END)},
                             {width, HEIGHT}, {0.05f, 0.05f, 0.08f, 0.72f});
    RummyDropOnHandCards& overlay = veil.node().addComponent<RummyDropOnHandCards>();
    WidgetBuilder::text(veil.node(), "Message", {0, 45}, {600, 36}, 20, "You have dropped from this game");
    // Room round the caption: at the button's width it ran to both edges.
    engine::Button& button =
        WidgetBuilder::button(veil.node(), "switchButton", kHiddenAt, {250, 52}, "Switch Table");
    engine::Ref<RummyDropOnHandCards> self(&overlay);
    button.clicked.connect([self] {
        // Without a handler the press does nothing at all, not even the click sound.
        if (RummyDropOnHandCards* o = self.get(); o && o->onSwitch) {
            shell::GamePlayUtils::playButtonClickSound();
            o->onSwitch();
        }
    });
    overlay.switchButton_ = &button.node();
    veil.node().setActive(false);
    return overlay;
}

void RummyDropOnHandCards::showDropState() {
    if (engine::Node* button = switchButton_.get())
        button->setLocalPosition({kShownAt.x, kShownAt.y, 0});
    node().setActive(true);
}

void RummyDropOnHandCards::hideDropState() {
    if (engine::Node* button = switchButton_.get()) {
        // Tweens are reached only while the component is attached to a node. A tween left running
        // would move the button away from the hidden place set next.
        if (attachedNode())
            engine().tweens().killTarget(button);
        button->setLocalPosition({kHiddenAt.x, kHiddenAt.y, 0});
    }
    node().setActive(false);
}

bool RummyDropOnHandCards::isShowing() const {
    return node().activeSelf();
}

}  // namespace rummy
