#pragma once

#include <string>
#include <string_view>

namespace shell {
class DeviceData;
class UserData;
}  // namespace shell

namespace login {

// The debug texts of the player and device records, as log lines carry them. The player's
// e-mail and business token are masked: a log line is no place for them.
class RecordText {
  public:
    // "{playerID:5,appScopedFbUserID:-1,...,apprequests:[]logincong:0,}"
    static std::string toString(const shell::UserData& user);
    // "{model:...,osVersion:...,...,adID:...}"; the push token is masked too.
    static std::string ToString(const shell::DeviceData& device);
    // A secret as a log line may show it: "" and "na" as they are, anything else "***".
    static std::string mask(std::string_view secret);
};

}  // namespace login
