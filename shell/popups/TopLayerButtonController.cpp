#include "shell/popups/TopLayerButtonController.h"

#include "engine/Node.h"
#include "engine/Platform.h"
#include "shell/util/GamePlayUtils.h"

namespace shell {

engine::Vec3 TopLayerButtonController::placeFor(engine::Vec2 screenPixels) {
    // Screen pixels count up from the lower-left corner, as the pointer's do.
    const engine::Vec2 world =
        GamePlayUtils::mousePosition({kFromLeft.x, screenPixels.y - kFromLeft.y}, screenPixels);
    return {world.x, world.y, kDepth};
}

void TopLayerButtonController::start() {
    node().setPosition(placeFor(platform_.screenPixels()));
}

}  // namespace shell
