#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "shell/state/GameData.h"

namespace shell {

// Chooses, once per run, the game server, web collector and invite base the client talks to.
// The edition follows the application identifier. Only a device the platform marks as testing
// may take another server, from the launch URL or from a choice saved on an earlier run, and
// such a choice is used only when its host and port are well formed.
class ServerConfiguration {
  public:
    // What the caller still has to do with the choice.
    struct Outcome {
        GameData::Config config;
        bool isProduction = true;
        // Non-production: the toast to show ("Connecting to : " and the server).
        std::optional<std::string> toast;
        // The tracking sender's base address.
        std::string webCollectorURL;
    };

    static bool isRummyEdition(std::string_view packageIdentifier);
    // The seven keys with the running edition's production values.
    static GameData::Config productionConfig(std::string_view packageIdentifier);

    // Builds the configuration, stores it in GameData (currentConfig, isProductionServer) and saves
    // it (non-production) or deletes what was saved (production). automationEnabled is the native
    // bridge's automation switch; serverparameter a server host from the QA hook.
    static Outcome setupServer(GameData& gameData, std::string_view packageIdentifier, bool automationEnabled,
                               std::optional<std::string> serverparameter = std::nullopt);

    // A host name (labels of letters, digits and "-"), a dotted IPv4 address or an IPv6 literal.
    static bool isValidHost(std::string_view host);
    // Decimal 1 to 65535.
    static bool isValidPort(std::string_view port);

    static constexpr const char* SERVER_PARAMETER_KEY = "serverparameter";
    static constexpr const char* TOAST_PREFIX = "Connecting to : ";
};

}  // namespace shell
