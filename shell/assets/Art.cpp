/*
 * Looks pictures up in the running game loader's assets at every call and keeps nothing itself. No
 * loader gives null.
 */
#include "shell/assets/Art.h"

#include "engine/Assets.h"
#include "engine/Image.h"
#include "shell/assets/GameLoader.h"

namespace shell {

const engine::Sprite* Art::sprite(std::string_view name) {
    GameLoader* loader = GameLoader::Instance();
    return loader ? loader->assets().sprite(name) : nullptr;
}

const engine::SpriteSet* Art::spriteSet(std::string_view name) {
    GameLoader* loader = GameLoader::Instance();
    return loader ? loader->assets().spriteSet(name) : nullptr;
}

bool Art::show(engine::Image& image, std::string_view name) {
    return show(image, sprite(name));
}

// A null picture returns before the image is touched, so a caller can show its fallback look first
// and try the picture afterwards.
bool Art::show(engine::Image& image, const engine::Sprite* picture) {
    if (!picture)
        return false;
    image.setSprite(picture);
    // The plain look's colour would tint the picture; its alpha (a fade) stays.
    image.setColor({1, 1, 1, image.color().a});
    return true;
}

}  // namespace shell
