/*
 * Fills the engine's template registry with the shell's own popups and the asset loading screen,
 * pairing each path with the static build function of its class. Nearly all are filed under the
 * common bundle's name.
 */
#include "shell/assets/ShellTemplates.h"

#include <string>

#include "engine/Node.h"
#include "engine/Templates.h"
#include "shell/assets/AssetLoadingContent.h"
#include "shell/assets/GameLoaderConstants.h"
#include "shell/popups/AboutScript.h"
#include "shell/popups/ConfirmationPopup.h"
#include "shell/popups/DisconnectionPopup.h"
#include "shell/popups/InformationPopup.h"
#include "shell/popups/InitScenePrefab.h"
#include "shell/popups/PopupPrefab.h"
#include "shell/settings/SettingsScript.h"

namespace shell {

void ShellTemplates::registerAll(engine::Templates& templates) {
    const std::string common = GameLoaderConstants::kCommonAssetBundleName;
    templates.add(PopupPrefab::kTemplatePath, common, PopupPrefab::build, true);
    // Each literal path must equal its entry in CommonPrefabList, since that list supplies the
    // names a load asks for.
    templates.add("Prefabs/Common/Popups/ConfirmationPopup", common, ConfirmationPopup::build, false);
    templates.add("Prefabs/Common/Popups/InformationPopup", common, InformationPopup::build, false);
    templates.add("Prefabs/Common/Popups/AboutUsPopup", common, AboutScript::build, false);
    templates.add("Prefabs/Common/Popups/SettingsPopup", common, SettingsScript::build, false);
    templates.add(DisconnectionPopup::kTemplatePath, common, DisconnectionPopup::build, false);
    templates.add("AssetLoadingContent", common, AssetLoadingContent::build, true);
    // This class adds its own entry and gets only the registry, so its path and bundle are chosen
    // there.
    InitScenePrefab::registerResource(templates);
}

}  // namespace shell
