/*
 * Builds a small node tree, a chip picture with a text beside it, and returns plain pointers into
 * it. The nodes belong to the parent's tree, so the struct must not be used after they are
 * destroyed.
 */
#include "games/poker/views/PokerChipLabel.h"

#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/widgets/LabelTick.h"
#include "table/widgets/ChipArt.h"

namespace poker {

namespace {
constexpr engine::Color kChipColor{0.93f, 0.73f, 0.16f, 1};
}  // namespace

PokerChipLabel PokerChipLabel::create(engine::Node& parent, std::string name, engine::Vec2 at, float chipSize,
                                      int fontSize, int64_t shortFormAbove) {
    PokerChipLabel made;
    engine::Node& n = parent.addChild(std::move(name));
    n.setLocalPosition({at.x, at.y, 0});
    n.setSize({150, static_cast<float>(fontSize + 8)});
    made.node = &n;
    // The offset grows with the chip: a size of 20 puts it at x = -44.
    engine::Image& chip =
        shell::WidgetBuilder::image(n, "Chip", {-(chipSize + 24), 0}, {chipSize, chipSize}, kChipColor);
    table::ChipArt::show(chip, table::ChipArt::kStack);
    made.chip = &chip.node();
    // The box scales with the font: size 18 gives 90 by 26.
    engine::Text& amount = shell::WidgetBuilder::text(
        n, "Amount", {12, 0}, {static_cast<float>(fontSize * 5), static_cast<float>(fontSize + 8)}, fontSize);
    made.amount = &amount.node();
    made.label = &n.addComponent<shell::LabelTick>();
    made.label->setText(&amount);
    made.label->setThresholdValue(shortFormAbove);
    // Stays hidden until the owner has set an amount and activates it.
    n.setActive(false);
    return made;
}

}  // namespace poker
