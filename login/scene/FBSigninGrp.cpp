/*
 * Builds the sign-in widget, works out the chip bonus it displays and turns a tap into a
 * confirmation that can end in the login handler's sign-in. build wires the button to
 * fbLoginClick, which gives the confirmation popup one callback for each answer. The bonus is
 * computed again at each refresh from local storage and the shared game data, so the widget keeps
 * no copy of it. The two static flags are shared by all instances and limit the refresh made by
 * start.
 */
#include "login/scene/FBSigninGrp.h"

#include <cmath>

#include "engine/Button.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "login/flow/LoginHandler.h"
#include "messages/common/CommonMessage/ABFeatures.h"
#include "shell/assets/PrefabInstantiator.h"
#include "shell/controller/BaseController.h"
#include "shell/controller/ControllerServices.h"
#include "shell/controller/ParentController.h"
#include "shell/popups/ConfirmationPopup.h"
#include "shell/popups/PopupLayer.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/state/GameConstants.h"
#include "shell/state/GameData.h"
#include "shell/state/NameConstants.h"
#include "shell/state/UserData.h"
#include "shell/util/CommonUtility.h"
#include "shell/util/ConversionUtility.h"
#include "shell/util/GamePlayUtils.h"
#include "shell/util/LocalStorageUtility.h"

namespace login {

namespace {
using shell::GameConstants;

shell::ControllerServices& services() {
    return shell::ControllerServices::instance();
}

std::string gameTag() {
    return shell::GamePlayUtils::instance().getTrackGameID();
}

// The screen name of the "FBSignIn" event, none on scenes without one.
std::optional<std::string> signInPlace(int scene) {
    // An empty name becomes nullopt, so that the caller's value_or can put its own text in its
    // place.
    std::string name = shell::ParentController::screenName(scene);
    if (name.empty())
        return std::nullopt;
    return name;
}
}  // namespace

void FBSigninGrp::build(engine::Node& root) {
    using shell::WidgetBuilder;
    root.setSize({360, 120});
    Parts parts;
    engine::Button& button =
        WidgetBuilder::button(root, "FbLoginButton", {0, 0}, {360, 120}, "Login with Facebook",
                              engine::Color{0.23f, 0.35f, 0.60f, 1});
    parts.button = &button;
    parts.chipImage = &WidgetBuilder::image(root, "ChipImage", {-140, -30}, {40, 40}, {1, 0.8f, 0.2f, 1});
    parts.tokenText = &WidgetBuilder::text(root, "TokenText", {20, -30}, {240, 40}, 26);
    auto& group = root.addComponent<FBSigninGrp>(std::move(parts));
    // The handler holds a plain reference to the component, so the button must not fire once the
    // component is gone. Both are built under the same root.
    button.clicked.connect([&group] { group.fbLoginClick(); });
}

void FBSigninGrp::showLog(const std::string& text) const {
    const engine::DateTime t = engine().clock().localDateTime();
    // Hours 0 and 12 both leave remainder 0 and must read as 12; hour 15 gives 3.
    const int h12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%d:%02d:%02d:%03d %s", h12, t.minute, t.second, t.millisecond,
                  t.hour < 12 ? "AM" : "PM");
    shell::CommonUtility::setDebugLog(std::string(stamp) + " : " + CLASSNAME + " : " + text);
}

int64_t FBSigninGrp::bonus() {
    const shell::GameData& data = shell::GameData::instance();
    // Held as a double so that a fractional rate is not cut off before the rounding below. With no
    // stored features, or with gameId 0, the stored amount stays unscaled.
    double value = shell::LocalStorageUtility::getIntValue(shell::NameConstants::LOGIN_FBBONUS);
    if (const auto features = data.getSocketMessage<CommonMessage::ABFeatures>();
        features && data.gameId != 0)
        value *= features->exchangeRate;
    // llround takes halves away from zero: a stored 25 at a rate of 0.5 is 12.5 and becomes 13.
    return static_cast<int64_t>(std::llround(value));
}

void FBSigninGrp::setTokenData(const CommonMessage::ABFeatures* /*features*/) {
    if (engine::Text* text = parts_.tokenText.get())
        text->setText(shell::ConversionUtility::getLocalizedNumber(static_cast<double>(bonus())));
    showLog("setTokenData : " + std::to_string(bonus()));
}

void FBSigninGrp::onEnable() {
    setTokenData(nullptr);
}

void FBSigninGrp::start() {
    // A reference to the static flag itself, so the assignment below lasts beyond this instance. A
    // gameId other than the poker one, 0 included, uses the rummy flag.
    bool& updated = shell::GameData::instance().gameId == GameConstants::POKER_GAME_ID
                        ? pokerFbGrpChipUpdated
                        : rummyFbGrpChipUpdated;
    if (!updated) {
        updated = true;
        setTokenData(nullptr);
    }
    // Hiding comes last, so the flag is already set even when the widget disappears at its first
    // start.
    if (shell::UserData::instance().isFBLogin())
        node().setActive(false);
}

void FBSigninGrp::trackSwitch(const std::string& value) const {
    services().track({"AccountSwitch", "Guest", gameTag(), "AccountSwitched", value});
}

void FBSigninGrp::fbLoginClick() {
    shell::PopupLayer* layer = shell::PopupLayer::Instance();
    // The popup may fail to load; the tap is then still heard and tracked by the code after this
    // block.
    if (auto* popup = shell::PrefabInstantiator::Instance().getLoadedPrefab<shell::ConfirmationPopup>(
            layer ? layer->layer2() : nullptr, false)) {
        popup->setHeaderText("Login using Fconnect?");
        popup->isShowHeader(false);
        // The answer can come after the widget is gone. The callbacks therefore hold this
        // reference and test it, and with no widget left they only play the click sound.
        engine::Ref<FBSigninGrp> self(this);
        popup->initNormalPopup(
            "Login using Fconnect? your current \nbalance will be saved only if its a\nfresh FB account",
            [self] {
                shell::GamePlayUtils::playButtonClickSound();
                if (FBSigninGrp* group = self.get()) {
                    // The delayed call captures nothing and reaches the handler through its
                    // singleton, so it does not touch the widget half a second later.
                    shell::GamePlayUtils::executeAfterTime(group->engine(), 0.5f,
                                                           [] { LoginHandler::instance().fbLogin(); });
                    group->trackSwitch("1");
                }
            },
            [self] {
                shell::GamePlayUtils::playButtonClickSound();
                if (FBSigninGrp* group = self.get())
                    group->trackSwitch("0");
            },
            {}, "Yes", "No");
    }
    // From here on the code runs at the tap itself and does not depend on the answer given in the
    // popup.
    shell::GamePlayUtils::playButtonClickSound();
    services().track({"", "Lobby", gameTag(), "ClickedFconnect", ""});
    trackSwitch("0");
    const shell::BaseController* base = shell::BaseController::Instance();
    // Without a controller the scene index is -1, and the place is whatever screenName yields for
    // that.
    const auto place = signInPlace(base ? base->currSceneIndex() : -1);
    // Elsewhere the shared record keeps what the event before left in it.
    services().track({place.value_or("AccountSwitch"), "Guest", gameTag(), "FBSignIn", "0"});
}

void FBSigninGrp::fbLogin() {
    LoginHandler::instance().fbLogin();
}

}  // namespace login
