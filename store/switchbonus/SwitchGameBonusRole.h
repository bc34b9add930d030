#pragma once

#include "shell/roles/PromotionViews.h"

namespace store {

// The tables' switch-bonus widget: the one popup on popup layer 1, in front of the others.
class SwitchGameBonusRole : public shell::SwitchGameBonusPopup {
  public:
    void SetData(const shell::SwitchTableDetailCommon& offer) override;
    void showPopup(float autoCloseSeconds) override;
    void hide() override;

    // Also the credit popup's role.
    static void install();
};

}  // namespace store
