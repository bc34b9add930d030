/*
 * Ties the template path of each login prefab to the static build function that fills its root
 * node. All entries share the common bundle name, and FBSigninGrp, a plain component and not a
 * popup, is the only one registered with true as the last argument.
 */
#include "login/scene/LoginTemplates.h"

#include "engine/Templates.h"
#include "login/notices/CustomMessagePopupScript.h"
#include "login/notices/MaintanancePopup.h"
#include "login/notices/MandatoryUpdate.h"
#include "login/scene/FBSigninGrp.h"
#include "login/scene/NfbloginScript.h"
#include "login/scene/NumberFetchingPopupScript.h"
#include "login/scene/OtpPopup.h"
#include "shell/assets/GameLoaderConstants.h"

namespace login {

void LoginTemplates::registerAll(engine::Templates& templates) {
    const std::string common = shell::GameLoaderConstants::kCommonAssetBundleName;
    // Path and build function must come from the same class in each entry, or a load by that path
    // would build another component.
    templates.add(CustomMessagePopupScript::kTemplatePath, common, CustomMessagePopupScript::build, false);
    templates.add(MaintanancePopup::kTemplatePath, common, MaintanancePopup::build, false);
    templates.add(MandatoryUpdate::kTemplatePath, common, MandatoryUpdate::build, false);
    templates.add(NfbloginScript::kTemplatePath, common, NfbloginScript::build, false);
    templates.add(NumberFetchingPopupScript::kTemplatePath, common, NumberFetchingPopupScript::build, false);
    templates.add(OtpPopup::kTemplatePath, common, OtpPopup::build, false);
    templates.add(FBSigninGrp::kTemplatePath, common, FBSigninGrp::build, true);
}

}  // namespace login
