#include "store/megabonus/MegaBonusSceneViews.h"

#include "engine/Node.h"
#include "messages/common/CommonMessage/MegaBonusDetails.h"
#include "shell/assets/PrefabInstantiator.h"
#include "shell/state/GameData.h"
#include "store/megabonus/MegaBonusPopUp.h"

namespace store {

void MegaBonusSceneViews::showMegaBonusPopup(const std::string& location, bool isAuto,
                                             float autoCloseSeconds) {
    // The popup is filled from the stored challenge; without one there is nothing to show.
    if (!shell::GameData::instance().getSocketMessage<CommonMessage::MegaBonusDetails>())
        return;
    auto* popup = shell::PrefabInstantiator::Instance().getLoadedPopup<MegaBonusPopUp>(1, false);
    if (!popup)
        return;
    popup->setData(location, isAuto);
    popup->showPopup(autoCloseSeconds);
}

}  // namespace store
