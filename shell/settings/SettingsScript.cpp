#include "shell/settings/SettingsScript.h"

#include "shell/game/GameModule.h"
#include "shell/game/GameRegistry.h"

#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/Platform.h"
#include "engine/Text.h"
#include "messages/common/CommonMessage/ABFeatures.h"
#include "messages/common/CommonMessage/UserIDResponse.h"
#include "shell/ShellHooks.h"
#include "shell/assets/PrefabInstantiator.h"
#include "shell/media/ImageURLGenerator.h"
#include "shell/popups/AboutScript.h"
#include "shell/popups/ConfirmationPopup.h"
#include "shell/popups/PopupLayer.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/state/GameConstants.h"
#include "shell/state/GameData.h"
#include "shell/state/NameConstants.h"
#include "shell/state/ServerConfiguration.h"
#include "shell/state/UserData.h"
#include "shell/util/GamePlayUtils.h"
#include "shell/util/LocalStorageUtility.h"

namespace shell {

namespace {

// std::nullopt and "" are different arguments here: the first leaves a field without a value, the
// second gives it an empty text.
TrackingEvent event(std::optional<std::string> st1, std::optional<std::string> st2,
                    std::optional<std::string> st3, std::string name, std::optional<std::string> value) {
    TrackingEvent e;
    e.st1 = std::move(st1);
    e.st2 = std::move(st2);
    e.st3 = std::move(st3);
    e.name = std::move(name);
    e.value = std::move(value);
    return e;
}

std::string gameTag() {
    return GamePlayUtils::instance().getTrackGameID();
}

void track(const TrackingEvent& e) {
    ShellHooks::instance().track(e);
}

void click() {
    ShellHooks::instance().clickSound();
}

// One switch row: its label and the on and off buttons in one place, only one of them shown.
void switchRow(engine::Node& parent, const std::string& name, float y, const char* onName,
               const char* offName, engine::Ref<engine::Node>& onImg, engine::Ref<engine::Node>& offImg,
               engine::Node*& row) {
    // The parent owns the row; the caller gets a plain pointer to it, which build uses to keep the
    // auto-refill row for hiding.
    row = &parent.addChild(name + "Row");
    row->setLocalPosition({0, y, 0});
    row->setSize({700, 90});
    WidgetBuilder::text(*row, "Label", {-160, 0}, {340, 80}, 36, name);
    // Both buttons sit at the same position, so showSwitch has to keep one of them inactive. Their
    // names matter too: the click handlers compare them to learn which of the two was tapped.
    onImg = &WidgetBuilder::button(*row, onName, {180, 0}, {180, 70}, "ON").node();
    offImg = &WidgetBuilder::button(*row, offName, {180, 0}, {180, 70}, "OFF",
                                    WidgetBuilder::kSecondaryButtonColor)
                  .node();
}

}  // namespace

void SettingsScript::build(engine::Node& root) {
    Parts parts;
    engine::Node* row = nullptr;
    // The rows and buttons below the 100-unit header of the 500-unit body.
    switchRow(root, "Sound", 100, SOUND_ON_BTN, SOUND_OFF_BTN, parts.soundOnImg, parts.soundOffImg, row);
    switchRow(root, "Vibration", 10, VIBRATION_ON_BTN, VIBRATION_OFF_BTN, parts.vibrationOnImg,
              parts.vibrationOffImage, row);
    switchRow(root, "Auto Refill", -80, AUTO_REFILL_ON_BTN, AUTO_REFILL_OFF_BTN, parts.autoRefillOnImg,
              parts.autoRefillOffImg, row);
    parts.autoRefillContainer = row;
    engine::Button& fb = WidgetBuilder::button(root, "FbButton", {-250, -190}, {220, 70}, "SIGN IN");
    parts.fbLoginText = WidgetBuilder::buttonLabel(fb);
    engine::Button& support = WidgetBuilder::button(root, "SupportButton", {0, -190}, {220, 70}, "Support");
    engine::Button& about = WidgetBuilder::button(root, "AboutButton", {250, -190}, {220, 70}, "About");
    engine::Button& close =
        WidgetBuilder::button(root, "SettingsCloseButton", {374, 224}, {60, 60}, "X", {0.75f, 0.2f, 0.2f, 1});

    auto& popup = root.addComponent<SettingsScript>(std::move(parts));
    popup.setHeaderText("Settings");
    popup.resizePopup(800, 500);
    // Its own close button, so that the close is tracked.
    popup.isShowClose(false);
    popup.keepAboveHeader(close.node());
    // The frame's own close button's look.
    if (engine::Text* cross = WidgetBuilder::buttonLabel(close))
        cross->setBold(true);
    const auto& p = popup.parts_;
    for (const auto* img : {&p.soundOnImg, &p.soundOffImg})
        (*img)->getComponent<engine::Button>()->clicked.connect(
            [&popup, name = (*img)->name()] { popup.onSoundBtnClick(name); });
    for (const auto* img : {&p.vibrationOnImg, &p.vibrationOffImage})
        (*img)->getComponent<engine::Button>()->clicked.connect(
            [&popup, name = (*img)->name()] { popup.onVibrationClick(name); });
    for (const auto* img : {&p.autoRefillOnImg, &p.autoRefillOffImg})
        (*img)->getComponent<engine::Button>()->clicked.connect(
            [&popup, name = (*img)->name()] { popup.onAutoRefillBtnClick(name); });
    fb.clicked.connect([&popup] { popup.onFbBtnClick(); });
    support.clicked.connect([&popup] { popup.onSupportBtnClick(); });
    about.clicked.connect([&popup] { popup.onAboutBtnClick(); });
    close.clicked.connect([&popup] { popup.onCloseBtnclick(); });
}

// A switch that was never stored counts as on, and that default is written back at once, so the
// key has an entry from the first read on.
bool SettingsScript::readSwitch(const char* key) {
    if (LocalStorageUtility::hasEntry(key))
        return LocalStorageUtility::getBooleanValue(key);
    LocalStorageUtility::storeLocally(key, true);
    return true;
}

// Activates one button of the pair and deactivates the other: with on = true the "ON" button shows
// and the "OFF" button hides. A reference whose node is gone is passed over.
void SettingsScript::showSwitch(const engine::Ref<engine::Node>& onImg,
                                const engine::Ref<engine::Node>& offImg, bool on) {
    if (engine::Node* n = onImg.get())
        n->setActive(on);
    if (engine::Node* n = offImg.get())
        n->setActive(!on);
}

void SettingsScript::awake() {
    BasePopup::awake();
    isSoundOn_ = readSwitch(LocalStorageUtility::SOUND_PREF_VALUE);
    isVibrateOn_ = readSwitch(LocalStorageUtility::VIBRATION_PREF_VALUE);
    showSwitch(parts_.soundOnImg, parts_.soundOffImg, isSoundOn_);
    showSwitch(parts_.vibrationOnImg, parts_.vibrationOffImage, isVibrateOn_);
}

// Auto-refill is read on each enable rather than once in awake, so a value stored while the popup
// was disabled is shown when it comes back.
void SettingsScript::onEnable() {
    BasePopup::onEnable();
    isAutoRefillOn_ = readSwitch(NameConstants::POKER_AUTO_REFIL);
    showSwitch(parts_.autoRefillOnImg, parts_.autoRefillOffImg, isAutoRefillOn_);
}

// The sign-in state and the selected game can change between two openings, so the label and the
// row are set here and not in build. The auto-refill row shows only while gameId is the poker
// game.
void SettingsScript::startPopupOpen() {
    BasePopup::startPopupOpen();
    if (engine::Text* t = parts_.fbLoginText.get())
        t->setText(UserData::instance().isFBLogin() ? "Logout" : "SIGN IN");
    if (engine::Node* row = parts_.autoRefillContainer.get())
        row->setActive(GameData::instance().gameId == GameConstants::POKER_GAME_ID);
}

// The button on display tells the present state, so tapping it asks for the opposite. Tapping
// "SoundOnButton" gives field = false: the "OFF" button appears, false is stored and "0" is
// tracked. Tapping "SoundOffButton" gives true and "1". The field is a reference to the caller's
// member, so the getters see the change at once.
void SettingsScript::toggle(const std::string& btnName, const char* onButton, const char* key,
                            const char* option, bool& field, const engine::Ref<engine::Node>& onImg,
                            const engine::Ref<engine::Node>& offImg) {
    field = btnName != onButton;
    showSwitch(onImg, offImg, field);
    LocalStorageUtility::storeLocally(key, field);
    const std::string value = field ? "1" : "0";
    track(event(std::nullopt, option, gameTag(), "SettingsOptionChanged", value));
    click();
    track(event("Lobby", "Click", "1000", "SoundBtnClck", value));
}

void SettingsScript::onSoundBtnClick(const std::string& btnName) {
    // A tap on the "ON" button means that sound is being turned off, so the channel is stopped
    // only in that direction.
    if (btnName == SOUND_ON_BTN)
        ShellHooks::instance().stopChannel(1);
    toggle(btnName, SOUND_ON_BTN, LocalStorageUtility::SOUND_PREF_VALUE, "sound", isSoundOn_,
           parts_.soundOnImg, parts_.soundOffImg);
}

void SettingsScript::onVibrationClick(const std::string& btnName) {
    toggle(btnName, VIBRATION_ON_BTN, LocalStorageUtility::VIBRATION_PREF_VALUE, "Vibration", isVibrateOn_,
           parts_.vibrationOnImg, parts_.vibrationOffImage);
}

// Follows the same rule as toggle, but is written out because a running table has to be told as
// well and a single event is tracked instead of two.
void SettingsScript::onAutoRefillBtnClick(const std::string& btnName) {
    isAutoRefillOn_ = btnName != AUTO_REFILL_ON_BTN;
    showSwitch(parts_.autoRefillOnImg, parts_.autoRefillOffImg, isAutoRefillOn_);
    LocalStorageUtility::storeLocally(NameConstants::POKER_AUTO_REFIL, isAutoRefillOn_);
    // Only a table hears of it; the stored switch reaches the next one.
    const auto& sceneOf = GamePlayUtils::instance().currentSceneIndex;
    // Without an installed scene source the index is -1.
    const int scene = sceneOf ? sceneOf() : -1;
    // Finding a game for the scene is not enough, as the scene may be that game's lobby; the
    // second test lets only its table scene through.
    if (GameModule* game = GameRegistry::instance().forScene(scene); game && scene == game->tableScene())
        game->setAutoRefill(isAutoRefillOn_);
    click();
    track(event("Lobby", "Click", "1000", "AutoRefillBtnClick", isAutoRefillOn_ ? "1" : "0"));
}

// Asks before changing the account. The sign-in state is read once, so the question, the tracked
// account and the action behind "Yes" agree even if the state changes while the popup is open.
void SettingsScript::onFbBtnClick() {
    click();
    const bool signedIn = UserData::instance().isFBLogin();
    std::string header, text, account;
    if (signedIn) {
        header = "Logout Fconnect?";
        text = "Are you sure to logout of FConnect\naccount? Your account settings are\ntied to this account";
        account = "facebook";
    } else {
        track(event("", "Setting", gameTag(), "ClickedFconnect", ""));
        header = "Login using Fconnect?";
        text = "Login using Fconnect? your current \nbalance will be saved only if its a\nfresh FB account";
        account = "Guest";
    }
    PopupLayer* layer = PopupLayer::Instance();
    auto* popup = PrefabInstantiator::Instance().getLoadedPrefab<ConfirmationPopup>(
        layer ? layer->layer2() : nullptr, true);
    if (!popup)
        return;
    // The account is captured by value because the callbacks run after this method has returned.
    // It names the account in use when the button was tapped, not the one switched to.
    auto switchEvent = [account](const std::string& type, const std::string& value) {
        track(event("AccountSwitch", account, gameTag(), type, value));
    };
    popup->isShowHeader(false);
    popup->setHeaderText(header);
    // Taken here so that the "Yes" callback carries the engine itself and does not have to go
    // through this settings popup.
    engine::Engine* eng = &engine();
    popup->initNormalPopup(
        text,
        [signedIn, switchEvent, eng] {
            click();
            if (signedIn) {
                if (auto& logout = ShellHooks::instance().logoutUser)
                    logout();
                GameData::instance().isChangeSessionID = true;
                switchEvent("AccountSwitched", "1");
            } else {
                // The login starts half a second after the tap, while the tracking and the session
                // flag below are done at once, before it. The hook is looked up when the delay
                // ends, and nothing is called if none is installed.
                GamePlayUtils::executeAfterTime(*eng, 0.5f, [] {
                    if (auto& login = ShellHooks::instance().fbLogin)
                        login();
                });
                switchEvent("AccountSwitched", "1");
                GameData::instance().isChangeSessionID = true;
            }
        },
        [switchEvent] {
            click();
            switchEvent("AccountSwitched", "0");
        },
        {}, "Yes", "No");
    // Tracked as the question goes up, before either answer; the callbacks then report "1" for yes
    // or "0" for no.
    switchEvent("AccountSwitchPopup", "");
}

// Scenes outside the three pairs below, including -1 for an unknown scene, keep "XJC". Seep shares
// scenes 8 and 9 with poker, so it is reported as "Poker".
std::string SettingsScript::supportMailUrl(int sceneIndex) {
    std::string location = "XJC";
    if (sceneIndex == GameConstants::QXT_LOBBY_SCENE || sceneIndex == GameConstants::QXT_GAME_SCENE)
        location = "TeenPatti";
    else if (sceneIndex == GameConstants::QZ_LOBBY_SCENE || sceneIndex == GameConstants::QZ_GAME_SCENE)
        location = "Rummy";
    else if (sceneIndex == GameConstants::POKER_LOBBY_SCENE || sceneIndex == GameConstants::POKER_GAME_SCENE)
        location = "Poker";
    const GameData& data = GameData::instance();
    std::string tag;
    if (auto user = data.getSocketMessage<CommonMessage::UserIDResponse>(); user && user->isPaidUser)
        tag = "PYSR";
    // Checked second on purpose of precedence: a paid user who also has vipdeal gets "VIP" instead
    // of "PYSR". The tag follows the player id without a separator, so paid player 42 ends in
    // "/42PYSR".
    if (auto features = data.getSocketMessage<CommonMessage::ABFeatures>(); features && features->vipdeal)
        tag = "VIP";
    const bool rummy = ServerConfiguration::isRummyEdition(data.app.packageIdentifier);
    const std::string subject = std::string(rummy ? "Palvane" : "Kestova") + " Support (" + location +
                                ") - ID: " + data.sessionId + "/" +
                                std::to_string(UserData::instance().playerID) + tag;
    // Encoded as a form component, then every "+" written as "%20".
    std::string encoded = ImageURLGenerator::escapeURL(subject, true);
    // Mail programs take "+" in a mailto address literally, so spaces need "%20". The search
    // resumes at the replaced spot, which no longer holds a "+", so the loop moves forward and
    // ends.
    for (std::size_t at = encoded.find('+'); at != std::string::npos; at = encoded.find('+', at))
        encoded.replace(at, 1, "%20");
    return "mailto:" + (rummy ? QZ_MAILTO_ADRESS : MAILTO_ADRESS) + "?subject=" + encoded;
}

void SettingsScript::onSupportBtnClick() {
    click();
    hidePopup();
    track(event("Settings", std::nullopt, gameTag(), "Support", std::nullopt));
    // The callback captures nothing, so it does not depend on the popup hidden above. The scene is
    // read when the delay ends, and the mail names the scene the player is on by then.
    GamePlayUtils::executeAfterTime(engine(), 0.5f, [] {
        const auto& scene = GamePlayUtils::instance().currentSceneIndex;
        const std::string url = supportMailUrl(scene ? scene() : -1);
        if (engine::Platform* platform = ShellHooks::instance().platform)
            platform->openMailto(url);
    });
}

void SettingsScript::onAboutBtnClick() {
    hidePopup();
    click();
    track(event("Settings", std::nullopt, gameTag(), "AboutClicked", std::nullopt));
    PopupLayer* layer = PopupLayer::Instance();
    // The settings popup is already told to hide; the about popup goes on layer1, whereas the
    // account question uses layer2. If the prefab cannot be had, nothing opens.
    if (auto* about = PrefabInstantiator::Instance().getLoadedPrefab<AboutScript>(
            layer ? layer->layer1() : nullptr, true))
        about->showPopup(0);
}

void SettingsScript::onCloseBtnclick() {
    click();
    track(event("Lobby", "Click", "1000", "SettingsClose", "459999"));
    hidePopup();
}

}  // namespace shell
