#pragma once

#include <string>

namespace shell {

// The invite and referral-code views; the promotions implement them.
class InviteViews {
  public:
    struct InviteFriends {
        std::string subject, popupImage, body, header, resultcode, shareImage;
        // The player's referral code (the player id).
        std::string referralCode;
        bool socialLoggedIn = false;
        // The referral bonus was claimed already.
        bool referralClaimed = false;
    };

    virtual ~InviteViews() = default;
    virtual void showInviteFriends(const InviteFriends& data) = 0;
    virtual void showChipsAdded(const std::string& chipsText) = 0;
    // Closes the enter-code popup and switches the invite popup to its claimed state.
    virtual void clearClaimRefBonus() = 0;
};

}  // namespace shell
