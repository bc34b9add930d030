#include "store/megabonus/MegaBonusSceneViews.h"

#include "engine/Node.h"
#include "shell/assets/PrefabInstantiator.h"
#include "store/megabonus/MegaBonusPopUp.h"

namespace store {

void MegaBonusSceneViews::showMegaBonusPopup(const std::string& location, bool isAuto,
                                             float autoCloseSeconds) {
    auto* popup = shell::PrefabInstantiator::Instance().getLoadedPopup<MegaBonusPopUp>(1, false);
    if (!popup)
        return;
    popup->setData(location, isAuto);
    popup->showPopup(autoCloseSeconds);
}

}  // namespace store
