/*
 * Makes one inactive, centred copy of the help popup under this canvas and then switches it on and
 * off. Hiding never creates the copy.
 */
#include "shell/popups/CommonCanvas2.h"

#include "engine/Node.h"
#include "shell/assets/GameLoader.h"

namespace shell {

bool CommonCanvas2::makeInfoPopup() {
    if (infoPopup_)
        return true;
    GameLoader* loader = GameLoader::Instance();
    // A template not loaded yet is no error: infoPopup_ stays null and the next
    // showInfoPopup(true) tries again.
    if (!loader || !loader->checkIfObjPresent(kInfoPopup))
        return false;
    auto made = loader->instantiate(kInfoPopup, &node());
    if (!made)
        return false;
    engine::Node& copy = **made;
    copy.setName(kInfoPopup);
    copy.setActive(false);
    const engine::Vec3 p = copy.localPosition();
    // Only x and y are reset; the template's depth is kept.
    copy.setLocalPosition({0, 0, p.z});
    infoPopup_ = &copy;
    return true;
}

void CommonCanvas2::showInfoPopup(bool show) {
    if (show && !makeInfoPopup())
        return;
    if (engine::Node* n = infoPopup_.get())
        n->setActive(show);
}

}  // namespace shell
