#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Node;
}

namespace shell {

// The older dialog frame some templates still carry: its first four children are the dimmer,
// the background, the header and the close button; it closes the top popup of the stack.
class DialogPopupScript : public engine::Component {
  public:
    void initBg();
    void setBgSize(int width, int height);
    void setHeaderSize(int width, int height);
    void activateCloseButton(bool active);
    // Pops the parent open from half size, remembering how it may be closed.
    void animateOpen(engine::Node& parentObject, bool backKey, bool outsidePress);
    void closeBtn();
    void dismiss();
    void clickGreyBG();

    bool backKeyClose() const { return backKeyClose_; }
    bool outsidePressClose() const { return outsidePressClose_; }

  private:
    engine::Ref<engine::Node> popupBg_, popupHeader_, greyBG_, closeButton_, parentObj_;
    bool backKeyClose_ = false;
    bool outsidePressClose_ = false;
};

}  // namespace shell
