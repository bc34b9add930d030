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

// A frame's JSON may be a megabyte: its log line keeps the first few KB, masked before the cut.
TEST(PayloadMaskTest, LongPayloadsAreCutAfterMaskingOnACharactersBoundary) {
    const std::string id = "0123456789abcdef0123456789abcdef";
    PayloadMask::setSessionId(id);
    const std::string filler(PayloadMask::LOG_BYTES - 10, 'x');
    struct Case {
        const char* name;
        std::string json;
    };
    const Case cases[] = {
        {"a megabyte of text", R"({"a":")" + std::string(1 << 20, 'y') + R"("})"},
        // The session id and a token straddle the cut: neither may show even in part.
        {"session id across the cut", R"({"a":")" + filler + id + R"("})"},
        {"token across the cut", R"({"a":")" + filler + R"(","accessToken":"secretsecretsecret"})"},
        // Two-byte characters: the cut never splits one.
        {"characters across the cut", R"({"a":")" +
                                          [] {
                                              std::string s;
                                              for (std::size_t i = 0; i < PayloadMask::LOG_BYTES; ++i)
                                                  s += "\xc3\xa9";
                                              return s;
                                          }() +
                                          R"("})"},
    };
    for (const Case& c : cases) {
        const std::string logged = PayloadMask::mask(c.json);
        EXPECT_LE(logged.size(), PayloadMask::LOG_BYTES + 32) << c.name;
        EXPECT_NE(logged.find(" bytes)"), std::string::npos) << c.name;
        EXPECT_EQ(logged.find(id.substr(0, 8)), std::string::npos) << c.name;
        EXPECT_EQ(logged.find("secretsecret"), std::string::npos) << c.name;
        const std::string kept = logged.substr(0, logged.rfind("... ("));
        // Every byte kept belongs to a whole character.
        for (std::size_t i = 0; i < kept.size();) {
            const auto lead = static_cast<unsigned char>(kept[i]);
            const std::size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            ASSERT_LE(i + n, kept.size()) << c.name << ": a character cut at the end";
            i += n;
        }
    }
    PayloadMask::setSessionId("");
}

}  // namespace
}  // namespace CommonLibrary
