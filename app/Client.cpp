#include <cstdio>

#include "app/Options.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Runner.h"

namespace cardclient {

int runClient(const Options& options) {
    if (!options.headless) std::fprintf(stderr, "cardclient: no window backend built; running headless\n");
    if (!options.screenshotPath.empty())
        std::fprintf(stderr, "cardclient: --screenshot needs the window backend; ignored\n");

    engine::SystemClock clock;
    engine::Engine engine(clock);
    engine.registerScene(0, [](engine::Engine& e) { e.createRoot("Boot"); });
    engine.loadScene(0);

    const double start = clock.monotonicSeconds();
    engine::RunOptions run;
    if (options.exitAfterSeconds)
        run.stop = [&] { return clock.monotonicSeconds() - start >= *options.exitAfterSeconds; };
    engine::runRealtime(engine, run);
    return 0;
}

}  // namespace cardclient
