/*
 * Shows the connection level as one of four bar pictures and tracks each change of level. create()
 * builds the node with its pictures and tints. After that, setSignalIndicator() compares the new
 * state with the stored one, so the event and the hint come only on a change, while the picture is
 * set on every call. The hint hides itself through a scheduled call.
 */
#include "table/widgets/SignalStrengthIndicator.h"

#include "engine/Engine.h"
#include "engine/Scheduler.h"
#include "shell/controller/BaseController.h"
#include "table/widgets/ShapeArt.h"

namespace CommonLibrary {

void SignalStrengthIndicator::start() {
    // currentState_ begins as GOOD, so on a fresh indicator this paints the first picture without
    // sending an event.
    setSignalIndicator(State::GOOD);
    hideToolTip();
}

SignalStrengthIndicator& SignalStrengthIndicator::create(engine::Node& parent, engine::Vec2 at,
                                                         ClientServices& services, Place place) {
    engine::Node& node = parent.addChild("SignalStrengthIndicator");
    node.setLocalPosition({at.x, at.y, 0});
    node.setSize({36, 36});
    auto& image = node.addComponent<engine::Image>();
    // The controller is looked up at each event and not once here, so the index follows scene
    // changes; -1 stands for no controller.
    if (!place.sceneIndex)
        place.sceneIndex = [] {
            const shell::BaseController* base = shell::BaseController::Instance();
            return base ? base->currentSceneIndex() : -1;
        };
    auto& indicator = node.addComponent<SignalStrengthIndicator>(services, std::move(place));
    indicator.signalIndicator = &image;
    // Good to disconnected: four bars lit down to one.
    for (std::size_t i = 0; i < indicator.signalSprites.size(); ++i) {
        indicator.signalSprites[i] = table::ShapeArt::signalBars(static_cast<int>(4 - i));
        // The array holds its own copy, so the name does not reach the shared shape.
        indicator.signalSprites[i].name = "Signal/" + std::to_string(i);
    }
    indicator.signalColours = {engine::Color{0.35f, 0.85f, 0.45f, 1}, engine::Color{0.95f, 0.80f, 0.20f, 1},
                               engine::Color{0.95f, 0.50f, 0.15f, 1}, engine::Color{0.80f, 0.15f, 0.15f, 1}};
    image.setSprite(indicator.signalSprites[0]);
    image.setColor(*indicator.signalColours[0]);
    return indicator;
}

bool SignalStrengthIndicator::tooltipShowing() const {
    const engine::Node* tip = signalStrengthTooltip.get();
    return tip && tip->activeSelf();
}

TrackingEvent SignalStrengthIndicator::event(std::string name) const {
    TrackingEvent e;
    e.st1 = place_.tableAndGame ? place_.tableAndGame() : "";
    e.st2 = std::to_string(place_.sceneIndex ? place_.sceneIndex() : -1);
    e.name = std::move(name);
    return e;
}

void SignalStrengthIndicator::setSignalIndicator(State state) {
    const std::int32_t shown = services_.getIntValue(TOOLTIP_COUNT_KEY);
    if (state != currentState_) {
        // Counts 0, 1 and 2 let the hint through: with 2 stored it shows and stores 3, and the
        // next drop finds 3 and stays quiet. A hint still open uses up no count.
        if (state == State::POOR && shown <= 2 && !tooltipShowing()) {
            services_.storeLocally(TOOLTIP_COUNT_KEY, shown + 1);
            showToolTip();
        }
        // Must come before currentState_ is overwritten, as st3 joins the old and the new state.
        TrackingEvent e = event("SignalStrengthChanged");
        e.st3 =
            std::to_string(static_cast<int>(currentState_)) + "_" + std::to_string(static_cast<int>(state));
        services_.trackAction(e);
    }
    currentState_ = state;
    // Stays -1 for a value outside the four states, which leaves the picture as it was.
    int index = -1;
    switch (state) {
        case State::GOOD:
            index = 0;
            break;
        case State::MODERATE:
            index = 1;
            break;
        case State::POOR:
            index = 2;
            break;
        case State::DISCONNECTED:
            index = 3;
            break;
    }
    if (engine::Image* image = signalIndicator.get(); image && index >= 0) {
        image->setSprite(signalSprites[index]);
        if (const auto& tint = signalColours[static_cast<std::size_t>(index)])
            image->setColor(*tint);
    }
}

void SignalStrengthIndicator::showToolTip() {
    services_.trackAction(event("SignalStrengthNUJSeen"));
    if (engine::Node* tip = signalStrengthTooltip.get())
        tip->setActive(true);
    // Without the cancel, a hint shown again after 6 seconds would be closed by the first timer 4
    // seconds later.
    engine().scheduler().cancel(*this, "hideToolTip");
    engine().scheduler().invoke(*this, "hideToolTip", TOOLTIP_SECONDS, [this] { hideToolTip(); });
}

void SignalStrengthIndicator::hideToolTip() {
    if (engine::Node* tip = signalStrengthTooltip.get())
        tip->setActive(false);
}

}  // namespace CommonLibrary
