/*
 * Pins down the plain state that GameData holds: launch queries, the table id, screen extents, the
 * minimum buy-in and the current configuration. Most of it lives in the object, but the extents
 * are static and the buy-in goes through local storage, so those two outlast a single GameData.
 */
#include "shell/state/GameData.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/shell/PrefsFixture.h"

namespace shell {
namespace {

TEST(GameData, LaunchUrlQueries) {
    struct Case {
        const char* text;
        std::map<std::string, std::string, std::less<>> queries;
    };
    // Pairs are split at "&" and then at "=". Of "k=1=2" only the part up to the second "="
    // counts, a repeated key keeps its last value, and an empty piece as in "x=1&&y=2" is skipped.
    // A piece with "=" but no key is kept under the empty key.
    const Case cases[] = {
        {"server=a&port=b&flag", {{"server", "a"}, {"port", "b"}, {"flag", ""}}},
        {"k=1=2", {{"k", "1"}}},
        {"k=1&k=2", {{"k", "2"}}},
        {"a=&=v", {{"a", ""}, {"", "v"}}},
        {"", {}},
        {"x=1&&y=2", {{"x", "1"}, {"y", "2"}}},
    };
    for (const auto& c : cases) {
        GameData data;
        data.setUrlQueries(c.text);
        EXPECT_EQ(data.urlQueries(), c.queries) << c.text;
    }
}

TEST(GameData, TableIdIsShownOnlyWhenPositiveAgainstANonProductionServer) {
    GameData data;
    std::vector<int64_t> shown;
    data.tableIdDisplay = [&](int64_t id) { shown.push_back(id); };
    // A new GameData counts as production, so 42 is not shown. Of the three ids that follow, only
    // 77 is above zero.
    data.setCurrTableID(42);
    data.isProductionServer = false;
    for (int64_t id : {int64_t{0}, int64_t{-3}, int64_t{77}})
        data.setCurrTableID(id);
    EXPECT_EQ(shown, std::vector<int64_t>{77});
    EXPECT_EQ(data.currTableID(), 77);
}

TEST(GameData, ScreenExtentsTakeTheLongerSideAsWidth) {
    // Portrait and landscape must give the same extents, with the origin in the middle: 1280 wide
    // runs from -640 to 640.
    for (auto [w, h] : {std::pair{720, 1280}, std::pair{1280, 720}}) {
        GameData::setScreenExtents(w, h);
        EXPECT_EQ(GameData::TOTAL_SCREEN_WIDTH, 1280);
        EXPECT_EQ(GameData::TOTAL_SCREEN_HEIGHT, 720);
        EXPECT_EQ(GameData::LEFT_END, -640);
        EXPECT_EQ(GameData::RIGHT_END, 640);
        EXPECT_EQ(GameData::TOP_END, 360);
        EXPECT_EQ(GameData::BOTTOM_END, -360);
    }
    // Odd sizes drop the half: 2001 gives -1000 and 1001 gives -500, not -501.
    GameData::setScreenExtents(2001, 1001);
    EXPECT_EQ(GameData::LEFT_END, -1000);
    EXPECT_EQ(GameData::BOTTOM_END, -500);
    // The extents are static, so ordinary values are put back for the tests that follow.
    GameData::setScreenExtents(1280, 720);
}

using GameDataStorage = PrefsFixture;

TEST_F(GameDataStorage, MinBuyInLivesInLocalStorage) {
    GameData data;
    EXPECT_EQ(data.minBuyIn(), 0);
    data.setMinBuyIn(500);
    // Read through a new object, so the 500 can only have come from storage.
    EXPECT_EQ(GameData().minBuyIn(), 500);
    EXPECT_EQ(LocalStorageUtility::getIntValue("MinBuyIn"), 500);
}

// A missing key reads as an empty string, both before a configuration is set and when the one set
// lacks that key.
TEST(GameData, CurrentConfigReadsEmptyForAMissingKey) {
    GameData data;
    EXPECT_EQ(data.getCurrentConfig("server"), "");
    data.setCurrentConfig({{"server", "h"}});
    EXPECT_EQ(data.getCurrentConfig("server"), "h");
    EXPECT_EQ(data.getCurrentConfig("port"), "");
}

}  // namespace
}  // namespace shell
