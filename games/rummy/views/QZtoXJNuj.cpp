/*
 * Puts up a pulsing home button together with a message, and takes both down again as one unit.
 * The root node carries the hint, and the message and the button are its children, so hiding the
 * root hides everything. Showing restarts the message and the pulse from a known state. The hint
 * goes away either when the button is pressed or when the message reports that it has finished
 * closing, and both ways end the pulse.
 */
#include "games/rummy/views/QZtoXJNuj.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/TweenManager.h"
#include "games/rummy/views/QZtoXJNujPopup.h"
#include "lobby/widgets/LobbyPlayerProfile.h"
#include "shell/controller/ControllerServices.h"
#include "shell/popups/WidgetBuilder.h"

namespace rummy {

namespace {
using shell::WidgetBuilder;
constexpr engine::Vec3 kHomePlace{-570, 120, 0};
}  // namespace

QZtoXJNuj& QZtoXJNuj::build(engine::Node& root) {
    engine::Node& popupRoot = root.addChild(QZtoXJNujPopup::kNodeName);
    // Inactive before the popup component is added, so the message stays down until showAll opens
    // it.
    popupRoot.setActive(false);
    // After the message, so that it is drawn above the message's dimmed background.
    engine::Button& home =
        WidgetBuilder::button(root, "HomeButton", {kHomePlace.x, kHomePlace.y}, {110, 110}, "Home");
    QZtoXJNuj& hint = root.addComponent<QZtoXJNuj>(engine::Ref<engine::Button>(&home));
    hint.popup_ = &QZtoXJNujPopup::build(popupRoot, hint);
    engine::Ref<QZtoXJNuj> self(&hint);
    // The handler holds a Ref and tests it on each press, so a press does nothing once the hint is
    // gone.
    home.clicked.connect([self] {
        if (QZtoXJNuj* h = self.get())
            h->onHomeButtonClick();
    });
    return hint;
}

QZtoXJNuj& QZtoXJNuj::on(engine::Node& popupLayer) {
    // Looks the node up by name, so repeated calls with the same layer share one hint instead of
    // stacking several.
    if (engine::Node* existing = popupLayer.find(kNodeName))
        if (auto* hint = existing->getComponent<QZtoXJNuj>())
            return *hint;
    engine::Node& root = popupLayer.addChild(kNodeName);
    root.setActive(false);
    return build(root);
}

void QZtoXJNuj::showAll() {
    node().setActive(true);
    engine::Button* home = homeButton_.get();
    QZtoXJNujPopup* message = popup_.get();
    if (home)
        home->node().setLocalPosition(kHomePlace);
    if (message) {
        message->node().setLocalPosition({0, 0, 0});
        // The button's node is handed over before showPopup, as it is the point the message opens
        // from and closes to.
        if (home)
            message->setOpenClosePoint(&home->node());
        message->showPopup(QZtoXJNujPopup::kAutoClose);
    }
    if (home) {
        // Ends a pulse left from an earlier show, so two endless tweens never drive the same
        // scale.
        killHomeButtonTween();
        engine::Node& button = home->node();
        button.setLocalScale({1, 1, 1});
        engine()
            .tweens()
            .scale(button, kPulseScale, kPulseSeconds)
            .setLoops(-1, engine::LoopType::Yoyo)
            .setTarget(&button);
    }
    shell::ControllerServices::instance().track({"NewLookQZ", "", "", "MoreGamesShown", ""});
}

void QZtoXJNuj::onHomeButtonClick() {
    if (lobby::LobbyPlayerProfile* bar = lobby::LobbyPlayerProfile::instance())
        bar->backToLobbyClicked();
    node().setActive(false);
}

void QZtoXJNuj::killHomeButtonTween() {
    if (engine::Button* home = homeButton_.get()) {
        engine().tweens().killTarget(&home->node());
        // A killed tween leaves the scale where it stood, for example 1.06, so the resting size is
        // put back.
        home->node().setLocalScale({1, 1, 1});
    }
}

void QZtoXJNuj::popupCloseComplete() {
    node().setActive(false);
    killHomeButtonTween();
}

}  // namespace rummy
