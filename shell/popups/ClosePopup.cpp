/*
 * Closes by deactivating the node, which stays available for reuse.
 */
#include "shell/popups/ClosePopup.h"

#include "engine/Node.h"

namespace shell {

void ClosePopup::CloseButtonClicked() {
    node().setActive(false);
}

}  // namespace shell
