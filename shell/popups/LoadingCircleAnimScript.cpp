/*
 * Adds rotateSpeed * dt each update: -500 over 0.02 s turns -10 degrees.
 */
#include "shell/popups/LoadingCircleAnimScript.h"

#include "engine/Node.h"

namespace shell {

void LoadingCircleAnimScript::update(float dt) {
    node().setLocalRotation(node().localRotation() + rotateSpeed * dt);
}

}  // namespace shell
