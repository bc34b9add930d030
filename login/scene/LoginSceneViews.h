#pragma once

#include "shell/controller/ShellSceneViews.h"

namespace login {

// The scene controllers' views with the login's notices made real: the update and maintenance
// notices on popup layer 2 and the social-login-limit notice on layer 3. The store's and the
// promotions' views stay stand-ins until their subsystems come.
class LoginSceneViews : public shell::ShellSceneViews {
  public:
    bool showMandatoryUpdate(const CommonMessage::VersionUpdateResponse& update) override;
    void showMaintenance(const CommonMessage::DownTimePage& downtime) override;
    void showLimitedLogin(const CommonMessage::LimitFBDetails& details, int64_t fbid,
                          const std::string& name) override;
};

}  // namespace login
