#pragma once

#include "shell/roles/PromoWidget.h"

namespace shell {

// The rewarded-video widgets; the platform's ads fill them.
class VideoAdLobbyButton : public PromoWidget {};
class FreeChipsVideoAdsPopup : public PromoWidget {};
class ZaprInformationPopup : public PromoWidget {};

}  // namespace shell
