/*
 * Builds the question with its Yes and No buttons, shows the price and runs onYes when the player
 * agrees. The popup is created once by build, so whoever opens it must call setData and set onYes
 * for that use. Both answers close it, and No runs no callback.
 */
#include "games/teenpatti/views/ForceCardUseConfirmPopup.h"

#include <algorithm>

#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "games/teenpatti/model/ForceSideShowRules.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/util/GamePlayUtils.h"

namespace teenpatti {

void ForceCardUseConfirmPopup::build(engine::Node& root) {
    using shell::WidgetBuilder;
    // The question stands clear of the header, as the other popups' texts do.
    WidgetBuilder::text(root, "Text", {0, 35}, {600, 40}, 24, "Use hammers to force a side show?");
    // Starts without text; setData fills in the price.
    engine::Text& count = WidgetBuilder::text(root, "Count", {0, -15}, {300, 44}, 32);
    engine::Button& yes = WidgetBuilder::button(root, "YesButton", {-120, -95}, {200, 64}, "Yes");
    engine::Button& no = WidgetBuilder::button(root, "NoButton", {120, -95}, {200, 64}, "No",
                                               WidgetBuilder::kSecondaryButtonColor);
    auto& popup = root.addComponent<ForceCardUseConfirmPopup>(&count);
    popup.setHeaderText("FORCE SIDE SHOW");
    popup.resizePopup(680, 340);
    yes.clicked.connect([&popup] { popup.yesClicked(); });
    no.clicked.connect([&popup] { popup.noCLicked(); });
}

// A negative price is shown as 0.
void ForceCardUseConfirmPopup::setData(int64_t requiredForceTokens, int64_t /*availableForceTokens*/) {
    if (engine::Text* t = count_.get())
        t->setText(ForceSideShowRules::priceLabel(std::max<int64_t>(0, requiredForceTokens)));
}

void ForceCardUseConfirmPopup::yesClicked() {
    shell::GamePlayUtils::playButtonClickSound();
    // The copy keeps the callback alive while it runs, even if the call sets onYes anew. When none
    // is set, Yes just closes the popup.
    if (auto yes = onYes)
        yes();
    hidePopup();
}

void ForceCardUseConfirmPopup::noCLicked() {
    shell::GamePlayUtils::playButtonClickSound();
    hidePopup();
}

}  // namespace teenpatti
