/*
 * Builds the about popup, fills in the version line when it wakes, and leads each of its two
 * buttons to a web page. Both click methods choose an address by edition and end in openUrl, which
 * also hides the popup.
 */
#include "shell/popups/AboutScript.h"

#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/Platform.h"
#include "engine/Text.h"
#include "shell/ShellHooks.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/state/GameConstants.h"
#include "shell/state/GameData.h"
#include "shell/state/ServerConfiguration.h"

namespace shell {

void AboutScript::build(engine::Node& root) {
    engine::Text& version = WidgetBuilder::text(root, "Version", {0, 60}, {600, 60}, 36);
    engine::Button& terms =
        WidgetBuilder::button(root, "TermsButton", {-170, -80}, {300, 80}, "Terms of Service");
    engine::Button& policy =
        WidgetBuilder::button(root, "PolicyButton", {170, -80}, {300, 80}, "Privacy Policy");
    // The text has to exist first because the component takes it in its constructor, and the click
    // handlers are connected afterwards because they refer to the component.
    auto& popup = root.addComponent<AboutScript>(&version);
    popup.setHeaderText("About");
    terms.clicked.connect([&popup] { popup.onServiceBtnclick(); });
    policy.clicked.connect([&popup] { popup.onPolicyClick(); });
}

void AboutScript::awake() {
    BasePopup::awake();
    if (engine::Text* t = messageOneText_.get())
        t->setText("v" + GameData::instance().app.appVersion);
}

void AboutScript::onServiceBtnclick() {
    const bool rummy = ServerConfiguration::isRummyEdition(GameData::instance().app.packageIdentifier);
    openUrl(rummy ? GameConstants::QZ_TERMS_AND_CONDITIONS_URL : GameConstants::TERMS_AND_CONDITIONS_URL);
}

void AboutScript::onPolicyClick() {
    const bool rummy = ServerConfiguration::isRummyEdition(GameData::instance().app.packageIdentifier);
    openUrl(rummy ? GameConstants::QZ_PRIVACY_POLICY_URL : GameConstants::PRIVACY_POLICY_URL);
}

void AboutScript::openUrl(const std::string& url) {
    ShellHooks::instance().clickSound();
    node().setActive(false);
    // The popup is already hidden here, so without a platform the click still closes it and no
    // page opens.
    if (engine::Platform* platform = ShellHooks::instance().platform)
        platform->openUrl(url);
}

}  // namespace shell
