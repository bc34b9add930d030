#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Node;
}

namespace shell {

// Shows the title of the running edition and hides the other.
class TitleParent : public engine::Component {
  public:
    TitleParent(engine::Ref<engine::Node> title, engine::Ref<engine::Node> titleRummy)
        : Title(std::move(title)), TitleRummy(std::move(titleRummy)) {}

    engine::Ref<engine::Node> Title, TitleRummy;

  protected:
    void awake() override;
};

}  // namespace shell
