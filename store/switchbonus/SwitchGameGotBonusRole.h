#pragma once

#include "shell/roles/PromotionViews.h"

namespace store {

// The tables' switch-bonus credit: the one popup on popup layer 1.
class SwitchGameGotBonusRole : public shell::SwitchGameGotBonusPopup {
  public:
    void setData(int64_t reward, const std::string& text) override;
    void showPopup(float autoCloseSeconds) override;
    void show() override { showPopup(0); }
    void hide() override;
};

}  // namespace store
