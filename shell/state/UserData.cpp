/*
 * Holds the single player record, created at its first use, and the reset after which isLoggedIn()
 * returns false.
 */
#include "shell/state/UserData.h"

namespace shell {

UserData& UserData::instance() {
    static UserData data;
    return data;
}

void UserData::clearData() {
    playerID = 0;
    appScopedFbUserID = -1;
    fbBusinessToken = firstName = lastName = email = gender = link = locale = "na";
    timezone = 0;
    loginChannel = 0;
    loginCount = 0;
    requestedUsers.clear();
}

}  // namespace shell
