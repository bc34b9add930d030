#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Node;
}

namespace shell {

class AssetLoadingContent;

// The screen that covers the asset-loading layer while a game or help bundle loads. Its content
// view comes from the template registry on first use and stays.
class AssetLoadingScreen : public engine::Component {
  public:
    // The screen as a hidden child of parent (the popup layer's asset-loading layer).
    static AssetLoadingScreen& create(engine::Node& parent);

    // Makes the content view once, then shows the screen.
    void setup();
    void show();
    void hide();
    bool isShown() const;
    AssetLoadingContent* ContentView() const { return _contentView.get(); }

  private:
    engine::Ref<AssetLoadingContent> _contentView;
};

}  // namespace shell
