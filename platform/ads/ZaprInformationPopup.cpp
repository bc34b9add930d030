/*
 * Builds the consent popup and handles its two answers: either one is tracked and closes the
 * popup, and a yes then goes on to the native permission request.
 */
#include "platform/ads/ZaprInformationPopup.h"

#include "engine/Button.h"
#include "engine/Node.h"
#include "platform/native/NativeCall.h"
#include "platform/tracking/TrackingUtility.h"
#include "shell/popups/WidgetBuilder.h"

namespace platform {

void ZaprInformationPopup::build(engine::Node& root) {
    using shell::WidgetBuilder;
    WidgetBuilder::text(root, "InfoText", {0, 40}, {760, 200}, 32,
                        "Allow the app to measure the audio around you to show you better offers?");
    engine::Button& yes = WidgetBuilder::button(root, "YesButton", {-150, -130}, {240, 80}, "Yes");
    engine::Button& no = WidgetBuilder::button(root, "NoButton", {150, -130}, {240, 80}, "No",
                                               WidgetBuilder::kSecondaryButtonColor);
    // The click handlers keep a reference to this component, so it has to live as long as the two
    // buttons built under the same root can be clicked.
    auto& popup = root.addComponent<ZaprInformationPopup>();
    popup.resizePopup(860, 440);
    yes.clicked.connect([&popup] { popup.yesClicked(); });
    no.clicked.connect([&popup] { popup.noClicked(); });
}

void ZaprInformationPopup::yesClicked() {
    TrackingUtility::track({"Zapr", "", "Yes", "UserClicksOnZaprPopup", ""});
    hidePopup();
    NativeCall::Instance().ZaprPermissions();
}

void ZaprInformationPopup::noClicked() {
    TrackingUtility::track({"Zapr", "", "no", "UserClicksOnZaprPopup", ""});
    // No native call follows, so a refusal is recorded in tracking alone.
    hidePopup();
}

}  // namespace platform
