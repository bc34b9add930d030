#include "store/invites/FreeChipsLobbyBtn.h"

#include "engine/Button.h"
#include "engine/Node.h"
#include "shell/controller/ParentController.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/state/GameData.h"
#include "shell/util/GamePlayUtils.h"

namespace store {

namespace {
constexpr engine::Vec2 kSize{220, 70};
// The room under the button, inside its rect: placed on the bottom edge, the button keeps the
// margin the lobby bonus beside it keeps.
constexpr float kMargin = 17;
constexpr engine::Color kFreeChipsColor{0.85f, 0.55f, 0.10f, 1};
}  // namespace

void FreeChipsLobbyBtn::build(engine::Node& root) {
    root.setSize({kSize.x, kSize.y + kMargin});
    // Right of the lobby bonus at the bottom left, clear of it.
    root.setLocalPosition({-300, 0, 0});
    engine::Button& button = shell::WidgetBuilder::button(root, "FreeChipsButton", {0, kMargin / 2}, kSize,
                                                          "FREE CHIPS", kFreeChipsColor);
    auto& free = root.addComponent<FreeChipsLobbyBtn>();
    button.clicked.connect([&free] { free.onButtonClick(); });
}

void FreeChipsLobbyBtn::start() {
    // On the bottom edge, wherever the screen's bottom is.
    const engine::Vec3 at = node().localPosition();
    node().setLocalPosition(
        {at.x, 0.47f * node().sizeDelta().y + static_cast<float>(shell::GameData::BOTTOM_END) - 4, at.z});
}

void FreeChipsLobbyBtn::onButtonClick() {
    shell::GamePlayUtils::playButtonClickSound();
    if (shell::ParentController* controller = shell::ParentController::Instance())
        controller->showInviteFriendPopUp();
}

}  // namespace store
