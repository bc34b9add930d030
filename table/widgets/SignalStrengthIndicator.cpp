/*
 * Shows the connection level as one of four bar pictures and reports each change of level for
 * tracking. create builds the picture and a hidden hint beside it; setSignalIndicator then
 * compares each level it is given with the stored one, sends the event if they differ, and
 * repaints. A change to poor may also open the hint, which its close button or a timer hides
 * again. The level lives in the object, while the count of hints is kept through the client
 * services.
 */
#include "table/widgets/SignalStrengthIndicator.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Scheduler.h"
#include "engine/Text.h"
#include "shell/controller/BaseController.h"
#include "shell/popups/WidgetBuilder.h"
#include "table/widgets/ShapeArt.h"

namespace CommonLibrary {

// The stored level begins as GOOD, so this paints the first picture without an event, unless
// another level was set before.
void SignalStrengthIndicator::start() {
    setSignalIndicator(State::GOOD);
    hideToolTip();
}

SignalStrengthIndicator& SignalStrengthIndicator::create(engine::Node& parent, engine::Vec2 at,
                                                         ClientServices& services, Place place) {
    engine::Node& node = parent.addChild("SignalStrengthIndicator");
    node.setLocalPosition({at.x, at.y, 0});
    node.setSize({36, 36});
    auto& image = node.addComponent<engine::Image>();
    // Called afresh for each event, so it follows scene changes; -1 means there is no base
    // controller to ask.
    if (!place.sceneIndex)
        place.sceneIndex = [] {
            const shell::BaseController* base = shell::BaseController::Instance();
            return base ? base->currentSceneIndex() : -1;
        };
    auto& indicator = node.addComponent<SignalStrengthIndicator>(services, std::move(place));
    indicator.signalIndicator = &image;
    // Good to disconnected: four bars lit down to one.
    for (std::size_t i = 0; i < indicator.signalSprites.size(); ++i) {
        // Entry 0 gets 4 bars and entry 3 gets 1. The shared sprite is copied here, so the new
        // name below stays with this indicator.
        indicator.signalSprites[i] = table::ShapeArt::signalBars(static_cast<int>(4 - i));
        indicator.signalSprites[i].name = "Signal/" + std::to_string(i);
    }
    indicator.signalColours = {engine::Color{0.35f, 0.85f, 0.45f, 1}, engine::Color{0.95f, 0.80f, 0.20f, 1},
                               engine::Color{0.95f, 0.50f, 0.15f, 1}, engine::Color{0.80f, 0.15f, 0.15f, 1}};
    image.setSprite(indicator.signalSprites[0]);
    image.setColor(*indicator.signalColours[0]);
    indicator.signalStrengthTooltip = &makeTooltip(indicator);
    return indicator;
}

engine::Node& SignalStrengthIndicator::makeTooltip(SignalStrengthIndicator& indicator) {
    using shell::WidgetBuilder;
    // Beside the bars, towards the middle of the table: every table keeps them at its right edge.
    constexpr engine::Vec2 kSize{400, 60};
    // Half the bars, a gap and half the panel, 18 + 12 + 200, put the panel's middle 230 units to
    // the left.
    engine::Image& panel =
        WidgetBuilder::image(indicator.node(), "SignalStrengthTooltip", {-(18 + 12 + kSize.x / 2), 0}, kSize,
                             engine::Color{0.06f, 0.07f, 0.10f, 0.92f});
    // Taps beside its close button reach the table below.
    panel.setRaycastTarget(false);
    engine::Node& tip = panel.node();
    // The caption is 344 wide round -16, so it ends at 156, just short of the close button's left
    // edge at 162.
    engine::Text& text =
        WidgetBuilder::text(tip, "Text", {-16, 0}, {kSize.x - 56, kSize.y - 8}, 20, kTooltipText);
    text.setAlignment(engine::Text::Align::MiddleLeft);
    text.setShrinkToWidth(true);
    engine::Button& close = WidgetBuilder::button(tip, "CloseButton", {kSize.x / 2 - 22, 0}, {32, 32}, "X",
                                                  WidgetBuilder::kSecondaryButtonColor);
    if (engine::Text* label = WidgetBuilder::buttonLabel(close))
        label->setFontSize(20);
    // The handler holds a reference that it checks on each tap, so a tap does nothing once the
    // indicator is gone.
    engine::Ref<SignalStrengthIndicator> self(&indicator);
    close.clicked.connect([self] {
        if (SignalStrengthIndicator* s = self.get())
            s->OnCloseClicked();
    });
    tip.setActive(false);
    return tip;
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
    // Counts 0, 1 and 2 let the hint open; the third showing stores 3, and the test below then
    // fails.
    const std::int32_t shown = services_.getIntValue(TOOLTIP_COUNT_KEY);
    if (state != currentState_) {
        // A hint that cannot show is neither counted nor reported as seen.
        if (state == State::POOR && shown <= 2 && signalStrengthTooltip.get() && !tooltipShowing()) {
            services_.storeLocally(TOOLTIP_COUNT_KEY, shown + 1);
            showToolTip();
        }
        // Built before currentState_ is overwritten, because st3 joins the old level and the new
        // one.
        TrackingEvent e = event("SignalStrengthChanged");
        e.st3 =
            std::to_string(static_cast<int>(currentState_)) + "_" + std::to_string(static_cast<int>(state));
        services_.trackAction(e);
    }
    currentState_ = state;
    // An unchanged level is repainted too. A value outside the four cases leaves -1, and the
    // picture stays as it was.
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

// Neither reads nor raises the stored count; setSignalIndicator does both before calling here.
void SignalStrengthIndicator::showToolTip() {
    engine::Node* tip = signalStrengthTooltip.get();
    if (!tip)
        return;
    services_.trackAction(event("SignalStrengthNUJSeen"));
    tip->setActive(true);
    // Dropping the earlier timer gives a hint that is shown again its full ten seconds.
    engine().scheduler().cancel(*this, "hideToolTip");
    engine().scheduler().invoke(*this, "hideToolTip", TOOLTIP_SECONDS, [this] { hideToolTip(); });
}

void SignalStrengthIndicator::hideToolTip() {
    if (engine::Node* tip = signalStrengthTooltip.get())
        tip->setActive(false);
}

}  // namespace CommonLibrary
