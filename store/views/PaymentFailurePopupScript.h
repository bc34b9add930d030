#pragma once

#include "shell/popups/BasePopup.h"

namespace store {

// "Transaction failed", with a button that tries the purchase again.
class PaymentFailurePopupScript : public shell::BasePopup {
  public:
    static constexpr const char* CLASSNAME = "PaymentFailurePopupScript";

    static void build(engine::Node& root);
    void onTryAgain();
};

}  // namespace store
