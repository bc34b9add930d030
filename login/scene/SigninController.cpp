/*
 * Builds the sign-in scene and drives it. The builder creates the widgets first, hands references
 * to them to the controller and wires the button clicks to it. Start-up enables the buttons and
 * fills in the reward text, while the scene data decides which notice or follow-up login appears.
 * A click locks its button and passes the sign-in to LoginHandler; the button stays locked until
 * enableButton, or another start, releases it.
 */
#include "login/scene/SigninController.h"

#include <cmath>
#include <exception>
#include <memory>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "engine/Text.h"
#include "login/LoginServices.h"
#include "login/flow/LoginFlowUtil.h"
#include "login/flow/LoginHandler.h"
#include "messages/MessageReader.h"
#include "messages/common/CommonMessage/ErrorDet.h"
#include "messages/common/CommonMessage/LimitFBDetails.h"
#include "shell/assets/PrefabInstantiator.h"
#include "shell/controller/BaseController.h"
#include "shell/controller/ControllerServices.h"
#include "shell/popups/InformationPopup.h"
#include "shell/popups/PopupLayer.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/state/DeviceData.h"
#include "shell/state/GameConstants.h"
#include "shell/state/GameData.h"
#include "shell/state/NameConstants.h"
#include "shell/util/CommonUtility.h"
#include "shell/util/ConversionUtility.h"
#include "shell/util/GamePlayConstants.h"
#include "shell/util/GamePlayUtils.h"
#include "shell/util/LocalStorageUtility.h"
#include "transport/MessageHandler.h"

namespace login {

namespace {
namespace CM = CommonMessage;

shell::ControllerServices& services() {
    return shell::ControllerServices::instance();
}

const std::string& deviceId() {
    return shell::DeviceData::instance().deviceID;
}

// Does nothing when the reference no longer leads to a button, so callers need no check of their
// own.
void setInteractable(const engine::Ref<engine::Button>& button, bool on) {
    if (engine::Button* b = button.get())
        b->setInteractable(on);
}
}  // namespace

void SigninController::build(engine::Engine& engine) {
    using shell::WidgetBuilder;
    engine::Node& root = engine.createRoot("SigninScene");
    engine::Node& ui = root.addChild("UI");
    ui.setSize(engine.designSize());
    WidgetBuilder::text(ui, "Title", {0, 220}, {900, 90}, 56, "Welcome");
    Parts parts;
    engine::Button& facebook =
        WidgetBuilder::button(ui, "FacebookLoginBtn", {0, 40}, {420, 100}, "Login with Facebook",
                              engine::Color{0.23f, 0.35f, 0.60f, 1});
    parts.facebookLoginBtn = &facebook;
    parts.rewardFb = &WidgetBuilder::text(ui, "RewardFb", {0, -35}, {420, 40}, 26, "Get free chips");
    engine::Button& guest =
        WidgetBuilder::button(ui, "GuestLoginBtn", {0, -130}, {420, 100}, "Play as Guest");
    parts.guestLoginBtn = &guest;
    engine::Node& notice = ui.addChild("MultipleLogin");
    notice.setSize({900, 360});
    WidgetBuilder::image(notice, "Background", {0, 0}, {900, 360}, WidgetBuilder::kPanelColor);
    WidgetBuilder::text(notice, "Text", {0, 60}, {820, 160}, 32,
                        "Your account is being used on another device.\nPlease log in again.");
    engine::Button& noticeOk = WidgetBuilder::button(notice, "OkayBtn", {0, -110}, {240, 80}, "Okay");
    // The handler keeps a Ref instead of a plain pointer and tests it on each click, so a notice
    // that is already gone is skipped.
    noticeOk.clicked.connect([n = engine::Ref<engine::Node>(&notice)] {
        if (engine::Node* node = n.get())
            node->setActive(false);
    });
    // Hidden from the start; onSceneLoad turns it on when the scene data holds the multiple-login
    // key.
    notice.setActive(false);
    parts.multiplelogin = &notice;

    // The controller is added after the widgets because its constructor takes the finished Parts.
    // The click handlers below hold it by reference, so it must live as long as the buttons can be
    // clicked.
    auto& controller = root.addComponent<SigninController>(std::move(parts));
    controller.setUiLayer(&ui);
    facebook.clicked.connect([&controller] { controller.clickOnFaceBookButton(); });
    guest.clicked.connect([&controller] { controller.clickOnGuestButton(); });
}

// The cast also gives null when there is no current controller or when another scene's controller
// is current, so callers must test the result.
SigninController* SigninController::Instance() {
    return dynamic_cast<SigninController*>(ParentController::Instance());
}

std::optional<std::string> SigninController::rewardText(int32_t bonus, const std::string& packageIdentifier) {
    if (bonus > 0) {
        // The switch comes at one million: 999999 is still written out by getLocalizedNumber,
        // while 1000000 goes through getNormalizedNumber. An empty result from either counts as no
        // text.
        const std::string amount = bonus > 999999 ? shell::ConversionUtility::getNormalizedNumber(bonus, 2, 4)
                                                  : shell::ConversionUtility::getLocalizedNumber(bonus);
        if (!amount.empty())
            return amount + " reward";
        return std::nullopt;
    }
    // Reached with a zero or negative bonus: these two packages show a fixed reward, and other
    // packages give none.
    if (packageIdentifier == shell::GameConstants::QZ_PACKAGE_ANDROID ||
        packageIdentifier == shell::GameConstants::QZ_PACKAGE_IOS)
        return std::string(kRummyEditionReward);
    return std::nullopt;
}

void SigninController::start() {
    baseStart();
    if (CommonLibrary::MessageHandler* dispatcher = CommonLibrary::MessageHandler::Instance())
        dispatcher->closeSocket();
    const auto& architecture = LoginServices::instance().processorArchitecture;
    CommonLibrary::TrackingEvent loaded;
    // The suffix tells the pointer size of the running build, not of the device: 8-byte pointers
    // give "_64", others "_32". Without an architecture hook the suffix stands alone.
    loaded.st2 = (architecture ? architecture() : std::string()) + (sizeof(void*) == 8 ? "_64" : "_32");
    loaded.st3 = deviceId();
    loaded.name = "SignInLoaded";
    // Halves go to the even neighbour.
    loaded.value = std::to_string(static_cast<int64_t>(std::nearbyint(engine().timeSinceStart() * 1000.0)));
    services().track(loaded);
    setInteractable(parts_.guestLoginBtn, true);
    setInteractable(parts_.facebookLoginBtn, true);
    // The text is changed only when rewardText returns a value; otherwise the label set in build
    // stays.
    const int32_t bonus = shell::LocalStorageUtility::getIntValue(shell::NameConstants::LOGIN_FBBONUS);
    if (const auto reward = rewardText(bonus, shell::GameData::instance().app.packageIdentifier))
        if (engine::Text* text = parts_.rewardFb.get())
            text->setText(*reward);
}

void SigninController::onSceneLoad(const Dictionary& loadData) {
    ParentController::onSceneLoad(loadData);
    if (CommonLibrary::MessageHandler* dispatcher = CommonLibrary::MessageHandler::Instance())
        dispatcher->setLoginFlow(false);
    // Drops the state of an earlier login flow before the scene data is read, so that a follow-up
    // login started below begins afresh.
    LoginFlowUtil::instance().clearData();
    // The multiple-login key wins: when it is present, an error record in the same data is not
    // looked at. Its value does not matter, just its presence.
    if (loadData.count(shell::GamePlayConstants::ISMULTIPLELOGIN)) {
        if (engine::Node* notice = parts_.multiplelogin.get())
            notice->setActive(true);
    } else if (auto it = loadData.find(std::to_string(CM::ErrorDet::CLASS_ID)); it != loadData.end()) {
        // The values are type-erased, and any_cast throws when a stored type differs, for example
        // an id stored as int instead of int64_t. The catch turns this into a log entry, so the
        // rest of the scene load still runs.
        try {
            const auto& error = std::any_cast<const std::shared_ptr<const CM::ErrorDet>&>(it->second);
            auto limit = std::make_shared<CM::LimitFBDetails>(
                CommonLibrary::MessageReader::getMessage<CM::LimitFBDetails>(error->errorInfo.value_or("")));
            const auto fbid = loadData.find(shell::GamePlayConstants::NFBID);
            const auto name = loadData.find(shell::GamePlayConstants::NFBNAME);
            // A missing id is passed on as 0 and a missing name as an empty string.
            handleNfbLogin(limit, fbid == loadData.end() ? 0 : std::any_cast<int64_t>(fbid->second),
                           name == loadData.end() ? std::string() : std::any_cast<std::string>(name->second));
        } catch (const std::exception& e) {
            shell::CommonUtility::setErrorLog("SigninController : onSceneLoad : " + std::string(e.what()));
        }
    }
    // Both conditions must hold: the device id is unknown and the player came from the splash
    // scene. Returning here from another scene does not bring the explanation up again.
    if (deviceId().empty() && prevSceneIndex() == shell::GameConstants::SPLASH_SCENE)
        showDeviceIdPermissionExplainer();
    services().track({deviceId(), "", "0", "AppOpened", ""});
}

// Shows a one-button popup on the third popup layer. When the prefab lookup gives no popup the
// method returns quietly, and onClose is then not run.
void SigninController::showInformation(const std::string& header, const std::string& text,
                                       shell::CommonData::GenericCallback onClose) {
    shell::PopupLayer* layer = shell::PopupLayer::Instance();
    auto* popup = shell::PrefabInstantiator::Instance().getLoadedPrefab<shell::InformationPopup>(
        layer ? layer->layer3() : nullptr, false);
    if (!popup)
        return;
    popup->setHeaderText(header);
    popup->isShowHeader(true);
    popup->setPopupCloseCallback(std::move(onClose));
    popup->initNormalPopup(text, {}, "Okay");
}

// Explains first and asks second: the system's permission request is made from the popup's close
// callback, so the player has seen the reason by then. A stored "never ask" flag suppresses both.
void SigninController::showDeviceIdPermissionExplainer() {
    if (shell::LocalStorageUtility::getBooleanValue(READ_PHONE_STATE_NEVER_ASK))
        return;
    showInformation(
        "Device info permission needed! ",
        "We need your device details to save guest account information.Denying this permission might "
        "reset your guest chips.\nPlease accept the next permission to store device details.",
        [] {
            shell::PopupLayer* layer = shell::PopupLayer::Instance();
            if (auto* popup = shell::PrefabInstantiator::Instance().getLoadedPrefab<shell::InformationPopup>(
                    layer ? layer->layer3() : nullptr, false))
                popup->setPopupCloseCallback({});
            // The hook may be unset, in which case closing the popup asks for nothing.
            if (services().askSingleAndroidPermission)
                services().askSingleAndroidPermission("deviceid");
        });
}

void SigninController::clickOnFaceBookButton() {
    shell::GamePlayUtils::playButtonClickSound();
    setInteractable(parts_.facebookLoginBtn, false);
    services().busyCursor(true);
    services().track({"", "", "SignInScreen", "ClickedFconnect", ""});
    services().track({"Facebook", "", deviceId(), "SignInClicked", ""});
    // Waits half a second before the login begins. The button is already locked by then, so a
    // second tap in the meantime cannot start another login.
    engine().scheduler().invoke(*this, "fbLogin", 0.5f, [this] { fbLogin(); });
}

void SigninController::clickOnGuestButton() {
    shell::GamePlayUtils::playButtonClickSound();
    // Guest login needs the device id. This check comes before the button is locked and the busy
    // cursor shown, so the player can go on to choose the other sign-in.
    if (deviceId().empty()) {
        showInformation(
            "Login with Facebook",
            "We're unable to fetch your Android Id from this device for guest login. Please sign-in "
            "through Facebook to proceed.",
            {});
        return;
    }
    shell::GameData& data = shell::GameData::instance();
    // A one-shot request for a new session id: the flag is cleared as it is used, and the id is
    // generated before guestLogin starts so that the login runs with the new one.
    if (data.isChangeSessionID) {
        data.isChangeSessionID = false;
        LoginFlowUtil::instance().generateNewSessionID();
    }
    setInteractable(parts_.guestLoginBtn, false);
    services().busyCursor(true);
    LoginHandler::instance().guestLogin();
    services().track({"Guest", "", deviceId(), "SignInClicked", ""});
}

// Matches by the text of the id; an id other than the two BUT_TYPE constants changes nothing.
void SigninController::enableButton(const std::string& butId, bool isEnabled) {
    if (butId == BUT_TYPE_FB)
        setInteractable(parts_.facebookLoginBtn, isEnabled);
    else if (butId == BUT_TYPE_GUEST)
        setInteractable(parts_.guestLoginBtn, isEnabled);
}

void SigninController::fbLogin() {
    LoginHandler::instance().fbLogin();
}

}  // namespace login
