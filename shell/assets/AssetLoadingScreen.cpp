/*
 * Covers its parent with one content view, taken from the prefab registry by the first setup()
 * that finds it. ContentView() is null until then, so setup() must run before progress is shown.
 */
#include "shell/assets/AssetLoadingScreen.h"

#include "engine/Node.h"
#include "shell/assets/AssetLoadingContent.h"
#include "shell/assets/PrefabInstantiator.h"

namespace shell {

AssetLoadingScreen& AssetLoadingScreen::create(engine::Node& parent) {
    engine::Node& n = parent.addChild("AssetLoadingScreen");
    n.setAnchors({0, 0}, {1, 1});
    n.setSize({0, 0});
    n.setActive(false);
    return n.addComponent<AssetLoadingScreen>();
}

void AssetLoadingScreen::setup() {
    if (!_contentView) {
        // If the registry has no such template, the screen is still shown, without content, and
        // the next setup() tries again.
        if (auto* content =
                PrefabInstantiator::Instance().getLoadedPrefab<AssetLoadingContent>(nullptr, true)) {
            engine::Node& view = content->node();
            view.setParent(&node(), false);
            // The view's scale, position and anchors are set anew after the move, so that it fills
            // this screen whatever the template had.
            view.setLocalScale(1);
            view.setLocalPosition({0, 0, 0});
            view.setAnchors({0, 0}, {1, 1});
            view.setSize({0, 0});
            _contentView = content;
        }
    }
    show();
}

void AssetLoadingScreen::show() {
    node().setActive(true);
}

void AssetLoadingScreen::hide() {
    node().setActive(false);
}

bool AssetLoadingScreen::isShown() const {
    return node().activeSelf();
}

}  // namespace shell
