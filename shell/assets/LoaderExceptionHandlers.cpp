/*
 * Chooses what the player sees when a bundle download fails. Rummy and poker assets and the help
 * categories get an information popup on layer 3, fetched through PrefabInstantiator; for other
 * categories, or when no popup can be had, the error text goes back to the caller. An empty result
 * means the popup has been filled in.
 */
#include "shell/assets/LoaderExceptionHandlers.h"

#include "shell/ShellHooks.h"
#include "shell/assets/PrefabInstantiator.h"
#include "shell/popups/InformationPopup.h"
#include "shell/popups/PopupLayer.h"
#include "shell/state/GameConstants.h"

namespace shell {

engine::Result<void> LoaderExceptionHandlers::handleException(GameLoaderConstants::GameAssetCategory category,
                                                              const std::string& ex) {
    using Cat = GameLoaderConstants::GameAssetCategory;
    const bool help = GameLoaderConstants::isHelpCategory(category);
    const bool game = category == Cat::k_eRummyAssets || category == Cat::k_ePokerAssets;
    if (!help && !game)
        return engine::fail(ex);
    PopupLayer* layer = PopupLayer::Instance();
    auto* popup = PrefabInstantiator::Instance().getLoadedPrefab<InformationPopup>(
        layer ? layer->layer3() : nullptr, true);
    if (!popup)
        return engine::fail(ex + " (no popup to tell the player)");
    popup->isShowClose(false);
    popup->setHeaderText(kGameAssetsFailedTitle);
    if (help) {
        popup->initNormalPopup(kGameHelpDownloadFailedErrMsg, {}, kOkay);
    } else {
        popup->initNormalPopup(
            kGameAssetsDownloadFailedErrMsg,
            [] {
                // The hook is read when this callback runs, not when the popup is filled, and an
                // empty hook leaves the player on the current scene.
                if (auto& switchScene = ShellHooks::instance().switchScene)
                    switchScene(GameConstants::MAIN_LOBBY_SCENE);
            },
            kOkay);
    }
    return {};
}

}  // namespace shell
