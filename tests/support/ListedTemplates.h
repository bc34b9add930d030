#pragma once

#include <string>

#include "engine/Templates.h"
#include "shell/assets/GameLoaderConstants.h"

namespace testsupport {

// Empty templates for the listed paths nothing has registered yet: the pieces of the layers a
// test does not build (the lobby's, the store's, the games'), so that its bundles load whole.
inline void addEmptyListedTemplates(engine::Templates& templates) {
    using Constants = shell::GameLoaderConstants;
    using Cat = Constants::GameAssetCategory;
    const Constants lists;
    for (Cat cat :
         {Cat::k_eCommonAssets, Cat::k_eRummyAssets, Cat::k_eRummyHelpAssets, Cat::k_eTeenpattiAssets,
          Cat::k_eTeenpattiHelpAssets, Cat::k_ePokerAssets, Cat::k_ePokerHelpAssets})
        for (const auto& path : lists.prefabList(cat))
            if (!templates.has(path) && !Constants::madeInCode(engine::Templates::fileName(path)))
                templates.add(path, Constants::getAssetGroupName(cat), {}, false);
}

}  // namespace testsupport
