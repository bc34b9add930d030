/*
 * Picks the picture each time the component is enabled, from the scene then current; a missing
 * image ends it early, and an unset sprite clears the picture.
 */
#include "lobby/widgets/OtherGamesImageChanger.h"

#include "engine/Engine.h"
#include "engine/Image.h"
#include "shell/state/GameConstants.h"

namespace lobby {

void OtherGamesImageChanger::onEnable() {
    engine::Image* image = ThisImage.get();
    if (!image)
        return;
    const bool teenPattiLobby = engine().currentSceneIndex() == shell::GameConstants::QXT_LOBBY_SCENE;
    const std::optional<engine::Sprite>& sprite = teenPattiLobby ? TP_Image : RummyPokerImage;
    image->setSprite(sprite ? &*sprite : nullptr);
}

}  // namespace lobby
