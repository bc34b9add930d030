#pragma once

#include "shell/roles/PromoWidget.h"

namespace shell {

// The lobby's rewarded-video button; the platform's ads own it.
class VideoAdLobbyButton : public PromoWidget {};

}  // namespace shell
