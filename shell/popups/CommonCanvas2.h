#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Node;
}

namespace shell {

// A scene canvas holding its own copy of the game help popup "InfoPopup". That template comes
// with the teen patti help bundle, not the common one, so the copy is made as soon as it has
// been loaded: at the start, or at the first showInfoPopup(true) after that.
class CommonCanvas2 : public engine::Component {
  public:
    static constexpr const char* kInfoPopup = "InfoPopup";

    void showInfoPopup(bool show);
    engine::Node* infoPopup() const { return infoPopup_.get(); }

  protected:
    void start() override { makeInfoPopup(); }

  private:
    bool makeInfoPopup();
    engine::Ref<engine::Node> infoPopup_;
};

}  // namespace shell
