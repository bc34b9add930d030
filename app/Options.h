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
};

// Runs the client until it quits or the exit time passes; returns the process exit code.
int runClient(const Options& options);

}  // namespace cardclient
