/*
 * Ties the login screens' template paths to the functions that build them. One call to registerAll
 * hands the engine seven entries, all filed under the shell's common asset bundle name.
 */
#include "login/LoginTemplates.h"

#include "engine/Templates.h"
#include "login/CustomMessagePopupScript.h"
#include "login/FBSigninGrp.h"
#include "login/MaintanancePopup.h"
#include "login/MandatoryUpdate.h"
#include "login/NfbloginScript.h"
#include "login/NumberFetchingPopupScript.h"
#include "login/OtpPopup.h"
#include "shell/assets/GameLoaderConstants.h"

namespace login {

// The popups and the login screen are added with false as the last argument, FBSigninGrp with
// true; a new entry has to choose this value on purpose, since there is no default in use here.
void LoginTemplates::registerAll(engine::Templates& templates) {
    const std::string common = shell::GameLoaderConstants::kCommonAssetBundleName;
    templates.add(CustomMessagePopupScript::kTemplatePath, common, CustomMessagePopupScript::build, false);
    templates.add(MaintanancePopup::kTemplatePath, common, MaintanancePopup::build, false);
    templates.add(MandatoryUpdate::kTemplatePath, common, MandatoryUpdate::build, false);
    templates.add(NfbloginScript::kTemplatePath, common, NfbloginScript::build, false);
    templates.add(NumberFetchingPopupScript::kTemplatePath, common, NumberFetchingPopupScript::build, false);
    templates.add(OtpPopup::kTemplatePath, common, OtpPopup::build, false);
    templates.add(FBSigninGrp::kTemplatePath, common, FBSigninGrp::build, true);
}

}  // namespace login
