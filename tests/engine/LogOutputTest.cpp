/*
 * Checks that registered secrets are replaced by "***" in log lines, several times in one line if
 * need be. The list is static and shared by the process, so the test empties it first and last.
 */
#include "engine/LogOutput.h"

#include <gtest/gtest.h>

using engine::LogOutput;

TEST(LogOutput, EverySecretIsMaskedWhereverItAppears) {
    LogOutput::clearSecrets();
    LogOutput::addSecret("e7a66f934ddd8d86e12ea78261ab3b27");  // a session id
    LogOutput::addSecret("3f3f046b89a8fade2369");              // a device id
    LogOutput::addSecret("e700f5ef");                          // part of the first: the whole goes first
    LogOutput::addSecret("short");                             // too short to tell from a word
    struct Case {
        const char* line;
        const char* logged;
    };
    // The JSON case has the long id followed directly by its own 8-character prefix, giving two
    // masks in a row. Masking the prefix first would leave the rest of the long id readable.
    const Case cases[] = {
        {"initializeGame : GameData.Instance.sessionId = e7a66f934ddd8d86e12ea78261ab3b27",
         "initializeGame : GameData.Instance.sessionId = ***"},
        {"X-J : getDeviceDetails : deviceID = 3f3f046b89a8fade2369",
         "X-J : getDeviceDetails : deviceID = ***"},
        {"http://h/wc/"
         "a?st1=1&st3=3f3f046b89a8fade2369&did=3f3f046b89a8fade2369&sid=e7a66f934ddd8d86e12ea78261ab3b27",
         "http://h/wc/a?st1=1&st3=***&did=***&sid=***"},
        {R"({"sessionId":"e700f5ef90349173516c30983a8ad52ae700f5ef"})", R"({"sessionId":"******"})"},
        {"nothing secret here, short", "nothing secret here, short"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LogOutput::mask(c.line), c.logged);
    LogOutput::clearSecrets();
    // With the list empty the same id passes unchanged: masking goes by registered values, not by
    // how a string looks.
    EXPECT_EQ(LogOutput::mask("sid=e7a66f934ddd8d86e12ea78261ab3b27"),
              "sid=e7a66f934ddd8d86e12ea78261ab3b27");
}
