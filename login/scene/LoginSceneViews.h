#pragma once

#include <cstdint>
#include <string>

#include "shell/roles/NoticeViews.h"

namespace login {

// The login's notices: the update and maintenance notices on popup layer 2 and the
// social-login-limit notice on layer 3.
class LoginSceneViews : public shell::NoticeViews {
  public:
    // Each request goes to the recorder first, when there is one.
    void recordTo(shell::NoticeViews* record) { record_ = record; }

    bool showMandatoryUpdate(const CommonMessage::VersionUpdateResponse& update) override;
    void showMaintenance(const CommonMessage::DownTimePage& downtime) override;
    void showLimitedLogin(const CommonMessage::LimitFBDetails& details, int64_t fbid,
                          const std::string& name) override;

  private:
    shell::NoticeViews* record_ = nullptr;
};

}  // namespace login
