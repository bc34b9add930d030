#pragma once

namespace engine {
class Templates;
}

namespace store {

// The store's and the promotions' templates, under the paths the asset lists give them.
class StoreTemplates {
  public:
    static void registerAll(engine::Templates& templates);
};

}  // namespace store
