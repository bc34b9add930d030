/*
 * Shows a configured image and one action button, for either the custom message or a failed login.
 * The static build creates the widgets and wires the clicks; setData then picks the fields for the
 * popup type, starts the image download, selects the button and sets a timer for the fallback
 * text. Each click plays the sound and tells the callback before it acts. Downloads and timers
 * finish later, so they work through references that are checked when they run.
 */
#include "login/notices/CustomMessagePopupScript.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Platform.h"
#include "engine/Scheduler.h"
#include "engine/Text.h"
#include "login/flow/LoadJsonFromURL.h"
#include "shell/controller/BaseController.h"
#include "shell/controller/ControllerServices.h"
#include "shell/media/ImageDownloader.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/settings/SettingsScript.h"
#include "shell/state/GameConstants.h"
#include "shell/state/GameData.h"
#include "shell/util/CommonUtility.h"
#include "shell/util/GamePlayUtils.h"

namespace login {

namespace {
// Does nothing when the reference no longer leads to a button.
void setShown(const engine::Ref<engine::Button>& button, bool shown) {
    if (engine::Button* b = button.get())
        b->node().setActive(shown);
}

engine::Platform* platform() {
    return shell::ControllerServices::instance().platform;
}
}  // namespace

void CustomMessagePopupScript::build(engine::Node& root) {
    using shell::WidgetBuilder;
    Parts parts;
    parts.downloadImg =
        &WidgetBuilder::image(root, "DownloadImg", {0, 30}, {MY_WIDTH, MY_HEIGHT - 120}, {1, 1, 1, 1});
    parts.txtDefault = &WidgetBuilder::text(root, "TxtDefault", {0, 30}, {MY_WIDTH - 60, 200}, 32,
                                            "Something went wrong. Please try again in a while.");
    // All four buttons share one place and size, because attachButton shows at most one of them at
    // a time.
    const engine::Vec2 at{0, -150};
    const engine::Vec2 size{240, 80};
    engine::Button& ok = WidgetBuilder::button(root, "OkBtn", at, size, "OK");
    engine::Button& support = WidgetBuilder::button(root, "SupportBtn", at, size, "Support");
    engine::Button& store = WidgetBuilder::button(root, "PlaystoreBtn", at, size, "Update");
    engine::Button& link = WidgetBuilder::button(root, "ContinueBtn", at, size, "Continue");
    parts.okBtn = &ok;
    parts.supprtBtn = &support;
    parts.playstoreBtn = &store;
    parts.continueBtn = &link;
    auto& popup = root.addComponent<CustomMessagePopupScript>(std::move(parts));
    popup.resizePopup(MY_WIDTH, MY_HEIGHT);
    // The header, the close button, the background click and the back key are all switched off, so
    // the player has to use the configured button.
    popup.isShowHeader(false);
    popup.isShowClose(false);
    popup.setGreyBGClickClose(false);
    popup.setBackKeyClose(false);
    ok.clicked.connect([&popup] { popup.onOkBtnClick(); });
    support.clicked.connect([&popup] { popup.onSupportBtnClick(); });
    store.clicked.connect([&popup] { popup.onPlaystoreBtnClick(); });
    link.clicked.connect([&popup] { popup.onContinueBtnClick(); });
}

void CustomMessagePopupScript::setData(std::shared_ptr<CustomMsgPopupCallBackInterface> callback,
                                       const std::string& popupType) {
    // Replaces the listener of an earlier use; a null callback is allowed, since each click
    // handler tests it.
    callback_ = std::move(callback);
    popupType_ = popupType;
    const auto& details = LoadJsonFromURL::customMessageDetails();
    // Any type other than TYPE_LOGIN_FAILURE is treated as a custom message.
    const bool loginFailure = popupType_ == TYPE_LOGIN_FAILURE;
    if (details) {
        // The login-failure image does not depend on is_img_msg; that flag governs only the custom
        // message.
        if (loginFailure)
            loadImage(details->lf_msg_img_url);
        else if (CustomMessageDetails::isTrue(details->is_img_msg))
            loadImage(details->msg_img_url);
        // A missing redirect becomes an empty link, which onContinueBtnClick tests for before
        // opening anything.
        linkUrl_ = (loginFailure ? details->lf_redirect_url : details->redirect_url).value_or("");
        attachButton(loginFailure ? details->lf_button_action : details->button_action);
    }
    if (engine::Image* image = parts_.downloadImg.get())
        image->node().setActive(false);
    if (engine::Text* text = parts_.txtDefault.get())
        text->node().setActive(false);
    engine::Ref<engine::Text> txtDefault = parts_.txtDefault;
    // Cancelling the earlier timer gives a repeated setData the full two seconds again, instead of
    // letting the text appear on the old schedule.
    engine().scheduler().cancel(*this, "showDefaultText");
    // The lambda holds its own reference to the text and tests it when the delay ends, so it does
    // not reach through the popup.
    engine().scheduler().invoke(*this, "showDefaultText", kDefaultTextDelay, [txtDefault] {
        if (engine::Text* text = txtDefault.get())
            text->node().setActive(true);
    });
}

void CustomMessagePopupScript::loadImage(const std::optional<std::string>& path) {
    // No path, an empty one and "na" all mean that no image is configured, and no download starts.
    if (!path || path->empty() || *path == "na")
        return;
    shell::ImageDownloader* downloader = shell::ImageDownloader::Instance();
    if (!downloader)
        return;
    // The configuration holds a path relative to the image base address. The full address is
    // stored before the download starts because the callback compares against it.
    imageURL_ = LoadJsonFromURL::imageBaseUrl() + *path;
    engine::Ref<CustomMessagePopupScript> self(this);
    downloader->loadImage(
        imageURL_,
        [self](const engine::Sprite& sprite, const std::string& url) {
            // The popup may be gone when the download ends, so the reference is tested before
            // imageURL_ is read through it.
            if (!self || url != self->imageURL_)
                return;
            if (engine::Image* image = self->parts_.downloadImg.get()) {
                image->setSprite(sprite);
                // The image node becomes visible only once it has a sprite, so no blank rectangle
                // is shown while loading.
                image->node().setActive(true);
            }
        },
        "", false,
        [](const std::string& url) {
            shell::CommonUtility::setErrorLog(std::string(CLASSNAME) + " : image did not download : " + url);
        });
}

void CustomMessagePopupScript::attachButton(const std::optional<std::string>& action) {
    // All four are hidden first, so a button from an earlier setData does not remain beside the
    // new one.
    for (const auto* button : {&parts_.okBtn, &parts_.supprtBtn, &parts_.playstoreBtn, &parts_.continueBtn})
        setShown(*button, false);
    // A missing action leaves no button at all, whereas an unknown one such as "NA" falls through
    // to OK. The comparisons are exact, so "support" in lower case also gives OK.
    if (!action)
        return;
    if (*action == BUT_TYPE_SUPPORT)
        setShown(parts_.supprtBtn, true);
    else if (*action == BUT_TYPE_PLAYSTORE)
        setShown(parts_.playstoreBtn, true);
    else if (*action == BUT_TYPE_GENERICLINK)
        setShown(parts_.continueBtn, true);
    else
        setShown(parts_.okBtn, true);
}

void CustomMessagePopupScript::onOkBtnClick() {
    shell::GamePlayUtils::playButtonClickSound();
    // The local copy keeps the callback alive during its own call, even if that call replaces
    // callback_ through setData.
    if (const auto callback = callback_)
        callback->onOkButClick();
    HidePopupWithoutAnim();
}

void CustomMessagePopupScript::onSupportBtnClick() {
    shell::GamePlayUtils::playButtonClickSound();
    if (const auto callback = callback_)
        callback->onSupportButClick();
    // The mail opens half a second after the click, once the callback has run. The scene index is
    // read at that time, with -1 standing in when there is no base controller.
    engine().scheduler().invoke(*this, "openSupportMail", 0.5f, [] {
        const shell::BaseController* base = shell::BaseController::Instance();
        const std::string url = shell::SettingsScript::supportMailUrl(base ? base->currSceneIndex() : -1);
        if (engine::Platform* p = platform())
            p->openMailto(url);
    });
}

void CustomMessagePopupScript::onPlaystoreBtnClick() {
    shell::GamePlayUtils::playButtonClickSound();
    if (const auto callback = callback_)
        callback->onPlaystoreButClick();
    engine().scheduler().invoke(*this, "openStorePage", 1.0f, [] {
        const std::string& id = shell::GameData::instance().app.packageIdentifier;
        engine::Platform* p = platform();
        // The store opens only for the one package named in GameConstants; with any other
        // identifier the click still reaches the callback but opens nothing.
        if (!p || id != shell::GameConstants::QZ_PACKAGE_ANDROID)
            return;
        // The store app is tried first. When openUrl reports false, the same identifier is opened
        // on the store's web page.
        if (!p->openUrl(shell::BaseController::STORE_APP_LINK + id))
            p->openUrl(shell::BaseController::STORE_WEB_LINK + id);
    });
}

void CustomMessagePopupScript::onContinueBtnClick() {
    shell::GamePlayUtils::playButtonClickSound();
    if (const auto callback = callback_)
        callback->onLinkButClick();
    // The link opens at once, without a delay, and the popup stays on screen behind it.
    if (engine::Platform* p = platform(); p && !linkUrl_.empty())
        p->openUrl(linkUrl_);
}

}  // namespace login
