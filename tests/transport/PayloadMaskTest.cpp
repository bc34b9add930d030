#include "transport/PayloadMask.h"

#include <gtest/gtest.h>

#include <string>

namespace CommonLibrary {
namespace {

// What a payload log line keeps and what it hides.
TEST(PayloadMaskTest, SecretValuesAreHiddenByNameOrByTheWordsInTheName) {
    struct Case {
        const char* json;
        const char* logged;
    };
    const Case cases[] = {
        // the fixed names, any case
        {R"({"accessToken":"abc","name":"Ann"})", R"({"accessToken":"***","name":"Ann"})"},
        {R"({"REGKEY":"r1","receipt":{"a":[1,2]},"payload":"p"})",
         R"({"REGKEY":"***","receipt":"***","payload":"***"})"},
        // names that contain a secret word
        {R"({"refreshToken":"t","userPassword":"p","clientSecret":"s"})",
         R"({"refreshToken":"***","userPassword":"***","clientSecret":"***"})"},
        {R"({"sessionId":"s","SRsignatureV2":"x","otpCode":1234})",
         R"({"sessionId":"***","SRsignatureV2":"***","otpCode":"***"})"},
        {R"({"altPhone":"98","MobileNo":"97","msisdn":"96","list":[{"userMobile":"95"}]})",
         R"({"altPhone":"***","MobileNo":"***","msisdn":"***","list":[{"userMobile":"***"}]})"},
        // escapes in the name do not hide it
        {R"({"access\u0054oken":"abc","ph\u006Fne":"98","pass\u0077ord":"p"})",
         R"({"access\u0054oken":"***","ph\u006Fne":"***","pass\u0077ord":"***"})"},
        {R"({"\u0073\u0065\u0073\u0073\u0069\u006f\u006e":"s"})",
         R"({"\u0073\u0065\u0073\u0073\u0069\u006f\u006e":"***"})"},
        // ordinary fields, secret words inside values, and text that is not JSON stay as they are
        {R"({"playerID":5,"name":"my token","chips":[1,2]})",
         R"({"playerID":5,"name":"my token","chips":[1,2]})"},
        {R"(not json "token": )", R"(not json "token": )"},
        {R"({"bad\u00":"x","token")", R"({"bad\u00":"x","token")"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PayloadMask::mask(c.json), c.logged) << c.json;
}

TEST(PayloadMaskTest, TheClientsOwnSessionIdIsHiddenWhereverItAppears) {
    PayloadMask::setSessionId("0123456789abcdef0123456789abcdef");
    EXPECT_EQ(
        PayloadMask::mask(
            R"({"deviceId":"00000123456789abcdef0123456789abcdef","note":"id 0123456789abcdef0123456789abcdef."})"),
        R"({"deviceId":"0000***","note":"id ***."})");
    PayloadMask::setSessionId("12");  // too short to tell from ordinary text
    EXPECT_EQ(PayloadMask::mask(R"({"chips":12})"), R"({"chips":12})");
    PayloadMask::setSessionId("");
}

}  // namespace
}  // namespace CommonLibrary
