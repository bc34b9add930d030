#pragma once

#include "engine/Component.h"

namespace engine {
class Templates;
}

namespace shell {

// Carries a copy of the built-in profile background, made when it first runs. The copy stays
// hidden until a view shows it.
class InitScenePrefab : public engine::Component {
  public:
    static constexpr const char* CLASSNAME = "InitScenePrefab";
    static constexpr const char* kProfileBG = "ProfileBG";

    explicit InitScenePrefab(const engine::Templates& templates) : templates_(templates) {}

    // The built-in resource, available without any bundle.
    static void registerResource(engine::Templates& templates);

  protected:
    void start() override;

  private:
    const engine::Templates& templates_;
};

}  // namespace shell
