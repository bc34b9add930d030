#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Prefs;
}

namespace shell {

// The one road to the preference store. Booleans are the integers 1 and 0 and read true only for
// 1; an absent key reads "", 0 or 0.0. It never flushes: only the asset loader does.
class LocalStorageUtility {
  public:
    static constexpr const char* CURRENT_LANGUAGE = "currentLanguage";
    static constexpr const char* SOUND_PREF_VALUE = "soundPrefValue";
    static constexpr const char* VIBRATION_PREF_VALUE = "vibrationPrefValue";
    static constexpr const char* LOGGED_IN_PLAYER_ID = "loggedInPlayerID";
    static constexpr const char* PLAYER_TURN_COUNT = "playerTurnCount";
    static constexpr const char* JACKPOTHINT_PREF_VALUE = "jackpothintpref3";

    // The store the application opened; not owned. Without one, reads find nothing and writes
    // are dropped.
    static void attach(engine::Prefs* prefs);
    static engine::Prefs* attached();

    static void storeLocally(std::string_view name, std::string_view value);
    // Keeps a text literal from choosing the bool overload.
    static void storeLocally(std::string_view name, const char* value) {
        storeLocally(name, std::string_view(value));
    }
    static void storeLocally(std::string_view name, int32_t value);
    static void storeLocally(std::string_view name, float value);
    static void storeLocally(std::string_view name, bool value);

    static std::string getStringValue(std::string_view name);
    static int32_t getIntValue(std::string_view name);
    static float getFloatValue(std::string_view name);
    static bool getBooleanValue(std::string_view name);
    static void clearData(std::string_view name);
    static bool hasEntry(std::string_view name);

    static void setCurrentPlayerID(int64_t playerID);
    // None when nothing, or no decimal number, is saved.
    static std::optional<int64_t> getCurrentlySavedPlayerID();

    static void saveCurrentLanguage(std::string_view currentLanguage);
    static std::string getCurrentLanguage();
    static bool hasSelectedLanguage();

    static void saveConfig(std::string_view configName, std::string_view configuration);
    static std::string getConfig(std::string_view configName);
    static void clearConfig(std::string_view configName);

    static void savePushNotifData(std::string_view name, std::string_view value);
    static std::string getPushNotifData(std::string_view name);
    static void clearPushNotifData(std::string_view name);

    static void savePermissionConfig(std::string_view name, std::string_view value);
    static std::string getPermissionConfig(std::string_view name);
    static void clearPermissionConfig(std::string_view name);
};

}  // namespace shell
