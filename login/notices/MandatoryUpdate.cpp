/*
 * Builds and fills a popup that shows either an update notice or a downtime page, as the server's
 * response decides. build lays out the widgets and wires the buttons once; setMandatoryData then
 * fills in the texts, keeps the link for the update button and shows the popup. Closing is
 * possible through the popup's own button, which the response switches on or off.
 */
#include "login/notices/MandatoryUpdate.h"

#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/Platform.h"
#include "engine/Text.h"
#include "messages/common/CommonMessage/VersionUpdateResponse.h"
#include "shell/controller/BaseController.h"
#include "shell/controller/ControllerServices.h"
#include "shell/popups/WidgetBuilder.h"

namespace login {

void MandatoryUpdate::build(engine::Node& root) {
    using shell::WidgetBuilder;
    Parts parts;
    parts.content1 = &WidgetBuilder::text(root, "Content1", {0, 90}, {760, 80}, 34);
    parts.content2 = &WidgetBuilder::text(root, "Content2", {0, 10}, {760, 80}, 28);
    engine::Button& update = WidgetBuilder::button(root, "UpdateBtn", {0, -130}, {260, 80}, "Update");
    parts.updateBtn = &update;
    parts.btnText = WidgetBuilder::buttonLabel(update);
    engine::Button& close = WidgetBuilder::button(root, "CloseBtn", {380, 180}, {60, 60}, "X",
                                                  WidgetBuilder::kSecondaryButtonColor);
    parts.closeBtn = &close;
    // The component takes over the collected widget pointers, so parts must be complete before
    // this line and is not used after it.
    auto& popup = root.addComponent<MandatoryUpdate>(std::move(parts));
    popup.resizePopup(900, 460);
    popup.isShowClose(false);
    popup.keepAboveHeader(close.node());
    // Background clicks and the back key are disabled so that neither gets round the response's
    // closeEnabled.
    popup.setGreyBGClickClose(false);
    popup.setBackKeyClose(false);
    // The handlers hold the component by reference, so it has to outlive any click on these
    // buttons.
    update.clicked.connect([&popup] { popup.OnUpdate(); });
    close.clicked.connect([&popup] { popup.OnClose(); });
}

void MandatoryUpdate::setMandatoryData(const CommonMessage::VersionUpdateResponse* response) {
    if (!response)
        return;
    // Absent fields become empty texts instead of being skipped, so nothing from an earlier
    // response stays visible.
    url_ = response->url.value_or("");
    setHeaderText(response->header.value_or(""));
    if (engine::Text* t = parts_.content1.get())
        t->setText(response->content1.value_or(""));
    if (engine::Text* t = parts_.content2.get())
        t->setText(response->content2.value_or(""));
    if (engine::Text* t = parts_.btnText.get())
        t->setText(response->label.value_or(""));
    // Set on each response, so a popup filled twice follows the latest one.
    if (engine::Button* close = parts_.closeBtn.get())
        close->node().setActive(response->closeEnabled);
    showPopup();
    // The same popup serves both cases; updateStatus changes only the tracked event name.
    shell::ControllerServices::instance().track(
        {"Downtime", "", "", response->updateStatus ? "SawMandatoryUpdate" : "SawDowntimePage", ""});
}

void MandatoryUpdate::OnUpdate() {
    // Only a web address opens; a store link the platform refuses falls back to the store's web
    // page of this app, as the custom message's store button does.
    engine::Platform* platform = shell::ControllerServices::instance().platform;
    // The fallback runs only when openUrl reports failure. The popup stays open either way, since
    // nothing here hides it.
    if (platform && !platform->openUrl(url_))
        platform->openUrl(shell::BaseController::STORE_WEB_LINK + platform->appIdentifier());
}

void MandatoryUpdate::OnClose() {
    HidePopupWithoutAnim();
}

}  // namespace login
