/*
 * Keeps a pot node hidden until a nonzero bet reveals it, then hands the amount to the label and a
 * trigger to the chip pile. The amount kept in newValue_ plays no part in that path.
 */
#include "table/widgets/TablePot.h"

#include "engine/Animator.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "shell/widgets/LabelTick.h"
#include "table/widgets/ChipArt.h"

namespace table {

TablePot& TablePot::create(engine::Node& parent, std::string name) {
    engine::Node& pot = parent.addChild(std::move(name));
    TablePot& p = pot.addComponent<TablePot>();
    engine::Node& chips = pot.addChild("PotChips");
    chips.addComponent<engine::Image>();
    p.potChips_ = &chips.addComponent<engine::Animator>();
    engine::Node& text = pot.addChild("PotText");
    auto& label = text.addComponent<LabelTick>();
    label.setText(&text.addComponent<engine::Text>());
    p.tablepottext_ = &label;
    pot.setActive(false);
    return p;
}

void TablePot::start() {
    if (potChips_)
        if (auto* pile = potChips_->node().getComponent<engine::Image>())
            ChipArt::show(*pile, ChipArt::kPile);
}

void TablePot::addBetToPot(int64_t amount, bool animate) {
    // A zero amount leaves the pot as it was, so one still hidden stays hidden.
    if (amount == 0)
        return;
    showPot(true);
    if (tablepottext_) {
        // Set before the tick, so the label already has the limit: 9999 is not above it, 10000 is.
        tablepottext_->setThresholdValue(kShortFormAbove);
        tablepottext_->setTick(amount, animate, false);
    }
    if (potChips_)
        potChips_->setTrigger("playpotchips");
}

void TablePot::showPot(bool visible) {
    node().setActive(visible);
}

}  // namespace table
