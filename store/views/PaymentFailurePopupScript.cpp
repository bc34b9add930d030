/*
 * Shows a fixed failure message with a retry button, which hands the retry to the payment service
 * and then hides the popup's node.
 */
#include "store/views/PaymentFailurePopupScript.h"

#include "engine/Button.h"
#include "engine/Node.h"
#include "shell/controller/ControllerServices.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/util/GamePlayUtils.h"
#include "store/payment/PaymentUtils.h"

namespace store {

using shell::WidgetBuilder;

void PaymentFailurePopupScript::build(engine::Node& root) {
    WidgetBuilder::text(root, "Message", {0, 50}, {700, 100}, 34, "Your transaction could not be completed.");
    engine::Button& retry = WidgetBuilder::button(root, "TryAgainButton", {0, -90}, {260, 80}, "Try Again");
    auto& popup = root.addComponent<PaymentFailurePopupScript>();
    popup.setHeaderText("Transaction Failed");
    popup.resizePopup(820, 380);
    retry.clicked.connect([&popup] { popup.onTryAgain(); });
}

void PaymentFailurePopupScript::onTryAgain() {
    shell::GamePlayUtils::playButtonClickSound();
    // The service is held by its base type, and onTryAgainClick is called on the store's own
    // class. With no service, or one of another class, the cast gives null and the popup just
    // closes.
    if (auto* payment = dynamic_cast<PaymentUtils*>(shell::ControllerServices::instance().payment))
        payment->onTryAgainClick();
    node().setActive(false);
}

}  // namespace store
