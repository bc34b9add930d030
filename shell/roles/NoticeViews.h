#pragma once

#include <cstdint>
#include <string>

namespace CommonMessage {
class DownTimePage;
class LimitFBDetails;
class VersionUpdateResponse;
}  // namespace CommonMessage

namespace shell {

// The login's notices: mandatory update, maintenance and the social-login limit.
class NoticeViews {
  public:
    virtual ~NoticeViews() = default;
    // False when there is no mandatory-update popup.
    virtual bool showMandatoryUpdate(const CommonMessage::VersionUpdateResponse& update) = 0;
    virtual void showMaintenance(const CommonMessage::DownTimePage& downtime) = 0;
    virtual void showLimitedLogin(const CommonMessage::LimitFBDetails& details, int64_t fbid,
                                  const std::string& name) = 0;
};

}  // namespace shell
