#pragma once

#include <cstdint>
#include <string>

namespace shell {

// The deal button and the mega bonus; the promotions implement them.
class PromotionViews {
  public:
    virtual ~PromotionViews() = default;
    virtual void setDealButtonVisible(bool visible) = 0;
    // location: "0" main lobby, "1" game lobby, "2" elsewhere.
    virtual void showMegaBonusPopup(const std::string& location, bool isAuto, float autoCloseSeconds) = 0;
    // kind: the mega-bonus reminder kinds of GameConstants.
    virtual void scheduleMegaBonusReminder(int32_t kind, int64_t millisFromNow) = 0;
    virtual void cancelMegaBonusReminder(int32_t kind) = 0;
};

}  // namespace shell
