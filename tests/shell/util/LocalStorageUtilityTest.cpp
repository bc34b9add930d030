/*
 * Checks typed key-value helpers over a preferences store that the fixture can flush and reopen.
 * Values of several types share one set of keys, so the type written decides what the getters find
 * later. Absent or unusable entries come back as empty defaults instead of errors, and hasEntry
 * tells a stored zero from nothing.
 */
#include "shell/util/LocalStorageUtility.h"

#include <gtest/gtest.h>

#include "shell/util/CommonData.h"
#include "tests/shell/PrefsFixture.h"

namespace shell {
namespace {

using LocalStorage = PrefsFixture;

TEST_F(LocalStorage, BooleansAreOneAndZeroAndReadTrueOnlyForOne) {
    LocalStorageUtility::storeLocally("flag", true);
    EXPECT_EQ(LocalStorageUtility::getIntValue("flag"), 1);
    EXPECT_TRUE(LocalStorageUtility::getBooleanValue("flag"));
    LocalStorageUtility::storeLocally("flag", false);
    EXPECT_EQ(LocalStorageUtility::getIntValue("flag"), 0);
    EXPECT_FALSE(LocalStorageUtility::getBooleanValue("flag"));
    // Being nonzero is not enough: 2 and -1 are valid integers but read as false.
    for (int32_t stored : {2, -1}) {
        LocalStorageUtility::storeLocally("flag", stored);
        EXPECT_FALSE(LocalStorageUtility::getBooleanValue("flag")) << stored;
    }
    // A text literal is stored as text, not as a boolean.
    LocalStorageUtility::storeLocally("name", "Asha");
    EXPECT_EQ(LocalStorageUtility::getStringValue("name"), "Asha");
    EXPECT_EQ(LocalStorageUtility::getIntValue("name"), 0);
}

TEST_F(LocalStorage, AbsentKeysReadEmptyAndEntriesSurviveARestart) {
    EXPECT_EQ(LocalStorageUtility::getStringValue("never"), "");
    EXPECT_EQ(LocalStorageUtility::getIntValue("never"), 0);
    EXPECT_EQ(LocalStorageUtility::getFloatValue("never"), 0.0f);
    EXPECT_FALSE(LocalStorageUtility::getBooleanValue("never"));
    EXPECT_FALSE(LocalStorageUtility::hasEntry("never"));

    // Zero is also what an absent key reads as, so hasEntry is needed to see that this one was
    // written.
    LocalStorageUtility::storeLocally("zero", int32_t{0});
    LocalStorageUtility::storeLocally("ratio", 0.25f);
    LocalStorageUtility::saveConfig("server", "10.0.0.7");
    EXPECT_TRUE(LocalStorageUtility::hasEntry("zero"));
    // The flush has to succeed before the reopen, or the values read afterwards would prove
    // nothing about saving.
    ASSERT_TRUE(prefs().flush());
    reopen();
    EXPECT_TRUE(LocalStorageUtility::hasEntry("zero"));
    EXPECT_EQ(LocalStorageUtility::getFloatValue("ratio"), 0.25f);
    EXPECT_EQ(LocalStorageUtility::getConfig("server"), "10.0.0.7");

    LocalStorageUtility::clearData("zero");
    LocalStorageUtility::clearConfig("server");
    EXPECT_FALSE(LocalStorageUtility::hasEntry("zero"));
    EXPECT_EQ(LocalStorageUtility::getConfig("server"), "");
}

TEST_F(LocalStorage, SavedPlayerIdRoundTripsAndRefusesJunk) {
    EXPECT_EQ(LocalStorageUtility::getCurrentlySavedPlayerID(), std::nullopt);
    // Negative ids and 0 are real values, distinct from nullopt. The last id is 2^53 + 1, which a
    // double cannot hold, so a detour through floating point would change it.
    for (int64_t id : {int64_t{-5}, int64_t{0}, int64_t{9'007'199'254'740'993}}) {
        LocalStorageUtility::setCurrentPlayerID(id);
        EXPECT_EQ(LocalStorageUtility::getCurrentlySavedPlayerID(), id);
    }
    // The junk goes under the same key as a saved id. The whole text must be a number: trailing
    // letters and a leading space are refused, and twenty nines exceed int64_t.
    for (const char* junk : {"", "12a", " 12", "99999999999999999999"}) {
        LocalStorageUtility::storeLocally(LocalStorageUtility::LOGGED_IN_PLAYER_ID, junk);
        EXPECT_EQ(LocalStorageUtility::getCurrentlySavedPlayerID(), std::nullopt) << junk;
    }
}

TEST_F(LocalStorage, LanguageAndVibration) {
    EXPECT_FALSE(LocalStorageUtility::hasSelectedLanguage());
    LocalStorageUtility::saveCurrentLanguage("Hindi");
    EXPECT_TRUE(LocalStorageUtility::hasSelectedLanguage());
    EXPECT_EQ(LocalStorageUtility::getCurrentLanguage(), "Hindi");

    // CommonData reads the same stored entry, so vibration is off until a true is written under
    // its key.
    EXPECT_FALSE(CommonData::getIsVibrationOn());
    LocalStorageUtility::storeLocally(LocalStorageUtility::VIBRATION_PREF_VALUE, true);
    EXPECT_TRUE(CommonData::getIsVibrationOn());
}

TEST(LocalStorageDetached, ReadsNothingAndDropsWrites) {
    // This test uses no fixture and detaches the store, so calls must cope with having nothing
    // behind them.
    LocalStorageUtility::attach(nullptr);
    LocalStorageUtility::storeLocally("k", int32_t{1});
    EXPECT_FALSE(LocalStorageUtility::hasEntry("k"));
    EXPECT_EQ(LocalStorageUtility::getStringValue("k"), "");
}

}  // namespace
}  // namespace shell
