/*
 * Adds the two platform popups to the template registry, each with its path, bundle name and build
 * function.
 */
#include "platform/ads/PlatformTemplates.h"

#include "engine/Templates.h"
#include "platform/ads/AwesomeVideoAdsPopup.h"
#include "platform/ads/ZaprInformationPopup.h"
#include "shell/assets/GameLoaderConstants.h"

namespace platform {

void PlatformTemplates::registerAll(engine::Templates& templates) {
    const std::string common = shell::GameLoaderConstants::kCommonAssetBundleName;
    // The path comes from the popup class itself, so lookups through that constant match the
    // registration.
    templates.add(AwesomeVideoAdsPopup::TEMPLATE_PATH, common, AwesomeVideoAdsPopup::build, false);
    templates.add(ZaprInformationPopup::TEMPLATE_PATH, common, ZaprInformationPopup::build, false);
}

}  // namespace platform
