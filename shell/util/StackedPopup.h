#pragma once

#include <cstddef>

#include "engine/Component.h"
#include "engine/Node.h"

namespace shell {

// What the open-popup stack needs of a popup. A popup's layer is its parent node; layers are
// ordered by their sibling position, and so are popups within a layer.
class StackedPopup : public engine::Component {
  public:
    // Whether the back key may close this popup.
    virtual bool backKeyClose() const = 0;
    // Closes with the close type External / BackKey.
    virtual void removeFromOutside() = 0;
    virtual void removingFromBackKey() = 0;
    // Told of every popup registered while this one is in the stack, itself included.
    virtual void newPopupAdded(StackedPopup& /*popup*/) {}
    virtual void onAppResume() {}

    std::size_t layerPosition() const {
        const engine::Node* layer = node().parent();
        return layer ? layer->siblingIndex() : 0;
    }
    std::size_t positionInLayer() const { return node().siblingIndex(); }
};

}  // namespace shell
