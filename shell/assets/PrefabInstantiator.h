#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "shell/popups/PopupLayer.h"

namespace shell {

// The template registry: features ask for the instance of a component type (named by its
// CLASSNAME) and get the one live instance, made from its loaded template on first use. A
// request with a parent re-parents and (de)activates it; a popup comes back inactive unless the
// store asked otherwise, since the popup shows itself with its own opening.
class PrefabInstantiator {
  public:
    using Row = std::pair<std::string, std::string>;  // type name, template path

    static PrefabInstantiator& Instance();

    template <class T>
    T* getLoadedPrefab(engine::Node* parentObj, bool isActive) {
        engine::Component* c = getLoaded(
            T::CLASSNAME, [](engine::Node& n) -> engine::Component* { return n.getComponent<T>(); },
            parentObj, isActive);
        return dynamic_cast<T*>(c);
    }

    // The popup of that type on popup layer 1 to 3; null without the popup layer.
    template <class T>
    T* getLoadedPopup(int layerNumber, bool isActive) {
        PopupLayer* layer = PopupLayer::Instance();
        return layer ? getLoadedPrefab<T>(layer->layer(layerNumber), isActive) : nullptr;
    }

    // The rows in registration order.
    const std::vector<Row>& rows() const { return PREDEFINED_PREFABS; }
    std::optional<std::string> pathFor(std::string_view typeName) const;
    // The live instance of a type, or null.
    engine::Component* liveInstance(std::string_view typeName) const;

  private:
    PrefabInstantiator();
    engine::Component* getLoaded(std::string_view typeName,
                                 const std::function<engine::Component*(engine::Node&)>& find,
                                 engine::Node* parentObj, bool isActive);

    std::vector<Row> PREDEFINED_PREFABS;
    std::map<std::string, engine::Ref<engine::Component>, std::less<>> prefabs;
};

}  // namespace shell
