#pragma once

#include "engine/Component.h"

namespace shell {

// A plain close button: hides the object that carries it.
class ClosePopup : public engine::Component {
  public:
    void CloseButtonClicked();
};

}  // namespace shell
