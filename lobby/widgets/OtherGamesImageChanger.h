#pragma once

#include <optional>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Sprite.h"

namespace engine {
class Image;
}  // namespace engine

namespace lobby {

// The other-games picture: the teen patti lobby offers the other games with its own picture,
// every other scene with the rummy and poker one.
class OtherGamesImageChanger : public engine::Component {
  public:
    static constexpr const char* CLASSNAME = "OtherGamesImageChanger";

    std::optional<engine::Sprite> RummyPokerImage;
    std::optional<engine::Sprite> TP_Image;
    engine::Ref<engine::Image> ThisImage;

  protected:
    void onEnable() override;
};

}  // namespace lobby
