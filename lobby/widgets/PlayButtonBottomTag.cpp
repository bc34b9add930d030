/*
 * Routes a tap by the tag type PlayButton has set: the no-limit look acts as a press of the play
 * button, the mega-bonus look runs its callback if set.
 */
#include "lobby/widgets/PlayButtonBottomTag.h"

#include "lobby/widgets/PlayButton.h"

namespace lobby {

PlayButtonBottomTag::PlayButtonBottomTag(PlayButton* button) : playButton(button) {}

void PlayButtonBottomTag::OnBtnClicked() {
    switch (tagType) {
        case BottomTagType::NoLimit:
            if (PlayButton* button = playButton.get())
                button->onButtonClick();
            break;
        case BottomTagType::MegaBonus:
            if (megaBonusClick)
                megaBonusClick();
            break;
        case BottomTagType::None:
            break;
    }
}

}  // namespace lobby
