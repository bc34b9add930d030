/*
 * Fills user records field by field and checks how email, player id and social id combine into the
 * logged-in answer, then that clearing a used record undoes it.
 */
#include "shell/state/UserData.h"

#include <gtest/gtest.h>

namespace shell {
namespace {

TEST(UserData, LoggedInWithAUsableEmailAPlayerIdOrASocialLogin) {
    struct Case {
        const char* email;
        int64_t playerID;
        int64_t socialID;
        bool social;
        bool loggedIn;
    };
    // One usable field is enough. An email counts unless it is empty or exactly "na", so "NA" logs
    // in; a player id of 5 counts but 0 and -1 do not; a social id has to pass 1000, so 1000 fails
    // and 1001 succeeds.
    const Case cases[] = {
        {"", 0, 0, false, false},   {"na", 0, 0, false, false},    {"a@b.test", 0, 0, false, true},
        {"", 5, 0, false, true},    {"na", 0, 1000, false, false}, {"na", 0, 1001, true, true},
        {"", -1, -1, false, false}, {"NA", 0, 0, false, true},
    };
    for (const auto& c : cases) {
        UserData user;
        user.email = c.email;
        user.playerID = c.playerID;
        user.appScopedFbUserID = c.socialID;
        EXPECT_EQ(user.isFBLogin(), c.social) << c.email << "/" << c.playerID << "/" << c.socialID;
        EXPECT_EQ(user.isLoggedIn(), c.loggedIn) << c.email << "/" << c.playerID << "/" << c.socialID;
    }
}

TEST(UserData, ClearedRecordIsLoggedOut) {
    UserData user;
    user.playerID = 9;
    user.appScopedFbUserID = 123456;
    user.email = "a@b.test";
    user.requestedUsers = {1, 2};
    user.clearData();
    EXPECT_FALSE(user.isFBLogin());
    EXPECT_FALSE(user.isLoggedIn());
    // The cleared social id is -1 rather than 0; both lie below the social-login threshold.
    EXPECT_EQ(user.appScopedFbUserID, -1);
    EXPECT_EQ(user.firstName, "na");
    EXPECT_TRUE(user.requestedUsers.empty());
}

}  // namespace
}  // namespace shell
