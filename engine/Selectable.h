#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// Base of the widgets a player operates (buttons, toggles, fields).
class Selectable : public Component {
  public:
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    // Interactable, enabled, on an active node, and no canvas group above says otherwise.
    bool isInteractable() const;
    // What the widget's picture is multiplied by while it takes no presses: dimmed unless the
    // widget should look unchanged while it waits.
    static constexpr float kDisabledShade = 0.55f;
    Color disabledTint() const { return disabledTint_; }
    void setDisabledTint(Color tint) { disabledTint_ = tint; }

  protected:
    void copySelectableTo(Selectable& other) const {
        other.interactable_ = interactable_;
        other.disabledTint_ = disabledTint_;
    }

  private:
    bool interactable_ = true;
    Color disabledTint_{kDisabledShade, kDisabledShade, kDisabledShade, 1};
};

}  // namespace engine
