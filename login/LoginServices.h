#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "transport/ClientServices.h"

namespace engine {
class HttpClient;
}

namespace login {

class SocialSdk;

// The roads from the login to the platform's own code and to the neighbours built elsewhere (the
// native bridge, tracking on a named path, attribution, the store's purchase service). Each hook
// may be empty; an empty hook does nothing and reads as "", false or none. The application fills
// them at start-up; tests fill what they watch. The shell's ControllerServices carries the rest
// (toasts, tracking, permissions, the busy cursor, the platform facts).
class LoginServices {
  public:
    static LoginServices& instance();

    // --- native bridge ---
    // Makes a new session id and reads it back.
    std::function<std::string()> generateSessionID;
    // Refreshes DeviceData's connection type.
    std::function<void()> setConnectionType;
    // The platform's own guest login; its answer comes back through the login handler.
    std::function<void()> loginAsGuest;
    // The processor architecture text ("arm64-v8a", "x86_64").
    std::function<std::string()> processorArchitecture;
    // The native device map (fills DeviceData where the platform has one).
    std::function<void()> getDeviceDetails;

    // --- the engine's device facts ---
    std::function<std::string()> deviceModel;
    std::function<std::string()> operatingSystem;
    std::function<std::string()> deviceUniqueIdentifier;
    // Asks for the advertising id; the answer (id, tracking enabled, error text) comes on the main
    // thread.
    using AdIdCallback =
        std::function<void(const std::string& adId, bool trackingEnabled, const std::string& errorMsg)>;
    std::function<void(AdIdCallback done)> requestAdvertisingIdentifier;

    // --- tracking and attribution ---
    // The tracking record sent on one of the collector's paths ("/cf" before sign-in).
    std::function<void(const CommonLibrary::TrackingEvent& event, const std::string& path)> trackOnPath;
    // Attribution start: application id, developer key, currency, device id.
    std::function<void(const std::string& appId, const std::string& devKey, const std::string& currency,
                       const std::string& deviceId)>
        initAttribution;
    std::function<void(int32_t loginCount)> trackAttributionLogin;

    // --- neighbours ---
    // The common assets are in (the asset loader's answer when empty).
    std::function<bool()> commonAssetsLoaded;
    // The current table's leave-table request, which closes the socket (tables only).
    std::function<void()> leaveTable;

    // --- store ---
    // The purchase service for the one product of an unfinished purchase.
    std::function<void(int32_t productId)> initializeStorePurchasingSingle;

    // --- not owned ---
    engine::HttpClient* http = nullptr;
    SocialSdk* socialSdk = nullptr;

    void reset() { *this = LoginServices{}; }
    std::vector<std::string> emptyRequired() const;
};

}  // namespace login
