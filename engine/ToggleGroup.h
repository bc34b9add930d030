#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {

class Toggle;

// Keeps at most one of its toggles on.
class ToggleGroup : public Component {
  public:
    // Off (the default): tapping the toggle that is on leaves it on.
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void setAllowSwitchOff(bool on) { allowSwitchOff_ = on; }

    std::vector<Toggle*> toggles() const;
    Toggle* activeToggle() const;
    bool anyOn() const { return activeToggle() != nullptr; }
    void setAllOff();

  private:
    friend class Toggle;
    void join(Toggle& t);
    void leave(Toggle& t);
    void turnedOn(Toggle& t);

    std::vector<Ref<Toggle>> toggles_;
    bool allowSwitchOff_ = false;
};

}  // namespace engine
