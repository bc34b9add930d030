/*
 * Builds a dimmed welcome panel and closes it on a timer. on() finds or makes the overlay in a
 * hidden state; enabling it hides the close button, notes the time and starts the close sequence.
 * A click restarts the same sequence with no wait, and its last task reports the display time and
 * deactivates the node. Disabling cancels whatever is still scheduled.
 */
#include "games/rummy/views/WelcomeNewQZ.h"

#include <string>

#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "engine/TweenManager.h"
#include "shell/controller/ControllerServices.h"
#include "shell/popups/WidgetBuilder.h"

namespace rummy {

namespace {
using shell::WidgetBuilder;
constexpr const char* kTitle = "Welcome to the new Rummy lobby";
constexpr const char* kMessage =
    "Your tables, stakes and chips are where you left them.\n"
    "Pick PLAY NOW, BET RUMMY or DEALS RUMMY to start.";
}  // namespace

WelcomeNewQZ& WelcomeNewQZ::build(engine::Node& root) {
    root.setSize({1280, 720});
    engine::CanvasGroup& group = root.addComponent<engine::CanvasGroup>();
    WidgetBuilder::image(root, "Dim", {0, 0}, {1280, 720}, {0, 0, 0, 0.7f});
    engine::Node& panel =
        WidgetBuilder::image(root, "Panel", {0, 0}, {820, 360}, WidgetBuilder::kPanelColor).node();
    WidgetBuilder::text(panel, "Title", {0, 110}, {760, 60}, 34, kTitle);
    WidgetBuilder::text(panel, "Message", {0, 0}, {760, 120}, 24, kMessage);
    engine::Button& close = WidgetBuilder::button(panel, "CloseButton", {0, -120}, {220, 64}, "Close",
                                                  WidgetBuilder::kSecondaryButtonColor);
    // The component comes last because its constructor takes references to the button and the
    // group made above.
    WelcomeNewQZ& overlay = root.addComponent<WelcomeNewQZ>(engine::Ref<engine::Button>(&close),
                                                            engine::Ref<engine::CanvasGroup>(&group));
    engine::Ref<WelcomeNewQZ> self(&overlay);
    close.clicked.connect([self] {
        if (WelcomeNewQZ* w = self.get())
            w->closeClick();
    });
    return overlay;
}

WelcomeNewQZ& WelcomeNewQZ::on(engine::Node& popupLayer) {
    if (engine::Node* existing = popupLayer.find(kNodeName))
        if (auto* overlay = existing->getComponent<WelcomeNewQZ>())
            return *overlay;
    engine::Node& root = popupLayer.addChild(kNodeName);
    // The root is switched off before build adds the component, so the timers wait until a caller
    // activates the overlay.
    root.setActive(false);
    return build(root);
}

void WelcomeNewQZ::onEnable() {
    if (engine::Button* close = closeButton_.get())
        close->node().setActive(false);
    startCloseSequence(kAutoClose);
    secondsofdisplay_ = engine().clock().utcSecondsSince1970();
}

// Tasks left running would fade or hide an overlay that has since been shown again.
void WelcomeNewQZ::onDisable() {
    engine().scheduler().cancelAll(*this);
    if (engine::CanvasGroup* group = group_.get())
        engine().tweens().killTarget(group);
}

void WelcomeNewQZ::closeClick() {
    startCloseSequence(0);
}

void WelcomeNewQZ::startCloseSequence(float seconds) {
    engine::Scheduler& scheduler = engine().scheduler();
    // Without this a click at 9 s would leave the automatic fade at 12 s and hide at 13 s pending
    // next to its own.
    scheduler.cancelAll(*this);
    engine::CanvasGroup* group = group_.get();
    if (group) {
        engine().tweens().killTarget(group);
        group->setAlpha(1);
    }
    // The automatic run shows the button at 7 s, fades at 12 s and hides at 13 s. A click passes
    // 0, which skips this task, fades at once and hides after 1 s.
    if (seconds > kShowClose)
        scheduler.invoke(*this, "ShowClose", kShowClose, [this] {
            if (engine::Button* close = closeButton_.get())
                close->node().setActive(true);
        });
    scheduler.invoke(*this, "Fade", seconds, [this] {
        if (engine::CanvasGroup* g = group_.get())
            engine().tweens().fade(*g, 0, kFade).setTarget(g);
    });
    scheduler.invoke(*this, "Hide", seconds + kFade, [this] {
        // The figure is in whole seconds and includes the fade, so an overlay nobody touches
        // reports about 13.
        const int64_t shown = engine().clock().utcSecondsSince1970() - secondsofdisplay_;
        shell::ControllerServices::instance().track(
            {"NewLookQZ", "", "", "ClosedNewLook", std::to_string(shown)});
        node().setActive(false);
    });
}

}  // namespace rummy
