#pragma once

#include "shell/popups/BasePopup.h"

namespace engine {
class Node;
}

namespace platform {

// The consent popup of the audio-measurement SDK, shown by the lobby on the platform's request.
class ZaprInformationPopup : public shell::BasePopup {
  public:
    static constexpr const char* CLASSNAME = "ZaprInformationPopup";
    static constexpr const char* TEMPLATE_PATH = "Prefabs/Common/Popups/ZaprPermissionPopup";

    static void build(engine::Node& root);

    void yesClicked();
    void noClicked();
};

}  // namespace platform
