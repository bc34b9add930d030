/*
 * Builds the about dialog and opens the legal page picked on it. build lays out the content under
 * root, adds the popup component and connects the two buttons; awake fills in the version line.
 * Each click handler chooses an address by the running edition and passes it to openUrl, which
 * closes the popup before the page opens.
 */
#include "shell/popups/AboutScript.h"

#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/Platform.h"
#include "engine/Text.h"
#include "shell/ShellHooks.h"
#include "shell/popups/TitleParent.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/state/GameConstants.h"
#include "shell/state/GameData.h"
#include "shell/state/ServerConfiguration.h"

namespace shell {

void AboutScript::build(engine::Node& root) {
    // The edition's name over its version, both under the 100-unit header of the 460-unit body.
    engine::Text& title = WidgetBuilder::text(root, "Title", {0, 90}, {600, 60}, 48, "Kestova");
    // Both names take the same place and size, so they would overlap if shown together;
    // TitleParent receives both nodes.
    engine::Text& titleRummy = WidgetBuilder::text(root, "TitleRummy", {0, 90}, {600, 60}, 48, "Palvane");
    for (engine::Text* t : {&title, &titleRummy})
        t->setBold(true);
    root.addComponent<TitleParent>(&title.node(), &titleRummy.node());
    engine::Text& version = WidgetBuilder::text(root, "Version", {0, 35}, {600, 44}, 30);
    // The captions keep a margin inside their buttons.
    engine::Button& terms =
        WidgetBuilder::button(root, "TermsButton", {-180, -125}, {330, 80}, "Terms of Service");
    engine::Button& policy =
        WidgetBuilder::button(root, "PolicyButton", {180, -125}, {330, 80}, "Privacy Policy");
    for (engine::Button* b : {&terms, &policy})
        if (engine::Text* caption = WidgetBuilder::buttonLabel(*b))
            caption->setFontSize(28);
    auto& popup = root.addComponent<AboutScript>(&version);
    popup.setHeaderText("About");
    popup.resizePopup(800, 460);
    terms.clicked.connect([&popup] { popup.onServiceBtnclick(); });
    policy.clicked.connect([&popup] { popup.onPolicyClick(); });
}

// The base step builds the frame and must stay in this override. An app version of 1.4.2 is shown
// as v1.4.2.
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

// Deactivating the node skips hidePopup; the base onDisable runs removePopup, which takes the
// popup off the open-popup stack. Without a platform the popup still closes and no page opens.
void AboutScript::openUrl(const std::string& url) {
    ShellHooks::instance().clickSound();
    node().setActive(false);
    if (engine::Platform* platform = ShellHooks::instance().platform)
        platform->openUrl(url);
}

}  // namespace shell
