#include "games/rummy/views/DRChipContainer.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "shell/assets/Art.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/state/GameData.h"
#include "shell/util/UtilLayer.h"

namespace rummy {

namespace {
constexpr engine::Color kBox{0.08f, 0.10f, 0.14f, 1};
constexpr engine::Color kChip{0.93f, 0.75f, 0.20f, 1};
constexpr engine::Color kStore{0.16f, 0.55f, 0.32f, 1};
// In the header's free middle, right of the score button, clear of the free-chips button that a
// deals table does not show.
constexpr engine::Vec2 kPlace{20, 0};
constexpr engine::Vec2 kSize{230, 60};
}  // namespace

DRChipContainer& DRChipContainer::create(engine::Node& parent, std::function<void()> store) {
    using shell::WidgetBuilder;
    engine::Node& root = parent.addChild(kNodeName);
    root.setSize(kSize);
    root.setLocalPosition({kPlace.x, kPlace.y, 0});
    root.addComponent<engine::Image>().setColor(kBox);
    engine::Image& chip = WidgetBuilder::image(root, "chipIcon", {-90, 0}, {34, 34}, kChip);
    // The game's chip mark where the art has one, as on the header's buy button.
    if (shell::UtilLayer* util = shell::UtilLayer::Instance())
        if (const engine::Sprite* mark = util->getChip(shell::GameData::instance().gameId))
            shell::Art::show(chip, mark);
    engine::Text& count = WidgetBuilder::text(root, "mainChipCount", {-5, 0}, {120, 46}, 24);
    engine::Button& button = WidgetBuilder::button(root, "StoreButton", {82, 0}, {52, 46}, "+", kStore);
    DRChipContainer& box = root.addComponent<DRChipContainer>();
    box.mainChipCount_ = &count;
    box.store_ = std::move(store);
    engine::Ref<DRChipContainer> self(&box);
    button.clicked.connect([self] {
        if (DRChipContainer* b = self.get())
            b->onButtonClick();
    });
    root.setActive(false);
    return box;
}

void DRChipContainer::show(const std::optional<std::string>& text) {
    node().setActive(true);
    if (engine::Text* t = mainChipCount_.get(); t && text)
        t->setText(*text);
}

void DRChipContainer::onButtonClick() {
    if (store_)
        store_();
}

}  // namespace rummy
