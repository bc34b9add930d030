#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace shell {

// The signed-in player. Written on the main thread; callbacks from other threads hand their
// results over first.
class UserData {
  public:
    static UserData& instance();

    int64_t playerID = 0;
    // 10000 marks that the next connection repeats the social sign-in.
    int64_t appScopedFbUserID = 0;
    std::string fbBusinessToken;
    std::string firstName;
    std::string lastName;
    std::string email;
    double timezone = 0;
    std::string gender;
    std::string link;
    std::string locale;
    int32_t loginChannel = 0;
    int32_t loginCount = 0;
    std::vector<int64_t> requestedUsers;

    bool isFBLogin() const { return appScopedFbUserID > 1000; }
    // A usable e-mail, a player id or a social login.
    bool isLoggedIn() const { return (!email.empty() && email != "na") || playerID > 0 || isFBLogin(); }

    // The logged-out state: social id -1 and texts "na".
    void clearData();
};

}  // namespace shell
