// Launch-URL queries on a testing device: whatever the text, a non-production choice has a
// well-formed host and port.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "shell/state/GameConstants.h"
#include "shell/state/GameData.h"
#include "shell/state/ServerConfiguration.h"

// Runs fuzz text through the launch-query parser and then the server setup, and aborts when a
// result breaks one of the conditions checked below.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    shell::GameData gameData;
    gameData.isTestingDevice = true;
    gameData.setUrlQueries(text);
    // The same bytes also serve as the last argument, cut to 64 characters; substr accepts shorter
    // or empty text as it is.
    const auto outcome = shell::ServerConfiguration::setupServer(gameData, "com.brennick.kestova.playstore",
                                                                 true, std::string(text.substr(0, 64)));
    if (!outcome.isProduction) {
        if (!shell::ServerConfiguration::isValidHost(gameData.getCurrentConfig("server")))
            std::abort();
        if (!shell::ServerConfiguration::isValidPort(gameData.getCurrentConfig("port")))
            std::abort();
    }
    // Holds for both outcomes: the returned configuration has as many entries as
    // AVAILABLE_CONFIGURATIONS.
    if (outcome.config.size() != shell::GameConstants::AVAILABLE_CONFIGURATIONS.size())
        std::abort();
    return 0;
}
