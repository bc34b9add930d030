/*
 * Shows the maintenance notice with a running countdown and ends the app from its one button. The
 * static build joins a ticker to the duration label; setMaintananceData shows the popup, then
 * feeds the ticker the server's duration and starts it.
 */
#include "login/notices/MaintanancePopup.h"

#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/Platform.h"
#include "engine/Text.h"
#include "messages/common/CommonMessage/DownTimePage.h"
#include "shell/controller/ControllerServices.h"
#include "shell/popups/WidgetBuilder.h"

namespace login {

void MaintanancePopup::build(engine::Node& root) {
    using shell::WidgetBuilder;
    WidgetBuilder::text(root, "Message", {0, 90}, {760, 120}, 34,
                        "We are making the game better for you.\nWe will be back in");
    engine::Text& time = WidgetBuilder::text(root, "Duration", {0, -10}, {400, 70}, 48);
    // The ticker sits on the label's own node and writes the remaining time into that label, so it
    // needs the text before a countdown starts.
    auto& ticker = time.node().addComponent<shell::TimeTicker>();
    ticker.setText(&time);
    engine::Button& okay = WidgetBuilder::button(root, "OkayBtn", {0, -140}, {240, 80}, "Okay");
    auto& popup = root.addComponent<MaintanancePopup>(Parts{&ticker, &okay});
    popup.resizePopup(900, 460);
    popup.setHeaderText("Under Maintenance");
    popup.isShowClose(false);
    popup.setGreyBGClickClose(false);
    popup.setBackKeyClose(false);
    okay.clicked.connect([&popup] { popup.OkayBtnClicked(); });
}

void MaintanancePopup::setMaintananceData(const CommonMessage::DownTimePage* page) {
    showPopup();
    // Without a page the notice is still shown, but no countdown runs and nothing is tracked.
    if (!page)
        return;
    if (shell::TimeTicker* ticker = parts_.duration.get()) {
        // The duration and the callback are set before the start, so the countdown begins with
        // both in place.
        ticker->setTime(page->duration);
        ticker->setMyTimerCallback(this);
        ticker->startCountdown();
    }
    shell::ControllerServices::instance().track({"Downtime", "", "", "SawDowntimePage", ""});
}

void MaintanancePopup::OkayBtnClicked() {
    if (engine::Platform* platform = shell::ControllerServices::instance().platform)
        platform->quit();
}

}  // namespace login
