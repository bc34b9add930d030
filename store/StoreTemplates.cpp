#include "store/StoreTemplates.h"

#include "engine/Templates.h"
#include "shell/assets/GameLoaderConstants.h"
#include "store/megabonus/MegaBonusPopUp.h"
#include "store/switchbonus/SwitchGameBonusPopup.h"
#include "store/views/NotEnoughChipsPopup.h"
#include "store/views/PaymentFailurePopupScript.h"
#include "store/views/PaymentSuccessPopupScript.h"
#include "store/views/StorePromoScript.h"
#include "store/views/StoreScript.h"

namespace store {

void StoreTemplates::registerAll(engine::Templates& templates) {
    const std::string common = shell::GameLoaderConstants::kCommonAssetBundleName;
    templates.add("Prefabs/Common/Popups/store/store", common, StoreScript::build, false);
    templates.add("Prefabs/Common/Popups/store/StorePromoPopup", common, StorePromoScript::build, false);
    templates.add("Prefabs/Common/Popups/TransactionSuccessful", common, PaymentSuccessPopupScript::build,
                  false);
    templates.add("Prefabs/Common/Popups/TransactionFailed", common, PaymentFailurePopupScript::build, false);
    templates.add("Prefabs/Common/Popups/notEnoughChipsPrefab", common, NotEnoughChipsPopup::build, false);
    templates.add("Prefabs/Common/Popups/MegaBonusPopup", common, MegaBonusPopUp::build, false);
    templates.add("SwitchGameBonusPopup", common, SwitchGameBonusPopup::build, false);
}

}  // namespace store
