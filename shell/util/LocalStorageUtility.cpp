/*
 * Keeps small named values in one preference store, which the application hands over through
 * attach. The named helpers for language, player id, config, push and permission data all end in
 * the typed storeLocally overloads, the getters, clearData or hasEntry, and those alone touch the
 * store. The helpers add no prefix of their own, so they share one key space: the same name used
 * for a config and for push data is the same entry.
 */
#include "shell/util/LocalStorageUtility.h"

#include <atomic>
#include <charconv>

#include "engine/Prefs.h"

namespace shell {

namespace {

// Atomic so that one thread may attach while another reads; this covers the pointer only, so the
// store must outlive every call made through it.
std::atomic<engine::Prefs*> store{nullptr};

}  // namespace

void LocalStorageUtility::attach(engine::Prefs* prefs) {
    store = prefs;
}

engine::Prefs* LocalStorageUtility::attached() {
    return store;
}

void LocalStorageUtility::storeLocally(std::string_view name, std::string_view value) {
    // Loaded once into a local, so the null test and the write use the same store even if attach
    // runs in between.
    if (auto* p = store.load())
        p->setString(name, value);
}

void LocalStorageUtility::storeLocally(std::string_view name, int32_t value) {
    if (auto* p = store.load())
        p->setInt(name, value);
}

void LocalStorageUtility::storeLocally(std::string_view name, float value) {
    if (auto* p = store.load())
        p->setFloat(name, value);
}

void LocalStorageUtility::storeLocally(std::string_view name, bool value) {
    // The int32_t picks the integer overload; passing the bool on would call this same function
    // without end.
    storeLocally(name, int32_t{value ? 1 : 0});
}

std::string LocalStorageUtility::getStringValue(std::string_view name) {
    auto* p = store.load();
    return p ? p->getString(name) : std::string();
}

int32_t LocalStorageUtility::getIntValue(std::string_view name) {
    auto* p = store.load();
    return p ? p->getInt(name) : 0;
}

float LocalStorageUtility::getFloatValue(std::string_view name) {
    auto* p = store.load();
    return p ? p->getFloat(name) : 0.0f;
}

bool LocalStorageUtility::getBooleanValue(std::string_view name) {
    return getIntValue(name) == 1;
}

void LocalStorageUtility::clearData(std::string_view name) {
    if (auto* p = store.load())
        p->remove(name);
}

bool LocalStorageUtility::hasEntry(std::string_view name) {
    auto* p = store.load();
    // Tells a stored "" or 0 from an absent key, which the getters cannot.
    return p && p->has(name);
}

void LocalStorageUtility::setCurrentPlayerID(int64_t playerID) {
    // Saved as text because the integer overload holds only 32 bits. The view points into a
    // temporary string that lives until the whole statement ends, so it stays valid during the
    // call.
    storeLocally(LOGGED_IN_PLAYER_ID, std::string_view(std::to_string(playerID)));
}

std::optional<int64_t> LocalStorageUtility::getCurrentlySavedPlayerID() {
    const std::string text = getStringValue(LOGGED_IN_PLAYER_ID);
    int64_t id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    // from_chars stops at the first character it cannot use: "12ab" gives 12 without an error, and
    // only the end test turns it down. A number too large for 64 bits fails through the error
    // code.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return id;
}

void LocalStorageUtility::saveCurrentLanguage(std::string_view currentLanguage) {
    storeLocally(CURRENT_LANGUAGE, currentLanguage);
}

std::string LocalStorageUtility::getCurrentLanguage() {
    return getStringValue(CURRENT_LANGUAGE);
}

bool LocalStorageUtility::hasSelectedLanguage() {
    return hasEntry(CURRENT_LANGUAGE);
}

void LocalStorageUtility::saveConfig(std::string_view configName, std::string_view configuration) {
    storeLocally(configName, configuration);
}

std::string LocalStorageUtility::getConfig(std::string_view configName) {
    return getStringValue(configName);
}

void LocalStorageUtility::clearConfig(std::string_view configName) {
    clearData(configName);
}

void LocalStorageUtility::savePushNotifData(std::string_view name, std::string_view value) {
    storeLocally(name, value);
}

std::string LocalStorageUtility::getPushNotifData(std::string_view name) {
    return getStringValue(name);
}

void LocalStorageUtility::clearPushNotifData(std::string_view name) {
    clearData(name);
}

void LocalStorageUtility::savePermissionConfig(std::string_view name, std::string_view value) {
    storeLocally(name, value);
}

std::string LocalStorageUtility::getPermissionConfig(std::string_view name) {
    return getStringValue(name);
}

void LocalStorageUtility::clearPermissionConfig(std::string_view name) {
    clearData(name);
}

}  // namespace shell
