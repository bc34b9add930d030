#pragma once

#include <memory>
#include <type_traits>

#include "engine/Object.h"

namespace engine {

class Node;
class Component;

// Whether something tied to a target should still act on it. An engine object is gone once
// destroyed, and already from its destroy() call on (its own or an ancestor node's), although
// its memory lives to the end of the frame. Anything that is not an engine object is assumed
// to live as long as its user says.
class Lifeline {
  public:
    Lifeline() = default;
    template <class T>
    explicit Lifeline(const T* target) {
        if constexpr (std::is_polymorphic_v<T>)
            bind(dynamic_cast<const Object*>(target));
    }

    bool bound() const { return bound_; }
    bool alive() const;

  private:
    void bind(const Object* object);

    std::weak_ptr<void> token_;
    const Node* node_ = nullptr;
    const Component* component_ = nullptr;
    bool bound_ = false;
};

}  // namespace engine
