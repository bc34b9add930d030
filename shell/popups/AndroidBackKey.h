#pragma once

#include "engine/Component.h"

namespace engine {
class Input;
}

namespace shell {

// The device back key (Escape on the desktop): closes the top popup of the open-popup stack,
// or hands the key to the current scene controller, or asks whether to leave.
class AndroidBackKey : public engine::Component {
  public:
    explicit AndroidBackKey(engine::Input& input) : input_(input) {}

    void onBackKeyPressed();
    // The exit question on the top layer; nothing before the common templates are loaded.
    static void showExitGamePopup();

  protected:
    void update(float dt) override;

  private:
    static bool heldByGameLobby();
    static void trackBackKey();

    engine::Input& input_;
};

}  // namespace shell
