/*
 * Flies a set of chip images between two nodes, with one tween sequence per chip. create builds
 * the hidden node and its images once; animate shows the node and restarts every chip from the
 * start pose. The first sequence to complete calls KillAnim, which hides the node and forgets the
 * pending seat and balance.
 */
#include "shell/widgets/ChipsFlying.h"

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "shell/state/GameData.h"
#include "shell/util/UtilLayer.h"

namespace shell {

ChipsFlying& ChipsFlying::create(engine::Node& parent, std::string name) {
    engine::Node& flyer = parent.addChild(std::move(name));
    ChipsFlying& chips = flyer.addComponent<ChipsFlying>();
    for (std::size_t i = 0; i < kChips; ++i) {
        engine::Node& chip = flyer.addChild("Chip" + std::to_string(i));
        chip.setSize({40, 40});
        chips.chipArray_[i] = &chip.addComponent<engine::Image>();
    }
    // flying() reads this same flag, so a new flyer counts as idle until animate.
    flyer.setActive(false);
    return chips;
}

bool ChipsFlying::flying() const {
    return attachedNode() && node().activeSelf();
}

void ChipsFlying::animate(const engine::Node& startChip, const engine::Node& endChip, float time) {
    const engine::Vec3 from = startChip.position();
    const engine::Vec3 fromScale = startChip.localScale();
    const engine::Vec3 to = endChip.position();
    const engine::Vec3 toScale = endChip.localScale();
    node().setActive(true);
    // With no UtilLayer or no picture for the game, the chips keep the sprite they had.
    const engine::Sprite* picture = nullptr;
    if (const auto* util = shell::UtilLayer::Instance())
        picture = util->getChip(shell::GameData::instance().gameId);
    auto& tw = engine().tweens();
    for (std::size_t i = 0; i < kChips; ++i) {
        engine::Image* chip = chipArray_[i];
        if (!chip)
            continue;
        engine::Node& n = chip->node();
        // A new flight replaces the one still in the air.
        tw.killTarget(&n);
        if (picture)
            chip->setSprite(picture);
        // Alpha falls from 1 for the first chip to 0.4 for the fifth.
        chip->setColor({1, 1, 1, 1 - 0.15f * static_cast<float>(i)});
        // For a time of 1 each chip starts 0.07 later than the one before, the fifth at 0.28.
        const float d = time / static_cast<float>(kChips) * static_cast<float>(i) * 0.35f;
        n.setPosition(from);
        n.setLocalScale(fromScale);
        n.setLocalRotation(0);
        auto seq = tw.sequence();
        seq.insert(0, tw.move(n, to, time).setEase(engine::Ease::Linear));
        seq.insert(0, tw.scale(n, toScale, 0.75f * time).setEase(engine::Ease::Linear));
        // d counts here as well as in the sequence's delay, so later chips also begin turning
        // later within their own flight: at 0.2 for the first and 0.48 for the fifth when time is
        // 1.
        seq.insert(0.2f * time + d, tw.rotateLocal(n, -90, time).setEase(engine::Ease::Linear));
        seq.insert(time, tw.fade(*chip, 0, 1));
        seq.setDelay(d);
        // Lets killTarget find this sequence when the next flight begins.
        seq.setTarget(&n);
        // The first chip has no delay; with a time of 1 it moves for 1 and fades for 1, so the
        // flight is hidden at 2 while the others are still fading.
        seq.onComplete([this] { KillAnim(); });
    }
    node().setAsLastSibling();
}

void ChipsFlying::setSeatBalance(engine::Node* seatView, int64_t seatBal) {
    pvCurrentPlayer_ = seatView;
    seatBalance_ = seatBal;
}

void ChipsFlying::KillAnim() {
    if (attachedNode())
        node().setActive(false);
    pvCurrentPlayer_.reset();
    // -1 stands for no pending balance, as in a new flyer.
    seatBalance_ = -1;
}

}  // namespace shell
