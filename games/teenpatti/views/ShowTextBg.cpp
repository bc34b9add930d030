/*
 * Flies a "SHOW" plate from one seat to another and fades it out there. The constructor builds a
 * single hidden plate, and each fly() reuses it: whatever still runs is stopped, position, scale
 * and alpha go back to their start values, and one sequence plays. That sequence is targeted at
 * the plate's node, which is how hide() can find and stop it.
 */
#include "games/teenpatti/views/ShowTextBg.h"

#include <cmath>

#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/TweenManager.h"
#include "shell/popups/WidgetBuilder.h"

namespace teenpatti {

namespace {

constexpr engine::Color kPlate{0.55f, 0.08f, 0.10f, 0.95f};
constexpr engine::Color kGold{1, 0.909f, 0.243f, 1};
constexpr engine::Vec2 kPlateSize{150, 56};

}  // namespace

ShowTextBg::ShowTextBg(engine::Node& layer) {
    engine::Node& root = layer.addChild(kName);
    root.setSize(kPlateSize);
    root.addComponent<engine::CanvasGroup>();
    shell::WidgetBuilder::image(root, "showtextbg", {0, 0}, kPlateSize, kPlate);
    shell::WidgetBuilder::text(root, "Text", {0, 0}, kPlateSize, 30, "SHOW").setColor(kGold);
    root.setActive(false);
    root_ = &root;
}

void ShowTextBg::fly(PlayerView& from, PlayerView& to) {
    engine::Node* root = root_.get();
    const engine::Node* start = from.node();
    const engine::Node* end = to.node();
    if (!root || !start || !end)
        return;
    hide();
    auto& tweens = root->engine().tweens();
    auto* group = root->getComponent<engine::CanvasGroup>();
    const engine::Vec3 a = start->position();
    const engine::Vec3 b = end->position();
    // Time follows distance, so the speed is the same between any two seats: 300 across and 400 up
    // is 500 units, which takes 500 / 600, about 0.83 seconds.
    const float seconds = std::hypot(b.x - a.x, b.y - a.y) / kSpeed;
    root->setActive(true);
    root->setPosition(a);
    root->setLocalScale(kSmallScale);
    group->setAlpha(1);
    engine::Ref<engine::Node> self(root);
    auto seq = tweens.sequence();
    // After the flight come 0.7 seconds of growth, 0.9 of rest and 0.7 of shrinking with the fade
    // joined to it, 2.3 seconds in all.
    seq.append(tweens.move(*root, b, seconds))
        .append(tweens.scale(*root, {1, 1, 1}, kGrowSeconds))
        .appendInterval(kHoldSeconds)
        .append(tweens.scale(*root, {kSmallScale, kSmallScale, 1}, kGrowSeconds))
        .join(tweens.fade(*group, 0, kGrowSeconds))
        .appendCallback([self] {
            if (engine::Node* n = self.get())
                n->setActive(false);
        });
    seq.setTarget(root).setGroup(PlayerView::kTweenGroup);
}

void ShowTextBg::hide() {
    if (engine::Node* root = root_.get()) {
        root->engine().tweens().killTarget(root);
        // A sequence killed midway does not get to its closing callback, so the plate is switched
        // off here as well.
        root->setActive(false);
    }
}

}  // namespace teenpatti
