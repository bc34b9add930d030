#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Object.h"

namespace lobby {

class PlayButton;

// The strip under a play button: the no-limit games count or the mega-bonus tag. A tap on it
// acts as the look it carries.
class PlayButtonBottomTag : public engine::Component {
  public:
    static constexpr const char* CLASSNAME = "PlayButtonBottomTag";

    // None until the button gives the tag a look.
    enum class BottomTagType { None = 0, MegaBonus = 1, NoLimit = 2 };

    explicit PlayButtonBottomTag(PlayButton* button = nullptr);

    void OnBtnClicked();

    engine::Ref<PlayButton> playButton;
    // The mega-bonus tag's own click; its widget lives with the promotions and sets this.
    std::function<void()> megaBonusClick;
    BottomTagType tagType = BottomTagType::None;
};

}  // namespace lobby
