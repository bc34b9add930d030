#pragma once

#include "engine/Component.h"

namespace engine {

// Base of the widgets a player operates (buttons, toggles, fields).
class Selectable : public Component {
  public:
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    // Interactable, enabled, on an active node, and no canvas group above says otherwise.
    bool isInteractable() const;

  protected:
    void copySelectableTo(Selectable& other) const { other.interactable_ = interactable_; }

  private:
    bool interactable_ = true;
};

}  // namespace engine
