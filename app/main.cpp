// cardclient: the desktop client. Parses the command line, builds the engine and runs it.
#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>

#include "app/Options.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Runner.h"

// Turns the command line into one Options value and hands it to runClient, whose result becomes
// the exit status. Each option is bound to a field, so parsing writes straight into that value,
// and an option left out keeps the field's default. Parsing ends before runClient is called, so a
// rejected command line starts nothing.
int main(int argc, char** argv) {
    // A reader that goes away (the automation harness closing our standard output) must be a
    // failed write, not the end of the client.
    std::signal(SIGPIPE, SIG_IGN);
    // Declared before the parser, which holds references to its fields until parse has written
    // them.
    cardclient::Options options;
    CLI::App cli{"cardclient: the card-game client"};
    cli.add_flag("--headless", options.headless, "no window; frames run on the clock");
    cli.add_option("--data-dir", options.dataDir, "private data folder (prefs, caches, downloads)");
    cli.add_option("--package", options.packageId, "application identifier that selects the edition");
    cli.add_option("--launch-url", options.launchUrl, "delivered as the platform's launch URL");
    cli.add_flag("--testing-device", options.testingDevice, "the platform reports a testing device");
    cli.add_flag("--automation", options.automation, "QA automation hook on standard input and output");
    // The check runs while parsing: 0 is accepted, -1 is refused.
    cli.add_option("--exit-after", options.exitAfterSeconds, "stop cleanly after that many seconds")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--screenshot", options.screenshotPath,
                   "with a window: save the last frame as PNG on exit");
    cli.add_option(
        "--asset-host", options.assetHost,
        "asset server of the custom-message configuration and the help bundles (\"http://host:port\")");
    cli.add_option("--image-host", options.imageHost,
                   "host of the promotion and player pictures (\"host:port\", fetched over http)");
    // Zero is refused here, unlike for the redial delay, where 0 passes.
    cli.add_option("--connect-timeout", options.connectTimeoutSeconds,
                   "seconds a connect to the game server may take, name lookup included (10)")
        ->check(CLI::PositiveNumber);
    cli.add_option("--login-timeout", options.loginTimeoutSeconds,
                   "seconds the login exchange may take before the client reconnects, and a request behind "
                   "the busy cursor waits for its answer (15)")
        ->check(CLI::PositiveNumber);
    cli.add_option("--redial-delay", options.redialDelaySeconds,
                   "seconds before the first redial after a lost connection; doubles up to 30 (1)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--developer-scene", options.developerScene,
                   "debug builds: start in a game's developer scene instead of the splash (poker)");
    // Only parsing is guarded; an exception out of runClient is not caught here.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Asking for --help also arrives as a ParseError: exit prints the help and returns 0,
        // while for a real error it prints the message and returns a nonzero code.
        return cli.exit(e);
    }
    return cardclient::runClient(options);
}
