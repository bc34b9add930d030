/*
 * Checks that the no-limit answer comes from a table fetched through a replaceable hook, and that
 * quick-chat keys map to display texts, with an unmatched key giving an empty string.
 */
#include <gtest/gtest.h>

#include <optional>

#include "shell/state/TeenPattiGameData.h"

namespace shell {
namespace {

TEST(TeenPattiGameData, TheNoLimitTestReadsOnlyThePotLimitOfTheStoredTable) {
    TeenPattiGameData data;
    EXPECT_FALSE(data.isNoLimitTable()) << "no module: nothing stored";
    std::optional<TeenPattiTable> stored;
    // The lambda captures stored by reference, so each later assignment changes what the next
    // isNoLimitTable() call sees.
    data.storedTable = [&stored] { return stored; };
    EXPECT_FALSE(data.isNoLimitTable()) << "nothing stored";
    struct Case {
        int64_t chaalLimit, potLimit;
        bool noLimit;
    };
    // A pot limit of zero or below means no limit: 100/-5 passes, while 0/1000 does not, although
    // its chaal limit is 0.
    for (const Case c :
         {Case{100, 0, true}, Case{100, -5, true}, Case{0, 1000, false}, Case{100, 1000, false}}) {
        stored = TeenPattiTable{false, c.chaalLimit, c.potLimit};
        EXPECT_EQ(data.isNoLimitTable(), c.noLimit) << c.chaalLimit << "/" << c.potLimit;
    }
    data.templateId = 9;
    data.reset();
    EXPECT_EQ(data.templateId, 0);
    EXPECT_TRUE(data.storedTable) << "the module's hook outlives a reset";
}

TEST(TeenPattiGameData, QuickChatTextsByTheServersKeys) {
    EXPECT_EQ(TeenPattiGameData::getChatTemplateData("well_played"), "Well Played!");
    EXPECT_EQ(TeenPattiGameData::getChatTemplateData("i_love_drumlinandroid"), "I love Kestova");
    EXPECT_EQ(TeenPattiGameData::getChatTemplateData("oops_i_shouldnt_have_played"), "Oops! wrong move!!");
    EXPECT_EQ(TeenPattiGameData::getChatTemplateData(""), "");
    EXPECT_EQ(TeenPattiGameData::getChatTemplateData("WELL_PLAYED"), "") << "keys match exactly";
}

}  // namespace
}  // namespace shell
