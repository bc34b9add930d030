/*
 * Adds the lobby's templates to the engine's registry, each as a path, an asset group, a build
 * function and a flag. The path and the build function both come from the widget's or popup's own
 * class, so a change there reaches the registry without an edit here.
 */
#include "lobby/LobbyTemplates.h"

#include "engine/Templates.h"
#include "lobby/popups/ConversionAnimPopup.h"
#include "lobby/popups/ConversionInfoPopupScript.h"
#include "lobby/popups/ConversionPopup.h"
#include "lobby/widgets/LobbyHeader.h"
#include "lobby/widgets/LobbyPlayerProfile.h"
#include "lobby/widgets/NoLimit_BootSel.h"
#include "lobby/widgets/PlayButton.h"
#include "lobby/widgets/PlayNowButtons.h"
#include "lobby/widgets/Variation_bootSel.h"
#include "shell/assets/GameLoaderConstants.h"

namespace lobby {

void LobbyTemplates::registerAll(engine::Templates& templates) {
    using Cat = shell::GameLoaderConstants::GameAssetCategory;
    const std::string common = shell::GameLoaderConstants::kCommonAssetBundleName;
    templates.add(PlayNowButtons::kTemplatePath, common, PlayNowButtons::build, true);
    templates.add(PlayButton::kTemplatePath, common, PlayButton::build, true);
    templates.add(NoLimit_BootSel::kTemplatePath, common, NoLimit_BootSel::build, false);
    templates.add(LobbyPlayerProfile::kTemplatePath, common, LobbyPlayerProfile::build, true);
    templates.add(LobbyHeader::kTemplatePath, common, LobbyHeader::build, true);
    templates.add(ConversionAnimPopup::kTemplatePath, common, ConversionAnimPopup::build, false);
    templates.add(ConversionPopup::kTemplatePath, common, ConversionPopup::build, false);
    templates.add(ConversionInfoPopupScript::kTemplatePath, common, ConversionInfoPopupScript::build, false);
    // Unlike the entries above, the variations picker belongs to the teen patti asset group, so
    // its group name is looked up by category instead of using the common one.
    templates.add(Variation_bootSel::kTemplatePath,
                  shell::GameLoaderConstants::getAssetGroupName(Cat::k_eTeenpattiAssets),
                  Variation_bootSel::build, false);
}

}  // namespace lobby
