/*
 * Shows a short message with two buttons and reports how it was closed and after how many seconds.
 * Becoming active stamps the start time, and the close reports subtract that stamp from the
 * current time. Once the base popup has finished closing, the owning hint is told, and it then
 * hides itself together with the button.
 */
#include "games/rummy/views/QZtoXJNujPopup.h"

#include <string>

#include "engine/Button.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "games/rummy/views/QZtoXJNuj.h"
#include "shell/controller/ControllerServices.h"
#include "shell/popups/WidgetBuilder.h"

namespace rummy {

namespace {
using shell::WidgetBuilder;
constexpr const char* kMessage = "Teen Patti and Poker are here too.\nTap Home to see every game.";
}  // namespace

QZtoXJNujPopup& QZtoXJNujPopup::build(engine::Node& root, QZtoXJNuj& hint) {
    WidgetBuilder::text(root, "Message", {0, 30}, {600, 100}, 26, kMessage);
    engine::Button& ok = WidgetBuilder::button(root, "OkButton", {-110, -90}, {180, 60}, "OK");
    engine::Button& cancel = WidgetBuilder::button(root, "CancelButton", {110, -90}, {180, 60}, "Later",
                                                   WidgetBuilder::kSecondaryButtonColor);
    QZtoXJNujPopup& popup = root.addComponent<QZtoXJNujPopup>();
    popup.qZtoXJNuj_ = &hint;
    popup.resizePopup(680, 320);
    popup.setHeaderText("More Games");
    // Both button handlers go through this Ref and test it, so a late press on a destroyed popup
    // is ignored.
    engine::Ref<QZtoXJNujPopup> self(&popup);
    ok.clicked.connect([self] {
        if (QZtoXJNujPopup* p = self.get())
            p->onOkClicked();
    });
    cancel.clicked.connect([self] {
        if (QZtoXJNujPopup* p = self.get())
            p->onCancelClicked();
    });
    return popup;
}

void QZtoXJNujPopup::onEnable() {
    BasePopup::onEnable();
    // Stamped on every activation because the popup is reused; otherwise a second showing would be
    // measured from the first.
    secondsofdisplay_ = engine().clock().utcSecondsSince1970();
}

void QZtoXJNujPopup::onOkClicked() {
    hidePopup();
    // The OK press has an event name of its own and carries no duration, unlike the closes that go
    // through trackClosed.
    shell::ControllerServices::instance().track({"NewLookQZ", "", "", "MoreGamesOkay", ""});
}

void QZtoXJNujPopup::onCancelClicked() {
    hidePopup();
    trackClosed("ManualClose");
}

void QZtoXJNujPopup::popupClosed(CloseType closeType) {
    // Only a timeout counts as automatic; every other close type is reported as manual.
    trackClosed(closeType == CloseType::Timeout ? "AutoClose" : "ManualClose");
}

void QZtoXJNujPopup::trackClosed(const char* how) {
    // Whole seconds: shown at 1000 and closed at 1007 gives "7". The stamp must come from the same
    // clock.
    const int64_t shown = engine().clock().utcSecondsSince1970() - secondsofdisplay_;
    shell::ControllerServices::instance().track(
        {"NewLookQZ", how, "", "MoreGamesClosed", std::to_string(shown)});
}

void QZtoXJNujPopup::onCloseComplete() {
    // The base finishes first, because the hint's answer is to deactivate the node this popup sits
    // under.
    BasePopup::onCloseComplete();
    if (QZtoXJNuj* hint = qZtoXJNuj_.get())
        hint->popupCloseComplete();
}

}  // namespace rummy
