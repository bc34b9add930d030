#pragma once

#include "shell/roles/InviteViews.h"

namespace store {

// The invite popups as the scene controllers open them: the invite popup and the chips-added
// popup on popup layer 1, the enter-code popup on layer 2.
class InviteSceneViews : public shell::InviteViews {
  public:
    void showInviteFriends(const InviteFriends& data) override;
    void showChipsAdded(const std::string& chipsText) override;
    void clearClaimRefBonus() override;
};

}  // namespace store
