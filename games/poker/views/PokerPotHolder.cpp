#include "games/poker/views/PokerPotHolder.h"

#include "engine/CanvasGroup.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/widgets/LabelTick.h"

namespace poker {

namespace {
constexpr std::array<engine::Vec2, PokerPots::kPots> kPotPositions{
    {{0, 110}, {-220, -65}, {0, -65}, {220, -65}}};
constexpr engine::Color kChipColor{0.93f, 0.73f, 0.16f, 1};
}  // namespace

PokerPotHolder& PokerPotHolder::create(engine::Node& parent) {
    engine::Node& n = parent.addChild("PotHolder");
    PokerPotHolder& holder = n.addComponent<PokerPotHolder>();
    for (int32_t type = 0; type < PokerPots::kPots; ++type) {
        engine::Node& pot = n.addChild("Pot" + std::to_string(type));
        const engine::Vec2 at = potPosition(type);
        pot.setLocalPosition({at.x, at.y, 0});
        pot.setSize({150, 30});
        Item& item = holder.items_[static_cast<std::size_t>(type)];
        item.node = &pot;
        item.group = &pot.addComponent<engine::CanvasGroup>();
        shell::WidgetBuilder::image(pot, "Chip", {-50, 0}, {26, 26}, kChipColor);
        engine::Text& amount = shell::WidgetBuilder::text(pot, "Amount", {15, 0}, {110, 30}, 22);
        item.label = &pot.addComponent<shell::LabelTick>();
        item.label->setText(&amount);
        item.label->setThresholdValue(kShortFormAbove);
        pot.setActive(false);
    }
    return holder;
}

engine::Vec2 PokerPotHolder::potPosition(int32_t potType) {
    return PokerPots::isPotType(potType) ? kPotPositions[static_cast<std::size_t>(potType)]
                                         : engine::Vec2{0, 0};
}

engine::Node* PokerPotHolder::potNode(int32_t potType) const {
    return PokerPots::isPotType(potType) ? items_[static_cast<std::size_t>(potType)].node : nullptr;
}

void PokerPotHolder::redraw() {
    for (int32_t type = 0; type < PokerPots::kPots; ++type) {
        Item& item = items_[static_cast<std::size_t>(type)];
        const PokerPots::Pot& pot = pots_.pot(type);
        item.group->setAlpha(pot.alpha);
        if (item.drawn != pot.amount) {
            item.drawn = pot.amount;
            item.label->setTick(pot.amount, true, false);
        }
        item.node->setActive(pot.shown);
    }
}

void PokerPotHolder::handlePotUpdate(const std::vector<int64_t>& potSize, bool recon) {
    pots_.update(potSize, recon);
    redraw();
}

void PokerPotHolder::reset() {
    pots_.reset();
    redraw();
}

void PokerPotHolder::clearUnhandledPots(const std::vector<int32_t>& potTypes) {
    pots_.clearUnhandled(potTypes);
    redraw();
}

void PokerPotHolder::animateSidePot(int32_t potType) {
    if (pots_.highlight(potType))
        redraw();
}

void PokerPotHolder::potAnimation(int32_t potType) {
    if (pots_.hide(potType))
        redraw();
}

}  // namespace poker
