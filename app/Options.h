#pragma once

#include <optional>
#include <string>

namespace cardclient {

// What the command line asked for.
struct Options {
    bool headless = false;
    std::string dataDir;
    std::string packageId;
    std::string launchUrl;
    bool testingDevice = false;
    bool automation = false;
    std::optional<double> exitAfterSeconds;
    std::string screenshotPath;
    // The asset server of the custom-message configuration, "" for the deployment's.
    std::string assetHost;
    // The host (and port) promotion and player pictures come from, "" for the deployment's.
    std::string imageHost;
    // The game-server connection: connect (and name lookup) and login time-outs, and the first
    // redial delay after a lost connection (doubling to 30 s while the losses go on).
    double connectTimeoutSeconds = 10;
    double loginTimeoutSeconds = 15;
    double redialDelaySeconds = 1;
    // A game's developer scene to start in instead of the splash ("poker"); debug builds only.
    std::string developerScene;
};

// Runs the client until it quits or the exit time passes; returns the process exit code.
int runClient(const Options& options);

}  // namespace cardclient
