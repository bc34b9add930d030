#include "engine/Selectable.h"

#include "engine/CanvasGroup.h"
#include "engine/Node.h"

namespace engine {

// The widget's own flag is not enough: one being destroyed also answers false.
bool Selectable::isInteractable() const {
    return interactable_ && isActiveAndEnabled() && !isDestroying() && CanvasGroup::interactableFor(node());
}

}  // namespace engine
