#include <cstdio>

#include "app/Options.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Runner.h"
#ifdef CARDCLIENT_WINDOW
#include "engine/sdl/WindowApp.h"
#endif

namespace cardclient {

int runClient(const Options& options) {
#ifndef CARDCLIENT_WINDOW
    if (!options.headless)
        std::fprintf(stderr, "cardclient: no window backend built; running headless\n");
    if (!options.screenshotPath.empty())
        std::fprintf(stderr, "cardclient: --screenshot needs the window backend; ignored\n");
#else
    if (options.headless && !options.screenshotPath.empty())
        std::fprintf(stderr, "cardclient: --screenshot needs the window; ignored with --headless\n");
#endif

    engine::SystemClock clock;
    engine::Engine engine(clock);
    engine.registerScene(0, [](engine::Engine& e) { e.createRoot("Boot"); });
    engine.loadScene(0);

    const double start = clock.monotonicSeconds();
    engine::RunOptions run;
    if (options.exitAfterSeconds)
        run.stop = [&] { return clock.monotonicSeconds() - start >= *options.exitAfterSeconds; };
#ifdef CARDCLIENT_WINDOW
    if (!options.headless) {
        engine::Input input(engine);
        auto window = engine::sdl::WindowApp::open(engine, {});
        if (!window) {
            std::fprintf(stderr, "cardclient: cannot open the window: %s\n", window.error().c_str());
            return 1;
        }
        (*window)->setInput(&input);
        (*window)->run(run);
        input.focus(nullptr);  // the input goes before the engine's nodes do
        if (options.screenshotPath.empty())
            return 0;
        auto saved = (*window)->screenshot(options.screenshotPath);
        if (!saved)
            std::fprintf(stderr, "cardclient: screenshot: %s\n", saved.error().c_str());
        return saved ? 0 : 1;
    }
#endif
    engine::runRealtime(engine, run);
    return 0;
}

}  // namespace cardclient
