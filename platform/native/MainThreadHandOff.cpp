/*
 * Runs work directly or posts it, using alive_ as a lifetime token.
 */
#include "platform/native/MainThreadHandOff.h"

#include "engine/Engine.h"

namespace platform {

MainThreadHandOff::MainThreadHandOff(engine::Engine& engine)
    : engine_(engine), alive_(std::make_shared<char>(0)) {}

void MainThreadHandOff::run(std::function<void()> work) {
    if (engine_.onMainThread()) {
        work();
        return;
    }
    // The weak pointer does not keep alive_ living, so expiry shows that this object is gone.
    engine_.post([alive = std::weak_ptr<char>(alive_), work = std::move(work)] {
        if (!alive.expired())
            work();
    });
}

}  // namespace platform
